// Runs scripts/make-demo-audio and checks that what it measured on the WAVs holds on the MP3s
// as the player decodes them: same length, same timeline, speech inside the segments and
// silence between them.
#include "platform/media/Mp3Decoder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Mono 16-bit PCM of a WAV file (the data chunk, found by walking the chunks).
std::vector<qint16> readWav(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The first 12 bytes are the RIFF header: its mark, the size and "WAVE". Each chunk then has a
    // 4-byte name and a 4-byte size.
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        quint32 size = 0;
        // Copied rather than cast, since the position may not be aligned. WAV sizes are
        // little-endian, so this counts on a little-endian machine.
        std::memcpy(&size, bytes.constData() + at + 4, 4);
        if (bytes.mid(at, 4) == "data") {
            std::vector<qint16> pcm(size / 2);
            std::memcpy(pcm.data(), bytes.constData() + at + 8, pcm.size() * 2);
            return pcm;
        }
        // Chunks are padded to an even length that the size leaves out: a size of 5 moves on by 8
        // + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

// Gives the samples of all channels interleaved, or nothing when the file does not open; the rate
// is then left as the caller set it.
std::vector<qint16> decodeAll(const QString& path, int* rate)
{
    Mp3Decoder decoder;
    if (!decoder.open(path))
        return {};
    *rate = decoder.sampleRate();
    std::vector<qint16> pcm(size_t(decoder.lengthFrames() * decoder.channels()));
    // Cut to the frames really read, so the length compared later is what was decoded and not only
    // what was announced.
    pcm.resize(size_t(decoder.read(pcm.data(), decoder.lengthFrames()) * decoder.channels()));
    return pcm;
}

// Likeness of a and b with a[i] set against b[i + lag], from -1 to 1 whatever their loudness. Only
// the overlap counts, and silence on either side gives 0. For a = {1, 2} and b = {0, 1, 2}, lag 1
// gives 5 / sqrt(5 * 5) = 1, while lag 0 gives 2 / sqrt(5 * 1), about 0.89.
double correlation(const std::vector<qint16>& a, const std::vector<qint16>& b, qint64 lag)
{
    double ab = 0, aa = 0, bb = 0;
    for (qint64 i = 0; i < qint64(a.size()); ++i) {
        const qint64 j = i + lag;
        if (j < 0 || j >= qint64(b.size()))
            continue;
        ab += double(a[size_t(i)]) * b[size_t(j)];
        aa += double(a[size_t(i)]) * a[size_t(i)];
        bb += double(b[size_t(j)]) * b[size_t(j)];
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// Loudness of the frames from `from` up to but not including `to`, cut to the sound's bounds. An
// empty or reversed range gives 0, which counts as silence.
double rms(const std::vector<qint16>& pcm, qint64 from, qint64 to)
{
    from = std::max<qint64>(0, from);
    to = std::min<qint64>(qint64(pcm.size()), to);
    if (to <= from)
        return 0;
    double sum = 0;
    for (qint64 i = from; i < to; ++i)
        sum += double(pcm[size_t(i)]) * pcm[size_t(i)];
    return std::sqrt(sum / double(to - from));
}

// Times are in milliseconds, as the table has them; the test turns them into frames at the decoded
// rate.
struct Segment {
    qint64 start;
    qint64 end;
    QString file;
};

std::vector<Segment> readSegments(const QString& path, const QString& expectedHeader)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    // A wrong header is reported, but the rows are still read.
    EXPECT_EQ(in.readLine(), expectedHeader);
    std::vector<Segment> segments;
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char('\t'));
        // Shorter lines are skipped. The poems' tables have an eighth column, LineNum, which is
        // not needed here.
        if (f.size() >= 7)
            segments.push_back({ f[4].toLongLong(), f[5].toLongLong(), f[6] });
    }
    return segments;
}

} // namespace

TEST(DemoAudio, SegmentTimesHoldOnTheDecodedMp3)
{
    // Without the tools or the text the script cannot do its work, so the test is skipped rather
    // than failed.
    for (const char* tool : { "espeak-ng", "sox", "lame" })
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    const QString def = QDir::homePath() + "/.cache/tovanel/quran-sources/qurantext-simple.def";
    if (!QFile::exists(def))
        GTEST_SKIP() << "no Quran text at " << def.toStdString();

    QTemporaryDir out;
    QTemporaryDir wavs;
    QProcess script;
    // Error output is merged in, so that a failed run shows all the script said.
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral(TOVANEL_SOURCE_DIR "/scripts/make-demo-audio"),
        { out.path(), def, QStringLiteral("--wav-dir"), wavs.path() });
    ASSERT_TRUE(script.waitForFinished(120000));
    const QString said = QString::fromUtf8(script.readAll());
    ASSERT_EQ(script.exitCode(), 0) << said.toStdString();

    const QString ayaHeader = "SouraNum\tSoura\tAyaNum\tKeraa Title\tStartPos\tEndPos\tFileName";
    struct Set {
        QString folder;
        QString table;
        QString header;
        QString wav;
    };
    std::vector<Set> sets = { { "11", "QrRead.tsv", ayaHeader, "11.wav" },
        { "16", "QrRead.tsv", ayaHeader, "16.wav" } };
    // The poems are optional: one is checked only when the script left a WAV for it.
    for (const char* poem : { "100", "200", "300" })
        if (QFile::exists(wavs.filePath(QString(poem) + ".wav")))
            sets.push_back({ poem, "MRead.tsv", ayaHeader + "\tLineNum", QString(poem) + ".wav" });

    for (const Set& set : sets) {
        SCOPED_TRACE(set.folder.toStdString());
        const QString folder = out.filePath("sound/" + set.folder);
        const auto segments = readSegments(folder + "/" + set.table, set.header);
        ASSERT_FALSE(segments.empty());
        if (set.table == "QrRead.tsv") {
            EXPECT_EQ(segments.size(), 7u);
        }

        const auto wav = readWav(wavs.filePath(set.wav));
        int rate = 0;
        // The whole set is measured on the file named in its first row.
        const auto mp3 = decodeAll(folder + "/" + segments.front().file, &rate);
        ASSERT_FALSE(wav.empty());
        ASSERT_EQ(rate, 22050);
        // Gapless: the decoded MP3 has exactly the WAV's frames...
        EXPECT_EQ(mp3.size(), wav.size());
        // ...on the WAV's timeline: it matches the WAV best with no shift at all, far better
        // than shifted by one MP3 frame (what an encoder delay left in would look like).
        const double aligned = correlation(wav, mp3, 0);
        EXPECT_GT(aligned, 0.9);
        // At 22050 Hz an MP3 frame holds 576 samples, about 26 ms. If the aligned value is 0.95,
        // the shifted one must stay below 0.65.
        EXPECT_LT(correlation(wav, mp3, 576), aligned - 0.3);

        // Rounds down to a whole frame: at 22050 Hz, 100 ms is frame 2205 and 150 ms is 3307.
        const auto frame = [rate](qint64 ms) { return ms * rate / 1000; };
        for (size_t i = 0; i < segments.size(); ++i) {
            SCOPED_TRACE(i);
            const Segment& s = segments[i];
            EXPECT_LT(s.start, s.end);
            EXPECT_LE(frame(s.end), qint64(mp3.size()));
            EXPECT_GT(rms(mp3, frame(s.start), frame(s.end)), 500.0);
            // Speech stays inside its segment: the WAV is silent from one segment's end to the
            // next one's start (espeak-ng pads a little silence itself).
            if (i + 1 < segments.size()) {
                EXPECT_LE(s.end, segments[i + 1].start);
                // A limit of 1.0 on 16-bit samples leaves room for hardly anything but zeros.
                EXPECT_LT(rms(wav, frame(s.end), frame(segments[i + 1].start)), 1.0);
                // MP3 coding smears sound a little past its edges, so 100 frames (about 4.5 ms)
                // are left out at both ends and some noise is allowed. A gap under 200 frames
                // becomes a reversed range, for which rms() gives 0.
                EXPECT_LT(rms(mp3, frame(s.end) + 100, frame(segments[i + 1].start) - 100), 30.0);
            }
        }
        EXPECT_EQ(segments.front().start, 0);
        EXPECT_LE(frame(segments.back().end), qint64(mp3.size()));
    }
}
