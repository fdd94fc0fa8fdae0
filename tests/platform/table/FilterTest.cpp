/*
 * Checks the filter language of a table end to end: an expression is set as text, filtering is
 * switched on, and the records a cursor walk then reaches are compared with the expected ids.
 * Malformed terms and unknown fields must throw from setFilter itself.
 */
#include "TableTestSchemas.h"

#include "platform/table/FilterExpression.h"
#include "platform/table/StoreError.h"
#include "platform/table/Table.h"
#include "support/DataRoot.h"

#include <gtest/gtest.h>

TEST(Filter, GrammarOfNumericTerms)
{
    DataRoot root;
    root.table("data", pairSchema())
        .rows({ { QVariant(), -1, 1, 1 }, { QVariant(), 0, 1, 2 }, { QVariant(), 5, 2, 1 },
            { QVariant(), 12, 2, 2 }, { QVariant(), 20, 3, 1 } });
    Table t;
    t.setFolder(root.dataDir());
    t.setTableName("Pairs.DAT");
    t.open();
    struct Case {
        const char* text;
        QStringList ids; // StoryId of the admitted records
    };
    // AND binds tighter than OR: in the sixth case record 12 passes by the first pair and -1 by
    // the second, while grouping strictly left to right would drop 12, whose Aya is 2. A blank
    // text admits every record.
    const Case accepted[] = {
        { "StoryId > 0", { "5", "12", "20" } },
        { "storyid=12", { "12" } },
        { "STORYID <> 5", { "-1", "0", "12", "20" } },
        { "StoryId >= 5 and StoryId <= 12", { "5", "12" } },
        { "StoryId < 0 or StoryId > 15", { "-1", "20" } },
        { "Sura = 2 AND StoryId > 5 OR Sura = 1 and Aya = 1", { "-1", "12" } },
        { "StoryId > -0.5", { "0", "5", "12", "20" } },
        { "  ", { "-1", "0", "5", "12", "20" } },
    };
    for (const Case& c : accepted) {
        t.setFilter(QString::fromUtf8(c.text));
        t.setFiltered(true);
        QStringList ids;
        for (t.first(); !t.eof(); t.next())
            ids << t.fieldByName(u"StoryId").asString();
        EXPECT_EQ(ids, c.ids) << c.text;
        t.setFiltered(false);
        EXPECT_EQ(t.recordCount(), 5) << c.text;
    }
    const char* refused[] = { "StoryId > 'x'", "StoryId > 0; DROP TABLE Pairs", "StoryId", "StoryId > 0 and",
        "StoryId == 1", "StoryId > 1x", "1 = 1", "Title like 'a%'", "StoryId > 0 xor Aya = 1",
        "(StoryId > 0)" };
    for (const char* text : refused)
        EXPECT_THROW(t.setFilter(QString::fromUtf8(text)), StoreError) << text;
    EXPECT_THROW(t.setFilter("Nope > 1"), StoreError); // unknown field, caught at once
    // The loop over accepted texts left filtering off, so this counts the whole table.
    EXPECT_EQ(t.recordCount(), 5);
}
