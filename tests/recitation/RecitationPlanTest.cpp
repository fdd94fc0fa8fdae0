// The recitation plan: from a range, counts and pauses to the exact sequence of plays and
// silences, without any sound.
#include "recitation/RecitationPlan.h"

#include <gtest/gtest.h>

namespace {

// A Quran of nine suras, enough to cross suras and to reach the ninth, which has no basmala.
const QList<int> counts = { 3, 3, 2, 1, 1, 1, 1, 1, 2 };

// One token per step: "2:1" a play (with "#2" for its second repetition), "B2" the basmala of
// sura 2, "_" the pause after a play, "|" the pause between rounds.
QString sequence(const RecitationPlan& plan, qint64 limit = 200)
{
    QStringList tokens;
    for (const RecitationStep& s : plan.steps(limit)) {
        switch (s.kind) {
        case RecitationStep::Kind::Basmala:
            tokens << QStringLiteral("B%1").arg(s.aya.sura);
            break;
        case RecitationStep::Kind::Aya:
            // Repetitions count from 1 and the first play carries no suffix.
            tokens << s.aya.text() + (s.repetition > 1 ? QStringLiteral("#%1").arg(s.repetition) : QString());
            break;
        case RecitationStep::Kind::Pause:
            tokens << QStringLiteral("_");
            break;
        case RecitationStep::Kind::RoundPause:
            tokens << QStringLiteral("|");
            break;
        }
    }
    return tokens.join(u' ');
}

// Only the two ends are set; the rest keeps the defaults of RecitationSettings. The first case
// below relies on them: a bare range must give one play an aya, one round, no pauses and no
// basmala.
RecitationSettings range(AyaRef from, AyaRef to)
{
    RecitationSettings s;
    s.from = from;
    s.to = to;
    return s;
}

TEST(RecitationPlan, YieldsTheExactSequenceOfPlaysAndPauses)
{
    struct Case {
        const char* what;
        RecitationSettings settings;
        const char* expected;
    };
    // Takes the settings by value and returns the changed copy, so that a case can be written as
    // one expression inside the array.
    auto with = [](RecitationSettings s, auto change) {
        change(s);
        return s;
    };
    const Case cases[] = {
        { "one aya", range({ 1, 2 }, { 1, 2 }), "1:2" },
        { "across suras", range({ 1, 2 }, { 3, 1 }), "1:2 1:3 2:1 2:2 2:3 3:1" },
        { "each aya twice, the range three times",
            with(range({ 2, 2 }, { 2, 3 }),
                [](auto& s) {
                    // Repetitions lie inside the rounds: each aya is played twice before the next
                    // one, and only then does the range start over. 2 ayas x 2 plays x 3 rounds
                    // give the 12 plays expected.
                    s.each = 2;
                    s.rounds = 3;
                }),
            "2:2 2:2#2 2:3 2:3#2 2:2 2:2#2 2:3 2:3#2 2:2 2:2#2 2:3 2:3#2" },
        { "a pause after every play, the last one too",
            with(range({ 1, 3 }, { 2, 1 }),
                [](auto& s) {
                    s.each = 2;
                    // The pause belongs to the play before it, so 2 ayas played twice give 4
                    // pauses and the sequence ends in one.
                    s.pause = RecitationPause::ayaLength(1);
                }),
            "1:3 _ 1:3#2 _ 2:1 _ 2:1#2 _" },
        { "a round pause between rounds only",
            with(range({ 3, 1 }, { 3, 2 }),
                [](auto& s) {
                    s.rounds = 2;
                    s.roundPauseSeconds = 2;
                }),
            "3:1 3:2 | 3:1 3:2" },
        { "the basmala before a sura's first aya in every round, not in suras 1 and 9",
            with(range({ 1, 1 }, { 9, 1 }),
                [](auto& s) {
                    // A round holds 14 ayas and 7 basmalas, for suras 2 to 8, so the two rounds
                    // make 42 steps.
                    s.basmala = true;
                    s.rounds = 2;
                }),
            "1:1 1:2 1:3 B2 2:1 2:2 2:3 B3 3:1 3:2 B4 4:1 B5 5:1 B6 6:1 B7 7:1 B8 8:1 9:1 "
            "1:1 1:2 1:3 B2 2:1 2:2 2:3 B3 3:1 3:2 B4 4:1 B5 5:1 B6 6:1 B7 7:1 B8 8:1 9:1" },
        { "no basmala when the range starts inside a sura",
            with(range({ 2, 2 }, { 2, 3 }), [](auto& s) { s.basmala = true; }), "2:2 2:3" },
        { "the basmala once before the repetitions of the first aya",
            with(range({ 3, 1 }, { 3, 1 }),
                [](auto& s) {
                    s.basmala = true;
                    s.each = 2;
                    s.pause = RecitationPause::seconds(1);
                }),
            "B3 3:1 _ 3:1#2 _" },
        { "without end, the rounds go on", with(range({ 4, 1 }, { 5, 1 }), [](auto& s) { s.rounds = 0; }),
            "4:1 5:1 4:1 5:1 4:1 5:1 4:1" },
    };
    for (const Case& c : cases) {
        const RecitationPlan plan = RecitationPlan::make(c.settings, counts);
        ASSERT_TRUE(plan.isValid()) << c.what << ": " << plan.error().toStdString();
        // An endless plan is cut after 7 steps: three rounds of 4:1 5:1 and the first play of a
        // fourth. The finite ones get a limit of 700, far above the longest, 42 steps, so surplus
        // steps at the end would show.
        EXPECT_EQ(sequence(plan, 7 * (plan.endless() ? 1 : 100)).toStdString(), c.expected) << c.what;
        if (!plan.endless()) {
            EXPECT_EQ(plan.stepCount(), plan.steps(1000).size()) << c.what;
        }
    }
}

TEST(RecitationPlan, NumbersEveryStepWithItsPlaceRepetitionAndRound)
{
    // One round is 2:3 _ 2:3#2 _ B3 3:1 _ 3:1#2 _ and then the round pause, 10 steps. The second
    // round lacks the round pause, so the plan has 19 steps, numbered 0 to 18.
    RecitationSettings s = range({ 2, 3 }, { 3, 1 });
    s.each = 2;
    s.rounds = 2;
    s.pause = RecitationPause::seconds(0.5);
    s.roundPauseSeconds = 1;
    s.basmala = true;
    const RecitationPlan plan = RecitationPlan::make(s, counts);
    ASSERT_TRUE(plan.isValid());
    // Round 2 of the second aya (3:1): after the whole first round and its pause, aya 2:3's
    // block, then the basmala of sura 3.
    const qint64 at = plan.indexOf(2, 2);
    // 10 + 4 + 1 = 15: the two plays of 2:3 with their pauses are steps 10 to 13, the basmala is
    // step 14.
    EXPECT_EQ(at, plan.stepsPerRound() + 4 + 1);
    const RecitationStep step = *plan.step(at);
    EXPECT_EQ(step.kind, RecitationStep::Kind::Aya);
    EXPECT_EQ(step.aya, (AyaRef { 3, 1 }));
    EXPECT_EQ(step.index, 2);
    EXPECT_EQ(step.repetition, 1);
    EXPECT_EQ(step.round, 2);
    EXPECT_EQ(plan.step(at - 1)->kind, RecitationStep::Kind::Basmala);
    // stepsPerRound() includes the round pause, so this is step 9, the last of round 1.
    EXPECT_EQ(plan.step(plan.stepsPerRound() - 1)->kind, RecitationStep::Kind::RoundPause);
    // Step 18 carries the half second of an aya's pause and not the one second of a round pause.
    EXPECT_EQ(plan.step(plan.stepCount() - 1)->pause, RecitationPause::seconds(0.5));
    EXPECT_FALSE(plan.step(plan.stepCount()).has_value());
}

TEST(RecitationPlan, PauseFramesAreExact)
{
    // frames() takes the length of the aya just played and the sample rate. A pause in seconds
    // uses only the rate: 0.5 x 22050 = 11025, whatever the 1000 is.
    EXPECT_EQ(RecitationPause::seconds(0.5).frames(1000, 22050), 11025);
    EXPECT_EQ(RecitationPause::seconds(1.3).frames(0, 44100), 57330);
    EXPECT_EQ(RecitationPause::ayaLength(1.5).frames(4411, 22050), 6617); // 6616.5 rounds up
    EXPECT_EQ(RecitationPause::ayaLength(2).frames(4411, 22050), 8822);
    EXPECT_EQ(RecitationPause::none().frames(4411, 22050), 0);
    for (const char* text : { "none", "2.5", "x1.5" })
        EXPECT_EQ(RecitationPause::parse(QString::fromLatin1(text))->text(), text);
    EXPECT_FALSE(RecitationPause::parse(QStringLiteral("x")).has_value());
    EXPECT_FALSE(RecitationPause::parse(QStringLiteral("soon")).has_value());
}

TEST(RecitationPlan, RefusesBadRangesAndCountsAndCutsAnEndPastWhatThereIs)
{
    struct Case {
        const char* what;
        RecitationSettings settings;
        // Empty when no reciter limits the range; otherwise the last aya the reciter has.
        std::optional<AyaRef> reciterEnd;
        RecitationPlan::Problem problem;
        RecitationPlan::Cut cut;
        int ayas;
    };
    auto with = [](RecitationSettings s, auto change) {
        change(s);
        return s;
    };
    using P = RecitationPlan::Problem;
    using C = RecitationPlan::Cut;
    // A bad start is refused, but an end too far is moved back. 3:1 to 3:9 becomes 3:1 to 3:2, 2
    // ayas; 8:1 to 12:1 stops at 9:2, 3 ayas; 1:2 to 3:2 with a reciter who ends at 2:1 keeps 1:2,
    // 1:3 and 2:1. When the reciter ends before the start, no aya is left and the plan is refused.
    const Case cases[] = {
        { "start after end", range({ 2, 2 }, { 2, 1 }), {}, P::StartAfterEnd, C::None, 0 },
        { "start names no aya", range({ 2, 4 }, { 3, 1 }), {}, P::NotAnAya, C::None, 0 },
        { "no sura 10", range({ 10, 1 }, { 10, 1 }), {}, P::NotAnAya, C::None, 0 },
        { "each 21", with(range({ 1, 1 }, { 1, 1 }), [](auto& s) { s.each = 21; }), {}, P::OutOfRange,
            C::None, 0 },
        { "101 rounds", with(range({ 1, 1 }, { 1, 1 }), [](auto& s) { s.rounds = 101; }), {}, P::OutOfRange,
            C::None, 0 },
        { "pause 0.2 s",
            with(range({ 1, 1 }, { 1, 1 }), [](auto& s) { s.pause = RecitationPause::seconds(0.2); }), {},
            P::OutOfRange, C::None, 0 },
        { "pause x3",
            with(range({ 1, 1 }, { 1, 1 }), [](auto& s) { s.pause = RecitationPause::ayaLength(3); }), {},
            P::OutOfRange, C::None, 0 },
        { "end past its sura", range({ 3, 1 }, { 3, 9 }), {}, P::None, C::QuranEnd, 2 },
        { "end past the Quran", range({ 8, 1 }, { 12, 1 }), {}, P::None, C::QuranEnd, 3 },
        { "end past the reciter", range({ 1, 2 }, { 3, 2 }), AyaRef { 2, 1 }, P::None, C::ReciterEnd, 3 },
        { "the reciter has nothing there", range({ 3, 1 }, { 3, 2 }), AyaRef { 2, 1 }, P::NothingAvailable,
            C::None, 0 },
    };
    for (const Case& c : cases) {
        const RecitationPlan plan = RecitationPlan::make(c.settings, counts, c.reciterEnd);
        EXPECT_EQ(plan.problem(), c.problem) << c.what;
        EXPECT_EQ(plan.isValid(), c.problem == P::None) << c.what;
        EXPECT_EQ(plan.cut(), c.cut) << c.what;
        EXPECT_EQ(plan.ayaCount(), c.ayas) << c.what;
        EXPECT_EQ(plan.error().isEmpty(), c.problem == P::None) << c.what;
        // The error text goes with a problem and the note with a cut, so a shortened range is
        // valid and leaves only a note.
        EXPECT_EQ(plan.note().isEmpty(), c.cut == C::None) << c.what;
    }
    // The panel brings what was typed into range instead.
    RecitationSettings wild = range({ 1, 1 }, { 1, 1 });
    wild.each = 50;
    // This must become 1 and not 0, since 0 means rounds without end.
    wild.rounds = -3;
    // 1.2 lies between two accepted multiples, 1 and 1.5, so clamping has to choose the nearer one
    // and not only enforce the bounds.
    wild.pause = RecitationPause::ayaLength(1.2);
    wild.roundPauseSeconds = 99;
    const RecitationSettings tame = wild.clamped();
    EXPECT_EQ(tame.each, 20);
    EXPECT_EQ(tame.rounds, 1);
    EXPECT_EQ(tame.pause, RecitationPause::ayaLength(1));
    EXPECT_EQ(tame.roundPauseSeconds, 60);
    EXPECT_TRUE(tame.invalidReason().isEmpty());
}

} // namespace
