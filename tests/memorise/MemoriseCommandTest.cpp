// tovanel-cli memorise check: the word by word comparison for scripts.
#include "cli/CliCommands.h"
#include "support/ShellRoot.h"

#include <gtest/gtest.h>

namespace {

struct CliRun {
    int code;
    QString out, err;
};

// Runs the command inside the test process. Both streams write into the strings of the result and
// are flushed before it is returned.
CliRun cli(const QStringList& args)
{
    CliRun r;
    QTextStream out(&r.out), err(&r.err);
    r.code = runCli(args, out, err);
    out.flush();
    err.flush();
    return r;
}

TEST(MemoriseCommand, PrintsEveryWordAndTheScore)
{
    DataRoot root;
    root.table(QStringLiteral("AlAyat.DAT"))
        .row(QVariantMap { { "id", 1 }, { "AyaNum", 2 }, { "SouraNum", 1 },
            { "SouraName", QStringLiteral("الفاتحة") }, { "Ayat", QStringLiteral(" الْحَمْدُ لِلَّهِ رَبِّ الْعَالَمِينَ ") },
            { "Ayatforsrch", QStringLiteral(" الحمد لله رب العالمين ") },
            { "SouraName2", QStringLiteral("الفاتحة") }, { "AyatCount", 7 }, { "ForReverse", 1 } });

    // The answer leaves out the third word of the aya and adds one at the end.
    CliRun r = cli({ "memorise", "check", root.path(), "1:2", "--answer",
        QStringLiteral("الحمد للـه العالمين الكرام") });
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // Each line holds the kind, the written word and the aya's word, parted by tabs. A missing
    // word leaves the second field empty and an extra one the third, so scripts can count on three
    // fields. The written word is printed as typed, tatweel included, and the extra word does not
    // count in the 3/4.
    EXPECT_EQ(r.out,
        QStringLiteral("ok\tالحمد\tالْحَمْدُ\n"
                       "ok\tللـه\tلِلَّهِ\n"
                       "missing\t\tرَبِّ\n"
                       "ok\tالعالمين\tالْعَالَمِينَ\n"
                       "extra\tالكرام\t\n"
                       "score 3/4\n"));

    r = cli({ "memorise", "check", root.path(), "1:2", "--with-marks", "--answer",
        QStringLiteral("الْحَمْدُ لِلَّهِ رَبِّ الْعَالَمِينَ") });
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("score 4/4\n"))) << r.out.toStdString();
    // The same four words without marks are all right by default, but none is once marks count.
    r = cli({ "memorise", "check", root.path(), "1:2", "--with-marks", "--answer",
        QStringLiteral("الحمد لله رب العالمين") });
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("score 0/4\n"))) << r.out.toStdString();

    // Code 1 is for a well formed request whose aya is not in the table, which holds only 1:2.
    // Code 2 is for a wrong command line: no answer option, an option without its value, an
    // unreadable aya number or an unknown action.
    const std::tuple<QStringList, int> faults[] = {
        { { "memorise", "check", root.path(), "1:9", "--answer", "x" }, 1 },
        { { "memorise", "check", root.path(), "1:2" }, 2 },
        { { "memorise", "check", root.path(), "one", "--answer", "x" }, 2 },
        { { "memorise", "learn", root.path(), "1:2", "--answer", "x" }, 2 },
        { { "memorise", "check", root.path(), "1:2", "--answer" }, 2 },
    };
    for (const auto& [args, code] : faults) {
        r = cli(args);
        EXPECT_EQ(r.code, code) << args.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}

} // namespace
