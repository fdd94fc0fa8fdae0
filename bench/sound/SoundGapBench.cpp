// Segments one after another on a real output: QtAudioOutput on a PulseAudio null sink of the
// benchmark's own (skipped without PulseAudio). Each segment of 200 ms is started by the end
// notice of the one before, as a continuous recitation moves from aya to aya. Reported: how long
// the first segment took beyond its length (opening the stream), and the gap that the later ones
// leave (their wall time beyond their length), beside the output's buffer.
#include "BenchSupport.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/QtAudioOutput.h"
#include "support/PulseServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

namespace {

constexpr qint64 segmentMs = 200;
constexpr int segments = 12;

// One second of silence as MPEG-2 Layer III, 22.05 kHz mono: frames of 576 samples whose side
// information is all zero.
QByteArray silentMp3()
{
    QByteArray frame(104, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xF3); // MPEG-2, Layer III, no CRC
    frame[2] = char(0x40); // 32 kbit/s, 22050 Hz
    frame[3] = char(0xC0); // mono
    return frame.repeated(40);
}

void BM_GapBetweenSegmentsOnANullSink(benchmark::State& state)
{
    static PulseServer server;
    static const QString why = server.start();
    if (!why.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    if (!QtAudioOutput().openDevice()) {
        state.SkipWithError("no device on the benchmark's PulseAudio server");
        return;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("silence.mp3"));
    QFile mp3(file);
    if (!mp3.open(QIODevice::WriteOnly) || mp3.write(silentMp3()) <= 0) {
        state.SkipWithError("cannot write the audio file");
        return;
    }
    mp3.close();
    for (auto _ : state) {
        auto* output = new QtAudioOutput;
        MediaPlayer player(output);
        QElapsedTimer clock;
        std::vector<qint64> wall;
        qint64 startedAt = 0;
        int next = 0;
        double bufferMs = 0;
        QEventLoop loop;
        const auto play = [&] {
            player.setFileName(file);
            player.open();
            const qint64 from = (next * 100) % 300;
            player.setPosition(from);
            player.setEndPosition(from + segmentMs);
            player.requestNotice();
            startedAt = clock.elapsed();
            player.play();
            ++next;
        };
        QObject::connect(&player, &MediaPlayer::notify, &loop, [&] {
            wall.push_back(clock.elapsed() - startedAt);
            bufferMs = output->bufferFrames() * 1000.0 / std::max(1, player.sampleRate());
            if (next < segments)
                play();
            else
                loop.quit();
        });
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        clock.start();
        play();
        loop.exec();
        if (int(wall.size()) != segments || player.output() != output) {
            state.SkipWithError("the segments did not all end on the device");
            return;
        }
        std::vector<qint64> gaps;
        for (size_t i = 1; i < wall.size(); ++i)
            gaps.push_back(wall[i] - segmentMs);
        std::sort(gaps.begin(), gaps.end());
        state.counters["first_extra_ms"] = double(wall[0] - segmentMs);
        state.counters["gap_median_ms"] = double(gaps[gaps.size() / 2]);
        state.counters["gap_max_ms"] = double(gaps.back());
        state.counters["buffer_ms"] = bufferMs;
        state.counters["streams"] = output->streamsOpened();
    }
}
BENCHMARK(BM_GapBetweenSegmentsOnANullSink)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
