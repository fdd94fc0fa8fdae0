/*
 * Keeps a table's rows in a private in-memory SQLite database and serves them to the dataset
 * through openStorage. The connection is made on first need, by createTable or beginBatch, and is
 * kept across close and reopen, so the rows stay. The recorded schema decides whether a table
 * exists and supplies the columns for the two cached INSERT statements, which createTable
 * discards. Rows are stored first, through bindRow, and then the last one is shown by the row id
 * that SQLite remembers for the connection. Batches wrap these inserts in one transaction.
 */
#include "platform/table/MemoryTable.h"

#include "platform/table/SqliteDb.h"
#include "platform/table/SqliteStatement.h"
#include "platform/table/StoreError.h"
#include "platform/table/TableFile.h"

#include <sqlite3.h>

MemoryTable::MemoryTable(QObject* parent)
    : Dataset(parent)
{ }

MemoryTable::~MemoryTable()
{
    // Both statements belong to the connection, so they are finalized before it is used for the
    // last time.
    m_insert.reset();
    m_insertBlock.reset();
    if (m_batch > 0 && m_memory) {
        try {
            m_memory->exec(QStringLiteral("COMMIT"));
        } catch (const StoreError&) {
            // The rows go with the object anyway.
        }
    }
    close();
}

void MemoryTable::beginBatch()
{
    if (!m_memory)
        m_memory = std::make_shared<SqliteDb>(QString(), SqliteDb::Mode::Memory, fileLabel());
    // Only the outermost call opens the transaction, since SQLite refuses a BEGIN inside another.
    // Two nested batches count 0, 1, 2 and back to 0, with one BEGIN and one COMMIT.
    if (m_batch++ == 0) {
        m_memory->exec(QStringLiteral("BEGIN"));
        // An index is built in one go at the end far faster than row by row: the keys that
        // may repeat are left out meanwhile (rows still read in index order, sorted as read).
        // A statement still reading the table keeps them: then they stay (those dropped before
        // are built again at the end all the same).
        if (!m_created.isNull()) {
            // Set before the drop, so that endBatch restores the indexes even if the drop throws
            // halfway.
            m_batchIndexes = true;
            try {
                TableFile::dropIndexes(*m_memory, m_created, TableFile::Indexes::NonUnique);
            } catch (const StoreError&) { }
        }
    }
}

void MemoryTable::endBatch()
{
    // An endBatch without its beginBatch does nothing; the count never falls below zero.
    if (m_batch == 0)
        return;
    if (--m_batch == 0) {
        // The indexes are rebuilt before the COMMIT, so they enter the database in the same
        // transaction as the rows.
        if (m_batchIndexes && !m_created.isNull())
            TableFile::createIndexes(*m_memory, m_created, TableFile::Indexes::NonUnique);
        m_batchIndexes = false;
        m_memory->exec(QStringLiteral("COMMIT"));
    }
}

QString MemoryTable::fileLabel() const { return QStringLiteral("Memory"); }

bool MemoryTable::exists() const { return !m_created.isNull(); }

void MemoryTable::createTable(const TableSchema& schema)
{
    requireClosed("the table layout");
    if (!m_memory)
        m_memory = std::make_shared<SqliteDb>(QString(), SqliteDb::Mode::Memory, fileLabel());
    const QString table = schema.tableName();
    // Their text holds the old table's name and columns, so they are prepared anew on the next
    // insert.
    m_insert.reset();
    m_insertBlock.reset();
    if (!m_created.isNull())
        m_memory->exec(QStringLiteral("DROP TABLE IF EXISTS \"%1\"")
                           .arg(QString(m_created.tableName()).replace(u'"', QStringLiteral("\"\""))),
            table);
    // Forgotten before the new table is made: if that throws, exists() answers false instead of
    // vouching for a dropped table.
    m_created = TableSchema();
    TableFile::createTable(*m_memory, schema);
    m_created = schema;
}

Dataset::Storage MemoryTable::openStorage()
{
    if (!exists())
        throw StoreError(fileLabel(), {}, {}, QStringLiteral("the in-memory table does not exist"));
    Storage storage;
    storage.db = m_memory;
    storage.schemaName = QStringLiteral("main");
    storage.tableName = m_created.tableName();
    return storage;
}

void MemoryTable::emptyTable()
{
    if (!exists())
        throw StoreError(fileLabel(), {}, {}, QStringLiteral("the in-memory table does not exist"));
    m_memory->exec(QStringLiteral("DELETE FROM \"%1\"").arg(m_created.tableName()), m_created.tableName());
    if (isOpen())
        viewChangedGoFirst();
}

void MemoryTable::append(const QVariantList& values)
{
    insertRow(values);
    showRow(sqlite3_last_insert_rowid(m_memory->handle()));
}

void MemoryTable::appendRows(const QList<QVariantList>& rows)
{
    // Without this, showLastRow would move to a row stored by some earlier call.
    if (rows.isEmpty())
        return;
    insertRows(rows);
    showLastRow();
}

void MemoryTable::showLastRow()
{
    if (m_memory && isOpen())
        showRow(sqlite3_last_insert_rowid(m_memory->handle()));
}

void MemoryTable::insertRows(const QList<QVariantList>& rows)
{
    qsizetype next = 0;
    // Rows go in by the block with one statement, which spares the statement's set-up and its
    // end for each row; the rest, and a table whose rows need converting, one by one.
    const QList<FieldDef>& fields = m_created.fields();
    // A closed table skips the blocks and is refused by insertRow at its first row.
    if (isOpen() && !fields.isEmpty()) {
        if (!m_insertBlock) {
            QStringList names, marks;
            for (const FieldDef& field : fields)
                names << u'"' + QString(field.name).replace(u'"', QStringLiteral("\"\"")) + u'"';
            // With three fields this is (?,?,?), repeated 64 times in the statement.
            const QString one = u'('
                + QStringList(QList<QString>(fields.size(), QStringLiteral("?"))).join(u',') + u')';
            m_insertBlock = std::make_unique<SqliteStatement>(*m_memory,
                QStringLiteral("INSERT INTO \"%1\" (%2) VALUES %3")
                    .arg(m_created.tableName(), names.join(u','),
                        QStringList(QList<QString>(kBlockRows, one)).join(u',')),
                m_created.tableName());
        }
        // Of 150 rows, two blocks take 128 and the loop below stores the other 22.
        for (; next + kBlockRows <= rows.size(); next += kBlockRows) {
            SqliteStatement& insert = *m_insertBlock;
            insert.reset();
            // Row r starts after the parameters of the rows before it: with 5 fields, row 2 passes
            // 10 and fills parameters 11 to 15. The whole block is bound before the step, so a
            // value refused here stores none of its block, while earlier blocks stay.
            for (qsizetype r = 0; r < kBlockRows; ++r)
                bindRow(insert, int(r * fields.size()), rows[next + r]);
            insert.step();
            insert.reset();
        }
    }
    for (; next < rows.size(); ++next)
        insertRow(rows[next]);
}

void MemoryTable::insertRow(const QVariantList& values)
{
    if (!isOpen())
        fail(QStringLiteral("the table is not open"));
    const QList<FieldDef>& fields = m_created.fields();
    // One prepared statement serves every append until the table is created anew: a search
    // may add tens of thousands of rows.
    if (!m_insert) {
        QStringList names, marks;
        for (const FieldDef& field : fields) {
            names << u'"' + QString(field.name).replace(u'"', QStringLiteral("\"\"")) + u'"';
            marks << QStringLiteral("?");
        }
        m_insert = std::make_unique<SqliteStatement>(*m_memory,
            QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                .arg(m_created.tableName(), names.join(u','), marks.join(u',')),
            m_created.tableName());
    }
    SqliteStatement& insert = *m_insert;
    // An insert that threw skipped the reset below, and SQLite refuses to bind to a statement that
    // is still under way.
    insert.reset();
    bindRow(insert, 0, values);
    insert.step();
    insert.reset();
}

void MemoryTable::bindRow(SqliteStatement& insert, int first, const QVariantList& values)
{
    const QList<FieldDef>& fields = m_created.fields();
    if (values.size() > fields.size())
        fail(QStringLiteral("a record of %1 values for %2 fields").arg(values.size()).arg(fields.size()));
    // Goes through the fields, not the values, so a short record gets nulls at its end. SQLite
    // keeps bindings across a reset, so a parameter left out would repeat the previous row's
    // value.
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant& given = i < values.size() ? values[i] : QVariant();
        const FieldDef& field = fields[i];
        if (!given.isNull() && !field.isNumeric()) {
            // Text as it is, cut to the field's size; anything else as a field shows it.
            QString text = given.typeId() == QMetaType::QString ? given.toString()
                                                                : Field(QString(), given, false).asString();
            // With size 4, "abcdef" is stored as "abcd"; a size of 0 means no limit.
            if (field.type == FieldType::String && field.size > 0 && text.size() > field.size)
                text.truncate(field.size);
            insert.bind(first + i + 1, text);
        } else if (!given.isNull() && field.isNumeric() && given.typeId() == QMetaType::QString) {
            bool ok = false;
            // Text " 12.7 " becomes 12.7 in a Float field and 12 in other numeric fields, the
            // fraction being dropped. An empty text is not a number and is refused.
            const double d = given.toString().trimmed().toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("\"%1\" is not a number").arg(given.toString()), field.name);
            insert.bind(first + i + 1, field.type == FieldType::Float ? QVariant(d) : QVariant(qlonglong(d)));
        } else {
            // Nulls of either kind of field and values that are not text for numeric fields are
            // bound unchanged.
            insert.bind(first + i + 1, given);
        }
    }
}

void MemoryTable::append(const QVariantMap& values)
{
    QVariantList row;
    // One null per field first, so that values can be placed by index and fields absent from the
    // map stay null: for fields A, B, C, a map with only C = 5 gives null, null, 5.
    for (int i = 0; i < m_created.fields().size(); ++i)
        row << QVariant();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const int i = m_created.fieldIndex(it.key());
        if (i < 0)
            fail(QStringLiteral("no such field"), it.key());
        row[i] = it.value();
    }
    append(row);
}
