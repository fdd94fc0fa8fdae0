#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct CodecsPlugin;
struct mpg123_handle_struct;

// MP3 decoding on libmpg123 with gapless decoding on: the encoder delay and padding that lame
// records in its header are removed, so frame 0 is the first sample of the source WAV and the
// length is the WAV's length. libmpg123 is in the codecs plugin, loaded at the first file opened:
// without it open() fails with a message naming the library. Output is interleaved signed
// 16-bit, mono or stereo as the file is. Positions are in frames (one sample per channel); ms and
// frames convert by frame = ms * rate / 1000, rounded down, so that consecutive segments tile
// without overlap.
class Mp3Decoder {
public:
    Mp3Decoder();
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // Opens and scans the whole file for its exact length. On failure returns false, leaves the
    // decoder closed and sets errorString().
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    QString fileName() const { return m_fileName; }
    QString errorString() const { return m_error; }

    int sampleRate() const { return m_rate; }
    int channels() const { return m_channels; }
    int bytesPerFrame() const { return m_channels * 2; }
    qint64 lengthFrames() const { return m_lengthFrames; }
    qint64 lengthMs() const;

    // Sample-exact seek; the frame is clamped to [0, lengthFrames].
    bool seek(qint64 frame);
    // A seek from a fresh decoder state. The samples that follow are then the same however the
    // decoder was used before: after a plain seek, mpg123 carries state from what it did
    // earlier (even from an earlier seek) that can change a sample here and there by one step.
    // This is how a segment is decoded on its own. The file is not scanned again.
    bool restartAt(qint64 frame);
    qint64 tell() const { return m_position; }

    // Decodes up to `frames` frames from the current position into `out` (room for
    // frames * channels samples); returns the number of frames decoded, fewer only at the end.
    qint64 read(qint16* out, qint64 frames);
    QByteArray read(qint64 frames);

    qint64 msToFrame(qint64 ms) const { return msToFrame(ms, m_rate); }
    qint64 frameToMs(qint64 frame) const { return frameToMs(frame, m_rate); }
    static qint64 msToFrame(qint64 ms, int rate) { return ms * rate / 1000; }
    static qint64 frameToMs(qint64 frame, int rate) { return rate > 0 ? frame * 1000 / rate : 0; }

    // The decoded (gapless) length of an MP3 file in ms, or -1 if it cannot be read.
    static qint64 lengthMs(const QString& path);

private:
    QString fail(const QString& reason);

    const CodecsPlugin* m_codecs = nullptr;
    mpg123_handle_struct* m_handle = nullptr;
    QString m_fileName;
    QString m_error;
    int m_rate = 0;
    int m_channels = 0;
    qint64 m_lengthFrames = 0;
    qint64 m_position = 0;
};
