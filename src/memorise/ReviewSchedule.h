#pragma once

#include <QDate>
#include <QList>
#include <QTime>

// One result of the reader's on one aya: "I knew it", "I did not", or a test by typing.
struct MemoriseEvent {
    enum Kind { Knew, Missed, Test };
    QDate date;
    QTime time; // to the second; orders the results of one day
    Kind kind = Knew;
    int right = 0; // a test's words right
    int words = 0; // a test's words of the aya

    bool passed() const;
    bool operator==(const MemoriseEvent& o) const = default;
    // Earlier first; results of the same moment in a fixed order, so a merge sorts alike.
    bool operator<(const MemoriseEvent& o) const;
};

// The review schedule: Leitner boxes, replayed from the dated results of an aya.
//
// An aya known when it is due (or the first time) moves up a box and is due again after the
// box's interval; an aya known before it is due stays where it is, so pressing "I knew it"
// twice in a day does not skip a box. An aya missed falls out of the boxes and is due the same
// day, so that it comes back until the reader knows it again; known then, it starts over in
// the first box.
namespace ReviewSchedule {

constexpr int boxCount = 6;
// Days until an aya of box 1..boxCount is due again.
int intervalOfBox(int box);

enum class State { New, Due, Memorised };

struct AyaReview {
    int box = 0; // 0: new, or missed last time
    QDate due; // invalid while new
    QDate last; // the day of the last result; invalid while new

    State stateOn(const QDate& today) const;
};

// The events in any order.
AyaReview replay(QList<MemoriseEvent> events);

} // namespace ReviewSchedule
