// The reader's memorisation records: written, read back, merged, never lost.
#include "memorise/MemoriseRecords.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

MemoriseEvent event(int day, int second, MemoriseEvent::Kind kind = MemoriseEvent::Knew, int right = 0,
    int words = 0)
{
    return { QDate(2026, 3, 1).addDays(day), QTime(8, 0).addSecs(second), kind, right, words };
}

class Records : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("memorisation.json")); }
};

TEST_F(Records, WrittenAndReadBack)
{
    {
        MemoriseRecords r(path());
        r.load();
        EXPECT_TRUE(r.message().isEmpty());
        ASSERT_TRUE(r.add(2, 255, event(0, 0)));
        ASSERT_TRUE(r.add(2, 255, event(1, 0, MemoriseEvent::Test, 40, 50)));
        ASSERT_TRUE(r.add(114, 1, event(0, 5, MemoriseEvent::Missed)));
        ASSERT_TRUE(r.add(114, 1, event(0, 5, MemoriseEvent::Missed))); // the same result once
    }
    MemoriseRecords back(path());
    back.load();
    EXPECT_EQ(back.events(2, 255),
        (QList<MemoriseEvent> { event(0, 0), event(1, 0, MemoriseEvent::Test, 40, 50) }));
    EXPECT_EQ(back.events(114, 1), QList<MemoriseEvent> { event(0, 5, MemoriseEvent::Missed) });
    EXPECT_EQ(back.review(2, 255).box, 0); // the test of 40/50 failed the second day

    // The documented format, with its version; the previous version kept beside it.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(o.value(QStringLiteral("version")).toInt(), 1);
    const QJsonObject first = o.value(QStringLiteral("ayas"))
                                  .toObject()
                                  .value(QStringLiteral("2:255"))
                                  .toArray()
                                  .at(1)
                                  .toObject();
    EXPECT_EQ(first.value(QStringLiteral("date")).toString(), QStringLiteral("2026-03-02"));
    EXPECT_EQ(first.value(QStringLiteral("time")).toString(), QStringLiteral("08:00:00"));
    EXPECT_EQ(first.value(QStringLiteral("result")).toString(), QStringLiteral("test"));
    EXPECT_EQ(first.value(QStringLiteral("right")).toInt(), 40);
    EXPECT_TRUE(QFile::exists(path() + QStringLiteral(".bak")));
}

TEST_F(Records, CorruptFileMovedAsideAndRecordsStartEmpty)
{
    QFile bad(path());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{ \"version\": 1, \"ayas\": { \"1:1\": [");
    bad.close();

    MemoriseRecords r(path());
    r.load();
    EXPECT_FALSE(r.message().isEmpty());
    EXPECT_TRUE(r.ayas().empty());
    const QStringList aside = QDir(dir.path()).entryList({ QStringLiteral("memorisation.json.corrupt-*") });
    ASSERT_EQ(aside.size(), 1);
    QFile moved(dir.filePath(aside.first()));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArray("{ \"version\": 1, \"ayas\": { \"1:1\": ["));

    // The program goes on: the next result starts a new file.
    ASSERT_TRUE(r.add(1, 1, event(0, 0)));
    MemoriseRecords back(path());
    back.load();
    EXPECT_EQ(back.events(1, 1).size(), 1);
}

TEST_F(Records, NewerFileIsReadButNeverWrittenOver)
{
    QFile newer(path());
    ASSERT_TRUE(newer.open(QIODevice::WriteOnly));
    newer.write(
        R"({"version": 9, "ayas": {"1:2": [{"date": "2026-03-01", "time": "08:00:00", "result": "knew"}]}})");
    newer.close();
    MemoriseRecords r(path());
    r.load();
    EXPECT_EQ(r.events(1, 2).size(), 1);
    EXPECT_FALSE(r.add(1, 3, event(0, 0)));
    MemoriseRecords back(path());
    back.load();
    EXPECT_TRUE(back.events(1, 3).isEmpty());
}

TEST_F(Records, ImportMergesByAyaAndDate)
{
    MemoriseRecords mine(path());
    mine.load();
    mine.add(1, 1, event(0, 0));
    mine.add(1, 2, event(0, 10));

    const QString otherPath = dir.filePath(QStringLiteral("other.json"));
    MemoriseRecords other(otherPath);
    other.load();
    other.add(1, 1, event(0, 0)); // held already
    other.add(1, 1, event(3, 0, MemoriseEvent::Missed)); // a later day
    other.add(2, 7, event(1, 0)); // another aya
    const QString exported = dir.filePath(QStringLiteral("export.json"));
    ASSERT_TRUE(other.exportTo(exported));

    QString error;
    EXPECT_EQ(mine.importFrom(exported, &error), 2) << error.toStdString();
    EXPECT_EQ(mine.importFrom(exported, &error), 0); // a second import adds nothing
    MemoriseRecords back(path());
    back.load();
    EXPECT_EQ(back.events(1, 1), (QList<MemoriseEvent> { event(0, 0), event(3, 0, MemoriseEvent::Missed) }));
    EXPECT_EQ(back.events(1, 2).size(), 1);
    EXPECT_EQ(back.events(2, 7).size(), 1);

    // A file that is not a record is refused and left as it is.
    const QString junk = dir.filePath(QStringLiteral("junk.json"));
    QFile j(junk);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.write("not json");
    j.close();
    EXPECT_EQ(mine.importFrom(junk, &error), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFile::exists(junk));
}

// A program killed while it records loses nothing but the result it was writing: the file
// always reads, and holds every result up to the last one written whole.
TEST_F(Records, KillDuringWritesLosesOnlyTheWriteUnderWay)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MemoriseRecords r(path());
        r.load();
        for (int i = 0;; ++i)
            r.add(1 + i % 7, 1, event(i / 7, i % 7));
    }
    // Let it write for a while, then kill it wherever it is.
    usleep(400 * 1000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    MemoriseRecords back(path());
    back.load();
    ASSERT_TRUE(back.message().isEmpty()) << back.message().toStdString();
    int total = 0;
    for (const auto& [key, list] : back.ayas())
        total += int(list.size());
    ASSERT_GT(total, 0);
    // Exactly the first `total` results, none skipped.
    for (int i = 0; i < total; ++i)
        EXPECT_TRUE(back.events(1 + i % 7, 1).contains(event(i / 7, i % 7))) << i;
}

} // namespace
