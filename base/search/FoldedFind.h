#pragma once

#include <QString>
#include <QStringView>

// The windows' find with letter-form folding on: the shown text and the query are folded alike
// (LetterFolding) and compared blind to the vowel marks, the tatweel and letter case, as the
// views' own find is. A match is given back in the shown text's positions, over the stored
// letters it covers, so that selecting it selects the real text.
namespace FoldedFind {

struct Match {
    int position = -1; // first shown character of the match, -1 when nothing was found
    int length = 0; // up to its last letter: the marks between its letters included, not after
    bool found() const { return position >= 0; }
};

// The first match that starts at or after `from`. A query with no letter left once its marks
// and tatweel are dropped finds nothing.
Match find(QStringView text, QStringView query, int from);

// Every match, each looked for from one character after the start of the one before.
QList<Match> findAll(QStringView text, QStringView query);

} // namespace FoldedFind
