// The fixtures were made with sox and lame (LAME header with delay and padding):
//   tones.mp3: 44100 Hz stereo, 200 ms of 440 Hz, 100 ms of silence, 200 ms of 880 Hz
//              = 22050 frames in the WAV; lame -b 96
//   mono.mp3:  22050 Hz mono, 150 ms of 300 Hz then 150 ms of 600 Hz = 6614 frames; lame -b 32
#include "MediaFixtures.h"

#include "platform/media/Mp3Decoder.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<qint16> decodeAll(Mp3Decoder& decoder)
{
    std::vector<qint16> pcm(size_t(decoder.lengthFrames() * decoder.channels()) + 4096);
    decoder.seek(0);
    const qint64 frames = decoder.read(pcm.data(), decoder.lengthFrames() + 1000);
    pcm.resize(size_t(frames * decoder.channels()));
    return pcm;
}

// Sign changes of the first channel over [from, to) frames: about 2 * f * duration.
int zeroCrossings(const std::vector<qint16>& pcm, int channels, qint64 from, qint64 to)
{
    int count = 0;
    for (qint64 i = from + 1; i < to; ++i)
        if ((pcm[size_t((i - 1) * channels)] < 0) != (pcm[size_t(i * channels)] < 0))
            ++count;
    return count;
}

double rms(const std::vector<qint16>& pcm, int channels, qint64 from, qint64 to)
{
    double sum = 0;
    for (qint64 i = from; i < to; ++i)
        sum += double(pcm[size_t(i * channels)]) * pcm[size_t(i * channels)];
    return std::sqrt(sum / double(to - from));
}

} // namespace

TEST(Mp3Decoder, GaplessLengthIsTheSourceWavLength)
{
    struct Case {
        const char* file;
        int rate;
        int channels;
        qint64 wavFrames;
    };
    for (const Case& c : { Case { "tones.mp3", 44100, 2, 22050 }, Case { "mono.mp3", 22050, 1, 6614 } }) {
        SCOPED_TRACE(c.file);
        Mp3Decoder decoder;
        ASSERT_TRUE(decoder.open(mediaFixture(c.file))) << decoder.errorString().toStdString();
        EXPECT_EQ(decoder.sampleRate(), c.rate);
        EXPECT_EQ(decoder.channels(), c.channels);
        // Exact: the encoder delay and padding recorded by lame are removed.
        EXPECT_EQ(decoder.lengthFrames(), c.wavFrames);
        EXPECT_EQ(decoder.lengthMs(), c.wavFrames * 1000 / c.rate);
        EXPECT_EQ(Mp3Decoder::lengthMs(mediaFixture(c.file)), c.wavFrames * 1000 / c.rate);
        // And reading really yields that many frames, no more.
        EXPECT_EQ(qint64(decodeAll(decoder).size()), c.wavFrames * c.channels);
    }
}

TEST(Mp3Decoder, TonesSitWhereTheWavHadThem)
{
    // Without gapless the tones would come about 1100 frames late (lame's delay) and the
    // boundaries below would fall inside the wrong tone.
    Mp3Decoder decoder;
    ASSERT_TRUE(decoder.open(mediaFixture("tones.mp3")));
    const auto pcm = decodeAll(decoder);
    const auto at = [](int ms) { return qint64(ms) * 44100 / 1000; };
    // 440 Hz over 20..180 ms gives 2 * 440 * 0.16 = 141 crossings; 880 Hz twice as many.
    EXPECT_NEAR(zeroCrossings(pcm, 2, at(20), at(180)), 141, 4);
    EXPECT_NEAR(zeroCrossings(pcm, 2, at(320), at(480)), 282, 4);
    EXPECT_GT(rms(pcm, 2, at(5), at(195)), 3000.0);
    EXPECT_LT(rms(pcm, 2, at(215), at(285)), 100.0);
    EXPECT_GT(rms(pcm, 2, at(305), at(495)), 3000.0);
    // The first tone starts at frame 0: the first millisecond is already loud somewhere.
    EXPECT_GT(rms(pcm, 2, 0, at(5)), 1000.0);
}

TEST(Mp3Decoder, SeekIsSampleExact)
{
    for (const char* file : { "tones.mp3", "mono.mp3" }) {
        SCOPED_TRACE(file);
        Mp3Decoder decoder;
        ASSERT_TRUE(decoder.open(mediaFixture(file)));
        const auto whole = decodeAll(decoder);
        const int ch = decoder.channels();
        for (qint64 frame : { qint64(0), qint64(1), qint64(577), qint64(5001), decoder.msToFrame(150),
                 decoder.lengthFrames() - 10 }) {
            SCOPED_TRACE(frame);
            ASSERT_TRUE(decoder.seek(frame));
            EXPECT_EQ(decoder.tell(), frame);
            std::vector<qint16> part(size_t(256 * ch));
            const qint64 got = decoder.read(part.data(), 256);
            ASSERT_EQ(got, std::min<qint64>(256, decoder.lengthFrames() - frame));
            for (qint64 i = 0; i < got * ch; ++i)
                ASSERT_EQ(part[size_t(i)], whole[size_t(frame * ch + i)]) << "sample " << i;
        }
        // Past the end: clamped, nothing more to read.
        ASSERT_TRUE(decoder.seek(decoder.lengthFrames() + 100));
        EXPECT_TRUE(decoder.read(10).isEmpty());
    }
}

TEST(Mp3Decoder, FilesThatAreNotMp3FailWithTheirName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QByteArray wav("RIFF\x24\x10\x00\x00WAVEfmt ", 16);
    wav.append(QByteArray(4096, '\0'));
    struct Case {
        QString path;
        const char* expected;
    };
    const Case cases[] = {
        { dir.filePath("absent.mp3"), "not found" },
        { write("empty.mp3", {}), "MP3" },
        { write("text.mp3", QByteArray("this is a text, not sound\n").repeated(40)), "MP3" },
        { write("silence.wav", wav), "MP3" },
        { dir.path(), "cannot be read" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Mp3Decoder decoder;
        EXPECT_FALSE(decoder.open(c.path));
        EXPECT_FALSE(decoder.isOpen());
        EXPECT_TRUE(decoder.errorString().contains(QLatin1String(c.expected)))
            << decoder.errorString().toStdString();
        EXPECT_TRUE(decoder.errorString().contains(c.path));
        EXPECT_EQ(Mp3Decoder::lengthMs(c.path), -1);
    }
}
