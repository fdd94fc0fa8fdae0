/*
 * Checks how a versioned JSON file is loaded and saved, with real files in temporary folders. Each
 * test prepares a file on disk, loads it, and looks at the status, because what load() found
 * decides whether save() may write. A missing or corrupt file can be saved afresh, the corrupt one
 * after being moved aside, while a newer or unreadable one makes save() refuse. The bytes are then
 * read back without the class, so that it does not vouch for itself.
 */
#include "platform/files/SafeJsonFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty bytes as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it; a failure leaves only this helper, not the calling
// test. The file is closed on return, so the bytes are on disk before the test loads them.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Carries no version: the one found after loading was put in by save().
QJsonObject note(const QString& text) { return QJsonObject { { QStringLiteral("text"), text } }; }

} // namespace

TEST(SafeJsonFile, SavesLoadsAndKeepsThePreviousVersion)
{
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so the first save has to create it.
    const QString path = dir.filePath(QStringLiteral("sub/notes.json"));
    SafeJsonFile file(path, 1);
    EXPECT_TRUE(file.load().isEmpty());
    EXPECT_EQ(file.status(), SafeJsonFile::Status::Missing);

    // Two saves are needed: the first has no earlier version to keep, the second turns it into the
    // backup.
    ASSERT_TRUE(file.save(note(QStringLiteral("أول"))));
    ASSERT_TRUE(file.save(note(QStringLiteral("ثان"))));

    SafeJsonFile again(path, 1);
    const QJsonObject data = again.load();
    EXPECT_EQ(again.status(), SafeJsonFile::Status::Loaded);
    EXPECT_EQ(data.value(QStringLiteral("text")).toString(), QStringLiteral("ثان"));
    EXPECT_EQ(data.value(QStringLiteral("version")).toInt(), 1);
    const QJsonObject backup = QJsonDocument::fromJson(readAll(file.backupPath())).object();
    EXPECT_EQ(backup.value(QStringLiteral("text")).toString(), QStringLiteral("أول"));
    // Nothing but the file and its backup is left in the folder (no temporary files).
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files).size(), 2);
}

TEST(SafeJsonFile, ACorruptFileIsMovedAsideAndNeverOverwritten)
{
    // Cases that must never be taken for an empty record and written over.
    const QByteArray cases[] = { "{\"text\": \"cut off", "[1, 2]", "\xff\xfe garbage", "" };
    // The cases are cut-off JSON, valid JSON that is not an object, bytes that are no JSON, and an
    // empty file. Each gets its own folder, so no moved copy meets another.
    for (const QByteArray& bytes : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.json"));
        writeAll(path, bytes);
        SafeJsonFile file(path, 1);
        EXPECT_TRUE(file.load().isEmpty()) << bytes.constData();
        EXPECT_EQ(file.status(), SafeJsonFile::Status::Corrupt) << bytes.constData();
        EXPECT_FALSE(file.message().isEmpty());
        EXPECT_EQ(readAll(file.movedTo()), bytes);
        // Saving is allowed here because the bad file has already left the path.
        ASSERT_TRUE(file.save(note(QStringLiteral("جديد"))));
        EXPECT_EQ(readAll(file.movedTo()), bytes) << "the corrupt copy stays as it was";
    }
}

TEST(SafeJsonFile, RefusesToWriteOverWhatItCouldNotReadOrDoesNotKnow)
{
    QTemporaryDir dir;
    const QString newer = dir.filePath(QStringLiteral("newer.json"));
    writeAll(newer, R"({"version": 7, "text": "from the future"})");
    SafeJsonFile file(newer, 1);
    // Version 7 is above the 1 this object knows: the data is still handed over, but saving would
    // replace what a newer program wrote.
    EXPECT_EQ(file.load().value(QStringLiteral("text")).toString(), QStringLiteral("from the future"));
    EXPECT_EQ(file.status(), SafeJsonFile::Status::Newer);
    QString error;
    EXPECT_FALSE(file.save(note(QStringLiteral("x")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(readAll(newer).contains("from the future"));

    // A folder where the file should be: unreadable, not corrupt; nothing is moved or written.
    const QString folder = dir.filePath(QStringLiteral("folder.json"));
    // A directory under the file's name exists but cannot be opened as a file, which gives a read
    // failure without relying on permissions.
    QDir().mkpath(folder);
    SafeJsonFile odd(folder, 1);
    odd.load();
    EXPECT_EQ(odd.status(), SafeJsonFile::Status::Unreadable);
    EXPECT_FALSE(odd.save(note(QStringLiteral("x"))));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}
