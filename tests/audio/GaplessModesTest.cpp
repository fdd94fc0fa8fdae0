// The repeat and continuous modes on one stream: what the mode plays next is queued behind the
// play, so the output is started once and hands out the segments back to back, while the
// modes keep every step they had (the notice, the move of the aya cursor, the messages).
#include "audio/BrowserRecitation.h"
#include "audio/RecitationRoot.h"

#include "platform/media/MediaPlayer.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/widgets/ScriptedDialogs.h"

#include "browser/TFrmBrowser.h"
#include <QAbstractButton>
#include <QAction>
#include <QDoubleSpinBox>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// The frames of [startMs, endMs) of a file, decoded on their own.
QByteArray decoded(const QString& path, qint64 startMs, qint64 endMs)
{
    Mp3Decoder d;
    if (!d.open(path))
        return {};
    const qint64 from = d.msToFrame(startMs);
    d.restartAt(from);
    return d.read(d.msToFrame(endMs) - from);
}

class GaplessModes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sura 1 in one file, the first aya of sura 2 in another; 2:2 has no segment.
        shell.addSegments(11,
            { { 1, 1, 0, 200, "001.mp3" }, { 1, 2, 200, 300, "001.mp3" }, { 1, 3, 300, 500, "001.mp3" },
                { 2, 1, 50, 450, "002.mp3" } });
        shell.addAudio("sound/11", "tones.mp3", "001.mp3");
        shell.addAudio("sound/11", "tones.mp3", "002.mp3");
        shell.start();
        r = shell.recitation();
        out = shell.output();
        ASSERT_NE(out, nullptr);
        out->setRecording(true);
        file1 = shell.root.path() + QStringLiteral("/sound/11/001.mp3");
        file2 = shell.root.path() + QStringLiteral("/sound/11/002.mp3");
    }

    RecitationRoot shell;
    BrowserRecitation* r = nullptr;
    NullAudioOutput* out = nullptr;
    QString file1;
    QString file2;
};

TEST_F(GaplessModes, ContinuousPlayIsOneStreamWithTheCursorMovingAyaByAya)
{
    RecitationRoot::go(1, 1);
    r->MenuItem2->trigger();
    const int expected[][2] = { { 1, 2 }, { 1, 3 }, { 2, 1 } };
    for (const auto& aya : expected) {
        // Each segment's end is heard at once by the hand-moved clock; its notice moves on.
        shell.playToEnd();
        EXPECT_EQ(RecitationRoot::sura(), aya[0]);
        EXPECT_EQ(RecitationRoot::aya(), aya[1]);
        EXPECT_TRUE(r->ContinuousPlay);
    }
    shell.playToEnd(); // 2:1 ends; 2:2 has no segment
    EXPECT_EQ(RecitationRoot::aya(), 2);
    EXPECT_EQ(shell.dialogs().entries().size(), 1);
    EXPECT_EQ(out->startCount(), 1) << "the ayas were not one stream";
    const QByteArray stream = decoded(file1, 0, 200) + decoded(file1, 200, 300) + decoded(file1, 300, 500)
        + decoded(file2, 50, 450);
    EXPECT_EQ(out->recorded().size(), stream.size());
    EXPECT_TRUE(out->recorded() == stream);
}

TEST_F(GaplessModes, RepeatPlaysTheAyaBackToBackUntilStopped)
{
    RecitationRoot::go(1, 2);
    r->N26->trigger();
    for (int i = 0; i < 3; ++i)
        shell.playToEnd();
    EXPECT_TRUE(r->MediaPlayer1->isPlaying());
    EXPECT_EQ(out->startCount(), 1);
    const QByteArray once = decoded(file1, 200, 300);
    EXPECT_TRUE(out->recorded() == once + once + once);
    shell.button("btn3")->click();
    EXPECT_FALSE(r->MediaPlayer1->isPlaying());
    shell.playToEnd();
    EXPECT_EQ(out->recorded().size(), 3 * once.size()) << "the queued repetition went on";
}

TEST_F(GaplessModes, AQueuedSegmentNobodyTakesUpIsCutOff)
{
    // Continuous play, and at the end of the first aya the reader has left the mode.
    RecitationRoot::go(1, 1);
    r->MenuItem2->trigger();
    ASSERT_TRUE(r->MediaPlayer1->hasQueued());
    r->ContinuousPlay = false;
    shell.playToEnd();
    EXPECT_FALSE(r->MediaPlayer1->isPlaying());
    EXPECT_FALSE(r->MediaPlayer1->hasQueued());
    EXPECT_FALSE(out->isActive());
    shell.playToEnd();
    EXPECT_TRUE(out->recorded() == decoded(file1, 0, 200));
    EXPECT_FALSE(shell.button("btn3")->isEnabled());
}

TEST_F(GaplessModes, TheSpeedOfThePanelHoldsForTheMenuModesToo)
{
    auto* speed = FrmBrowser->findChild<QDoubleSpinBox*>(QStringLiteral("recitationSpeed"));
    ASSERT_NE(speed, nullptr);
    for (double s : { 1.5, 0.5, 1.0 }) {
        speed->setValue(s);
        RecitationRoot::go(1, 3);
        const qint64 before = out->totalFramesReceived();
        shell.button("btn4")->click();
        shell.playToEnd();
        EXPECT_FALSE(r->MediaPlayer1->isPlaying());
        EXPECT_EQ(r->MediaPlayer1->position(), 500);
        // 200 ms of the file, heard in 200 / s ms.
        EXPECT_NEAR(double(out->totalFramesReceived() - before), 8820 / s, 8820 / s * 0.02) << s;
        if (s == 1.0) {
            EXPECT_TRUE(out->recorded() == decoded(file1, 300, 500));
        }
    }
    QSettings().remove(QStringLiteral("memorise"));
}

} // namespace
