// The downloads from the command line and their installation, against a server on 127.0.0.1.
#include "FetchRoot.h"
#include "downloads/DownloadJob.h"
#include "reader/UserData.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Fetch, AWholeSuraIsFetchedInstalledAndFetchedAgainOnlyWhereMissing)
{
    FetchRoot f;
    f.server.setFault(QStringLiteral("/r/001002.mp3"), HttpTestServer::Fault::NotFound);
    QString out, err;
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-reciter", "--suras", "1", "--into", f.into.path() },
                  &out, &err),
        1);
    EXPECT_TRUE(out.contains(QStringLiteral("failed\t001002.mp3\tHTTP 404"))) << out.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("001002.mp3"))) << err.toStdString();
    EXPECT_EQ(readAll(f.folder() + QStringLiteral("/001001.mp3")), f.tones);
    EXPECT_FALSE(QFile::exists(f.folder() + QStringLiteral("/002001.mp3"))) << "only sura 1 was asked for";
    EXPECT_EQ(f.segments(), 2) << "the ayas that came are playable";
    EXPECT_EQ(DownloadJob::sourceState(QStringLiteral("test-reciter"), f.into.path())
                  .value(QStringLiteral("state"))
                  .toString(),
        QStringLiteral("partial"));

    f.server.setFault(QStringLiteral("/r/001002.mp3"), HttpTestServer::Fault::None);
    const int before = int(f.server.log().size());
    EXPECT_EQ(
        f.fetch({ f.root.path(), "--source", "test-reciter", "--suras", "1", "--into", f.into.path() }, &out),
        0);
    EXPECT_EQ(f.server.log().mid(before), QStringList { QStringLiteral("GET /r/001002.mp3") });
    EXPECT_EQ(f.segments(), 3);
    EXPECT_EQ(DownloadJob::sourceState(QStringLiteral("test-reciter"), f.into.path())
                  .value(QStringLiteral("state"))
                  .toString(),
        QStringLiteral("installed"));

    // One juz: 2:2 is juz 2.
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-reciter", "--juz", "2", "--into", f.into.path() }),
        0);
    EXPECT_EQ(readAll(f.folder() + QStringLiteral("/002002.mp3")), f.mono);
    EXPECT_FALSE(QFile::exists(f.folder() + QStringLiteral("/002001.mp3")));
    EXPECT_EQ(f.segments(), 4);
}

TEST(Fetch, TheDownloadedReciterIsRecitedInPlaceOfTheShippedOne)
{
    FetchRoot f;
    f.server.serve(QStringLiteral("/r/001002.mp3"), f.tones); // one rate for the whole stream
    UserData::setDirOverride(f.into.path());
    const QString into = f.into.filePath(QStringLiteral("content"));
    ASSERT_EQ(f.fetch({ f.root.path(), "--source", "test-reciter", "--suras", "1", "--into", into }), 0);
    const QString wav = f.into.filePath(QStringLiteral("sura1.wav"));
    QString out, err;
    const int code = [&] {
        QTextStream o(&out), e(&err);
        return runCli({ QStringLiteral("recite"), f.root.path(), QStringLiteral("--reciter"),
                          QStringLiteral("11"), QStringLiteral("--from"), QStringLiteral("1:1"),
                          QStringLiteral("--to"), QStringLiteral("1:3"), QStringLiteral("--wav"), wav },
            o, e);
    }();
    UserData::setDirOverride({});
    ASSERT_EQ(code, 0) << err.toStdString();
    // Three downloaded files of 22050 frames each: what was downloaded is what is heard (the
    // shipped reciter 11 of this root has no files at all).
    EXPECT_TRUE(out.contains(QStringLiteral("66150 frames at 44100 Hz"))) << out.toStdString();
    EXPECT_EQ(QFileInfo(wav).size(), 44 + 66150 * 4);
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
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "test-tafseer", "--into", f.into.path() }, nullptr, &err),
        1);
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
        { { f.root.path(), "--source", "test-reciter", "--suras", "3-4", "--into", f.into.path() }, 1,
            "holds no aya" },
    };
    for (const Case& c : cases) {
        QString out, err;
        EXPECT_EQ(f.fetch(c.args, &out, &err), c.code) << c.says;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.says))) << c.says << ": " << err.toStdString();
    }
    QString out;
    EXPECT_EQ(f.fetch({ "--list", f.root.path(), "--into", f.into.path() }, &out), 0);
    EXPECT_TRUE(
        out.contains(QStringLiteral("test-reciter\trecitation\tA reader (حفص)\tfills 11\tnot installed")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("test-tafseer\ttafseer"))) << out.toStdString();
}

TEST(Fetch, NoNetworkIsToldAtOnceAndChangesNothing)
{
    FetchRoot f;
    const QString catalogue = f.root.writeFile(QStringLiteral("offline.json"),
        R"({"version": 1, "recitations": [
        {"id": "far", "name": "x", "name_en": "x", "url": "http://127.0.0.1:1/{sura:03}{aya:03}.mp3", "fills": 11}]})");
    QString out, err;
    EXPECT_EQ(f.fetch({ f.root.path(), "--source", "far", "--catalogue", catalogue, "--into", f.into.path() },
                  &out, &err),
        1);
    EXPECT_TRUE(err.contains(QStringLiteral("cannot reach 127.0.0.1 (no network?)"))) << err.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("failed\t")), 0)
        << "the other ayas are not tried one by one: " << out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(f.folder() + QStringLiteral("/001001.mp3")));
}

TEST(Fetch, TheShippedCatalogueIsSound)
{
    QStringList problems;
    const DownloadCatalogue c = DownloadCatalogue::load(
        QStringLiteral(TOVANEL_SOURCE_DIR "/content/sources.json"), {}, &problems);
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
    EXPECT_TRUE(problems.first().startsWith(QStringLiteral("mine.json: recitation 1 (a)")))
        << problems.first().toStdString();
}
