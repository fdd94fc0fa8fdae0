/*
 * Reads PCM frames from a source, counts them and signals progress and the end without any device.
 * Both clocks lead to advanceFrames(): tick() asks for the frames that real time has made due,
 * advance() for those the caller names. finishIfDrained() ends a play once the source is at its
 * end and says so, while stop() ends it without a signal. start(), stop() and a finished play each
 * change m_generation, so an end check queued for an earlier play does nothing.
 */
#include "platform/media/NullAudioOutput.h"

#include <QIODevice>
#include <algorithm>

NullAudioOutput::NullAudioOutput(Clock clock, QObject* parent)
    : AudioOutput(parent)
    , m_clock(clock)
{
    m_timer.setInterval(10);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &NullAudioOutput::tick);
}

void NullAudioOutput::setClock(Clock clock)
{
    m_clock = clock;
    if (m_clock == Clock::Manual) {
        m_timer.stop();
    } else if (m_active) {
        // Real time continues from what has been played so far.
        m_elapsed.start();
        // tick() adds the time since this restart to m_expected, so the frames already played must
        // be its base; otherwise nothing would be due until the clock had caught up with them.
        m_expected = m_played;
        m_timer.start();
    }
}

bool NullAudioOutput::start(const PcmFormat& format, QIODevice* source, qint64 totalFrames)
{
    // A refused start still ends the play before it, but leaves that play's frame count and
    // recording readable.
    stop();
    if (!source || !format.isValid() || format.bytesPerFrame() <= 0) {
        setErrorString(QStringLiteral("no source or no valid format to play"));
        return false;
    }
    setErrorString(QString());
    m_format = format;
    m_source = source;
    m_played = 0;
    m_expected = 0;
    m_recorded.clear();
    m_active = true;
    ++m_generation;
    ++m_starts;
    Q_UNUSED(totalFrames);
    if (m_clock == Clock::RealTime) {
        m_elapsed.start();
        m_timer.start();
    }
    if (source->atEnd()) {
        // An empty play ends too, but never inside start(): callers are still setting up.
        const quint64 generation = m_generation;
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation == m_generation)
                    finishIfDrained();
            },
            Qt::QueuedConnection);
    }
    return true;
}

void NullAudioOutput::stop()
{
    m_timer.stop();
    m_active = false;
    m_source = nullptr;
    ++m_generation;
}

void NullAudioOutput::advance(qint64 ms)
{
    if (m_active)
        advanceFrames(ms * m_format.sampleRate() / 1000);
}

void NullAudioOutput::advanceFrames(qint64 frames)
{
    if (!m_active || frames <= 0)
        return;
    const int frameBytes = m_format.bytesPerFrame();
    QByteArray chunk;
    qint64 left = frames;
    bool shortRead = false;
    while (left > 0) {
        const qint64 want = std::min<qint64>(left, 16384);
        chunk.resize(int(want * frameBytes));
        const qint64 got = m_source->read(chunk.data(), chunk.size());
        const qint64 gotFrames = got > 0 ? got / frameBytes : 0;
        if (m_recording && gotFrames > 0)
            m_recorded.append(chunk.constData(), int(gotFrames * frameBytes));
        m_played += gotFrames;
        m_total += gotFrames;
        left -= gotFrames;
        if (gotFrames < want) {
            shortRead = true;
            break;
        }
    }
    // A slot may call stop() here, which clears m_source; hence the null test below.
    emit played();
    // A short read is the end of the play, or a segment's end with its continuation behind
    // it (read on the next turn).
    if (shortRead || (m_source && m_source->atEnd()))
        finishIfDrained();
}

void NullAudioOutput::tick()
{
    if (!m_active)
        return;
    // At 44100 Hz, 25 ms after the start, 1102 frames are due; with 882 played, 220 are pulled.
    // Counting from the start lets a late tick catch up.
    const qint64 due = m_expected + m_elapsed.nsecsElapsed() * m_format.sampleRate() / 1000000000;
    if (due > m_played)
        advanceFrames(due - m_played);
}

void NullAudioOutput::finishIfDrained()
{
    if (!m_active || (m_source && !m_source->atEnd()))
        return;
    m_timer.stop();
    // The play is closed before the signal, so that a slot may call start() without its new state
    // being overwritten.
    m_active = false;
    m_source = nullptr;
    ++m_generation;
    emit allPlayed();
}
