/*
 * Searches a small aya table and checks which ayas come back, how repeats are counted and which
 * statement is planned. One data root is built from the fixture ayas for the whole suite, and the
 * tests that need rows read it through their own QuranSearch objects. Some checks call the static
 * plan to look at items, patterns and SQL; others call run and then read the result set. Expected
 * places follow the stored order of the ayas, so reordering the fixture changes them.
 */
#include "search/QuranSearch.h"
#include "platform/table/Query.h"
#include "platform/table/StoreError.h"
#include "support/DataRoot.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Mode = SearchMatchMode;

// Each aya shows one case: a whole word, the same letters inside a word, word ends and
// beginnings, repeats, marks, and the characters that SQL gives a meaning to.
struct FixtureAya {
    int sura, aya;
    const char* ayat; // with marks, as shown
    const char* plain; // the search copy
};
// The blank at each end of a text matters: an exact word is compared as "% قال %", so without
// those blanks the first and last words of an aya could not match. 1:2 holds قال only inside
// فقالوا, which tells exact words from parts of words.
const FixtureAya kAyas[] = {
    { 1, 1, " قَالَ رَبِّ ", " قال رب " },
    { 1, 2, " فَقَالُوا سَمِعْنَا ", " فقالوا سمعنا " },
    { 2, 1, " يُؤْمِنُونَ بِالْغَيْبِ ", " يؤمنون بالغيب " },
    { 2, 2, " النَّاسُ أَلَا ", " الناس ألا " },
    { 2, 3, " الْكِتَابُ فِيهِ الْكِتَابُ ", " الكتاب فيه الكتاب " },
    { 3, 1, " قَالَ اللَّهُ قَالَ ", " قال الله قال " },
    { 4, 1, " ق'ل 5% ", " ق'ل 5% " },
};

class QuranSearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_root = new DataRoot;
        QList<QVariantMap> rows;
        int id = 0;
        for (const FixtureAya& a : kAyas) {
            // The ids count from 1 in array order, and Ayatforsrch gets the text without marks
            // that a search compares unless marks are in effect.
            rows << QVariantMap { { "id", ++id }, { "AyaNum", a.aya }, { "SouraNum", a.sura },
                { "SouraName", QStringLiteral("سورة %1").arg(a.sura) }, { "Ayat", QString::fromUtf8(a.ayat) },
                { "Ayatforsrch", QString::fromUtf8(a.plain) } };
        }
        s_root->table("AlAyat.DAT").rows(rows);
    }
    static void TearDownTestSuite()
    {
        delete s_root;
        s_root = nullptr;
    }

    // Reads by row number instead of stepping the cursor, so the current row of the result set
    // stays where the search left it. No rows give an empty string.
    static QString places(const QuranSearch& search)
    {
        const Query& rows = search.resultSet();
        QStringList out;
        for (int row = 0; row < rows.recordCount(); ++row)
            out << QStringLiteral("%1:%2")
                       .arg(rows.valueAt(row, u"SouraNum").toInt())
                       .arg(rows.valueAt(row, u"AyaNum").toInt());
        return out.join(u' ');
    }

    // Created before the first test of the suite and deleted after the last. The tests share its
    // table, so one that changed a row would change the results of those after it.
    static DataRoot* s_root;
};
DataRoot* QuranSearchTest::s_root = nullptr;

// A sura of 0 sets no bound. countRepeats keeps its default here, and the tests that count set it
// themselves.
QuranSearchOptions opts(Mode mode, bool orJoin = false, bool marks = false, int sura = 0)
{
    QuranSearchOptions o;
    o.mode = mode;
    o.joinWithOr = orJoin;
    o.withMarks = marks;
    o.suraNum = sura;
    return o;
}

} // namespace

TEST_F(QuranSearchTest, FindsTheAyasEachRuleAsksFor)
{
    struct Case {
        const char* what;
        const char* query;
        QuranSearchOptions options;
        const char* found; // in the table's stored order
    };
    // A dash stands for the open side of a word and leaves a blank on the other: "ال-" asks for "
    // ال", which الناس has and قال has not. An empty item becomes a pattern that matches any text,
    // so joined by OR it brings in all seven ayas.
    const Case cases[] = {
        { "exact word, not inside a longer word", "قال", opts(Mode::ExactWord), "1:1 3:1" },
        { "part of a word", "قال", opts(Mode::PartOfWord), "1:1 1:2 3:1" },
        { "word end", "-ون", opts(Mode::ExactWord), "2:1" },
        { "word beginning", "ال-", opts(Mode::PartOfWord), "2:2 2:3 3:1" },
        { "text after the dash is dropped", "ال-ناس", opts(Mode::PartOfWord), "2:2 2:3 3:1" },
        { "a dash turns a phrase into items", "فقال- سمعنا", opts(Mode::Phrase), "1:2" },
        { "AND needs every item", "قال الله", opts(Mode::ExactWord), "3:1" },
        { "OR takes either", "سمعنا رب", opts(Mode::ExactWord, true), "1:1 1:2" },
        { "current sura only", "قال", opts(Mode::PartOfWord, false, false, 1), "1:1 1:2" },
        { "the sura bounds the whole OR group", "قال رب", opts(Mode::PartOfWord, true, false, 3), "3:1" },
        { "an empty item between commas matches every aya", "سمعنا,,رب", opts(Mode::PartOfWord, true),
            "1:1 1:2 2:1 2:2 2:3 3:1 4:1" },
        { "a quoted group is one item", "\"قال الله\" سمعنا", opts(Mode::ExactWord, true), "1:2 3:1" },
        { "the same words unquoted are three items", "قال الله سمعنا", opts(Mode::ExactWord, true),
            "1:1 1:2 3:1" },
        { "pieces between asterisks keep their words", "قال رب*سمعنا", opts(Mode::ExactWord, true),
            "1:1 1:2" },
        { "pieces between asterisks, AND", "قال رب*سمعنا", opts(Mode::ExactWord), "" },
        { "phrase", "قال الله", opts(Mode::Phrase), "3:1" },
        { "phrase across a word boundary", "ال رب", opts(Mode::Phrase), "1:1" },
        { "marks asked for but none typed: plain text", "قال", opts(Mode::ExactWord, false, true),
            "1:1 3:1" },
        { "marked query in the marked text", "قَالَ", opts(Mode::ExactWord, false, true), "1:1 3:1" },
        { "marked query in the plain text finds nothing", "قَالَ", opts(Mode::ExactWord), "" },
        { "a typed % is the any-text wildcard", "قا%وا", opts(Mode::PartOfWord), "1:2" },
        { "a typed _ is the one-character wildcard", "ق_ل", opts(Mode::ExactWord), "1:1 3:1 4:1" },
        { "a quote is a plain character", "ق'ل", opts(Mode::PartOfWord), "4:1" },
        { "a quote and % together", "'ل 5%", opts(Mode::Phrase), "4:1" },
        { "text that would break a spliced statement", "x') OR 1=1 OR ('", opts(Mode::ExactWord, true), "" },
        { "separators only name nothing", "* *", opts(Mode::PartOfWord), "" },
    };
    // One object serves all cases, so each run also has to replace the rows of the one before.
    QuranSearch search(s_root->dataDir());
    for (const Case& c : cases) {
        const QuranSearchResult r = search.run(QString::fromUtf8(c.query), c.options);
        // This holds even for "* *", which runs and finds no rows; a query of blanks, in contrast,
        // is not run at all.
        EXPECT_TRUE(r.plan.runs) << c.what;
        EXPECT_EQ(places(search), QString::fromUtf8(c.found)) << c.what;
        EXPECT_EQ(r.rowCount, search.resultSet().recordCount()) << c.what;
        // Without countRepeats the total is just the number of rows: the exact word قال gives 2
        // here, although 3:1 holds it twice.
        EXPECT_EQ(r.repeatTotal, r.rowCount) << c.what;
    }
}

TEST_F(QuranSearchTest, AppliesTheOptionsTheQueryOverrides)
{
    // The dash overrides the phrase mode: the query is split into items and compared as parts of
    // words. "-ون" becomes "ون " with its closing blank, so the pattern "%ون %" fits only at the
    // end of a word.
    const QuranSearchPlan dashed = QuranSearch::plan(QString::fromUtf8("الكتاب -ون"), opts(Mode::Phrase));
    EXPECT_TRUE(dashed.switchedToPartOfWord);
    EXPECT_EQ(dashed.effective.mode, Mode::PartOfWord);
    EXPECT_EQ(dashed.items, (QStringList { QString::fromUtf8("الكتاب"), QString::fromUtf8("ون ") }));
    EXPECT_EQ(dashed.patterns, (QStringList { QString::fromUtf8("%الكتاب%"), QString::fromUtf8("%ون %") }));

    // A query typed without marks could not match the marked text letter by letter, so the option
    // is dropped and the plain copy compared. The effective options tell the caller what was
    // really used.
    const QuranSearchPlan plainQuery = QuranSearch::plan(QString::fromUtf8("قال"),
        opts(Mode::ExactWord, false, true));
    EXPECT_TRUE(plainQuery.marksSwitchedOff);
    EXPECT_FALSE(plainQuery.effective.withMarks);
    EXPECT_EQ(plainQuery.comparedField, "Ayatforsrch");
    EXPECT_EQ(plainQuery.patterns, QStringList { QString::fromUtf8("% قال %") });

    const QuranSearchPlan marked = QuranSearch::plan(QString::fromUtf8("قَالَ"),
        opts(Mode::ExactWord, false, true));
    EXPECT_FALSE(marked.marksSwitchedOff);
    EXPECT_EQ(marked.comparedField, "Ayat");

    // The phrase is the query as typed, blanks at its ends included.
    const QuranSearchPlan phrase = QuranSearch::plan(QString::fromUtf8(" قال رب"), opts(Mode::Phrase));
    EXPECT_EQ(phrase.patterns, QStringList { QString::fromUtf8("% قال رب%") });

    // Blank queries, tabs and line ends included, give a plan that does not run and carries no
    // statement.
    for (const char* blank : { "", "   ", "\t\n" }) {
        const QuranSearchPlan none = QuranSearch::plan(QString::fromUtf8(blank), opts(Mode::PartOfWord));
        EXPECT_FALSE(none.runs);
        EXPECT_TRUE(none.sql.isEmpty());
    }
}

TEST_F(QuranSearchTest, TheQueryTextNeverReachesTheStatement)
{
    // Statements depend only on the number of items and the options, whatever the items hold.
    const QuranSearchOptions o = opts(Mode::PartOfWord, true, false, 2);
    // Two items joined by OR within a sura. The brackets are needed because AND binds tighter than
    // OR in SQL: without them the first item would match in any sura, and only the second would be
    // held to the given one.
    const QString reference = QuranSearch::plan(QStringLiteral("a b"), o).sql;
    EXPECT_EQ(reference,
        "SELECT * FROM AlAyat WHERE (Ayatforsrch LIKE :p1 OR Ayatforsrch LIKE :p2)"
        " AND SouraNum = :sura");
    // Each of these splits into two items like "a b", so an equal statement shows that their
    // characters travel as bound values for :p1 and :p2.
    for (const char* query : { "' ;DROP", "%\" \"%", "'' \"\"\"", "a;b c'--" }) {
        const QuranSearchPlan p = QuranSearch::plan(QString::fromUtf8(query), o);
        EXPECT_EQ(p.sql, reference) << query;
    }

    // And the window's search on the same result set keeps working after such a query.
    QuranSearch search(s_root->dataDir());
    search.run(QStringLiteral("'; DELETE FROM AlAyat; --"), opts(Mode::PartOfWord));
    // The pattern made from "%" matches any text, so the count equals the fixture's size only if
    // the table still holds all its rows after the query above.
    EXPECT_EQ(search.run(QStringLiteral("%"), opts(Mode::PartOfWord)).rowCount, int(std::size(kAyas)));
}

TEST_F(QuranSearchTest, CountsRepeatedMatchesOfTheFirstItemInTheComparedField)
{
    struct Case {
        const char* what;
        const char* query;
        QuranSearchOptions options;
        int rows, repeats;
    };
    // "لَ قال" joined by OR: with marks the rows come from the marked text and "لَ" is counted
    // there (once in 1:1 and 2:2, three times in 3:1, اللَّهُ included); without marks the plain text holds no
    // "لَ".
    const Case cases[] = {
        { "exact word, counted without the spaces", "قال", opts(Mode::ExactWord), 2, 3 },
        { "part of a word", "الكتاب", opts(Mode::PartOfWord), 1, 2 },
        { "only the first item counts", "فيه الكتاب", opts(Mode::ExactWord), 1, 1 },
        { "the dash rule shapes the counted item", "ال-", opts(Mode::PartOfWord), 3, 4 },
        { "with marks: counted in Ayat", "لَ قال", opts(Mode::PartOfWord, true, true), 3, 5 },
        { "without marks: counted in Ayatforsrch", "لَ قال", opts(Mode::PartOfWord, true), 3, 0 },
        { "nothing found", "زيد", opts(Mode::PartOfWord), 0, 0 },
    };
    QuranSearch search(s_root->dataDir());
    for (const Case& c : cases) {
        QuranSearchOptions o = c.options;
        // Switched on here for each case, since opts leaves it alone.
        o.countRepeats = true;
        const QuranSearchResult r = search.run(QString::fromUtf8(c.query), o);
        EXPECT_EQ(r.rowCount, c.rows) << c.what;
        EXPECT_EQ(r.repeatTotal, c.repeats) << c.what;
    }
}

TEST_F(QuranSearchTest, OpensOnTheFirstResultWithOneMoveAndUsesTheGivenResultSet)
{
    // Declared before the search that is handed its address, so it outlives the search.
    Query window;
    int moves = 0;
    // Called while run is still working, which lets the check inside see the cursor at the moment
    // of the move and not just afterwards.
    QObject::connect(&window, &Dataset::afterScroll, [&] {
        ++moves;
        EXPECT_EQ(window.recNo(), 1); // counting reads rows without moving the cursor
    });
    QuranSearch search(s_root->dataDir(), &window);
    QuranSearchOptions o = opts(Mode::PartOfWord);
    o.countRepeats = true;
    const QuranSearchResult r = search.run(QString::fromUtf8("قال"), o);
    EXPECT_EQ(&search.resultSet(), &window);
    EXPECT_EQ(r.rowCount, 3);
    // Three rows are read for the count, yet the listeners hear of a single move, the one onto the
    // first result.
    EXPECT_EQ(moves, 1);
    // Controls left disabled would keep the window from following later moves.
    EXPECT_FALSE(window.controlsDisabled());

    // A blank query leaves the last results alone.
    EXPECT_FALSE(search.run(QStringLiteral("  "), o).plan.runs);
    EXPECT_EQ(window.recordCount(), 3);
}

TEST_F(QuranSearchTest, AMissingAyaTableIsAStoreError)
{
    DataRoot empty;
    // Making the search does not need the table; the error comes from run, so a caller has to
    // expect it there.
    QuranSearch search(empty.dataDir());
    EXPECT_THROW(search.run(QString::fromUtf8("قال"), opts(Mode::ExactWord)), StoreError);
}
