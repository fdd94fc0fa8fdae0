#pragma once

#include "platform/media/AudioOutput.h"

#include <QAudio>
#include <QAudioDevice>
#include <QTimer>

class QAudioSink;

// Sound on a real device through QAudioSink in pull mode. The sink falls idle as soon as its
// source is drained, while the last buffer is still being heard, and on some restarts it never
// reports idle at all; so the play is watched on the sink's clock (processedUSecs, the time
// played): once the source is at its end, the play has ended when that clock reaches the last
// frame or has stood still for 100 ms. A watchdog of the play's length + 2 s ends it in any
// case, since a sink that loses its device may stop its clock for good.
class QtAudioOutput : public AudioOutput {
    Q_OBJECT
public:
    explicit QtAudioOutput(const QAudioDevice& device, QObject* parent = nullptr);
    ~QtAudioOutput() override;

    bool start(const QAudioFormat& format, QIODevice* source, qint64 totalFrames) override;
    void stop() override;
    bool isActive() const override { return m_active; }
    qint64 framesPlayed() const override;
    qint64 bufferFrames() const override;
    QString name() const override { return QStringLiteral("qt"); }

private:
    void onStateChanged(QAudio::State state);
    void checkDrained();
    void finish();

    QAudioDevice m_device;
    QAudioSink* m_sink = nullptr;
    QAudioFormat m_format;
    QIODevice* m_source = nullptr;
    QTimer m_watchdog;
    QTimer m_poll;
    qint64 m_totalFrames = 0;
    qint64 m_lastProcessed = -1;
    int m_stillTicks = 0;
    bool m_active = false;
};
