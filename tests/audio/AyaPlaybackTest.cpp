// Reciting the current aya once, over and over and onward, driven through the browser's
// buttons and menu on the hand-moved null clock.
#include "audio/BrowserRecitation.h"
#include "audio/RecitationRoot.h"

#include "platform/media/MediaPlayer.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/widgets/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString noSegment = QStringLiteral("القراءة المطلوبة غير متوفرة");
const QString fileMissing = QStringLiteral("لم يتم العثور على الملف الصوتي");

class AyaPlayback : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reciter 11 recites sura 1 and the first aya of sura 2 from one file; the second aya
        // of sura 2 has no segment; the last aya of the Quran has one.
        shell.addSegments(11,
            { { 1, 1, 0, 200, "001.mp3" }, { 1, 2, 200, 300, "001.mp3" }, { 1, 3, 300, 500, "001.mp3" },
                { 2, 1, 50, 450, "002.mp3" }, { 4, 1, 0, 100, "004.WAV" }, { 5, 1, 0, 100, "gone.mp3" },
                { 114, 1, 100, 400, "001.mp3" } });
        shell.addAudio("sound/11", "tones.mp3", "001.mp3");
        shell.addAudio("sound/11", "tones.mp3", "002.mp3");
        shell.addAudio("sound/11", "mono.mp3", "004.mp3");
        shell.addSegments(16, { { 1, 1, 0, 150, "a.mp3" }, { 1, 2, 150, 300, "a.mp3" } });
        shell.addAudio("sound/16", "mono.mp3", "a.mp3");
        shell.start();
        r = shell.recitation();
        player = r->MediaPlayer1;
        out = shell.output();
        ASSERT_NE(out, nullptr) << "the tests need the hand-moved null output";
        btn2 = shell.button("btn2");
        btn3 = shell.button("btn3");
        btn4 = shell.button("btn4");
    }

    // The file being played, relative to the root.
    QString playing() const { return QDir(shell.root.path()).relativeFilePath(player->fileName()); }

    RecitationRoot shell;
    BrowserRecitation* r = nullptr;
    MediaPlayer* player = nullptr;
    NullAudioOutput* out = nullptr;
    QAbstractButton* btn2 = nullptr;
    QAbstractButton* btn3 = nullptr;
    QAbstractButton* btn4 = nullptr;
};

TEST_F(AyaPlayback, SingleModeHandsTheOutputExactlyTheSegmentThenDisablesTheStop)
{
    RecitationRoot::go(1, 2);
    EXPECT_FALSE(btn3->isEnabled());
    btn2->setEnabled(true); // as if a verse had been recited
    out->setRecording(true);
    btn4->click();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(playing(), QStringLiteral("sound/11/001.mp3"));
    EXPECT_EQ(r->PlayKind, 1);
    EXPECT_TRUE(btn3->isEnabled());
    EXPECT_FALSE(btn2->isEnabled());

    // Half way nothing has ended: the notice that followed the open changes nothing.
    out->advance(50);
    RecitationRoot::deliver();
    EXPECT_TRUE(btn3->isEnabled());

    shell.playToEnd();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(btn3->isEnabled());
    EXPECT_EQ(player->position(), 300);
    // Sample-exact: frames [200 ms, 300 ms) at 44.1 kHz, and the first of them is the one the
    // decoder gives at 200 ms.
    EXPECT_EQ(out->framesReceived(), 4410);
    Mp3Decoder decoder;
    ASSERT_TRUE(decoder.open(player->fileName()));
    ASSERT_TRUE(decoder.seek(decoder.msToFrame(200)));
    const QByteArray expected = decoder.read(4410);
    EXPECT_EQ(out->recorded(), expected);

    // A second press recites the same aya again, and only it.
    btn4->click();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->position(), 200);
    shell.playToEnd();
    EXPECT_FALSE(btn3->isEnabled());
    EXPECT_EQ(RecitationRoot::aya(), 2);
    EXPECT_TRUE(shell.dialogs().texts().isEmpty());
}

TEST_F(AyaPlayback, RepeatModeRecitesTheAyaUntilAStopCommand)
{
    RecitationRoot::go(1, 1);
    shell.action("N26")->trigger();
    const int starts = out->startCount();
    const qint64 frames = out->totalFramesReceived();
    for (int i = 1; i <= 3; ++i) {
        shell.playToEnd();
        EXPECT_TRUE(player->isPlaying()) << "round " << i;
        EXPECT_EQ(player->position(), 0);
        // Each round the whole aya, [0, 200 ms) at 44.1 kHz, on the one stream.
        EXPECT_EQ(out->totalFramesReceived(), frames + i * 8820) << "round " << i;
        EXPECT_EQ(out->startCount(), starts);
    }
    EXPECT_EQ(RecitationRoot::aya(), 1);

    // The menu's stop ends it and leaves the stop button as it was; the button's stop
    // disables it.
    shell.action("MenuItem3")->trigger();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(r->RepeatAya);
    EXPECT_TRUE(btn3->isEnabled());
    RecitationRoot::deliver();
    EXPECT_FALSE(player->isPlaying());

    shell.action("N26")->trigger();
    EXPECT_TRUE(player->isPlaying());
    btn3->click();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->mode(), MediaPlayer::Mode::NotReady); // stopped and closed
    EXPECT_FALSE(btn3->isEnabled());
    shell.playToEnd();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(AyaPlayback, RepeatRecitesTheAyaTheReaderMovedTo)
{
    // Moving back: the play of 1:3 (ends at 500) is past the end of 1:1 (200).
    RecitationRoot::go(1, 3);
    shell.action("N26")->trigger();
    RecitationRoot::go(1, 1);
    shell.playToEnd();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->position(), 0);

    // Moving on: the play of 1:1 ends at 200, before the end of 1:3; it has still ended, and
    // 1:3 follows rather than the repetition stalling.
    RecitationRoot::go(1, 3);
    shell.playToEnd();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->position(), 300);
    EXPECT_TRUE(btn3->isEnabled());
}

TEST_F(AyaPlayback, ContinuousModeCrossesTheSuraBoundaryAndStartsTheNextAyaAtOnce)
{
    RecitationRoot::go(1, 2);
    shell.action("MenuItem2")->trigger();
    const qint64 before = out->totalFramesReceived();
    // 1:2 ends; 1:3 must be playing as soon as the notice is handled, before the clock moves.
    out->advance(100);
    RecitationRoot::deliver();
    EXPECT_EQ(RecitationRoot::aya(), 3);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(out->totalFramesReceived() - before, 4410);
    EXPECT_EQ(player->position(), 300);

    // 1:3 and 1:2 tile [200, 500) of one file exactly.
    out->advance(200);
    EXPECT_EQ(out->totalFramesReceived() - before, 13230);
    RecitationRoot::deliver();
    EXPECT_EQ(RecitationRoot::sura(), 2);
    EXPECT_EQ(RecitationRoot::aya(), 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(playing(), QStringLiteral("sound/11/002.mp3"));
    EXPECT_EQ(player->position(), 50);
    EXPECT_TRUE(btn3->isEnabled());
    EXPECT_TRUE(shell.dialogs().texts().isEmpty());
}

TEST_F(AyaPlayback, ContinuousModeStopsOnceAtAnAyaWithoutSegment)
{
    RecitationRoot::go(2, 1);
    shell.action("MenuItem2")->trigger();
    shell.playToEnd();
    EXPECT_EQ(RecitationRoot::aya(), 2);
    EXPECT_EQ(shell.dialogs().texts(), QStringList { noSegment });
    EXPECT_FALSE(player->isPlaying());
    // No record: its end reads as 0, so the end test holds and the stop is disabled.
    EXPECT_FALSE(btn3->isEnabled());
    shell.playToEnd();
    RecitationRoot::deliver();
    EXPECT_EQ(shell.dialogs().texts().size(), 1);
    EXPECT_EQ(RecitationRoot::aya(), 2);
}

TEST_F(AyaPlayback, ContinuousModeOnTheLastAyaPlaysItAndEnds)
{
    RecitationRoot::go(114, 1);
    shell.action("MenuItem2")->trigger();
    EXPECT_TRUE(player->isPlaying());
    shell.playToEnd();
    EXPECT_EQ(RecitationRoot::sura(), 114);
    EXPECT_EQ(RecitationRoot::aya(), 1);
    EXPECT_FALSE(r->ContinuousPlay);
    EXPECT_FALSE(btn3->isEnabled());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(shell.dialogs().texts().isEmpty());
}

TEST_F(AyaPlayback, MissingSegmentOrFileIsReportedAndNothingPlays)
{
    struct Case {
        int sura, aya;
        QString message;
    };
    for (const Case& c : { Case { 2, 2, noSegment }, Case { 5, 1, fileMissing } }) {
        SCOPED_TRACE(c.message.toStdString());
        shell.dialogs().clear();
        RecitationRoot::go(c.sura, c.aya);
        btn3->setEnabled(false);
        btn4->click();
        EXPECT_EQ(shell.dialogs().texts(), QStringList { c.message });
        EXPECT_FALSE(player->isPlaying());
        // The button enabled its stop before the play step, and it stays so.
        EXPECT_TRUE(btn3->isEnabled());

        btn3->setEnabled(false);
        shell.action("MenuItem1")->trigger();
        EXPECT_FALSE(btn3->isEnabled());
    }
}

TEST_F(AyaPlayback, StoredWavNameIsPlayedFromTheMp3)
{
    RecitationRoot::go(4, 1);
    btn4->click();
    EXPECT_TRUE(shell.dialogs().texts().isEmpty());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(playing(), QStringLiteral("sound/11/004.mp3"));

    struct Case {
        const char* stored;
        const char* onDisk;
    };
    for (const Case& c :
        { Case { "001.wav", "001.mp3" }, Case { "001.Wav", "001.mp3" }, Case { "a.WAV.wav", "a.mp3.wav" },
            Case { "b.mp3", "b.mp3" }, Case { "wave", "wave" }, Case { "", "" } })
        EXPECT_EQ(BrowserRecitation::AudioFileName(QString::fromLatin1(c.stored)),
            QString::fromLatin1(c.onDisk))
            << c.stored;
}

TEST_F(AyaPlayback, ReciterChosenDuringARecitationTakesOverAtTheNextSegment)
{
    RecitationRoot::go(1, 1);
    shell.action("N26")->trigger();
    out->advance(50);
    shell.action("N21")->trigger(); // reciter 16
    EXPECT_EQ(r->ReciterCode, QStringLiteral("16"));
    EXPECT_EQ(r->SoundFolder, QStringLiteral(".\\sound\\11"));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(playing(), QStringLiteral("sound/11/001.mp3"));

    shell.playToEnd();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(playing(), QStringLiteral("sound/16/a.mp3"));
    EXPECT_EQ(r->SoundFolder, QStringLiteral(".\\sound\\16"));
    EXPECT_EQ(player->position(), 0);
    // The end test reads the new reciter's segment of the aya now.
    out->advance(1000);
    EXPECT_EQ(out->framesReceived(), 150 * 22050 / 1000);
    RecitationRoot::deliver();
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(AyaPlayback, ClosingTheWindowEndsAnyRecitation)
{
    RecitationRoot::go(1, 1);
    shell.action("MenuItem2")->trigger();
    btn2->setEnabled(true);
    shell.button("CloseButton")->click();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(r->ContinuousPlay);
    EXPECT_FALSE(r->RepeatAya);
    EXPECT_FALSE(btn3->isEnabled());
    EXPECT_FALSE(btn2->isEnabled());
    shell.playToEnd();
    EXPECT_EQ(RecitationRoot::aya(), 1);
}

} // namespace
