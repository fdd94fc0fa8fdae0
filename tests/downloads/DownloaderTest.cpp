/*
 * Runs a Downloader against an HTTP server in the same process and checks what reaches the disk,
 * what is reported and which requests were sent. A Fixture serves the sound files and makes items
 * whose targets lie in a temporary folder; runToEnd starts the items and turns the event loop, on
 * which server and downloader both work, until the run ends. Faults are set for a path before the
 * run that is to meet them. The request log, cut at a size noted beforehand, tells whether a file
 * was asked for again, resumed with Range or left alone.
 */
#include "downloads/Downloader.h"
#include "support/HttpTestServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array. The size check in the Fixture constructor
// reports that for tones.mp3, before the tests compare downloads with it.
QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A missing file reads as empty, so a comparison with served bytes also proves that the file is
// there.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Downloader::Options quick()
{
    Downloader::Options o;
    // The server answers on the test's own event loop: a loaded machine that holds the loop for
    // a moment must not look like a stalled server.
    o.timeoutMs = 5000;
    o.retryWaitMs = 5;
    return o;
}

// Runs the downloader until it finishes (or 20 s pass); returns whether all came.
bool runToEnd(Downloader& d, const QList<DownloadItem>& items)
{
    // Stays false when the 20 s pass, so a run that hangs reads as one that failed.
    bool all = false;
    QEventLoop loop;
    // `loop` is the context of the connection, so the connection goes when this call returns. A
    // downloader used for a second run then cannot call a lambda whose captured locals are gone.
    QObject::connect(&d, &Downloader::finished, &loop, [&](bool ok) {
        all = ok;
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    d.start(items);
    // A run with nothing to wait for may end inside start(). quit() does nothing to a loop that
    // has not begun, so exec() would then sit until the 20 s timer.
    if (d.isRunning())
        loop.exec();
    return all;
}

struct Fixture {
    HttpTestServer server;
    QTemporaryDir dir;
    QByteArray tones = fixture("tones.mp3");
    QByteArray mono = fixture("mono.mp3");
    Fixture()
    {
        EXPECT_TRUE(server.listen());
        EXPECT_GT(tones.size(), 1000);
        server.serve(QStringLiteral("/r/001001.mp3"), tones);
        server.serve(QStringLiteral("/r/001002.mp3"), mono);
        server.serve(QStringLiteral("/r/001003.mp3"), tones);
        server.serve(QStringLiteral("/r/001004.mp3"), mono);
        server.serve(QStringLiteral("/r/001005.mp3"), tones);
        server.serve(QStringLiteral("/text.txt"), QByteArray("not sound at all\n").repeated(100));
    }
    DownloadItem item(const QString& path, bool mp3 = true, const QString& sha = {})
    {
        // mid(1) drops the leading slash, so "/r/001001.mp3" is stored as r/001001.mp3 under the
        // temporary folder and the target mirrors the address.
        return DownloadItem { QUrl(server.base() + path), dir.filePath(path.mid(1)), sha, mp3 };
    }
    // Looks in the two folders that item() fills here: r and, for the empty name, the temporary
    // folder itself. entryList does not go deeper, so a test with another subfolder must add it.
    QStringList leftovers() const
    {
        QStringList parts;
        for (const QString& sub : { QStringLiteral("r"), QString() })
            for (const QString& name :
                QDir(dir.filePath(sub)).entryList({ QStringLiteral("*.part") }, QDir::Files))
                parts << name;
        return parts;
    }
};

} // namespace

TEST(Downloader, FetchesEveryFileByteEqualAndListsTheOneThatIsMissing)
{
    Fixture f;
    f.server.setFault(QStringLiteral("/r/001003.mp3"), HttpTestServer::Fault::NotFound);
    Downloader d;
    d.setOptions(quick());
    QList<DownloadItem> items;
    for (int aya = 1; aya <= 5; ++aya)
        items << f.item(QStringLiteral("/r/00100%1.mp3").arg(aya));
    EXPECT_FALSE(runToEnd(d, items));
    // A file that failed counts as done as well: four came and one did not, which makes five.
    EXPECT_EQ(d.done(), 5);
    ASSERT_EQ(d.failures().size(), 1);
    EXPECT_TRUE(d.failures().first().startsWith(QStringLiteral("001003.mp3: HTTP 404")));
    EXPECT_EQ(readAll(items[0].target), f.tones);
    EXPECT_EQ(readAll(items[1].target), f.mono);
    EXPECT_EQ(readAll(items[4].target), f.tones);
    EXPECT_FALSE(QFile::exists(items[2].target));
    EXPECT_TRUE(f.leftovers().isEmpty());
    EXPECT_EQ(f.server.requestsFor(QStringLiteral("/r/001003.mp3")), 1) << "a 404 is not worth a retry";

    // Again: only the missing file is asked for.
    f.server.setFault(QStringLiteral("/r/001003.mp3"), HttpTestServer::Fault::None);
    const int before = int(f.server.log().size());
    EXPECT_TRUE(runToEnd(d, items));
    // The four files already in place cause no request at all, so the log grows by exactly one
    // line.
    EXPECT_EQ(f.server.log().mid(before), QStringList { QStringLiteral("GET /r/001003.mp3") });
    EXPECT_EQ(readAll(items[2].target), f.tones);
}

TEST(Downloader, ABrokenTransferResumesWithRangeInThisRunAndTheNext)
{
    Fixture f;
    const QString path = QStringLiteral("/r/001001.mp3");
    // The server breaks off after half the body, so the rest starts at byte size / 2. For 5001
    // bytes the integer division gives 2500, and the request must say "bytes=2500-".
    const QString half = QStringLiteral("GET /r/001001.mp3 Range: bytes=%1-").arg(f.tones.size() / 2);
    {
        f.server.setFault(path, HttpTestServer::Fault::DropHalfOnce);
        Downloader d;
        d.setOptions(quick());
        EXPECT_TRUE(runToEnd(d, { f.item(path) }));
        EXPECT_EQ(readAll(f.item(path).target), f.tones);
        EXPECT_TRUE(f.server.log().contains(half)) << f.server.log().join(QLatin1Char('\n')).toStdString();
    }
    // A target that is in place is not fetched again, so it has to go before the second part.
    QFile::remove(f.item(path).target);
    {
        // No retries: the first run leaves half a file behind, the next one asks for the rest.
        f.server.setFault(path, HttpTestServer::Fault::DropHalf);
        Downloader d;
        auto o = quick();
        o.retries = 0;
        d.setOptions(o);
        EXPECT_FALSE(runToEnd(d, { f.item(path) }));
        EXPECT_FALSE(QFile::exists(f.item(path).target));
        EXPECT_EQ(QFile(f.item(path).target + QStringLiteral(".part")).size(), f.tones.size() / 2);
        f.server.setFault(path, HttpTestServer::Fault::None);
        const int before = int(f.server.log().size());
        EXPECT_TRUE(runToEnd(d, { f.item(path) }));
        EXPECT_EQ(f.server.log().mid(before), QStringList { half });
        EXPECT_EQ(readAll(f.item(path).target), f.tones);
        EXPECT_TRUE(f.leftovers().isEmpty());
    }
}

TEST(Downloader, RefusesWhatIsNotTheFileAndKeepsNothingOfIt)
{
    // The sum of tones.mp3: right for 001001.mp3, and wrong for 001002.mp3, which serves mono.mp3.
    // One value thus gives both the accepted and the refused case.
    const QString good = QString::fromLatin1(
        QCryptographicHash::hash(fixture("tones.mp3"), QCryptographicHash::Sha256).toHex());
    struct Case {
        const char* what;
        HttpTestServer::Fault fault;
        const char* path;
        bool mp3;
        QString sha;
        qint64 maxBytes;
        bool ok;
        const char* reason; // start of the failure's reason
    } cases[] = {
        { "ignored Range", HttpTestServer::Fault::IgnoreRange, "/r/001001.mp3", true, good, 0, true, "" },
        { "redirect", HttpTestServer::Fault::Redirect, "/r/001001.mp3", true, good, 0, true, "" },
        { "slow but steady", HttpTestServer::Fault::Slow, "/r/001002.mp3", true, {}, 0, true, "" },
        { "wrong SHA-256", HttpTestServer::Fault::None, "/r/001002.mp3", true, good, 0, false, "SHA-256" },
        { "wrong length", HttpTestServer::Fault::WrongLength, "/r/001001.mp3", true, {}, 0, false, "" },
        { "not MP3", HttpTestServer::Fault::None, "/text.txt", true, {}, 0, false, "not a playable MP3" },
        { "too large", HttpTestServer::Fault::None, "/r/001001.mp3", true, {}, 1000, false, "larger than" },
        { "redirect to a file", HttpTestServer::Fault::RedirectToFile, "/r/001001.mp3", true, {}, 0, false,
            "" },
        { "stalled", HttpTestServer::Fault::Stall, "/r/001001.mp3", true, {}, 0, false, "" },
    };
    for (const Case& c : cases) {
        Fixture f;
        const QString path = QString::fromLatin1(c.path);
        f.server.setFault(path, c.fault);
        const DownloadItem item = f.item(path, c.mp3, c.sha);
        // For "ignored Range": half a file is already there and must not be kept in front.
        if (c.fault == HttpTestServer::Fault::IgnoreRange) {
            QDir().mkpath(QFileInfo(item.target).absolutePath());
            QFile part(item.target + QStringLiteral(".part"));
            ASSERT_TRUE(part.open(QIODevice::WriteOnly));
            // The 300 bytes are a true beginning of the file. If the whole body sent in answer to
            // the Range were appended to them, the result would be 300 bytes too long and miss its
            // sum.
            part.write(f.tones.left(300));
        }
        Downloader d;
        auto o = quick();
        o.retries = 1;
        if (c.maxBytes)
            o.maxFileBytes = c.maxBytes;
        if (c.fault == HttpTestServer::Fault::Stall)
            o.timeoutMs = 300; // the one case that waits for the timeout
        d.setOptions(o);
        EXPECT_EQ(runToEnd(d, { item }), c.ok) << c.what;
        if (c.ok) {
            const QByteArray& served = path.endsWith(QLatin1String("2.mp3")) ? f.mono : f.tones;
            EXPECT_EQ(readAll(item.target), served) << c.what;
            EXPECT_TRUE(f.leftovers().isEmpty()) << c.what;
        } else {
            EXPECT_FALSE(QFile::exists(item.target)) << c.what;
            ASSERT_EQ(d.failures().size(), 1) << c.what;
            // Looked for anywhere in the text, because a failure begins with the file name and
            // gives the reason after it.
            EXPECT_TRUE(d.failures().first().contains(QString::fromLatin1(c.reason)))
                << c.what << ": " << d.failures().first().toStdString();
            // A transfer that broke off or stalled may keep its .part for a later resume, so those
            // two are not checked. In the other cases what came is of no use to a next run.
            if (c.fault != HttpTestServer::Fault::WrongLength && c.fault != HttpTestServer::Fault::Stall) {
                EXPECT_TRUE(f.leftovers().isEmpty()) << c.what;
            }
        }
    }
}

TEST(Downloader, CancelLeavesNoPartialFileAndPauseKeepsWhatCame)
{
    Fixture f;
    QByteArray big = f.tones.repeated(20);
    f.server.serve(QStringLiteral("/big.mp3"), big);
    f.server.setFault(QStringLiteral("/big.mp3"), HttpTestServer::Fault::Slow);
    const DownloadItem item = f.item(QStringLiteral("/big.mp3"), false);

    Downloader d;
    d.setOptions(quick());
    QEventLoop loop;
    QObject::connect(&d, &Downloader::progress, &loop, [&](int, int, qint64 bytes) {
        if (bytes > 4000)
            loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    d.start({ item });
    loop.exec();
    d.pause();
    const qint64 kept = QFile(item.target + QStringLiteral(".part")).size();
    EXPECT_GT(kept, 4000);
    d.resume();
    // Time for the resumed request to reach the server, which needs the event loop to turn; the
    // slow file should still be under way when cancel() comes.
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    // No event loop turns between here and the checks, so cancel() must have stopped the run and
    // removed the .part by the time it returns.
    d.cancel();
    EXPECT_FALSE(d.isRunning());
    EXPECT_FALSE(QFile::exists(item.target));
    EXPECT_TRUE(f.leftovers().isEmpty());
    EXPECT_TRUE(f.server.log().last().contains(QStringLiteral("Range: bytes=%1-").arg(kept)))
        << "resume after a pause asks for the rest";
}

TEST(Downloader, AStartAfterACancelIsNotJoinedByTheRetriesOfTheRunBefore)
{
    Fixture f;
    f.server.setFault(QStringLiteral("/r/001002.mp3"), HttpTestServer::Fault::DropHalf);
    // Eight times the sound, served slowly, keeps the second run busy while the retries of the
    // first would fall due.
    f.server.serve(QStringLiteral("/slow.mp3"), f.tones.repeated(8));
    f.server.setFault(QStringLiteral("/slow.mp3"), HttpTestServer::Fault::Slow);
    Downloader d;
    Downloader::Options options = quick();
    options.retryWaitMs = 100; // the retries of the first run fall due while the second runs
    d.setOptions(options);

    // The first run fails its file and waits to try again; it is cancelled meanwhile.
    d.start({ f.item(QStringLiteral("/r/001002.mp3")) });
    QEventLoop loop;
    QTimer wait;
    QObject::connect(&wait, &QTimer::timeout, &loop, [&] {
        if (!f.server.log().isEmpty())
            loop.quit();
    });
    wait.start(5);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    wait.stop();
    ASSERT_FALSE(f.server.log().isEmpty());
    // 40 ms more let the half body arrive and the failure be noted, yet stay below the 100 ms
    // retry wait, so the cancel falls between the failure and its retry.
    QTimer::singleShot(40, &loop, &QEventLoop::quit);
    loop.exec();
    d.cancel();
    EXPECT_TRUE(f.leftovers().isEmpty());

    // The second run fetches its own file once, and its counts are its own.
    const qsizetype before = f.server.log().size();
    EXPECT_TRUE(runToEnd(d, { f.item(QStringLiteral("/slow.mp3"), false) }));
    QTimer::singleShot(300, &loop, &QEventLoop::quit); // past every retry of the first run
    loop.exec();
    // A retry that outlived the cancel would show here as a second line, for /r/001002.mp3, and
    // could disturb the counts below.
    EXPECT_EQ(f.server.log().mid(before), QStringList { QStringLiteral("GET /slow.mp3") });
    EXPECT_EQ(d.total(), 1);
    EXPECT_EQ(d.done(), 1);
    EXPECT_TRUE(d.failures().isEmpty());
    EXPECT_FALSE(d.isRunning());
    EXPECT_EQ(readAll(f.dir.filePath(QStringLiteral("slow.mp3"))), f.tones.repeated(8));
}
