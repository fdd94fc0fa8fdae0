// Broken data roots that check once called sound, and the messages of the commands on them.
#include "cli/CliCommands.h"
#include "cli/RootChecker.h"
#include "platform/media/CodecsPlugin.h"
#include "platform/plugins/Plugins.h"
#include "platform/table/PathResolver.h"
#include "platform/table/StoreError.h"
#include "support/DataRoot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The macro must expand to a string literal, as it is joined to the path at compile time; the file
// is then found whatever the working directory is.
const QString kTones = QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/tones.mp3");

// A root with a few ayas, a reciter whose segments lie inside its one file, and a poem folder.
void fill(DataRoot& root)
{
    QList<QVariantMap> ayas;
    for (int id = 1; id <= 3; ++id)
        ayas << QVariantMap { { "id", id }, { "AyaNum", id }, { "SouraNum", 1 }, { "SouraName", "الفاتحة" },
            { "Ayat", QStringLiteral(" آية %1 ").arg(id) } };
    root.table(QStringLiteral("AlAyat.DAT")).rows(ayas);
    root.table(QStringLiteral("SourInfo.DAT"))
        .rows(QList<QVariantMap> {
            { { "SouraName", "الفاتحة" }, { "SouraNum", 1 }, { "Information", "سورة" } } });
    // The positions are milliseconds. A segment of 0 to 100 must lie within the copied file, or
    // the unbroken root would itself have a sound fault.
    root.table(QStringLiteral("sound/11"), QStringLiteral("QrRead.DAT"))
        .rows(QList<QVariantMap> { { { "SouraNum", 1 }, { "AyaNum", 1 }, { "StartPos", 0 }, { "EndPos", 100 },
            { "FileName", "001001.mp3" } } });
    // QFile::copy does not create the target's folder, so the folder has to exist before the copy.
    QDir().mkpath(root.path() + "/sound/11");
    QFile::copy(kTones, root.path() + "/sound/11/001001.mp3");
}

// Write-ahead mode is recorded in the database file itself, so it outlasts the connection. Without
// the side files, the file alone carries the mode, and any side file found after a check was made
// by the check.
void setWal(const QString& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // Closing the last connection brings the log's content back into the database, so the side
    // files are removed after it and not before.
    sqlite3_close(db);
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");
}

} // namespace

TEST(RootCheck, SaysProblemForEveryFaultTheWindowsWouldMeet)
{
    // breakIt spoils a filled root in one way and says must then appear in the report; never, if
    // not empty, is a text that must not appear.
    struct Row {
        const char* what;
        std::function<void(DataRoot&)> breakIt;
        QString says;
        QString never = {};
    };
    // 2 * 1024 * 1024 is 2097152 characters, twice the limit of 1048576 that the report quotes.
    const QString big(2 * 1024 * 1024, QChar(0x0628));
    const Row rows[] = {
        { "a recitation file missing", [](DataRoot& r) { QFile::remove(r.path() + "/sound/11/001001.mp3"); },
            "sound/11/QrRead.DAT: 001001.mp3 is missing" },
        { "a recitation file empty", [](DataRoot& r) { QFile(r.path() + "/sound/11/001001.mp3").resize(0); },
            "001001.mp3 is empty" },
        { "a recitation file that is not MP3",
            [](DataRoot& r) { r.writeFile("sound/11/001001.mp3", QByteArray(4000, 'x')); },
            "001001.mp3 is not an MP3 file" },
        { "a segment beyond its file",
            [](DataRoot& r) {
                // 999999 ms is more than sixteen minutes; the row relies on the copied file being
                // shorter than that.
                r.table(QStringLiteral("sound/11"), QStringLiteral("QrRead.DAT"))
                    .rows(QList<QVariantMap> { { { "SouraNum", 1 }, { "AyaNum", 2 }, { "StartPos", 0 },
                        { "EndPos", 999999 }, { "FileName", "001001.mp3" } } });
            },
            "its segments run to 999999 ms" },
        { "no sound folder", [](DataRoot& r) { QDir(r.path() + "/sound").removeRecursively(); },
            "PROBLEM: sound: missing" },
        { "an aya of megabytes",
            [&big](DataRoot& r) {
                // fill leaves three ayas, so this one is record 4, the number the message must
                // give.
                r.table(QStringLiteral("AlAyat.DAT"))
                    .row(QVariantMap { { "id", 4 }, { "AyaNum", 4 }, { "SouraNum", 1 }, { "Ayat", big } });
            },
            "record 4, field Ayat: 2097152 characters, more than the 1048576" },
        { "sura information without its fields",
            [](DataRoot& r) { r.table(QStringLiteral("SourInfo.DAT")).row(QVariantList {}); },
            "data/SourInfo.DAT: 1 of 2 records have no SouraName" },
        { "a content file in WAL mode", [](DataRoot& r) { setWal(r.dataDir() + "/SourInfo.DAT"); },
            "data/SourInfo.DAT: in write-ahead-log (WAL) mode" },
        { "ayas without sura numbers",
            [](DataRoot& r) {
                // The aya is stored without SouraNum. The report must say so plainly and not with
                // a sura count that contradicts itself.
                r.table(QStringLiteral("AlAyat.DAT")).row(QVariantMap { { "id", 4 }, { "AyaNum", 4 } });
            },
            "1 ayas have no sura number", "114 suras, not 114" },
        { "a folder in a table's place",
            [](DataRoot& r) {
                // mkpath cannot make a folder where a file of that name stands, so the table is
                // removed first.
                QFile::remove(r.dataDir() + "/SourInfo.DAT");
                QDir().mkpath(r.dataDir() + "/SourInfo.DAT");
            },
            "SourInfo.DAT: a folder, not a table file", "disk I/O error" },
    };
    {
        // The unbroken root is checked first: if fill caused a sound/11 problem by itself, the
        // rows on recitations would prove little. The check covers that reciter and makes no claim
        // about the rest of the root.
        DataRoot root;
        fill(root);
        const QString report = RootChecker::check(root.path()).text();
        EXPECT_FALSE(report.contains("PROBLEM: sound/11")) << "a sound reciter is no problem:\n"
                                                           << report.toStdString();
    }
    for (const Row& row : rows) {
        // Adds the row's description to any failure in this pass, since the rows share the same
        // checks.
        SCOPED_TRACE(row.what);
        // Each row gets its own root, so that faults do not pile up and one row's message cannot
        // come from another's.
        DataRoot root;
        fill(root);
        row.breakIt(root);
        const RootReport report = RootChecker::check(root.path());
        EXPECT_FALSE(report.sound());
        EXPECT_TRUE(report.text().contains(row.says)) << report.text().toStdString();
        if (!row.never.isEmpty()) {
            EXPECT_FALSE(report.text().contains(row.never)) << report.text().toStdString();
        }
        // Reading the root, a file in WAL mode among them, leaves nothing beside its files.
        const QStringList beside = QDir(root.dataDir())
                                       .entryList({ "*-wal", "*-shm", "*-journal" }, QDir::Files);
        EXPECT_TRUE(beside.isEmpty()) << beside.join(' ').toStdString();
    }
}

TEST(RootCheck, CommandsTellDataProblemsAndOverlongQueriesPlainly)
{
    DataRoot root;
    // The table exists but is empty, so show meets a fault of the data: exit code 1 and no usage
    // text. The two overlong queries are faults of the call: exit code 2 with usage.
    root.table(QStringLiteral("AlAyat.DAT")).rows(QList<QVariantMap> {});
    struct Row {
        QStringList args;
        int code;
        QString says;
        bool usage;
    };
    const QString longTerm(60000, QChar(0x0628));
    // 1001 one-letter words with 1000 blanks between them make 2001 characters, which is over the
    // limit of 2000 as well; the row expects the word count to be the one reported.
    const QString manyWords = QStringList(1001, QStringLiteral("ب")).join(' ');
    const Row rows[] = {
        { { "show", root.path(), "2:255" }, 1, "AlAyat.DAT: the table holds no aya", false },
        { { "search", root.path(), longTerm }, 2, "the query has 60000 characters; at most 2000", true },
        { { "search", root.path(), manyWords }, 2, "the query has 1001 words; at most 200", true },
    };
    for (const Row& row : rows) {
        QString outText, errText;
        QTextStream out(&outText), err(&errText);
        EXPECT_EQ(runCli(row.args, out, err), row.code) << errText.toStdString();
        // The stream is still alive here, so it is flushed before its text is read.
        err.flush();
        EXPECT_TRUE(errText.contains(row.says)) << errText.toStdString();
        EXPECT_EQ(errText.contains("usage:"), row.usage) << errText.toStdString();
    }
    // A folder that is not there is named in full, not as the program spelled it.
    try {
        // The path is given relative and with a backslash; the error must carry the absolute path
        // without the leading dot. The call has to throw, hence the failure on the line after it.
        PathResolver::resolveFolder(QStringLiteral(".\\no-such-data"));
        ADD_FAILURE();
    } catch (const StoreError& e) {
        EXPECT_EQ(e.file(), QDir::current().absoluteFilePath("no-such-data"));
    }
}

// Without the codecs plugin no sound file decodes: the check and the import name the missing
// library, and no file is called a bad MP3 for it.
TEST(RootCheck, WithoutTheCodecsPluginTheLibraryIsNamedAndNoSoundFileBlamed)
{
    DataRoot root;
    fill(root);
    // A second reciter with the same file gives the check a second occasion to name the library;
    // the count of 1 below shows that it does not repeat itself.
    QDir().mkpath(root.path() + "/sound/16");
    root.table(QStringLiteral("sound/16"), QStringLiteral("QrRead.DAT"))
        .rows(QList<QVariantMap> { { { "SouraNum", 1 }, { "AyaNum", 1 }, { "StartPos", 0 }, { "EndPos", 100 },
            { "FileName", "001001.mp3" } } });
    QFile::copy(kTones, root.path() + "/sound/16/001001.mp3");
    // Pointing the plugin folder at an empty directory makes the codecs library impossible to
    // find. The library path is asked for after the override, so it is the one the messages are
    // expected to hold.
    const QTemporaryDir noPlugins;
    Plugins::setFolderOverride(noPlugins.path());
    const QString library = Plugins::libraryPath(CodecsPlugin::name);

    const RootReport report = RootChecker::check(root.path());
    const QString text = report.text();
    EXPECT_FALSE(report.sound());
    EXPECT_EQ(text.count(library), 1) << "told once for both reciters:\n" << text.toStdString();
    EXPECT_FALSE(text.contains("not an MP3 file")) << text.toStdString();

    // The import runs under the same override with a good MP3, so the missing library is the fault
    // it has to report.
    QTemporaryDir perAya;
    QFile::copy(kTones, perAya.filePath("001002.mp3"));
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    EXPECT_EQ(
        runCli({ "import", "reciter", "12", "--per-aya", perAya.path(), "--out", root.path() }, out, err), 1);
    EXPECT_TRUE(errText.contains(library)) << errText.toStdString();
    EXPECT_FALSE(errText.contains("not a readable MP3")) << errText.toStdString();
    // The override is shared by the whole process, so it is cleared for the tests that follow. The
    // checks since it was set are EXPECT and not ASSERT, so a failed one still reaches this line.
    Plugins::setFolderOverride({});
}
