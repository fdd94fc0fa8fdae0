#pragma once
#include "platform/widgets/FramelessWindow.h"

#include <QStringList>

class BackgroundPicture;
class CopyMenu;
class DataGrid;
class DataSource;
class GradientListBox;
class Outline;
class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class Query;
class RichView;
class Table;

// The books window: a shelf of seven books on the readings. The open book's chapters are an
// outline above the chapter text; the reader steps through the outline, searches it, switches
// books from the book list, searches all seven books at once into a result list laid over the
// outline, finds a word in the shown text and copies text.
//
// The window is either browsing (outline and chapter) or showing results (grid and result
// text); which one is told by whether the grid is shown. The content is read-only: nothing
// the window does ever writes a record.
class TBooksForm : public FramelessWindow {
    Q_OBJECT
public:
    explicit TBooksForm(QWidget* parent = nullptr);
    ~TBooksForm() override;

    // --- cursors
    Table* BooksTable = nullptr; // QBooks.DAT, stored order: one record per book
    Table* BooksDataTable = nullptr; // NewBooks.DAT, the chapters of the open book
    Query* QryBooks = nullptr; // the chapters of every book that hold the searched text
    DataSource* BooksDs = nullptr;
    DataSource* BooksDataDs = nullptr;
    DataSource* DSQryBooks = nullptr;

    // --- frame and header
    BackgroundPicture* Image1 = nullptr;
    QAbstractButton* CloseButton = nullptr;
    QAbstractButton* MinimizeButton = nullptr;
    QLabel* RxLabel1 = nullptr; // the open book's name; the current result's book while showing results
    QAbstractButton* AdvGlassButton7 = nullptr; // the book list
    GradientListBox* JvgListBox1 = nullptr;

    // --- browsing
    Outline* olnAboab = nullptr;
    RichView* RxRichEdit1 = nullptr;
    QLabel* Label3 = nullptr; // volume / page of the chapter
    QAbstractButton* NxtBtn = nullptr;
    QAbstractButton* PriorBtn = nullptr;
    QLineEdit* edtTreeSearch = nullptr;
    QAbstractButton* AdvGlowButton1 = nullptr; // search in the outline

    // --- the search in all books
    QAbstractButton* AdvGlassButton2 = nullptr; // enter the result mode
    QLineEdit* Edit3 = nullptr;
    QAbstractButton* AdvGlowButton2 = nullptr; // run the search
    QAbstractButton* AdvGlowButton3 = nullptr; // back to browsing
    DataGrid* DBGrid1 = nullptr;
    RichView* RxRichEdit3 = nullptr;
    QLabel* Label2 = nullptr; // result counter
    QLabel* RxLabel2 = nullptr; // title of the result list

    // --- find and copy
    QLineEdit* Edit2 = nullptr;
    QAbstractButton* AdvGlowButton4 = nullptr;
    CopyMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr; // copy all
    QAction* N2 = nullptr; // copy the selection

    // The chapter codes of the open book, one a line in outline order.
    QStringList TreeCodeList;
    // The outline item at which the next outline search starts.
    int TreeSearchPos = 0;

    // The book list's entries, position n standing for BookId n + 1.
    static QStringList bookListEntries();
    // The questions asked when a search runs out of matches.
    static QString treeSearchQuestion();

    bool showingResults() const; // the result grid is shown
    // The view the copy menu acts on: the one last pressed with the right button.
    RichView* copyView() const { return m_copyView; }
    // Where the copy menu opens for a right press at this point of a view.
    QPoint copyMenuPosition(RichView* view, const QPoint& pressInView) const;

public slots:
    void FormActivate();
    void CloseButtonClick();
    void MinimizeButtonClick();
    void Image1Click();

    // outline and book list
    void BooksTableAfterScroll();
    void olnAboabClick();
    void AdvGlassButton7Click();
    void RxLabel1Click();
    void RxLabel2Click();
    void JvgListBox1Click();
    void NxtBtnClick();
    void PriorBtnClick();
    void AdvGlowButton1Click();
    void edtTreeSearchChange();

    // reading and the search in all books
    void BooksDataTableAfterScroll();
    void AdvGlassButton2Click();
    void AdvGlowButton2Click();
    void QryBooksAfterScroll();
    void AdvGlowButton3Click();

    // find and copy
    void AdvGlowButton4Click();
    void Edit2Change();
    void ShowPopUpMenu(RichView* view, const QPoint& pressInView);
    void N1Click();
    void N2Click();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildInsideControls();
    void buildHeader();
    void buildBrowsing();
    void buildResults();
    void buildFindAndCopy();
    QPixmap background() const;
    void openTables();
    void stepOutline(bool forward);
    void markOccurrences();
    void setSearchStatement(const QString& typed);

    RichView* m_copyView = nullptr;
};

extern TBooksForm* BooksForm;
