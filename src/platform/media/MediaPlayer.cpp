#include "platform/media/MediaPlayer.h"

#include "platform/media/AudioOutput.h"
#include "platform/media/MediaError.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/media/SegmentSource.h"

#include <QAudioFormat>
#include <QCoreApplication>
#include <QFileInfo>
#include <QtDebug>
#include <algorithm>

namespace {

QString absolutePath(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

} // namespace

MediaPlayer::MediaPlayer(QObject* parent)
    : MediaPlayer(AudioOutput::create(), parent)
{ }

MediaPlayer::MediaPlayer(AudioOutput* output, QObject* parent)
    : QObject(parent)
    , m_source(new SegmentSource(this))
{
    attachOutput(output ? output : AudioOutput::create());
}

MediaPlayer::~MediaPlayer()
{
    // A player being destroyed gives no more notices. Its output goes first, while the player is
    // whole: a device output may run the event loop as it closes (the PulseAudio sink does).
    blockSignals(true);
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    if (m_output) {
        m_output->disconnect(this);
        m_output->stop();
        delete m_output;
        m_output = nullptr;
    }
}

void MediaPlayer::attachOutput(AudioOutput* output)
{
    m_output = output;
    m_output->setParent(this);
    connect(m_output, &AudioOutput::allPlayed, this, &MediaPlayer::onAllPlayed);
}

void MediaPlayer::setOutput(AudioOutput* output)
{
    if (!output || output == m_output)
        return;
    stop();
    if (m_output) {
        m_output->disconnect(this);
        m_output->deleteLater();
    }
    attachOutput(output);
}

void MediaPlayer::setFileName(const QString& path)
{
    m_fileName = path;
}

void MediaPlayer::open()
{
    stop();
    const QString path = absolutePath(m_fileName);
    const QFileInfo info(path);
    const auto unchanged
        = [&](const std::unique_ptr<Mp3Decoder>& decoder, qint64 size, const QDateTime& modified) {
              return decoder && decoder->isOpen() && absolutePath(decoder->fileName()) == path
                  && info.exists() && info.size() == size && info.lastModified() == modified;
          };

    // Consecutive segments of one file reopen it every time; keep its decoder and scan.
    if (unchanged(m_decoder, m_openSize, m_openModified)) {
        m_decoder->seek(0);
    } else if (unchanged(m_spare, m_spareSize, m_spareModified)) {
        m_decoder = std::move(m_spare);
        m_openSize = m_spareSize;
        m_openModified = m_spareModified;
        m_decoder->seek(0);
    } else {
        if (m_decoder && m_decoder->isOpen()) {
            m_spare = std::move(m_decoder);
            m_spareSize = m_openSize;
            m_spareModified = m_openModified;
        }
        auto decoder = std::make_unique<Mp3Decoder>();
        ++m_decodeCount;
        m_source->clear();
        if (m_fileName.isEmpty() || !decoder->open(path)) {
            m_decoder.reset();
            m_mode = Mode::NotReady;
            throw MediaError(m_fileName.isEmpty() ? QStringLiteral("no audio file name set")
                                                  : decoder->errorString());
        }
        m_decoder = std::move(decoder);
        m_openSize = info.size();
        m_openModified = info.lastModified();
    }
    m_mode = Mode::Open;
    m_positionMs = 0;
    m_endMs = -1;
}

void MediaPlayer::requireOpen(const char* command) const
{
    if (!m_decoder || m_mode == Mode::NotReady)
        throw MediaError(QStringLiteral("%1: no audio file is open").arg(QLatin1String(command)));
}

void MediaPlayer::setPosition(qint64 ms)
{
    requireOpen("set position");
    stop();
    m_positionMs = std::clamp<qint64>(ms, 0, m_decoder->lengthMs());
}

qint64 MediaPlayer::position() const
{
    if (m_mode == Mode::NotReady || !m_decoder)
        return -1;
    if (m_mode == Mode::Playing)
        return playingPositionMs();
    return m_positionMs;
}

qint64 MediaPlayer::playingPositionMs() const
{
    const qint64 frame = m_playStartFrame + m_output->framesPlayed();
    return std::clamp(m_decoder->frameToMs(frame), m_playStartMs, m_playEndMs);
}

void MediaPlayer::setEndPosition(qint64 ms)
{
    m_endMs = ms < 0 ? -1 : ms;
}

void MediaPlayer::play()
{
    requireOpen("play");
    stop();

    const qint64 lengthMs = m_decoder->lengthMs();
    const qint64 startMs = std::clamp<qint64>(m_positionMs, 0, lengthMs);
    const bool toFileEnd = m_endMs < 0 || m_endMs >= lengthMs;
    // An end set past the file plays to the file's end but still reads as the end asked for:
    // a segment table rounds ends up, and whoever tests "position at or past the end" must see
    // the play as finished.
    const qint64 endMs = m_endMs < 0 ? lengthMs : std::max(m_endMs, startMs);
    m_endMs = -1;

    const qint64 startFrame = m_decoder->msToFrame(startMs);
    // To the end of the file means its last frame, not the last whole ms.
    const qint64 endFrame = toFileEnd ? m_decoder->lengthFrames() : m_decoder->msToFrame(endMs);
    if (!m_source->setSegment(m_decoder.get(), startFrame, endFrame))
        throw MediaError(m_decoder->errorString());

    QAudioFormat format;
    format.setSampleRate(m_decoder->sampleRate());
    format.setChannelCount(m_decoder->channels());
    format.setSampleFormat(QAudioFormat::Int16);

    m_playStartMs = startMs;
    m_playEndMs = endMs;
    m_playStartFrame = startFrame;
    m_positionMs = startMs;
    m_mode = Mode::Playing;
    const qint64 frames = endFrame - startFrame;
    if (!m_output->start(format, m_source, frames)) {
        // A device that fails to start must not stop the program's flow: play on the silent
        // clock, so the play still takes its time and completes.
        qWarning().noquote() << "audio output" << m_output->name()
                             << "failed:" << m_output->errorString() << "- playing without sound";
        setOutput(new NullAudioOutput(NullAudioOutput::Clock::RealTime));
        m_mode = Mode::Playing;
        if (!m_output->start(format, m_source, frames)) {
            m_mode = Mode::Stopped;
            throw MediaError(m_output->errorString());
        }
    }
}

void MediaPlayer::onAllPlayed()
{
    if (m_mode != Mode::Playing)
        return;
    endPlay(m_playEndMs);
}

void MediaPlayer::stop()
{
    if (m_mode != Mode::Playing)
        return;
    const qint64 at = playingPositionMs();
    m_output->stop();
    endPlay(at);
}

void MediaPlayer::endPlay(qint64 positionMs)
{
    m_positionMs = positionMs;
    m_mode = Mode::Stopped;
    m_source->clear();
    complete();
}

void MediaPlayer::complete()
{
    if (!m_noticeRequested)
        return;
    m_noticeRequested = false;
    QMetaObject::invokeMethod(this, &MediaPlayer::notify, Qt::QueuedConnection);
}

void MediaPlayer::close()
{
    stop();
    if (m_decoder) {
        m_spare = std::move(m_decoder);
        m_spareSize = m_openSize;
        m_spareModified = m_openModified;
    }
    m_source->clear();
    m_mode = Mode::NotReady;
    m_positionMs = 0;
    m_endMs = -1;
}

qint64 MediaPlayer::length() const
{
    return m_decoder && m_mode != Mode::NotReady ? m_decoder->lengthMs() : 0;
}

int MediaPlayer::sampleRate() const
{
    return m_decoder && m_mode != Mode::NotReady ? m_decoder->sampleRate() : 0;
}

int MediaPlayer::channels() const
{
    return m_decoder && m_mode != Mode::NotReady ? m_decoder->channels() : 0;
}
