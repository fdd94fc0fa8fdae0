#include "platform/media/SegmentSource.h"

#include "platform/media/Mp3Decoder.h"

#include <algorithm>

SegmentSource::SegmentSource(QObject* parent)
    : QIODevice(parent)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool SegmentSource::setSegment(Mp3Decoder* decoder, qint64 from, qint64 to)
{
    clear();
    if (!decoder || !decoder->isOpen())
        return false;
    from = std::clamp<qint64>(from, 0, decoder->lengthFrames());
    to = std::clamp<qint64>(to, from, decoder->lengthFrames());
    // From a fresh decoder state, so that a segment's samples are the same however it was
    // reached.
    if (!decoder->restartAt(from))
        return false;
    m_decoder = decoder;
    m_remaining = to - from;
    return true;
}

void SegmentSource::setNext(Mp3Decoder* decoder, qint64 from, qint64 to)
{
    m_next = decoder;
    m_nextFrom = from;
    m_nextTo = std::max(from, to);
}

void SegmentSource::clear()
{
    m_next = nullptr;
    m_decoder = nullptr;
    m_remaining = 0;
    m_delivered = 0;
}

qint64 SegmentSource::bytesAvailable() const
{
    qint64 own = m_decoder ? m_remaining * m_decoder->bytesPerFrame() : 0;
    if (m_next)
        own += (m_nextTo - m_nextFrom) * m_next->bytesPerFrame();
    return own + QIODevice::bytesAvailable();
}

qint64 SegmentSource::readData(char* data, qint64 maxSize)
{
    takeUpNext();
    if (!m_decoder || m_remaining <= 0)
        return 0;
    const int frameBytes = m_decoder->bytesPerFrame();
    const qint64 frames = std::min(maxSize / frameBytes, m_remaining);
    if (frames <= 0)
        return 0;
    const qint64 got = m_decoder->read(reinterpret_cast<qint16*>(data), frames);
    if (got < frames) {
        // A short decode means the file ends early or is damaged: end the segment here so that
        // the output drains and the play completes instead of waiting for frames that never come.
        m_remaining = 0;
    } else {
        m_remaining -= got;
    }
    m_delivered += got;
    // A read ends with its segment; the continuation is taken up at once, so that another may
    // be queued behind it, and is read from the next read on.
    if (m_remaining <= 0)
        takeUpNext();
    return got * frameBytes;
}

void SegmentSource::takeUpNext()
{
    if (!m_next || (m_decoder && m_remaining > 0))
        return;
    // The continuation, decoded from a fresh start at its first frame.
    m_decoder = m_next;
    m_next = nullptr;
    m_remaining = m_nextTo - m_nextFrom;
    if (!m_decoder->restartAt(m_nextFrom))
        m_remaining = 0;
}

qint64 SegmentSource::writeData(const char*, qint64) { return -1; }
