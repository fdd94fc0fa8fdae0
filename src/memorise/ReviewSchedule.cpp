/*
 * Turns the dated results of an aya into its box, due day and state. Nothing is stored between
 * calls: replay works the review out from the events each time, and stateOn compares it with a
 * given day.
 */
#include "memorise/ReviewSchedule.h"

#include "memorise/AnswerCheck.h"

#include <algorithm>
#include <tuple>

bool MemoriseEvent::passed() const
{
    switch (kind) {
    case Knew:
        return true;
    case Missed:
        return false;
    case Test: {
        AnswerCheck check;
        check.right = right;
        check.total = words;
        return check.passed();
    }
    }
    return false;
}

bool MemoriseEvent::operator<(const MemoriseEvent& o) const
{
    return std::tuple(date, time, int(kind), right, words)
        < std::tuple(o.date, o.time, int(o.kind), o.right, o.words);
}

namespace ReviewSchedule {

int intervalOfBox(int box)
{
    // Boxes outside the range are clamped: 0 gives 1 day, 9 gives 60.
    static constexpr int days[boxCount] = { 1, 3, 7, 14, 30, 60 };
    return days[std::clamp(box, 1, boxCount) - 1];
}

State AyaReview::stateOn(const QDate& today) const
{
    if (!last.isValid())
        return State::New;
    return due <= today ? State::Due : State::Memorised;
}

AyaReview replay(QList<MemoriseEvent> events)
{
    // The box depends on the order of the results, so they are sorted first.
    std::sort(events.begin(), events.end());
    AyaReview r;
    for (const MemoriseEvent& e : events) {
        if (!e.date.isValid())
            continue;
        r.last = e.date;
        if (!e.passed()) {
            r.box = 0;
            r.due = e.date;
        } else if (r.box == 0 || e.date >= r.due) {
            r.box = std::min(r.box + 1, boxCount);
            r.due = e.date.addDays(intervalOfBox(r.box));
        }
    }
    return r;
}

} // namespace ReviewSchedule
