#pragma once

#include "platform/media/SoundPlugin.h"

#include <QAudio>
#include <QAudioDevice>
#include <QIODevice>
#include <QObject>
#include <QTimer>

class QAudioSink;

// Sound on a real device through QAudioSink in pull mode.
//
// One sink stream is kept open from play to play: opening a stream costs from tens of ms on a
// sound card to two seconds on a PulseAudio null sink, and a recitation that moves from aya to
// aya would pay it at every segment. The sink pulls from a feeder that hands out the frames of
// the current play and silence when there is none, so the stream never runs dry; a new play's
// first frame is heard after about what the sink holds in its buffer. After a play has ended
// the stream lingers for a few seconds, long enough for the next segment of a recitation, then
// is closed so that an idle program keeps no device open. A stop() closes it at once, dropping
// what it still holds, so a stopped recitation is silent at once.
//
// The play is timed on the sink's clock (processedUSecs, what the stream has played since it
// was opened): the play has ended when that clock passes the play's last frame. A watchdog of
// the play's length + 5 s ends it in any case: a sink that loses its device may stop its clock
// for good. (Whether a clock that stands still is broken cannot be told early: a fresh stream
// on a PulseAudio null sink runs for a few ms, then stands still for a second or two.)
class QtSoundStream : public QObject, public SoundStream {
public:
    QtSoundStream(const QAudioDevice& device, Listener* listener);
    ~QtSoundStream() override;

    bool start(const PcmFormat& format, QIODevice* source, qint64 totalFrames) override;
    void stop() override;
    bool isActive() const override { return m_active; }
    qint64 framesPlayed() const override;
    qint64 bufferFrames() const override;
    void setTotalFrames(qint64 totalFrames) override;
    QString errorString() const override { return m_error; }
    bool isStreamOpen() const override { return m_sink != nullptr; }
    int streamsOpened() const override { return m_streamsOpened; }

private:
    // What the sink pulls: the frames of the current play, then silence.
    class Feeder : public QIODevice {
    public:
        explicit Feeder(QObject* parent);
        void setSource(QIODevice* source, int frameBytes);
        void reset(int frameBytes);
        bool drained() const { return m_drained; }
        qint64 framesDelivered() const { return m_frames; } // since the stream opened
        qint64 sourceFrames() const { return m_sourceFrames; } // of the current play

        bool isSequential() const override { return true; }
        qint64 bytesAvailable() const override;

    protected:
        qint64 readData(char* data, qint64 maxSize) override;
        qint64 writeData(const char* data, qint64 maxSize) override;

    private:
        QIODevice* m_source = nullptr;
        int m_frameBytes = 4;
        qint64 m_frames = 0;
        qint64 m_sourceFrames = 0;
        bool m_drained = true;
    };

    bool openStream(const PcmFormat& format);
    void closeStream();
    qint64 streamFramesPlayed() const;
    void onStateChanged(QAudio::State state);
    void checkPlayed();
    void finish();

    void setErrorString(const QString& error) { m_error = error; }

    QAudioDevice m_device;
    Listener* m_listener;
    QString m_error;
    QAudioSink* m_sink = nullptr;
    Feeder* m_feeder = nullptr;
    PcmFormat m_format;
    QTimer m_watchdog;
    QTimer m_poll;
    QTimer m_linger;
    qint64 m_totalFrames = 0;
    qint64 m_startFrame = 0; // the stream frame at which the play's first frame is heard
    int m_streamsOpened = 0;
    bool m_active = false;
};
