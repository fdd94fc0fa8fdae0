#include "platform/media/MediaPlayer.h"

#include "platform/media/AudioOutput.h"
#include "platform/media/MediaError.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/media/NullAudioOutput.h"
#include "platform/media/SegmentSource.h"
#include "platform/media/TimeStretch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtDebug>
#include <algorithm>
#include <cmath>

namespace {

QString absolutePath(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

} // namespace

struct MediaPlayer::Continuation {
    std::unique_ptr<Mp3Decoder> own; // its decoder, when it lies in another file
    Mp3Decoder* decoder = nullptr;
    QString fileName;
    qint64 size = -1;
    QDateTime modified;
    qint64 askedStartMs = 0;
    qint64 askedEndMs = -1;
    qint64 startMs = 0;
    qint64 endMs = 0;
    qint64 startFrame = 0;
    qint64 endFrame = 0;
    qint64 boundary = 0; // the output frame at which it begins
    bool sounding = false; // the play before it has ended; it is heard, waiting to be taken up
    bool played = false; // the output has played it to its end already
    quint64 generation = 0;
};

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
    m_next.reset();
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
    connect(m_output, &AudioOutput::played, this, &MediaPlayer::checkBoundary);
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

void MediaPlayer::setFileName(const QString& path) { m_fileName = path; }

void MediaPlayer::open()
{
    const QString path = absolutePath(m_fileName);
    if (m_next && m_next->sounding && !m_adoptOpen && absolutePath(m_next->fileName) == path) {
        // The queued segment's own file, asked for while it sounds: keep it going.
        if (m_next->own) {
            m_spare = std::move(m_decoder);
            m_spareSize = m_openSize;
            m_spareModified = m_openModified;
            m_decoder = std::move(m_next->own);
            m_openSize = m_next->size;
            m_openModified = m_next->modified;
        }
        m_adoptOpen = true;
        m_mode = Mode::Open;
        m_positionMs = 0;
        m_endMs = -1;
        return;
    }
    cutContinuation();
    stop();
    const QFileInfo info(path);
    const auto unchanged = [&](const std::unique_ptr<Mp3Decoder>& decoder, qint64 size,
                               const QDateTime& modified) {
        return decoder && decoder->isOpen() && absolutePath(decoder->fileName()) == path && info.exists()
            && info.size() == size && info.lastModified() == modified;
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
            throw MediaError(
                m_fileName.isEmpty() ? QStringLiteral("no audio file name set") : decoder->errorString());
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

bool MediaPlayer::adopting() const { return m_next && m_next->sounding && m_adoptOpen; }

void MediaPlayer::setPosition(qint64 ms)
{
    requireOpen("set position");
    // Going to the start of the sounding continuation, in its file, before or after opening it
    // again (a repetition does both), keeps it going.
    if (m_next && m_next->sounding && ms == m_next->askedStartMs
        && (m_adoptOpen || absolutePath(m_fileName) == absolutePath(m_next->fileName))) {
        m_positionMs = ms;
        return;
    }
    cutContinuation();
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

qint64 MediaPlayer::sourceFramesPlayed() const
{
    // Through the stretcher a frame heard stands for `speed` frames of the file.
    const qint64 played = m_output->framesPlayed();
    return m_stretch ? std::llround(double(played) * m_stretch->speed()) : played;
}

void MediaPlayer::setSpeed(double speed) { m_speed = std::isnan(speed) ? 1.0 : std::clamp(speed, 0.5, 1.5); }

qint64 MediaPlayer::playingPositionMs() const
{
    const qint64 frame = m_playStartFrame + std::max<qint64>(0, sourceFramesPlayed() - m_outputBase);
    return std::clamp(m_decoder->frameToMs(frame), m_playStartMs, m_playEndMs);
}

void MediaPlayer::setEndPosition(qint64 ms) { m_endMs = ms < 0 ? -1 : ms; }

void MediaPlayer::play()
{
    requireOpen("play");
    if (adopting() && m_positionMs == m_next->askedStartMs && m_endMs == m_next->askedEndMs) {
        // Take up the queued segment where the output has got to.
        const std::unique_ptr<Continuation> next = std::move(m_next);
        m_adoptOpen = false;
        m_endMs = -1;
        m_playStartMs = next->startMs;
        m_playEndMs = next->endMs;
        m_playStartFrame = next->startFrame;
        m_playEndFrame = next->endFrame;
        m_outputBase = next->boundary;
        m_positionMs = next->startMs;
        m_mode = Mode::Playing;
        if (next->played || !m_output->isActive())
            endPlay(m_playEndMs);
        else
            checkBoundary();
        return;
    }
    cutContinuation();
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

    PcmFormat format;
    format.setSampleRate(m_decoder->sampleRate());
    format.setChannelCount(m_decoder->channels());

    m_playStartMs = startMs;
    m_playEndMs = endMs;
    m_playStartFrame = startFrame;
    m_playEndFrame = endFrame;
    m_outputBase = 0;
    m_positionMs = startMs;
    m_mode = Mode::Playing;
    const qint64 frames = endFrame - startFrame;
    m_stretch.reset();
    QIODevice* source = m_source;
    qint64 outputFrames = frames;
    if (m_speed != 1.0) {
        m_stretch = std::make_unique<TimeStretch>(m_source, m_decoder->sampleRate(), m_decoder->channels(),
            m_speed);
        source = m_stretch.get();
        outputFrames = std::llround(double(frames) / m_speed);
    }
    if (!m_output->start(format, source, outputFrames)) {
        // A device that fails to start must not stop the program's flow: play on the silent
        // clock, so the play still takes its time and completes.
        qWarning().noquote() << "audio output" << m_output->name() << "failed:" << m_output->errorString()
                             << "- playing without sound";
        setOutput(new NullAudioOutput(NullAudioOutput::Clock::RealTime));
        m_mode = Mode::Playing;
        if (!m_output->start(format, source, outputFrames)) {
            m_mode = Mode::Stopped;
            throw MediaError(m_output->errorString());
        }
    }
}

void MediaPlayer::onAllPlayed()
{
    if (m_next) {
        // The queued segment has been played too: the play before it ended on the way.
        if (!m_next->sounding && m_mode == Mode::Playing)
            reachBoundary();
        if (m_next)
            m_next->played = true;
        return;
    }
    if (m_mode != Mode::Playing)
        return;
    endPlay(m_playEndMs);
}

bool MediaPlayer::queueNext(const QString& path, qint64 startMs, qint64 endMs)
{
    if (m_mode != Mode::Playing || !m_decoder || m_next || m_source->hasNext())
        return false;
    auto next = std::make_unique<Continuation>();
    next->fileName = path;
    const QString absolute = absolutePath(path);
    if (absolute == absolutePath(m_fileName)) {
        next->decoder = m_decoder.get();
    } else {
        const QFileInfo info(absolute);
        next->own = std::make_unique<Mp3Decoder>();
        if (!next->own->open(absolute))
            return false;
        ++m_decodeCount;
        next->decoder = next->own.get();
        next->size = info.size();
        next->modified = info.lastModified();
    }
    Mp3Decoder* d = next->decoder;
    if (d->sampleRate() != m_decoder->sampleRate() || d->channels() != m_decoder->channels())
        return false;
    // As play() takes a start and an end.
    const qint64 lengthMs = d->lengthMs();
    next->askedStartMs = startMs;
    next->askedEndMs = endMs < 0 ? -1 : endMs;
    next->startMs = std::clamp<qint64>(startMs, 0, lengthMs);
    const bool toFileEnd = endMs < 0 || endMs >= lengthMs;
    next->endMs = endMs < 0 ? lengthMs : std::max(endMs, next->startMs);
    next->startFrame = d->msToFrame(next->startMs);
    next->endFrame = toFileEnd ? d->lengthFrames() : d->msToFrame(next->endMs);
    next->boundary = m_outputBase + (m_playEndFrame - m_playStartFrame);
    static quint64 generations = 0;
    next->generation = ++generations;
    m_source->setNext(d, next->startFrame, next->endFrame);
    m_output->setTotalFrames(std::llround(double(next->boundary + (next->endFrame - next->startFrame))
        / (m_stretch ? m_stretch->speed() : 1.0)));
    m_next = std::move(next);
    return true;
}

void MediaPlayer::checkBoundary()
{
    if (m_next && !m_next->sounding && m_mode == Mode::Playing && sourceFramesPlayed() >= m_next->boundary)
        reachBoundary();
}

void MediaPlayer::reachBoundary()
{
    // The play's last frame has been heard: it completes as any play does, while its
    // continuation goes on in the stream.
    m_next->sounding = true;
    m_positionMs = m_playEndMs;
    m_mode = Mode::Stopped;
    complete();
    // Whoever handles the notice takes the continuation up or lets it go; unclaimed it stops.
    const quint64 generation = m_next->generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (m_next && m_next->generation == generation && m_next->sounding)
                cutContinuation();
        },
        Qt::QueuedConnection);
}

void MediaPlayer::cutContinuation()
{
    if (!m_next)
        return;
    const bool sounding = m_next->sounding;
    m_next.reset();
    m_adoptOpen = false;
    if (sounding) {
        // Heard past the play that ended: silence it at once.
        m_output->stop();
        m_source->clear();
    } else {
        m_source->setNext(nullptr, 0, 0);
    }
}

void MediaPlayer::stop()
{
    if (m_next && m_next->sounding)
        cutContinuation();
    if (m_mode != Mode::Playing)
        return;
    cutContinuation();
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
