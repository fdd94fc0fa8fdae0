// The recitation as the ear gets it, measured on the monitor of a PulseAudio null sink of the
// benchmark's own (skipped without PulseAudio): the sink plays at the recitation's own format
// (22.05 kHz mono, 16 bits), so its monitor records the very samples the program sent, and the
// recording is searched for them.
//
//   first sound: from the press (the player's start) to the first sample of the aya heard on
//     the monitor, for a fresh stream each time, beside what the old measure read (the sink's
//     own clock) and the one-segment player of the three menu modes;
//   joins: the samples added between consecutive ayas of a sura, one file for the sura and one
//     file per aya, beside the menu's continuous mode (one play per aya);
//   following: how far the step the player tells (on the output's clock) lies from the moment
//     its first sample was heard;
//   CPU: process time per second of audio written through the same player.
//
//     bench_recitation --benchmark_filter=OnANullSink|CpuPer   (TOVANEL_ROOT, else <build>/root)
#include "BenchSupport.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/media/QtAudioOutput.h"
#include "platform/media/SampleChain.h"
#include "platform/media/WavFileOutput.h"
#include "platform/table/TableWriter.h"
#include "recitation/RecitationPlan.h"
#include "recitation/RecitationPlayer.h"
#include "recitation/ReciterSegments.h"
#include "store/ContentSchemas.h"
#include "support/PulseServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

namespace {

constexpr int rate = 22050;

QElapsedTimer& wall()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}
double nowMs() { return wall().nsecsElapsed() / 1e6; }

PulseServer& pulse()
{
    static PulseServer server;
    return server;
}

QString startPulse()
{
    static const QString why = pulse().start(QStringLiteral("rate=22050 channels=1 format=s16le"));
    return why;
}

// Records the monitor of the null sink and notes when each piece of it arrived, so that a
// sample of the recording can be given the time it was played (at most the monitor's small
// latency late: the figures err on the slow side).
class Monitor {
public:
    bool start()
    {
        const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (parec.isEmpty())
            return false;
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            m_data += m_process.readAllStandardOutput();
            m_arrivals.push_back({ nowMs(), qint64(m_data.size() / 2) });
        });
        m_process.start(parec,
            { QStringLiteral("-d"), QStringLiteral("tovanel_test.monitor"), QStringLiteral("--raw"),
                QStringLiteral("--format=s16le"), QStringLiteral("--rate=22050"),
                QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=5") });
        if (!m_process.waitForStarted(5000))
            return false;
        // Until the recording flows.
        QElapsedTimer waited;
        waited.start();
        while (m_data.size() < rate && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return m_data.size() >= rate;
    }
    ~Monitor()
    {
        m_process.terminate();
        m_process.waitForFinished(3000);
    }
    qint64 samples() const { return m_data.size() / 2; }
    const qint16* at(qint64 i) const { return reinterpret_cast<const qint16*>(m_data.constData()) + i; }
    // When sample i was played: its arrival less the samples that came after it in its piece.
    double playedMs(qint64 i) const
    {
        for (const auto& [ms, end] : m_arrivals) {
            if (end > i)
                return ms - double(end - 1 - i) * 1000.0 / rate;
        }
        return -1;
    }
    // The first sample from `from` on whose magnitude passes `level`, or -1.
    qint64 firstSound(qint64 from, int level = 0) const
    {
        for (qint64 i = std::max<qint64>(0, from); i < samples(); ++i) {
            if (std::abs(*at(i)) > level)
                return i;
        }
        return -1;
    }
    // Where `pattern` (samples) lies in the recording at or after `from`, or -1.
    qint64 find(const QByteArray& pattern, qint64 from) const
    {
        qint64 at = std::max<qint64>(0, from) * 2;
        for (;;) {
            at = m_data.indexOf(pattern, at);
            if (at < 0 || at % 2 == 0)
                return at < 0 ? -1 : at / 2;
            ++at;
        }
    }
    // The recording's sample for a time.
    qint64 sampleAt(double ms) const
    {
        for (const auto& [when, end] : m_arrivals) {
            if (when >= ms)
                return end;
        }
        return samples();
    }

private:
    QProcess m_process;
    QByteArray m_data;
    std::vector<std::pair<double, qint64>> m_arrivals;
};

void runFor(double ms)
{
    const double until = nowMs() + ms;
    while (nowMs() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QString rootPath() { return benchDefaultRoot(); }

struct Setup {
    QList<int> counts;
    ReciterSegments segments;
    QString error;
    bool load(const QString& folder)
    {
        counts = quranAyaCounts(rootPath() + QStringLiteral("/data"), &error);
        if (counts.isEmpty())
            return false;
        if (!segments.load(folder)) {
            error = segments.error();
            return false;
        }
        return true;
    }
};

RecitationPlan sura1(const QList<int>& counts, int to = 7)
{
    RecitationSettings s;
    s.from = { 1, 1 };
    s.to = { 1, to };
    return RecitationPlan::make(s, counts);
}

// The first samples of a piece that are not silence, to find it in a recording by.
QByteArray fingerprint(const QByteArray& pcm, qint64* offset)
{
    const auto* s = reinterpret_cast<const qint16*>(pcm.constData());
    const qint64 n = pcm.size() / 2;
    for (qint64 i = 0; i + 64 <= n; ++i) {
        if (std::abs(s[i]) > 64) {
            *offset = i;
            return pcm.mid(i * 2, 128);
        }
    }
    *offset = -1;
    return {};
}

bool ready(benchmark::State& state, Monitor& monitor)
{
    const QString why = startPulse();
    if (!why.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return false;
    }
    if (!QtAudioOutput().openDevice()) {
        state.SkipWithError("no device on the benchmark's PulseAudio server");
        return false;
    }
    if (!monitor.start()) {
        state.SkipWithError("cannot record the null sink's monitor (parec)");
        return false;
    }
    return true;
}

void BM_FirstSoundOnANullSink(benchmark::State& state)
{
    Monitor monitor;
    if (!ready(state, monitor))
        return;
    Setup setup;
    if (!setup.load(rootPath() + QStringLiteral("/sound/11"))) {
        state.SkipWithError(setup.error.toStdString().c_str());
        return;
    }
    const RecitationPlan plan = sura1(setup.counts, 1);
    const auto seg = *setup.segments.segment({ 1, 1 });
    Mp3Decoder probe;
    probe.open(seg.path);
    probe.restartAt(probe.msToFrame(seg.startMs));
    qint64 lead = 0;
    fingerprint(probe.read(probe.msToFrame(seg.endMs) - probe.msToFrame(seg.startMs)), &lead);
    const double leadMs = lead * 1000.0 / rate;

    std::vector<double> heard, clock, old;
    for (auto _ : state) {
        for (int trial = 0; trial < 5; ++trial) {
            // The player of the memorisation panel, on a fresh stream.
            {
                RecitationPlayer player(new QtAudioOutput);
                runFor(300);
                const double press = nowMs();
                const qint64 from = monitor.sampleAt(press);
                // What the output's clock says has been heard, half a second after the press.
                double clockMs = -1;
                QTimer probeClock;
                probeClock.setSingleShot(true);
                probeClock.setInterval(500);
                QObject::connect(&probeClock, &QTimer::timeout,
                    [&] { clockMs = player.heardFrame() * 1000.0 / rate; });
                probeClock.start();
                player.start(plan, setup.segments);
                runFor(1500);
                const qint64 first = monitor.firstSound(from, 64);
                if (first >= 0)
                    heard.push_back(monitor.playedMs(first) - leadMs - press);
                clock.push_back(clockMs);
                player.stop();
            }
            // The one-segment player of the menu's modes, as the press of its play button.
            {
                MediaPlayer player(new QtAudioOutput);
                runFor(300);
                const double press = nowMs();
                const qint64 from = monitor.sampleAt(press);
                player.setFileName(seg.path);
                player.open();
                player.setPosition(seg.startMs);
                player.setEndPosition(seg.endMs);
                player.play();
                runFor(1500);
                const qint64 first = monitor.firstSound(from, 64);
                if (first >= 0)
                    old.push_back(monitor.playedMs(first) - leadMs - press);
                player.stop();
            }
        }
    }
    const auto median = [](std::vector<double> v) {
        if (v.empty())
            return -1.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto maximum = [](const std::vector<double>& v) {
        return v.empty() ? -1.0 : *std::max_element(v.begin(), v.end());
    };
    state.counters["heard_median_ms"] = median(heard);
    state.counters["heard_max_ms"] = maximum(heard);
    state.counters["clock_at_500ms_median_ms"] = median(clock);
    state.counters["menu_player_heard_median_ms"] = median(old);
    state.counters["trials"] = double(heard.size());
}
BENCHMARK(BM_FirstSoundOnANullSink)->Unit(benchmark::kSecond)->Iterations(1);

// Plays the plan of sura 1 over `segments` on the sink and counts, at every join, the samples
// between the end of one aya and the start of the next beyond those the stream has there.
struct JoinFigures {
    std::vector<qint64> added;
    std::vector<double> followErrorMs;
    bool found = true;
};

JoinFigures measureJoins(Monitor& monitor, const RecitationPlan& plan, const ReciterSegments& segments)
{
    JoinFigures figures;
    RecitationPlayer player(new QtAudioOutput);
    std::vector<std::pair<qint64, double>> told; // plan step, when told
    QObject::connect(&player, &RecitationPlayer::stepHeard, [&](const RecitationStep& step) {
        told.push_back({ 0, nowMs() });
    });
    runFor(300);
    const qint64 from = monitor.sampleAt(nowMs());
    QEventLoop loop;
    QObject::connect(&player, &RecitationPlayer::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    player.start(plan, segments);
    loop.exec();
    runFor(800);
    // Each entry of the chain, decoded on its own, is looked for in the recording.
    const SampleChain* chain = player.chain();
    qint64 previousAt = -1;
    qint64 previousStart = 0;
    int entry = 0;
    for (const SampleChain::Entry& e : chain->entries()) {
        Mp3Decoder d;
        d.open(e.piece.path);
        d.restartAt(e.fileFrom);
        qint64 offset = 0;
        const QByteArray print = fingerprint(d.read(e.frames), &offset);
        const qint64 at = print.isEmpty()
            ? -1
            : monitor.find(print, previousAt < 0 ? from : previousAt + (e.streamStart - previousStart));
        if (at < 0) {
            figures.found = false;
            break;
        }
        const qint64 start = at - offset; // where the entry's first sample was heard
        if (previousAt >= 0)
            figures.added.push_back((start - previousAt) - (e.streamStart - previousStart));
        if (entry < int(told.size()))
            figures.followErrorMs.push_back(told[entry].second - monitor.playedMs(start));
        previousAt = start;
        previousStart = e.streamStart;
        ++entry;
    }
    return figures;
}

// The menu's continuous mode: one play of the one-segment player per aya, the next started by
// the end notice of the one before; with `queue`, as the mode does now, the next aya's segment
// queued behind each play and taken up by that play step, without it as it was before.
JoinFigures measureMenuJoins(Monitor& monitor, const ReciterSegments& segments, bool queue)
{
    JoinFigures figures;
    MediaPlayer player(new QtAudioOutput);
    runFor(300);
    const qint64 from = monitor.sampleAt(nowMs());
    int next = 1;
    QEventLoop loop;
    const auto play = [&] {
        const auto s = *segments.segment({ 1, next++ });
        player.setFileName(s.path);
        player.open();
        player.setPosition(s.startMs);
        player.setEndPosition(s.endMs);
        player.requestNotice();
        player.play();
        if (queue && next <= 7) {
            const auto following = *segments.segment({ 1, next });
            player.queueNext(following.path, following.startMs, following.endMs);
        }
    };
    QObject::connect(&player, &MediaPlayer::notify, &loop, [&] {
        if (next <= 7)
            play();
        else
            loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    play();
    loop.exec();
    runFor(800);
    qint64 previousAt = -1;
    qint64 previousFrames = 0;
    for (int aya = 1; aya <= 7; ++aya) {
        const auto s = *segments.segment({ 1, aya });
        Mp3Decoder d;
        d.open(s.path);
        d.restartAt(d.msToFrame(s.startMs));
        const QByteArray pcm = d.read(d.msToFrame(s.endMs) - d.msToFrame(s.startMs));
        qint64 offset = 0;
        // Seek-decoded samples may differ by a step from what the player decoded: look for the
        // loudest stretch instead of exact bytes.
        const QByteArray print = fingerprint(pcm, &offset);
        qint64 at = monitor.find(print, previousAt < 0 ? from : previousAt + previousFrames);
        if (at < 0) {
            figures.found = false;
            break;
        }
        const qint64 start = at - offset;
        if (previousAt >= 0)
            figures.added.push_back(start - previousAt - previousFrames);
        previousAt = start;
        previousFrames = pcm.size() / 2;
    }
    return figures;
}

void reportJoins(benchmark::State& state, const char* prefix, const JoinFigures& f)
{
    qint64 most = 0;
    qint64 total = 0;
    for (qint64 a : f.added) {
        most = std::max(most, std::abs(a));
        total += a;
    }
    double follow = 0;
    for (double e : f.followErrorMs)
        follow = std::max(follow, std::abs(e));
    const std::string p(prefix);
    state.counters[p + "_joins"] = double(f.added.size());
    state.counters[p + "_added_total"] = double(total);
    state.counters[p + "_added_max"] = double(most);
    state.counters[p + "_follow_max_ms"] = follow;
    if (!f.found)
        state.SkipWithError("an aya was not found in the recording");
}

void BM_JoinsOnANullSink(benchmark::State& state)
{
    Monitor monitor;
    if (!ready(state, monitor))
        return;
    Setup setup;
    if (!setup.load(rootPath() + QStringLiteral("/sound/11"))) {
        state.SkipWithError(setup.error.toStdString().c_str());
        return;
    }
    // The same sura as one file per aya, encoded as lame does (with its delay and padding).
    QTemporaryDir dir;
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    ReciterSegments perAya;
    if (!lame.isEmpty()) {
        TableWriter table(dir.filePath(QStringLiteral("QrRead.DAT")), contentSchema(u"QrRead.DAT"));
        for (int aya = 1; aya <= 7; ++aya) {
            const auto s = *setup.segments.segment({ 1, aya });
            Mp3Decoder d;
            d.open(s.path);
            d.restartAt(d.msToFrame(s.startMs));
            const QByteArray pcm = d.read(d.msToFrame(s.endMs) - d.msToFrame(s.startMs));
            const QString wav = dir.filePath(QStringLiteral("%1.wav").arg(aya));
            QFile f(wav);
            f.open(QIODevice::WriteOnly);
            f.write(WavFileOutput::header(rate, 1, pcm.size() / 2) + pcm);
            f.close();
            const QString name = QStringLiteral("001%1.mp3").arg(aya, 3, 10, QLatin1Char('0'));
            QProcess::execute(lame,
                { QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("64"), wav,
                    dir.filePath(name) });
            table.append(QVariantMap { { "SouraNum", 1 }, { "AyaNum", aya }, { "StartPos", 0 },
                { "EndPos", 1000000 }, { "FileName", name } });
        }
        table.commit();
        perAya.load(dir.path());
    }
    JoinFigures oneFile, perAyaFiles, menu, menuBefore;
    for (auto _ : state) {
        menuBefore = measureMenuJoins(monitor, setup.segments, false);
        menu = measureMenuJoins(monitor, setup.segments, true);
        oneFile = measureJoins(monitor, sura1(setup.counts), setup.segments);
        if (!perAya.isEmpty())
            perAyaFiles = measureJoins(monitor, sura1(setup.counts), perAya);
    }
    reportJoins(state, "menu_one_play_per_aya", menuBefore);
    reportJoins(state, "menu_continuous", menu);
    reportJoins(state, "one_file", oneFile);
    if (!perAya.isEmpty())
        reportJoins(state, "per_aya", perAyaFiles);
}
BENCHMARK(BM_JoinsOnANullSink)->Unit(benchmark::kSecond)->Iterations(1);

double processCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

void BM_CpuPerAudioSecond(benchmark::State& state)
{
    Setup setup;
    if (!setup.load(rootPath() + QStringLiteral("/sound/11"))) {
        state.SkipWithError(setup.error.toStdString().c_str());
        return;
    }
    RecitationSettings s;
    s.from = { 1, 1 };
    s.to = { 1, 7 };
    s.rounds = 5;
    const RecitationPlan plan = RecitationPlan::make(s, setup.counts);
    QTemporaryDir dir;
    // Side by side in one run: the decoded frames as they are, and through the stretcher.
    for (auto _ : state) {
        for (double speed : { 1.0, 1.25, 0.75 }) {
            auto* out = new WavFileOutput(dir.filePath(QStringLiteral("t.wav")));
            RecitationPlayer player(out);
            player.setSpeed(speed);
            QEventLoop loop;
            QObject::connect(&player, &RecitationPlayer::finished, &loop, &QEventLoop::quit);
            const double before = processCpuSeconds();
            player.start(plan, setup.segments);
            loop.exec();
            const double cpu = processCpuSeconds() - before;
            // Per second of the recitation (its frames before the stretch).
            const double audio = double(out->framesWritten()) * speed / player.sampleRate();
            state.counters[QStringLiteral("cpu_ms_per_audio_s_x%1").arg(speed, 0, 'f', 2).toStdString()]
                = audio > 0 ? cpu * 1000 / audio : -1;
        }
    }
}
BENCHMARK(BM_CpuPerAudioSecond)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
