#pragma once

#include <QObject>
#include <QPointer>

class Dataset;
class QString;
class SearchResultBar;
class TFormSearch;
class TFrmBrowser;
class Table;

// Colours the matches of the last Quran text search in the browser's aya view while the
// browser's result bar walks that search's results: every match of every searched word (with
// the folding and the particles the search applied), in the search's marking colour and
// underlined, so that a match reads apart from the words coloured by their links. Only the aya
// of the current result is marked; any other aya shows as it always does.
class BrowserMatchMarks : public QObject {
    Q_OBJECT
public:
    BrowserMatchMarks(TFrmBrowser* browser, SearchResultBar* bar, TFormSearch* search, Table* ayaCursor,
        Dataset* quranResults);

    // Marks the shown aya when it is the current Quran result handed to the browser.
    void markShownAya();

    // Pictures of a search with folding and particles on: the search window on a result with
    // several matches, then that result shown in the browser. The options are put back.
    static bool writeScreenshots(TFormSearch* search, TFrmBrowser* browser, const QString& folder);

private:
    QPointer<TFrmBrowser> m_browser;
    QPointer<SearchResultBar> m_bar;
    QPointer<TFormSearch> m_search;
    QPointer<Table> m_ayas;
    QPointer<Dataset> m_results;
};
