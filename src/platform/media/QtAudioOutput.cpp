#include "platform/media/QtAudioOutput.h"

#include <QAudioSink>
#include <QIODevice>
#include <algorithm>

QtAudioOutput::QtAudioOutput(const QAudioDevice& device, QObject* parent)
    : AudioOutput(parent)
    , m_device(device)
{
    m_watchdog.setSingleShot(true);
    m_poll.setInterval(10);
    m_poll.setTimerType(Qt::PreciseTimer);
    connect(&m_watchdog, &QTimer::timeout, this, &QtAudioOutput::finish);
    connect(&m_poll, &QTimer::timeout, this, &QtAudioOutput::checkDrained);
}

QtAudioOutput::~QtAudioOutput()
{
    if (m_sink)
        m_sink->stop();
}

bool QtAudioOutput::start(const QAudioFormat& format, QIODevice* source, qint64 totalFrames)
{
    m_watchdog.stop();
    m_poll.stop();
    m_active = false;
    if (!source || !format.isValid()) {
        setErrorString(QStringLiteral("no source or no valid format to play"));
        return false;
    }
    if (!m_device.isFormatSupported(format)) {
        setErrorString(QStringLiteral("the audio device %1 cannot play %2 Hz, %3 channels")
                           .arg(m_device.description())
                           .arg(format.sampleRate())
                           .arg(format.channelCount()));
        return false;
    }
    // A new sink for every play, so that its clock (processedUSecs) counts from this play's
    // first frame; the old one's last buffer has been heard by the time its play ended.
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
        m_sink->deleteLater();
    }
    m_sink = new QAudioSink(m_device, format, this);
    connect(m_sink, &QAudioSink::stateChanged, this, &QtAudioOutput::onStateChanged);
    m_format = format;
    m_source = source;
    m_totalFrames = totalFrames;
    m_active = true;
    m_sink->start(source);
    // A missing or busy device fails here without any signal.
    if (m_sink->state() == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
        m_active = false;
        setErrorString(QStringLiteral("the audio device %1 did not start (error %2)")
                           .arg(m_device.description())
                           .arg(int(m_sink->error())));
        return false;
    }
    setErrorString(QString());
    m_lastProcessed = -1;
    m_stillTicks = 0;
    m_poll.start();
    const qint64 lengthMs = totalFrames * 1000 / std::max(1, format.sampleRate());
    m_watchdog.start(int(std::min<qint64>(lengthMs + 2000, INT_MAX)));
    return true;
}

void QtAudioOutput::stop()
{
    m_watchdog.stop();
    m_poll.stop();
    m_active = false;
    m_source = nullptr;
    if (m_sink)
        m_sink->stop();
}

qint64 QtAudioOutput::framesPlayed() const
{
    if (!m_sink)
        return 0;
    if (!m_active)
        return m_totalFrames;
    const qint64 frames = m_sink->processedUSecs() * m_format.sampleRate() / 1000000;
    return std::clamp<qint64>(frames, 0, m_totalFrames);
}

qint64 QtAudioOutput::bufferFrames() const
{
    if (!m_sink || m_format.bytesPerFrame() <= 0)
        return 0;
    return m_sink->bufferSize() / m_format.bytesPerFrame();
}

void QtAudioOutput::onStateChanged(QAudio::State state)
{
    if (!m_active || !m_sink)
        return;
    if (state == QAudio::IdleState) {
        checkDrained();
    } else if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
        setErrorString(QStringLiteral("the audio device %1 stopped (error %2)")
                           .arg(m_device.description())
                           .arg(int(m_sink->error())));
        finish();
    }
}

void QtAudioOutput::checkDrained()
{
    if (!m_active || !m_sink)
        return;
    if (!m_source || !m_source->atEnd())
        return;
    const qint64 processed = m_sink->processedUSecs();
    const qint64 frames = processed * m_format.sampleRate() / 1000000;
    m_stillTicks = processed == m_lastProcessed ? m_stillTicks + 1 : 0;
    m_lastProcessed = processed;
    if (frames + 1 >= m_totalFrames || m_stillTicks >= 10)
        finish();
}

void QtAudioOutput::finish()
{
    if (!m_active)
        return;
    m_watchdog.stop();
    m_poll.stop();
    m_active = false;
    m_source = nullptr;
    emit allPlayed();
}
