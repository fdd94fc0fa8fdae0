#pragma once

#include "platform/table/Dataset.h"
#include "platform/table/SqliteDb.h"

// A read-only cursor over one .DAT file: folder and table name (both matched without regard
// to case), current index, master link, filter, range, find by key and find-first/next.
class Table : public Dataset {
    Q_OBJECT
public:
    explicit Table(QObject* parent = nullptr);
    ~Table() override;

    // Folder and table name may be changed only while the table is closed.
    void setFolder(const QString& folder); // ".\data", "/abs/dir", ...
    QString folder() const { return m_folder; }
    void setTableName(const QString& name); // "AlAyat.DAT", "qrread.dat" or "AlAyat"
    QString tableName() const { return m_fileName; }
    QString filePath() const { return m_path; } // the resolved file, once opened

    using Dataset::cancelRange;
    using Dataset::filter;
    using Dataset::findFirst;
    using Dataset::findKey;
    using Dataset::findKeyIn;
    using Dataset::findNext;
    using Dataset::hasRange;
    using Dataset::indexFields;
    using Dataset::indexName;
    using Dataset::indexNames;
    using Dataset::isFiltered;
    using Dataset::masterFields;
    using Dataset::masterSource;
    using Dataset::setFilter;
    using Dataset::setFiltered;
    using Dataset::setFindCondition;
    using Dataset::setIndexName;
    using Dataset::setMasterSource;
    using Dataset::setRange;

    QString fileLabel() const override;

protected:
    Storage openStorage() override;
    void closeStorage() override;
    std::shared_ptr<SqliteDb> openUnmappedConnection() const override;
    // Read-only, and a file changed on disk gets a connection of its own (openStorage).
    bool viewsRepeat() const override { return true; }

private:
    QString m_folder;
    QString m_fileName;
    QString m_path;
    // The connection outlives a close: a table closed and opened again (as the searches do
    // to put their tables back) finds its file still mapped and its pages cached. Closed, it
    // holds no lock on the file.
    std::shared_ptr<SqliteDb> m_kept;
    QString m_keptPath;
    SqliteDb::FileStamp m_keptStamp; // the file as it was when its connection was made
};
