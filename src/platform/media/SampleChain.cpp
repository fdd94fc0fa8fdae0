/*
 * Turns pieces from a source function into one continuous run of PCM. takeNext() asks for a piece
 * and addPiece() fixes its frame range and its place on the timeline; decode() then walks the
 * entries and appends their samples to m_buffer, from which readData() copies. prefetch() and
 * readData() both drive decode(), so the next entry and offset to decode are shared state,
 * separate from the reader's m_readFrame. prepare() must succeed before reading, since without a
 * rate nothing is decoded. Entries are kept after playing, which is what lets rewindTo() decode
 * them again.
 */
#include "platform/media/SampleChain.h"

#include "platform/media/Mp3Decoder.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Files kept open at once: the one playing, the next, and one to come back to (a basmala or a
// repeated range that spans two files).
constexpr int keptDecoders = 3;
constexpr qint64 decodeChunkFrames = 8192;

} // namespace

SampleChain::SampleChain(Source source, QObject* parent)
    : QIODevice(parent)
    , m_source(std::move(source))
{
    // Unbuffered keeps QIODevice from reading ahead into a buffer of its own, which would put
    // m_readFrame ahead of the reader and survive a rewindTo().
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

SampleChain::~SampleChain() = default;

// Returns the open decoder for a file, opening it if needed. The absolute path is the key, so two
// spellings of a relative path share one decoder. The pointer stays owned by m_decoders and lasts
// only until later openings push it out. A file that fails to open pushes nothing out.
Mp3Decoder* SampleChain::decoderFor(const QString& path, QString* why)
{
    const QString key = QFileInfo(path).absoluteFilePath();
    if (auto it = m_decoders.constFind(key); it != m_decoders.cend())
        return it->get();
    auto decoder = std::make_shared<Mp3Decoder>();
    if (!decoder->open(key)) {
        if (why)
            *why = decoder->errorString();
        return nullptr;
    }
    while (m_decoderOrder.size() >= keptDecoders) {
        const QString oldest = m_decoderOrder.takeFirst();
        // m_positioned is a bare pointer into the cache, so it must be cleared before its decoder
        // is destroyed.
        if (m_positioned == m_decoders.value(oldest).get())
            m_positioned = nullptr;
        m_decoders.remove(oldest);
    }
    m_decoders.insert(key, decoder);
    m_decoderOrder.append(key);
    return decoder.get();
}

// Appends the piece to the timeline, or returns false and leaves the timeline as it was, in which
// case takeNext() goes on to the next piece.
bool SampleChain::addPiece(const ChainPiece& piece)
{
    Entry entry;
    entry.piece = piece;
    entry.streamStart = m_timelineEnd;
    if (piece.kind == ChainPiece::Kind::Silence) {
        // Before any file there is no rate to count silence in, and nothing heard to pause after.
        if (m_rate <= 0)
            return false;
        // At 44100 Hz, 0.5 seconds with factor 1 after a file piece of 132300 frames gives 22050 +
        // 132300 = 154350 frames.
        entry.frames = std::llround(piece.silenceSeconds * m_rate)
            + std::llround(piece.silenceFactor * double(m_lastFileOwnFrames));
        // A negative length would move the timeline back and break the ascending order that
        // entryAt() searches.
        entry.frames = std::max<qint64>(0, entry.frames);
    } else {
        QString why;
        Mp3Decoder* decoder = decoderFor(piece.path, &why);
        if (!decoder) {
            if (m_skip)
                m_skip(piece, why);
            return false;
        }
        if (m_rate <= 0) {
            m_rate = decoder->sampleRate();
            m_channels = decoder->channels();
        } else if (decoder->sampleRate() != m_rate || decoder->channels() != m_channels) {
            if (m_skip)
                m_skip(piece,
                    QStringLiteral("%1 is at %2 Hz with %3 channels, the recitation at %4 Hz "
                                   "with %5")
                        .arg(piece.path)
                        .arg(decoder->sampleRate())
                        .arg(decoder->channels())
                        .arg(m_rate)
                        .arg(m_channels));
            return false;
        }
        const qint64 length = decoder->lengthFrames();
        // Both ends are held inside the file and the end never lies before the start, so a range
        // past the file's end becomes an empty piece instead of a failure.
        qint64 from = std::clamp<qint64>(decoder->msToFrame(piece.startMs), 0, length);
        const qint64 to = piece.endMs < 0 ? length
                                          : std::clamp<qint64>(decoder->msToFrame(piece.endMs), from, length);
        // Taken before the overlap cut below, so that a following silence is measured on the whole
        // range asked for.
        entry.ownFrames = to - from;
        // If the previous piece stopped at frame 44100 and this one asks for 43218 to 88200, it
        // plays from 44100: frames is 44100 while ownFrames stays 44982. A gap between the two is
        // kept, as the start only ever moves forward.
        if (piece.joinsPrevious && !m_entries.isEmpty()) {
            const Entry& previous = m_entries.last();
            if (previous.piece.kind == ChainPiece::Kind::File
                && QFileInfo(previous.piece.path).absoluteFilePath()
                    == QFileInfo(piece.path).absoluteFilePath())
                from = std::clamp(previous.fileFrom + previous.frames, from, to);
        }
        entry.fileFrom = from;
        entry.frames = to - from;
        m_lastFileOwnFrames = entry.ownFrames;
    }
    m_timelineEnd += entry.frames;
    m_entries.append(entry);
    return true;
}

// Returns true once a piece was added, passing over refused ones. The first empty answer ends the
// source for good: it is not asked again, even after a rewind.
bool SampleChain::takeNext()
{
    while (!m_sourceEnded) {
        std::optional<ChainPiece> piece = m_source ? m_source() : std::nullopt;
        if (!piece) {
            m_sourceEnded = true;
            break;
        }
        if (addPiece(*piece))
            return true;
    }
    return false;
}

bool SampleChain::prepare()
{
    while (m_rate <= 0) {
        if (!takeNext()) {
            setErrorString(QStringLiteral("nothing in the recitation could be played"));
            return false;
        }
    }
    return true;
}

qint64 SampleChain::aheadFrames() const { return std::llround(m_aheadSeconds * m_rate); }

qint64 SampleChain::bufferedFrames() const
{
    const int frameBytes = bytesPerFrame();
    return frameBytes > 0 ? (m_buffer.size() - m_bufferPos) / frameBytes : 0;
}

void SampleChain::prefetch()
{
    const qint64 want = aheadFrames() - bufferedFrames();
    if (want > 0)
        decode(want);
}

// Appends up to the given number of frames to the buffer, fewer only when the source ends. The
// reader's position is not touched.
void SampleChain::decode(qint64 frames)
{
    if (m_rate <= 0)
        return;
    const int frameBytes = bytesPerFrame();
    // What was read is dropped before the buffer grows.
    if (m_bufferPos > 0) {
        m_buffer.remove(0, m_bufferPos);
        m_bufferPos = 0;
    }
    while (frames > 0) {
        // A piece just taken may have no length, so the loop examines it afresh. Taking pieces
        // only here also keeps the entry reference below valid, since appending to m_entries could
        // move its elements.
        if (m_decodeEntry >= m_entries.size()) {
            if (!takeNext())
                break;
            continue;
        }
        const Entry& entry = m_entries[m_decodeEntry];
        const qint64 left = entry.frames - m_decodeOffset;
        if (left <= 0) {
            ++m_decodeEntry;
            m_decodeOffset = 0;
            continue;
        }
        const qint64 n = std::min({ left, frames, decodeChunkFrames });
        const qsizetype at = m_buffer.size();
        m_buffer.resize(at + qsizetype(n * frameBytes));
        char* out = m_buffer.data() + at;
        qint64 got = 0;
        if (entry.piece.kind == ChainPiece::Kind::File) {
            Mp3Decoder* decoder = decoderFor(entry.piece.path, nullptr);
            const qint64 fileFrame = entry.fileFrom + m_decodeOffset;
            // A new entry restarts the decoder even when it goes on at the very frame reached in
            // the same file, because each piece begins on a fresh decoder state. The tell() test
            // catches a decoder that has fallen out of step, as after a short read.
            if (decoder
                && (m_positioned != decoder || m_positionedEntry != m_decodeEntry
                    || decoder->tell() != fileFrame)) {
                m_positioned = startPiece(decoder, entry, m_decodeOffset) ? decoder : nullptr;
                m_positionedEntry = m_decodeEntry;
            }
            if (decoder && m_positioned == decoder)
                got = decoder->read(reinterpret_cast<qint16*>(out), n);
        }
        // Silence, and whatever a damaged file could not give, as zeros: the timeline keeps
        // every piece's length.
        std::memset(out + got * frameBytes, 0, size_t((n - got) * frameBytes));
        // Advances by the frames asked for, not by those decoded, as the rest was filled with
        // zeros.
        m_decodeOffset += n;
        frames -= n;
    }
}

bool SampleChain::startPiece(Mp3Decoder* decoder, const Entry& entry, qint64 offset)
{
    // Every piece is decoded from its first frame on a fresh decoder state, so that its samples
    // are those of the piece decoded on its own, whatever came before and wherever a resume
    // starts: a seek into the middle decodes from the piece's start and drops what lies before.
    if (!decoder->restartAt(entry.fileFrom))
        return false;
    QByteArray skipped;
    for (qint64 left = offset; left > 0;) {
        const qint64 n = std::min(left, decodeChunkFrames);
        skipped.resize(qsizetype(n * bytesPerFrame()));
        const qint64 got = decoder->read(reinterpret_cast<qint16*>(skipped.data()), n);
        if (got <= 0)
            return false;
        left -= got;
    }
    return true;
}

// With entries of 100, 0 and 50 frames, frame 99 gives entry 0 and frame 100 gives entry 2. A
// frame past the end gives the last entry that plays anything.
int SampleChain::entryAt(qint64 frame) const
{
    if (m_entries.isEmpty() || frame < 0)
        return -1;
    // The last entry starting at or before the frame...
    auto it = std::upper_bound(m_entries.cbegin(), m_entries.cend(), frame,
        [](qint64 f, const Entry& e) { return f < e.streamStart; });
    if (it == m_entries.cbegin())
        return -1;
    --it;
    // ...that plays a frame: entries of no length sit at the same place as the one after.
    while (it != m_entries.cbegin() && it->frames == 0)
        --it;
    return int(it - m_entries.cbegin());
}

// Accepts frames up to the end of all pieces taken; a refused frame changes nothing. With entries
// of 100 and 50 frames, frame 120 resumes in the second at offset 20.
bool SampleChain::rewindTo(qint64 frame)
{
    if (frame < 0 || frame > m_timelineEnd)
        return false;
    m_buffer.clear();
    m_bufferPos = 0;
    m_positioned = nullptr;
    m_readFrame = frame;
    // Stays so when the frame is the timeline's end: decoding then goes on with the next piece
    // from the source.
    m_decodeEntry = m_entries.size();
    m_decodeOffset = 0;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (frame < e.streamStart + e.frames) {
            m_decodeEntry = i;
            m_decodeOffset = frame - e.streamStart;
            break;
        }
    }
    return true;
}

// The source's end is known only once it has been asked for another piece, so this can still be
// false after the last frame; the next read then returns 0 and settles it.
bool SampleChain::atEnd() const { return bufferedFrames() == 0 && sourceEnded(); }

qint64 SampleChain::bytesAvailable() const
{
    // While more may come, at least the prefetch distance is reported even with an empty buffer,
    // because a read decodes on demand. At 44100 Hz in stereo, 1.5 seconds make 66150 frames or
    // 264600 bytes.
    const qint64 frames = sourceEnded() ? bufferedFrames() : std::max(bufferedFrames(), aheadFrames());
    return frames * bytesPerFrame() + QIODevice::bytesAvailable();
}

qint64 SampleChain::readData(char* data, qint64 maxSize)
{
    const int frameBytes = bytesPerFrame();
    if (frameBytes <= 0)
        return 0;
    // Only whole frames are delivered: 10 bytes asked for in stereo give 2 frames, 8 bytes.
    const qint64 frames = maxSize / frameBytes;
    if (frames <= 0)
        return 0;
    if (bufferedFrames() < frames)
        decode(frames - bufferedFrames());
    const qint64 n = std::min(frames, bufferedFrames());
    std::memcpy(data, m_buffer.constData() + m_bufferPos, size_t(n * frameBytes));
    m_bufferPos += qsizetype(n * frameBytes);
    m_readFrame += n;
    return n * frameBytes;
}

qint64 SampleChain::writeData(const char*, qint64) { return -1; }
