#pragma once

#include <memory>

#include "platform/table/Dataset.h"

// A writable table that lives only in memory (the results list). It is created from field
// definitions, survives close and reopen, and is lost with the object.
class SqliteStatement;

class MemoryTable : public Dataset {
    Q_OBJECT
public:
    explicit MemoryTable(QObject* parent = nullptr);
    ~MemoryTable() override;

    // Creates (or recreates, dropping its rows) the table from the schema; the table is
    // named after the schema's file name ("ResultsTb"). The dataset must be closed.
    void createTable(const TableSchema& schema);
    bool exists() const;
    void emptyTable();

    // Adds a record (values in field order; String(n) values are cut to n characters). The
    // new record becomes the current one, which is a move with its handlers.
    void append(const QVariantList& values) override;
    void append(const QVariantMap& values);
    // Adds records as append does, the last of them becoming the current one with a single
    // move at the end: a search adds the rows of one slice of its walk so.
    void appendRows(const QList<QVariantList>& rows);
    // The same in two parts, for rows stored from another thread while the table's own goes
    // on: insertRows stores them and moves nothing (on any thread, while nothing else uses the
    // table); showLastRow then makes the last row stored the current one, on the table's thread.
    void insertRows(const QList<QVariantList>& rows);
    void showLastRow();

    // Appends between beginBatch and endBatch (nested) are committed together, which spares
    // a commit per row when a search adds tens of thousands, and the indexes whose keys may
    // repeat are built once at the end. The rows read as usual meanwhile.
    void beginBatch();
    void endBatch();

    // Index by name ("" = insertion order); text keys in the store's string order, rows of
    // equal key in insertion order.
    using Dataset::findKey;
    using Dataset::indexName;
    using Dataset::indexNames;
    using Dataset::setIndexName;

    QString fileLabel() const override;

protected:
    Storage openStorage() override;

private:
    void insertRow(const QVariantList& values);
    void bindRow(SqliteStatement& insert, int first, const QVariantList& values);
    static constexpr qsizetype kBlockRows = 64;

    std::shared_ptr<SqliteDb> m_memory;
    TableSchema m_created;
    std::unique_ptr<SqliteStatement> m_insert; // after m_memory: finalized before it closes
    std::unique_ptr<SqliteStatement> m_insertBlock; // kBlockRows rows at a time
    int m_batch = 0;
    bool m_batchIndexes = false; // indexes dropped for the batch, built again at its end
};
