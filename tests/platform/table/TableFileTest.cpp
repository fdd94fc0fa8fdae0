/*
 * Checks table files from two sides: TableFile and TableWriter produce them, and plain SQLite
 * calls or a Table read them back. sqliteRows() looks at the stored names, types and rows without
 * going through the store's own reading code. openError() turns a failed open into a StoreError
 * value whose file, field and reason can be examined one by one. Where a file must stay as it was,
 * digest() is taken before and after the attempt.
 */
#include "TableTestSchemas.h"

#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/table/TableFile.h"
#include "platform/table/TableWriter.h"
#include "support/DataRoot.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Gives one string per row with the columns joined by "|". A null column becomes empty text, so a
// row 3, null, "b" reads "3||b".
QStringList sqliteRows(const QString& path, const char* sql)
{
    // Opening read-only keeps SQLite from creating the file when the path is wrong.
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    QStringList rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList cols;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        rows << cols.join(u'|');
    }
    // The statement has to go first: sqlite3_close() refuses to close a connection that still has
    // one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Hashes the whole content, so a change of a single byte shows, which a comparison of size or rows
// could miss.
QByteArray digest(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Opens a table that is expected to fail and returns the error. The schema is handed to the table
// only when one is given, since its default is a null schema.
StoreError openError(const QString& folder, const QString& name, const TableSchema& schema = {})
{
    Table t;
    t.setFolder(folder);
    t.setTableName(name);
    if (!schema.isNull())
        t.setSchema(schema);
    try {
        t.open();
    } catch (const StoreError& e) {
        return e;
    }
    // ADD_FAILURE() records the failure but does not leave the function, so an empty error is
    // still needed as the return value.
    ADD_FAILURE() << "open succeeded";
    return StoreError({}, {}, {}, {});
}

} // namespace

TEST(TableFile, CreatesOneTableNamedAfterTheStemWithTypedFieldsAndNamedIndexes)
{
    DataRoot root;
    // The space in the stem shows that the table name is quoted wherever it goes into SQL.
    const QString path = root.dataDir() + "/Parts Number.DAT";
    TableFile::create(path,
        TableSchema("Parts Number.DAT",
            { { "Code", FieldType::AutoInc }, { "id", FieldType::Float }, { "n", FieldType::Integer },
                { "s", FieldType::String, 5 }, { "m", FieldType::Memo } },
            { { "id", { "id" } }, { "Pair", { "n", "s" }, true } }));

    EXPECT_EQ(sqliteRows(path, "SELECT name FROM sqlite_master WHERE type='table'"),
        QStringList { "Parts Number" });
    // AutoInc becomes the integer primary key and Float becomes REAL, while String and Memo both
    // end up as TEXT, so the size 5 of "s" does not show in the column type.
    EXPECT_EQ(sqliteRows(path, "SELECT name, type, pk FROM pragma_table_info('Parts Number')"),
        (QStringList { "Code|INTEGER|1", "id|REAL|0", "n|INTEGER|0", "s|TEXT|0", "m|TEXT|0" }));
    const QStringList indexes = sqliteRows(path,
        "SELECT name, \"unique\" FROM pragma_index_list('Parts Number') ORDER BY name");
    // An assertion rather than an expectation, because the loop below would pass without checking
    // anything on an empty list.
    ASSERT_EQ(indexes.size(), 2);
    for (const QString& row : indexes) {
        // The file may hold an index under a different name from the schema's; statedIndexName()
        // leads back to the stated one. The part after the "|" is SQLite's unique flag, "1" only
        // for Pair.
        const QString stated = TableFile::statedIndexName(row.section(u'|', 0, 0));
        EXPECT_TRUE(stated == "id" || stated == "Pair") << row.toStdString();
        EXPECT_EQ(row.section(u'|', 1), stated == "Pair" ? "1" : "0");
    }
    // Index names that collide with the table's own name or with each other across case are
    // still distinct in the file.
    EXPECT_NE(TableFile::sqliteIndexName("id", "id").compare("id", Qt::CaseInsensitive), 0);
}

TEST(TableFile, RefusesToOverwriteAnExistingFile)
{
    DataRoot root;
    const QString path = root.dataDir() + "/Aya.DAT";
    TableFile::create(path, ayaSchema());
    EXPECT_THROW(TableFile::create(path, ayaSchema()), StoreError);
    // The writer's constructor creates the file as well, so it is bound by the same refusal before
    // any row is appended.
    EXPECT_THROW(TableWriter(path, ayaSchema()), StoreError);
}

TEST(TableFile, CheckNamesFileAndFieldOfAMismatch)
{
    DataRoot root;
    const QString path = root.dataDir() + "/Aya.DAT";
    // Differs from ayaSchema() on purpose: Aya is text here, and there is no Name field and no
    // index on id.
    TableFile::create(path,
        TableSchema("Aya.DAT",
            { { "id", FieldType::Float }, { "Sura", FieldType::Integer }, { "Aya", FieldType::String, 4 } },
            { { "S_A", { "Sura", "Aya" } } }));
    // Each schema departs from the file in a single point, so the field and reason reported can
    // only come from that point.
    struct Case {
        const char* what;
        TableSchema schema;
        QString field;
        QString reasonPart;
    };
    const Case cases[] = {
        { "missing field",
            TableSchema("Aya.DAT", { { "id", FieldType::Float }, { "Name", FieldType::Memo } }), "Name",
            "missing field" },
        { "text where a number belongs", TableSchema("Aya.DAT", { { "Aya", FieldType::Integer } }), "Aya",
            "type" },
        { "missing index", TableSchema("Aya.DAT", { { "id", FieldType::Float } }, { { "id", { "id" } } }),
            "id", "missing index \"id\"" },
    };
    for (const Case& c : cases) {
        const StoreError e = openError(root.dataDir(), "Aya.DAT", c.schema);
        EXPECT_EQ(e.file(), "Aya.DAT") << c.what;
        EXPECT_EQ(e.field(), c.field) << c.what;
        EXPECT_TRUE(e.reason().contains(c.reasonPart)) << c.what << ": " << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Aya.DAT")) << c.what;
    }
    // Field and index names are matched without regard to case, and an integer field may be
    // read where a float is declared.
    EXPECT_NO_THROW(TableFile::check(path,
        TableSchema("Aya.DAT", { { "ID", FieldType::Integer }, { "sura", FieldType::Integer } },
            { { "s_a", { "SURA", "aya" } } })));
}

TEST(TableFile, WriterKeepsOnlyCommittedRowsAndRejectsBadValues)
{
    DataRoot root;
    const QString kept = root.dataDir() + "/Notes.DAT";
    {
        TableWriter w(kept, noteSchema());
        w.append(QVariantList { 1, 2, "a" });
        // Names match without regard to case, the text "3" is stored as the number 3, and the
        // absent Kind stays null.
        w.append(QVariantMap { { "NOTE", "b" }, { "id", "3" } });
        // A refused append, for an unknown field or for "x" as a number, must not spoil the
        // writer: the commit() after it still keeps both good rows.
        EXPECT_THROW(w.append(QVariantMap { { "nope", 1 } }), StoreError);
        EXPECT_THROW(w.append(QVariantList { "x" }), StoreError);
        w.commit();
    }
    EXPECT_EQ(sqliteRows(kept, "SELECT id, Kind, Note FROM Notes"), (QStringList { "1|2|a", "3||b" }));

    const QString dropped = root.dataDir() + "/Pairs.DAT";
    {
        // The block ends without commit(), so even the valid first row must be gone afterwards.
        TableWriter w(dropped, pairSchema());
        w.append(QVariantList { QVariant(), 1, 1, 1, "t" });
        // Title holds 30 characters, and a text of 31 is refused, not cut as MemoryTable does with
        // a text that is too long.
        EXPECT_THROW(w.append(QVariantList { QVariant(), 1, 1, 1, QString(31, u'x') }), StoreError);
    }
    EXPECT_TRUE(sqliteRows(dropped, "SELECT * FROM Pairs").isEmpty());
}

TEST(TableFile, BadFilesAreStoreErrorsNamingTheFileAndNeverWritten)
{
    DataRoot root;
    root.table("data", ayaSchema()).rows({ { 1, 1, 1, "a", "t" } });
    // Nothing but "x", so it lacks the header that every SQLite file starts with.
    const QString foreign = root.writeFile("data/Foreign.DAT", QByteArray(4096, 'x'));

    // A real database whose pages past the header are overwritten.
    root.table("data", noteSchema()).rows({ { 1, 1, QString(5000, u'n') } });
    const QString damaged = root.dataDir() + "/Notes.DAT";
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The SQLite header fills the first 100 bytes. Leaving it whole makes the file still look
        // like a database, so the damage shows only when its pages are read.
        f.seek(100);
        f.write(QByteArray(8000, '\xff'));
    }
    // Taken after the damage is done, so any later difference comes from the failed opens.
    const QByteArray foreignDigest = digest(foreign), damagedDigest = digest(damaged);

    // For a missing folder the error names that folder in full; in the other cases it names the
    // file without its path.
    struct Case {
        const char* what;
        QString folder, file, expectFile, reasonPart;
    };
    const Case cases[] = {
        { "missing folder", root.path() + "/nowhere", "Aya.DAT", root.path() + "/nowhere",
            "folder not found" },
        { "missing file", root.dataDir(), "Missing.DAT", "Missing.DAT", "file not found" },
        { "not a database", root.dataDir(), "Foreign.DAT", "Foreign.DAT", "not a table file" },
        { "damaged", root.dataDir(), "Notes.DAT", "Notes.DAT", "" },
        { "no table of the stem's name", root.dataDir(), "Aya.DAT", "Aya.DAT", "" },
    };
    // The last case: a file named Aya.DAT that holds only other tables.
    QFile::rename(root.dataDir() + "/Aya.DAT", root.dataDir() + "/Old.DAT");
    // create() takes the table's name from the schema and not from the path, so this Aya.DAT holds
    // a table called Other. The earlier file had to be renamed first because create() does not
    // overwrite.
    TableFile::create(root.dataDir() + "/Aya.DAT", TableSchema("Other.DAT", { { "x", FieldType::Integer } }));

    for (const Case& c : cases) {
        const StoreError e = openError(c.folder, c.file, noteSchema());
        EXPECT_EQ(e.file(), c.expectFile) << c.what << ": " << e.what();
        EXPECT_TRUE(e.reason().contains(c.reasonPart)) << c.what << ": " << e.what();
    }
    EXPECT_EQ(digest(foreign), foreignDigest);
    EXPECT_EQ(digest(damaged), damagedDigest);
}

TEST(TableFile, ContentTablesAreReadOnly)
{
    DataRoot root;
    root.table("data", noteSchema()).rows({ { 1, 1, "a" } });
    const QString path = root.dataDir() + "/Notes.DAT";
    const QByteArray before = digest(path);
    Table t;
    t.setFolder(root.dataDir());
    t.setTableName("Notes.DAT");
    t.open();
    EXPECT_THROW(t.append({ 2, 2, "b" }), StoreError);
    // The folder cannot be changed while the table is open.
    EXPECT_THROW(t.setFolder("elsewhere"), StoreError);
    t.close();
    // Compared after close(), so a write made while closing would show as well.
    EXPECT_EQ(digest(path), before);
}
