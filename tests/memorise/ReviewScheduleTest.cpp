// The Leitner review schedule replayed from an aya's dated results.
#include "memorise/ReviewSchedule.h"

#include <gtest/gtest.h>

namespace {

using ReviewSchedule::State;

// Days are counted from a fixed date, so the schedule is checked without the real clock, and month
// ends are crossed on the way: day(31) is 1 February.
QDate day(int n) { return QDate(2026, 1, 1).addDays(n); }

// The minute orders results within one day: the default gives 09:00, and 5 gives 09:05. It must
// stay below 60 for the time to be valid.
MemoriseEvent on(int d, MemoriseEvent::Kind kind, int right = 0, int words = 0, int minute = 0)
{
    return { day(d), QTime(9, minute), kind, right, words };
}

// The cases fix the waiting time of each box: 1, 3, 7, 14, 30 and 60 days for boxes 1 to 6. Known
// on days 0, 1, 4 and 11, an aya reaches box 4 and is due on 11 + 14 = 25. When late, the wait
// counts from the day of the answer: 30 + 3 = 33.
TEST(ReviewSchedule, TableOfDates)
{
    using K = MemoriseEvent::Kind;
    struct Case {
        const char* name;
        QList<MemoriseEvent> events;
        int box;
        int dueDay; // -1: no date
    };
    const Case cases[] = {
        { "new", {}, 0, -1 },
        { "known once: box 1, due the next day", { on(0, K::Knew) }, 1, 1 },
        { "known when due each time climbs the boxes",
            { on(0, K::Knew), on(1, K::Knew), on(4, K::Knew), on(11, K::Knew) }, 4, 25 },
        { "known twice in a day counts once", { on(0, K::Knew), on(0, K::Knew, 0, 0, 5) }, 1, 1 },
        { "known early keeps its box and date", { on(0, K::Knew), on(1, K::Knew), on(2, K::Knew) }, 2, 4 },
        { "known late still climbs one box", { on(0, K::Knew), on(30, K::Knew) }, 2, 33 },
        { "missed: due the same day", { on(0, K::Knew), on(1, K::Knew), on(4, K::Missed) }, 0, 4 },
        { "known again after a miss starts over",
            { on(0, K::Knew), on(1, K::Knew), on(4, K::Missed), on(4, K::Knew, 0, 0, 5) }, 1, 5 },
        { "a test of nine words in ten passes", { on(0, K::Test, 9, 10) }, 1, 1 },
        { "a test of eight in ten is a miss", { on(0, K::Knew), on(1, K::Test, 8, 10) }, 0, 1 },
        { "the top box holds",
            { on(0, K::Knew), on(1, K::Knew), on(4, K::Knew), on(11, K::Knew), on(25, K::Knew),
                on(55, K::Knew), on(115, K::Knew) },
            6, 175 },
    };
    for (const Case& c : cases) {
        // The order the results are given in does not matter.
        QList<MemoriseEvent> reversed(c.events.rbegin(), c.events.rend());
        // In the reversed list a miss at 09:00 comes after the answer of 09:05, so only their
        // times can put them right.
        for (const auto& events : { c.events, reversed }) {
            const ReviewSchedule::AyaReview r = ReviewSchedule::replay(events);
            EXPECT_EQ(r.box, c.box) << c.name;
            EXPECT_EQ(r.due, c.dueDay < 0 ? QDate() : day(c.dueDay)) << c.name;
        }
    }
}

TEST(ReviewSchedule, StateOnADay)
{
    using K = MemoriseEvent::Kind;
    const auto review = ReviewSchedule::replay({ on(0, K::Knew), on(1, K::Knew) }); // due on day 4
    // No results at all means New. The miss checked last is in box 0 too, but it has a due date
    // and so is Due.
    EXPECT_EQ(ReviewSchedule::AyaReview().stateOn(day(0)), State::New);
    EXPECT_EQ(review.stateOn(day(3)), State::Memorised);
    // The due day itself already counts as Due, and the aya stays so until a new result comes.
    EXPECT_EQ(review.stateOn(day(4)), State::Due);
    EXPECT_EQ(review.stateOn(day(9)), State::Due);
    EXPECT_EQ(ReviewSchedule::replay({ on(2, K::Missed) }).stateOn(day(2)), State::Due);
}

} // namespace
