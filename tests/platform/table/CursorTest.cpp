#include "TableTestSchemas.h"

#include "platform/table/Query.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "platform/table/TableWriter.h"
#include "support/DataRoot.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace {

// Eight ayas stored out of order: (2,1) comes before (1,3); the names repeat so that the
// "Name" index holds ties, which must keep stored order.
class Cursor : public ::testing::Test {
protected:
    void SetUp() override
    {
        root.table("data", ayaSchema())
            .rows({
                { 1, 1, 1, "A", "a11" },
                { 2, 1, 2, "A", "a12" },
                { 4, 2, 1, "B", "a21" },
                { 3, 1, 3, "A", "a13" },
                { 5, 2, 2, "B", "a22" },
                { 6, 3, 1, "C", "a31" },
                { 7, 3, 2, "C", "a32" },
                { 8, 3, 3, QVariant(), "a33" },
            });
        t.setFolder(root.dataDir());
        t.setTableName("Aya.DAT");
        t.setSchema(ayaSchema());
    }

    QStringList walk(const char* field = "Text")
    {
        QStringList seen;
        for (t.first(); !t.eof(); t.next())
            seen << t.fieldByName(QString::fromLatin1(field)).asString();
        return seen;
    }

    DataRoot root;
    Table t;
    int scrolls = 0;
};

} // namespace

TEST_F(Cursor, ViewFollowsTheCurrentIndexWithTiesInStoredOrder)
{
    t.open();
    EXPECT_EQ(walk(), (QStringList { "a11", "a12", "a21", "a13", "a22", "a31", "a32", "a33" }));
    t.close();
    t.setIndexName("s_a");
    t.open();
    EXPECT_EQ(t.indexName(), "S_A");
    EXPECT_EQ(walk(), (QStringList { "a11", "a12", "a13", "a21", "a22", "a31", "a32", "a33" }));
    t.setIndexName("NAME");
    // The empty name sorts first; the three "A" records keep their stored order.
    EXPECT_EQ(walk(), (QStringList { "a33", "a11", "a12", "a13", "a21", "a22", "a31", "a32" }));
    EXPECT_THROW(t.setIndexName("nope"), StoreError);
}

TEST_F(Cursor, MovesRecordNumbersAndReadingWithoutMoving)
{
    t.setIndexName("S_A");
    t.open();
    EXPECT_EQ(t.recordCount(), 8);
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_FALSE(t.bof());
    t.last();
    EXPECT_EQ(t.fieldByName(u"text").asString(), "a33");
    t.setRecNo(4);
    EXPECT_EQ(t.fieldByName(u"TEXT").asString(), "a21");
    t.prior();
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(t.valueAt(7, u"Text").toString(), "a33");
    EXPECT_EQ(t.valueAt(0, u"id").toDouble(), 1.0);
    EXPECT_EQ(t.recNo(), 3); // reading another row did not move
    EXPECT_EQ(t.fieldByName(u"Text").asString(), "a13");
    EXPECT_FALSE(t.valueAt(8, u"Text").isValid());
    EXPECT_THROW(t.fieldByName(u"Nope"), StoreError);
}

TEST_F(Cursor, EmptyFieldsReadAsNullAndFloatsAsWholeNumbers)
{
    root.table("data", noteSchema()).rows({ { 5, QVariant(), "" }, { 6, "", "x" } });
    Table n;
    n.setFolder(root.dataDir());
    n.setTableName("Notes.DAT");
    n.open();
    for (int i = 0; i < 2; ++i, n.next()) {
        const Field kind = n.fieldByName(u"Kind");
        EXPECT_TRUE(kind.isNull()) << i;
        EXPECT_FALSE(kind.asVariant().isValid()) << i;
        EXPECT_EQ(kind.asString(), "") << i;
    }
    t.open();
    EXPECT_EQ(t.fieldByName(u"id").asString(), "1");
    EXPECT_EQ(t.fieldByName(u"id").asInteger(), 1);
    EXPECT_EQ(t.fieldByName(u"Sura").asFloat(), 1.0);
}

TEST_F(Cursor, RefusedMovesRunTheHandlersOnceAndSetEofBof)
{
    t.setIndexName("S_A");
    QObject::connect(&t, &Dataset::afterScroll, [&] { ++scrolls; });
    t.open();
    EXPECT_EQ(scrolls, 1); // the first record, on open
    t.last();
    EXPECT_EQ(scrolls, 2);
    EXPECT_FALSE(t.eof());
    t.next();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recNo(), 8);
    EXPECT_EQ(scrolls, 3);
    t.next();
    t.next();
    EXPECT_EQ(scrolls, 3);
    t.prior(); // a real move clears the refused state
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(scrolls, 4);
    t.first();
    t.prior();
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.recNo(), 1);
    t.prior();
    EXPECT_EQ(scrolls, 6);
    t.setRecNo(1); // the current record: no move
    EXPECT_EQ(scrolls, 6);
}

TEST_F(Cursor, FindKeyAndLocateMoveOnlyWhenFound)
{
    t.setIndexName("S_A");
    t.open();
    t.setRecNo(5);
    QObject::connect(&t, &Dataset::afterScroll, [&] { ++scrolls; });
    struct Case {
        const char* what;
        std::function<bool()> find;
        bool found;
        QString text; // current record afterwards
    };
    const Case cases[] = {
        { "key of both fields",
            [&] {
                return t.findKey({ 3, 2 });
            },
            true, "a32" },
        { "leading field only: first of the sura", [&] { return t.findKey({ 2 }); }, true, "a21" },
        { "key given as text",
            [&] {
                return t.findKey({ "1", "3" });
            },
            true, "a13" },
        { "absent key",
            [&] {
                return t.findKey({ 2, 9 });
            },
            false, "a13" },
        { "non-numeric text for a number", [&] { return t.findKey({ "x" }); }, false, "a13" },
        { "locate two fields",
            [&] {
                return t.locate("sura;AYA", { 2, 2 });
            },
            true, "a22" },
        { "locate first in view order", [&] { return t.locate("Name", { "A" }); }, true, "a11" },
        { "locate float field by text", [&] { return t.locate("ID", { "6" }); }, true, "a31" },
        { "locate by text with blanks", [&] { return t.locate("id", { " 7 " }); }, true, "a32" },
        { "locate is exact", [&] { return t.locate("Name", { "a" }); }, false, "a32" },
        { "locate absent",
            [&] {
                return t.locate("Sura;Aya", { 9, 1 });
            },
            false, "a32" },
    };
    int expectedScrolls = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.find(), c.found) << c.what;
        EXPECT_EQ(t.fieldByName(u"Text").asString(), c.text) << c.what;
        expectedScrolls += c.found ? 1 : 0;
        EXPECT_EQ(scrolls, expectedScrolls) << c.what;
    }
    EXPECT_THROW(t.locate("Nope", { 1 }), StoreError);
    EXPECT_THROW(t.locate("Sura;Aya", { 1 }), StoreError);
    EXPECT_THROW(t.findKey({ 1, 1, 1 }), StoreError);
}

TEST_F(Cursor, ChangingTheIndexKeepsTheCurrentRecord)
{
    t.setIndexName("S_A");
    t.open();
    ASSERT_TRUE(t.findKey({ 2, 1 }));
    QObject::connect(&t, &Dataset::afterScroll, [&] { ++scrolls; });
    t.setIndexName("Name");
    EXPECT_EQ(t.fieldByName(u"Text").asString(), "a21");
    EXPECT_EQ(t.recNo(), 5);
    t.setIndexName("");
    EXPECT_EQ(t.fieldByName(u"Text").asString(), "a21");
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(scrolls, 0);
}

TEST_F(Cursor, FindKeyInAnotherIndexPutsTheOrderBack)
{
    t.setIndexName("Name");
    t.open();
    const QStringList byName = walk();
    ASSERT_TRUE(t.findKeyIn("S_A", { 3, 1 }));
    EXPECT_EQ(t.fieldByName(u"Text").asString(), "a31");
    EXPECT_EQ(t.indexName(), "Name");
    EXPECT_EQ(t.recNo(), byName.indexOf("a31") + 1);

    EXPECT_FALSE(t.findKeyIn("S_A", { 2, 9 }));
    EXPECT_EQ(t.fieldByName(u"Text").asString(), "a31");
    EXPECT_EQ(t.indexName(), "Name");

    // A find that fails still leaves the cursor in its own order.
    EXPECT_THROW(t.findKeyIn("S_A", { 1, 1, 1 }), StoreError);
    EXPECT_EQ(t.indexName(), "Name");
    EXPECT_EQ(walk(), byName);
}

TEST_F(Cursor, FindFirstAndNextBindTheirValue)
{
    root.table("data", pairSchema())
        .rows({
            { QVariant(), 1, 1, 1, "it's" },
            { QVariant(), 2, 1, 2, "100% sure" },
            { QVariant(), 3, 1, 3, "a_b" },
            { QVariant(), 4, 2, 1, "axb and it's" },
            { QVariant(), 5, 2, 2, "plain" },
        });
    Table p;
    p.setFolder(root.dataDir());
    p.setTableName("Pairs.DAT");
    p.open();
    p.setRecNo(5);
    struct Case {
        QString value;
        QList<int> storyIds; // found in order by findFirst then findNext
    };
    const Case cases[] = {
        { "it's", { 1, 4 } },
        { "%", { 2 } },
        { "_", { 3 } },
        { "' OR 1=1 --", {} },
        { "zzz", {} },
    };
    for (const Case& c : cases) {
        p.setFindCondition("title", FindOp::Contains, c.value);
        QList<int> found;
        for (bool ok = p.findFirst(); ok; ok = p.findNext())
            found << p.fieldByName(u"StoryId").asInteger();
        EXPECT_EQ(found, c.storyIds) << c.value.toStdString();
        EXPECT_EQ(p.recordCount(), 5); // finding does not filter
    }
    p.setFindCondition("Title", FindOp::Equals, "a_b");
    EXPECT_TRUE(p.findFirst());
    EXPECT_EQ(p.fieldByName(u"StoryId").asInteger(), 3);
    EXPECT_FALSE(p.findNext());
    EXPECT_EQ(p.fieldByName(u"StoryId").asInteger(), 3);
}

// A table and a query keep their connection from one open to the next; closed, they must
// leave the file to writers, and opened again they must read the file as it now is, whether
// it was changed in place or replaced by another of the same size.
TEST_F(Cursor, ReopenedAfterTheFileChangedReadsItAnew)
{
    const QString path = root.dataDir() + "/Aya.DAT";
    Query q;
    q.addTable(root.dataDir(), "Aya.DAT");
    q.setSql("SELECT * FROM Aya WHERE Sura = 3");
    auto queryTexts = [&q] {
        QStringList seen;
        q.open();
        for (q.first(); !q.eof(); q.next())
            seen << q.fieldByName(u"Text").asString();
        q.close();
        return seen;
    };
    t.open();
    EXPECT_EQ(queryTexts(), (QStringList { "a31", "a32", "a33" }));
    t.close();

    // In place, through a connection of its own: no lock may be left behind.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(writer,
                  "BEGIN EXCLUSIVE; UPDATE Aya SET Text = 'b' || substr(Text, 2);"
                  " COMMIT",
                  nullptr, nullptr, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(writer);
    sqlite3_close(writer);
    t.open();
    EXPECT_EQ(walk().first(), "b11");
    EXPECT_EQ(queryTexts(), (QStringList { "b31", "b32", "b33" }));
    t.close();

    // Replaced by a new file of the same size, as an importer writes it.
    QFile::remove(path);
    {
        TableWriter w(path, ayaSchema());
        for (int i = 1; i <= 8; ++i)
            w.append(QVariantMap { { "id", i }, { "Sura", 3 }, { "Aya", i }, { "Name", "A" },
                { "Text", QStringLiteral("c%1").arg(i, 2, 10, QChar(u'0')) } });
        w.commit();
    }
    t.open();
    EXPECT_EQ(walk().first(), "c01");
    EXPECT_EQ(queryTexts().size(), 8);
}

// Views are kept from one open to the next (and from a range to the view without it), so a
// reopened table or a range put back reads nothing; they must still follow what the view is
// asked for, and a file replaced meanwhile must be read as it now is.
TEST_F(Cursor, ViewsTakenAgainFollowTheirConditionsAndTheFile)
{
    t.setIndexName("S_A");
    const QStringList all { "a11", "a12", "a13", "a21", "a22", "a31", "a32", "a33" };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        t.open();
        EXPECT_EQ(walk(), all);
        t.setRange({ 2 }, { 2 });
        EXPECT_EQ(walk(), (QStringList { "a21", "a22" }));
        t.setRange({ 3 }, { 3 });
        EXPECT_EQ(walk(), (QStringList { "a31", "a32", "a33" }));
        t.cancelRange();
        EXPECT_EQ(walk(), all);
        t.close();
    }

    // Replaced by a file of other rows, as an importer writes it.
    const QString path = root.dataDir() + "/Aya.DAT";
    QFile::remove(path);
    {
        TableWriter w(path, ayaSchema());
        for (int i = 3; i >= 1; --i)
            w.append(QVariantMap { { "id", i }, { "Sura", 1 }, { "Aya", i }, { "Name", "A" },
                { "Text", QStringLiteral("n1%1").arg(i) } });
        w.commit();
    }
    t.open();
    EXPECT_EQ(walk(), (QStringList { "n11", "n12", "n13" }));
}
