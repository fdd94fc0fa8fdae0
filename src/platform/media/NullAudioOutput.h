#pragma once

#include "platform/media/AudioOutput.h"

#include <QElapsedTimer>
#include <QTimer>

// An output without a device: it consumes frames at the pace of its clock and counts exactly
// the frames handed to it. The clock runs in real time (for a machine without sound, so that
// recitation still takes its time and ends) or only when advanced by hand (for tests).
class NullAudioOutput : public AudioOutput {
    Q_OBJECT
public:
    enum class Clock { RealTime, Manual };

    explicit NullAudioOutput(Clock clock = Clock::Manual, QObject* parent = nullptr);

    bool start(const PcmFormat& format, QIODevice* source, qint64 totalFrames) override;
    void stop() override;
    bool isActive() const override { return m_active; }
    qint64 framesPlayed() const override { return m_played; }
    qint64 bufferFrames() const override { return 0; }
    QString name() const override { return QStringLiteral("null"); }

    Clock clock() const { return m_clock; }
    void setClock(Clock clock);

    // Plays the next frames now, whatever the clock (both clocks accept it).
    void advance(qint64 ms);
    void advanceFrames(qint64 frames);

    // Frames pulled from the source since the last start(), and over the output's life.
    qint64 framesReceived() const { return m_played; }
    qint64 totalFramesReceived() const { return m_total; }
    // The PCM bytes pulled since the last start(), kept only when recording is on.
    void setRecording(bool on) { m_recording = on; }
    QByteArray recorded() const { return m_recorded; }
    PcmFormat format() const { return m_format; }
    int startCount() const { return m_starts; }

private:
    void tick();
    void finishIfDrained();

    Clock m_clock;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    PcmFormat m_format;
    QIODevice* m_source = nullptr;
    bool m_active = false;
    bool m_recording = false;
    QByteArray m_recorded;
    qint64 m_played = 0;
    qint64 m_total = 0;
    qint64 m_expected = 0;
    quint64 m_generation = 0;
    int m_starts = 0;
};
