/*
 * Runs the command line search inside the test process over a small data root and checks its exit
 * code, its output and its error text. Each test passes whole argument lists through cli(), which
 * hands runCli() two string streams in place of the console. The tests hold the command to three
 * exit codes: 0 when something was found, 1 when nothing was found or the table is missing, 2 when
 * the arguments are refused. Output is compared as one exact string, so line order, counts and
 * JSON key order all matter to scripts that read it.
 */
#include "cli/CliCommands.h"
#include "support/DataRoot.h"

#include <gtest/gtest.h>

namespace {

// Output and errors are kept apart because a run can print exact results and still add a note to
// the error text.
struct CliRun {
    int code;
    QString out, err;
};

CliRun cli(const QStringList& args)
{
    CliRun r;
    // The streams write straight into r's strings, so both are flushed before r is returned.
    QTextStream out(&r.out), err(&r.err);
    r.code = runCli(args, out, err);
    out.flush();
    err.flush();
    return r;
}

} // namespace

TEST(SearchCommand, PrintsTheFoundAyasInTableOrderThenTheCounts)
{
    DataRoot root;
    // Stored out of Mushaf order: results keep the stored order.
    root.table("AlAyat.DAT")
        .rows(QList<QVariantMap> {
            { { "id", 3 }, { "SouraNum", 2 }, { "AyaNum", 5 }, { "Ayat", " قال قال " },
                { "Ayatforsrch", " قال قال " } },
            { { "id", 1 }, { "SouraNum", 1 }, { "AyaNum", 1 }, { "Ayat", " فقالوا " },
                { "Ayatforsrch", " فقالوا " } },
            { { "id", 2 }, { "SouraNum", 1 }, { "AyaNum", 2 }, { "Ayat", " يؤمنون " },
                { "Ayatforsrch", " يؤمنون " } },
        });
    const QString r = root.path();

    struct Case {
        QStringList args;
        const char* out;
        int code;
    };
    // Worked example: "قال" as part of a word stands twice in 2:5 and once, inside "فقالوا", in
    // 1:1. That makes 2 results but 3 matches, and --count prints 2, or 3 with --repeat. The JSON
    // text drops the stored outer blanks, so the spans of 2:5 start at 0 and 4. With --json no
    // count line follows, and an empty result prints nothing at all.
    const Case cases[] = {
        { { "search", r, "قال" }, "2:5\n1 results\n", 0 },
        { { "search", r, "--mode", "part", "--repeat", "قال" }, "2:5\n1:1\n2 results\n3 matches\n", 0 },
        { { "search", r, "--mode", "part", "--sura", "1", "قال" }, "1:1\n1 results\n", 0 },
        { { "search", r, "--or", "قال", "يؤمنون" }, "2:5\n1:2\n2 results\n", 0 },
        { { "search", r, "--mode", "phrase", "قال", "قال" }, "2:5\n1 results\n", 0 },
        { { "search", r, "--", "--" }, "0 results\n", 1 },
        { { "search", r, "زيد" }, "0 results\n", 1 },
        // For scripts: the count alone, and after "--" a query that looks like an option.
        { { "search", r, "--count", "--mode", "part", "قال" }, "2\n", 0 },
        { { "search", r, "--count", "--repeat", "--mode", "part", "قال" }, "3\n", 0 },
        { { "search", r, "--count", "زيد" }, "0\n", 1 },
        { { "search", r, "--count", "--", "--mode" }, "0\n", 1 },
        // The JSON lines: the aya as shown and every match the window marks in it.
        { { "search", r, "--json", "--mode", "part", "قال" },
            "{\"aya\":5,\"ref\":\"2:5\",\"spans\":[{\"length\":3,\"start\":0},{\"length\":3,\"start\":4}],"
            "\"sura\":2,"
            "\"text\":\"قال قال\"}\n"
            "{\"aya\":1,\"ref\":\"1:1\",\"spans\":[{\"length\":6,\"start\":0}],\"sura\":1,"
            "\"text\":\"فقالوا\"}\n",
            0 },
        { { "search", r, "--json", "زيد" }, "", 1 },
    };
    for (const Case& c : cases) {
        const CliRun run = cli(c.args);
        // The error text goes into the failure message, since a wrong code is often explained
        // there.
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), c.out) << c.args.join(' ').toStdString();
    }

    // A query that begins with a dash is a query, not an option; the switch is noted.
    const CliRun dashed = cli({ "search", r, "--mode", "phrase", "-ون" });
    // Of the three ayas only 1:2 has a word ending in "ون". The phrase mode that was asked for
    // gives way to part of a word, and the note about it goes to the error text, so the output
    // stays plain results.
    EXPECT_EQ(dashed.out, "1:2\n1 results\n");
    EXPECT_TRUE(dashed.err.contains("part of a word")) << dashed.err.toStdString();
}

TEST(SearchCommand, RefusesBadArgumentsAndReportsAMissingRoot)
{
    DataRoot root;
    // In order: no query, a blank query, an unknown mode, a sura that is no number, an unknown
    // option, and two output forms that exclude each other. The root has no tables here, yet the
    // code is 2 and not 1: bad arguments win over missing data.
    for (const QStringList& args : { QStringList { "search", root.path() }, { "search", root.path(), "  " },
             { "search", root.path(), "--mode", "fuzzy", "قال" },
             { "search", root.path(), "--sura", "x", "قال" }, { "search", root.path(), "--color", "قال" },
             { "search", root.path(), "--json", "--count", "قال" } }) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // These arguments are sound, so the run gets as far as the table that was never written. The
    // code is the same as for an empty result; only the error text tells the two apart.
    const CliRun missing = cli({ "search", root.path(), "قال" });
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains("AlAyat")) << missing.err.toStdString();
}

TEST(SearchCommand, RegularExpressionsOverTheTextWithOrWithoutMarks)
{
    DataRoot root;
    root.table("AlAyat.DAT")
        .rows(QList<QVariantMap> {
            { { "id", 1 }, { "SouraNum", 1 }, { "AyaNum", 1 }, { "Ayat", " قَالَ رَبِّ " },
                { "Ayatforsrch", " قال رب " } },
            { { "id", 2 }, { "SouraNum", 2 }, { "AyaNum", 1 }, { "Ayat", " فَقَالُوا " },
                { "Ayatforsrch", " فقالوا " } },
        });
    const QString r = root.path();
    struct Case {
        QStringList args;
        const char* out;
        int code;
    };
    // The pattern runs over the stored text, outer blanks included, which is why "^ ف" matches
    // 2:1. Marks count only with --marks: "قَالَ" finds 1:1 there and nothing in the plain copy.
    // The JSON text also keeps its blanks: in " قال رب " the letter "ر" is at 5, so "ر." gives
    // start 5, length 2.
    const Case cases[] = {
        { { "search", r, "--regex", "\\bقال\\b" }, "1:1\n1 results\n", 0 },
        { { "search", r, "--regex", "قا?ل" }, "1:1\n2:1\n2 results\n", 0 },
        { { "search", r, "--regex", "^ ف", "--count" }, "1\n", 0 },
        { { "search", r, "--regex", "قَالَ", "--marks" }, "1:1\n1 results\n", 0 },
        { { "search", r, "--regex", "قَالَ" }, "0 results\n", 1 },
        { { "search", r, "--regex", "\\p{Arabic}{5}", "--sura", "2" }, "2:1\n1 results\n", 0 },
        { { "search", r, "--regex", "ر.", "--json" },
            "{\"aya\":1,\"ref\":\"1:1\",\"spans\":[{\"length\":2,\"start\":5}],\"sura\":1,\"text\":\" قال رب "
            "\"}\n",
            0 },
    };
    for (const Case& c : cases) {
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), c.out) << c.args.join(' ').toStdString();
    }
    // A pattern that does not compile is a usage fault naming where it breaks.
    const CliRun bad = cli({ "search", r, "--regex", "قال(" });
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains("position 4")) << bad.err.toStdString();
    // Joining words with --or has no meaning for a single pattern, so the pair is refused as bad
    // usage.
    EXPECT_EQ(cli({ "search", r, "--regex", "قال", "--or" }).code, 2);
}
