#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// The line of context that the typed search shows for a hit: the sentence that holds the first
// occurrence of the term, cut at ":", "،" and ".", with the match in brackets, e.g.
// "قال الله [ فقال ] لهم ... ". Positions follow the text routines: 1-based, 0 = not found.
class TypedResultLine {
public:
    // The pattern a term is searched as: exact matching looks for the trimmed term as a whole
    // word (a blank on either side), approximate matching for the trimmed term anywhere. The
    // term is not cleaned: marks typed in it stay, and then find nothing.
    static QString pattern(const QString& term, bool exact);

    // The result line for one field value, or nothing when the pattern does not occur in the
    // cleaned value. Only the first occurrence counts.
    static std::optional<QString> build(const QString& field, const QString& pattern, bool exact);
    // The same for a field as the store holds it (UTF-8), converting only what the line needs.
    // With a width, the line comes back cut to its first width characters (the results keep
    // no more); 0: the whole line. The hint is a byte offset before which the first match
    // surely does not end (0: none known); it changes nothing but the work. With fold, the
    // pattern and the cleaned text are compared with their letter forms folded, and the line
    // shows the stored letters.
    static std::optional<QString> build(QByteArrayView utf8, const QString& pattern, bool exact,
        int width = 0, qsizetype hint = 0, bool fold = false);

    // The longest text before the match, brackets and match included, that a line keeps;
    // beyond it the text before the match is shown as "...".
    static constexpr int maxLeadLength = 250;
};
