#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class Dataset;
class DataLink;

// Connects a dataset to the controls bound to it (through data links) and to the detail
// datasets that follow it through master links.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(Dataset* dataset = nullptr, QObject* parent = nullptr);
    ~DataSource() override;

    void setDataset(Dataset* dataset);
    Dataset* dataset() const;

    QList<Dataset*> details() const;
    QList<DataLink*> links() const;

private:
    friend class Dataset;
    friend class DataLink;

    void addDetail(Dataset* detail);
    void removeDetail(Dataset* detail);
    void addLink(DataLink* link);
    void removeLink(DataLink* link);
    void moveDetails(); // the master's current record changed
    void notifyRecordChanged();
    void notifyDataChanged();

    QPointer<Dataset> m_dataset;
    QList<QPointer<Dataset>> m_details;
    QList<QPointer<DataLink>> m_links;
};
