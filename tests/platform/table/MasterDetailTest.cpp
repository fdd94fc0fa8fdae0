/*
 * Drives one master table and two detail tables through a shared data source, and checks which
 * records the details show as the master moves. Every afterScroll is logged as name and record
 * count, so a test can compare both the order of the notifications and the size of each view.
 * Links, filters and key ranges are then changed at run time, alone and together, to see that each
 * narrows the view without disturbing the others.
 */
#include "TableTestSchemas.h"

#include "platform/table/DataLink.h"
#include "platform/table/DataSource.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "support/DataRoot.h"

#include <gtest/gtest.h>

namespace {

// A master of four ayas followed by a notes table (by id) and a pairs table (by sura and aya,
// filtered to positive story ids). Aya id 3 has no notes and no pairs.
class MasterDetail : public ::testing::Test {
protected:
    // The tables are only configured here and stay closed, so that each test picks its own order
    // of opening.
    void SetUp() override
    {
        root.table("data", ayaSchema())
            .rows({ { 1, 1, 1, "A" }, { 2, 1, 2, "A" }, { 3, 1, 3, "A" }, { 4, 2, 1, "B" } });
        // Notes of one aya share their key: they must come in stored order.
        root.table("data", noteSchema())
            .rows({ { 2, 30, "n2c" }, { 1, 10, "n1" }, { 2, 10, "n2a" }, { 4, 1, "n4" }, { 2, 20, "n2b" } });
        root.table("data", pairSchema())
            .rows({ { QVariant(), 0, 1, 1, "zero" }, { QVariant(), 7, 1, 1, "seven" },
                { QVariant(), -2, 1, 2, "negative" }, { QVariant(), 8, 1, 2, "eight" },
                { QVariant(), 9, 2, 1, "nine" } });
        setUp(aya, "Aya.DAT", "S_A");
        setUp(notes, "notes.dat", "ID");
        setUp(pairs, "PAIRS.DAT", "s_a");
        pairs.setFilter("StoryId > 0");
        pairs.setFiltered(true);
        src.setDataset(&aya);
        notes.setMasterSource(&src, "ID");
        pairs.setMasterSource(&src, "Sura;Aya");
        for (Dataset* d :
            { static_cast<Dataset*>(&aya), static_cast<Dataset*>(&notes), static_cast<Dataset*>(&pairs) }) {
            // The lambda reads the object name when the signal fires, so the names may be given
            // after connecting, as long as no table is open yet.
            QObject::connect(d, &Dataset::afterScroll,
                [this, d] { log << d->objectName() + u':' + QString::number(d->recordCount()); });
        }
        aya.setObjectName("aya");
        notes.setObjectName("notes");
        pairs.setObjectName("pairs");
    }

    void setUp(Table& t, const char* name, const char* index)
    {
        t.setFolder(root.dataDir());
        t.setTableName(QString::fromLatin1(name));
        t.setIndexName(QString::fromLatin1(index));
    }

    // Rows are read by position and not by walking with next(), whose moves would fire afterScroll
    // and fill the log.
    QStringList column(Dataset& d, const char* field)
    {
        QStringList values;
        for (int r = 0; r < d.recordCount(); ++r)
            values << d.valueAt(r, QString::fromLatin1(field)).toString();
        return values;
    }

    // Members are destroyed in reverse order, so the tables go before the data root that holds
    // their files.
    DataRoot root;
    Table aya, notes, pairs;
    DataSource src;
    QStringList log;
};

} // namespace

TEST_F(MasterDetail, DetailsTakeTheirFirstRecordThenTheMasterHandlerRuns)
{
    // With the details opened first, opening the master is what positions them, and their entries
    // must come before the master's own.
    notes.open();
    pairs.open();
    log.clear();
    aya.open();
    EXPECT_EQ(log, (QStringList { "notes:1", "pairs:1", "aya:4" }));
    EXPECT_EQ(notes.fieldByName(u"Note").asString(), "n1");
    EXPECT_EQ(pairs.fieldByName(u"Title").asString(), "seven");

    log.clear();
    aya.next();
    EXPECT_EQ(log, (QStringList { "notes:3", "pairs:1", "aya:4" }));
    EXPECT_EQ(column(notes, "Note"), (QStringList { "n2c", "n2a", "n2b" }));
    EXPECT_EQ(notes.recNo(), 1);
    EXPECT_EQ(column(pairs, "Title"), QStringList { "eight" }); // -2 hidden by the filter

    log.clear();
    aya.next(); // aya id 3: no records anywhere
    EXPECT_EQ(log, (QStringList { "notes:0", "pairs:0", "aya:4" }));
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_TRUE(notes.fieldByName(u"Note").isNull());
    EXPECT_TRUE(notes.eof());

    // This moves to aya 4, the last record; the log is cleared after it so that only the refused
    // moves count. The first next() past the end logs one round, the second nothing.
    aya.next();
    log.clear();
    aya.next(); // refused at the end: once, followers included
    aya.next();
    EXPECT_EQ(log, (QStringList { "notes:1", "pairs:1", "aya:4" }));
}

TEST_F(MasterDetail, FilterToggledAtRunTimeAndLinkRemovedAndRestored)
{
    aya.open();
    notes.open();
    pairs.open();
    EXPECT_EQ(column(pairs, "StoryId"), QStringList { "7" });
    pairs.setFiltered(false);
    // Only the filter is lifted: the link still limits the view to sura 1, aya 1, so story 0
    // appears but the other pairs do not.
    EXPECT_EQ(column(pairs, "StoryId"), (QStringList { "0", "7" }));
    pairs.setFiltered(true);

    log.clear();
    notes.setMasterSource(nullptr);
    EXPECT_EQ(log, QStringList { "notes:5" }); // a new view, a new first record
    EXPECT_EQ(column(notes, "id"), (QStringList { "1", "2", "2", "2", "4" }));
    aya.next();
    EXPECT_EQ(notes.recordCount(), 5); // no longer follows
    notes.setMasterSource(&src, "id");
    EXPECT_EQ(column(notes, "Note"), (QStringList { "n2c", "n2a", "n2b" }));

    // The link outlives a close and reopen of either side.
    notes.close();
    // The master moves to aya 3 while the notes are closed. On reopening they must take up that
    // position, which has no notes, and not the one they were closed at.
    aya.next();
    notes.open();
    EXPECT_EQ(column(notes, "Note"), QStringList {});
    aya.close();
    aya.open();
    EXPECT_EQ(column(notes, "Note"), QStringList { "n1" });
    EXPECT_EQ(column(pairs, "Title"), QStringList { "seven" });
}

TEST_F(MasterDetail, LinkNeedsAnIndexAndFieldsTheMasterHas)
{
    aya.open();
    Table bare;
    bare.setFolder(root.dataDir());
    bare.setTableName("Notes.DAT");
    bare.setMasterSource(&src, "id");
    EXPECT_THROW(bare.open(), StoreError); // no current index
    // Setting a link to an unknown master field is accepted while the table is closed; the error
    // comes on opening.
    notes.setMasterSource(&src, "Nope");
    EXPECT_THROW(notes.open(), StoreError);
}

TEST_F(MasterDetail, DataLinksAreToldOfMovesUnlessControlsAreDisabled)
{
    aya.open();
    DataLink link(&src, "Name");
    int records = 0, changes = 0;
    QObject::connect(&link, &DataLink::recordChanged, [&] { ++records; });
    QObject::connect(&link, &DataLink::dataChanged, [&] { ++changes; });
    aya.next();
    EXPECT_EQ(records, 1);
    EXPECT_EQ(link.field().asString(), "A");

    // The calls nest: after two disables the first enable still keeps the link silent, and the
    // second sends a single dataChanged in place of the moves missed.
    aya.disableControls();
    aya.disableControls();
    aya.last();
    notes.open(); // details still follow while controls are suspended
    aya.first();
    aya.enableControls();
    EXPECT_EQ(records, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(notes.fieldByName(u"Note").asString(), "n1");
    aya.enableControls();
    EXPECT_EQ(changes, 1);
    aya.next();
    EXPECT_EQ(records, 2);
    EXPECT_EQ(link.field().asString(), "A");
}

TEST_F(MasterDetail, RangeOnTheCurrentIndexSetAndCancelled)
{
    notes.setMasterSource(nullptr);
    notes.open();
    // Both ends are inclusive and need not exist as keys: no note has id 3. The text "3" is taken
    // as a number, like the key 2.
    notes.setRange({ 2 }, { "3" });
    EXPECT_EQ(column(notes, "Note"), (QStringList { "n2c", "n2a", "n2b" }));
    EXPECT_TRUE(notes.hasRange());
    // A find by key searches the ranged view, its keys read with the range's values.
    notes.last();
    // From the last row, n2b, the search goes back to the first of the equal keys. Key 1 is in the
    // table but outside the range, so it is not found.
    ASSERT_TRUE(notes.findKey({ 2 }));
    EXPECT_EQ(notes.fieldByName(u"Note").asString(), "n2c");
    EXPECT_FALSE(notes.findKey({ 1 }));
    notes.cancelRange();
    EXPECT_EQ(notes.recordCount(), 5);
    aya.open();
    // The two fields compare as one key, sura first: (1,2), (1,3) and (2,1) lie within the range
    // and (1,1) before it. Bounding each field by itself would admit nothing, as no aya is both at
    // least 2 and at most 1.
    aya.setRange({ 1, 2 }, { 2, 1 });
    EXPECT_EQ(column(aya, "id"), (QStringList { "2", "3", "4" }));
    ASSERT_TRUE(aya.findKey({ 2, 1 }));
    EXPECT_EQ(aya.fieldByName(u"id").asString(), "4");
    EXPECT_FALSE(aya.findKey({ 1, 1 }));
    EXPECT_THROW(aya.setRange({ "x" }, { 1 }), StoreError);
}
