// One download job used for one source after another, as the window or a script may.
#include "downloads/DownloadJob.h"
#include "FetchRoot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

struct Ended {
    bool ok = false;
    QStringList failures;
};

// Starts the job and lets the event loop run until it ends (or 20 s pass).
Ended run(DownloadJob& job, const QString& source, const DownloadJob::Selection& selection = {})
{
    Ended ended;
    bool done = false;
    const QMetaObject::Connection c = QObject::connect(&job, &DownloadJob::finished,
        [&](bool ok, const QStringList& failures) {
            ended = { ok, failures };
            done = true;
        });
    QString error;
    EXPECT_TRUE(job.start(source, selection, &error)) << error.toStdString();
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QObject::disconnect(c);
    EXPECT_TRUE(done) << source.toStdString();
    return ended;
}

} // namespace

TEST(DownloadJob, AJobStartedAgainBeginsCleanAndRefusesASecondRunWhileOneGoes)
{
    FetchRoot f;
    QStringList problems;
    DownloadJob job(DownloadCatalogue::load(f.catalogue, {}, &problems), f.root.path(), f.into.path());
    ASSERT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    DownloadJob::Selection firstSura;
    firstSura.toSura = 1;

    // A translation that misses an aya fails and installs nothing.
    f.server.serve(QStringLiteral("/tr/de.txt"), "1|1|eins\n");
    Ended ended = run(job, QStringLiteral("test-translation-de"));
    EXPECT_FALSE(ended.ok);
    EXPECT_FALSE(ended.failures.isEmpty());
    EXPECT_EQ(DownloadJob::sourceState(QStringLiteral("test-translation-de"), f.into.path())
                  .value(QStringLiteral("state"))
                  .toString(),
        QStringLiteral("failed"));

    // The same job then fetches a recitation as a recitation, with no failure of the text before.
    ended = run(job, QStringLiteral("test-reciter"), firstSura);
    EXPECT_TRUE(ended.ok) << ended.failures.join(u'\n').toStdString();
    EXPECT_TRUE(ended.failures.isEmpty());
    EXPECT_EQ(f.segments(), 3);
    const QJsonObject reciter = DownloadJob::sourceState(QStringLiteral("test-reciter"), f.into.path());
    EXPECT_EQ(reciter.value(QStringLiteral("state")).toString(), QStringLiteral("installed"));
    EXPECT_EQ(reciter.value(QStringLiteral("files")).toInt(), 3);
    EXPECT_EQ(job.downloader().total(), 3);

    // And the translation again, now whole: its own state, nothing left beside the tables.
    f.server.serve(QStringLiteral("/tr/de.txt"), f.germanText);
    ended = run(job, QStringLiteral("test-translation-de"));
    EXPECT_TRUE(ended.ok) << ended.failures.join(u'\n').toStdString();
    EXPECT_EQ(job.downloader().total(), 1);
    EXPECT_EQ(QDir(f.into.filePath(QStringLiteral("Translation")))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("de") });

    // While a run goes on, another start is refused and the run goes on untouched.
    f.server.setFault(QStringLiteral("/r/002001.mp3"), HttpTestServer::Fault::Slow);
    DownloadJob::Selection secondSura;
    secondSura.fromSura = secondSura.toSura = 2;
    bool done = false, ok = false;
    QObject::connect(&job, &DownloadJob::finished, [&](bool allOk, const QStringList&) {
        ok = allOk;
        done = true;
    });
    QString error;
    ASSERT_TRUE(job.start(QStringLiteral("test-reciter"), secondSura, &error)) << error.toStdString();
    EXPECT_FALSE(job.start(QStringLiteral("test-tafseer"), {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("already running"))) << error.toStdString();
    EXPECT_EQ(job.sourceId(), QStringLiteral("test-reciter"));
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(done && ok);
    EXPECT_EQ(f.segments(), 5);
    EXPECT_FALSE(QFileInfo::exists(f.into.filePath(QStringLiteral("Tfsseer"))));
}
