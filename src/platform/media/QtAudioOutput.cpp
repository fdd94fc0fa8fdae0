/*
 * Forwards each call to one of two outputs, chosen once by openDevice(): the plugin's device
 * stream, or a null output on the real-time clock. The stream reports back through the listener
 * methods and the null output through connected signals, so users see the same two signals either
 * way. Until that choice is made neither exists, and the other methods answer with defaults.
 */
#include "platform/media/QtAudioOutput.h"

#include "platform/media/NullAudioOutput.h"
#include "platform/plugins/Plugins.h"

#include <QtDebug>

QtAudioOutput::QtAudioOutput(QObject* parent)
    : AudioOutput(parent)
{ }

// The stream goes first: a device sink may run the event loop while it is destroyed.
QtAudioOutput::~QtAudioOutput() { m_stream.reset(); }

bool QtAudioOutput::openDevice()
{
    // Set before the attempt, so a failed one is not repeated: the choice holds for the output's
    // life.
    if (!m_opened) {
        m_opened = true;
        QString why;
        if (const SoundPlugin* plugin = Plugins::load<SoundPlugin>(&why))
            m_stream.reset(plugin->openDefaultDevice(this));
        else
            qWarning().noquote() << why << "- playing without sound";
        if (!m_stream) {
            m_silent = new NullAudioOutput(NullAudioOutput::Clock::RealTime, this);
            connect(m_silent, &AudioOutput::played, this, &AudioOutput::played);
            connect(m_silent, &AudioOutput::allPlayed, this, &AudioOutput::allPlayed);
        }
    }
    return m_stream != nullptr;
}

bool QtAudioOutput::start(const PcmFormat& format, QIODevice* source, qint64 totalFrames)
{
    // From here on exactly one of m_stream and m_silent is set, so m_silent needs no null test
    // below.
    openDevice();
    const bool started = m_stream ? m_stream->start(format, source, totalFrames)
                                  : m_silent->start(format, source, totalFrames);
    setErrorString(started ? QString() : m_stream ? m_stream->errorString() : m_silent->errorString());
    return started;
}

void QtAudioOutput::stop()
{
    if (m_stream)
        m_stream->stop();
    else if (m_silent)
        m_silent->stop();
}

bool QtAudioOutput::isActive() const
{
    return m_stream ? m_stream->isActive() : m_silent && m_silent->isActive();
}

qint64 QtAudioOutput::framesPlayed() const
{
    return m_stream ? m_stream->framesPlayed() : m_silent ? m_silent->framesPlayed() : 0;
}

qint64 QtAudioOutput::bufferFrames() const
{
    return m_stream ? m_stream->bufferFrames() : m_silent ? m_silent->bufferFrames() : 0;
}

QString QtAudioOutput::name() const { return m_silent ? m_silent->name() : QStringLiteral("qt"); }

void QtAudioOutput::setTotalFrames(qint64 totalFrames)
{
    // Before the device is opened the number is dropped; start() brings its own.
    if (m_stream)
        m_stream->setTotalFrames(totalFrames);
    else if (m_silent)
        m_silent->setTotalFrames(totalFrames);
}
