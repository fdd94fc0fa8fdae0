#pragma once

#include "platform/media/AudioOutput.h"

#include <QAudio>
#include <QAudioDevice>
#include <QTimer>

class QAudioSink;

// Sound on a real device through QAudioSink in pull mode. The play has ended when the sink
// falls idle with its source drained and the sink's buffer has had time to play out; a
// watchdog of the play's length + 2 s ends it in any case, since a sink that loses its device
// may never report idle.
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
    void finish();

    QAudioDevice m_device;
    QAudioSink* m_sink = nullptr;
    QAudioFormat m_format;
    QIODevice* m_source = nullptr;
    QTimer m_watchdog;
    QTimer m_tail;
    qint64 m_totalFrames = 0;
    bool m_active = false;
};
