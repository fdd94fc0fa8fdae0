// What the reader downloaded takes its place beside the shipped content.
#include "downloads/DownloadedContent.h"
#include "reader/UserData.h"
#include "store/ContentRoot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DownloadedContent, AFolderWithItsTableIsReadBeforeTheRoot)
{
    QTemporaryDir home;
    UserData::setDirOverride(home.path());
    EXPECT_EQ(ContentRoot::reciterFolder(QStringLiteral("11")), QStringLiteral(".\\sound\\11"));
    EXPECT_EQ(ContentRoot::tafseerFolder(11), QStringLiteral(".\\Tfsseer\\Data\\11"));

    // A folder without its table (a download that brought nothing whole yet) changes nothing.
    QDir().mkpath(home.filePath(QStringLiteral("content/sound/11")));
    // The unnamed QFile closes at the end of the statement and leaves an empty file; a partial
    // sound alone must not make the folder count.
    QFile(home.filePath(QStringLiteral("content/sound/11/001001.mp3.part"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(ContentRoot::reciterFolder(QStringLiteral("11")), QStringLiteral(".\\sound\\11"));

    // An empty table is enough here: what counts is that the file is there, not what it holds. The
    // tafseer folder follows the same rule with TFSSEER.DAT.
    QFile(home.filePath(QStringLiteral("content/sound/11/QrRead.DAT"))).open(QIODevice::WriteOnly);
    QDir().mkpath(home.filePath(QStringLiteral("content/Tfsseer/Data/11")));
    QFile(home.filePath(QStringLiteral("content/Tfsseer/Data/11/TFSSEER.DAT"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(ContentRoot::reciterFolder(QStringLiteral("11")),
        home.filePath(QStringLiteral("content/sound/11")));
    EXPECT_EQ(ContentRoot::tafseerFolder(11), home.filePath(QStringLiteral("content/Tfsseer/Data/11")));
    // Reciters are looked up one by one: 16 has nothing downloaded and keeps the root's folder
    // while 11 moves.
    EXPECT_EQ(ContentRoot::reciterFolder(QStringLiteral("16")), QStringLiteral(".\\sound\\16"));
    UserData::setDirOverride({});
}
