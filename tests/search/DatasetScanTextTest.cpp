// The store's bulk read of text fields that the typed search walks its tables with.
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "store/ContentSchemas.h"
#include "support/DataRoot.h"

#include <QMap>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

struct Scanned {
    QList<int> rows;
    QStringList texts;
};

Scanned scan(const Table& t, const QVector<int>& fields, int stopAfter = -1)
{
    Scanned s;
    t.scanText(fields, [&](int row, const QByteArrayView* texts) {
        s.rows << row;
        QStringList parts;
        for (int i = 0; i < fields.size(); ++i)
            parts << QString::fromUtf8(texts[i]);
        s.texts << parts.join(u'|');
        return stopAfter < 0 || s.rows.size() < stopAfter;
    });
    return s;
}

class ScanText : public testing::Test {
protected:
    void SetUp() override
    {
        // Stored out of key order, so that the view by "id" is not the stored order.
        root.table(u8("Links.DAT"))
            .rows(QList<QVariantList> { { 3, 0, 1, 1, u8("ثالث") }, { 1, 0, 1, 1, u8("أول") },
                { 2, 0, 1, 1, QVariant() }, { 1, 5, 1, 2, u8("أول ثان") } });
        table.setFolder(root.dataDir());
        table.setTableName(u8("Links.DAT"));
        table.setSchema(contentSchema(u8("Links.DAT")));
    }
    DataRoot root;
    Table table;
};

TEST_F(ScanText, ReadsEveryRowOfTheViewInViewOrder)
{
    for (const char* index : { "", "id" }) {
        SCOPED_TRACE(index);
        table.close();
        table.setIndexName(u8(index));
        table.open();
        const int explains = table.fieldIndex(u"Explains");
        const int id = table.fieldIndex(u"id");
        table.next();
        const int before = table.recNo();
        const Scanned s = scan(table, { explains, id });
        ASSERT_EQ(s.rows, QList<int>({ 0, 1, 2, 3 }));
        for (int row = 0; row < 4; ++row) {
            const QString expected = table.valueAt(row, explains).toString() + u'|'
                + table.valueAt(row, id).toString();
            EXPECT_EQ(s.texts[row], expected) << row;
        }
        EXPECT_EQ(table.recNo(), before); // no move
    }
    EXPECT_EQ(scan(table, { table.fieldIndex(u"Explains") }).texts,
        QStringList({ u8("أول"), u8("أول ثان"), QString(), u8("ثالث") }));
}

TEST_F(ScanText, FollowsARangeAndStopsWhenAsked)
{
    table.setIndexName(u8("id"));
    table.open();
    table.setRange({ 2 }, { 3 });
    const int explains = table.fieldIndex(u"Explains");
    EXPECT_EQ(scan(table, { explains }).texts, QStringList({ QString(), u8("ثالث") }));
    table.cancelRange();
    EXPECT_EQ(scan(table, { explains }, 2).rows, QList<int>({ 0, 1 }));
    EXPECT_THROW(table.scanText({ 99 }, [](int, const QByteArrayView*) { return true; }), StoreError);
}

TEST_F(ScanText, EndsWhenTheVisitorChangesTheView)
{
    table.open(); // stored order: read in one pass
    int visits = 0;
    table.scanText({ table.fieldIndex(u"Explains") }, [&](int, const QByteArrayView*) {
        if (++visits == 2)
            table.close();
        return true;
    });
    EXPECT_EQ(visits, 2);
    table.setIndexName(u8("id"));
    table.open();
    visits = 0;
    table.scanText({ table.fieldIndex(u"Explains") }, [&](int, const QByteArrayView*) {
        if (++visits == 1)
            table.setRange({ 1 }, { 1 });
        return true;
    });
    EXPECT_EQ(visits, 1);
    // Closed and opened again, the view holds the same rows (kept, not read again): it is
    // still another view.
    table.cancelRange();
    visits = 0;
    table.scanText({ table.fieldIndex(u"Explains") }, [&](int, const QByteArrayView*) {
        if (++visits == 1) {
            table.close();
            table.open();
        }
        return true;
    });
    EXPECT_EQ(visits, 1);
}

} // namespace

// Numbers read along the texts: a whole number stored as one is given as it is; anything else
// (a fraction, text, nothing, a number too large for its text to say it whole) only as its
// text, in stored order (one pass) and in index order (a look-up per row) alike.
TEST(ScanTextNumbers, GivesWholeNumbersAsStoredAndTheRestAsText)
{
    DataRoot root;
    root.table(u8("Quraat.DAT"))
        .rows(QList<QVariantList> { { 3, u8("a") }, { 2.5, u8("b") }, { 1, u8("c") }, { 1, u8("d") },
            { 1e20, u8("e") }, { -7, u8("f") } });
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QString(root.dataDir() + u8("/Quraat.DAT")).toUtf8().constData(), &db),
            SQLITE_OK);
        EXPECT_EQ(
            sqlite3_exec(db,
                "UPDATE Quraat SET Id = 'x7' WHERE rowid = 3; UPDATE Quraat SET Id = NULL WHERE rowid = 4",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    Table table;
    table.setFolder(root.dataDir());
    table.setTableName(u8("Quraat.DAT"));
    table.setSchema(contentSchema(u8("Quraat.DAT")));
    // "=N" a whole number, "~TEXT" none and its text.
    const QMap<QByteArray, QByteArray> expected { { "a", "=3" }, { "b", "~2.5" }, { "c", "~x7" },
        { "d", "~" }, { "e", "~1.0e+20" }, { "f", "=-7" } };
    for (const char* index : { "", "Id" }) {
        SCOPED_TRACE(index);
        table.close();
        table.setIndexName(u8(index));
        table.open();
        Dataset::TextScan scan(table, { table.fieldIndex(u"Quraat") }, Dataset::Reading::Shared,
            { table.fieldIndex(u"Id") });
        QMap<QByteArray, QByteArray> seen;
        scan.run([&](int, const QByteArrayView* texts) {
            const std::optional<qint64> number = scan.storedWholeNumber(0);
            seen[texts[0].toByteArray()] = number ? "=" + QByteArray::number(*number)
                                                  : "~" + scan.storedText(0).toByteArray();
            return true;
        });
        EXPECT_EQ(seen, expected);
    }
}
