#pragma once

#include <QByteArray>
#include <QIODevice>
#include <memory>

class Stretcher;

// A read-only device that plays another one faster or slower with its pitch kept (SoundTouch's
// time stretch, WSOLA). It reads 16-bit interleaved frames from the source and hands out as many
// frames as the speed makes of them; at the source's end it flushes what the stretcher holds
// and ends too. At speed 1 nobody should put it in the way: the frames would no longer be the
// decoded ones bit for bit. SoundTouch is in the codecs plugin: without it the source passes
// through unchanged, at its recorded speed.
class TimeStretch : public QIODevice {
    Q_OBJECT
public:
    TimeStretch(QIODevice* source, int rate, int channels, double speed, QObject* parent = nullptr);
    ~TimeStretch() override;

    double speed() const { return m_speed; }
    // Source frames taken so far, and frames handed out.
    qint64 sourceFrames() const { return m_sourceFrames; }
    qint64 framesOut() const { return m_framesOut; }

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    void feed(qint64 wantFrames);

    QIODevice* m_source;
    std::unique_ptr<Stretcher> m_stretcher; // null without the codecs plugin
    int m_channels;
    double m_speed;
    bool m_flushed = false;
    qint64 m_sourceFrames = 0;
    qint64 m_framesOut = 0;
    QByteArray m_in;
};
