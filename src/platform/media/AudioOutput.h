#pragma once

#include "platform/media/PcmFormat.h"

#include <QObject>
#include <QString>

class QIODevice;

// Where decoded PCM goes. The output pulls interleaved 16-bit frames from a source device until
// the source is at its end, keeps a clock of the frames played since start(), and raises
// allPlayed() once every frame it pulled has been played.
class AudioOutput : public QObject {
    Q_OBJECT
public:
    explicit AudioOutput(QObject* parent = nullptr);
    ~AudioOutput() override;

    // Starts pulling from `source` (open for reading, ending after `totalFrames` frames);
    // a play in progress is dropped without allPlayed(). Returns false, with errorString(), when
    // the output cannot play at all.
    virtual bool start(const PcmFormat& format, QIODevice* source, qint64 totalFrames) = 0;
    // Stops at once; no allPlayed() follows.
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual qint64 framesPlayed() const = 0;
    // How far the output may run ahead of what is heard, in frames of the current format.
    virtual qint64 bufferFrames() const = 0;
    virtual QString name() const = 0;
    // The play goes on for this many frames in all (a continuation was queued behind it).
    virtual void setTotalFrames(qint64 totalFrames) { Q_UNUSED(totalFrames); }
    QString errorString() const { return m_error; }

    // The output for this machine: the null output when TOVANEL_AUDIO is "null" (real-time
    // clock) or "manual" (clock advanced by hand); otherwise the output on the default device
    // (QtAudioOutput, which plays on the real-time null clock when it finds no device).
    static AudioOutput* create(QObject* parent = nullptr);

signals:
    void allPlayed();
    // The clock moved: framesPlayed() may have grown (raised as the output plays, every few ms).
    void played();

protected:
    void setErrorString(const QString& error) { m_error = error; }

private:
    QString m_error;
};
