// The downloads from the command line and their installation, against a server on 127.0.0.1.
#include "cli/CliCommands.h"
#include "downloads/DownloadJob.h"
#include "platform/table/Table.h"
#include "support/DataRoot.h"
#include "support/HttpTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

namespace {

QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Suras 1 (3 ayas) and 2 (2 ayas); juz 1 holds 1:1-2:1, juz 2 holds 2:2.
struct FetchRoot {
    DataRoot root;
    HttpTestServer server;
    QTemporaryDir into;
    QString catalogue;
    QByteArray tones = fixture("tones.mp3");
    QByteArray mono = fixture("mono.mp3");

    FetchRoot()
    {
        root.table(QStringLiteral("AlAyat.DAT"))
            .rows(QList<QVariantMap> {
                { { "id", 1 }, { "SouraNum", 1 }, { "AyaNum", 1 }, { "SouraName", "الفاتحة" } },
                { { "id", 2 }, { "SouraNum", 1 }, { "AyaNum", 2 }, { "SouraName", "الفاتحة" } },
                { { "id", 3 }, { "SouraNum", 1 }, { "AyaNum", 3 }, { "SouraName", "الفاتحة" } },
                { { "id", 4 }, { "SouraNum", 2 }, { "AyaNum", 1 }, { "SouraName", "البقرة" } },
                { { "id", 5 }, { "SouraNum", 2 }, { "AyaNum", 2 }, { "SouraName", "البقرة" } },
            });
        root.table(QStringLiteral("Parts Number.DAT"))
            .rows(QList<QVariantList> { { 1, 1, 1, 1 }, { 2, 1, 1, 1 }, { 3, 1, 1, 1 }, { 4, 1, 1, 2 }, { 5, 2, 3, 1 } });
        EXPECT_TRUE(server.listen());
        for (const char* name : { "001001", "001003", "002001" })
            server.serve(QStringLiteral("/r/%1.mp3").arg(QString::fromLatin1(name)), tones);
        for (const char* name : { "001002", "002002" })
            server.serve(QStringLiteral("/r/%1.mp3").arg(QString::fromLatin1(name)), mono);
        server.serve(QStringLiteral("/t/jalalayn.txt"),
            QStringLiteral("# a comment\n1|1|تفسير الآية الأولى\n1|2|تفسير الثانية\n\n2|2|تفسير آية من البقرة\n").toUtf8());
        QJsonObject cat {
            { "version", 1 },
            { "recitations",
                QJsonArray { QJsonObject { { "id", "test-reciter" }, { "name", "قارئ" }, { "name_en", "A reader" },
                    { "riwaya", "حفص" }, { "url", server.base() + "/r/{sura:03}{aya:03}.mp3" }, { "fills", 11 } } } },
            { "texts",
                QJsonArray { QJsonObject { { "id", "test-tafseer" }, { "name", "تفسير" }, { "name_en", "A tafseer" },
                    { "kind", "tafseer" }, { "language", "ar" }, { "work", 11 }, { "format", "tanzil-txt" },
                    { "url", server.base() + "/t/jalalayn.txt" }, { "licence", "test" }, { "attribution", "test" } } } },
        };
        catalogue = root.writeFile(QStringLiteral("sources.json"), QJsonDocument(cat).toJson());
    }

    // Runs the command on a thread of its own: the server answers on this one.
    int fetch(QStringList args, QString* outText = nullptr, QString* errText = nullptr)
    {
        args = QStringList { QStringLiteral("fetch") } + args;
        QString o, e;
        std::atomic<bool> done = false;
        int code = -1;
        std::thread worker([&] {
            {
                QTextStream out(&o), err(&e);
                code = runCli(args, out, err);
            }
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        worker.join();
        if (outText)
            *outText = o;
        if (errText)
            *errText = e;
        return code;
    }
    QString folder() const { return into.filePath(QStringLiteral("sound/11")); }
    int segments() const
    {
        Table t;
        t.setFolder(folder());
        t.setTableName(QStringLiteral("QrRead.DAT"));
        t.open();
        return t.recordCount();
    }
};

} // namespace

TEST(Fetch, AWholeSuraIsFetchedInstalledAndFetchedAgainOnlyWhereMissing)
{
    FetchRoot f;
    f.server.setFault(QStringLiteral("/r/001002.mp3"), HttpTestServer::Fault::NotFound);
    QString out, err;
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-reciter", "--suras", "1", "--into", f.into.path() }, &out, &err), 1);
    EXPECT_TRUE(out.contains(QStringLiteral("failed\t001002.mp3\tHTTP 404"))) << out.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("001002.mp3"))) << err.toStdString();
    EXPECT_EQ(readAll(f.folder() + QStringLiteral("/001001.mp3")), f.tones);
    EXPECT_FALSE(QFile::exists(f.folder() + QStringLiteral("/002001.mp3"))) << "only sura 1 was asked for";
    EXPECT_EQ(f.segments(), 2) << "the ayas that came are playable";
    EXPECT_EQ(DownloadJob::sourceState(QStringLiteral("test-reciter"), f.into.path()).value(QStringLiteral("state")).toString(),
        QStringLiteral("partial"));

    f.server.setFault(QStringLiteral("/r/001002.mp3"), HttpTestServer::Fault::None);
    const int before = int(f.server.log().size());
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-reciter", "--suras", "1", "--into", f.into.path() }, &out), 0);
    EXPECT_EQ(f.server.log().mid(before), QStringList { QStringLiteral("GET /r/001002.mp3") });
    EXPECT_EQ(f.segments(), 3);
    EXPECT_EQ(DownloadJob::sourceState(QStringLiteral("test-reciter"), f.into.path()).value(QStringLiteral("state")).toString(),
        QStringLiteral("installed"));

    // One juz: 2:2 is juz 2.
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-reciter", "--juz", "2", "--into", f.into.path() }), 0);
    EXPECT_EQ(readAll(f.folder() + QStringLiteral("/002002.mp3")), f.mono);
    EXPECT_FALSE(QFile::exists(f.folder() + QStringLiteral("/002001.mp3")));
    EXPECT_EQ(f.segments(), 4);
}

TEST(Fetch, ATafseerTextBecomesTheWorksTable)
{
    FetchRoot f;
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-tafseer", "--into", f.into.path() }), 0);
    Table t;
    t.setFolder(f.into.filePath(QStringLiteral("Tfsseer/Data/11")));
    t.setTableName(QStringLiteral("TFSSEER.DAT"));
    t.open();
    ASSERT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.valueAt(2, u"SouraNum").toInt(), 2);
    EXPECT_EQ(t.valueAt(2, u"Tfsseer").toString(), QStringLiteral("تفسير آية من البقرة"));

    // A text that names an aya twice is refused whole; the installed work stays as it was.
    f.server.serve(QStringLiteral("/t/jalalayn.txt"), QByteArray("1|1|a\n1|1|b\n"));
    QString err;
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-tafseer", "--into", f.into.path() }, nullptr, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("aya 1:1 again"))) << err.toStdString();
    t.close();
    t.open();
    EXPECT_EQ(t.recordCount(), 3);
}

TEST(Fetch, UsageAndDataProblemsAreTold)
{
    FetchRoot f;
    struct Case {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        { { "--source", "test-reciter" }, 2, "needs ROOT" },
        { { f.root.path(), "--source", "test-reciter", "--suras", "x" }, 2, "--suras x" },
        { { f.root.path(), "--source", "test-reciter", "--juz", "31" }, 2, "--juz 31" },
        { { f.root.path(), "--source", "test-reciter", "--suras", "1", "--juz", "1" }, 2, "exclude" },
        { { f.root.path(), "--source", "nobody", "--into", f.into.path() }, 1, "no source \"nobody\"" },
        { { f.root.path() + "/absent", "--source", "test-reciter" }, 1, "not a data root" },
        { { f.root.path(), "--source", "test-reciter", "--suras", "3-4", "--into", f.into.path() }, 1, "holds no aya" },
    };
    for (const Case& c : cases) {
        QString out, err;
        EXPECT_EQ(f.fetch(c.args, &out, &err), c.code) << c.says;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.says))) << c.says << ": " << err.toStdString();
    }
    QString out;
    EXPECT_EQ(f.fetch({ "--list", f.root.path(), "--into", f.into.path() }, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("test-reciter\trecitation\tA reader (حفص)\tfills 11\tnot installed")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("test-tafseer\ttafseer"))) << out.toStdString();
}

TEST(Fetch, TheShippedCatalogueIsSound)
{
    QStringList problems;
    const DownloadCatalogue c = DownloadCatalogue::load(QStringLiteral(TOVANEL_SOURCE_DIR "/content/sources.json"), {}, &problems);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(c.recitations().size(), 5);
    for (const RecitationSource& r : c.recitations())
        EXPECT_FALSE(r.listedIn.isEmpty()) << r.id.toStdString();
    // A bad entry is named and skipped; the good ones stay.
    const DownloadCatalogue bad = DownloadCatalogue::parse(R"({"version": 1, "recitations": [
        {"id": "a", "name": "x", "name_en": "x", "url": "file:///etc/{sura:03}{aya:03}"},
        {"id": "b", "name": "x", "name_en": "x", "url": "https://h/{sura:03}{aya:03}.mp3", "fills": 11}]})",
        QStringLiteral("mine.json"), &problems);
    ASSERT_EQ(bad.recitations().size(), 1);
    EXPECT_EQ(bad.recitations().first().id, QStringLiteral("b"));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().startsWith(QStringLiteral("mine.json: recitation 1 (a)"))) << problems.first().toStdString();
}
