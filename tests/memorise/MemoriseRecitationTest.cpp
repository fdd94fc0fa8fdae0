// Recitation while memorising: listen and repeat, recite and check, on a hand-moved clock.
#include "memorise/MemoriseRecitation.h"
#include "browser/TFrmBrowser.h"
#include "memorise/MemoriseMode.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "reader/UserData.h"
#include "recitation/RecitationPlayer.h"
#include "support/ShellRoot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture runs the whole program shell on a small recitation table and moves the sound by
// hand. SetUp builds the folders, starts the shell, plugs a manual output and a fixed range into
// the recitation, then turns the mode on. The tests click the recitation's buttons, push the sound
// on with play(), and read the state back through hidden() and at().
class MemoriseRecitationTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the dialogs and the user folder outlive the shell
    // declared after them.
    ScriptedDialogs dialogs;
    QTemporaryDir userDir;
    ShellRoot shell;
    // A QPointer, because the output is handed away by the factory and may be deleted elsewhere;
    // it then reads as null instead of dangling.
    QPointer<NullAudioOutput> output;

    void SetUp() override
    {
        UserData::setDirOverride(userDir.path());
        // Sura 1 read from one file of 500 ms: three ayas of 150 ms.
        shell.root.table(QStringLiteral("sound/11"), QStringLiteral("QrRead.DAT"))
            .rows(QList<QVariantMap> { { { "SouraNum", 1 }, { "AyaNum", 1 }, { "StartPos", 0 },
                                           { "EndPos", 150 }, { "FileName", "001.mp3" } },
                { { "SouraNum", 1 }, { "AyaNum", 2 }, { "StartPos", 150 }, { "EndPos", 300 },
                    { "FileName", "001.mp3" } },
                { { "SouraNum", 1 }, { "AyaNum", 3 }, { "StartPos", 300 }, { "EndPos", 450 },
                    { "FileName", "001.mp3" } } });
        // The copy must bear the FileName given in the rows, 001.mp3, or the ayas have no sound to
        // play.
        QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/tones.mp3"),
            shell.root.folder(QStringLiteral("sound/11")) + QStringLiteral("/001.mp3"));
        shell.start();
        FrmBrowser->show();
        FrmBrowser->FormActivate();
        // Keeps hold of the output the player is given, since play() must move that same one. With
        // the manual clock, sound time passes only in advance().
        recitation()->outputFactory = [this] {
            output = new NullAudioOutput(NullAudioOutput::Clock::Manual);
            return output.data();
        };
        recitation()->settingsSource = [] {
            RecitationSettings s;
            s.from = { 1, 1 };
            s.to = { 1, 2 };
            return s;
        };
        // Aya 3 lies outside the range 1 to 2, so finding at() on aya 1 later shows that the
        // recitation itself moved the reader.
        ShellRoot::go(1, 3);
        mode()->setOn(true);
    }
    void TearDown() override
    {
        // The shell stops while the override still stands, so user data written on the way out
        // goes to the temporary folder.
        shell.stop();
        UserData::setDirOverride({});
    }

    MemoriseMode* mode() const { return MemoriseMode::of(FrmBrowser); }
    MemoriseRecitation* recitation() const { return mode()->recitation(); }

    // Plays `ms` more of the sound and lets the player tell what is heard.
    void play(int ms)
    {
        // Small steps of 10 ms let the player notice each boundary near its time; play(150) makes
        // 15 rounds. A remainder below 10 ms is dropped. Output and player are tested in each
        // round because neither need exist before something plays.
        for (int i = 0; i < ms / 10; ++i) {
            if (output)
                output->advance(10);
            if (recitation()->player())
                recitation()->player()->poll();
            QApplication::processEvents();
        }
    }
    void waitWhileHolding()
    {
        // The hold passes in real time, not on the manual clock, so the event loop has to run for
        // it to end. The limit of 5 s makes a hold that never ends fail the checks that follow
        // rather than hang the test.
        QElapsedTimer t;
        t.start();
        while (recitation()->isHolding() && t.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Both halves are needed: a veil that covers the page but has revealed something does not
    // count as hidden.
    bool hidden() const { return mode()->veil().isCovering() && mode()->veil().revealedCount() == 0; }
    MemoriseMode::AyaKey at() const { return mode()->currentAya(); }
};

TEST_F(MemoriseRecitationTest, ListenAndRepeatHearsHiddenPausesHiddenThenReveals)
{
    recitation()->listenRepeat->click();
    // An ASSERT, because the checks below use player() without testing it for null.
    ASSERT_EQ(recitation()->kind(), MemoriseRecitation::Kind::ListenRepeat)
        << recitation()->error().toStdString();
    EXPECT_EQ(at(), MemoriseMode::AyaKey(1, 1));

    play(100); // the aya
    EXPECT_TRUE(hidden());
    play(150); // the pause as long as the aya: the reader repeats, the text still hidden
    EXPECT_EQ(at(), MemoriseMode::AyaKey(1, 1));
    EXPECT_TRUE(hidden());
    play(100); // the pause over: the aya is shown while the sound holds
    EXPECT_TRUE(recitation()->isHolding());
    // The pause ends at 150 + 150 = 300 ms and the sound has been pushed to 350, so the last 50 ms
    // must neither end the hold nor start aya 2.
    EXPECT_EQ(recitation()->player()->state(), RecitationPlayer::State::Paused);
    EXPECT_EQ(at(), MemoriseMode::AyaKey(1, 1));
    EXPECT_TRUE(mode()->veil().allRevealed());

    waitWhileHolding();
    EXPECT_EQ(at(), MemoriseMode::AyaKey(1, 2));
    EXPECT_TRUE(hidden());
    EXPECT_EQ(recitation()->player()->state(), RecitationPlayer::State::Playing);
    // Aya 2 and its pause need 150 + 150 = 300 ms, so 600 runs well past the end of the range.
    play(600);
    EXPECT_EQ(recitation()->kind(), MemoriseRecitation::Kind::None);
    EXPECT_EQ(at(), MemoriseMode::AyaKey(1, 2));
    EXPECT_TRUE(mode()->veil().allRevealed());
}

TEST_F(MemoriseRecitationTest, ReciteAndCheckWaitsForTheReaderThenPlaysTheAya)
{
    recitation()->reciteCheck->click();
    ASSERT_EQ(recitation()->kind(), MemoriseRecitation::Kind::ReciteCheck)
        << recitation()->error().toStdString();
    EXPECT_EQ(at(), MemoriseMode::AyaKey(1, 1));
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(recitation()->isWaitingForReader());
    EXPECT_FALSE(recitation()->player() && recitation()->player()->isActive()); // nothing plays
    // Longer than both ayas together (300 ms): time alone must not reveal the text, only the click
    // on reciteDone.
    play(500);
    EXPECT_TRUE(hidden());

    recitation()->reciteDone->click();
    EXPECT_TRUE(mode()->veil().allRevealed());
    ASSERT_TRUE(recitation()->player()->isActive());
    // Twice the 150 ms of the aya, so its end is surely passed.
    play(300);
    EXPECT_EQ(at(), MemoriseMode::AyaKey(1, 2)); // heard: the next aya comes hidden
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(recitation()->isWaitingForReader());

    recitation()->reciteDone->click();
    play(300);
    EXPECT_EQ(recitation()->kind(), MemoriseRecitation::Kind::None);

    // Turning the mode off ends a recitation under way.
    recitation()->reciteCheck->click();
    mode()->setOn(false);
    EXPECT_EQ(recitation()->kind(), MemoriseRecitation::Kind::None);
}

TEST_F(MemoriseRecitationTest, ARangeTheReciterLacksIsTold)
{
    // The table holds rows for sura 1 only, so this range finds no sound. The source is replaced
    // before the click, which must leave no recitation under way and give an error to show.
    recitation()->settingsSource = [] {
        RecitationSettings s;
        s.from = { 2, 1 };
        s.to = { 2, 3 };
        return s;
    };
    recitation()->listenRepeat->click();
    EXPECT_EQ(recitation()->kind(), MemoriseRecitation::Kind::None);
    EXPECT_FALSE(recitation()->error().isEmpty());
}

} // namespace
