#include "cli/CliCommands.h"
#include "cli/ImportError.h"
#include "cli/QuranImporter.h"
#include "cli/TableImporter.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/table/Table.h"
#include "search/Windows1256.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Two short suras in the package's format, and division tables that cover them.
const char* kDef = "\\qt@newcmd\\qurantext@i{\\basmalah الحَمدُ لِلَّهِ رَبِّ العالَمينَ\\qt@no{﴿١﴾}}\n"
                   "\\qt@newcmd\\qurantext@ii{الرَّحمٰنِ الرَّحيمِ\\qt@no{﴿٢﴾}}\n"
                   "\\qt@newcmd\\qurantext@iii{\\basmalah الم\\qt@no{﴿١﴾}}\n"
                   "\\qt@newcmd\\qurantext@iv{ذٰلِكَ الكِتابُ لا رَيبَ ۛ فيهِ ۛ هُدًى لِلمُتَّقينَ\\qt@no{﴿٢﴾}}\n";
const char* kSty = "\\def\\qt@getjuzdomain#1{%\n\\ifcase#1\\or1-2\\or3-4 \\else \\relax \\fi%\n}%\n"
                   "\\def\\qt@getquarterdomain#1{\n\\ifcase#1\\or1-2\\or3-3\\or4-4\\else\\relax\\fi%\n}%\n";

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.filePath("root");
        src = dir.filePath("src");
        writeFile(dir.filePath("q.def"), kDef);
        writeFile(dir.filePath("q.sty"), kSty);
        QuranImportOptions o;
        o.textPath = dir.filePath("q.def");
        o.divisionsPath = dir.filePath("q.sty");
        o.outRoot = root;
        QuranImporter::run(o);
    }

    TableImportResult importTables()
    {
        TableImportOptions o;
        o.fromDir = src;
        o.outRoot = root;
        return TableImporter::run(o);
    }

    QVariant read(const QString& folder, const QString& file, int row, const QString& field)
    {
        Table t;
        t.setFolder(root + "/" + folder);
        t.setTableName(file);
        t.open();
        return t.valueAt(row, field);
    }

    QTemporaryDir dir;
    QString root, src;
};

} // namespace

TEST_F(ImportTest, QuranTablesCarryNamesCountsAndPaddedTexts)
{
    Table ayat;
    ayat.setFolder(root + "/data");
    ayat.setTableName("AlAyat.DAT");
    ayat.setIndexName("S_A");
    ayat.open();
    ASSERT_EQ(ayat.recordCount(), 4);
    ASSERT_TRUE(ayat.findKey({2, 2}));
    EXPECT_EQ(ayat.fieldByName(u"id").asInteger(), 4);
    EXPECT_EQ(ayat.fieldByName(u"SouraName").asString(), QString::fromUtf8("البقرة"));
    EXPECT_EQ(ayat.fieldByName(u"SouraName2").asString(), QString::fromUtf8("البَقَرَةِ"));
    EXPECT_EQ(ayat.fieldByName(u"AyatCount").asInteger(), 2);
    EXPECT_EQ(ayat.fieldByName(u"ForReverse").asInteger(), 998);
    EXPECT_EQ(ayat.fieldByName(u"Ayat").asString(), QString::fromUtf8(" ذلِكَ الكِتابُ لا رَيبَ فيهِ هُدًى لِلمُتَّقينَ "));
    EXPECT_EQ(ayat.fieldByName(u"Ayatforsrch").asString(), QString::fromUtf8(" ذلك الكتاب لا ريب فيه هدى للمتقين "));

    EXPECT_EQ(read("data", "AlAyatID.DAT", 1, "IdStart").toInt(), 3);
    EXPECT_EQ(read("data", "AlAyatID.DAT", 1, "IdEnd").toInt(), 4);
    EXPECT_EQ(read("data", "Parts Number.DAT", 3, "MainPart").toInt(), 2);
    EXPECT_EQ(read("data", "Parts Number.DAT", 3, "QuatrSubPart").toInt(), 3);
    EXPECT_TRUE(read("data", "SourInfo.DAT", 0, "Information").toString().contains(QString::fromUtf8("مكية")));
}

TEST_F(ImportTest, TablesFromTsvWithReferencesWordsAndComputedSearchCopies)
{
    writeFile(src + "/data/Links.tsv", "Ref\tWord\tOccurrence\tType\tExplains\n"
                                       "2:2\tالكِتابُ\t\t1\tشرح\n"
                                       "1:1\tلِلَّهِ\t1\t2\tشرح\n");
    writeFile(src + "/data/rtf/had.rtf", "{\\rtf1\\ansi\\ansicpg1256{\\fonttbl{\\f0\\fcharset178 Arial;}}\\pard\\'e4\\'d5\\par}");
    writeFile(src + "/data/InfoLink.tsv", "Ref\tHad_\tAhkam_\n"
                                          "1:2\t@file:rtf/had.rtf\tقالَ: (نعم)\n");
    writeFile(src + "/Tfsseer/Data/3/TFSSEER.tsv", "SouraNum\tAFrom\tATo\tTfsseer\tSouraName\n2\t1\t2\tنص\tالبقرة\n");
    writeFile(src + "/data/SourAims.tsv", "SouraNum\tSoura_aims\n2\tأغراض\n");
    importTables();

    // "ذلك الكتاب": the word starts after "ذلِكَ " in the text the view shows.
    EXPECT_EQ(read("data", "Links.DAT", 0, "LStart").toInt(), 6);
    EXPECT_EQ(read("data", "Links.DAT", 0, "LLength").toInt(), 8);
    EXPECT_EQ(read("data", "Links.DAT", 0, "id").toInt(), 4);
    EXPECT_EQ(read("data", "Links.DAT", 1, "LStart").toInt(), 8);
    EXPECT_EQ(read("data", "InfoLink.DAT", 0, "id").toInt(), 2);
    EXPECT_EQ(read("data", "InfoLink.DAT", 0, "Had").toString(), QString::fromUtf8(" نص "));
    EXPECT_EQ(read("data", "InfoLink.DAT", 0, "Ahkam").toString(), QString::fromUtf8(" قال ( نعم ) "));
    EXPECT_TRUE(read("data", "InfoLink.DAT", 0, "Fawaed").isNull());
    EXPECT_EQ(read("Tfsseer/Data/3", "TFSSEER.DAT", 0, "id").toInt(), 1);
    EXPECT_EQ(read("data", "SourInfo.DAT", 1, "Soura_aims").toString(), QString::fromUtf8("أغراض"));
    EXPECT_FALSE(read("data", "SourInfo.DAT", 1, "Information").toString().isEmpty());
}

TEST_F(ImportTest, BadSourcesStopTheImportNamingFileLineAndFieldAndLeaveTheRootAsItWas)
{
    struct Case {
        const char* file;
        QByteArray text;
        int line;
        const char* field;
    };
    const Case cases[] = {
        {"data/Links.tsv", "id\tColour\n1\t2\n", 1, "Colour"},                       // unknown field
        {"data/Links.tsv", "id\tLStart\n1\tأول\n", 2, "LStart"},                      // wrong type
        {"data/Links.tsv", "Ref\tType\n1:1\t1\n2:9\t1\n", 3, "Ref"},                  // no such aya
        {"data/Quraat.tsv", "Id\tQuraat_\n77\tنص\n", 2, "Id"},                        // no such aya id
        {"data/Links.tsv", "Ref\tWord\tOccurrence\n1:1\tلِلَّهِ\t2\n", 2, "Word"},     // word not there twice
        {"data/Sour.tsv", "SouraName\n" + QByteArray(20, 'x') + "\n", 2, "SouraName"}, // too long
    };
    // A table that imported well before the failure stays as it was.
    writeFile(src + "/data/Kasas.tsv", "KasasName\tDetails\nقصة\tنص\n");
    for (const Case& c : cases) {
        QDir(src + "/data").removeRecursively();
        writeFile(src + "/data/Kasas.tsv", "KasasName\tDetails\nقصة\tنص\n");
        writeFile(src + "/" + c.file, c.text);
        try {
            importTables();
            ADD_FAILURE() << "accepted " << c.text.constData();
        } catch (const ImportError& e) {
            EXPECT_TRUE(e.file().endsWith(c.file)) << e.what();
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_EQ(e.field(), QString::fromLatin1(c.field)) << e.what();
        }
        EXPECT_FALSE(QFile::exists(root + "/data/Kasas.DAT")) << c.text.constData();
        EXPECT_TRUE(QFile::exists(root + "/data/AlAyat.DAT"));
        const QStringList leftovers = QDir(dir.path()).entryList({"root.*"}, QDir::Dirs);
        EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(',').toStdString();
    }
}

TEST_F(ImportTest, DeclaredEncodingMustMatchTheFile)
{
    writeFile(src + "/data/Kasas.tsv", "KasasName\n" + Windows1256::encode(QString::fromUtf8("قصة")) + "\n");
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    EXPECT_EQ(runCli({"import", "tables", "--from", src, "--out", root, "--encoding", "utf-8"}, out, err), 1);
    EXPECT_TRUE(errText.contains("Kasas.tsv")) << errText.toStdString();
    EXPECT_EQ(runCli({"import", "tables", "--from", src, "--out", root, "--encoding", "windows-1256"}, out, err), 0)
        << errText.toStdString();
    EXPECT_EQ(read("data", "Kasas.DAT", 0, "KasasName").toString(), QString::fromUtf8("قصة"));
}

TEST_F(ImportTest, TafseerWorkFromTanzilLines)
{
    const QString file = dir.filePath("t.txt");
    writeFile(file, "# a comment\n1|1|تفسير الأولى\n\n2|2|تفسير | فيه فاصل\n");
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    ASSERT_EQ(runCli({"import", "tafseer", "7", "--tanzil", file, "--out", root}, out, err), 0) << errText.toStdString();
    EXPECT_EQ(read("Tfsseer/Data/7", "TFSSEER.DAT", 1, "Tfsseer").toString(), QString::fromUtf8("تفسير | فيه فاصل"));
    EXPECT_EQ(read("Tfsseer/Data/7", "TFSSEER.DAT", 1, "SouraName").toString(), QString::fromUtf8("البقرة"));
    EXPECT_EQ(read("Tfsseer/Data/7", "TFSSEER.DAT", 1, "AFrom").toInt(), 2);

    writeFile(file, "1|1|أ\n3|1|ب\n");
    EXPECT_EQ(runCli({"import", "tafseer", "7", "--tanzil", file, "--out", root}, out, err), 1);
    EXPECT_TRUE(errText.contains("t.txt:2")) << errText.toStdString();
    // The failed import left the earlier work in place.
    EXPECT_EQ(read("Tfsseer/Data/7", "TFSSEER.DAT", 1, "AFrom").toInt(), 2);
    EXPECT_EQ(runCli({"import", "tafseer", "23", "--tanzil", file, "--out", root}, out, err), 1);
}

TEST_F(ImportTest, ReciterFromPerAyaFilesMeasuresEachSegment)
{
    const QString from = dir.filePath("per-aya");
    QDir().mkpath(from);
    const QString tones = QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/tones.mp3");
    ASSERT_TRUE(QFile::copy(tones, from + "/001002.mp3"));
    ASSERT_TRUE(QFile::copy(tones, from + "/002001.mp3"));
    writeFile(from + "/notes.txt", "not audio");
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    ASSERT_EQ(runCli({"import", "reciter", "12", "--per-aya", from, "--out", root}, out, err), 0) << errText.toStdString();
    EXPECT_TRUE(outText.contains("notes.txt")) << outText.toStdString();

    Table seg;
    seg.setFolder(root + "/sound/12");
    seg.setTableName("qrread.dat");
    seg.setIndexName("SouraAyaNum");
    seg.open();
    ASSERT_EQ(seg.recordCount(), 2);
    ASSERT_TRUE(seg.findKey({1, 2}));
    EXPECT_EQ(seg.fieldByName(u"StartPos").asInteger(), 0);
    EXPECT_EQ(seg.fieldByName(u"EndPos").asInteger(), Mp3Decoder::lengthMs(tones));
    EXPECT_GT(seg.fieldByName(u"EndPos").asInteger(), 0);
    EXPECT_EQ(seg.fieldByName(u"FileName").asString(), "001002.mp3");
    EXPECT_TRUE(QFile::exists(root + "/sound/12/002001.mp3"));

    // A file for an aya the Quran does not have stops the import.
    ASSERT_TRUE(QFile::copy(tones, from + "/001009.mp3"));
    EXPECT_EQ(runCli({"import", "reciter", "13", "--per-aya", from, "--out", root}, out, err), 1);
    EXPECT_TRUE(errText.contains("001009.mp3")) << errText.toStdString();
    EXPECT_FALSE(QFile::exists(root + "/sound/13"));
}
