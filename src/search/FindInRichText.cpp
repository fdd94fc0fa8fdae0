#include "search/FindInRichText.h"

#include "platform/richtext/RichView.h"
#include "platform/widgets/Dialogs.h"
#include "search/FoldedFind.h"
#include "search/SearchOptionBoxes.h"
#include "search/TextRoutines.h"

namespace {
int g_findPosition = 0;
}

int findPosition() { return g_findPosition; }

void setFindPosition(int position) { g_findPosition = qMax(0, position); }

void resetFindPosition() { g_findPosition = 0; }

QString findRestartQuestion() { return QStringLiteral("لا توجد موافقات .. هل ترغب في البحث من البداية ؟"); }

namespace {

// One find from the shared position. The books' find cleans its query first and runs its
// second search with the case option instead of the select option: that search neither
// selects nor scrolls, and the selection is set from its result all the same.
// The same with letter-form folding: the match is found in the folded text and selected over
// the shown letters it covers, so no length correction is needed.
int foldedFindFromSharedPosition(RichView* view, const QString& query, bool scroll)
{
    for (;;) {
        const FoldedFind::Match m = FoldedFind::find(view->plainText(), query, g_findPosition);
        if (m.found()) {
            view->setFocus();
            view->setSelection(m.position, m.length);
            if (scroll)
                view->ensureCursorVisible();
            g_findPosition = m.position + 1;
            return m.position;
        }
        if (!Dialogs::askYesNo(findRestartQuestion(), view->window()))
            return -1;
        g_findPosition = 0;
    }
}

int findFromSharedPosition(RichView* view, const QString& query, RichView::FindOptions second)
{
    if (!view || query.isEmpty())
        return -1;
    if (SearchOptionBoxes::foldingChosen())
        return foldedFindFromSharedPosition(view, query, second & RichView::FindSelect);
    for (;;) {
        const int first = view->find(query, g_findPosition);
        if (first >= 0) {
            int at = view->find(query, g_findPosition, second);
            // A case-matching second search may miss what the blind first one found (Latin
            // text in another case): the first match stands then.
            if (at < 0)
                at = first;
            view->setFocus();
            view->setSelection(at, int(query.size()));
            g_findPosition = at + 1;
            // The find is blind to marks, so the match may be longer than the query: take
            // twice the query's length and keep the part that spells it.
            if (view->selectedText() != query) {
                view->setSelLength(2 * int(query.size()));
                const int length = TextRoutines::MatchLength(view->selectedText(), query);
                view->setSelLength(length);
            }
            return at;
        }
        if (!Dialogs::askYesNo(findRestartQuestion(), view->window()))
            return -1;
        g_findPosition = 0;
    }
}

} // namespace

int FindInRichText(RichView* view, const QString& query)
{
    return findFromSharedPosition(view, query, RichView::FindSelect);
}

int FindInBookText(RichView* view, const QString& query)
{
    return findFromSharedPosition(view, TextRoutines::CleanBookText(query), RichView::FindMatchCase);
}
