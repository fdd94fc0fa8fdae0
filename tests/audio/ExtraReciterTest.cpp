// A recitation the reader downloaded that fills none of the nineteen choices: listed after them,
// offered on the suras it has, chosen and recited like any other.
#include "audio/BrowserRecitation.h"
#include "audio/ExtraReciters.h"
#include "audio/RecitationRoot.h"

#include "browser/TFrmBrowser.h"
#include "downloads/DownloadJob.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "reader/UserData.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString prefix = QStringLiteral("قراءة صوتية :  ");
const QString fallback = QStringLiteral("القراءة المختارة غير متوفرة .. سيتم التحول إلى قراءة حفص عن عاصم");

class ExtraReciter : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserData::setDirOverride(home.path());
        shell.addSegments(11, { { 1, 1, 0, 200, "001.mp3" } });
        shell.addAudio("sound/11", "tones.mp3", "001.mp3");
        shell.start();
        // As a download leaves it: one file per aya, the table built from them, its names.
        folder = home.filePath(QStringLiteral("content/sound/husary-128"));
        QDir().mkpath(folder);
        for (const char* name : { "001001.mp3", "001002.mp3", "005001.mp3" })
            QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/tones.mp3"),
                folder + QLatin1Char('/') + QLatin1String(name));
        QString error;
        ASSERT_EQ(DownloadJob::writeSegmentTable(folder, shell.root.path(), &error), 3)
            << error.toStdString();
        ExtraReciters::writeInfo(folder, QStringLiteral("محمود خليل الحصري"), QStringLiteral("Husary"),
            QStringLiteral("حفص عن عاصم"));
        r = shell.recitation();
        // Downloaded while the program runs: the menu reads it when it opens.
        emit r->N50->menu()->aboutToShow();
    }
    void TearDown() override { UserData::setDirOverride({}); }

    QTemporaryDir home;
    RecitationRoot shell;
    QString folder;
    BrowserRecitation* r = nullptr;
};

TEST_F(ExtraReciter, IsListedAfterTheNineteenAndOfferedOnTheSurasItHas)
{
    const QList<QAction*> items = r->N50->menu()->actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items[items.size() - 3]->objectName(), QStringLiteral("N24"));
    EXPECT_TRUE(items[items.size() - 2]->isSeparator());
    QAction* extra = items.last();
    EXPECT_EQ(extra->objectName(), QStringLiteral("reciter-husary-128"));
    EXPECT_EQ(extra->text(), QStringLiteral("محمود خليل الحصري — حفص عن عاصم"));

    struct Case {
        int sura;
        bool offered;
        int choicesOffered; // of the nineteen, unchanged
    } cases[] = { { 1, true, 19 }, { 2, false, 19 }, { 5, true, 2 }, { 114, false, 2 } };
    for (const Case& c : cases) {
        RecitationRoot::go(c.sura, 1);
        EXPECT_EQ(extra->isEnabled(), c.offered) << "sura " << c.sura;
        int enabled = 0;
        for (QAction* a : items)
            enabled += !a->isSeparator() && a != extra && a->isEnabled();
        EXPECT_EQ(enabled, c.choicesOffered) << "sura " << c.sura;
    }
    // Opening the menu again does not list it twice.
    emit r->N50->menu()->aboutToShow();
    EXPECT_EQ(r->N50->menu()->actions().size(), items.size());
}

TEST_F(ExtraReciter, IsRecitedFromTheReadersFolderAndKeptWhereItHasTheSura)
{
    RecitationRoot::go(1, 2);
    r->extraReciterItem(QStringLiteral("husary-128"))->trigger();
    EXPECT_EQ(shell.label()->text(), prefix + QStringLiteral("محمود خليل الحصري — حفص عن عاصم"));
    NullAudioOutput* out = shell.output();
    shell.button("btn4")->click();
    EXPECT_TRUE(r->MediaPlayer1->isPlaying());
    EXPECT_EQ(QDir::cleanPath(r->MediaPlayer1->fileName()), folder + QStringLiteral("/001002.mp3"));
    shell.playToEnd();
    EXPECT_EQ(out->framesReceived(), 22050) << "the whole file: 500 ms at 44.1 kHz";

    // Sura 5 it has: no fallback; sura 114 it lacks: the fallback to the default, once.
    RecitationRoot::go(5, 1);
    EXPECT_TRUE(shell.dialogs().texts().isEmpty());
    EXPECT_EQ(r->ReciterCode, QStringLiteral("husary-128"));
    RecitationRoot::go(114, 1);
    EXPECT_EQ(shell.dialogs().texts(), QStringList { fallback });
    EXPECT_EQ(r->ReciterCode, QStringLiteral("11"));
}

} // namespace
