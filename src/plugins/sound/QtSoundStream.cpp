#include "plugins/sound/QtSoundStream.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <climits>
#include <cstring>

// --- the feeder

QtSoundStream::Feeder::Feeder(QObject* parent)
    : QIODevice(parent)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void QtSoundStream::Feeder::reset(int frameBytes)
{
    m_source = nullptr;
    m_frameBytes = std::max(1, frameBytes);
    m_frames = 0;
    m_sourceFrames = 0;
    m_drained = true;
}

void QtSoundStream::Feeder::setSource(QIODevice* source, int frameBytes)
{
    m_source = source;
    m_frameBytes = std::max(1, frameBytes);
    m_sourceFrames = 0;
    m_drained = source == nullptr;
}

qint64 QtSoundStream::Feeder::bytesAvailable() const
{
    // Silence never runs out.
    return qint64(1) << 30;
}

qint64 QtSoundStream::Feeder::readData(char* data, qint64 maxSize)
{
    const qint64 frames = maxSize / m_frameBytes;
    if (frames <= 0)
        return 0;
    qint64 got = 0;
    // A source may stop a read at the end of a segment with another queued behind it: read on
    // until the frames asked for are there or the source has none left.
    while (m_source && !m_drained && got < frames) {
        const qint64 bytes = m_source->read(data + got * m_frameBytes, (frames - got) * m_frameBytes);
        const qint64 n = std::max<qint64>(0, bytes) / m_frameBytes;
        got += n;
        m_sourceFrames += n;
        if (m_source->atEnd() || n == 0) {
            m_drained = true;
            m_source = nullptr;
        }
    }
    std::memset(data + got * m_frameBytes, 0, size_t((frames - got) * m_frameBytes));
    m_frames += frames;
    return frames * m_frameBytes;
}

qint64 QtSoundStream::Feeder::writeData(const char*, qint64) { return -1; }

// --- the stream

namespace {

QAudioFormat toQt(const PcmFormat& format)
{
    QAudioFormat qt;
    qt.setSampleRate(format.sampleRate());
    qt.setChannelCount(format.channelCount());
    qt.setSampleFormat(QAudioFormat::Int16);
    return qt;
}

} // namespace

QtSoundStream::QtSoundStream(const QAudioDevice& device, Listener* listener)
    : m_device(device)
    , m_listener(listener)
    , m_feeder(new Feeder(this))
{
    m_watchdog.setSingleShot(true);
    m_linger.setSingleShot(true);
    m_poll.setInterval(5);
    m_poll.setTimerType(Qt::PreciseTimer);
    connect(&m_watchdog, &QTimer::timeout, this, &QtSoundStream::finish);
    connect(&m_poll, &QTimer::timeout, this, &QtSoundStream::checkPlayed);
    connect(&m_linger, &QTimer::timeout, this, &QtSoundStream::closeStream);
}

QtSoundStream::~QtSoundStream()
{
    m_watchdog.stop();
    m_poll.stop();
    m_linger.stop();
    m_active = false;
    // A sink may run the event loop while it is destroyed (the PulseAudio one does): destroy
    // every sink here, this one and any left to deleteLater(), while this stream is whole and
    // its signals lead nowhere, not among the children that ~QObject deletes.
    disconnect();
    for (QAudioSink* sink : findChildren<QAudioSink*>(Qt::FindDirectChildrenOnly)) {
        sink->disconnect(this);
        sink->stop();
        delete sink;
    }
    m_sink = nullptr;
}

bool QtSoundStream::openStream(const PcmFormat& format)
{
    if (m_sink && m_format == format && m_sink->state() != QAudio::StoppedState)
        return true;
    closeStream();
    m_format = format;
    m_feeder->reset(format.bytesPerFrame());
    m_sink = new QAudioSink(m_device, toQt(format), this);
    connect(m_sink, &QAudioSink::stateChanged, this, &QtSoundStream::onStateChanged);
    m_sink->start(m_feeder);
    ++m_streamsOpened;
    // A missing or busy device fails here without any signal.
    if (m_sink->state() == QAudio::StoppedState && m_sink->error() != QAudio::NoError) {
        setErrorString(QStringLiteral("the audio device %1 did not start (error %2)")
                           .arg(m_device.description())
                           .arg(int(m_sink->error())));
        closeStream();
        return false;
    }
    return true;
}

void QtSoundStream::closeStream()
{
    m_linger.stop();
    if (!m_sink)
        return;
    m_sink->disconnect(this);
    m_sink->stop();
    m_sink->deleteLater();
    m_sink = nullptr;
    m_feeder->reset(m_format.bytesPerFrame());
}

bool QtSoundStream::start(const PcmFormat& format, QIODevice* source, qint64 totalFrames)
{
    m_watchdog.stop();
    m_poll.stop();
    m_linger.stop();
    m_active = false;
    m_feeder->setSource(nullptr, format.bytesPerFrame());
    if (!source || !format.isValid() || format.bytesPerFrame() <= 0) {
        setErrorString(QStringLiteral("no source or no valid format to play"));
        return false;
    }
    if (!m_device.isFormatSupported(toQt(format))) {
        setErrorString(QStringLiteral("the audio device %1 cannot play %2 Hz, %3 channels")
                           .arg(m_device.description())
                           .arg(format.sampleRate())
                           .arg(format.channelCount()));
        return false;
    }
    if (!openStream(format))
        return false;
    setErrorString(QString());
    // The play's first frame is the next one the sink pulls: after everything pulled so far.
    m_startFrame = m_feeder->framesDelivered();
    m_feeder->setSource(source, format.bytesPerFrame());
    m_totalFrames = totalFrames;
    m_active = true;
    m_poll.start();
    const qint64 lengthMs = totalFrames * 1000 / std::max(1, format.sampleRate());
    m_watchdog.start(int(std::min<qint64>(lengthMs + 5000, INT_MAX)));
    return true;
}

void QtSoundStream::stop()
{
    m_watchdog.stop();
    m_poll.stop();
    m_active = false;
    m_feeder->setSource(nullptr, m_format.bytesPerFrame());
    // What the stream still holds is dropped with it: a stop is heard at once.
    closeStream();
}

qint64 QtSoundStream::streamFramesPlayed() const
{
    if (!m_sink)
        return 0;
    return m_sink->processedUSecs() * m_format.sampleRate() / 1000000;
}

qint64 QtSoundStream::framesPlayed() const
{
    if (!m_active)
        return m_totalFrames;
    return std::clamp<qint64>(streamFramesPlayed() - m_startFrame, 0, m_totalFrames);
}

qint64 QtSoundStream::bufferFrames() const
{
    if (!m_sink || m_format.bytesPerFrame() <= 0)
        return 0;
    return m_sink->bufferSize() / m_format.bytesPerFrame();
}

void QtSoundStream::onStateChanged(QAudio::State state)
{
    if (!m_sink || state != QAudio::StoppedState || m_sink->error() == QAudio::NoError)
        return;
    setErrorString(QStringLiteral("the audio device %1 stopped (error %2)")
                       .arg(m_device.description())
                       .arg(int(m_sink->error())));
    // The stream is gone; the next play opens another.
    closeStream();
    finish();
}

void QtSoundStream::setTotalFrames(qint64 totalFrames)
{
    m_totalFrames = totalFrames;
    if (m_active && m_format.sampleRate() > 0) {
        const qint64 leftMs = std::max<qint64>(0, totalFrames - framesPlayed()) * 1000
            / m_format.sampleRate();
        m_watchdog.start(int(std::min<qint64>(leftMs + 5000, INT_MAX)));
    }
}

void QtSoundStream::checkPlayed()
{
    if (!m_active)
        return;
    m_listener->streamPlayed();
    if (!m_active || !m_feeder->drained())
        return;
    // Every frame of the play has been pulled; it has ended once the last one is heard.
    if (streamFramesPlayed() >= m_startFrame + m_feeder->sourceFrames())
        finish();
}

void QtSoundStream::finish()
{
    if (!m_active)
        return;
    m_watchdog.stop();
    m_poll.stop();
    m_active = false;
    m_feeder->setSource(nullptr, m_format.bytesPerFrame());
    // Keep the stream a while for the next play of a recitation, then let the device go.
    if (m_sink)
        m_linger.start(lingerMs);
    m_listener->streamAllPlayed();
}

// --- the plugin's table

namespace {

SoundStream* openDefaultDevice(SoundStream::Listener* listener)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    return new QtSoundStream(device, listener);
}

const SoundPlugin table { &openDefaultDevice };

} // namespace

extern "C" Q_DECL_EXPORT const void* tovanel_plugin_table(const char* name, int version)
{
    return std::strcmp(name, SoundPlugin::name) == 0 && version == SoundPlugin::version ? &table : nullptr;
}
