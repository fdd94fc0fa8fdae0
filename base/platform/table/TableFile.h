#pragma once

#include "platform/table/TableSchema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;
class SqliteDb;

// Creating and checking .DAT files: an SQLite database holding one table named after the
// file's stem, fields in order, indexes under their stated names.
class TableFile {
public:
    // Creates an empty, correct file. Fails with StoreError if the file already exists.
    static void create(const QString& path, const TableSchema& schema);

    // Creates the table and its indexes in an open connection.
    static void createTable(SqliteDb& db, const TableSchema& schema);
    // The schema's indexes, all of them or only those whose keys may repeat; dropIndexes is
    // true when it dropped any.
    enum class Indexes { All, NonUnique };
    static void createIndexes(SqliteDb& db, const TableSchema& schema, Indexes which);
    static bool dropIndexes(SqliteDb& db, const TableSchema& schema, Indexes which);

    // Opens the file read-only and checks it against the schema (missing table, field or
    // index, or a field of the wrong kind, is a StoreError naming file and field).
    static void check(const QString& path, const TableSchema& schema);

    // What a check reads of the table in "main": its fields with their declared types, in order,
    // its indexes by their names in the file, in the order SQLite lists them, and the fields of
    // each. A cursor that opens the table takes all this from here instead of asking the file
    // again.
    struct Layout {
        struct Column {
            QString name, type;
        };
        QList<Column> columns;
        QStringList indexNames;
        QHash<QString, QStringList> indexKeys;
    };

    // Checks the table `table` of an open connection; `fileLabel` names the file in errors.
    // `read`, when given, receives what the check read.
    static void checkConnection(sqlite3* db, const QString& fileLabel, const QString& table,
        const TableSchema& schema, Layout* read = nullptr);

    // SQLite index names are global to a database and share the namespace of tables, so a
    // stated index name is stored as "<table>$<name>"; the stated name is everything after
    // the first '$' and is compared without regard to case.
    static QString sqliteIndexName(const QString& table, const QString& index);
    static QString statedIndexName(const QString& sqliteName);
};
