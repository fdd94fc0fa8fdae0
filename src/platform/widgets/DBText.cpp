/*
 * Shows one field of the linked dataset's current record as the label's text. Both setters and
 * both link signals end in refresh(), which reads the field anew and falls back to an empty text
 * when there is nothing to read.
 */
#include "platform/widgets/DBText.h"

#include "platform/table/DataLink.h"
#include "platform/table/DataSource.h"
#include "platform/table/Dataset.h"
#include "platform/table/StoreError.h"

#include <QMouseEvent>

DBText::DBText(QWidget* parent)
    : ClickableLabel(parent)
    , m_link(new DataLink(this))
{
    // QLabel guesses the format by default, so a value that looks like HTML would be rendered
    // instead of shown as stored.
    setTextFormat(Qt::PlainText);
    setLayoutDirection(Qt::RightToLeft);
    connect(m_link, &DataLink::recordChanged, this, &DBText::refresh);
    connect(m_link, &DataLink::dataChanged, this, &DBText::refresh);
}

DBText::~DBText() = default;

void DBText::setDataSource(DataSource* source)
{
    m_link->setDataSource(source);
    refresh();
}

DataSource* DBText::dataSource() const { return m_link->dataSource(); }

void DBText::setDataField(const QString& field)
{
    m_link->setFieldName(field);
    refresh();
}

QString DBText::dataField() const { return m_link->fieldName(); }

void DBText::refresh()
{
    if (!m_link->isActive() || m_link->fieldName().isEmpty()) {
        setText(QString());
        return;
    }
    try {
        setText(m_link->field().asString());
    } catch (const StoreError& error) {
        // A field the table lacks: say so once in the log, show nothing.
        qWarning("DBText %s: %s", qPrintable(objectName()), error.what());
        setText(QString());
    }
}
