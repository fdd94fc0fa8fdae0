// The output on a real device: QtAudioOutput on a PulseAudio server of the program's own with a
// null sink (skipped where PulseAudio is not installed). The server is started before anything
// asks for a device, and serves every test of the process: the sound layer binds to the first
// server it finds.
#include "platform/media/QtAudioOutput.h"
#include "app/Forms.h"
#include "audio/BrowserRecitation.h"
#include "browser/TFrmBrowser.h"
#include "platform/media/MediaPlayer.h"
#include "platform/table/Table.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/TAllData.h"
#include "support/PulseServer.h"
#include "support/ScopedCurrentDir.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/") + QLatin1String(name);
}

PulseServer& pulse()
{
    static PulseServer server;
    return server;
}

// Root mean square of 16-bit samples.
double rms(const QByteArray& pcm)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype count = pcm.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum += double(samples[i]) * samples[i];
    return count > 0 ? std::sqrt(sum / double(count)) : 0;
}

// Runs the event loop until `done` holds or the guard passes; whether it came to hold.
bool runUntil(const std::function<bool()>& done, int guardMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < guardMs) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

class QtOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const QString why = pulse().start();
        if (!why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        output = new QtAudioOutput;
        if (!output->openDevice()) {
            delete output;
            output = nullptr;
            GTEST_SKIP() << "no device on the test's PulseAudio server";
        }
        player = std::make_unique<MediaPlayer>(output);
        QObject::connect(player.get(), &MediaPlayer::notify, [this] { ++notices; });
    }

    void playSegment(qint64 start, qint64 end)
    {
        player->setFileName(fixture("tones.mp3"));
        player->open();
        player->setPosition(start);
        player->setEndPosition(end);
        player->requestNotice();
        player->play();
    }

    QtAudioOutput* output = nullptr;
    std::unique_ptr<MediaPlayer> player;
    int notices = 0;
};

TEST_F(QtOutput, SegmentsOneAfterAnotherShareOneStream)
{
    // The way a recitation runs: each end notice starts the next segment at once.
    const std::pair<qint64, qint64> segments[] = { { 0, 150 }, { 150, 300 }, { 300, 480 } };
    int next = 0;
    QList<qint64> endedAt;
    QObject context; // the handler refers to this test's locals: it goes with them
    QObject::connect(player.get(), &MediaPlayer::notify, &context, [&] {
        endedAt << player->position();
        if (next < 3) {
            playSegment(segments[next].first, segments[next].second);
            ++next;
        }
    });
    playSegment(segments[0].first, segments[0].second);
    ++next;
    // A device that failed to start would have been replaced by the silent clock.
    ASSERT_EQ(player->output(), output);
    EXPECT_TRUE(player->isPlaying());
    ASSERT_TRUE(runUntil([&] { return endedAt.size() == 3; }, 30000)) << "notices: " << endedAt.size();
    EXPECT_EQ(endedAt, (QList<qint64> { 150, 300, 480 }));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(output->streamsOpened(), 1);

    // Unused, the stream lets the device go after a while; the next play opens another.
    EXPECT_TRUE(output->isStreamOpen());
    EXPECT_TRUE(runUntil([&] { return !output->isStreamOpen(); }, QtAudioOutput::lingerMs + 3000));
    playSegment(0, 50);
    EXPECT_TRUE(output->isStreamOpen());
    EXPECT_TRUE(runUntil([&] { return !player->isPlaying(); }, 30000));
    EXPECT_EQ(player->position(), 50);
    EXPECT_EQ(output->streamsOpened(), 2);
}

TEST_F(QtOutput, StopEndsThePlayAndClosesTheStreamAtOnce)
{
    playSegment(0, -1);
    ASSERT_EQ(player->output(), output);
    ASSERT_TRUE(player->isPlaying());
    runUntil([] { return false; }, 100);
    player->stop();
    EXPECT_EQ(player->mode(), MediaPlayer::Mode::Stopped);
    EXPECT_FALSE(output->isActive());
    EXPECT_FALSE(output->isStreamOpen());
    EXPECT_TRUE(runUntil([&] { return notices == 1; }, 5000));
    // Nothing more ends later: the output was stopped, not left to finish.
    runUntil([] { return false; }, 700);
    EXPECT_EQ(notices, 1);
}

} // namespace

TEST_F(QtOutput, DemonstrationVoiceRecitesAnAyaAndAVerseFromTheBrowser)
{
    const QString root = QStringLiteral(TOVANEL_BINARY_DIR "/root");
    if (!QFileInfo::exists(root + QStringLiteral("/sound/11/QrRead.DAT")))
        GTEST_SKIP() << "no default data root with its voice; run scripts/build-root";
    ScopedCurrentDir cwd(root);
    ScriptedDialogs dialogs;
    const QByteArray audio = qgetenv("TOVANEL_AUDIO");
    qputenv("TOVANEL_AUDIO", "device");
    createForms();
    qputenv("TOVANEL_AUDIO", audio);
    FrmBrowser->show();
    FrmBrowser->FormActivate();
    AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { 1, 1 });
    MediaPlayer* browserPlayer = BrowserRecitation::of(FrmBrowser)->MediaPlayer1;
    ASSERT_NE(qobject_cast<QtAudioOutput*>(browserPlayer->output()), nullptr);
    ASSERT_TRUE(pulse().startRecording()) << "parec could not record the null sink";
    runUntil([] { return false; }, 300);

    // The first aya once, from the browser's button: its segment is 3.4 s of voice.
    auto* btn3 = FrmBrowser->findChild<QAbstractButton*>(QStringLiteral("btn3"));
    FrmBrowser->findChild<QAbstractButton*>(QStringLiteral("btn4"))->click();
    EXPECT_TRUE(browserPlayer->isPlaying());
    EXPECT_TRUE(btn3->isEnabled());
    EXPECT_TRUE(runUntil([&] { return !btn3->isEnabled(); }, 30000));
    EXPECT_FALSE(browserPlayer->isPlaying());
    EXPECT_GE(browserPlayer->position(), 3361);
    runUntil([] { return false; }, 300);
    const QByteArray aya = pulse().stopRecording();

    // A verse of the Shatibiya from the poem panel, stopped by its button two seconds in.
    FrmBrowser->findChild<QAbstractButton*>(QStringLiteral("AdvGlassButton8"))->click();
    auto* btn1 = FrmBrowser->findChild<QAbstractButton*>(QStringLiteral("btn1"));
    auto* btn2 = FrmBrowser->findChild<QAbstractButton*>(QStringLiteral("btn2"));
    EXPECT_TRUE(btn1->isEnabled());
    ASSERT_TRUE(pulse().startRecording());
    runUntil([] { return false; }, 300);
    btn1->click();
    EXPECT_TRUE(browserPlayer->isPlaying());
    EXPECT_TRUE(btn2->isEnabled());
    EXPECT_TRUE(runUntil([&] { return browserPlayer->position() >= 2000; }, 30000));
    btn2->click();
    EXPECT_FALSE(browserPlayer->isPlaying());
    EXPECT_FALSE(btn2->isEnabled());
    runUntil([] { return false; }, 500);
    const QByteArray verse = pulse().stopRecording();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.lastText().toStdString();
    destroyForms();

    // The voice was heard: seconds of it, loud, among the silence around it; of the verse only
    // what came before the stop.
    const auto voicedMs = [](const QByteArray& heard) {
        qsizetype voiced = 0;
        for (qsizetype at = 0; at + 2 * 220 <= heard.size(); at += 2 * 220)
            voiced += rms(heard.mid(at, 2 * 220)) > 300 ? 1 : 0;
        return voiced * 10;
    };
    EXPECT_GT(voicedMs(aya), 1500);
    EXPECT_LT(voicedMs(aya), 3500);
    EXPECT_GT(voicedMs(verse), 800);
    EXPECT_LT(voicedMs(verse), 3000);
}
