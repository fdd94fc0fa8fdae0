#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

// What a memorising reader asks the recitation for, and the exact sequence it yields: which aya
// is heard, as which repetition of which round, and every pause between. Pure logic: it knows
// the number of ayas of each sura and nothing of files, sound or windows, so that the player,
// the track writer and the memorisation mode all follow one sequence.

// An aya by sura and number; aya 0 stands for a sura's basmala.
struct AyaRef {
    int sura = 0;
    int aya = 0;
    friend auto operator<=>(const AyaRef&, const AyaRef&) = default;
    // "2:255"
    QString text() const;
    // Reads "S:A"; nullopt for anything else.
    static std::optional<AyaRef> parse(const QString& text);
};

// The silence after each play of an aya: none, a number of seconds, or a multiple of the aya's
// own length (to repeat it after the reciter).
struct RecitationPause {
    enum class Kind { None, Seconds, AyaLength };
    Kind kind = Kind::None;
    double value = 0; // seconds, or the factor of the aya's length

    static constexpr double minSeconds = 0.5;
    static constexpr double maxSeconds = 60;
    static constexpr double factors[] = { 0.5, 1.0, 1.5, 2.0 };

    static RecitationPause none() { return {}; }
    static RecitationPause seconds(double s) { return { Kind::Seconds, s }; }
    static RecitationPause ayaLength(double factor) { return { Kind::AyaLength, factor }; }

    bool isNone() const { return kind == Kind::None; }
    // Exactly round(seconds × rate) frames, or round(factor × the aya's frames).
    qint64 frames(qint64 ayaFrames, int rate) const;
    // Empty when the pause is one that may be asked for; else why not.
    QString invalidReason() const;
    // The nearest pause that may be asked for (seconds into their range, a factor to the
    // nearest offered).
    RecitationPause clamped() const;
    // "none", "3.5" (seconds) or "x1.5" (of the aya's length); nullopt for anything else.
    static std::optional<RecitationPause> parse(const QString& text);
    QString text() const;
    friend bool operator==(const RecitationPause&, const RecitationPause&) = default;
};

struct RecitationSettings {
    AyaRef from;
    AyaRef to;
    int each = 1; // plays of each aya in a row, 1..20
    int rounds = 1; // plays of the whole range, 1..100; 0: without end
    RecitationPause pause; // after each play of an aya
    double roundPauseSeconds = 0; // between rounds, 0..60
    bool basmala = false; // the basmala before a sura's first aya (never for suras 1 and 9)

    static constexpr int maxEach = 20;
    static constexpr int maxRounds = 100;
    static constexpr double maxRoundPauseSeconds = 60;

    // Empty when every count and pause is in range; else why not (the range itself is checked
    // by the plan, which knows the suras).
    QString invalidReason() const;
    // The same with every count and pause brought into range.
    RecitationSettings clamped() const;
    friend bool operator==(const RecitationSettings&, const RecitationSettings&) = default;
};

struct RecitationStep {
    enum class Kind {
        Basmala, // the basmala of `aya.sura` (aya.aya is 0), before its first aya
        Aya, // a play of `aya`
        Pause, // the pause after a play of `aya` (its length may depend on that aya's)
        RoundPause, // the silence between two rounds
    };
    Kind kind = Kind::Aya;
    AyaRef aya;
    int index = 0; // 1-based place of the aya in the range
    int repetition = 0; // 1..each (0 for a basmala and a round pause)
    int round = 0; // 1-based
    RecitationPause pause; // for Pause and RoundPause (a round pause is in seconds)
    friend bool operator==(const RecitationStep&, const RecitationStep&) = default;
};

class RecitationPlan {
public:
    RecitationPlan() = default;

    // The plan of `settings` over a Quran whose sura s has ayaCounts[s - 1] ayas. An end past the
    // last aya of the Quran, or past `lastAvailable` (the last aya the reciter has, when given),
    // ends the plan there and says so in note(). A start after the end, a start that is not an
    // aya, or a count out of range gives an invalid plan with error().
    static RecitationPlan make(const RecitationSettings& settings, const QList<int>& ayaCounts,
        std::optional<AyaRef> lastAvailable = std::nullopt);

    enum class Problem {
        None,
        StartAfterEnd, // the range's start comes after its end
        NotAnAya, // the start (or end) names no aya of the Quran
        OutOfRange, // a count or a pause outside what may be asked for
        NothingAvailable, // the reciter has nothing from the start on
    };
    // Why the range was shortened: it ran past the Quran, or past the reciter's last aya.
    enum class Cut { None, QuranEnd, ReciterEnd };

    bool isValid() const { return m_problem == Problem::None && !m_ayas.isEmpty(); }
    Problem problem() const { return m_problem; }
    // The problem in a sentence (for the command line and the log).
    QString error() const { return m_error; }
    Cut cut() const { return m_cut; }
    // When cut, where the plan now ends, in a sentence.
    QString note() const { return m_note; }
    const RecitationSettings& settings() const { return m_settings; }

    // The ayas of one round, in order.
    const QList<AyaRef>& ayas() const { return m_ayas; }
    int ayaCount() const { return int(m_ayas.size()); }
    bool endless() const { return m_settings.rounds == 0; }
    qint64 stepsPerRound() const; // the round pause after it included
    // Every step of the plan; -1 when it has no end.
    qint64 stepCount() const;
    // Step i (0-based); nullopt past the end.
    std::optional<RecitationStep> step(qint64 i) const;
    // The first `limit` steps (all of them when fewer).
    QList<RecitationStep> steps(qint64 limit) const;
    // Where the first play of round `round` (1-based) of aya `index` (1-based) stands.
    qint64 indexOf(int index, int round) const;

private:
    RecitationSettings m_settings;
    QList<AyaRef> m_ayas;
    QList<qint64> m_blockStart; // first step of each aya's block within a round; one past the end
    Problem m_problem = Problem::None;
    Cut m_cut = Cut::None;
    QString m_error;
    QString m_note;
};
