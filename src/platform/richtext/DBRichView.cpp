/*
 * Keeps a text view in step with one field of the current record. Changes of record, data, source,
 * field or text mode all end in linkChanged, which renders at once in a visible view and otherwise
 * sets m_stale for showEvent to settle.
 */
#include "platform/richtext/DBRichView.h"

#include "platform/table/DataLink.h"
#include "platform/table/DataSource.h"
#include "platform/table/Dataset.h"

#include <QShowEvent>

DBRichView::DBRichView(QWidget* parent)
    : RichView(parent)
    , m_link(new DataLink(this))
{
    connect(m_link, &DataLink::recordChanged, this, &DBRichView::linkChanged);
    connect(m_link, &DataLink::dataChanged, this, &DBRichView::linkChanged);
}

DBRichView::DBRichView(DataSource* source, const QString& field, QWidget* parent)
    : DBRichView(parent)
{
    // The field is set before the source, so the update that setDataSource ends with already knows
    // both.
    m_link->setFieldName(field);
    setDataSource(source);
}

void DBRichView::setDataSource(DataSource* source)
{
    m_link->setDataSource(source);
    linkChanged();
}

DataSource* DBRichView::dataSource() const { return m_link->dataSource(); }

void DBRichView::setDataField(const QString& field)
{
    m_link->setFieldName(field);
    linkChanged();
}

QString DBRichView::dataField() const { return m_link->fieldName(); }

void DBRichView::linkChanged()
{
    if (isVisible())
        refresh();
    else
        m_stale = true;
}

void DBRichView::refresh()
{
    m_stale = false;
    QString text;
    // When a check fails the text stays empty, which clears the previous record's text from the
    // view.
    if (m_link->isActive() && !m_link->fieldName().isEmpty()) {
        const Dataset* dataset = m_link->dataset();
        if (dataset && !dataset->isEmpty() && dataset->fieldIndex(m_link->fieldName()) >= 0)
            text = m_link->field().asString();
    }
    if (m_plainText)
        setPlainContent(text);
    else
        setText(text);
}

void DBRichView::setShowsPlainText(bool on)
{
    if (m_plainText == on)
        return;
    m_plainText = on;
    linkChanged();
}

void DBRichView::showEvent(QShowEvent* event)
{
    // However many changes came while hidden, one refresh covers them; m_stale starts true, so a
    // view not yet refreshed renders on its first showing.
    if (m_stale)
        refresh();
    RichView::showEvent(event);
}
