#include "cli/QuranSource.h"
#include "cli/ImportError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return path;
}

// Two suras of three ayas each (both opening with the basmalah prefix); 2:2 carries a quarter
// sign.
const char* kDef = R"(%% a header line
\qt@newcmd\qurantext@i{\basmalah الحَمدُ لِلَّهِ\qt@no{﴿١﴾}}
\qt@newcmd\qurantext@ii{الرَّحمٰنِ ۚ الرَّحيمِ\qt@no{﴿٢﴾}}
\qt@newcmd\qurantext@iii{مالِكِ يَومِ الدّينِ ۖ\qt@no{﴿٣﴾}}
\qt@newcmd\qurantext@iv{\basmalah الم\qt@no{﴿١﴾}}
\qt@newcmd\qurantext@v{۞ ذٰلِكَ الكِتابُ\qt@no{﴿٢﴾}}
\qt@newcmd\qurantext@vi{هُدًى لِلمُتَّقينَ\qt@no{﴿٣﴾}}
)";

const char* kSty = R"(
\def\qt@getjuzdomain#1{%
\ifcase#1\or1-3\or4-6 \else \relax \fi%
}%
\def\qt@getquarterdomain#1{
\ifcase#1\or1-2\or3-3\or4-4\or5-6\else\relax\fi%
}%
)";

} // namespace

TEST(QuranSource, ReadsAyasAndCleansTheirText)
{
    QTemporaryDir dir;
    const auto ayas = QuranSource::readText(writeFile(dir, "q.def", QString::fromUtf8(kDef)));
    ASSERT_EQ(ayas.size(), 6);
    EXPECT_EQ(ayas[3].id, 4);
    EXPECT_EQ(ayas[3].sura, 2);
    EXPECT_EQ(ayas[3].aya, 1);
    EXPECT_EQ(ayas[0].text, QString::fromUtf8("الحَمدُ لِلَّهِ"));
    // The small alef goes; a pause sign goes with the blank before it.
    EXPECT_EQ(ayas[1].text, QString::fromUtf8("الرَّحمنِ الرَّحيمِ"));
    EXPECT_EQ(ayas[2].text, QString::fromUtf8("مالِكِ يَومِ الدّينِ"));
    // A sign that opens the aya takes the blank after it.
    EXPECT_EQ(ayas[4].text, QString::fromUtf8("ذلِكَ الكِتابُ"));
}

TEST(QuranSource, SignInTheTextWinsOverTheQuarterTable)
{
    QTemporaryDir dir;
    const QString def = writeFile(dir, "q.def", QString::fromUtf8(kDef));
    const auto ayas = QuranSource::readText(def);
    const auto signs = QuranSource::readHizbSigns(def);
    EXPECT_EQ(signs, QVector<int> { 5 });
    const auto tables = QuranSource::readDivisionTables(writeFile(dir, "q.sty", QString::fromUtf8(kSty)));
    EXPECT_EQ(tables.juzStarts, (QVector<int> { 1, 4 }));
    EXPECT_EQ(tables.quarterStarts, (QVector<int> { 1, 3, 4, 5 }));

    // Tables and text agree: nothing to say.
    QStringList notes;
    auto divs = QuranSource::divisions(ayas, signs, tables, &notes);
    EXPECT_TRUE(notes.isEmpty()) << notes.join('\n').toStdString();
    EXPECT_EQ(divs[3].juz, 2);
    EXPECT_EQ(divs[3].quarter, 3);
    EXPECT_EQ(divs[4].quarter, 4);

    // The table starts the last quarter one aya after the sign: the sign wins, and the import
    // says where.
    auto late = tables;
    late.quarterStarts = { 1, 3, 4, 6 };
    divs = QuranSource::divisions(ayas, signs, late, &notes);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].contains("hizb 1 quarter 4") && notes[0].contains("2:2") && notes[0].contains("2:3"))
        << notes[0].toStdString();
    EXPECT_EQ(divs[4].quarter, 4);
    EXPECT_EQ(divs[5].quarter, 4);
    EXPECT_EQ(divs[3].quarter, 3);

    // Tables that do not cover the text are refused.
    auto shortTables = tables;
    shortTables.lastAya = 5;
    EXPECT_THROW(QuranSource::divisions(ayas, signs, shortTables, nullptr), ImportError);
}

TEST(QuranSource, BadLinesAreReportedWithFileAndLine)
{
    struct Case {
        const char* text;
        int line;
        const char* field;
    };
    const Case cases[] = {
        { "\\qt@newcmd\\qurantext@i{نص بلا رقم}\n", 1, "aya" },
        { "\\qt@newcmd\\qurantext@i{أ\\qt@no{﴿١﴾}}\n\\qt@newcmd\\qurantext@iii{ب\\qt@no{﴿٢﴾}}\n", 2, "id" },
        { "\\qt@newcmd\\qurantext@i{أ\\qt@no{﴿١﴾}}\n\\qt@newcmd\\qurantext@ii{ب\\qt@no{﴿٣﴾}}\n", 2,
            "AyaNum" },
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "bad.def", QString::fromUtf8(c.text));
        try {
            QuranSource::readText(path);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ImportError& e) {
            EXPECT_EQ(e.file(), path);
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_EQ(e.field(), QString::fromLatin1(c.field)) << e.what();
        }
    }
}
