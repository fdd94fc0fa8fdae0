#pragma once

#include "platform/media/PcmFormat.h"

#include <QString>
#include <QtGlobal>

class QIODevice;

// A PCM stream on the default sound device, made by the sound plugin (the only code that uses Qt
// Multimedia). An abstract class in a header only, so the program and the plugin share no code
// of ours; QtAudioOutput presents it to the program.
class SoundStream {
public:
    // Told on the thread the stream was made on.
    class Listener {
    public:
        // The clock moved: framesPlayed() may have grown (every few ms while playing).
        virtual void streamPlayed() = 0;
        // Every frame of the play has been heard.
        virtual void streamAllPlayed() = 0;

    protected:
        ~Listener() = default;
    };

    // How long an unused device stream stays open after a play has ended.
    static constexpr int lingerMs = 3000;

    virtual ~SoundStream() = default;
    // What AudioOutput says of the calls of the same names.
    virtual bool start(const PcmFormat& format, QIODevice* source, qint64 totalFrames) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual qint64 framesPlayed() const = 0;
    virtual qint64 bufferFrames() const = 0;
    virtual void setTotalFrames(qint64 totalFrames) = 0;
    virtual QString errorString() const = 0;
    // Whether a device stream is open now (playing, or lingering after a play), and how many
    // were opened over the stream's life.
    virtual bool isStreamOpen() const = 0;
    virtual int streamsOpened() const = 0;
};

// The table of libtovanel-sound.so (Plugins::load<SoundPlugin>()).
struct SoundPlugin {
    static constexpr const char* name = "sound";
    static constexpr int version = 1;
    // A stream on the default output device that tells `listener`; null when there is no device.
    SoundStream* (*openDefaultDevice)(SoundStream::Listener* listener);
};
