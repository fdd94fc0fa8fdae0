#pragma once

#include "platform/table/Dataset.h"
#include "platform/table/SqliteDb.h"

#include <QList>
#include <QPair>
#include <memory>

// A SELECT statement over one or more attached .DAT files, its values passed as bound
// parameters. The result is a read-only dataset with the cursor interface of every other;
// its rows come in the order the statement yields them (a full scan: the stored order).
//
// The connection and its attached files are kept from one open to the next while the list of
// tables and the files on disk stay the same, so that a search repeated with new parameters
// finds the pages of its files mapped and cached. A statement that takes whole rows of one
// table ("SELECT * FROM Table ..." with no compound part) keeps only the row ids it yields
// and reads the rows from the table itself when asked; any other statement has its result
// copied into a temporary table.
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
    // What an attached file was when it was attached: a file rewritten or replaced since
    // then is attached anew.
    struct FileStamp {
        QString path;
        SqliteDb::FileStamp file;
        bool operator==(const FileStamp&) const = default;
    };

    QList<FileStamp> currentFiles() const;
    void attachFiles(const QList<FileStamp>& files);
    void dropConnection();
    bool openInPlace(const QString& statement, Storage& storage);
    SqliteStatement& prepared(const QString& sql);

    QList<Attached> m_tables;
    QString m_sql;
    QList<QPair<QString, QVariant>> m_params;
    std::shared_ptr<SqliteDb> m_conn;
    QList<FileStamp> m_attached;
    bool m_resultTable = false; // temp.query_result holds the current result
    std::unique_ptr<SqliteStatement> m_stmt; // the last statement run, for the next open
    QString m_stmtSql;
};
