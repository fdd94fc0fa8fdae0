/*
 * Searches by reducing text and query to comparable letters, then maps each hit back to the
 * original text. The reduction drops characters, so folded positions differ from real ones; an
 * array filled alongside records where each kept character stood.
 */
#include "search/FoldedFind.h"

#include "platform/richtext/ArabicFinder.h"
#include "search/LetterFolding.h"

#include <QList>
#include <vector>

namespace FoldedFind {

namespace {

// The character as the comparison sees it; a null character is passed over.
QChar key(QChar c)
{
    if (ArabicFinder::isMark(c))
        return QChar();
    const QChar folded = LetterFolding::foldedLetter(c); // null for the tatweel
    return folded.isNull() ? folded : folded.toCaseFolded();
}

// The folded text from `from` on, and where each of its characters stands in the text.
QString folded(QStringView text, int from, std::vector<int>* origin)
{
    // `from` must not exceed the text's length. The recorded positions count from the start of the
    // whole text, not from `from`.
    QString out;
    out.reserve(text.size() - from);
    if (origin)
        origin->reserve(size_t(text.size() - from));
    for (int i = from; i < text.size(); ++i) {
        const QChar k = key(text[i]);
        if (k.isNull())
            continue;
        out.append(k);
        if (origin)
            origin->push_back(i);
    }
    return out;
}

} // namespace

Match find(QStringView text, QStringView query, int from)
{
    from = qMax(0, from);
    if (from >= text.size())
        return {};
    const QString needle = folded(query, 0, nullptr);
    if (needle.isEmpty())
        return {};
    std::vector<int> origin;
    const QString hay = folded(text, from, &origin);
    const qsizetype at = hay.indexOf(needle);
    if (at < 0)
        return {};
    const int start = origin[size_t(at)];
    // The end comes from the last matched letter, not from the needle's length: in "كـتب" the
    // query "كت" has origins 0 and 2, giving length 3 with the tatweel inside.
    const int last = origin[size_t(at + needle.size() - 1)];
    return { start, last - start + 1 };
}

QList<Match> findAll(QStringView text, QStringView query)
{
    QList<Match> matches;
    const QString needle = folded(query, 0, nullptr);
    if (needle.isEmpty())
        return matches;
    std::vector<int> origin;
    const QString hay = folded(text, 0, &origin);
    // Stepping by one lets matches overlap: "aa" in "aaa" is found at 0 and 1.
    for (qsizetype at = hay.indexOf(needle); at >= 0; at = hay.indexOf(needle, at + 1)) {
        const int start = origin[size_t(at)];
        matches << Match { start, origin[size_t(at + needle.size() - 1)] - start + 1 };
    }
    return matches;
}

} // namespace FoldedFind
