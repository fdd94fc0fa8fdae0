#pragma once

#include <QIODevice>

class Mp3Decoder;

// A read-only device over the frames [from, to) of a decoder: what an audio output pulls while
// a segment plays. Reads return whole frames only; at `to` (or on a decoding error) the device is
// at its end.
class SegmentSource : public QIODevice {
    Q_OBJECT
public:
    explicit SegmentSource(QObject* parent = nullptr);

    // Seeks the decoder to `from`; returns false if the seek fails.
    bool setSegment(Mp3Decoder* decoder, qint64 from, qint64 to);
    // The frames [from, to) of `decoder` follow the segment directly: a read stops at the
    // segment's end, and the next one goes on with these.
    void setNext(Mp3Decoder* decoder, qint64 from, qint64 to);
    bool hasNext() const { return m_next != nullptr; }
    void clear();

    qint64 remainingFrames() const { return m_remaining; }
    qint64 framesDelivered() const { return m_delivered; }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return m_remaining <= 0 && !m_next && QIODevice::bytesAvailable() == 0; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    void takeUpNext();

    Mp3Decoder* m_decoder = nullptr;
    qint64 m_remaining = 0;
    Mp3Decoder* m_next = nullptr;
    qint64 m_nextFrom = 0;
    qint64 m_nextTo = 0;
    qint64 m_delivered = 0;
};
