#pragma once

#include <QObject>
#include <QPointer>

class Dataset;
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

private:
    QPointer<TFrmBrowser> m_browser;
    QPointer<SearchResultBar> m_bar;
    QPointer<TFormSearch> m_search;
    QPointer<Table> m_ayas;
    QPointer<Dataset> m_results;
};
