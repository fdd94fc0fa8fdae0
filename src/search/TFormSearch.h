#pragma once
#include "platform/widgets/FramelessWindow.h"
#include "search/QuranSearchOptions.h"
#include "search/TypedSearchOptions.h"

#include <QString>
#include <memory>

class DBLookupCombo;
class DBText;
class DataGrid;
class FlatCheckBox;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QuranSearch;
class RichView;
class SearchHistoryBox;
class TAllData;
class TFrmBrowser;
class TypedSearchSlices;
class TypedProgressRow;
class SearchOptionBoxes;

// The advanced search window. Its Quran text search takes a query with its match mode, joiner
// and options, runs it through QuranSearch over the aya table, lists the found ayas in
// DBGrid2 and, whenever the result cursor moves, brings the aya cursor to the result and
// marks the matched words in red in the aya shown at the top. On the left the reader walks
// the aya table itself (DBGrid1) in one of three orders and goes to a sura and aya.
//
// The window is created before the data module; bindData() ties its grids, lists and the
// result set to the data module once that exists (the start-up calls it, and opening the
// window calls it again harmlessly).
class TFormSearch : public FramelessWindow {
    Q_OBJECT
public:
    explicit TFormSearch(QWidget* parent = nullptr);
    ~TFormSearch() override;

    // --- the aya under the aya cursor, marked after a search
    RichView* RxRichEdit4;

    // --- the query and its options
    SearchHistoryBox* SrchText;
    QAbstractButton* AdvGlassButton3; // start the search
    QRadioButton* RadioButton3; // exact word (default)
    QRadioButton* RadioButton2; // part of a word
    QRadioButton* RadioButton9; // phrase
    QRadioButton* RadioButton15; // AND (default)
    QRadioButton* RadioButton16; // OR
    FlatCheckBox* CheckBox2; // search the text with marks
    FlatCheckBox* CheckBox3; // the current sura only
    FlatCheckBox* CheckBox5; // count repeated matches

    // --- the results
    DataGrid* DBGrid2;
    QLabel* RxLabel7; // the counter
    QAbstractButton* AdvGlassButton6; // show in the browser
    QAbstractButton* AdvGlassButton1; // the typed search panel

    // --- the aya table and the sura/aya picker
    DataGrid* DBGrid1;
    QRadioButton* RadioButton10; // Quran order (default)
    QRadioButton* RadioButton11; // by sura name
    QRadioButton* RadioButton12; // by the number of ayas
    DBText* DBText3; // the number of ayas of the current aya's sura
    QLabel* Label6;
    DBLookupCombo* RxDBLookupCombo2;
    QLineEdit* Edit1;

    // --- the typed search panel, over the whole window
    QWidget* Panel13;
    QLineEdit* Edit3; // the term
    QAbstractButton* AdvGlassButton8; // start the typed search
    QAbstractButton* AdvGlassButton4; // stop, enabled while a search runs
    QRadioButton* RadioButton7; // exact
    QRadioButton* RadioButton8; // approximate (default)
    QRadioButton* RadioButton13; // all suras (default)
    QRadioButton* RadioButton14; // one sura
    FlatCheckBox* typedFold = nullptr; // letter forms folded; one choice with searchFold
    TypedProgressRow* typedProgressRow = nullptr; // the bar and the stop button while it runs
    DBLookupCombo* RxDBLookupCombo4; // the sura, over AyatIDTb
    DataGrid* DBAdvGrid1; // the results table
    QLabel* Label2; // the count of rows
    QAbstractButton* AdvGlassButton5; // show the current row in the browser
    QAbstractButton* AdvGlassButton2; // close the panel
    // The kinds of linked content, by box name; PCheck10 and PCheck11 tick the same kind.
    FlatCheckBox* PCheck1;
    FlatCheckBox* PCheck2;
    FlatCheckBox* PCheck3;
    FlatCheckBox* PCheck4;
    FlatCheckBox* PCheck5;
    FlatCheckBox* PCheck6;
    FlatCheckBox* PCheck8;
    FlatCheckBox* PCheck9;
    FlatCheckBox* PCheck10;
    FlatCheckBox* PCheck11;
    FlatCheckBox* PCheck12;
    FlatCheckBox* PCheck13;
    FlatCheckBox* PCheck14;
    FlatCheckBox* PCheck17;
    FlatCheckBox* PCheck18;
    FlatCheckBox* PCheck19;

    void bindData();
    // Listens to the data module: the aya view RxRichEdit4 shows the current aya.
    void listenTo(TAllData* data);
    // The browser that the search shows its finds in; handed over at start-up.
    void setBrowser(TFrmBrowser* browser) { m_browser = browser; }

    // The typed search's options as the panel's controls stand.
    TypedSearchOptions typedOptions() const;
    bool isTypedSearchRunning() const;
    // How long the walk runs before the window's events are handled again, in milliseconds
    // (0: one record at a time).
    void setTypedEventSlice(int ms) { m_typedEventSliceMs = ms; }
    // The count label's text for a number of rows.
    static QString typedCountText(int rows);

    // The effective options of the controls as they stand.
    QuranSearchOptions currentOptions() const;
    // The last total of "موافقات بالتكرار", or the row count of the last search without it.
    int repeatTotal() const { return m_repeatTotal; }
    // The query and the options (as applied) of the last Quran text search.
    const QString& searchedQuery() const { return m_searchedQuery; }
    const QuranSearchOptions& searchedOptions() const { return m_searchedOptions; }
    // The options of the last typed search started, as it applied them.
    const TypedSearchOptions& searchedTypedOptions() const { return m_searchedTyped; }
    // Whether Edit1 shows the colour of input that found nothing.
    bool isMarkedWrong() const;

    // The counter text for a row of a result set of count rows; with repeats, the total first.
    // What the preview and the typed count say when a search has nothing to show.
    static QString noResultText();
    static QString noKindText();
    static QString counterText(int row, int count, bool withRepeats, int repeatTotal);

public slots:
    // Opens the window from the browser's search menu.
    void showSearch();
    void FormActivate();
    void AdvGlassButton3Click(); // the Quran text search
    void SrchTextEnter(); // Enter in the query box
    void SrchTextExit(); // the query box lost the focus
    void DBISAMQuery1AfterScroll();
    void AdvGlassButton6Click();
    void AdvGlassButton1Click();
    void RadioButton10Click();
    void RadioButton11Click();
    void RadioButton12Click();
    void RxDBLookupCombo2Change();
    void Edit1Enter(); // Enter in the aya box
    void CloseButtonClick();
    void MinimizeButtonClick();

    // the typed search panel
    void AdvGlassButton8Click(); // start
    void Edit3KeyEnter(); // Enter in the term box
    void AdvGlassButton4Click(); // stop
    void RadioButton13Click(); // all suras
    void RadioButton14Click(); // one sura
    void RxDBLookupCombo4Change();
    void AdvGlassButton5Click(); // show in the browser
    void AdvGlassButton2Click(); // close the panel

protected:
    bool event(QEvent* event) override;

private:
    void buildInsideControls();
    void bindControls();
    void buildQueryArea();
    void buildResultArea();
    void buildAyaArea();
    void buildTypedPanel();
    TypedSearchTables typedTables() const;
    void resetLinkedTables();
    void applyEffectiveOptions(const QuranSearchOptions& effective);
    void writeCounter();
    void markMatch();
    void setOrder(const QString& index);
    void markWrong(bool wrong);

    TFrmBrowser* browser() const;

    std::unique_ptr<QuranSearch> m_search;
    TFrmBrowser* m_browser = nullptr;
    bool m_dataBound = false;
    bool m_shownOnce = false;
    int m_repeatTotal = 0;
    // The search that made the result set: its query as typed and its options as applied.
    // The marks follow it, not what the controls were changed to since.
    QString m_searchedQuery;
    QuranSearchOptions m_searchedOptions;
    TypedSearchOptions m_searchedTyped;

    void typedSearchFinished(const TypedSearchResult& result);
    void showTypedProgressRow(bool shown); // the grid makes room for the row

    SearchOptionBoxes* m_matching = nullptr; // letter folding and attached particles
    TypedSearchSlices* m_typed = nullptr; // runs the typed search in slices from the event loop
    int m_typedEventSliceMs = 10;
};

extern TFormSearch* FormSearch;
