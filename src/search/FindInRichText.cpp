#include "search/FindInRichText.h"

#include "platform/richtext/RichView.h"
#include "platform/widgets/Dialogs.h"
#include "search/TextRoutines.h"

namespace {
int g_findPosition = 0;
}

int findPosition() { return g_findPosition; }

void setFindPosition(int position) { g_findPosition = qMax(0, position); }

void resetFindPosition() { g_findPosition = 0; }

QString findRestartQuestion()
{
    return QStringLiteral("لا توجد موافقات .. هل ترغب في البحث من البداية ؟");
}

int FindInRichText(RichView* view, const QString& query)
{
    if (!view || query.isEmpty())
        return -1;
    for (;;) {
        if (view->find(query, g_findPosition) >= 0) {
            const int at = view->find(query, g_findPosition, RichView::FindSelect);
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
