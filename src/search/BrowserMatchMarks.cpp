/*
 * Colours the matches of the last Quran search in the browser's aya view. Two signals, the view
 * being refilled and the result bar being shown, lead to the same marking routine, which first
 * checks that the aya on show is the current result. The matches are then found in the view's own
 * text and formatted through its selection. A separate static routine drives both windows through
 * a sample search to take their pictures.
 */
#include "search/BrowserMatchMarks.h"

#include "browser/BrowserScreenshots.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/ArabicFinder.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Query.h"
#include "platform/table/Table.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/FlatCheckBox.h"
#include "search/SearchHistoryBox.h"
#include "search/SearchMarks.h"
#include "search/SearchResultBar.h"
#include "search/TFormSearch.h"
#include "store/TAllData.h"

#include <QAction>
#include <QRadioButton>
#include <QTextCharFormat>

BrowserMatchMarks::BrowserMatchMarks(TFrmBrowser* browser, SearchResultBar* bar, TFormSearch* search,
    Table* ayaCursor, Dataset* quranResults)
    : QObject(browser)
    , m_browser(browser)
    , m_bar(bar)
    , m_search(search)
    , m_ayas(ayaCursor)
    , m_results(quranResults)
{
    setObjectName(QStringLiteral("BrowserMatchMarks"));
    // Walking the results refills the aya view (the aya cursor moves); handing the list over
    // may not, when the search had brought the cursor to the aya already.
    connect(browser, &TFrmBrowser::ayaViewFilled, this, &BrowserMatchMarks::markShownAya);
    connect(bar, &SearchResultBar::listShown, this, &BrowserMatchMarks::markShownAya);
}

void BrowserMatchMarks::markShownAya()
{
    if (!m_browser || !m_bar || !m_search || !m_ayas || !m_results)
        return;
    // The bar may be hidden or walking another list, and then the Quran result set says nothing
    // about the aya on show.
    if (m_bar->source() != ResultSource::Quran || !m_bar->isShown())
        return;
    if (!m_ayas->isOpen() || m_ayas->isEmpty() || !m_results->isOpen() || m_results->isEmpty())
        return;
    // recNo() counts from 1 and valueAt() from 0, so record 1 is row 0.
    const QVariant id = m_results->valueAt(m_results->recNo() - 1, u"id");
    if (m_ayas->fieldByName(u"id").asVariant() != id)
        return; // the reader has gone on to another aya
    RichView* view = m_browser->rtfAyatBrowser;
    const QList<MarkSpan> spans = SearchMarks::everyMatch(view->plainText(),
        TAllData::fieldText(m_ayas, QStringLiteral("Ayat")),
        TAllData::fieldText(m_ayas, QStringLiteral("Ayatforsrch")), m_search->searchedQuery(),
        m_search->searchedOptions());
    if (spans.isEmpty())
        return;
    QTextCharFormat mark;
    mark.setForeground(QColor(Qt::red));
    mark.setFontUnderline(true);
    // Each span is formatted by selecting it, which moves the caret; the caret is put back after
    // the loop, with nothing selected.
    const int caret = view->selStart();
    // One copy serves the whole loop, since formatting changes no characters and the positions of
    // the spans stay valid.
    const QString shown = view->plainText();
    for (const MarkSpan& span : spans) {
        // The marks after the last letter are coloured with it: a colour change between a
        // letter and its mark would draw them apart.
        int end = span.start + span.length;
        // A span at 10 of length 4 followed by two marks ends at 16, so 6 characters are selected.
        while (end < shown.size() && ArabicFinder::isMark(shown.at(end)))
            ++end;
        view->setSelection(span.start, end - span.start);
        view->mergeSelectionFormat(mark);
    }
    view->setSelection(caret, 0);
}

bool BrowserMatchMarks::writeScreenshots(TFormSearch* search, TFrmBrowser* browser, const QString& folder)
{
    auto* fold = search->findChild<FlatCheckBox*>(QStringLiteral("searchFold"));
    auto* prefixes = search->findChild<FlatCheckBox*>(QStringLiteral("searchPrefixes"));
    // Without the two boxes there is nothing to picture, which does not count as a failure.
    if (!fold || !prefixes)
        return true;
    const bool foldBefore = fold->isChecked();
    const bool prefixesBefore = prefixes->isChecked();
    browser->MenuItem5->trigger();
    search->RadioButton3->setChecked(true);
    search->RadioButton15->setChecked(true);
    fold->setChecked(true);
    prefixes->setChecked(true);
    search->SrchText->setText(QStringLiteral("الله"));
    search->AdvGlassButton3->click();
    // Among the first results, a short aya that holds the word most often.
    Query* results = AllData->DBISAMQuery1;
    int best = 0, most = 0;
    for (int row = 0; results->isOpen() && row < results->recordCount() && row < 400; ++row) {
        const QString ayat = results->valueAt(row, u"Ayat").toString();
        // No view is involved here, so the trimmed aya stands in for the shown text.
        const int n = int(
            SearchMarks::everyMatch(ayat.trimmed(), ayat, results->valueAt(row, u"Ayatforsrch").toString(),
                QStringLiteral("الله"), search->searchedOptions())
                .size());
        // Only a strictly higher count replaces the best, so the earliest row wins a tie: short
        // ayas with 2, 3 and 3 matches give row 1.
        if (n > most && ayat.size() < 200) {
            most = n;
            best = row;
        }
    }
    // With no match counted, the grid stays on the row it has.
    if (most > 0)
        search->DBGrid2->setCurrentIndex(search->DBGrid2->model()->index(best, 0));
    bool ok = saveScreenshot(search, folder, QStringLiteral("FormSearch-matches"));
    search->AdvGlassButton6->click();
    // &= does not short-circuit, so this picture is taken even when the first one failed.
    ok &= saveScreenshot(browser, folder, QStringLiteral("FrmBrowser-matches"));
    // Hides the result bar, after which markShownAya() returns early.
    browser->AdvGlassButton12->click();
    // Toggling a box also writes its remembered setting, so this restores the stored choice along
    // with the box.
    fold->setChecked(foldBefore);
    prefixes->setChecked(prefixesBefore);
    return ok;
}
