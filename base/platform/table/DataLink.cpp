/*
 * Ties one control to a field of whatever dataset its data source has at the moment. The link
 * registers with the source and takes itself off when it is given another source or destroyed. The
 * dataset is looked up at each call, because the source can be given another one at any time.
 */
#include "platform/table/DataLink.h"

#include "platform/table/DataSource.h"
#include "platform/table/Dataset.h"

DataLink::DataLink(QObject* parent)
    : QObject(parent)
{ }

DataLink::DataLink(DataSource* source, const QString& fieldName, QObject* parent)
    : QObject(parent)
    , m_fieldName(fieldName)
{
    setDataSource(source);
}

DataLink::~DataLink()
{
    if (m_source)
        m_source->removeLink(this);
}

void DataLink::setDataSource(DataSource* source)
{
    if (source == m_source)
        return;
    if (m_source)
        m_source->removeLink(this);
    m_source = source;
    if (m_source)
        m_source->addLink(this);
}

Dataset* DataLink::dataset() const { return m_source ? m_source->dataset() : nullptr; }

bool DataLink::isActive() const
{
    Dataset* ds = dataset();
    return ds && ds->isOpen();
}

Field DataLink::field() const
{
    if (!isActive() || m_fieldName.isEmpty())
        return Field(m_fieldName, QVariant(), false);
    return dataset()->fieldByName(m_fieldName);
}

// Out of line: QPointer needs the complete type, which the header only declares.
DataSource* DataLink::dataSource() const { return m_source; }
