#pragma once

#include "platform/media/AudioOutput.h"
#include "platform/media/SoundPlugin.h"

#include <memory>

// Sound on the default device, played by the sound plugin (plugins/sound/QtSoundStream: one
// device stream kept open from play to play, timed on the device's clock).
//
// Every player makes its output at start-up, long before anything is heard, so the plugin is
// loaded and the device looked up at the first play (or openDevice()). Without a device, or
// when the plugin cannot be loaded (said once, naming the library), the output plays on the
// silent real-time clock of the null output, as a machine without sound always has.
class QtAudioOutput : public AudioOutput, private SoundStream::Listener {
    Q_OBJECT
public:
    explicit QtAudioOutput(QObject* parent = nullptr);
    ~QtAudioOutput() override;

    bool start(const PcmFormat& format, QIODevice* source, qint64 totalFrames) override;
    void stop() override;
    bool isActive() const override;
    qint64 framesPlayed() const override;
    qint64 bufferFrames() const override;
    // "qt" on a device; "null" once the first play found none.
    QString name() const override;
    void setTotalFrames(qint64 totalFrames) override;

    // Loads the plugin and opens the default device now, if not done yet; false when the output
    // plays on the silent clock instead.
    bool openDevice();

    // Whether a device stream is open now (playing, or lingering after a play).
    bool isStreamOpen() const { return m_stream && m_stream->isStreamOpen(); }
    // How many device streams were opened over the output's life.
    int streamsOpened() const { return m_stream ? m_stream->streamsOpened() : 0; }
    // How long an unused stream stays open after a play has ended.
    static constexpr int lingerMs = SoundStream::lingerMs;

private:
    void streamPlayed() override { emit played(); }
    void streamAllPlayed() override { emit allPlayed(); }

    bool m_opened = false;
    std::unique_ptr<SoundStream> m_stream;
    AudioOutput* m_silent = nullptr; // without a device
};
