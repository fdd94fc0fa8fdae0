/*
 * Runs the Quran, table, tafseer and reciter imports against small sources in a temporary folder,
 * then reads the written tables back from disk. The fixture first builds a root of two suras with
 * two ayas each, and later imports resolve references, names and words against it. Some tests call
 * the importers directly to catch their exceptions; others go through runCli to check exit codes
 * and the error stream. The failure tests share one demand: a refused or interrupted import
 * changes nothing in the root and leaves nothing beside it. The interrupt tests raise real signals
 * in the test process, so the handlers must be in place before the signal is sent and put back
 * afterwards.
 */
#include "cli/CliCommands.h"
#include "cli/ImportError.h"
#include "cli/ImportProgress.h"
#include "cli/ProgressLine.h"
#include "cli/QuranImporter.h"
#include "cli/TableImporter.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/table/Table.h"
#include "search/Windows1256.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Creates missing parent folders, so callers can name a path in a tree that does not exist yet. A
// failed ASSERT returns from this helper only: the test is marked failed but its body runs on.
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
// Each \or branch gives a range of running aya numbers, the first branch being division 1. Aya 4
// thus falls in the second juz (3-4) and the third quarter (4-4), which is what the Parts Number
// checks expect.
const char* kSty = "\\def\\qt@getjuzdomain#1{%\n\\ifcase#1\\or1-2\\or3-4 \\else \\relax \\fi%\n}%\n"
                   "\\def\\qt@getquarterdomain#1{\n\\ifcase#1\\or1-2\\or3-3\\or4-4\\else\\relax\\fi%\n}%\n";

// Each test gets its own temporary folder and a root already holding the Quran tables. src is only
// a path until a test writes a file under it.
class ImportTest : public ::testing::Test {
protected:
    // Also called in mid-test to rebuild the Quran tables after a case has deleted one, so it must
    // work on a root that already exists.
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

    // Lets the importer's exceptions through, so callers can check the ImportError or
    // ImportInterrupted itself rather than an exit code.
    TableImportResult importTables()
    {
        TableImportOptions o;
        o.fromDir = src;
        o.outRoot = root;
        return TableImporter::run(o);
    }

    // Opens the table anew on each call, so the value comes from what the last import left on
    // disk. Rows count from 0 and no index is set: row 1 of AlAyatID.DAT is sura 2.
    QVariant read(const QString& folder, const QString& file, int row, const QString& field)
    {
        Table t;
        t.setFolder(root + "/" + folder);
        t.setTableName(file);
        t.open();
        return t.valueAt(row, field);
    }

    // Removed with all its content when the fixture is destroyed. The root sits one level inside
    // it, so work folders and locks made beside the root can be listed here.
    QTemporaryDir dir;
    QString root, src;
};

} // namespace

// Checks values derived from the text and not written in it: running ids, sura names, counts,
// divisions and the two cleaned copies of each aya.
TEST_F(ImportTest, QuranTablesCarryNamesCountsAndPaddedTexts)
{
    Table ayat;
    ayat.setFolder(root + "/data");
    ayat.setTableName("AlAyat.DAT");
    ayat.setIndexName("S_A");
    ayat.open();
    ASSERT_EQ(ayat.recordCount(), 4);
    // The key is sura, then aya. Sura 1 has two ayas, so the second aya of sura 2 has the running
    // id 2 + 2 = 4.
    ASSERT_TRUE(ayat.findKey({ 2, 2 }));
    EXPECT_EQ(ayat.fieldByName(u"id").asInteger(), 4);
    EXPECT_EQ(ayat.fieldByName(u"SouraName").asString(), QString::fromUtf8("البقرة"));
    EXPECT_EQ(ayat.fieldByName(u"SouraName2").asString(), QString::fromUtf8("البَقَرَةِ"));
    EXPECT_EQ(ayat.fieldByName(u"AyatCount").asInteger(), 2);
    EXPECT_EQ(ayat.fieldByName(u"ForReverse").asInteger(), 998);
    // The source has a small superscript alef in the first word and two pause marks; both are gone
    // here, while the vowel marks stay. The search copy below loses the vowel marks too. Both are
    // padded with a space at each end.
    EXPECT_EQ(ayat.fieldByName(u"Ayat").asString(), QString::fromUtf8(" ذلِكَ الكِتابُ لا رَيبَ فيهِ هُدًى لِلمُتَّقينَ "));
    EXPECT_EQ(ayat.fieldByName(u"Ayatforsrch").asString(),
        QString::fromUtf8(" ذلك الكتاب لا ريب فيه هدى للمتقين "));

    // Sura 2 covers the running ids 3 to 4, straight after the two ayas of sura 1.
    EXPECT_EQ(read("data", "AlAyatID.DAT", 1, "IdStart").toInt(), 3);
    EXPECT_EQ(read("data", "AlAyatID.DAT", 1, "IdEnd").toInt(), 4);
    EXPECT_EQ(read("data", "Parts Number.DAT", 3, "MainPart").toInt(), 2);
    EXPECT_EQ(read("data", "Parts Number.DAT", 3, "QuatrSubPart").toInt(), 3);
    EXPECT_TRUE(
        read("data", "SourInfo.DAT", 0, "Information").toString().contains(QString::fromUtf8("مكية")));
}

// Covers what the table import works out for itself: ids from Ref, word positions from Word and
// Occurrence, plain copies from the columns ending in an underscore, and cells read from another
// file.
TEST_F(ImportTest, TablesFromTsvWithReferencesWordsAndComputedSearchCopies)
{
    // The first row leaves Occurrence empty and still has to find its word; the second asks for
    // the first occurrence outright.
    writeFile(src + "/data/Links.tsv",
        "Ref\tWord\tOccurrence\tType\tExplains\n"
        "2:2\tالكِتابُ\t\t1\tشرح\n"
        "1:1\tلِلَّهِ\t1\t2\tشرح\n");
    writeFile(src + "/data/rtf/had.rtf",
        "{\\rtf1\\ansi\\ansicpg1256{\\fonttbl{\\f0\\fcharset178 Arial;}}\\pard\\'e4\\'d5\\par}");
    // The @file: path is taken from the folder of the TSV, so rtf/had.rtf is the file written
    // under src/data above. Only Had_ and Ahkam_ are given; Had and Ahkam must be filled from
    // them.
    writeFile(src + "/data/InfoLink.tsv",
        "Ref\tHad_\tAhkam_\n"
        "1:2\t@file:rtf/had.rtf\tقالَ: (نعم)\n");
    writeFile(src + "/Tfsseer/Data/3/TFSSEER.tsv",
        "SouraNum\tAFrom\tATo\tTfsseer\tSouraName\n2\t1\t2\tنص\tالبقرة\n");
    // These aims end up in SourInfo.DAT, in the row of sura 2. The Information text that the Quran
    // import put in that row must survive, as the last check of this test confirms.
    writeFile(src + "/data/SourAims.tsv", "SouraNum\tSoura_aims\n2\tأغراض\n");
    importTables();

    // "ذلك الكتاب": the word starts after "ذلِكَ " in the text the view shows.
    EXPECT_EQ(read("data", "Links.DAT", 0, "LStart").toInt(), 6);
    // Vowel marks count as characters: the word has six letters and two marks, 8 in all. In the
    // next row the word before the match has 7 characters, and the space after it puts LStart at
    // 8.
    EXPECT_EQ(read("data", "Links.DAT", 0, "LLength").toInt(), 8);
    EXPECT_EQ(read("data", "Links.DAT", 0, "id").toInt(), 4);
    EXPECT_EQ(read("data", "Links.DAT", 1, "LStart").toInt(), 8);
    EXPECT_EQ(read("data", "InfoLink.DAT", 0, "id").toInt(), 2);
    EXPECT_EQ(read("data", "InfoLink.DAT", 0, "Had").toString(), QString::fromUtf8(" نص "));
    // The copy drops the vowel mark and the colon, sets the brackets apart with spaces and pads
    // both ends.
    EXPECT_EQ(read("data", "InfoLink.DAT", 0, "Ahkam").toString(), QString::fromUtf8(" قال ( نعم ) "));
    // A field with no column in the TSV stays null, not an empty string.
    EXPECT_TRUE(read("data", "InfoLink.DAT", 0, "Fawaed").isNull());
    // The passage starts at sura 2 aya 1, whose running aya id is 3, yet the id here is 1: in this
    // table it is not the aya's number.
    EXPECT_EQ(read("Tfsseer/Data/3", "TFSSEER.DAT", 0, "id").toInt(), 1);
    EXPECT_EQ(read("data", "SourInfo.DAT", 1, "Soura_aims").toString(), QString::fromUtf8("أغراض"));
    EXPECT_FALSE(read("data", "SourInfo.DAT", 1, "Information").toString().isEmpty());
}

// Each case breaks one rule, and the error must point at the exact file, line and column.
TEST_F(ImportTest, BadSourcesStopTheImportNamingFileLineAndFieldAndLeaveTheRootAsItWas)
{
    struct Case {
        const char* file;
        QByteArray text;
        int line;
        const char* field;
    };
    const Case cases[] = {
        { "data/Links.tsv", "id\tColour\n1\t2\n", 1, "Colour" }, // unknown field
        { "data/Links.tsv", "id\tLStart\n1\tأول\n", 2, "LStart" }, // wrong type
        { "data/Links.tsv", "Ref\tType\n1:1\t1\n2:9\t1\n", 3, "Ref" }, // no such aya
        { "data/Quraat.tsv", "Id\tQuraat_\n77\tنص\n", 2, "Id" }, // no such aya id
        { "data/Links.tsv", "Ref\tWord\tOccurrence\n1:1\tلِلَّهِ\t2\n", 2, "Word" }, // word not there twice
        { "data/Sour.tsv", "SouraName\n" + QByteArray(20, 'x') + "\n", 2, "SouraName" }, // too long
    };
    // A table that imported well before the failure stays as it was.
    writeFile(src + "/data/Kasas.tsv", "KasasName\tDetails\nقصة\tنص\n");
    for (const Case& c : cases) {
        // Clears the previous case's bad file; otherwise it could be the one that stops the
        // import, and the file name checked below would be wrong.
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
        // Kasas.tsv has no fault, yet its table must not appear: one bad source holds back the
        // tables of the whole run.
        EXPECT_FALSE(QFile::exists(root + "/data/Kasas.DAT")) << c.text.constData();
        EXPECT_TRUE(QFile::exists(root + "/data/AlAyat.DAT"));
        // The pattern needs a dot after "root", so it matches work folders beside the root but not
        // the root itself.
        const QStringList leftovers = QDir(dir.path()).entryList({ "root.*" }, QDir::Dirs);
        EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(',').toStdString();
    }
}

namespace {

// A terminal whose first progress line is answered with Ctrl+C.
class InterruptingTerminal : public QIODevice {
public:
    InterruptingTerminal() { open(QIODevice::WriteOnly); }

protected:
    // raise returns only after the handler has run, so the interrupt lands at the first write to
    // the terminal, at the same point of the import on each run. Without a handler in place SIGINT
    // would end the test process.
    qint64 writeData(const char*, qint64 size) override
    {
        if (!m_sent) {
            m_sent = true;
            std::raise(SIGINT);
        }
        // Reports all bytes as written, so the stream sees no error and the signal is the only
        // thing that can stop the import.
        return size;
    }
    // QIODevice declares this pure virtual, so it has to exist although the device is opened for
    // writing only.
    qint64 readData(char*, qint64) override { return -1; }

private:
    // Keeps it to one signal, however many progress lines follow.
    bool m_sent = false;
};

} // namespace

TEST_F(ImportTest, AnInterruptEndsTheImportAndLeavesTheRootAsItWas)
{
    writeFile(src + "/data/Kasas.tsv", "KasasName\tDetails\nقصة\tنص\nأخرى\tنص\n");
    // Gives an empty array when the file cannot be opened. The check that before is not empty
    // keeps two failed reads from passing as equal contents.
    const auto ayat = [&] {
        QFile f(root + "/data/AlAyat.DAT");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = ayat();
    ASSERT_FALSE(before.isEmpty());
    InterruptingTerminal terminal;
    QTextStream err(&terminal);
    // The true treats the stream as a terminal; with false the line writes nothing, and no signal
    // would be raised.
    ProgressLine line(err, true);
    {
        // Lives in its own block so that it is destroyed before the signal handling is checked
        // below.
        const ImportProgress progress(line);
        EXPECT_THROW(importTables(), ImportInterrupted);
    }
    EXPECT_FALSE(QFile::exists(root + "/data/Kasas.DAT"));
    EXPECT_EQ(ayat(), before);
    // Neither the work folder nor the lock is left beside the root.
    const QStringList leftovers = QDir(dir.path())
                                      .entryList({ "root.*" }, QDir::Dirs | QDir::Files | QDir::Hidden);
    // The listing includes plain and hidden files, since the lock is a file and listing folders
    // alone would miss it.
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(',').toStdString();
    // Once the import has ended, Ctrl+C ends the process again.
    struct sigaction now;
    // With a null new action sigaction changes nothing and only reports the one in force.
    ASSERT_EQ(sigaction(SIGINT, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    // And the next import goes through.
    EXPECT_NO_THROW(importTables());
    EXPECT_TRUE(QFile::exists(root + "/data/Kasas.DAT"));
}

// A plain TEST, so read and write below are the system calls; inside ImportTest the name read
// would find the fixture's table helper.
TEST(ImportInterrupt, AReadOrWriteInFlightGoesOnAndTheInterruptEndsTheImportAtItsNextStep)
{
    // The copy of a root, a table written: an interrupt arriving while one waits on the disk
    // must not turn into a failed read or write ("Interrupted system call"), told as a data
    // problem with exit 1 instead of as the interrupt it is.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Installed before the thread starts, so the signal cannot arrive while the default action
    // would still end the process.
    const ImportProgress::CatchInterrupts catching;
    const pthread_t reader = pthread_self();
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the read below is waiting
        // Aimed at the thread blocked in read. A raise here would deliver the signal to the writer
        // thread and leave the read undisturbed.
        pthread_kill(reader, SIGINT);
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // handled while it waits
        EXPECT_EQ(write(ends[1], "x", 1), 1);
    });
    char byte = 0;
    // Waits about 100 ms: the signal comes after 50, the byte after another 50. If the handler did
    // not let the call restart, read would return -1 with EINTR instead of 1.
    const ssize_t got = read(ends[0], &byte, 1);
    // Saved at once, because join and close may change errno before the message is built.
    const int error = errno;
    // Joined before the test can end: destroying a std::thread that is still joinable terminates
    // the program.
    writer.join();
    close(ends[0]);
    close(ends[1]);
    EXPECT_EQ(got, 1) << std::strerror(error);
    // The handler only took note of the signal; the exception comes from this call, made at a
    // point where stopping is possible.
    EXPECT_THROW(ImportProgress::stopIfInterrupted(), ImportInterrupted);
}

// Uses two signals side by side, one ignored beforehand and one not, to show that the choice is
// made for each signal separately.
TEST(ImportInterrupt, ASignalTheCallerIgnoresStaysIgnored)
{
    // nohup ignores SIGHUP: closing its terminal must not end the import it started.
    struct sigaction ignore, before;
    std::memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // Keeps the earlier action in before, so the end of the test can put it back for the tests
    // that follow.
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
    {
        const ImportProgress::CatchInterrupts catching;
        std::raise(SIGHUP);
        // Also fails if an interrupt noted by an earlier test in the same process is still
        // pending.
        EXPECT_NO_THROW(ImportProgress::stopIfInterrupted());
        std::raise(SIGTERM); // one it does not ignore still ends it
        EXPECT_THROW(ImportProgress::stopIfInterrupted(), ImportInterrupted);
    }
    struct sigaction after;
    // One call does two things: it restores the action from before the test and reports the one
    // left after catching was destroyed, which must still be SIG_IGN.
    sigaction(SIGHUP, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// The same Windows-1256 bytes are refused when declared as UTF-8 and read correctly when declared
// as what they are. The refusal comes first, so the second run also shows that the root is still
// usable.
TEST_F(ImportTest, DeclaredEncodingMustMatchTheFile)
{
    writeFile(src + "/data/Kasas.tsv", "KasasName\n" + Windows1256::encode(QString::fromUtf8("قصة")) + "\n");
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    EXPECT_EQ(runCli({ "import", "tables", "--from", src, "--out", root, "--encoding", "utf-8" }, out, err),
        1);
    EXPECT_TRUE(errText.contains("Kasas.tsv")) << errText.toStdString();
    EXPECT_EQ(
        runCli({ "import", "tables", "--from", src, "--out", root, "--encoding", "windows-1256" }, out, err),
        0)
        << errText.toStdString();
    EXPECT_EQ(read("data", "Kasas.DAT", 0, "KasasName").toString(), QString::fromUtf8("قصة"));
}

// A line is sura|aya|text. Only the first two bars separate fields, so a bar inside the passage is
// kept, and comments and blank lines make no records.
TEST_F(ImportTest, TafseerWorkFromTanzilLines)
{
    const QString file = dir.filePath("t.txt");
    writeFile(file, "# a comment\n1|1|تفسير الأولى\n\n2|2|تفسير | فيه فاصل\n");
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    ASSERT_EQ(runCli({ "import", "tafseer", "7", "--tanzil", file, "--out", root }, out, err), 0)
        << errText.toStdString();
    EXPECT_EQ(read("Tfsseer/Data/7", "TFSSEER.DAT", 1, "Tfsseer").toString(),
        QString::fromUtf8("تفسير | فيه فاصل"));
    // The Tanzil line holds no sura name; it is filled in for sura 2 by the import.
    EXPECT_EQ(read("Tfsseer/Data/7", "TFSSEER.DAT", 1, "SouraName").toString(), QString::fromUtf8("البقرة"));
    EXPECT_EQ(read("Tfsseer/Data/7", "TFSSEER.DAT", 1, "AFrom").toInt(), 2);

    // The root has only suras 1 and 2, so the second line refers to an aya that does not exist.
    writeFile(file, "1|1|أ\n3|1|ب\n");
    EXPECT_EQ(runCli({ "import", "tafseer", "7", "--tanzil", file, "--out", root }, out, err), 1);
    EXPECT_TRUE(errText.contains("t.txt:2")) << errText.toStdString();
    // The failed import left the earlier work in place.
    EXPECT_EQ(read("Tfsseer/Data/7", "TFSSEER.DAT", 1, "AFrom").toInt(), 2);
    EXPECT_EQ(runCli({ "import", "tafseer", "23", "--tanzil", file, "--out", root }, out, err), 1);
}

// A file name gives three digits of sura and three of aya: 001002.mp3 is sura 1 aya 2. Each aya
// has a file of its own, so its segment runs from 0 to the length of that file in milliseconds.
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
    ASSERT_EQ(runCli({ "import", "reciter", "12", "--per-aya", from, "--out", root }, out, err), 0)
        << errText.toStdString();
    // A file that is not a recording is mentioned but does not fail the import, and it adds no
    // segment: the count below is 2.
    EXPECT_TRUE(errText.contains("notes.txt")) << errText.toStdString();

    Table seg;
    seg.setFolder(root + "/sound/12");
    seg.setTableName("qrread.dat");
    seg.setIndexName("SouraAyaNum");
    seg.open();
    ASSERT_EQ(seg.recordCount(), 2);
    ASSERT_TRUE(seg.findKey({ 1, 2 }));
    EXPECT_EQ(seg.fieldByName(u"StartPos").asInteger(), 0);
    EXPECT_EQ(seg.fieldByName(u"EndPos").asInteger(), Mp3Decoder::lengthMs(tones));
    // Without this the line above would also pass if the decoder measured 0 on both sides.
    EXPECT_GT(seg.fieldByName(u"EndPos").asInteger(), 0);
    EXPECT_EQ(seg.fieldByName(u"FileName").asString(), "001002.mp3");
    EXPECT_TRUE(QFile::exists(root + "/sound/12/002001.mp3"));

    // A file for an aya the Quran does not have stops the import.
    ASSERT_TRUE(QFile::copy(tones, from + "/001009.mp3"));
    // Sura 1 has two ayas here, so 001009 names none. The other two recordings are still valid,
    // yet nothing of reciter 13 may be kept.
    EXPECT_EQ(runCli({ "import", "reciter", "13", "--per-aya", from, "--out", root }, out, err), 1);
    EXPECT_TRUE(errText.contains("001009.mp3")) << errText.toStdString();
    EXPECT_FALSE(QFile::exists(root + "/sound/13"));
}

// Sources and roots that once lost data, hung or read outside the source: each is refused with
// a message naming the file (and line and field), and the root stays as it was.
TEST_F(ImportTest, HostileSourcesAndBrokenRootsAreRefusedAndTheRootKeepsItsContent)
{
    const QString tanzil = dir.filePath("t.txt");
    const QString perAya = dir.filePath("per-aya");
    const QString tones = QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/tones.mp3");
    QDir().mkpath(perAya);
    ASSERT_TRUE(QFile::copy(tones, perAya + "/001001.mp3"));
    // A work and a poem recitation the failed imports must leave alone.
    writeFile(tanzil, "1|1|أ\n2|1|ب\n");
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    ASSERT_EQ(runCli({ "import", "tafseer", "7", "--tanzil", tanzil, "--out", root }, out, err), 0)
        << errText.toStdString();
    writeFile(root + "/sound/100/poem.mp3", "poem");
    // The test itself holds the lock in the last row, so the message must name this process.
    const QString pid = QString::number(QCoreApplication::applicationPid());

    struct Row {
        const char* what;
        // Runs after the sources have been reset and just before the import. Rows that need no
        // preparation leave it empty.
        std::function<void()> setup;
        QStringList args;
        int code;
        QStringList says; // all of these in the error stream
        QString never = {}; // and never this
    };
    const QString links = src + "/data/Links.tsv";
    const QString info = src + "/data/InfoLink.tsv";
    const Row rows[] = {
        { "an empty Tanzil file", [&] { writeFile(tanzil, "# nothing\n\n"); },
            { "import", "tafseer", "7", "--tanzil", tanzil, "--out", root }, 1, { "t.txt", "no passage" } },
        { "the poem folder as a reciter", {},
            { "import", "reciter", "100", "--per-aya", perAya, "--out", root }, 1,
            { "reciter 100", "0, 1, 2, 3, 4, 6", "19" } },
        { "a number that is no reciter", {}, { "import", "reciter", "5", "--per-aya", perAya, "--out", root },
            1, { "reciter 5" } },
        { "a cell from a device", [&] { writeFile(links, "Ref\tExplains\n1:1\t@file:/dev/zero\n"); },
            { "import", "tables", "--from", src, "--out", root }, 1, { "Links.tsv:2 [Explains]" } },
        { "a Tanzil file that is a device", {},
            { "import", "tafseer", "7", "--tanzil", "/dev/zero", "--out", root }, 1,
            { "/dev/zero", "not a regular file" } },
        { "a cell from a pipe",
            [&] {
                writeFile(links, "Ref\tExplains\n1:1\t@file:pipe\n");
                // Opening a pipe for reading blocks until someone opens it for writing, and nobody
                // does here. The kind of file has to be checked before it is opened, or the import
                // would hang.
                ASSERT_EQ(mkfifo(QFile::encodeName(src + "/data/pipe").constData(), 0600), 0);
            },
            { "import", "tables", "--from", src, "--out", root }, 1,
            { "Links.tsv:2 [Explains]", "not a regular file" } },
        { "a cell from a runaway file",
            [&] {
                writeFile(links, "Ref\tExplains\n1:1\t@file:big.txt\n");
                QFile big(src + "/data/big.txt");
                // One megabyte over the 64 named in the message. resize sets the size without the
                // test having to write that much data.
                ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(65 * 1024 * 1024));
            },
            { "import", "tables", "--from", src, "--out", root }, 1, { "Links.tsv:2 [Explains]", "64 MB" } },
        { "a cell from an absolute path",
            [&] { writeFile(links, "Ref\tExplains\n1:1\t@file:/etc/passwd\n"); },
            { "import", "tables", "--from", src, "--out", root }, 1,
            { "Links.tsv:2 [Explains]", "not inside the source folder" } },
        { "a cell from above the source",
            [&] { writeFile(links, "Ref\tExplains\n1:1\t@file:../../q.def\n"); },
            { "import", "tables", "--from", src, "--out", root }, 1,
            { "Links.tsv:2 [Explains]", "not inside the source folder" } },
        { "a cell through a link out of the source",
            [&] {
                writeFile(links, "Ref\tExplains\n1:1\t@file:out.txt\n");
                // The link's own path is inside the source folder and only its target, q.def, is
                // outside, so comparing the path as written would let it through.
                QFile::link(dir.filePath("q.def"), src + "/data/out.txt");
            },
            { "import", "tables", "--from", src, "--out", root }, 1,
            { "Links.tsv:2 [Explains]", "not inside the source folder" } },
        { "a Tanzil file that is not UTF-8, declared so", [&] { writeFile(tanzil, "1|1|\xc7\n"); },
            { "import", "tafseer", "7", "--tanzil", tanzil, "--out", root, "--encoding", "utf-8" }, 1,
            { "t.txt:1", "not UTF-8" } },
        { "a Quran text that is not UTF-8",
            [&] {
                writeFile(dir.filePath("bad.def"),
                    QByteArray(kDef).replace("\xd8\xa7\xd9\x84\xd9\x85", "\xc7\xe1\xe3"));
            },
            { "import", "quran", "--text", dir.filePath("bad.def"), "--divisions", dir.filePath("q.sty"),
                "--out", root },
            1, { "bad.def:3", "UTF-8" } },
        { "an aya twice in a Tanzil file", [&] { writeFile(tanzil, "1|1|أ\n1|2|ب\n1|1|ج\n"); },
            { "import", "tafseer", "7", "--tanzil", tanzil, "--out", root }, 1, { "t.txt:3", "line 1" } },
        { "an aya twice in a table of one record an aya",
            [&] { writeFile(info, "Ref\tHad_\n1:1\tأ\n1:2\tب\n1:1\tج\n"); },
            { "import", "tables", "--from", src, "--out", root }, 1, { "InfoLink.tsv:4", "line 2" } },
        { "a sura name twice",
            [&] { writeFile(src + "/data/Sour.tsv", "SouraName\tSouraNum\nأ\t1\nأ\t2\n"); },
            { "import", "tables", "--from", src, "--out", root }, 1, { "Sour.tsv:3 [SouraName]", "line 2" } },
        { "an empty reference", [&] { writeFile(info, "Ref\tHad_\n1:1\tأ\n\tب\n"); },
            { "import", "tables", "--from", src, "--out", root }, 1, { "InfoLink.tsv:3 [Ref]" } },
        { "a fault found in the work copy names the root",
            [&] {
                writeFile(info, "Ref\tHad_\n1:1\tأ\n");
                // The message must name the missing table under the root the user gave, not under
                // the work folder, whose name contains .import- and means nothing to the user.
                QFile::remove(root + "/data/AlAyat.DAT");
            },
            { "import", "tables", "--from", src, "--out", root }, 1, { root + "/data/AlAyat.DAT" },
            ".import-" },
        { "a root that cannot be copied",
            [&] {
                writeFile(info, "Ref\tHad_\n1:1\tأ\n");
                // A pipe has no content to copy, so the work copy of the root cannot be made. The
                // loop removes it again before the next row.
                ASSERT_EQ(mkfifo(QFile::encodeName(root + "/pipe").constData(), 0600), 0);
            },
            { "import", "tables", "--from", src, "--out", root }, 1, { root, "cannot copy the root" } },
        { "another import at work", {}, { "import", "tafseer", "7", "--tanzil", tanzil, "--out", root }, 1,
            { "another import (process " + pid } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QDir(src).removeRecursively();
        QDir().mkpath(src + "/data");
        // Each row starts from the same root.
        QFile::remove(root + "/pipe");
        // A row may have deleted this table; the tafseer work and the poem recitation are not
        // touched by the rebuild.
        if (!QFile::exists(root + "/data/AlAyat.DAT"))
            SetUp();
        writeFile(tanzil, "1|1|أ\n2|1|ب\n");
        // Declared outside the if so that the lock is held until the import of this row has
        // returned.
        std::unique_ptr<QLockFile> held;
        // Found by its description: changing the text in the row means changing it here too, or
        // the lock is never taken and the import succeeds.
        if (QString(row.what) == "another import at work") {
            held = std::make_unique<QLockFile>(root + ".import-lock");
            ASSERT_TRUE(held->tryLock(0));
        }
        // Calling an empty std::function throws, so rows without a setup are skipped.
        if (row.setup)
            row.setup();
        errText.clear();
        EXPECT_EQ(runCli(row.args, out, err), row.code) << errText.toStdString();
        for (const QString& s : row.says) {
            EXPECT_TRUE(errText.contains(s)) << s.toStdString() << " not in: " << errText.toStdString();
        }
        if (!row.never.isEmpty()) {
            EXPECT_FALSE(errText.contains(row.never)) << errText.toStdString();
        }
        // Skipped for the row that deleted the table itself. For the others the work's second
        // passage still belongs to sura 2, the poem file is there, and no InfoLink table from a
        // refused source has appeared.
        if (QFile::exists(root + "/data/AlAyat.DAT")) {
            EXPECT_EQ(read("Tfsseer/Data/7", "TFSSEER.DAT", 1, "SouraNum").toInt(), 2);
            EXPECT_TRUE(QFile::exists(root + "/sound/100/poem.mp3"));
            EXPECT_FALSE(QFile::exists(root + "/data/InfoLink.DAT"));
        }
        // Releasing the lock removes its file, which would otherwise match root.* below and be
        // counted as a leftover.
        held.reset();
        const QStringList leftovers = QDir(dir.path()).entryList({ "root.*" }, QDir::Dirs | QDir::Files);
        EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(',').toStdString();
    }
}

// An import builds its result in a copy of the root, so links could easily turn into full copies
// of what they point to; the checks on sound/11 and note.txt guard against that.
TEST_F(ImportTest, GuessedEncodingsAreNotedAndLinksInTheRootStayLinks)
{
    // Links in the root: a folder of recordings kept elsewhere and a file.
    const QString elsewhere = dir.filePath("elsewhere");
    writeFile(elsewhere + "/001001.mp3", "audio");
    writeFile(elsewhere + "/note.txt", "kept");
    QDir().mkpath(root + "/sound");
    ASSERT_TRUE(QFile::link(elsewhere, root + "/sound/11"));
    ASSERT_TRUE(QFile::link(elsewhere + "/note.txt", root + "/note.txt"));
    // Leftovers of a killed import.
    QDir().mkpath(dir.filePath("root.import-999999/data"));

    const QString tanzil = dir.filePath("t.txt");
    // Windows-1256 bytes with no --encoding given: the import succeeds on a guess, but has to name
    // the line and the encoding it chose.
    writeFile(tanzil, "1|1|" + Windows1256::encode(QString::fromUtf8("تفسير")) + "\n");
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    ASSERT_EQ(runCli({ "import", "tafseer", "7", "--tanzil", tanzil, "--out", root }, out, err), 0)
        << errText.toStdString();
    EXPECT_TRUE(errText.contains("t.txt:1") && errText.contains("Windows-1256")) << errText.toStdString();
    EXPECT_EQ(read("Tfsseer/Data/7", "TFSSEER.DAT", 0, "Tfsseer").toString(), QString::fromUtf8("تفسير"));
    errText.clear();
    ASSERT_EQ(runCli({ "import", "tafseer", "7", "--tanzil", tanzil, "--out", root, "--encoding", "cp1256" },
                  out, err),
        0);
    // With the encoding declared there is nothing to guess, so the error stream must stay
    // completely empty.
    EXPECT_TRUE(errText.isEmpty()) << errText.toStdString();

    EXPECT_TRUE(QFileInfo(root + "/sound/11").isSymLink());
    EXPECT_TRUE(QFileInfo(root + "/note.txt").isSymLink());
    EXPECT_TRUE(QFile::exists(root + "/sound/11/001001.mp3"));
    // The next import clears away the work folder of one that never finished.
    EXPECT_FALSE(QFile::exists(dir.filePath("root.import-999999")));

    // Importing that reciter gives it a folder of its own; what the link pointed to stays.
    const QString perAya = dir.filePath("per-aya");
    QDir().mkpath(perAya);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/tones.mp3"),
        perAya + "/001002.mp3"));
    ASSERT_EQ(runCli({ "import", "reciter", "11", "--per-aya", perAya, "--out", root }, out, err), 0)
        << errText.toStdString();
    // Had the link been kept, the new recording would have been written through it into the folder
    // elsewhere. The link is replaced, and the old recordings stay where they were.
    EXPECT_FALSE(QFileInfo(root + "/sound/11").isSymLink());
    EXPECT_TRUE(QFile::exists(root + "/sound/11/001002.mp3"));
    EXPECT_TRUE(QFile::exists(elsewhere + "/001001.mp3"));
    EXPECT_TRUE(QFile::exists(elsewhere + "/note.txt"));
}
