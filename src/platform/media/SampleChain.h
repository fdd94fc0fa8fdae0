#pragma once

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Mp3Decoder;

// One piece of a chain: a range of an MP3 file, or digital silence.
struct ChainPiece {
    enum class Kind { File, Silence };
    Kind kind = Kind::File;
    qint64 tag = 0; // the caller's name for the piece, handed back with it

    // File: the frames [startMs, endMs) on the file's gapless timeline (endMs < 0: to the end),
    // converted as ms * rate / 1000 so that neighbouring ranges tile.
    QString path;
    qint64 startMs = 0;
    qint64 endMs = -1;
    // The piece follows the one before directly in the same file (the next aya of one
    // recording): whatever of it the previous piece already played is not played again.
    bool joinsPrevious = false;

    // Silence: exactly round(seconds × rate) frames, plus round(factor × the frame count of
    // the last file piece, as it is in its file).
    double silenceSeconds = 0;
    double silenceFactor = 0;

    static ChainPiece file(qint64 tag, const QString& path, qint64 startMs, qint64 endMs)
    {
        ChainPiece p;
        p.tag = tag;
        p.path = path;
        p.startMs = startMs;
        p.endMs = endMs;
        return p;
    }
    static ChainPiece silence(qint64 tag, double seconds, double factor = 0)
    {
        ChainPiece p;
        p.kind = Kind::Silence;
        p.tag = tag;
        p.silenceSeconds = seconds;
        p.silenceFactor = factor;
        return p;
    }
};

// A read-only device that plays a chain of pieces sample-contiguous: the first frame of a
// piece follows the last frame of the one before with nothing added between, whether the two
// lie in one file or in two (files are decoded gapless, so a file's encoder delay and padding
// are not part of it). Pieces are asked for one at a time from a source function, so a chain
// may have no end; every piece taken is kept with its place on the chain's timeline, which
// tells what is heard at any frame and lets the chain go back to any frame it has delivered.
//
// Decoding runs ahead of the reader: prefetch() fills a buffer to aheadFrames() (the player
// calls it from its event loop), so a piece's first frames are decoded well before they are
// due and a read seldom waits for a file to be opened. A read that finds the buffer short
// decodes what it needs at once.
//
// Every file must have the format of the first one that opened; a file that cannot be opened
// or has another format is skipped and reported through the skip function.
class SampleChain : public QIODevice {
    Q_OBJECT
public:
    using Source = std::function<std::optional<ChainPiece>()>;
    using SkipReport = std::function<void(const ChainPiece&, const QString& why)>;

    explicit SampleChain(Source source, QObject* parent = nullptr);
    ~SampleChain() override;

    void setSkipReport(SkipReport report) { m_skip = std::move(report); }
    // How far decoding runs ahead of the reader, in seconds (default 1.5).
    void setAheadSeconds(double seconds) { m_aheadSeconds = seconds; }

    // Takes pieces until the first file opens, which fixes the format. False when the source
    // ends before any file could be opened (errorString() says why).
    bool prepare();
    int sampleRate() const { return m_rate; }
    int channels() const { return m_channels; }
    int bytesPerFrame() const { return m_channels * 2; }

    // Decodes ahead up to aheadFrames() beyond what was read.
    void prefetch();
    qint64 aheadFrames() const;
    qint64 bufferedFrames() const;

    // Frames handed to the reader so far, on the chain's timeline.
    qint64 framesRead() const { return m_readFrame; }
    // Whether every piece has been taken and decoded (what is buffered may still be unread).
    bool sourceEnded() const { return m_sourceEnded && m_decodeEntry >= m_entries.size(); }

    // The pieces taken so far, with their place on the timeline.
    struct Entry {
        ChainPiece piece;
        qint64 streamStart = 0; // first frame on the chain's timeline
        qint64 frames = 0; // frames it plays (0 for a piece skipped or wholly played before)
        qint64 fileFrom = 0; // first frame in its file
        qint64 ownFrames = 0; // frames of the file range as asked for, before any overlap cut
    };
    const QList<Entry>& entries() const { return m_entries; }
    // The entry playing at a frame of the timeline (the last one that starts at or before it
    // and plays any frame), or -1.
    int entryAt(qint64 frame) const;

    // Goes back (or on) to a frame already delivered: the next read starts there.
    bool rewindTo(qint64 frame);

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    bool takeNext();
    bool addPiece(const ChainPiece& piece);
    Mp3Decoder* decoderFor(const QString& path, QString* why);
    void decode(qint64 frames);
    bool startPiece(Mp3Decoder* decoder, const Entry& entry, qint64 offset);

    Source m_source;
    SkipReport m_skip;
    double m_aheadSeconds = 1.5;
    int m_rate = 0;
    int m_channels = 0;
    bool m_sourceEnded = false;

    QList<Entry> m_entries;
    qint64 m_timelineEnd = 0; // frames of every entry taken
    qint64 m_lastFileOwnFrames = 0;
    int m_lastFileEntry = -1;

    // Decoding: the entry and the frame in it that come next.
    qsizetype m_decodeEntry = 0;
    qint64 m_decodeOffset = 0;
    Mp3Decoder* m_positioned = nullptr; // the decoder whose position is where decoding goes on
    qsizetype m_positionedEntry = -1; // the entry it is decoding

    QByteArray m_buffer; // decoded, not yet read
    qsizetype m_bufferPos = 0;
    qint64 m_readFrame = 0;

    QHash<QString, std::shared_ptr<Mp3Decoder>> m_decoders;
    QList<QString> m_decoderOrder; // least recently opened first
};
