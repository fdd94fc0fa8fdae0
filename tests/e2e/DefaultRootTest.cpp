// Runs on the embedded default data root that the build makes (scripts/build-root).
#include "cli/RootChecker.h"
#include "platform/table/Table.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString rootDir() { return QStringLiteral(TOVANEL_BINARY_DIR "/root"); }

// Fixture for tests that read the data root in place. The tests share only its path; each opens
// its own tables, so they can run in any order.
class DefaultRoot : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so a root that was not built
        // gives this one message instead of a string of table errors.
        ASSERT_TRUE(QFileInfo(rootDir() + "/data").isDir())
            << "no default data root; build it with scripts/build-root " TOVANEL_BINARY_DIR;
    }
    QString data() const { return rootDir() + "/data"; }
};

} // namespace

TEST_F(DefaultRoot, IsSoundByTheChecker)
{
    const RootReport report = RootChecker::check(rootDir());
    EXPECT_TRUE(report.sound()) << report.text().toStdString();
    EXPECT_TRUE(report.lines.contains("Quran: 6236 ayas in 114 suras")) << report.text().toStdString();
}

TEST_F(DefaultRoot, DivisionsFallWhereTheMushafPutsThem)
{
    // Two lookups are chained: S_A finds an aya by sura and number, and the id read there is the
    // key into the parts table.
    Table ayat;
    ayat.setFolder(data());
    ayat.setTableName("AlAyat.DAT");
    ayat.setIndexName("S_A");
    ayat.open();
    Table parts;
    parts.setFolder(data());
    parts.setTableName("Parts Number.DAT");
    parts.setIndexName("id");
    parts.open();

    struct Case {
        int sura, aya, juz, hizb, quarter;
        bool firstOfQuarter;
    };
    const Case cases[] = {
        { 1, 1, 1, 1, 1, true },
        { 2, 142, 2, 3, 1, true },
        { 15, 49, 14, 27, 2, true }, // the quarter sign in the text wins over the table
        { 78, 1, 30, 59, 1, true },
        { 114, 6, 30, 60, 4, false },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ayat.findKey({ c.sura, c.aya })) << c.sura << ':' << c.aya;
        const int id = ayat.fieldByName(u"id").asInteger();
        ASSERT_TRUE(parts.findKey({ id }));
        EXPECT_EQ(parts.fieldByName(u"MainPart").asInteger(), c.juz) << c.sura << ':' << c.aya;
        EXPECT_EQ(parts.fieldByName(u"SubPart").asInteger(), c.hizb) << c.sura << ':' << c.aya;
        EXPECT_EQ(parts.fieldByName(u"QuatrSubPart").asInteger(), c.quarter) << c.sura << ':' << c.aya;
        // The aya before must differ in hizb or quarter. Both are compared because quarter numbers
        // repeat from hizb to hizb: 2:142 and 78:1 are both quarter 1, in hizbs 3 and 59. Aya 1:1
        // has id 1 and nothing before it. This lookup moves the parts table off the case's own
        // row, so it stays after the checks above.
        if (c.firstOfQuarter && id > 1) {
            ASSERT_TRUE(parts.findKey({ id - 1 }));
            const bool sameQuarter = parts.fieldByName(u"SubPart").asInteger() == c.hizb
                && parts.fieldByName(u"QuatrSubPart").asInteger() == c.quarter;
            EXPECT_FALSE(sameQuarter) << c.sura << ':' << c.aya << " is not the first aya of its quarter";
        }
    }
}

TEST_F(DefaultRoot, SuraTablesAgreeWithTheText)
{
    Table ids;
    ids.setFolder(data());
    ids.setTableName("AlAyatID.DAT");
    ids.open();
    Table ayat;
    ayat.setFolder(data());
    ayat.setTableName("AlAyat.DAT");
    ayat.setIndexName("S_A");
    ayat.open();
    Table info;
    info.setFolder(data());
    info.setTableName("SourInfo.DAT");
    info.setIndexName("SouraNum");
    info.open();
    // Fatal, because the loop reads rows 0 to 113 by position. The sura number is taken from each
    // row, so row order does not matter.
    ASSERT_EQ(ids.recordCount(), 114);
    for (int row = 0; row < 114; ++row) {
        const int sura = ids.valueAt(row, u"SouraNum").toInt();
        // Both ends belong to the sura, hence the 1 added: ids 1 to 7 give 7 ayas.
        const int count = ids.valueAt(row, u"IdEnd").toInt() - ids.valueAt(row, u"IdStart").toInt() + 1;
        ASSERT_TRUE(ayat.findKey({ sura, 1 }));
        EXPECT_EQ(ayat.fieldByName(u"AyatCount").asInteger(), count) << sura;
        EXPECT_EQ(ayat.fieldByName(u"SouraName").asString(), ids.valueAt(row, u"SouraName").toString());
        // With 7 ayas counted in sura 1, a lookup of 1:8 must fail.
        EXPECT_FALSE(ayat.findKey({ sura, count + 1 })) << sura;
        ASSERT_TRUE(info.findKey({ sura }));
        // The count is sought as plain decimal digits within the text.
        EXPECT_TRUE(info.fieldByName(u"Information").asString().contains(QString::number(count))) << sura;
    }
}
