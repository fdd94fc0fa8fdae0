#include "MediaFixtures.h"

#include "platform/media/MediaError.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/media/NullAudioOutput.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Counts the player's notices (the project links no QtTest, so no QSignalSpy).
class NoticeCounter {
public:
    explicit NoticeCounter(MediaPlayer* player)
    {
        QObject::connect(player, &MediaPlayer::notify, [this] { ++m_count; });
        m_player = player;
    }
    int count() const { return m_count; }
    // Runs the event loop until a notice arrives or the guard time passes.
    bool wait(int guardMs)
    {
        const int before = m_count;
        QEventLoop loop;
        QObject::connect(m_player, &MediaPlayer::notify, &loop, &QEventLoop::quit);
        QTimer::singleShot(guardMs, &loop, &QEventLoop::quit);
        loop.exec();
        return m_count > before;
    }

private:
    MediaPlayer* m_player;
    int m_count = 0;
};

constexpr int Rate = 44100; // tones.mp3: stereo, 22050 frames = 500 ms

struct PlayerFixture : ::testing::Test {
    PlayerFixture()
        : output(new NullAudioOutput(NullAudioOutput::Clock::Manual))
        , player(output)
        , notices(&player)
    {
        output->setRecording(true);
        player.setFileName(mediaFixture("tones.mp3"));
    }

    void flush() { QCoreApplication::processEvents(); }

    // The PCM of frames [from, to) as a plain decode gives it.
    QByteArray decoded(qint64 from, qint64 to)
    {
        Mp3Decoder decoder;
        EXPECT_TRUE(decoder.open(mediaFixture("tones.mp3")));
        decoder.seek(from);
        return decoder.read(to - from);
    }

    NullAudioOutput* output;
    MediaPlayer player;
    NoticeCounter notices;
};

} // namespace

TEST_F(PlayerFixture, SegmentHandsExactlyItsFramesToTheOutput)
{
    struct Case {
        qint64 start;
        qint64 end; // -1: no end set, play to the end of the file
        qint64 frames;
    };
    const Case cases[] = {
        { 100, 350, 250 * Rate / 1000 },
        { 0, 200, 200 * Rate / 1000 },
        // Boundaries round down on both sides: 77 ms -> 3395, 33 ms -> 1455.
        { 33, 77, 3395 - 1455 },
        { 400, -1, 22050 - 400 * Rate / 1000 },
        { 0, -1, 22050 },
        { 300, 9999, 22050 - 300 * Rate / 1000 }, // an end past the file is the file's end
        { 250, 250, 0 },
    };
    player.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        player.setPosition(c.start);
        player.setEndPosition(c.end);
        player.play();
        output->advance(2000);
        flush();
        EXPECT_EQ(player.mode(), MediaPlayer::Mode::Stopped);
        EXPECT_EQ(output->framesReceived(), c.frames);
        const qint64 from = c.start * Rate / 1000;
        EXPECT_TRUE(output->recorded() == decoded(from, from + c.frames));
        // An end past the file still reads as the end asked for once the play is over.
        EXPECT_EQ(player.position(), c.end < 0 ? player.length() : c.end);
    }
}

TEST_F(PlayerFixture, NoticeComesOnceAfterTheFramesArePlayed)
{
    player.open();
    player.requestNotice();
    player.setPosition(100);
    player.setEndPosition(300);
    player.play();
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Playing);
    EXPECT_EQ(player.position(), 100);

    output->advance(150);
    flush();
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Playing);
    EXPECT_EQ(player.position(), 250);
    EXPECT_EQ(notices.count(), 0);

    output->advance(50);
    // The notice is posted, never raised inside the output's callback.
    EXPECT_EQ(notices.count(), 0);
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Stopped);
    EXPECT_GE(player.position(), 300);
    flush();
    EXPECT_EQ(notices.count(), 1);

    // Not requested again: the next play ends without a notice.
    player.setPosition(0);
    player.setEndPosition(50);
    player.play();
    output->advance(100);
    flush();
    flush();
    EXPECT_EQ(notices.count(), 1);
}

TEST_F(PlayerFixture, StopAndCloseEndThePlayWithItsNotice)
{
    player.open();
    player.requestNotice();
    player.setPosition(0);
    player.play();
    output->advance(120);
    player.stop();
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Stopped);
    EXPECT_EQ(player.position(), 120);
    flush();
    EXPECT_EQ(notices.count(), 1);
    EXPECT_FALSE(output->isActive());

    // Stopping or closing what is not playing raises nothing, even with a notice requested.
    player.requestNotice();
    player.stop();
    player.close();
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::NotReady);
    EXPECT_EQ(player.position(), -1);
    player.close();
    flush();
    EXPECT_EQ(notices.count(), 1);

    // A play cut off by opening a file again completes, and its notice follows.
    player.open();
    player.play();
    output->advance(10);
    player.open();
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Open);
    EXPECT_EQ(player.position(), 0);
    flush();
    EXPECT_EQ(notices.count(), 2);
}

TEST_F(PlayerFixture, ConsecutiveSegmentsTileWithoutReopeningTheDecoder)
{
    // The way continuous recitation runs: each notice starts the next segment of the same file.
    const std::vector<std::pair<qint64, qint64>> segments = { { 0, 137 }, { 137, 260 }, { 260, 499 } };
    size_t next = 0;
    QByteArray heard;
    const auto playNext = [&] {
        heard += output->recorded();
        if (next == segments.size())
            return;
        player.requestNotice();
        player.setFileName(mediaFixture("tones.mp3"));
        player.open();
        player.setPosition(segments[next].first);
        player.setEndPosition(segments[next].second);
        player.play();
        ++next;
    };
    QObject::connect(&player, &MediaPlayer::notify, playNext);
    playNext();
    for (int i = 0; i < 20 && (output->isActive() || next < segments.size()); ++i) {
        output->advance(100);
        flush();
    }
    flush();
    EXPECT_EQ(next, segments.size());
    EXPECT_EQ(notices.count(), 3);
    EXPECT_EQ(player.decodeCount(), 1);
    EXPECT_TRUE(heard == decoded(0, 499 * Rate / 1000));

    // A different file is decoded; coming back to the first one again is free.
    player.setFileName(mediaFixture("mono.mp3"));
    player.open();
    EXPECT_EQ(player.channels(), 1);
    player.setFileName(mediaFixture("tones.mp3"));
    player.open();
    EXPECT_EQ(player.decodeCount(), 2);
}

TEST_F(PlayerFixture, BadFilesAndCommandsWithoutAFileFailClearly)
{
    QTemporaryDir dir;
    QFile text(dir.filePath("notes.mp3"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("no sound here\n").repeated(100));
    text.close();

    for (const QString& path : { dir.filePath("absent.mp3"), text.fileName() }) {
        SCOPED_TRACE(path.toStdString());
        player.setFileName(path);
        try {
            player.open();
            ADD_FAILURE() << "open did not fail";
        } catch (const MediaError& error) {
            EXPECT_TRUE(error.message().contains(path)) << error.what();
        }
        EXPECT_EQ(player.mode(), MediaPlayer::Mode::NotReady);
        EXPECT_EQ(player.position(), -1);
        EXPECT_THROW(player.play(), MediaError);
        EXPECT_THROW(player.setPosition(10), MediaError);
        EXPECT_NO_THROW(player.stop());
        EXPECT_NO_THROW(player.close());
    }
    // A failed open ends the play of the file that was open before.
    player.setFileName(mediaFixture("tones.mp3"));
    player.open();
    player.requestNotice();
    player.play();
    player.setFileName(dir.filePath("absent.mp3"));
    EXPECT_THROW(player.open(), MediaError);
    flush();
    EXPECT_EQ(notices.count(), 1);
    EXPECT_FALSE(output->isActive());
}

TEST_F(PlayerFixture, SeekingWhilePlayingEndsThePlay)
{
    player.open();
    player.requestNotice();
    player.play();
    output->advance(50);
    player.setPosition(400);
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Stopped);
    EXPECT_EQ(player.position(), 400);
    flush();
    EXPECT_EQ(notices.count(), 1);
    // The next play starts where the seek put it.
    player.play();
    output->advance(1000);
    EXPECT_EQ(output->framesReceived(), 22050 - 400 * Rate / 1000);
}

TEST(MediaPlayerClock, RealTimeNullOutputEndsThePlayByItself)
{
    MediaPlayer player(new NullAudioOutput(NullAudioOutput::Clock::RealTime));
    NoticeCounter notices(&player);
    player.setFileName(mediaFixture("mono.mp3"));
    player.open();
    player.requestNotice();
    player.setPosition(100);
    player.setEndPosition(160);
    player.play();
    ASSERT_TRUE(notices.wait(5000));
    EXPECT_EQ(player.position(), 160);
    EXPECT_EQ(player.mode(), MediaPlayer::Mode::Stopped);
    auto* output = qobject_cast<NullAudioOutput*>(player.output());
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->framesReceived(), 160 * 22050 / 1000 - 100 * 22050 / 1000);
}

TEST(MediaPlayerClock, NoticeReachesAHandlerWhileAModalBoxIsOpen)
{
    auto* output = new NullAudioOutput(NullAudioOutput::Clock::Manual);
    MediaPlayer player(output);
    player.setFileName(mediaFixture("tones.mp3"));
    player.open();
    player.requestNotice();
    player.setEndPosition(100);
    player.play();

    QDialog box;
    int handled = 0;
    QObject::connect(&player, &MediaPlayer::notify, &box, [&] {
        ++handled;
        box.accept();
    });
    QTimer::singleShot(0, &box, [&] { output->advance(100); });
    QTimer::singleShot(5000, &box, &QDialog::reject); // a guard, never reached when it works
    EXPECT_EQ(box.exec(), QDialog::Accepted);
    EXPECT_EQ(handled, 1);
}

TEST(AudioOutputFactory, EnvironmentChoosesTheNullClock)
{
    const QByteArray saved = qgetenv("TOVANEL_AUDIO");
    for (const auto& [value, clock] : { std::pair { "null", NullAudioOutput::Clock::RealTime },
             std::pair { "manual", NullAudioOutput::Clock::Manual } }) {
        qputenv("TOVANEL_AUDIO", value);
        MediaPlayer player;
        auto* output = qobject_cast<NullAudioOutput*>(player.output());
        ASSERT_NE(output, nullptr) << value;
        EXPECT_EQ(output->clock(), clock) << value;
    }
    qputenv("TOVANEL_AUDIO", saved);
}
