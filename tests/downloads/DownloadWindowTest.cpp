// The download window through its named controls, against a server on 127.0.0.1.
#include "FetchRoot.h"
#include "browser/TranslationPane.h"
#include "downloads/DownloadJob.h"
#include "downloads/TFrmDownloads.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "reader/UserData.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Lets the event loop run until `done` holds or 10 s pass.
template <typename F> bool waitFor(F done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition met by the last round of events still counts
    // when the time ran out in that round.
    return done();
}

// findChild searches the whole tree below `w` and gives null when nothing there has both this name
// and this type. The callers use the pointer at once, so the names in the tests must match the
// window's object names exactly.
template <typename T> T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

// Selects the source's row in the list, on which the buttons then act. ASSERT_NE needs a function
// that returns void and leaves this helper alone, so after a failure the calling test goes on with
// the selection it had.
void choose(TFrmDownloads& w, const QString& id)
{
    QTreeWidgetItem* item = w.row(id);
    ASSERT_NE(item, nullptr);
    w.downloadList->setCurrentItem(item);
}

} // namespace

TEST(DownloadWindow, ASuraIsDownloadedWithProgressAndShownInstalled)
{
    FetchRoot f;
    f.server.setFault(QStringLiteral("/r/001002.mp3"), HttpTestServer::Fault::Slow);
    TFrmDownloads w(f.root.path(), f.into.path());
    w.show();
    choose(w, QStringLiteral("test-reciter"));
    EXPECT_EQ(w.row(QStringLiteral("test-reciter"))->text(TFrmDownloads::StateColumn),
        QStringLiteral("غير مثبت · لم يتحقق منه بعد"));
    child<QComboBox>(&w, "downloadScope")->setCurrentIndex(1);
    child<QSpinBox>(&w, "downloadFromSura")->setValue(1);
    child<QSpinBox>(&w, "downloadToSura")->setValue(1);
    auto* start = child<QAbstractButton>(&w, "downloadStart");
    ASSERT_TRUE(start->isEnabled());
    start->click();
    // The server answers on this thread's event loop, which has not turned since the click, so the
    // run cannot have ended and the buttons show the state of a run in progress.
    EXPECT_TRUE(w.isDownloading()) << "the window does not wait for the download";
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(child<QAbstractButton>(&w, "downloadPause")->isEnabled());
    ASSERT_TRUE(waitFor([&] { return !w.isDownloading(); }));
    auto* progress = child<QProgressBar>(&w, "downloadProgress");
    // Sura 1 has three ayas in this root, so 1 to 1 makes three files. This bar counts files,
    // while the one in the row counts percent.
    EXPECT_EQ(progress->maximum(), 3);
    EXPECT_EQ(progress->value(), 3);
    EXPECT_TRUE(w.row(QStringLiteral("test-reciter"))
                    ->text(TFrmDownloads::StateColumn)
                    .startsWith(QStringLiteral("مثبت")));
    EXPECT_EQ(w.rowProgress(QStringLiteral("test-reciter"))->value(), 100);
    EXPECT_EQ(readAll(f.folder() + QStringLiteral("/001002.mp3")), f.mono);
    EXPECT_TRUE(child<QLabel>(&w, "downloadTotal")->text().contains(QStringLiteral("٣ من ٣")));

    // Remove asks first, then takes the folder away.
    ScriptedDialogs dialogs;
    // Queued before the click, because the question is asked and answered while click() runs.
    dialogs.queueAnswer(true);
    auto* remove = child<QAbstractButton>(&w, "downloadRemove");
    ASSERT_TRUE(remove->isEnabled());
    remove->click();
    EXPECT_FALSE(QFileInfo::exists(f.folder()));
}

TEST(DownloadWindow, PauseKeepsWhatCameAndCancelKeepsNoPartialFile)
{
    FetchRoot f;
    // Large and slow, so that the pause falls in the middle of this file. Juz 1 asks for four
    // files; the other three are served without a fault.
    QByteArray big = f.tones.repeated(40);
    f.server.serve(QStringLiteral("/r/001001.mp3"), big);
    f.server.setFault(QStringLiteral("/r/001001.mp3"), HttpTestServer::Fault::Slow);
    TFrmDownloads w(f.root.path(), f.into.path());
    choose(w, QStringLiteral("test-reciter"));
    child<QComboBox>(&w, "downloadScope")->setCurrentIndex(2);
    child<QSpinBox>(&w, "downloadJuz")->setValue(1);
    child<QAbstractButton>(&w, "downloadStart")->click();
    const QString part = f.folder() + QStringLiteral("/001001.mp3.part");
    ASSERT_TRUE(waitFor([&] { return QFileInfo(part).size() > 10000; }));
    auto* pause = child<QAbstractButton>(&w, "downloadPause");
    pause->click();
    EXPECT_EQ(pause->text(), QStringLiteral("استئناف"));
    // Read after the pause, when the file has stopped growing: it is the offset the resumed
    // request must name. With 12000 bytes kept, the log has to show "Range: bytes=12000-".
    const qint64 kept = QFileInfo(part).size();
    EXPECT_GT(kept, 10000);
    pause->click(); // resume
    ASSERT_TRUE(waitFor(
        [&] { return f.server.log().last().contains(QStringLiteral("Range: bytes=%1-").arg(kept)); }));
    child<QAbstractButton>(&w, "downloadCancel")->click();
    ASSERT_TRUE(waitFor([&] { return !w.isDownloading(); }));
    EXPECT_FALSE(QFileInfo::exists(part));
    EXPECT_FALSE(QFileInfo::exists(f.folder() + QStringLiteral("/001001.mp3")));
}

TEST(DownloadWindow, ATranslationIsDownloadedShownInThePaneAndRemoved)
{
    FetchRoot f;
    UserData::setDirOverride(f.into.path());
    // The pane finds the reader's translations in the "content" folder of the user folder, so the
    // window must download into that same place.
    const QString into = f.into.filePath(QStringLiteral("content"));
    TFrmDownloads w(f.root.path(), into);
    QWidget browser;
    TranslationPane pane(f.root.path(), &browser, &browser);
    EXPECT_FALSE(pane.hasTranslations());
    // The pane read its list when it was built; it learns of the installation and of the removal
    // below through this signal.
    QObject::connect(&w, &TFrmDownloads::changed, &pane, &TranslationPane::reload);

    choose(w, QStringLiteral("test-translation-de"));
    EXPECT_EQ(w.row(QStringLiteral("test-translation-de"))->text(TFrmDownloads::KindColumn),
        QStringLiteral("ترجمة"));
    EXPECT_FALSE(child<QComboBox>(&w, "downloadScope")->isEnabled()) << "a text comes whole";
    child<QAbstractButton>(&w, "downloadStart")->click();
    ASSERT_TRUE(waitFor([&] { return !w.isDownloading(); }));
    EXPECT_TRUE(w.row(QStringLiteral("test-translation-de"))
                    ->text(TFrmDownloads::StateColumn)
                    .startsWith(QStringLiteral("مثبت")))
        << w.row(QStringLiteral("test-translation-de"))->text(TFrmDownloads::StateColumn).toStdString();
    ASSERT_EQ(pane.language()->count(), 2);
    EXPECT_EQ(pane.language()->itemText(1), QStringLiteral("الألمانية"));
    pane.choose(QStringLiteral("de"));
    // Aya 2 of this root is 1:2, which the served German text gives as "zwei".
    pane.showAya(2);
    EXPECT_EQ(pane.textView()->toPlainText(), QStringLiteral("zwei"));

    ScriptedDialogs dialogs;
    dialogs.queueAnswer(true);
    auto* remove = child<QAbstractButton>(&w, "downloadRemove");
    ASSERT_TRUE(remove->isEnabled());
    remove->click();
    EXPECT_FALSE(QFileInfo::exists(into + QStringLiteral("/Translation/de")));
    EXPECT_EQ(pane.language()->count(), 1) << "only the choice of none is left";
    EXPECT_EQ(w.row(QStringLiteral("test-translation-de"))->text(TFrmDownloads::StateColumn),
        QStringLiteral("غير مثبت · لم يتحقق منه بعد"));
    // The override holds for the whole process and would otherwise reach the tests that follow.
    UserData::setDirOverride({});
}
