// Continuous recitation over the whole Quran on the null output: a full-size reciter folder
// (one silent MP3 per sura, a segment for each of the 6236 ayas) is recited from 1:1 to the
// last aya, the clock moved by hand in steps as a real-time clock would move it, only faster.
//
// It checks as it goes that every aya is reached exactly once, that the output was handed
// exactly the frames of every segment and no more, and that no message was shown; it reports
// the resident memory and the heap in use at the start, half way and at the end, and how much
// faster than real time it ran.
//
//     bench_recitation [--benchmark_...]       (TOVANEL_ROOT: the data root, else <build>/root)
//     TOVANEL_SOAK_STEP_MS: audio played per event-loop turn (default 250)
#include "BenchSupport.h"
#include "app/Forms.h"
#include "audio/BrowserRecitation.h"
#include "browser/TFrmBrowser.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/table/Table.h"
#include "platform/table/TableWriter.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/ContentSchemas.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <vector>

namespace {

// Resident and peak resident memory of this process, in KiB.
qint64 statusKiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Bytes of the heap in use: unlike the resident size, it does not keep what was freed.
double heapMiB() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// Silence as MPEG-2 Layer III, 22.05 kHz mono, 32 kbit/s: 104-byte frames of 576 samples
// whose side information is all zero, so that every granule decodes to zeros. There is no
// encoder delay to remove (no LAME header), so the decoded length is frames * 576 exactly.
constexpr int rate = 22050;
constexpr int samplesPerFrame = 576;

QByteArray silentMp3(qint64 ms)
{
    const qint64 frames = (ms * rate / 1000 + samplesPerFrame - 1) / samplesPerFrame + 1;
    QByteArray frame(104, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xF3); // MPEG-2, Layer III, no CRC
    frame[2] = char(0x40); // 32 kbit/s, 22050 Hz, no padding
    frame[3] = char(0xC0); // mono
    return frame.repeated(int(frames));
}

struct Aya {
    int id;
    int sura;
    int aya;
    qint64 start;
    qint64 end;
};

// A root beside the data root: its folders linked, a generated reciter 11 of its own.
struct SoakRoot {
    QTemporaryDir dir;
    std::vector<Aya> ayas; // in the aya cursor's order
    qint64 audioMs = 0;

    bool build(const QString& from, QString* error)
    {
        const QDir source(from);
        for (const QString& entry : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (entry.compare(QStringLiteral("sound"), Qt::CaseInsensitive) != 0)
                QFile::link(source.absoluteFilePath(entry), dir.filePath(entry));
        }
        QDir(dir.path()).mkpath(QStringLiteral("sound/11"));

        Table quran;
        quran.setFolder(source.absoluteFilePath(QStringLiteral("data")));
        quran.setTableName(QStringLiteral("AlAyat.DAT"));
        quran.setIndexName(QStringLiteral("S_A"));
        quran.open();
        for (int row = 0; row < quran.recordCount(); ++row) {
            const int sura = quran.valueAt(row, u"SouraNum").toInt();
            const int aya = quran.valueAt(row, u"AyaNum").toInt();
            const int id = quran.valueAt(row, u"id").toInt();
            ayas.push_back({ id, sura, aya, 0, 0 });
        }
        if (ayas.size() != 6236) {
            *error = QStringLiteral("the data root holds %1 ayas, not the whole Quran").arg(ayas.size());
            return false;
        }

        // Ayas of 0.6 to 3.4 s, on the decoded timeline of their sura's file, end to end.
        TableWriter segments(dir.filePath(QStringLiteral("sound/11/QrRead.DAT")),
            contentSchema(u"QrRead.DAT"));
        std::map<int, qint64> suraLength;
        for (Aya& a : ayas) {
            qint64& at = suraLength[a.sura];
            a.start = at;
            a.end = at + 600 + (a.id * 7919) % 2800;
            at = a.end;
            segments.append(QVariantMap { { "SouraNum", a.sura }, { "AyaNum", a.aya },
                { "StartPos", a.start }, { "EndPos", a.end },
                { "FileName", QStringLiteral("%1.wav").arg(a.sura, 3, 10, QLatin1Char('0')) } });
        }
        segments.commit();
        for (const auto& [sura, length] : suraLength) {
            QFile file(dir.filePath(QStringLiteral("sound/11/%1.mp3").arg(sura, 3, 10, QLatin1Char('0'))));
            if (!file.open(QIODevice::WriteOnly)) {
                *error = file.errorString();
                return false;
            }
            file.write(silentMp3(length));
            audioMs += length;
        }
        return true;
    }
};

void BM_ContinuousRecitationOfTheWholeQuran(benchmark::State& state)
{
    const QString from = benchDefaultRoot();
    if (!QDir(from).exists()) {
        state.SkipWithError("no default data root: run scripts/build-root first");
        return;
    }
    SoakRoot root;
    QString error;
    if (!root.build(from, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const qint64 stepMs = qEnvironmentVariableIsSet("TOVANEL_SOAK_STEP_MS")
        ? qEnvironmentVariableIntValue("TOVANEL_SOAK_STEP_MS")
        : 250;

    for (auto _ : state) {
        const QString previous = QDir::currentPath();
        QDir::setCurrent(root.dir.path());
        qputenv("TOVANEL_AUDIO", "manual");
        ScriptedDialogs dialogs;
        createForms();
        FrmBrowser->show();
        FrmBrowser->FormActivate();
        BrowserRecitation* recitation = BrowserRecitation::of(FrmBrowser);
        auto* output = qobject_cast<NullAudioOutput*>(recitation->MediaPlayer1->output());
        if (!output) {
            state.SkipWithError("the player is not on the null output");
            return;
        }
        AllData->QrTable->first();
        QCoreApplication::processEvents();
        const qint64 rssStart = statusKiB("VmRSS:");
        const double heapStart = heapMiB();
        double heapHalf = -1;

        // Every aya becomes current once, in order, and its segment is handed out whole.
        int maxId = 0;
        for (const Aya& a : root.ayas)
            maxId = std::max(maxId, a.id);
        std::vector<int> reached(size_t(maxId) + 1, 0);
        int distinct = 0;
        int order = 0;
        int current = -1;
        bool inOrder = true;
        const auto note = [&] {
            const int id = TAllData::fieldText(AllData->QrTable, QStringLiteral("id")).toInt();
            if (id == current)
                return;
            current = id;
            if (id < 0 || id > maxId) {
                inOrder = false;
                return;
            }
            if (reached[size_t(id)]++ == 0) {
                ++distinct;
                if (order >= int(root.ayas.size()) || root.ayas[size_t(order)].id != id)
                    inOrder = false;
                ++order;
            }
        };
        QElapsedTimer clock;
        clock.start();
        recitation->MenuItem2->trigger();
        note();
        qint64 turns = 0;
        qint64 rssHalf = -1;
        while (recitation->ContinuousPlay && turns < 10'000'000) {
            output->advance(stepMs);
            QCoreApplication::processEvents();
            note();
            ++turns;
            if (rssHalf < 0 && order == int(root.ayas.size()) / 2) {
                rssHalf = statusKiB("VmRSS:");
                heapHalf = heapMiB();
            }
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        const qint64 rssEnd = statusKiB("VmRSS:");
        const double heapEnd = heapMiB();

        qint64 expectedFrames = 0;
        for (const Aya& a : root.ayas)
            expectedFrames += Mp3Decoder::msToFrame(a.end, rate) - Mp3Decoder::msToFrame(a.start, rate);
        int once = 0;
        for (int count : reached)
            once += count == 1;
        const bool ended = !recitation->ContinuousPlay
            && !FrmBrowser->findChild<QAbstractButton*>(QStringLiteral("btn3"))->isEnabled()
            && AllData->CurrentSouraNum == 114 && AllData->CurrentAyaNum == 6;

        state.counters["ayas_reached_once"] = once;
        state.counters["ayas_reached"] = distinct;
        state.counters["in_order"] = inOrder;
        // Output starts: the ayas follow one another on one stream.
        state.counters["output_starts"] = output->startCount();
        state.counters["frames_exact"] = output->totalFramesReceived() == expectedFrames;
        state.counters["messages"] = double(dialogs.entries().size());
        state.counters["ended_on_114_6"] = ended;
        state.counters["files_decoded"] = recitation->MediaPlayer1->decodeCount();
        state.counters["rss_start_MiB"] = rssStart / 1024.0;
        state.counters["rss_half_MiB"] = rssHalf / 1024.0;
        state.counters["rss_end_MiB"] = rssEnd / 1024.0;
        state.counters["rss_peak_MiB"] = statusKiB("VmHWM:") / 1024.0;
        state.counters["heap_start_MiB"] = heapStart;
        state.counters["heap_half_MiB"] = heapHalf;
        state.counters["heap_end_MiB"] = heapEnd;
        state.counters["audio_h"] = root.audioMs / 3.6e6;
        state.counters["x_real_time"] = seconds > 0 ? root.audioMs / 1000.0 / seconds : 0;

        const bool ok = once == int(root.ayas.size()) && distinct == int(root.ayas.size()) && inOrder
            && output->totalFramesReceived() == expectedFrames && dialogs.entries().isEmpty() && ended;
        if (!ok) {
            fprintf(stderr,
                "reached %d, once %d, in order %d, plays %d, frames %lld of %lld, messages %lld "
                "(%s), ended %d\n",
                distinct, once, int(inOrder), output->startCount(), (long long)output->totalFramesReceived(),
                (long long)expectedFrames, (long long)dialogs.entries().size(),
                qPrintable(dialogs.lastText()), int(ended));
        }
        destroyForms();
        QDir::setCurrent(previous);
        if (!ok)
            state.SkipWithError("the recitation did not reach every aya once, exactly and in order");
    }
}
BENCHMARK(BM_ContinuousRecitationOfTheWholeQuran)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
