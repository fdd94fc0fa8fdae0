// Letter-form folding in the typed search: each folded letter found from either side, the
// line showing the stored letters, the hamza alone left as it is, and nothing of it when off.
#include "search/TypedKinds.h"
#include "search/TypedSearch.h"

#include "cli/CliCommands.h"
#include "platform/table/MemoryTable.h"
#include "platform/table/Table.h"
#include "store/ContentSchemas.h"
#include "support/DataRoot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// One hadith text a record, ids from 1.
const char* const kTexts[] = {
    "قال أحمد قولا", // 1
    "احمد ربك", // 2
    "إبراهيم الخليل", // 3
    "آدم عليه السلام", // 4
    "ٱلله أكبر", // 5
    "موسى وهارون", // 6
    "رحمة واسعة", // 7
    "مؤمن صادق", // 8
    "شئ عجيب", // 9
    "قـال الرجل", // 10
    "شيء آخر", // 11
    "موسي اسم", // 12
    "رحمه ربه", // 13
    "مومن بالله", // 14
};

class TypedFold : public testing::Test {
protected:
    void SetUp() override
    {
        QList<QVariantMap> info;
        int id = 0;
        for (const char* text : kTexts)
            info << QVariantMap { { u8("id"), ++id }, { u8("Had"), u' ' + u8(text) + u' ' } };
        root.table(u8("InfoLink.DAT")).rows(info);
        for (const char* file : { "Quraat.DAT", "Links.DAT", "SourInfo.DAT", "AlAyatID.DAT", "AlAyat.DAT" })
            root.table(u8(file)).rows(QList<QVariantList> {});
        infoLink = std::make_unique<Table>();
        infoLink->setFolder(root.dataDir());
        infoLink->setTableName(u8("InfoLink.DAT"));
        infoLink->setSchema(contentSchema(u8("InfoLink.DAT")));
        infoLink->setIndexName(u8("id"));
        infoLink->open();
    }

    struct Found {
        QList<int> ids;
        QStringList lines;
    };
    Found search(const char* term, bool exact, bool fold)
    {
        TypedSearchOptions o;
        o.term = u8(term);
        o.exact = exact;
        o.fold = fold;
        o.checkBoxes = { u8("PCheck2") };
        TypedSearchTables tables;
        tables.infoLink = infoLink.get();
        tables.results = &results;
        TypedSearch search(tables);
        const TypedSearchResult r = search.run(o);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        Found f;
        for (int row = 0; row < results.recordCount(); ++row) {
            f.ids << results.valueAt(row, u"id").toInt();
            f.lines << results.valueAt(row, u"text").toString();
        }
        return f;
    }

    DataRoot root;
    std::unique_ptr<Table> infoLink;
    MemoryTable results;
};

TEST_F(TypedFold, EachLetterFormFromEitherSide)
{
    struct Case {
        const char* term;
        bool exact;
        QList<int> off; // the records found without folding
        QList<int> on; // and with it
        const char* line; // the line of the first record found with folding
    };
    const Case cases[] = {
        { "احمد", true, { 2 }, { 1, 2 }, "قال [ أحمد ] قولا ... " },
        { "أحمد", true, { 1 }, { 1, 2 }, "قال [ أحمد ] قولا ... " },
        { "ابراهيم", true, {}, { 3 }, " [ إبراهيم ] الخليل ... " },
        { "ادم", true, {}, { 4 }, " [ آدم ] عليه السلام ... " },
        { "الله", true, {}, { 5 }, " [ ٱلله ] أكبر ... " },
        { "موسي", true, { 12 }, { 6, 12 }, " [ موسى ] وهارون ... " },
        { "موسى", true, { 6 }, { 6, 12 }, " [ موسى ] وهارون ... " },
        { "رحمه", true, { 13 }, { 7, 13 }, " [ رحمة ] واسعة ... " },
        { "رحمة", true, { 7 }, { 7, 13 }, " [ رحمة ] واسعة ... " },
        { "مومن", true, { 14 }, { 8, 14 }, " [ مؤمن ] صادق ... " },
        { "مؤمن", true, { 8 }, { 8, 14 }, " [ مؤمن ] صادق ... " },
        // ئ folds to ي; the hamza standing alone stays, so شيء is not شي.
        { "شي", true, {}, { 9 }, " [ شئ ] عجيب ... " },
        { "شيء", true, { 11 }, { 11 }, " [ شيء ] آخر ... " },
        // The tatweel is taken out on either side; the line keeps it as stored.
        { "قال", true, { 1 }, { 1, 10 }, " [ قال ] أحمد قولا ... " },
        { "قـال", true, { 10 }, { 1, 10 }, " [ قال ] أحمد قولا ... " },
        // Approximate matching brackets the whole stored word.
        { "ابراه", false, {}, { 3 }, " [ إبراهيم ] الخليل ... " },
        { "وسى", false, { 6 }, { 6, 12 }, " [ موسى ] وهارون ... " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        EXPECT_EQ(search(c.term, c.exact, false).ids, c.off);
        const Found on = search(c.term, c.exact, true);
        EXPECT_EQ(on.ids, c.on);
        if (!on.lines.isEmpty()) {
            EXPECT_EQ(on.lines.first(), u8(c.line));
        }
    }
    // The tatweel's own line shows the stored letters it covers.
    const Found tatweel = search("قال", true, true);
    ASSERT_EQ(tatweel.lines.size(), 2);
    EXPECT_EQ(tatweel.lines[1], u8(" [ قـال ] الرجل ... "));
}

TEST_F(TypedFold, CommandLineFoldsOnlyWhenAsked)
{
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    const QStringList args { u8("typed-search"), root.path(), u8("--count"), u8("--exact") };
    EXPECT_EQ(runCli(args + QStringList { u8("ابراهيم") }, out, err), 1);
    EXPECT_EQ(runCli(args + QStringList { u8("--fold"), u8("ابراهيم") }, out, err), 0);
    out.flush();
    EXPECT_EQ(outText, u8("0\n1\n")) << errText.toStdString();
}

} // namespace
