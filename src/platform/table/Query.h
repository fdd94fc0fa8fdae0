#pragma once

#include "platform/table/Dataset.h"

#include <QList>
#include <QPair>

// A SELECT statement over one or more attached .DAT files, its values passed as bound
// parameters. The result is a read-only dataset with the cursor interface of every other;
// its rows come in the order the statement yields them (a full scan: the stored order).
class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    // Makes the table of `fileName` in `folder` reachable by its name in the statement.
    // Attached files are opened read-only. The dataset must be closed.
    void addTable(const QString& folder, const QString& fileName);
    void clearTables();

    void setSql(const QString& sql); // the dataset must be closed
    QString sql() const { return m_sql; }
    // Binds ":name" (or "@name", "$name"); a name the statement lacks is a StoreError on open.
    void setParam(const QString& name, const QVariant& value);
    void clearParams();

    QString fileLabel() const override;

protected:
    Storage openStorage() override;
    void closeStorage() override;

private:
    struct Attached {
        QString folder;
        QString fileName;
    };
    QList<Attached> m_tables;
    QString m_sql;
    QList<QPair<QString, QVariant>> m_params;
    std::shared_ptr<SqliteDb> m_conn;
};
