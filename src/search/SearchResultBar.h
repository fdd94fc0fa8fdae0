#pragma once

#include <QObject>
#include <QPointer>

class Dataset;
class QAbstractButton;
class QLabel;
class Table;
class TFrmBrowser;

// Which list the browser's result bar walks; it stays for the life of the process, set each
// time a list is handed to the browser.
enum class ResultSource {
    None = 0, // no list handed yet
    Quran = 1, // the result set of the Quran text search
    Typed = 2, // the results table of the typed search
};

// The browser's small result bar: a counter over the buttons "<<", "<", ">", ">>" and "X".
// A search window hands it a list (showList); the buttons then walk that list after the
// search window has closed, moving the aya cursor to each row's aya (by its id) and
// rewriting the counter. A new search changes the rows that the bar walks without touching
// the bar until a result is shown again.
//
// One bar exists per browser, made when the windows are connected; instance() finds it.
class SearchResultBar : public QObject {
    Q_OBJECT
public:
    // The lists are the data module's: the Quran result set and the typed results table.
    SearchResultBar(TFrmBrowser* browser, Table* ayaCursor, Dataset* quranResults, Dataset* typedResults);
    ~SearchResultBar() override;

    static SearchResultBar* instance();

    ResultSource source() const { return m_source; }
    Dataset* list(ResultSource source) const;
    bool isShown() const;

    // Hands a list to the browser: moves the aya cursor to the current row's aya, writes the
    // counter, shows the bar and makes the list the one the buttons walk. False, and nothing
    // changes, when the list has no rows.
    bool showList(ResultSource source);

    // "25/3" for the third of 25 rows.
    static QString counterText(int count, int row);

signals:
    // A list was handed to the browser and its current row's aya is shown.
    void listShown(ResultSource source);
    // The bar has gone to a row of the handed list; the aya cursor may not have moved (the
    // row is of the aya shown already).
    void rowFollowed();

public slots:
    void AdvGlassButton11Click(); // "<": the next row
    void AdvGlassButton10Click(); // ">": the previous row
    void AdvGlassButton16Click(); // ">>": the first row
    void AdvGlassButton17Click(); // "<<": the last row
    void AdvGlassButton12Click(); // "X": hide the bar; the list and its source stay

private:
    enum class Step { Next, Prior, First, Last };
    void step(Step step);
    void followRow(Dataset* rows); // the aya cursor to the row's aya, and the counter
    static bool isSuraRow(const Dataset* rows); // a typed row whose id is a sura number
    QList<QAbstractButton*> buttons() const;

    QPointer<TFrmBrowser> m_browser;
    QPointer<Table> m_ayas;
    QPointer<Dataset> m_quran;
    QPointer<Dataset> m_typed;
    ResultSource m_source = ResultSource::None;
};
