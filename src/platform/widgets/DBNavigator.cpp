/*
 * Moves the cursor of a linked dataset with four arrow buttons and disables those that cannot
 * move. A click and a call to press() take the same path: check, move, refresh the buttons, emit
 * moved(). Changes that come from elsewhere arrive through the link's two signals, which only
 * recompute the enabled states.
 */
#include "platform/widgets/DBNavigator.h"

#include "platform/table/DataLink.h"
#include "platform/table/DataSource.h"
#include "platform/table/Dataset.h"
#include "platform/widgets/GlassButton.h"

#include <QHBoxLayout>

DBNavigator::DBNavigator(QWidget* parent)
    : QWidget(parent)
    , m_link(new DataLink(this))
{
    setLayoutDirection(Qt::RightToLeft);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The arrows point the way the records run in a right-to-left window; the marks keep the
    // bar on the side it is written on, which a right-to-left caption would otherwise swap.
    const struct {
        const char* name;
        QString caption;
        QString hint;
    } specs[] = {
        { "First", QStringLiteral("\u200E\u25B6|\u200E"), QStringLiteral("الأول") },
        { "Prior", QStringLiteral("\u25B6"), QStringLiteral("السابق") },
        { "Next", QStringLiteral("\u25C0"), QStringLiteral("التالي") },
        { "Last", QStringLiteral("\u200E|\u25C0\u200E"), QStringLiteral("الأخير") },
    };
    // The order of specs must match the Button enum, since the loop index is both the slot in
    // m_buttons and the value cast back to a Button on a click.
    for (int i = 0; i < 4; ++i) {
        auto* b = new GlassButton(specs[i].caption, this);
        b->setObjectName(QString::fromLatin1(specs[i].name));
        b->setToolTip(specs[i].hint);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(28, 22);
        row->addWidget(b);
        m_buttons[i] = b;
        connect(b, &GlassButton::clicked, this, [this, i] { press(Button(i)); });
    }
    row->addStretch();
    connect(m_link, &DataLink::recordChanged, this, &DBNavigator::updateButtons);
    connect(m_link, &DataLink::dataChanged, this, &DBNavigator::updateButtons);
    updateButtons();
}

DBNavigator::~DBNavigator() = default;

void DBNavigator::setDataSource(DataSource* source)
{
    m_link->setDataSource(source);
    updateButtons();
}

DataSource* DBNavigator::dataSource() const { return m_link->dataSource(); }

GlassButton* DBNavigator::button(Button which) const { return m_buttons[int(which)]; }

void DBNavigator::press(Button which)
{
    Dataset* ds = m_link->dataset();
    // press() can be called from code, so it applies the enabled test that Qt applies to a real
    // click: on the first record press(Button::Prior) returns here and emits nothing.
    if (!ds || !ds->isOpen() || !button(which)->isEnabled())
        return;
    switch (which) {
    case Button::First:
        ds->first();
        break;
    case Button::Prior:
        ds->prior();
        break;
    case Button::Next:
        ds->next();
        break;
    case Button::Last:
        ds->last();
        break;
    }
    updateButtons();
    emit moved(which);
}

void DBNavigator::updateButtons()
{
    Dataset* ds = m_link->dataset();
    const bool live = ds && ds->isOpen() && !ds->isEmpty();
    // recNo() counts from 1: with 3 records, record 3 gives atFirst false and atLast true, while a
    // single record disables all four.
    const bool atFirst = !live || ds->recNo() <= 1;
    const bool atLast = !live || ds->recNo() >= ds->recordCount();
    m_buttons[int(Button::First)]->setEnabled(!atFirst);
    m_buttons[int(Button::Prior)]->setEnabled(!atFirst);
    m_buttons[int(Button::Next)]->setEnabled(!atLast);
    m_buttons[int(Button::Last)]->setEnabled(!atLast);
}
