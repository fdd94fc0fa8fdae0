#pragma once

#include "recitation/RecitationPlan.h"
#include "recitation/ReciterSegments.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

class AudioOutput;
class SampleChain;
class TimeStretch;

// Plays a recitation plan as one stream: the segments of its ayas and its pauses are chained
// sample-contiguous (see SampleChain) and handed to one output, which stays open from the first
// aya to the last. Whatever the output is, a sound device, the null clock or a file, it gets
// the same frames.
//
// What is heard is told on the output's own clock: stepHeard() comes when the first frame of a
// step reaches it (checked every few ms), so a window can follow the recitation without ever
// delaying it. Pause keeps the exact frame heard; resume goes on from it.
class RecitationPlayer : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Playing, Paused };
    Q_ENUM(State)

    // Plays to `output` (the player takes it); AudioOutput::create() when none is given.
    explicit RecitationPlayer(AudioOutput* output = nullptr, QObject* parent = nullptr);
    ~RecitationPlayer() override;

    // Starts `plan` over `segments` from step `fromStep`; a recitation in progress ends first.
    // False (with error()) when nothing in it can be played or the output cannot start.
    bool start(const RecitationPlan& plan, const ReciterSegments& segments, qint64 fromStep = 0);
    void pause();
    void resume();
    void stop();

    State state() const { return m_state; }
    bool isActive() const { return m_state != State::Idle; }
    QString error() const { return m_error; }
    const RecitationPlan& plan() const { return m_plan; }

    // 0.5 to 1.5 in steps of 0.05, the pitch kept; at 1 the decoded frames go out untouched.
    // A change during a recitation takes effect from the frame being heard.
    void setSpeed(double speed);
    double speed() const { return m_speed; }
    static constexpr double minSpeed = 0.5;
    static constexpr double maxSpeed = 1.5;
    // Into the range, to the nearest step.
    static double clampSpeed(double speed);

    // Looks at once at what is heard and decodes ahead, as the player does by itself every few
    // ms while it plays.
    void poll() { tick(); }

    // The frame being heard on the output's clock, on the stream's timeline (what the output
    // was handed counts from 0 at the start).
    qint64 heardFrame() const;
    // The step being heard, if any.
    std::optional<RecitationStep> heardStep() const;
    int sampleRate() const;
    int channels() const;
    AudioOutput* output() const { return m_output; }
    // The chain being played (for measuring): its entries' tags are plan steps.
    const SampleChain* chain() const { return m_chain.get(); }

signals:
    // The first frame of a step reached the output.
    void stepHeard(const RecitationStep& step);
    // An aya was skipped (its file missing or unreadable); the recitation goes on.
    void skipped(const RecitationStep& step, const QString& why);
    // The last frame of the plan was heard.
    void finished();
    // The output failed (the device was lost): the recitation has stopped.
    void failed(const QString& why);

private:
    bool startOutput(qint64 fromFrame);
    void tick();
    void onAllPlayed();
    qint64 outputFrames() const;

    AudioOutput* m_output = nullptr;
    RecitationPlan m_plan;
    ReciterSegments m_segments;
    std::unique_ptr<SampleChain> m_chain;
    std::unique_ptr<TimeStretch> m_stretch; // between the chain and the output, off at speed 1
    double m_speed = 1.0;
    QTimer m_tick;
    State m_state = State::Idle;
    QString m_error;

    qint64 m_baseFrame = 0; // the chain frame at which the output was last started
    qint64 m_lastHeardEntry = -1;
    qint64 m_stallFrame = -1;
    qint64 m_stallSince = 0;
};
