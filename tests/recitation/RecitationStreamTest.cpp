// The recitation as one stream of frames: what reaches the output is the plan's segments, each
// decoded on its own, with exactly the pause frames between and nothing added at any join;
// pausing and resuming lose and repeat no frame; the command line writes the same frames.
#include "cli/CliCommands.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/media/SampleChain.h"
#include "platform/media/WavFileOutput.h"
#include "recitation/RecitationPlan.h"
#include "recitation/RecitationPlayer.h"
#include "recitation/ReciterSegments.h"
#include "support/DataRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QString mediaFixture(const char* name)
{
    return QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/media/data/") + QLatin1String(name);
}

// An output on a hand-moved clock that, like a device, reads ahead of what it has played: a
// stop drops what it holds, so a pause must go back to the frame heard.
class LaggingOutput : public AudioOutput {
public:
    static constexpr qint64 lag = 3000;
    // The source is only borrowed and is not deleted here. framesPlayed() starts again from 0 with
    // each start, so it counts from that start and not from the beginning of the recitation; heard
    // is not cleared and goes on collecting across starts.
    bool start(const PcmFormat& format, QIODevice* source, qint64) override
    {
        m_format = format;
        m_source = source;
        m_played = 0;
        m_held.clear();
        return true;
    }
    // What is held was read but not played, and is thrown away without being added to heard. The
    // player has to supply those frames again later, or the comparison finds a gap. m_played stays
    // as it was, so the position can still be asked after a stop.
    void stop() override
    {
        m_source = nullptr;
        m_held.clear();
    }
    bool isActive() const override { return m_source != nullptr; }
    qint64 framesPlayed() const override { return m_played; }
    qint64 bufferFrames() const override { return lag; }
    QString name() const override { return QStringLiteral("lagging"); }

    // Plays `frames` more, after reading `lag` frames beyond them.
    void advance(qint64 frames)
    {
        if (!m_source)
            return;
        const int fb = m_format.bytesPerFrame();
        // Bytes to read so that `lag` frames remain once `frames` are played. In 4-byte frames, a
        // first advance of 1000 reads 4000 x 4 = 16000 bytes, plays 4000 and keeps 12000; the next
        // one then reads only 4000.
        const qint64 want = (frames + lag) * fb - m_held.size();
        if (want > 0) {
            QByteArray more(int(want), Qt::Uninitialized);
            // QIODevice::read() can give -1, and append() would take a negative length as a
            // request to measure a zero-terminated string.
            const qint64 got = std::max<qint64>(0, m_source->read(more.data(), want));
            m_held.append(more.constData(), int(got));
        }
        const qint64 bytes = std::min<qint64>(frames * fb, m_held.size());
        heard.append(m_held.constData(), int(bytes));
        m_held.remove(0, int(bytes));
        m_played += bytes / fb;
        // The play is over only when the source is at its end and the last held byte has been
        // heard; a source that is merely short for the moment keeps the output active.
        if (m_held.isEmpty() && m_source->atEnd()) {
            // Cleared before the signal, so that a slot it calls finds isActive() false and can
            // start the output anew without this function overwriting it afterwards.
            m_source = nullptr;
            emit allPlayed();
        }
    }

    // The device goes away: the output stops and says the play is over.
    void lose()
    {
        m_source = nullptr;
        m_held.clear();
        // The reason is set before the signal: allPlayed is also what a normal end sends, and the
        // error string is what tells the two apart.
        setErrorString(QStringLiteral("the device is gone"));
        emit allPlayed();
    }

    QByteArray heard;

private:
    PcmFormat m_format;
    QIODevice* m_source = nullptr;
    QByteArray m_held;
    qint64 m_played = 0;
};

// The frames of [startMs, endMs) of a file, decoded on their own: a decoder of their own,
// started afresh at their first frame.
QByteArray decoded(const QString& path, qint64 startMs, qint64 endMs)
{
    Mp3Decoder d;
    if (!d.open(path))
        return {};
    const qint64 from = d.msToFrame(startMs);
    // A negative end means the end of the file, and an end beyond the file is brought back to it,
    // so a table may give 99999 ms for a much shorter file.
    const qint64 to = endMs < 0 ? d.lengthFrames() : std::min(d.msToFrame(endMs), d.lengthFrames());
    d.restartAt(from);
    return d.read(to - from);
}

// What the plan must sound like: every step decoded on its own, pauses as zeros.
QByteArray expectedStream(const RecitationPlan& plan, const ReciterSegments& segments, int rate,
    int frameBytes)
{
    QByteArray out;
    // Length of the last aya played, which a pause in aya lengths multiplies. The basmala leaves
    // it alone, since no pause of its own follows it.
    qint64 lastAyaFrames = 0;
    for (const RecitationStep& s : plan.steps(100000)) {
        if (s.kind == RecitationStep::Kind::Aya) {
            const auto seg = *segments.segment(s.aya);
            const QByteArray pcm = decoded(seg.path, seg.startMs, seg.endMs);
            lastAyaFrames = pcm.size() / frameBytes;
            out += pcm;
        } else if (s.kind == RecitationStep::Kind::Basmala) {
            if (const auto seg = segments.basmala(s.aya.sura))
                out += decoded(seg->path, seg->startMs, seg->endMs);
        } else {
            // Serves both kinds of pause. x1.5 after an aya of 2205 frames gives 3307.5, rounded
            // up to 3308 frames, or 6616 zero bytes in 2-byte frames; a round pause in seconds
            // ignores the aya's length.
            out += QByteArray(int(s.pause.frames(lastAyaFrames, rate) * frameBytes), '\0');
        }
    }
    return out;
}

// Where two streams first differ, in frames, or -1 when they are the same.
qint64 firstDifference(const QByteArray& a, const QByteArray& b, int frameBytes)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return i / frameBytes;
    }
    // One stream may be the beginning of the other; they then differ at the first frame the
    // shorter one lacks.
    return a.size() == b.size() ? -1 : n / frameBytes;
}

QByteArray wavData(const QString& path, int* rate = nullptr)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = f.readAll();
    if (all.size() < 44 || !all.startsWith("RIFF"))
        return {};
    // The sample rate is the little-endian 32-bit field at byte 24 of a WAV header. Taking the
    // samples from byte 44 assumes the plain layout, with the data directly after the format.
    if (rate)
        *rate = qFromLittleEndian<qint32>(all.constData() + 24);
    return all.mid(44);
}

// A reciter folder of a test root, its table and files.
struct Reciter {
    // Declared before folder, whose initializer uses it: members are initialized in the order of
    // declaration.
    DataRoot root;
    QString folder = root.folder(QStringLiteral("sound/11"));
    QList<QVariantMap> rows;

    void add(int sura, int aya, qint64 start, qint64 end, const QString& file)
    {
        rows << QVariantMap { { "SouraNum", sura }, { "AyaNum", aya }, { "StartPos", start },
            { "EndPos", end }, { "FileName", file } };
    }
    ReciterSegments load()
    {
        // Writes the rows added so far and loads them back through the real table reader, so each
        // add() has to come before load().
        root.table(QStringLiteral("sound/11"), QStringLiteral("QrRead.DAT")).rows(rows);
        ReciterSegments s;
        // EXPECT and not ASSERT, which returns without a value and so cannot stand in a function
        // that returns one.
        EXPECT_TRUE(s.load(folder)) << s.error().toStdString();
        return s;
    }
};

// Plays a plan to the end on the lagging output, `step` frames a turn.
QByteArray playOut(RecitationPlayer& player, LaggingOutput* out, qint64 step = 1000)
{
    // Turns are bounded so that a player that never finishes cannot hang the test.
    for (int turns = 0; player.isActive() && turns < 100000; ++turns) {
        // The output moves on first, then poll() lets the player look at the new position, then
        // queued events are delivered. At the end the output sends allPlayed from inside
        // advance(), and the loop stops once the player is no longer active.
        out->advance(step);
        player.poll();
        QCoreApplication::processEvents();
    }
    return out->heard;
}

const QList<int> shortQuran = { 3, 2 };

TEST(RecitationStream, OneFileSegmentsFollowEachOtherWithNothingAddedAndNothingPlayedTwice)
{
    // Aya 1:2 starts inside 1:1 (a table rounded its times): the shared frames are heard once,
    // after 1:1, when the two follow each other; a repetition of 1:2 plays it whole.
    Reciter r;
    QFile::copy(mediaFixture("tones.mp3"), r.folder + QStringLiteral("/001.mp3"));
    // The table says .wav while the folder holds .mp3; the segment's path must lead to the file
    // that is there.
    r.add(1, 1, 0, 180, QStringLiteral("001.wav"));
    r.add(1, 2, 150, 320, QStringLiteral("001.wav"));
    r.add(1, 3, 320, 500, QStringLiteral("001.wav"));
    const ReciterSegments segments = r.load();
    RecitationSettings s;
    s.from = { 1, 1 };
    s.to = { 1, 3 };
    s.each = 1;
    s.rounds = 2;
    const RecitationPlan plan = RecitationPlan::make(s, shortQuran);
    auto* out = new LaggingOutput;
    RecitationPlayer player(out);
    ASSERT_TRUE(player.start(plan, segments)) << player.error().toStdString();
    const QByteArray heard = playOut(player, out);
    const QString file = segments.segment({ 1, 1 })->path;
    // Each heard whole, the three ayas would last 180 + 170 + 180 = 530 ms; with the shared 30 ms
    // heard once, a round is 500. The second round goes back to 0, so the same bytes must come out
    // again after the jump.
    const QByteArray round = decoded(file, 0, 500); // 1:1 to 1:3 are the file's first 500 ms
    EXPECT_EQ(heard.size(), 2 * round.size());
    EXPECT_TRUE(heard == round + round) << "the stream differs from the file";
}

TEST(RecitationStream, ThePlanIsHeardAsItsSegmentsDecodedOneByOneWithExactPauses)
{
    Reciter r;
    QFile::copy(mediaFixture("mono.mp3"), r.folder + QStringLiteral("/001.mp3"));
    QFile::copy(mediaFixture("mono.mp3"), r.folder + QStringLiteral("/002.mp3"));
    r.add(1, 1, 0, 100, QStringLiteral("001.mp3"));
    r.add(1, 2, 100, 190, QStringLiteral("001.mp3"));
    r.add(1, 3, 190, 300, QStringLiteral("001.mp3"));
    r.add(2, 0, 0, 60, QStringLiteral("002.mp3")); // the basmala of sura 2
    r.add(2, 1, 60, 250, QStringLiteral("002.mp3"));
    const ReciterSegments segments = r.load();
    // A round is 1:2 and 1:3 twice each, the basmala, 2:1 twice, a pause after every play and the
    // round pause: 14 steps, and 27 for both rounds, as the last has no round pause.
    RecitationSettings s;
    s.from = { 1, 2 };
    s.to = { 2, 1 };
    s.each = 2;
    s.rounds = 2;
    s.pause = RecitationPause::ayaLength(1.5);
    s.roundPauseSeconds = 0.5;
    s.basmala = true;
    const RecitationPlan plan = RecitationPlan::make(s, shortQuran);
    auto* out = new LaggingOutput;
    RecitationPlayer player(out);
    // The shortest step is the basmala, 60 ms or 1323 frames at 22050 Hz, so turns of 200 frames
    // cannot jump over one.
    QList<RecitationStep> heardSteps;
    QObject::connect(&player, &RecitationPlayer::stepHeard,
        [&](const RecitationStep& step) { heardSteps << step; });
    ASSERT_TRUE(player.start(plan, segments));
    // Small turns, so that every step is seen as it is heard.
    const QByteArray heard = playOut(player, out, 200);
    const QByteArray expected = expectedStream(plan, segments, 22050, 2);
    EXPECT_EQ(heard.size(), expected.size());
    EXPECT_EQ(firstDifference(heard, expected, 2), -1);
    // Every step was told in order as it was heard.
    EXPECT_EQ(heardSteps, plan.steps(1000));
}

TEST(RecitationStream, PerAyaFilesJoinGaplessWithTheEncoderDelayAndPaddingRemoved)
{
    // lame is an outside program, so where it is not found the test is skipped and not failed.
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    if (lame.isEmpty())
        GTEST_SKIP() << "lame is not installed";
    Reciter r;
    // Three tones of lengths that are no multiple of an MP3 frame, encoded as lame does, with
    // its delay and padding recorded in the header.
    const qint64 lengths[] = { 7001, 5013, 9999 };
    // At 22050 Hz an MP3 frame holds 576 samples, so 7001 samples fill 12 frames and 89 samples of
    // a thirteenth. The rest is padding, which would be heard as a gap at the join if it were not
    // cut off.
    for (int i = 0; i < 3; ++i) {
        QByteArray pcm;
        for (qint64 n = 0; n < lengths[i]; ++n) {
            const qint16 v = qint16(8000 * std::sin(2 * M_PI * (300 + 200 * i) * n / 22050.0));
            pcm.append(reinterpret_cast<const char*>(&v), 2);
        }
        const QString wav = r.folder + QStringLiteral("/%1.wav.src").arg(i + 1);
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(WavFileOutput::header(22050, 1, lengths[i]) + pcm);
        // Closed before lame reads it, so that no bytes are still waiting in the buffer.
        f.close();
        const QString mp3 = r.folder + QStringLiteral("/00100%1.mp3").arg(i + 1);
        // At 64 kbit/s the first frame has room for the header that records them.
        ASSERT_EQ(QProcess::execute(lame,
                      { QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("64"), wav, mp3 }),
            0);
        // An end far past the file asks for the whole of it: 7001 frames last about 318 ms.
        r.add(1, i + 1, 0, 99999, QStringLiteral("00100%1.mp3").arg(i + 1));
    }
    const ReciterSegments segments = r.load();
    RecitationSettings s;
    s.from = { 1, 1 };
    s.to = { 1, 3 };
    const RecitationPlan plan = RecitationPlan::make(s, shortQuran);
    auto* out = new LaggingOutput;
    RecitationPlayer player(out);
    ASSERT_TRUE(player.start(plan, segments));
    const QByteArray heard = playOut(player, out);
    QByteArray expected;
    for (int i = 0; i < 3; ++i) {
        const QByteArray one = decoded(segments.segment({ 1, i + 1 })->path, 0, -1);
        // The decoded file is exactly as long as what was encoded: no delay, no padding.
        EXPECT_EQ(one.size(), lengths[i] * 2) << "file " << i + 1;
        expected += one;
    }
    EXPECT_EQ(heard.size(), expected.size());
    EXPECT_EQ(firstDifference(heard, expected, 2), -1);
}

// Zero crossings per second of a mono stream: the pitch of a pure tone.
double crossingsPerSecond(const QByteArray& pcm, int rate)
{
    const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
    const qsizetype n = pcm.size() / 2;
    qint64 crossings = 0;
    // The first and last tenth are left out, where the edges of a tone can be disturbed. Each
    // sample is compared with the one before: n = 100 gives i from 11 to 89, 79 pairs, which is
    // the n - 2 * (n / 10) - 1 of the divisor.
    for (qsizetype i = n / 10 + 1; i < n - n / 10; ++i)
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings * double(rate) / double(n - 2 * (n / 10) - 1);
}

TEST(RecitationStream, SpeedChangesTheLengthAndKeepsThePitchAndOneIsTheDecodedFrames)
{
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    if (lame.isEmpty())
        GTEST_SKIP() << "lame is not installed";
    Reciter r;
    // Four seconds of a 440 Hz tone.
    QByteArray pcm;
    for (int n = 0; n < 4 * 22050; ++n) {
        const qint16 v = qint16(10000 * std::sin(2 * M_PI * 440 * n / 22050.0));
        pcm.append(reinterpret_cast<const char*>(&v), 2);
    }
    const QString wav = r.folder + QStringLiteral("/tone.wav.src");
    QFile f(wav);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WavFileOutput::header(22050, 1, pcm.size() / 2) + pcm);
    f.close();
    ASSERT_EQ(QProcess::execute(lame,
                  { QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("64"), wav,
                      r.folder + QStringLiteral("/001.mp3") }),
        0);
    r.add(1, 1, 0, 4000, QStringLiteral("001.mp3"));
    const ReciterSegments segments = r.load();
    RecitationSettings s;
    s.from = s.to = { 1, 1 };
    const RecitationPlan plan = RecitationPlan::make(s, shortQuran);
    const QByteArray decodedTone = decoded(segments.segment({ 1, 1 })->path, 0, 4000);
    const double pitch = crossingsPerSecond(decodedTone, 22050);
    // A sine crosses zero twice a period, so 440 Hz gives 880. If this fails, the measure itself
    // is off and the speeds below would prove nothing.
    ASSERT_NEAR(pitch, 880, 5);
    // 1.0 must undo the 1.25 set just before it, and give the decoded bytes unchanged, not merely
    // a stream of the right length.
    for (double speed : { 0.5, 0.75, 1.25, 1.5, 1.0 }) {
        auto* out = new LaggingOutput;
        RecitationPlayer player(out);
        player.setSpeed(1.25); // a speed chosen before, then this one
        player.setSpeed(speed);
        ASSERT_TRUE(player.start(plan, segments));
        const QByteArray heard = playOut(player, out);
        if (speed == 1.0) {
            EXPECT_EQ(firstDifference(heard, decodedTone, 2), -1) << "not the decoded frames";
            continue;
        }
        EXPECT_NEAR(double(heard.size()) / decodedTone.size(), 1 / speed, 0.01) << speed;
        // Playing the samples faster would raise the pitch with the speed: 880 would become 1100
        // at 1.25, far outside the 1 % allowed.
        EXPECT_NEAR(crossingsPerSecond(heard, 22050), pitch, pitch * 0.01) << speed;
    }
}

TEST(RecitationStream, PauseAndResumeLoseAndRepeatNoFrame)
{
    Reciter r;
    QFile::copy(mediaFixture("tones.mp3"), r.folder + QStringLiteral("/001.mp3"));
    r.add(1, 1, 0, 200, QStringLiteral("001.mp3"));
    r.add(1, 2, 200, 300, QStringLiteral("001.mp3"));
    r.add(1, 3, 300, 500, QStringLiteral("001.mp3"));
    const ReciterSegments segments = r.load();
    RecitationSettings s;
    s.from = { 1, 1 };
    s.to = { 1, 3 };
    s.pause = RecitationPause::seconds(0.5);
    const RecitationPlan plan = RecitationPlan::make(s, shortQuran);
    auto* out = new LaggingOutput;
    RecitationPlayer player(out);
    ASSERT_TRUE(player.start(plan, segments));
    // Pauses inside an aya, inside a pause and on a join, each while the output holds frames
    // it has not played.
    for (qint64 at : { 2500, 8820 + 11025 + 7, 3000 }) {
        out->advance(at);
        QCoreApplication::processEvents();
        // Taken before the pause, while the output holds up to 3000 frames more than it has
        // played. The pause must keep the heard position and not the read one, or those frames
        // would be missing after the resume.
        const qint64 heard = player.heardFrame();
        player.pause();
        EXPECT_EQ(player.state(), RecitationPlayer::State::Paused);
        EXPECT_EQ(player.heardFrame(), heard);
        player.resume();
    }
    const QByteArray heard = playOut(player, out);
    // 44100 Hz with 4 bytes a frame, 16-bit stereo. The expected stream knows nothing of the stops
    // above, so one frame lost or repeated shifts everything after it.
    const QByteArray expected = expectedStream(plan, segments, 44100, 4);
    EXPECT_EQ(heard.size(), expected.size());
    EXPECT_EQ(firstDifference(heard, expected, 4), -1);
}

TEST(RecitationStream, AMissingFileSkipsItsAyaAndItsPauseAndGoesOn)
{
    Reciter r;
    QFile::copy(mediaFixture("mono.mp3"), r.folder + QStringLiteral("/001.mp3"));
    r.add(1, 1, 0, 100, QStringLiteral("001.mp3"));
    r.add(1, 2, 0, 100, QStringLiteral("gone.mp3"));
    r.add(1, 3, 100, 300, QStringLiteral("001.mp3"));
    const ReciterSegments segments = r.load();
    RecitationSettings s;
    s.from = { 1, 1 };
    s.to = { 1, 3 };
    s.pause = RecitationPause::ayaLength(1);
    const RecitationPlan plan = RecitationPlan::make(s, shortQuran);
    auto* out = new LaggingOutput;
    RecitationPlayer player(out);
    QStringList notes;
    QObject::connect(&player, &RecitationPlayer::skipped,
        [&](const RecitationStep& step, const QString& why) { notes << step.aya.text() + why; });
    ASSERT_TRUE(player.start(plan, segments));
    const QByteArray heard = playOut(player, out);
    const QString file = segments.segment({ 1, 1 })->path;
    const QByteArray a1 = decoded(file, 0, 100);
    const QByteArray a3 = decoded(file, 100, 300);
    // 1:2 takes its own pause with it, so 1:3 directly follows the silence after 1:1. Each pause
    // is as long as its aya, as the multiple is 1.
    EXPECT_TRUE(heard == a1 + QByteArray(a1.size(), '\0') + a3 + QByteArray(a3.size(), '\0'));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].startsWith(u"1:2")) << notes[0].toStdString();
    EXPECT_TRUE(notes[0].contains(u"gone.mp3")) << notes[0].toStdString();
}

TEST(RecitationStream, ALostDeviceStopsTheRecitationWithItsReason)
{
    Reciter r;
    QFile::copy(mediaFixture("tones.mp3"), r.folder + QStringLiteral("/001.mp3"));
    r.add(1, 1, 0, 500, QStringLiteral("001.mp3"));
    const ReciterSegments segments = r.load();
    RecitationSettings s;
    s.from = s.to = { 1, 1 };
    // Without end, so the play cannot finish by itself before the device is lost.
    s.rounds = 0;
    auto* out = new LaggingOutput;
    RecitationPlayer player(out);
    QStringList failures;
    QObject::connect(&player, &RecitationPlayer::failed, [&](const QString& why) { failures << why; });
    ASSERT_TRUE(player.start(RecitationPlan::make(s, shortQuran), segments));
    out->advance(5000);
    // Nothing runs the event loop after this, so the player must have gone idle and reported
    // within the signal itself.
    out->lose();
    EXPECT_EQ(player.state(), RecitationPlayer::State::Idle);
    EXPECT_EQ(failures, QStringList { QStringLiteral("the device is gone") });
}

// The command line, on the demonstration reciter of the default data root.
class ReciteCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(root + QStringLiteral("/sound/11/QrRead.DAT")))
            GTEST_SKIP() << "no default data root; build it with scripts/build-root";
    }
    // Runs the command in this process. root is read at each call, so a test can point the next
    // run at another root; printed and errors hold the last run only.
    int recite(const QStringList& args)
    {
        QString o;
        QString e;
        QTextStream out(&o);
        QTextStream err(&e);
        const int code = runCli(QStringList { QStringLiteral("recite"), root } + args, out, err);
        out.flush();
        err.flush();
        printed = o;
        errors = e;
        return code;
    }
    QString root = QStringLiteral(TOVANEL_BINARY_DIR "/root");
    QTemporaryDir dir;
    QString printed;
    QString errors;
};

TEST_F(ReciteCommand, WritesExactlyThePlansFramesAsPcm)
{
    const QString wav = dir.filePath(QStringLiteral("track.wav"));
    ASSERT_EQ(recite({ "--reciter", "11", "--from", "1:2", "--to", "1:5", "--each", "2", "--rounds", "2",
                  "--pause", "x0.5", "--round-pause", "1.5", "--wav", wav }),
        0)
        << errors.toStdString();
    int rate = 0;
    const QByteArray written = wavData(wav, &rate);
    ReciterSegments segments;
    ASSERT_TRUE(segments.load(root + QStringLiteral("/sound/11")));
    RecitationSettings s;
    s.from = { 1, 2 };
    s.to = { 1, 5 };
    s.each = 2;
    s.rounds = 2;
    s.pause = RecitationPause::ayaLength(0.5);
    s.roundPauseSeconds = 1.5;
    // Built here from the same settings and the aya counts of the root's data, so the file written
    // is compared with a stream that does not pass through the command.
    const RecitationPlan plan = RecitationPlan::make(s, quranAyaCounts(root + QStringLiteral("/data")));
    Mp3Decoder probe;
    ASSERT_TRUE(probe.open(segments.segment({ 1, 2 })->path));
    EXPECT_EQ(rate, probe.sampleRate());
    const QByteArray expected = expectedStream(plan, segments, probe.sampleRate(), probe.bytesPerFrame());
    // decoded() gives nothing when a file fails to open, and two empty streams would count as
    // equal.
    EXPECT_GT(expected.size(), 0);
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_EQ(firstDifference(written, expected, probe.bytesPerFrame()), -1);

    // The same track as MP3, through lame: as long as the WAV once decoded.
    if (QStandardPaths::findExecutable(QStringLiteral("lame")).isEmpty())
        return;
    const QString mp3 = dir.filePath(QStringLiteral("track.mp3"));
    ASSERT_EQ(recite({ "--reciter", "11", "--from", "1:2", "--to", "1:5", "--each", "2", "--rounds", "2",
                  "--pause", "x0.5", "--round-pause", "1.5", "--mp3", mp3 }),
        0)
        << errors.toStdString();
    Mp3Decoder track;
    ASSERT_TRUE(track.open(mp3));
    // Equal only if the delay and padding added by the MP3 encoding are taken off again; the
    // samples themselves are not compared, as MP3 is lossy.
    EXPECT_EQ(track.lengthFrames(), expected.size() / probe.bytesPerFrame());
}

TEST_F(ReciteCommand, RefusesWhatCannotBeRecitedAndNamesAMissingFile)
{
    const QString wav = dir.filePath(QStringLiteral("t.wav"));
    struct Case {
        QStringList args;
        int code;
        const char* says;
    };
    // Code 2 is for arguments that make no recitation, code 1 for a reciter that is not there;
    // each error has to contain the word or option given last.
    const Case cases[] = {
        { { "--reciter", "11", "--from", "1:5", "--to", "1:2", "--wav", wav }, 2, "after" },
        { { "--reciter", "11", "--from", "1:1", "--each", "21", "--wav", wav }, 2, "each" },
        { { "--reciter", "11", "--from", "1:1", "--speed", "2", "--wav", wav }, 2, "speed" },
        { { "--reciter", "11", "--from", "1:1", "--pause", "x3", "--wav", wav }, 2, "x3" },
        { { "--reciter", "11", "--from", "1:1" }, 2, "--wav" },
        { { "--reciter", "7", "--from", "1:1", "--wav", wav }, 1, "reciter 7" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recite(c.args), c.code) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(errors.contains(QLatin1String(c.says))) << errors.toStdString();
    }

    // A reciter whose table names a file that is not there.
    DataRoot other;
    QDir().mkpath(other.path() + QStringLiteral("/data"));
    for (const QString& f : QDir(root + QStringLiteral("/data")).entryList(QDir::Files))
        QFile::copy(root + QStringLiteral("/data/") + f, other.path() + QStringLiteral("/data/") + f);
    QFile::copy(root + QStringLiteral("/sound/11/001.mp3"),
        other.folder(QStringLiteral("sound/11")) + QStringLiteral("/001.mp3"));
    ReciterSegments demo;
    ASSERT_TRUE(demo.load(root + QStringLiteral("/sound/11")));
    QList<QVariantMap> rows;
    for (int aya = 1; aya <= 3; ++aya) {
        // Times come from the demonstration table, so 1:1 and 1:3 keep their real places in
        // 001.mp3, and 1:2 differs only in the file it names.
        const auto s = *demo.segment({ 1, aya });
        rows << QVariantMap { { "SouraNum", 1 }, { "AyaNum", aya }, { "StartPos", s.startMs },
            { "EndPos", s.endMs },
            { "FileName", aya == 2 ? QStringLiteral("lost.mp3") : QStringLiteral("001.mp3") } };
    }
    other.table(QStringLiteral("sound/11"), QStringLiteral("QrRead.DAT")).rows(rows);
    const QStringList args = { "--reciter", "11", "--from", "1:1", "--to", "1:3", "--wav", wav };
    // From here recite() works on the new root. gtest makes a new fixture for each test, so no
    // other test sees the change.
    root = other.path();
    EXPECT_EQ(recite(args), 1);
    EXPECT_TRUE(errors.contains(u"lost.mp3")) << errors.toStdString();
    // The same range now succeeds, but the error output must still name the file that was left
    // out.
    EXPECT_EQ(recite(args + QStringList { "--skip-missing" }), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains(u"lost.mp3")) << errors.toStdString();
    int rate = 0;
    const QByteArray written = wavData(wav, &rate);
    const QString file = other.path() + QStringLiteral("/sound/11/001.mp3");
    // 1:3 follows 1:1 directly, as no pause was asked for and 1:2 leaves no gap.
    EXPECT_TRUE(written
        == decoded(file, demo.segment({ 1, 1 })->startMs, demo.segment({ 1, 1 })->endMs)
            + decoded(file, demo.segment({ 1, 3 })->startMs, demo.segment({ 1, 3 })->endMs));
}

} // namespace
