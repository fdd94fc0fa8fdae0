#include "platform/widgets/DBText.h"

#include "platform/table/Dataset.h"
#include "platform/table/DataLink.h"
#include "platform/table/DataSource.h"
#include "platform/table/StoreError.h"

#include <QMouseEvent>

DBText::DBText(QWidget* parent)
    : QLabel(parent)
    , m_link(new DataLink(this))
{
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

void DBText::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void DBText::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}
