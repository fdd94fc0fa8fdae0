/*
 * Passes on what a dataset reports: a move goes to the detail datasets and reaches the data links
 * as recordChanged, a changed view reaches the links as dataChanged. Datasets and links are held
 * by QPointer, so they are not owned here and a destroyed one reads as null. The lists are copied
 * before they are walked, since a receiver may add or remove entries while it is being told.
 */
#include "platform/table/DataSource.h"

#include "platform/table/DataLink.h"
#include "platform/table/Dataset.h"

DataSource::DataSource(Dataset* dataset, QObject* parent)
    : QObject(parent)
{
    setDataset(dataset);
}

DataSource::~DataSource()
{
    if (m_dataset)
        m_dataset->detachSource(this);
}

void DataSource::setDataset(Dataset* dataset)
{
    if (dataset == m_dataset)
        return;
    if (m_dataset)
        m_dataset->detachSource(this);
    m_dataset = dataset;
    if (m_dataset)
        m_dataset->attachSource(this);
    // The details take their key values from the new dataset, or become empty without one, before
    // the links refresh.
    moveDetails();
    notifyDataChanged();
}

QList<Dataset*> DataSource::details() const
{
    QList<Dataset*> list;
    for (const auto& d : m_details) {
        if (d)
            list << d.data();
    }
    return list;
}

QList<DataLink*> DataSource::links() const
{
    QList<DataLink*> list;
    for (const auto& l : m_links) {
        if (l)
            list << l.data();
    }
    return list;
}

void DataSource::addDetail(Dataset* detail)
{
    m_details.removeAll(nullptr);
    if (!m_details.contains(detail))
        m_details << detail;
}

void DataSource::removeDetail(Dataset* detail) { m_details.removeAll(detail); }

void DataSource::addLink(DataLink* link)
{
    m_links.removeAll(nullptr);
    if (!m_links.contains(link))
        m_links << link;
}

void DataSource::removeLink(DataLink* link) { m_links.removeAll(link); }

void DataSource::moveDetails()
{
    const QList<QPointer<Dataset>> details = m_details;
    for (const QPointer<Dataset>& detail : details) {
        if (detail && detail->masterSource() == this)
            detail->masterMoved();
    }
}

void DataSource::notifyRecordChanged()
{
    const QList<QPointer<DataLink>> links = m_links;
    for (const QPointer<DataLink>& link : links) {
        if (link)
            emit link->recordChanged();
    }
}

void DataSource::notifyDataChanged()
{
    const QList<QPointer<DataLink>> links = m_links;
    for (const QPointer<DataLink>& link : links) {
        if (link)
            emit link->dataChanged();
    }
}

// Out of line: QPointer needs the complete type, which the header only declares.
Dataset* DataSource::dataset() const { return m_dataset; }
