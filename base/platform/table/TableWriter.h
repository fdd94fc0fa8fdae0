#pragma once

#include "platform/table/TableSchema.h"

#include <QString>
#include <QVariant>
#include <memory>

class SqliteDb;
class SqliteStatement;

// Writes a new .DAT file; used only by the importer and the test fixtures. The program itself
// never writes content files. Rows are appended inside one transaction; nothing is kept
// unless commit() is called.
class TableWriter {
public:
    // Creates the file from the schema (StoreError if it exists) and starts a transaction.
    TableWriter(const QString& path, const TableSchema& schema);
    ~TableWriter(); // rolls back what was not committed
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    // Values in schema field order; a shorter list leaves the remaining fields empty. An
    // empty auto-increment field is numbered by the store. String(n) values longer than n
    // are a StoreError naming the field.
    void append(const QVariantList& values);
    // Values by field name (case-insensitive); absent fields stay empty; an unknown name
    // is a StoreError.
    void append(const QVariantMap& values);
    void commit();

    int rowsWritten() const { return m_rows; }

private:
    QString m_path;
    TableSchema m_schema;
    std::unique_ptr<SqliteDb> m_db;
    std::unique_ptr<SqliteStatement> m_insert;
    bool m_open = false;
    int m_rows = 0;
};
