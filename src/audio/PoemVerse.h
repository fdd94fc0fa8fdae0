#pragma once

#include <QString>

class RichView;

// Which verse of a poem text the reader means. Each verse line starts with its number followed
// by the poem's mark: "12 - ..." in the Shatibiya ("100"), "[12] ..." in the Tayyiba ("200"),
// "12ـ ..." in the Durra ("300").
class PoemVerse {
public:
    struct Choice {
        enum class Kind {
            Number, // the verse numbered `number`
            FirstRecord, // no line at all in the Shatibiya: its first recorded verse
            Nothing, // no verse can be told from the line: recite nothing
        };
        Kind kind = Kind::Nothing;
        int number = 0;
    };

    // The mark that follows a verse number in the poem; empty for an unknown code.
    static QString mark(const QString& poemCode);

    // The line the reader means: the selection, trimmed, when there is one; else the first
    // shown line, or the second when the first lacks the mark (a heading) and there is one.
    static QString chosenLine(const RichView* view, const QString& poemCode);
    // The verse number at the head of `line`.
    static Choice verseOf(const QString& poemCode, const QString& line);
};
