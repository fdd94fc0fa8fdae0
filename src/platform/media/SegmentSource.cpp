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
    if (!decoder->seek(from))
        return false;
    m_decoder = decoder;
    m_remaining = to - from;
    return true;
}

void SegmentSource::clear()
{
    m_decoder = nullptr;
    m_remaining = 0;
    m_delivered = 0;
}

qint64 SegmentSource::bytesAvailable() const
{
    const qint64 own = m_decoder ? m_remaining * m_decoder->bytesPerFrame() : 0;
    return own + QIODevice::bytesAvailable();
}

qint64 SegmentSource::readData(char* data, qint64 maxSize)
{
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
    return got * frameBytes;
}

qint64 SegmentSource::writeData(const char*, qint64)
{
    return -1;
}
