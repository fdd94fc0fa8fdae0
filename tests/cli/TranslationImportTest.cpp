/*
 * Takes translations through their whole path: the fixture imports a Quran text of four ayas into
 * a temporary root, and the tests import translations into it and read them back through the
 * store, the search, the command line and the root checker. The Quran text has to go in first,
 * because a translation is checked aya by aya against it. Two further tests need no such root: one
 * checks page data against juz starts and looks up pages, the other reads page lists from a
 * generated TypeScript source.
 */
#include "cli/CliCommands.h"
#include "cli/ImportError.h"
#include "cli/PagesImporter.h"
#include "cli/QuranImporter.h"
#include "cli/RootChecker.h"
#include "cli/TranslationImporter.h"
#include "platform/table/Table.h"
#include "search/TranslationSearch.h"
#include "store/MushafPages.h"
#include "store/Translations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Missing parent folders are created, which the nested src/lists path below needs. ASSERT_TRUE
// leaves this helper alone on failure; the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Two short suras, 1:1–1:2 and 2:1–2:2.
const char* kDef = "\\qt@newcmd\\qurantext@i{\\basmalah الحَمدُ لِلَّهِ\\qt@no{﴿١﴾}}\n"
                   "\\qt@newcmd\\qurantext@ii{الرَّحمٰنِ الرَّحيمِ\\qt@no{﴿٢﴾}}\n"
                   "\\qt@newcmd\\qurantext@iii{\\basmalah الم\\qt@no{﴿١﴾}}\n"
                   "\\qt@newcmd\\qurantext@iv{ذٰلِكَ الكِتابُ\\qt@no{﴿٢﴾}}\n";
// The ranges are aya ids, which run on across suras: juz 2 is ids 3 to 4, that is 2:1 to 2:2, and
// the quarters start at ids 1, 3 and 4.
const char* kSty = "\\def\\qt@getjuzdomain#1{%\n\\ifcase#1\\or1-2\\or3-4 \\else \\relax \\fi%\n}%\n"
                   "\\def\\qt@getquarterdomain#1{\n\\ifcase#1\\or1-2\\or3-3\\or4-4\\else\\relax\\fi%\n}%\n";

class TranslationImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sources lie beside the root and not in it, so what is found under the root was put
        // there by an importer.
        root = dir.filePath("root");
        writeFile(dir.filePath("q.def"), kDef);
        writeFile(dir.filePath("q.sty"), kSty);
        QuranImportOptions o;
        o.textPath = dir.filePath("q.def");
        o.divisionsPath = dir.filePath("q.sty");
        o.outRoot = root;
        QuranImporter::run(o);
    }

    // The text is written to a file and handed over as one of the two source kinds, leaving the
    // other path empty. Errors of the importer pass through to the test, and a second call
    // overwrites the source file of the first.
    TranslationImportResult import(const char* lang, const QByteArray& text, bool json,
        const QString& name = QStringLiteral("Translator"))
    {
        const QString path = dir.filePath(json ? "t.json" : "t.txt");
        writeFile(path, text);
        TranslationImportOptions o;
        o.language = QString::fromLatin1(lang);
        (json ? o.jsonPath : o.tanzilPath) = path;
        o.name = name;
        o.source = "somewhere, CC BY 4.0";
        o.outRoot = root;
        return TranslationImporter::run(o);
    }

    // Output and errors are returned joined, so a test can look for a message without knowing its
    // stream; where the result is compared whole, stray error text fails too.
    QString cli(const QStringList& args, int* rc = nullptr)
    {
        QString out, err;
        QTextStream o(&out), e(&err);
        const int code = runCli(args, o, e);
        if (rc)
            *rc = code;
        return out + err;
    }

    QTemporaryDir dir;
    QString root;
};

// Verse ids start again in each sura, so id 2 of the second sura is aya id 4. The second sura
// lacks the name and text fields, so the import must do without them.
const QByteArray kJson = R"([
 {"id":1,"name":"x","verses":[{"id":1,"text":"a","translation":"Praise be to Allah"},
                              {"id":2,"text":"b","translation":"The Merciful"}]},
 {"id":2,"verses":[{"id":1,"translation":"Alif Lam Mim"},{"id":2,"translation":"That is the Book"}]}
])";

} // namespace

TEST_F(TranslationImport, JsonAndTanzilCoverEveryAyaAndShowAndCheckSeeThem)
{
    EXPECT_EQ(import("en", kJson, true).ayas, 4);
    // Of the six lines, the comment and the empty one must be skipped, which leaves four ayas.
    EXPECT_EQ(import("ur", "1|1|پہلی\n1|2|دوسری\n# a comment\n\n2|1|الف لام میم\n2|2|یہ کتاب\n", false).ayas,
        4);

    const QList<TranslationWork> works = availableTranslations(root);
    ASSERT_EQ(works.size(), 2);
    EXPECT_EQ(works[0].code, "en"); // in the languages' order, not the folders'
    EXPECT_EQ(works[1].language->direction, Qt::RightToLeft);
    EXPECT_EQ(works[0].source, "somewhere, CC BY 4.0");
    const TranslationTexts en = TranslationTexts::load(works[0]);
    EXPECT_EQ(en.text(4), "That is the Book");
    // The search text is a folded copy beside the stored one: "That" becomes "that", while text
    // keeps the capital.
    EXPECT_EQ(en.searchText(4), "that is the book");
    EXPECT_EQ(en.suraOf(4), 2);

    EXPECT_TRUE(
        cli({ "show", root, "2:2", "--translation", "en" }).contains("translation en: That is the Book\n"));
    // The language code is accepted in capitals and printed in small letters.
    EXPECT_TRUE(cli({ "show", root, "1:1", "--translation", "UR" })
                    .contains(QString::fromUtf8("translation ur: پہلی\n")));
    int rc = 0;
    // A known language without a translation in this root exits with 1; a code that is unknown
    // altogether exits with 2, as the next test shows.
    EXPECT_TRUE(cli({ "show", root, "1:1", "--translation", "fr" }, &rc).contains("no translation in fr"));
    EXPECT_EQ(rc, 1);

    const RootReport report = RootChecker::check(root);
    EXPECT_TRUE(report.lines.contains("Translation/en: 4 ayas (Translator)")) << report.text().toStdString();
    EXPECT_TRUE(report.lines.contains("mushaf pages: none (the root was built without them)"));

    // Listed again (the browser's pane and the search window both list them) after the work
    // was imported anew under another name: the new name, not the one read the first time.
    import("en", kJson, true, QStringLiteral("Another translator"));
    EXPECT_EQ(availableTranslations(root).value(0).name, "Another translator");
}

TEST_F(TranslationImport, BadSourcesAreRefusedNamingTheAyaAndLeaveTheRootAsItWas)
{
    struct Case {
        const char* lang;
        QByteArray text;
        bool json;
        int line; // the line the error names; 0 for none
        const char* says;
    };
    // The line is 0 where the error names none: a missing aya, or a repeated one in JSON. Broken
    // JSON still has a place: in the second line, two blanks, "verses", the colon, a blank and the
    // bracket fill 13 columns, so the stray brace is at column 14.
    const Case cases[] = {
        { "en", "1|1|a\n1|2|b\n2|1|c\n", false, 0, "aya 2:2 is missing" },
        { "en", "1|1|a\n1|2|b\n1|1|again\n2|1|c\n2|2|d\n", false, 3,
            "aya 1:1 appears twice (first at line 1)" },
        { "en", "1|1|a\n1|2|b\n2|1|c\n2|2|d\n2|3|e\n", false, 5, "aya 2:3 is not in the Quran text" },
        { "en", "1|1|a\n1 2 b\n", false, 2, "not a line of the form sura|aya|text" },
        { "en", "[{\"id\":1,\n  \"verses\": [}]", true, 2, "not JSON at line 2, column 14" },
        { "en",
            "[{\"id\":1,\"verses\":[{\"id\":1,\"translation\":\"a\"},{\"id\":1,\"translation\":"
            "\"b\"}]}]",
            true, 0, "aya 1:1 appears twice" },
    };
    for (const Case& c : cases) {
        try {
            import(c.lang, c.text, c.json);
            ADD_FAILURE() << "accepted: " << c.says;
        } catch (const ImportError& e) {
            EXPECT_TRUE(e.reason().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
            EXPECT_EQ(e.line(), c.line) << c.says;
        }
        // A refused source must not leave even the folder behind. The cases share one root, so a
        // leftover would also fail the cases after it.
        EXPECT_FALSE(QFileInfo::exists(root + "/Translation")) << c.says;
    }
    // An unknown code is a wrong argument and not a fault of the source, hence another exception
    // type. This call also leaves a good t.json for the command below, so the language is all that
    // is wrong there.
    EXPECT_THROW(import("xx", kJson, true), std::invalid_argument);
    int rc = 0;
    const QString said = cli(
        { "import", "translation", "klingon", "--json", dir.filePath("t.json"), "--out", root }, &rc);
    EXPECT_EQ(rc, 2);
    EXPECT_TRUE(said.contains("unknown language code \"klingon\"")) << said.toStdString();
}

TEST_F(TranslationImport, SearchIsBlindToCaseAndDiacriticsWholeWordOrPart)
{
    import("fr", "1|1|Moïse parla à MOÏSE\n1|2|Les moisés et l'Été\n2|1|moisson d'été\n2|2|Œuvre ﬁnale\n",
        false);
    const TranslationTexts fr = TranslationTexts::load(availableTranslations(root).first());
    struct Case {
        const char* term;
        bool whole;
        QList<int> ids;
    };
    // Whole-word terms must match between word ends, while the others may match inside a word:
    // "mois" is found in "Moïse", "moisés" and "moisson" as a part, but is no word of its own.
    const Case cases[] = {
        { "moise", true, { 1 } }, // "moisés" is another word
        { "MOÏSE", true, { 1 } },
        { "moise", false, { 1, 2 } },
        { "mois", false, { 1, 2, 3 } },
        { "mois", true, {} },
        { "ete", true, { 2, 3 } }, // "l'Été", "d'été": the apostrophe ends a word
        { "parla  a", true, { 1 } }, // a phrase, blanks made one
        { "fin", false, { 4 } }, // the ligature decomposes to "fi"
        { "œuvre", true, { 4 } },
        { "xyz", false, {} },
    };
    for (const Case& c : cases) {
        QList<int> ids;
        // An aya gives one match however often the term occurs in it: the first has "moise" twice
        // and yields the id 1 once. The lists are compared in order, so the matches must come by
        // rising aya id.
        for (const TranslationMatch& m : searchTranslation(fr, QString::fromUtf8(c.term), c.whole))
            ids << m.id;
        EXPECT_EQ(ids, c.ids) << c.term << (c.whole ? " whole" : " part");
    }
    // The marks fall on the matched words of the text as stored, accents and all.
    const QList<TranslationMatch> hits = searchTranslation(fr, "moise", true);
    ASSERT_EQ(hits.size(), 1);
    ASSERT_EQ(hits[0].marks.size(), 2);
    // A mark is a start and a length in the stored text, not in the folded text that was searched.
    EXPECT_EQ(hits[0].text.mid(hits[0].marks[0].first, hits[0].marks[0].second), QString::fromUtf8("Moïse"));
    EXPECT_EQ(hits[0].text.mid(hits[0].marks[1].first, hits[0].marks[1].second), QString::fromUtf8("MOÏSE"));
    int rc = 0;
    // The brackets enclose the match alone and leave out the "d'" before it.
    EXPECT_TRUE(cli({ "search", root, "--translation", "fr", "ete" }, &rc)
                    .contains(QString::fromUtf8("2:1\tmoisson d'⟦été⟧\n2 results")));
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(cli({ "search", root, "--translation", "fr", "--count", "mois", "--part" }, &rc), "3\n");
    const QString json = cli({ "search", root, "--translation", "fr", "--json", "--", "MOÏSE" }, &rc);
    // "Moïse parla à " is 14 characters long, so the second span starts at 14; both words are five
    // characters.
    EXPECT_EQ(json,
        QString::fromUtf8("{\"aya\":1,\"ref\":\"1:1\",\"spans\":[{\"length\":5,\"start\":0},"
                          "{\"length\":5,\"start\":14}],\"sura\":1,\"text\":\"Moïse parla à MOÏSE\"}\n"));
    // A search without results is told by exit code 1.
    cli({ "search", root, "--translation", "fr", "absent" }, &rc);
    EXPECT_EQ(rc, 1);
}

TEST(MushafPages, ProblemsOfPageDataAgainstTheRootsJuzStarts)
{
    // 604 pages of two ayas each over 1208 ayas; juz j starts on page 20(j-1)+2.
    QVector<int> pages;
    // Page p starts at aya id 2p - 1: page 300 at 599 and page 604 at 1207.
    for (int p = 1; p <= 604; ++p)
        pages << 2 * p - 1;
    QVector<int> juz;
    // Juz 1 is the exception, as the rule would put it on page 2, at id 3. Juz 2 starts on page
    // 22, at id 43.
    for (int j = 1; j <= 30; ++j)
        juz << (j == 1 ? 1 : 2 * (20 * (j - 1) + 2) - 1);
    EXPECT_EQ(MushafPages::problems(pages, 1208, juz, juz), QStringList());

    QVector<int> otherJuz = juz;
    // Index 6 is juz 7, on page 122: the root has it at id 243 and the page data at 244. The
    // root's starts are the third argument and those of the page data the fourth.
    otherJuz[6] += 1;
    EXPECT_EQ(MushafPages::problems(pages, 1208, juz, otherJuz),
        QStringList { QStringLiteral("juz 7 starts at aya id %1 in the page data, at %2 in the root")
                          .arg(juz[6] + 1)
                          .arg(juz[6]) });
    QVector<int> falling = pages;
    // After the swap page 300 starts at 601 and page 301 at 599, so the order breaks at page 301.
    std::swap(falling[299], falling[300]);
    EXPECT_TRUE(MushafPages::problems(falling, 1208, juz, juz)
                    .join(";")
                    .contains("page 301 starts at aya id 599, not after page 300"));
    EXPECT_TRUE(MushafPages::problems(pages.mid(0, 603), 1208, juz, juz).contains("603 pages, not 604"));
    // With 1000 ayas the first start out of range is that of page 501, at id 1001.
    EXPECT_TRUE(MushafPages::problems(pages, 1000, juz, juz).join(";").contains("beyond the 1000 ayas"));
    EXPECT_TRUE(MushafPages::problems(pages, 1208, juz, juz.mid(0, 29))
                    .contains("the page data has 29 juz starts, not 30"));

    const MushafPages m(pages, 1208, { 7 });
    struct Case {
        int id, page;
    };
    // The cases take both ayas of the first page and of the last, and the ids just outside the
    // text, for which the answer is page 0.
    for (const Case c : { Case { 1, 1 }, Case { 2, 1 }, Case { 3, 2 }, Case { 1207, 604 }, Case { 1208, 604 },
             Case { 1209, 0 }, Case { 0, 0 } })
        EXPECT_EQ(m.pageOf(c.id), c.page) << c.id;
    EXPECT_EQ(m.firstAyaOf(604), 1207);
    // No later page bounds the last one, so its end comes from the aya total; page 1 ends just
    // before the start of page 2.
    EXPECT_EQ(m.lastAyaOf(604), 1208);
    EXPECT_EQ(m.lastAyaOf(1), 2);
    EXPECT_EQ(m.firstAyaOf(605), 0);
    EXPECT_TRUE(m.isSajda(7));
}

TEST(PagesImporter, ReadsTheListsAndRefusesAWrongOne)
{
    QTemporaryDir dir;
    // Writes one list as a TypeScript array, with a line break after every twentieth number. A
    // framed list has 0 before its entries and 6237, one past the last aya id, behind them.
    auto list = [](const char* name, int from, int count, int step, bool framed) {
        QByteArray s = QByteArray("export const ") + name + ": AyahId[] = [\n  ";
        if (framed)
            s += "0, ";
        for (int i = 0; i < count; ++i)
            s += QByteArray::number(from + i * step) + (i % 20 == 19 ? ",\n  " : ", ");
        if (framed)
            s += "6237";
        return s + "\n] as const\n\n";
    };
    const QByteArray good = list("HizbQuarterList", 1, 240, 25, true) + list("JuzList", 1, 30, 200, true)
        + list("ManzilList", 1, 7, 800, true) + list("PageList", 1, 604, 10, true)
        + list("RukuList", 1, 556, 11, true) + list("SajdaList", 100, 15, 300, false);
    writeFile(dir.filePath("src/lists/HafsLists.ts"), good);
    const auto lists = PagesImporter::readLists(dir.filePath("src/lists/HafsLists.ts"), 6236);
    // The frame must be gone after reading: 604 entries, the first 1 and the last 1 + 603 * 10 =
    // 6031.
    EXPECT_EQ(lists.value("PageList").size(), 604);
    EXPECT_EQ(lists.value("PageList").first(), 1);
    EXPECT_EQ(lists.value("PageList").last(), 6031);
    EXPECT_EQ(lists.value("SajdaList").first(), 100);

    QByteArray shortPages = good;
    // 6031 occurs in none of the other lists, so this takes exactly the last page start away and
    // leaves 603.
    shortPages.replace("6031, ", "");
    writeFile(dir.filePath("bad.ts"), shortPages);
    try {
        PagesImporter::readLists(dir.filePath("bad.ts"), 6236);
        ADD_FAILURE() << "accepted 603 pages";
    } catch (const ImportError& e) {
        EXPECT_EQ(e.field(), "PageList");
        EXPECT_TRUE(e.reason().contains("603 entries, not 604")) << e.message().toStdString();
        EXPECT_GT(e.line(), 1);
    }
    EXPECT_THROW(PagesImporter::run(dir.filePath("nowhere"), dir.filePath("root")), ImportError);
}
