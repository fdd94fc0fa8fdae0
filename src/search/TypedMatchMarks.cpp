#include "search/TypedMatchMarks.h"

#include "browser/TFrmBrowser.h"
#include "platform/richtext/ArabicFinder.h"
#include "platform/richtext/DBRichView.h"
#include "platform/table/Table.h"
#include "search/FoldedFind.h"
#include "search/SearchMarks.h"
#include "search/SearchResultBar.h"
#include "search/TFormSearch.h"
#include "search/TypedKinds.h"

#include <QTextCharFormat>

TypedMatchMarks::TypedMatchMarks(TFrmBrowser* browser, SearchResultBar* bar, TFormSearch* search,
    Table* ayaCursor, Dataset* typedResults)
    : QObject(browser)
    , m_browser(browser)
    , m_bar(bar)
    , m_search(search)
    , m_ayas(ayaCursor)
    , m_results(typedResults)
{
    setObjectName(QStringLiteral("TypedMatchMarks"));
    connect(browser, &TFrmBrowser::ayaViewFilled, this, &TypedMatchMarks::markShownRecord);
    connect(bar, &SearchResultBar::listShown, this, &TypedMatchMarks::markShownRecord);
    // Two results of one aya: the cursor stays, and only the row tells that the result changed.
    connect(bar, &SearchResultBar::rowFollowed, this, &TypedMatchMarks::markShownRecord);
}

QList<MarkSpan> TypedMatchMarks::spans(const QString& shown, const TypedSearchOptions& applied)
{
    const QString term = applied.term.trimmed();
    QList<MarkSpan> out;
    if (term.isEmpty())
        return out;
    auto isLetterAt = [&](int i) { return i >= 0 && i < shown.size() && shown.at(i).isLetter(); };
    auto wholeWord = [&](int start, int end) {
        int after = end;
        while (after < shown.size()
            && (ArabicFinder::isMark(shown.at(after)) || shown.at(after) == QChar(ArabicFinder::Tatweel)))
            ++after;
        return !isLetterAt(start - 1) && !isLetterAt(after);
    };
    auto add = [&](int start, int length) {
        if (length <= 0 || (applied.exact && !wholeWord(start, start + length)))
            return;
        // The marks after the last letter are coloured with it: a colour change between a
        // letter and its mark would draw them apart.
        int end = start + length;
        while (end < shown.size() && ArabicFinder::isMark(shown.at(end)))
            ++end;
        out << MarkSpan { start, end - start };
    };
    if (applied.fold) {
        for (const FoldedFind::Match& m : FoldedFind::findAll(shown, term))
            add(m.position, m.length);
        return out;
    }
    // Unfolded, the search told the alef forms apart: so does the marking.
    for (int from = 0; from < shown.size();) {
        const ArabicFinder::Match m = ArabicFinder::find(shown, term, from, -1, ArabicFinder::MatchAlefHamza);
        if (!m.found())
            break;
        add(m.position, m.length);
        from = m.position + 1;
    }
    return out;
}

RichView* TypedMatchMarks::viewOf(const QString& itemName, bool& suraRow) const
{
    for (const TypedKind& kind : TypedKinds::all()) {
        if (kind.itemName != itemName)
            continue;
        suraRow = kind.idField.compare(QLatin1String("SouraNum"), Qt::CaseInsensitive) == 0;
        // A search copy is shown by the view of its display field ("Had" by "Had_"); the sura
        // texts are shown as they are stored.
        for (DBRichView* view : m_browser->dataViews()) {
            if (view->dataField() == kind.field + u'_' || (suraRow && view->dataField() == kind.field))
                return view;
        }
        return nullptr; // the meanings of the marked words show as hints, not in a view
    }
    return nullptr;
}

void TypedMatchMarks::markShownRecord()
{
    if (!m_browser || !m_bar || !m_search || !m_ayas || !m_results)
        return;
    if (m_bar->source() != ResultSource::Typed || !m_bar->isShown())
        return;
    if (!m_ayas->isOpen() || m_ayas->isEmpty() || !m_results->isOpen() || m_results->isEmpty())
        return;
    // The marks of the result before go, when its view still shows them.
    if (m_marked && !m_marked->isStale())
        m_marked->refresh();
    m_marked = nullptr;
    const int row = m_results->recNo() - 1;
    bool suraRow = false;
    auto* view = qobject_cast<DBRichView*>(viewOf(m_results->valueAt(row, u"itemname").toString(), suraRow));
    if (!view)
        return;
    const QVariant id = m_results->valueAt(row, u"id");
    if (m_ayas->fieldByName(suraRow ? u"SouraNum" : u"id").asVariant().toInt() != id.toInt())
        return; // the reader has gone on to another aya
    // A view on a page not shown renders when it is shown, which would drop the marks.
    if (view->isStale())
        view->refresh();
    const QList<MarkSpan> found = spans(view->plainText(), m_search->searchedTypedOptions());
    if (found.isEmpty())
        return;
    m_marked = view;
    QTextCharFormat mark;
    mark.setForeground(QColor(Qt::red));
    const int caret = view->selStart();
    for (const MarkSpan& span : found) {
        view->setSelection(span.start, span.length);
        view->mergeSelectionFormat(mark);
    }
    view->setSelection(caret, 0);
}
