#include "search/SearchMarks.h"

#include "platform/richtext/ArabicFinder.h"
#include "search/AttachedParticles.h"
#include "search/FoldedFind.h"
#include "search/LetterFolding.h"
#include "search/TextRoutines.h"
#include "search/Windows1256.h"

#include <algorithm>

namespace {

constexpr QChar kDash = u'-';

// 1-based position of the first occurrence of part in text, 0 when absent or when part is
// empty (an empty word never matches anything).
int pos(const QString& part, const QString& text)
{
    if (part.isEmpty())
        return 0;
    return int(text.indexOf(part)) + 1;
}

// Number of characters that trimming removes from the front of text.
int leadingTrim(const QString& text)
{
    int n = 0;
    while (n < text.size() && text[n].unicode() <= 32)
        ++n;
    return n;
}

} // namespace

QStringList SearchMarks::queryWords(const QString& query)
{
    const QString trimmed = TextRoutines::trimmedText(query);
    if (!trimmed.contains(u'*'))
        return TextRoutines::CommaSplit(trimmed);
    QStringList words;
    for (const QString& piece : TextRoutines::SplitText(trimmed, QStringLiteral("*")))
        TextRoutines::SplitText(piece + u' ', QStringLiteral(" "), words);
    return words;
}

bool SearchMarks::partMatches(const QString& w, const QString& q)
{
    const qsizetype dash = q.indexOf(kDash);
    if (dash < 0)
        return pos(q, w) > 0;
    if (dash == 0) {
        const QString r = q.mid(1);
        return w.size() >= r.size() && pos(r, w) == int(w.size() - r.size() + 1);
    }
    if (dash == q.size() - 1)
        return pos(q.left(dash), w) == 1;
    return false; // a dash inside the word marks nothing
}

QList<MarkSpan> SearchMarks::spans(const QString& viewText, const QString& ayat, const QString& ayatForSrch,
    const QString& query, SearchMatchMode mode, bool withMarks)
{
    QuranSearchOptions applied;
    applied.mode = mode;
    applied.withMarks = withMarks;
    return spans(viewText, ayat, ayatForSrch, query, applied);
}

QList<MarkSpan> SearchMarks::spans(const QString& viewText, const QString& ayat, const QString& ayatForSrch,
    const QString& query, const QuranSearchOptions& applied)
{
    const SearchMatchMode mode = applied.mode;
    const bool withMarks = applied.withMarks;
    const bool fold = applied.fold;
    QList<MarkSpan> marks;
    if (mode == SearchMatchMode::Phrase && fold) {
        // Found in the view's text without its marks and folded, then given back as the
        // stretch of the shown letters (their marks included) that it covers.
        QString bare;
        QList<int> bareOrigin;
        for (int i = 0; i < viewText.size(); ++i) {
            if (!Windows1256::isMark(viewText[i])) {
                bare += viewText[i];
                bareOrigin << i;
            }
        }
        QList<int> foldOrigin;
        const QString folded = LetterFolding::fold(bare, foldOrigin);
        QString wanted;
        for (const QChar ch : query) {
            if (!Windows1256::isMark(ch))
                wanted += ch;
        }
        wanted = LetterFolding::fold(wanted);
        const qsizetype at = wanted.isEmpty() ? -1 : folded.indexOf(wanted);
        if (at < 0)
            return marks;
        const int start = bareOrigin[foldOrigin[at]];
        const int last = bareOrigin[foldOrigin[at + wanted.size() - 1]];
        marks << MarkSpan { start, last - start + 1 };
        return marks;
    }
    if (mode == SearchMatchMode::Phrase) {
        const ArabicFinder::Match m = ArabicFinder::find(viewText, query, 0);
        if (!m.found())
            return marks;
        int length = int(query.size());
        if (!withMarks)
            length = TextRoutines::MatchLength(viewText.mid(m.position, 2 * query.size()), query);
        marks << MarkSpan { m.position, length };
        return marks;
    }

    const QStringList compared = TextRoutines::CommaSplit(withMarks ? ayat : ayatForSrch);
    const QStringList shown = TextRoutines::CommaSplit(ayat);
    // Positions are found in the trimmed view text and given back in the view's own count,
    // so a view that shows the stored blank before the aya is marked in the right place.
    const QString x = TextRoutines::trimmedText(viewText);
    const int offset = leadingTrim(viewText);
    auto mark = [&](int k) {
        if (k >= shown.size())
            return; // the two fields disagree in their word count: nothing to mark
        const QString& d = shown[k];
        const int t = pos(d, x);
        if (t > 0)
            marks << MarkSpan { offset + t - 1, int(d.size()) };
    };

    auto folded = [fold](const QString& text) { return fold ? LetterFolding::fold(text) : text; };
    QStringList comparedForms;
    for (const QString& w : compared)
        comparedForms << folded(w);
    const bool particles = applied.prefixes && !withMarks && mode == SearchMatchMode::ExactWord;
    for (const QString& word : queryWords(query)) {
        const QString q = folded(TextRoutines::trimmedText(word));
        if (mode == SearchMatchMode::ExactWord) {
            const QStringList forms = particles ? AttachedParticles::wordForms(q) : QStringList { q };
            for (int k = 0; k < comparedForms.size(); ++k) {
                const bool hit = std::any_of(forms.begin(), forms.end(),
                    [&](const QString& f) { return comparedForms[k].compare(f, Qt::CaseInsensitive) == 0; });
                if (hit) {
                    mark(k);
                    break;
                }
            }
        } else {
            for (int k = 0; k < comparedForms.size(); ++k) {
                if (partMatches(comparedForms[k], q))
                    mark(k);
            }
        }
    }
    return marks;
}

QList<MarkSpan> SearchMarks::everyMatch(const QString& viewText, const QString& ayat,
    const QString& ayatForSrch, const QString& query, const QuranSearchOptions& applied)
{
    const SearchMatchMode mode = applied.mode;
    const bool withMarks = applied.withMarks;
    const bool fold = applied.fold;
    QList<MarkSpan> marks;
    if (mode == SearchMatchMode::Phrase) {
        if (fold) {
            for (const FoldedFind::Match& m : FoldedFind::findAll(viewText, query))
                marks << MarkSpan { m.position, m.length };
            return marks;
        }
        for (int from = 0;;) {
            const ArabicFinder::Match m = ArabicFinder::find(viewText, query, from);
            if (!m.found())
                break;
            int length = int(query.size());
            if (!withMarks)
                length = TextRoutines::MatchLength(viewText.mid(m.position, 2 * query.size()), query);
            marks << MarkSpan { m.position, length };
            from = m.position + 1;
        }
        return marks;
    }

    const QStringList compared = TextRoutines::CommaSplit(withMarks ? ayat : ayatForSrch);
    const QStringList shown = TextRoutines::CommaSplit(ayat);
    // Each shown word is looked for after the one before it, so that word number k is marked
    // where it stands and not where an equal word stood earlier.
    QList<int> places;
    for (int k = 0, from = 0; k < shown.size(); ++k) {
        const qsizetype at = shown[k].isEmpty() ? -1 : viewText.indexOf(shown[k], from);
        places << int(at);
        if (at >= 0)
            from = int(at + shown[k].size());
    }
    auto folded = [fold](const QString& text) { return fold ? LetterFolding::fold(text) : text; };
    QStringList comparedForms;
    for (const QString& w : compared)
        comparedForms << folded(w);
    const bool particles = applied.prefixes && !withMarks && mode == SearchMatchMode::ExactWord;
    QList<bool> hit(comparedForms.size(), false);
    for (const QString& word : queryWords(query)) {
        const QString q = folded(TextRoutines::trimmedText(word));
        const QStringList forms = particles ? AttachedParticles::wordForms(q) : QStringList { q };
        for (int k = 0; k < comparedForms.size(); ++k) {
            if (mode == SearchMatchMode::ExactWord) {
                hit[k] = hit[k] || std::any_of(forms.begin(), forms.end(), [&](const QString& f) {
                    return !f.isEmpty() && comparedForms[k].compare(f, Qt::CaseInsensitive) == 0;
                });
            } else {
                hit[k] = hit[k] || partMatches(comparedForms[k], q);
            }
        }
    }
    for (int k = 0; k < hit.size(); ++k) {
        // The two fields may disagree in their word count: a word without a shown form is skipped.
        if (hit[k] && k < places.size() && places[k] >= 0)
            marks << MarkSpan { places[k], int(shown[k].size()) };
    }
    return marks;
}
