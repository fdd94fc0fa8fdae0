#pragma once

#include <QFlags>
#include <QString>
#include <QStringView>

// The find of the rich views: a forward search in shown text that, unless told otherwise,
// looks through the Arabic vowel marks and the tatweel, lets a bare alef stand for its hamza
// and madda forms, and ignores letter case. A query typed without marks thus finds the marked
// text of the Quran and of the commentaries.
class ArabicFinder {
public:
    enum Option {
        MatchCase = 0x1,
        MatchDiacritics = 0x2, // the marks count as characters
        MatchKashida = 0x4, // the tatweel counts as a character
        MatchAlefHamza = 0x8, // alef forms are told apart
    };
    Q_DECLARE_FLAGS(Options, Option)

    struct Match {
        int position = -1; // first character of the match, -1 when nothing was found
        int length = 0; // characters the match covers in the text, marks after it included
        bool found() const { return position >= 0; }
    };

    // The first match that starts at or after `from` and ends at or before `to` (-1: the end
    // of the text). A query that is empty once its own ignored characters are dropped finds
    // nothing.
    static Match find(QStringView text, QStringView query, int from, int to = -1, Options options = {});

    // The eight Arabic vowel marks (fathatan to sukun), and the Quranic annotation marks
    // that the single-byte code page lacks and that are read like them.
    static bool isMark(QChar c);
    static constexpr char16_t Tatweel = 0x0640;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ArabicFinder::Options)
