#include "platform/table/TableFile.h"

#include "platform/table/SqliteDb.h"
#include "platform/table/SqliteStatement.h"
#include "platform/table/StoreError.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// Doubles inner quotes and wraps the name in double quotes, so spaces and quotes survive in SQL:
// a"b becomes "a""b".
QString quoted(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString sqlType(FieldType type)
{
    switch (type) {
    case FieldType::Float:
        return QStringLiteral("REAL");
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::AutoInc:
        // With exactly this declaration SQLite makes the column an alias of the rowid, so a NULL
        // inserted here is replaced by a number.
        return QStringLiteral("INTEGER PRIMARY KEY");
    case FieldType::String:
    case FieldType::Memo:
        break;
    }
    return QStringLiteral("TEXT");
}

// Looks for substrings in either case, so spellings that sqlType does not write are recognised
// too: Decimal(8,2) is numeric through DEC, VARCHAR(20) is not.
bool numericDeclaration(const QString& declared)
{
    const QString t = declared.toUpper();
    return t.contains(QStringLiteral("INT")) || t.contains(QStringLiteral("REAL"))
        || t.contains(QStringLiteral("FLOA")) || t.contains(QStringLiteral("DOUB"))
        || t.contains(QStringLiteral("NUM")) || t.contains(QStringLiteral("DEC"));
}

} // namespace

QString TableFile::sqliteIndexName(const QString& table, const QString& index)
{
    return table + u'$' + index;
}

QString TableFile::statedIndexName(const QString& sqliteName)
{
    // "Parts$ByName" has its first '$' at 5 and gives "ByName"; a name without '$', such as one
    // SQLite made itself, comes back whole.
    const int dollar = int(sqliteName.indexOf(u'$'));
    return dollar < 0 ? sqliteName : sqliteName.mid(dollar + 1);
}

void TableFile::create(const QString& path, const TableSchema& schema)
{
    const QString label = QFileInfo(path).fileName();
    if (QFileInfo::exists(path))
        throw StoreError(label, schema.tableName(), {}, QStringLiteral("the file already exists"));
    SqliteDb db(path, SqliteDb::Mode::Create, label);
    db.exec(QStringLiteral("BEGIN"), schema.tableName());
    createTable(db, schema);
    db.exec(QStringLiteral("COMMIT"), schema.tableName());
}

void TableFile::createTable(SqliteDb& db, const TableSchema& schema)
{
    const QString label = db.fileLabel();
    const QString table = schema.tableName();
    QStringList columns;
    for (const FieldDef& field : schema.fields())
        columns << quoted(field.name) + u' ' + sqlType(field.type);
    // Both strings go into one arg() call, which replaces in a single pass; chained calls would
    // also replace a "%2" occurring inside a table name.
    db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(table), columns.join(u',')), table);
    createIndexes(db, schema, Indexes::All);
}

bool TableFile::dropIndexes(SqliteDb& db, const TableSchema& schema, Indexes which)
{
    bool dropped = false;
    for (const IndexDef& index : schema.indexes()) {
        // Unique and primary indexes stay in place under NonUnique, so repeated keys are still
        // refused while the others are gone. Pass the same value to createIndexes to restore what
        // was dropped.
        if (which == Indexes::NonUnique && (index.unique || index.primary))
            continue;
        db.exec(QStringLiteral("DROP INDEX IF EXISTS %1")
                    .arg(quoted(sqliteIndexName(schema.tableName(), index.name))),
            schema.tableName());
        dropped = true;
    }
    return dropped;
}

void TableFile::createIndexes(SqliteDb& db, const TableSchema& schema, Indexes which)
{
    const QString label = db.fileLabel();
    const QString table = schema.tableName();
    for (const IndexDef& index : schema.indexes()) {
        if (which == Indexes::NonUnique && (index.unique || index.primary))
            continue;
        QStringList keys;
        for (const QString& field : index.fields) {
            const FieldDef* def = schema.field(field);
            if (!def)
                throw StoreError(label, table, field,
                    QStringLiteral("index \"%1\" names a field the table lacks").arg(index.name));
            // The key takes the schema's spelling of the field; the index may state it in another
            // case.
            keys << quoted(def->name);
        }
        // IF NOT EXISTS lets this run when some indexes are already there. It goes by name alone:
        // an existing index of that name is kept whatever its keys.
        db.exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                    .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(),
                        quoted(sqliteIndexName(table, index.name)), quoted(table), keys.join(u',')),
            table);
    }
}

void TableFile::check(const QString& path, const TableSchema& schema)
{
    SqliteDb db(path, SqliteDb::Mode::ReadOnly, QFileInfo(path).fileName());
    checkConnection(db.handle(), db.fileLabel(), schema.tableName(), schema);
}

void TableFile::checkConnection(sqlite3* handle, const QString& fileLabel, const QString& table,
    const TableSchema& schema, Layout* read)
{
    auto fail = [&](const QString& field, const QString& reason) {
        throw StoreError(fileLabel, table, field, reason);
    };
    // Runs one statement and hands each row to onRow. Both error paths finalize the statement
    // before fail throws, so no error from SQLite leaves it open; onRow itself should not throw.
    auto run = [&](const QString& sql, auto&& onRow) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        int rc = sqlite3_prepare_v2(handle, text.constData(), -1, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
            sqlite3_finalize(stmt);
            fail({}, SqliteDb::reasonFor(rc, message));
        }
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            onRow(stmt);
        // The message is copied before sqlite3_finalize, because later calls on the connection may
        // overwrite the text that sqlite3_errmsg points to.
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            fail({}, SqliteDb::reasonFor(rc, message));
    };
    auto text = [](sqlite3_stmt* stmt, int col) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)));
    };

    using Column = Layout::Column;
    QList<Column> columns;
    run(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)), [&](sqlite3_stmt* s) {
        columns << Column { text(s, 1), text(s, 2) };
    });
    if (columns.isEmpty())
        fail({}, QStringLiteral("the file holds no table of this name"));

    for (const FieldDef& field : schema.fields()) {
        const Column* found = nullptr;
        for (const Column& c : columns) {
            if (c.name.compare(field.name, Qt::CaseInsensitive) == 0)
                found = &c;
        }
        // fail throws, so `found` can be dereferenced below.
        if (!found)
            fail(field.name, QStringLiteral("missing field"));
        // Only number against text is compared: an Integer field stored as REAL passes, one stored
        // as TEXT does not.
        if (field.isNumeric() != numericDeclaration(found->type))
            fail(field.name,
                QStringLiteral("field has type \"%1\", expected %2")
                    .arg(found->type,
                        field.isNumeric() ? QStringLiteral("a number") : QStringLiteral("text")));
    }

    QList<QPair<QString, QStringList>> indexes;
    QStringList names;
    run(QStringLiteral("PRAGMA index_list(%1)").arg(quoted(table)),
        [&](sqlite3_stmt* s) { names << text(s, 1); });
    for (const QString& name : names) {
        QStringList keys;
        run(QStringLiteral("PRAGMA index_info(%1)").arg(quoted(name)),
            [&](sqlite3_stmt* s) { keys << text(s, 2); });
        indexes << qMakePair(statedIndexName(name), keys);
        if (read)
            read->indexKeys.insert(name, keys);
    }
    // Filled before the indexes are compared, so `read` already holds the layout when a missing
    // index makes the check throw.
    if (read) {
        read->columns = columns;
        read->indexNames = names;
    }
    for (const IndexDef& index : schema.indexes()) {
        if (index.primary)
            continue; // the primary key's uniqueness is the importer's concern
        bool matched = false;
        // Several indexes in the file can share a stated name, so the search goes on until one
        // also has the same fields in the same order. Keys (A, B) do not satisfy a stated (B, A),
        // nor does (A, B, C) satisfy (A, B).
        for (const auto& [name, keys] : indexes) {
            if (name.compare(index.name, Qt::CaseInsensitive) != 0)
                continue;
            matched = keys.size() == index.fields.size();
            for (int i = 0; matched && i < keys.size(); ++i)
                matched = keys[i].compare(index.fields[i], Qt::CaseInsensitive) == 0;
            if (matched)
                break;
        }
        if (!matched)
            fail(index.fields.value(0),
                QStringLiteral("missing index \"%1\" (%2)").arg(index.name, index.fields.join(u';')));
    }
}
