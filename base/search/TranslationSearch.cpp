#include "search/TranslationSearch.h"

#include "search/TranslationFold.h"
#include "store/Translations.h"

namespace {

// The folded term with runs of blanks made one, so a phrase matches however it was typed.
QString foldedTerm(const QString& term) { return TranslationFold::fold(term).simplified(); }

QVector<QPair<int, int>> findIn(const QString& folded, const QString& needle, bool wholeWord)
{
    QVector<QPair<int, int>> hits;
    qsizetype from = 0;
    while ((from = folded.indexOf(needle, from)) >= 0) {
        const qsizetype end = from + needle.size();
        const bool startOk = from == 0 || !TranslationFold::isWordChar(folded[from - 1])
            || !TranslationFold::isWordChar(needle[0]);
        const bool endOk = end == folded.size() || !TranslationFold::isWordChar(folded[end])
            || !TranslationFold::isWordChar(needle[needle.size() - 1]);
        if (!wholeWord || (startOk && endOk)) {
            hits << QPair<int, int>(int(from), int(needle.size()));
            from = end;
        } else {
            ++from;
        }
    }
    return hits;
}

} // namespace

QList<TranslationMatch> searchTranslation(const TranslationTexts& texts, const QString& term, bool wholeWord)
{
    QList<TranslationMatch> out;
    const QString needle = foldedTerm(term);
    if (needle.isEmpty())
        return out;
    for (int id = 1; id <= texts.size(); ++id) {
        const QString stored = texts.searchText(id);
        if (!stored.contains(needle) || findIn(stored, needle, wholeWord).isEmpty())
            continue;
        TranslationMatch m;
        m.id = id;
        m.sura = texts.suraOf(id);
        m.aya = texts.ayaOf(id);
        m.text = texts.text(id);
        // Fold the line again with its origins to mark the matches in the text as stored;
        // the stored copy was folded the same way, so the hits fall at the same places.
        QVector<int> origin;
        const QString folded = TranslationFold::fold(m.text, &origin);
        for (const auto& hit : findIn(folded, needle, wholeWord)) {
            const int start = origin[hit.first];
            const int last = origin[hit.first + hit.second - 1];
            int end = last + 1;
            // Take the marks that follow the last letter with it.
            while (end < m.text.size() && m.text[end].isMark())
                ++end;
            m.marks << QPair<int, int>(start, end - start);
        }
        out << m;
    }
    return out;
}
