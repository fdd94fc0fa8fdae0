#pragma once

#include <QString>

class QWidget;
class RichView;

// The find within a window. Every window's find box searches its shown view from one
// position shared by the whole process, so that a find in one window that follows a find in
// another goes on from where the other stopped; the windows reset it at the moments that
// start a new search (a new query, another page, another panel).

// Finds the next occurrence of the query (used as given, untrimmed) from the shared position,
// blind to the vowel marks, the tatweel and the alef forms. A match is selected over its
// marks, scrolled into view and focused, and the position moves to one character after the
// match's start, so overlapping occurrences are found too. Without a further match the reader
// is asked whether to start again from the beginning. Returns the match's position, or -1
// when the reader declined. With letter-form folding chosen, the letter forms of the text and
// the query are folded alike before they are compared.
int FindInRichText(RichView* view, const QString& query);

// The books' find: the same, for the query as CleanBookText makes it, and the match is
// selected without scrolling the view to it.
int FindInBookText(RichView* view, const QString& query);

int findPosition();
void setFindPosition(int position);
void resetFindPosition(); // back to the beginning

// The question asked when no further match is found.
QString findRestartQuestion();
