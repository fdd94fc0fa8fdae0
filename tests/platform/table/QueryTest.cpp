/*
 * Runs SQL over table files through Query, then drives MemoryTable through its life of creating,
 * appending, indexing, emptying and batching. The texts() helper turns a result into a list of
 * strings, so both the rows and their order are compared at once. The Query test brackets its work
 * with hashes of the attached file to show that neither reading nor refused writing changes it.
 * The MemoryTable tests mostly close and reopen after choosing an index, then compare the order of
 * the ids.
 */
#include "TableTestSchemas.h"

#include "platform/table/MemoryTable.h"
#include "platform/table/Query.h"
#include "platform/table/StoreError.h"
#include "support/DataRoot.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Walks the dataset from first() to eof(), so the cursor is left at the end. A test that cares
// about the current record has to look at it before this call or move again afterwards.
QStringList texts(Dataset& d, const char* field)
{
    QStringList values;
    for (d.first(); !d.eof(); d.next())
        values << d.fieldByName(QString::fromLatin1(field)).asString();
    return values;
}

} // namespace

TEST(Query, SelectsOverAttachedFilesWithBoundParametersInStoredOrder)
{
    DataRoot root;
    // The ids are stored as 3, 1, 2, 4, so a result in stored order cannot be mistaken for a
    // sorted one.
    root.table("data", ayaSchema())
        .rows({ { 3, 2, 1, "B", "it's here" }, { 1, 1, 1, "A", "100% sure" }, { 2, 1, 2, "A", "a_b" },
            { 4, 2, 2, "B", "axb" } });
    root.table("data", noteSchema()).rows({ { 1, 1, "n1" }, { 4, 1, "n4" } });
    const QString path = root.dataDir() + "/Aya.DAT";
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray before = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    f.close();

    Query q;
    q.addTable(root.dataDir(), "aya.dat");
    q.setSql("SELECT * FROM Aya WHERE Text LIKE :p");
    struct Case {
        QString pattern;
        QStringList found;
    };
    // In LIKE, "_" stands for any one character, so "%a_b%" finds "axb" as well as "a_b". The last
    // pattern is bound as a value: its quote does not end a string in the SQL, and no Text matches
    // it.
    const Case cases[] = {
        { "%", { "it's here", "100% sure", "a_b", "axb" } }, // stored order
        { "%'%", { "it's here" } },
        { "%a_b%", { "a_b", "axb" } }, // the pattern's own wildcards keep their meaning
        { "' OR 1=1 --", {} },
    };
    for (const Case& c : cases) {
        // The statement is set once; a new value takes effect at the next open(), hence the
        // close() at the end of each pass.
        q.setParam("p", c.pattern);
        q.open();
        EXPECT_EQ(texts(q, "text"), c.found) << c.pattern.toStdString();
        q.close();
    }

    Query join;
    join.addTable(root.dataDir(), "Aya.DAT");
    join.addTable(root.dataDir(), "NOTES.dat");
    join.setSql("SELECT Aya.Name, Notes.Note FROM Aya JOIN Notes ON Notes.id = Aya.id "
                "WHERE Aya.Sura = :s ORDER BY Notes.id");
    // The name is accepted with its colon here and without it above. Sura 2 holds ids 3 and 4, but
    // notes exist only for ids 1 and 4, so the join leaves the single row "n4".
    join.setParam(":s", 2);
    join.open();
    EXPECT_EQ(texts(join, "Note"), QStringList { "n4" });
    // texts() has already walked to the end, so locate() must find a row that does not lie ahead
    // of the cursor.
    EXPECT_TRUE(join.locate("Name", { "B" }));
    EXPECT_THROW(join.append({ "x" }), StoreError);
    join.close();

    Query write;
    write.addTable(root.dataDir(), "Aya.DAT");
    // A plain DELETE, one behind a harmless first statement and one behind a WITH clause. Looking
    // only for a leading DELETE would miss the last two.
    for (const char* sql :
        { "DELETE FROM Aya", "SELECT 1; DELETE FROM Aya", "WITH x AS (SELECT 1) DELETE FROM Aya" }) {
        write.setSql(QString::fromLatin1(sql));
        EXPECT_THROW(write.open(), StoreError) << sql;
    }
    // The SQL names a parameter that is never set, and a parameter is set that the SQL does not
    // name.
    write.setSql("SELECT * FROM Aya WHERE id = :missing");
    write.setParam("other", 1);
    EXPECT_THROW(write.open(), StoreError);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), before);
}

TEST(MemoryTable, CreatedEmptiedAppendedIndexedAndReopenedWithoutLoss)
{
    const TableSchema results("ResultsTb",
        { { "itemname", FieldType::String, 10 }, { "id", FieldType::Integer },
            { "text", FieldType::String, 5 } },
        { { "Itemname", { "itemname" } } });
    MemoryTable m;
    EXPECT_THROW(m.open(), StoreError);
    m.createTable(results);
    m.open();
    int scrolls = 0;
    // Connected after open(), so the count covers only the moves made by the four appends.
    QObject::connect(&m, &Dataset::afterScroll, [&] { ++scrolls; });
    const QList<QVariantList> rows = { { "b", 1, "first b" }, { "a", 2, "a" }, { "b", 3, "second" },
        { "a", 4, "a2" } };
    for (const QVariantList& row : rows)
        m.append(row);
    EXPECT_EQ(scrolls, 4);
    EXPECT_EQ(m.fieldByName(u"id").asInteger(), 4); // the new record is current
    EXPECT_EQ(texts(m, "id"), (QStringList { "1", "2", "3", "4" })); // insertion order
    EXPECT_EQ(texts(m, "text"), (QStringList { "first", "a", "secon", "a2" })); // cut to size

    // The index name is matched without regard to case. Equal keys keep their insertion order: the
    // "a" rows 2 and 4, then the "b" rows 1 and 3.
    m.setIndexName("ITEMNAME");
    m.close();
    m.open();
    EXPECT_EQ(texts(m, "id"), (QStringList { "2", "4", "1", "3" }));
    EXPECT_TRUE(m.findKey({ "b" }));
    EXPECT_EQ(m.fieldByName(u"id").asInteger(), 1);
    // The map's field names ignore case too, and "text" is left out. In index order the ids become
    // 2, 4, 5, 1, 3, which makes the new record number 3.
    m.append(QVariantMap { { "ItemName", "a" }, { "id", 5 } });
    EXPECT_EQ(m.recNo(), 3); // after the other "a" rows
    EXPECT_EQ(m.recordCount(), 5);

    m.emptyTable();
    EXPECT_EQ(m.recordCount(), 0);
    EXPECT_TRUE(m.eof());
    m.setIndexName("");
    // Two values for three fields: a short list fills the fields from the first one on.
    m.append({ "z", 9 });
    EXPECT_EQ(texts(m, "itemname"), QStringList { "z" });

    // Appends in a batch (nested, as a search inside a search window's own batch would be)
    // read at once and stay once it ends; a second batch starts cleanly after the first.
    for (int round = 0; round < 2; ++round) {
        // The inner endBatch() must leave the outer batch open for the append that follows it. One
        // row is there beforehand and each round adds two, so the counts are 3 and then 5.
        m.beginBatch();
        m.beginBatch();
        m.append({ "y", 10 + round });
        m.endBatch();
        m.append({ "x", 20 + round });
        EXPECT_EQ(m.recordCount(), 3 + 2 * round);
        m.endBatch();
    }
    m.endBatch(); // none open: nothing to end
    m.setIndexName("ITEMNAME");
    m.close();
    m.open();
    EXPECT_EQ(texts(m, "id"), (QStringList { "20", "21", "10", "11", "9" }));
}

// A batch builds the index whose keys repeat once at its end: the rows read in index order
// meanwhile, and afterwards the index is there again with equal keys in insertion order.
TEST(MemoryTable, ABatchBuildsItsIndexAtTheEnd)
{
    MemoryTable m;
    m.createTable(
        TableSchema("ResultsTb", { { "itemname", FieldType::String, 10 }, { "id", FieldType::Integer } },
            { { "Itemname", { "itemname" } } }));
    m.open();
    m.beginBatch();
    for (const QVariantList& row : { QVariantList { "b", 1 }, { "a", 2 }, { "b", 3 }, { "a", 4 } })
        m.append(row);
    // The index is chosen while the batch is open and without reopening, yet the rows must already
    // read in key order.
    m.setIndexName("Itemname");
    EXPECT_EQ(texts(m, "id"), (QStringList { "2", "4", "1", "3" }));
    // Added after the sorted read, so the order worked out for that read is not enough: the index
    // at the end of the batch has to include id 5.
    m.append({ "a", 5 });
    m.endBatch();
    m.close();
    m.open();
    EXPECT_EQ(texts(m, "id"), (QStringList { "2", "4", "5", "1", "3" }));
    EXPECT_TRUE(m.findKey({ "b" }));
    EXPECT_EQ(m.fieldByName(u"id").asInteger(), 1);
    // The batch must neither lose the stated index nor leave a second one behind.
    EXPECT_EQ(m.indexNames(), QStringList { "Itemname" });
}
