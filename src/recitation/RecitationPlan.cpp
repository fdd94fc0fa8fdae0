/*
 * Turns a reader's settings into a checked sequence of steps without ever storing the steps.
 * make() validates the settings, trims the end of the range, lists the ayas of one round and
 * records at which step each aya's block starts. step(), stepCount() and indexOf() then work by
 * arithmetic on that one round, so a plan without end costs no more than a short one. The block
 * layout (optional basmala, then each play with its optional pause) is worked out separately in
 * make(), step() and indexOf(), and the three must agree.
 */
#include "recitation/RecitationPlan.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Suras whose first aya is not preceded by a basmala of its own: in the first the basmala is
// its first aya, the ninth has none.
bool takesBasmala(int sura) { return sura != 1 && sura != 9; }

// Six significant digits without trailing zeros, so 1.5 is written "1.5"; a longer value is
// rounded in the text.
QString number(double value) { return QString::number(value, 'g', 6); }

} // namespace

// --- AyaRef

QString AyaRef::text() const { return QStringLiteral("%1:%2").arg(sura).arg(aya); }

// Checks the form only: " 2 : 255 " is read, "2:255:1" is not, and "999:1" passes because the aya
// counts are not known here. RecitationPlan::make() decides whether the aya exists.
std::optional<AyaRef> AyaRef::parse(const QString& text)
{
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    bool okSura = false;
    bool okAya = false;
    const int sura = parts[0].trimmed().toInt(&okSura);
    const int aya = parts[1].trimmed().toInt(&okAya);
    if (!okSura || !okAya)
        return std::nullopt;
    return AyaRef { sura, aya };
}

// --- RecitationPause

qint64 RecitationPause::frames(qint64 ayaFrames, int rate) const
{
    switch (kind) {
    case Kind::None:
        return 0;
    case Kind::Seconds:
        return std::llround(value * rate);
    case Kind::AyaLength:
        return std::llround(value * double(ayaFrames));
    }
    return 0;
}

QString RecitationPause::invalidReason() const
{
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::Seconds:
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused too.
        if (!(value >= minSeconds && value <= maxSeconds))
            return QStringLiteral("a pause of %1 s is outside %2 to %3 s")
                .arg(number(value), number(minSeconds), number(maxSeconds));
        return {};
    case Kind::AyaLength:
        // Exact comparison of doubles works here because 0.5, 1, 1.5 and 2 are all represented
        // exactly in binary.
        if (std::find(std::begin(factors), std::end(factors), value) == std::end(factors))
            return QStringLiteral("a pause of x%1 is none of x0.5, x1, x1.5 and x2").arg(number(value));
        return {};
    }
    return {};
}

RecitationPause RecitationPause::clamped() const
{
    switch (kind) {
    case Kind::None:
        return none();
    case Kind::Seconds:
        // std::clamp would hand NaN back unchanged, so it is replaced first.
        return seconds(std::isnan(value) ? minSeconds : std::clamp(value, minSeconds, maxSeconds));
    case Kind::AyaLength: {
        double best = factors[0];
        for (double f : factors) {
            // The strict comparison gives a tie to the smaller factor: 1.25 is as near to 1 as to
            // 1.5 and becomes 1. NaN never compares nearer, so it ends as 0.5.
            if (std::abs(f - value) < std::abs(best - value))
                best = f;
        }
        return ayaLength(best);
    }
    }
    return none();
}

// Empty text and "0" mean no pause. Ranges are not checked: "x9" yields a factor of 9, which
// invalidReason() refuses and clamped() brings to 2.
std::optional<RecitationPause> RecitationPause::parse(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == u"none" || t == u"0")
        return none();
    bool ok = false;
    if (t.startsWith(u'x') || t.startsWith(u'×')) {
        const double f = t.mid(1).toDouble(&ok);
        return ok ? std::optional(ayaLength(f)) : std::nullopt;
    }
    const double s = t.toDouble(&ok);
    return ok ? std::optional(seconds(s)) : std::nullopt;
}

QString RecitationPause::text() const
{
    switch (kind) {
    case Kind::None:
        return QStringLiteral("none");
    case Kind::Seconds:
        return number(value);
    case Kind::AyaLength:
        return u'x' + number(value);
    }
    return {};
}

// --- RecitationSettings

QString RecitationSettings::invalidReason() const
{
    if (each < 1 || each > maxEach)
        return QStringLiteral("each aya %1 times is outside 1 to %2").arg(each).arg(maxEach);
    if (rounds < 0 || rounds > maxRounds)
        return QStringLiteral("%1 rounds is outside 1 to %2 (0: without end)").arg(rounds).arg(maxRounds);
    if (const QString why = pause.invalidReason(); !why.isEmpty())
        return why;
    if (!(roundPauseSeconds >= 0 && roundPauseSeconds <= maxRoundPauseSeconds))
        return QStringLiteral("a pause of %1 s between rounds is outside 0 to %2 s")
            .arg(number(roundPauseSeconds), number(maxRoundPauseSeconds));
    return {};
}

// The result passes invalidReason(). The range from..to is left untouched, since judging it takes
// the aya counts that only make() receives.
RecitationSettings RecitationSettings::clamped() const
{
    RecitationSettings s = *this;
    s.each = std::clamp(each, 1, maxEach);
    // Without end is chosen, never reached by a count typed too low.
    s.rounds = rounds < 0 ? 1 : std::min(rounds, maxRounds);
    s.pause = pause.clamped();
    s.roundPauseSeconds = std::isnan(roundPauseSeconds)
        ? 0
        : std::clamp(roundPauseSeconds, 0.0, maxRoundPauseSeconds);
    return s;
}

// --- RecitationPlan

RecitationPlan RecitationPlan::make(const RecitationSettings& settings, const QList<int>& ayaCounts,
    std::optional<AyaRef> lastAvailable)
{
    RecitationPlan plan;
    plan.m_settings = settings;
    // Empties both lists, so a failed plan holds no ayas; the settings stay readable.
    const auto fail = [&](Problem problem, const QString& why) {
        plan.m_problem = problem;
        plan.m_error = why;
        plan.m_ayas.clear();
        plan.m_blockStart.clear();
        return plan;
    };
    if (const QString why = settings.invalidReason(); !why.isEmpty())
        return fail(Problem::OutOfRange, why);

    const int suras = int(ayaCounts.size());
    const auto isAya = [&](AyaRef a) {
        return a.sura >= 1 && a.sura <= suras && a.aya >= 1 && a.aya <= ayaCounts[a.sura - 1];
    };
    const AyaRef from = settings.from;
    if (!isAya(from))
        return fail(Problem::NotAnAya, QStringLiteral("%1 is not an aya of the Quran").arg(from.text()));
    AyaRef to = settings.to;
    // Compares sura first, then aya. An end of 0:0 is therefore reported here, while the next
    // check catches one such as 3:0 after a start of 2:5.
    if (to < from)
        return fail(Problem::StartAfterEnd,
            QStringLiteral("the start %1 comes after the end %2").arg(from.text(), to.text()));
    if (to.sura < 1 || to.aya < 1)
        return fail(Problem::NotAnAya, QStringLiteral("%1 is not an aya of the Quran").arg(to.text()));

    // An end past the Quran ends with it; an aya number past its sura's end means that sura's
    // last aya.
    const AyaRef last { suras, ayaCounts.value(suras - 1) };
    // Must come before the other branch, which indexes ayaCounts by the end's sura and would read
    // past the list for a sura beyond the last.
    if (to > last) {
        to = last;
        plan.m_cut = Cut::QuranEnd;
    } else if (to.aya > ayaCounts[to.sura - 1]) {
        to.aya = ayaCounts[to.sura - 1];
        plan.m_cut = Cut::QuranEnd;
    }
    // Runs on the end already trimmed to the Quran, so when both limits apply the reciter's, being
    // the earlier, is the one noted.
    if (lastAvailable && *lastAvailable < to) {
        if (*lastAvailable < from)
            return fail(Problem::NothingAvailable,
                QStringLiteral("the reciter has nothing from %1 on").arg(from.text()));
        to = *lastAvailable;
        plan.m_cut = Cut::ReciterEnd;
    }
    if (plan.m_cut == Cut::QuranEnd)
        plan.m_note = QStringLiteral("the Quran ends at %1: the recitation ends there").arg(to.text());
    else if (plan.m_cut == Cut::ReciterEnd)
        plan.m_note = QStringLiteral("the reciter's last aya is %1: the recitation ends there")
                          .arg(to.text());

    // Stepping past the last sura gives a value greater than `to`, which ends the loop before
    // ayaCounts is indexed with it.
    for (AyaRef a = from; a <= to;) {
        plan.m_ayas.append(a);
        if (a.aya < ayaCounts[a.sura - 1])
            ++a.aya;
        else
            a = { a.sura + 1, 1 };
    }

    // Each aya's block: its basmala (if any), then each play followed by its pause (if any).
    const qint64 play = settings.pause.isNone() ? 1 : 2;
    qint64 at = 0;
    plan.m_blockStart.reserve(plan.m_ayas.size() + 1);
    for (const AyaRef& a : std::as_const(plan.m_ayas)) {
        plan.m_blockStart.append(at);
        // With three plays and a pause a block takes 6 steps, or 7 with a basmala. Two ayas
        // without one start at 0 and 6, and the closing entry is 12.
        at += (settings.basmala && a.aya == 1 && takesBasmala(a.sura) ? 1 : 0) + settings.each * play;
    }
    plan.m_blockStart.append(at);
    return plan;
}

qint64 RecitationPlan::stepsPerRound() const
{
    if (!isValid())
        return 0;
    return m_blockStart.last() + (m_settings.roundPauseSeconds > 0 ? 1 : 0);
}

// Two blocks of 6 steps and a round pause make 13 steps a round; five rounds give 5 × 13 - 1 = 64.
qint64 RecitationPlan::stepCount() const
{
    if (!isValid())
        return 0;
    if (endless())
        return -1;
    // No round pause after the last round: nothing follows it.
    return m_settings.rounds * stepsPerRound() - (m_settings.roundPauseSeconds > 0 ? 1 : 0);
}

// Depends on i alone, so the player can tag a piece with its step number and look the same step up
// again when it is heard.
std::optional<RecitationStep> RecitationPlan::step(qint64 i) const
{
    if (!isValid() || i < 0)
        return std::nullopt;
    if (!endless() && i >= stepCount())
        return std::nullopt;
    const qint64 perRound = stepsPerRound();
    RecitationStep step;
    step.round = int(i / perRound) + 1;
    const qint64 within = i % perRound;
    // Reached only when there is a round pause; without one a round is exactly as long as the last
    // entry, and the remainder stays below it.
    if (within == m_blockStart.last()) {
        step.kind = RecitationStep::Kind::RoundPause;
        step.aya = m_ayas.last();
        step.index = ayaCount();
        step.pause = RecitationPause::seconds(m_settings.roundPauseSeconds);
        return step;
    }
    // The block holding `within`: the last block that starts at or before it.
    const auto block = std::upper_bound(m_blockStart.cbegin(), m_blockStart.cend(), within) - 1;
    // With starts 0, 6, 12, a `within` of 8 finds 12 as the first greater start and steps back to
    // 6: the second aya, offset 2, which is its second play.
    const int index = int(block - m_blockStart.cbegin());
    step.aya = m_ayas[index];
    step.index = index + 1;
    qint64 offset = within - *block;
    if (m_settings.basmala && step.aya.aya == 1 && takesBasmala(step.aya.sura)) {
        if (offset == 0) {
            step.kind = RecitationStep::Kind::Basmala;
            // Aya 0 marks the basmala, while index still names the aya it introduces.
            step.aya.aya = 0;
            return step;
        }
        --offset;
    }
    const qint64 play = m_settings.pause.isNone() ? 1 : 2;
    step.repetition = int(offset / play) + 1;
    if (offset % play == 0) {
        step.kind = RecitationStep::Kind::Aya;
    } else {
        step.kind = RecitationStep::Kind::Pause;
        step.pause = m_settings.pause;
    }
    return step;
}

QList<RecitationStep> RecitationPlan::steps(qint64 limit) const
{
    QList<RecitationStep> out;
    // stepCount() is -1 for a plan without end, so it cannot take part in the minimum there.
    const qint64 count = endless() ? limit : std::min(limit, stepCount());
    out.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        out.append(*step(i));
    return out;
}

// Points past the basmala to the aya itself. In the 13-step round above, aya 2 of round 2 stands
// at 13 + 6 = 19. Returns -1 for an aya or round outside the plan.
qint64 RecitationPlan::indexOf(int index, int round) const
{
    if (!isValid() || index < 1 || index > ayaCount() || round < 1
        || (!endless() && round > m_settings.rounds))
        return -1;
    const AyaRef a = m_ayas[index - 1];
    const bool basmala = m_settings.basmala && a.aya == 1 && takesBasmala(a.sura);
    return (round - 1) * stepsPerRound() + m_blockStart[index - 1] + (basmala ? 1 : 0);
}
