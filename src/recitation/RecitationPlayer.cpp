#include "recitation/RecitationPlayer.h"

#include "platform/media/AudioOutput.h"
#include "platform/media/SampleChain.h"
#include "platform/media/TimeStretch.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

namespace {

// A recitation without end still tells the output a length: a week of frames.
constexpr qint64 endlessSeconds = 7 * 24 * 3600;
// A device whose clock stands still this long while playing has been lost.
constexpr qint64 stallMs = 5000;

qint64 nowMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

RecitationPlayer::RecitationPlayer(AudioOutput* output, QObject* parent)
    : QObject(parent)
    , m_output(output ? output : AudioOutput::create())
{
    m_output->setParent(this);
    connect(m_output, &AudioOutput::allPlayed, this, &RecitationPlayer::onAllPlayed);
    // Often enough that a step is told within a few ms of its first frame being heard, and
    // decoding stays well ahead.
    m_tick.setInterval(5);
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &RecitationPlayer::tick);
}

RecitationPlayer::~RecitationPlayer()
{
    m_tick.stop();
    m_output->disconnect(this);
    m_output->stop();
    delete m_output;
    m_output = nullptr;
}

bool RecitationPlayer::start(const RecitationPlan& plan, const ReciterSegments& segments, qint64 fromStep)
{
    stop();
    m_error.clear();
    if (!plan.isValid()) {
        m_error = plan.error();
        return false;
    }
    m_plan = plan;
    m_segments = segments;

    // The chain asks for pieces one at a time; this walks the plan as it does.
    struct Walk {
        qint64 next = 0;
        bool ayaSkipped = false; // the aya just before was not played: nor is its pause
        std::optional<RecitationStep> lastPlayed;
    };
    auto walk = std::make_shared<Walk>();
    walk->next = std::max<qint64>(0, fromStep);
    const auto report = [this](const RecitationStep& step, const QString& why) {
        // Told from the event loop, never from inside a read of the output.
        QMetaObject::invokeMethod(
            this, [this, step, why] { emit skipped(step, why); }, Qt::QueuedConnection);
    };
    auto source = [this, walk, report]() -> std::optional<ChainPiece> {
        for (;;) {
            const qint64 at = walk->next++;
            const std::optional<RecitationStep> step = m_plan.step(at);
            if (!step)
                return std::nullopt;
            switch (step->kind) {
            case RecitationStep::Kind::Basmala: {
                // Only where the reciter has one.
                const auto s = m_segments.basmala(step->aya.sura);
                if (!s)
                    continue;
                walk->lastPlayed.reset();
                return ChainPiece::file(at, s->path, s->startMs, s->endMs);
            }
            case RecitationStep::Kind::Aya: {
                const auto s = m_segments.segment(step->aya);
                if (!s || !s->exists) {
                    walk->ayaSkipped = true;
                    walk->lastPlayed.reset();
                    report(*step,
                        s ? QStringLiteral("audio file not found: %1").arg(s->path)
                          : QStringLiteral("the reciter has no segment for %1").arg(step->aya.text()));
                    continue;
                }
                walk->ayaSkipped = false;
                ChainPiece piece = ChainPiece::file(at, s->path, s->startMs, s->endMs);
                // The next aya straight after the one before, in the same round: of one
                // recording, what they share is heard once.
                const auto& last = walk->lastPlayed;
                piece.joinsPrevious = last && last->round == step->round && last->index + 1 == step->index;
                walk->lastPlayed = step;
                return piece;
            }
            case RecitationStep::Kind::Pause:
                walk->lastPlayed.reset();
                if (walk->ayaSkipped)
                    continue;
                if (step->pause.kind == RecitationPause::Kind::Seconds)
                    return ChainPiece::silence(at, step->pause.value);
                return ChainPiece::silence(at, 0, step->pause.value);
            case RecitationStep::Kind::RoundPause:
                walk->lastPlayed.reset();
                return ChainPiece::silence(at, step->pause.value);
            }
        }
    };
    m_chain = std::make_unique<SampleChain>(source);
    m_chain->setSkipReport([this, walk, report](const ChainPiece& piece, const QString& why) {
        if (const auto step = m_plan.step(piece.tag)) {
            if (step->kind == RecitationStep::Kind::Aya)
                walk->ayaSkipped = true;
            report(*step, why);
        }
    });
    if (!m_chain->prepare()) {
        m_error = m_chain->errorString();
        m_chain.reset();
        return false;
    }
    m_lastHeardEntry = -1;
    if (!startOutput(0)) {
        m_chain.reset();
        return false;
    }
    m_state = State::Playing;
    m_tick.start();
    tick();
    return true;
}

bool RecitationPlayer::startOutput(qint64 fromFrame)
{
    m_output->stop();
    m_stretch.reset();
    if (m_chain->framesRead() != fromFrame)
        m_chain->rewindTo(fromFrame);
    m_baseFrame = fromFrame;
    m_stallFrame = -1;
    m_chain->prefetch();
    QIODevice* source = m_chain.get();
    if (m_speed != 1.0) {
        m_stretch = std::make_unique<TimeStretch>(m_chain.get(), m_chain->sampleRate(), m_chain->channels(),
            m_speed);
        source = m_stretch.get();
    }
    PcmFormat format;
    format.setSampleRate(m_chain->sampleRate());
    format.setChannelCount(m_chain->channels());
    if (!m_output->start(format, source, endlessSeconds * m_chain->sampleRate())) {
        m_error = m_output->errorString();
        return false;
    }
    return true;
}

double RecitationPlayer::clampSpeed(double speed)
{
    if (!(speed == speed))
        return 1.0;
    return std::clamp(std::round(speed * 20) / 20, minSpeed, maxSpeed);
}

void RecitationPlayer::setSpeed(double speed)
{
    speed = clampSpeed(speed);
    if (speed == m_speed)
        return;
    if (m_state != State::Playing) {
        m_speed = speed;
        return;
    }
    const qint64 heard = heardFrame();
    m_speed = speed;
    if (!startOutput(heard)) {
        stop();
        emit failed(m_error);
    }
}

qint64 RecitationPlayer::outputFrames() const
{
    // The output counts from its start; what it has played cannot pass what it was handed.
    const qint64 handed = m_stretch ? m_stretch->framesOut() : m_chain->framesRead() - m_baseFrame;
    return std::clamp<qint64>(m_output->framesPlayed(), 0, handed);
}

qint64 RecitationPlayer::heardFrame() const
{
    if (!m_chain)
        return 0;
    if (m_state != State::Playing)
        return m_baseFrame;
    if (!m_stretch)
        return m_baseFrame + outputFrames();
    // Through the stretcher a frame heard stands for `speed` frames of the recitation.
    return std::min(m_baseFrame + std::llround(double(outputFrames()) * m_speed), m_chain->framesRead());
}

std::optional<RecitationStep> RecitationPlayer::heardStep() const
{
    if (!m_chain)
        return std::nullopt;
    const int entry = m_chain->entryAt(heardFrame());
    if (entry < 0)
        return std::nullopt;
    return m_plan.step(m_chain->entries()[entry].piece.tag);
}

int RecitationPlayer::sampleRate() const { return m_chain ? m_chain->sampleRate() : 0; }
int RecitationPlayer::channels() const { return m_chain ? m_chain->channels() : 0; }

void RecitationPlayer::tick()
{
    if (m_state != State::Playing || !m_chain)
        return;
    m_chain->prefetch();
    const qint64 heard = heardFrame();
    const int entry = m_chain->entryAt(heard);
    if (entry >= 0 && entry != m_lastHeardEntry) {
        m_lastHeardEntry = entry;
        if (const auto step = m_plan.step(m_chain->entries()[entry].piece.tag))
            emit stepHeard(*step);
    }
    // A sound device whose clock stands still has gone; the null clock and a file do not stall.
    if (m_output->name() == u"qt") {
        if (heard != m_stallFrame) {
            m_stallFrame = heard;
            m_stallSince = nowMs();
        } else if (nowMs() - m_stallSince > stallMs) {
            m_error = QStringLiteral("the sound device stopped playing");
            stop();
            emit failed(m_error);
        }
    }
}

void RecitationPlayer::onAllPlayed()
{
    if (m_state != State::Playing || !m_chain)
        return;
    if (m_chain->atEnd() && (!m_stretch || m_stretch->atEnd())) {
        tick();
        m_tick.stop();
        m_state = State::Idle;
        emit finished();
        return;
    }
    // The output ended with frames still to come: its device is gone.
    m_error = m_output->errorString().isEmpty() ? QStringLiteral("the sound device stopped")
                                                : m_output->errorString();
    stop();
    emit failed(m_error);
}

void RecitationPlayer::pause()
{
    if (m_state != State::Playing)
        return;
    const qint64 heard = heardFrame();
    m_tick.stop();
    m_output->stop();
    m_baseFrame = heard;
    m_state = State::Paused;
}

void RecitationPlayer::resume()
{
    if (m_state != State::Paused)
        return;
    if (!startOutput(m_baseFrame)) {
        stop();
        emit failed(m_error);
        return;
    }
    m_state = State::Playing;
    m_tick.start();
}

void RecitationPlayer::stop()
{
    m_tick.stop();
    if (m_state != State::Idle)
        m_output->stop();
    m_state = State::Idle;
}
