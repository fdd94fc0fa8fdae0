#pragma once

#include "search/QuranSearchOptions.h"

#include <QList>
#include <QString>

// One stretch of the shown aya to colour: 0-based position and length in the view's plain text.
struct MarkSpan {
    int start = 0;
    int length = 0;
    bool operator==(const MarkSpan&) const = default;
};

// Which characters of a found aya the search window marks in red. Pure: the window selects
// and colours each span in order (the last one stays selected).
class SearchMarks {
public:
    // viewText: the plain text of the aya view (the aya's Ayat as shown). ayat/ayatForSrch:
    // the row's two text fields. query: the query as typed. mode and withMarks: the options
    // as the search applied them (QuranSearchPlan::effective).
    //
    // Phrase: the first place the view's mark-blind find meets the query; its length is the
    // query's when searching with marks, else the stretch of marked text that spells it.
    // Word modes: the words of the compared field that match a query word, each marked where
    // its shown form first occurs in the view; exact words once, part-of-word every
    // containing word, "-xy" words ending in xy, "xy-" words beginning with xy.
    static QList<MarkSpan> spans(const QString& viewText, const QString& ayat, const QString& ayatForSrch,
        const QString& query, SearchMatchMode mode, bool withMarks);
    // The same with the options the search applied (QuranSearchPlan::effective): with letter
    // folding, words are compared folded and a phrase is found folded and without marks; with
    // the particles, an exact word also marks the text word that carries one.
    static QList<MarkSpan> spans(const QString& viewText, const QString& ayat, const QString& ayatForSrch,
        const QString& query, const QuranSearchOptions& applied);

    // Every match instead of the first: each word of the aya that matches a query word, at its
    // own place in the view (a word that occurs twice is marked twice), and every occurrence of
    // a phrase. The same options as above; the spans come in the order of the text, each once.
    static QList<MarkSpan> everyMatch(const QString& viewText, const QString& ayat,
        const QString& ayatForSrch, const QString& query, const QuranSearchOptions& applied);

    // The query words the word modes try, in order: the comma-text items of the trimmed
    // query, or with "*" the words of each "*"-separated piece.
    static QStringList queryWords(const QString& query);

    // Whether the compared word w is marked for the query word q in the part-of-word mode.
    static bool partMatches(const QString& w, const QString& q);
};
