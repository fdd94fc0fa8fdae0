/*
 * Lays a label over the tab control and decides in refresh whether it shows, what it says and
 * where it stands. Refresh runs when the active page changes, when the followed cursor has moved,
 * and once as follow is called. The label is a child of the tab control, so its geometry is in
 * that control's coordinates.
 */
#include "browser/EmptyPageNote.h"

#include "platform/table/Dataset.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/NightLook.h"
#include "platform/widgets/PageControl.h"

#include <QTabBar>

EmptyPageNote::EmptyPageNote(PageControl* pages)
    : QLabel(noteText(), pages)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("emptyPageNote"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    // Lets clicks and wheel turns through to the page under the note.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont face(QStringLiteral("Simplified Arabic"));
    face.setPixelSize(17);
    setFont(face);
    // Made at the browser's first activation, maybe at night.
    NightLook::setColour(this, QPalette::WindowText, CalmStyle::disabledInk());
    hide();
    connect(pages, &PageControl::activePageChanged, this, &EmptyPageNote::refresh);
}

QString EmptyPageNote::noteText() { return QStringLiteral("لا توجد مادة من هذا النوع لهذه الآية"); }

QString EmptyPageNote::noneText() { return QStringLiteral("لا توجد مادة مرتبطة بهذه الآية"); }

void EmptyPageNote::follow(Dataset* cursor)
{
    // Drops the cursor followed before, so that its moves no longer refresh the note. A null
    // cursor just ends the following.
    disconnect(m_followed);
    if (cursor)
        m_followed = connect(cursor, &Dataset::afterScroll, this, &EmptyPageNote::refresh);
    refresh();
}

void EmptyPageNote::refresh()
{
    const int index = m_pages->activePageIndex();
    QWidget* page = m_pages->activePage();
    if (m_pages->count() == 0 || (page && m_pages->isTabEnabled(index))) {
        hide();
        return;
    }
    // Without an active page (an aya with no material at all) the note stands where pages do,
    // below the tabs.
    setText(page ? noteText() : noneText());
    const QRect area = page ? QRect(page->mapTo(m_pages, QPoint(0, 0)), page->size())
                            : m_pages->rect().adjusted(0, m_pages->tabBar()->height(), 0, 0);
    // Leaves the middle third of the area, 20 pixels in from each side: an area 300 high puts the
    // note from 100 to 200.
    setGeometry(area.adjusted(20, area.height() / 3, -20, -area.height() / 3));
    show();
    raise();
}
