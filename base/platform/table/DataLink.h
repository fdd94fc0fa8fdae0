#pragma once

#include "platform/table/Field.h"

#include <QObject>
#include <QPointer>
#include <QString>

class DataSource;
class Dataset;

// The attachment of one data-bound control to a data source and (optionally) a field. The
// control refreshes on recordChanged (the current record moved) and dataChanged (the view
// changed or the controls were resumed); neither arrives while the dataset's controls are
// disabled.
class DataLink : public QObject {
    Q_OBJECT
public:
    explicit DataLink(QObject* parent = nullptr);
    DataLink(DataSource* source, const QString& fieldName, QObject* parent = nullptr);
    ~DataLink() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setFieldName(const QString& name) { m_fieldName = name; }
    const QString& fieldName() const { return m_fieldName; }

    Dataset* dataset() const;
    bool isActive() const; // the dataset is open
    Field field() const; // the bound field of the current record (null when inactive)

signals:
    void recordChanged();
    void dataChanged();

private:
    QPointer<DataSource> m_source;
    QString m_fieldName;
};
