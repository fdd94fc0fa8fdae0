#pragma once
#include "platform/widgets/FramelessWindow.h"
#include "store/AyaContext.h"
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

class BackgroundPicture;
class CalmPanel;
class CopyMenu;
class DBLookupCombo;
class DBRichView;
class DBText;
class Dataset;
class DraggablePanel;
class GradientListBox;
class PageControl;
class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QRadioButton;
class RichView;
class TAllData;
class TFormSearch;
class TFormTfsseer;
class TFrmKassas;

// The reading window: the aya view at the top under its header, the ways of moving through
// the Quran (next and previous, the sura list, the go-to panel), the page control with the
// aya's knowledge and the three panels that cover it, the find within the shown view, and the
// buttons that open the search, the recitation, the stories, the collected tafseer and the
// printing.
class TFrmBrowser : public FramelessWindow {
    Q_OBJECT
public:
    explicit TFrmBrowser(QWidget* parent = nullptr);
    ~TFrmBrowser() override;

    // --- the aya view and its hover state
    RichView* rtfAyatBrowser;
    QLabel* Label1; // invisible: holds the word last found under the mouse

    // --- header and frame
    BackgroundPicture* Image1;
    DBText* DBText1; // part
    DBText* DBText2; // hizb
    DBText* DBText3; // quarter
    DBText* DBText4; // aya number
    DBText* DBText5; // sura name
    QLabel* Label10; // the chosen reciter
    QAbstractButton* AdvGlassButton7; // sura list
    GradientListBox* JvgListBox1;
    QAbstractButton* NxtBtn;
    QAbstractButton* PriorBtn;
    QAbstractButton* CloseButton;
    QAbstractButton* MinimizeButton;

    // --- the go-to panel
    DraggablePanel* Panel3;
    QLabel* Label6; // title, also a handle to drag the panel by
    QLabel* Label5;
    QLabel* Label8;
    QAbstractButton* AdvGlassButton13; // close
    DBLookupCombo* RxDBLookupCombo2; // sura
    QLineEdit* Edit1; // aya
    QAbstractButton* AdvGlassButton14; // go to sura / aya
    QComboBox* ComboBox1; // part
    QComboBox* ComboBox2; // hizb
    QComboBox* ComboBox3; // quarter
    QAbstractButton* AdvGlassButton15; // go to part / hizb / quarter

    // --- page control and panels
    PageControl* AdvPageControl1;
    QWidget* AdvTabSheet5;
    QWidget* AdvTabSheet4;
    QWidget* AdvTabSheet6;
    QWidget* AdvTabSheet8;
    QWidget* AdvTabSheet7;
    QWidget* AdvTabSheet9;
    QWidget* AdvTabSheet3;
    QWidget* AdvTabSheet1;
    DBRichView* RxDBRichEdit1;
    DBRichView* RxDBRichEdit2;
    DBRichView* RxDBRichEdit3;
    DBRichView* RxDBRichEdit4;
    DBRichView* RxDBRichEdit5;
    DBRichView* RxDBRichEdit6;
    DBRichView* RxDBRichEdit7;
    DBRichView* RxDBRichEdit8;
    DBRichView* RxDBRichEdit9;
    DBRichView* RxDBRichEdit10;
    DBRichView* RxDBRichEdit11;
    DBRichView* RxDBRichEdit12;
    DBRichView* RxDBRichEdit13;
    DBRichView* RxDBRichEdit14;
    QAbstractButton* AdvGlassButton4; // sura information
    QAbstractButton* AdvGlassButton3; // irregular readings
    QAbstractButton* AdvGlassButton8; // poem texts
    CalmPanel* Panel4;
    CalmPanel* Panel1;
    CalmPanel* Panel2;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QAbstractButton* AdvGlassButton5;
    QAbstractButton* AdvGlassButton6;
    QAbstractButton* AdvGlassButton9;
    QAbstractButton* btn1; // recite the chosen verse
    QAbstractButton* btn2; // stop the verse

    // --- the copy menu of the 14 data-bound views
    CopyMenu* pm1;
    QAction* MenuItem6; // copy all
    QAction* MenuItem7; // copy the selection

    // --- search, find, recitation, stories, collected tafseer, printing
    QAbstractButton* AdvGlowButton1; // search, drops PopupMenu3
    QMenu* PopupMenu3;
    QAction* MenuItem4; // the go-to panel
    QAction* MenuItem5; // the advanced search window
    QLineEdit* Edit2; // the find box
    QAbstractButton* AdvGlowButton4; // find in the shown view
    QAbstractButton* AdvGlowButton2; // recitation, opens PopupMenu2
    QMenu* PopupMenu2;
    QAbstractButton* btn4; // recite the current aya
    QAbstractButton* btn3; // stop the aya recitation
    QAbstractButton* AdvGlassButton1; // stories
    QAbstractButton* AdvGlassButton2; // collected tafseer
    QAbstractButton* AdvGlowButton3; // printing, drops PopupMenu1
    QMenu* PopupMenu1;

    // --- the result bar of a search, hidden until a result is shown
    QLabel* LblSearchCounter;
    QAbstractButton* AdvGlassButton17; // <<
    QAbstractButton* AdvGlassButton11; // <
    QAbstractButton* AdvGlassButton10; // >
    QAbstractButton* AdvGlassButton16; // >>
    QAbstractButton* AdvGlassButton12; // X

    // The index of the page the reader last pressed; the readings handler returns to it.
    int LastChosenPage = 6;
    // The poem whose verses the poem panel shows and recites: "100", "200" or "300".
    QString PoemCode = QStringLiteral("100");

    // The active page of the page control, -1 when no page is active. Changes made here are
    // the program's own (the after-move handlers), not the reader's choice of a page.
    int activePageIndex() const;
    void setActivePageIndex(int index);
    int pageIndexOf(QWidget* page) const;

    // Fills the aya view with the aya text and sizes it to its lines.
    void fillAyaView(const QString& ayat);
    // Sizes and places the aya view to its lines, at the view's zoom.
    void placeAyaView();
    // Colours the marked words of the current aya from the link table and rebuilds the link
    // lists that the hover reads; a closed link table colours nothing and keeps the lists.
    void colourLinks(Dataset* links);

    // Where a reader's tool keeps words of the aya view hidden: a hidden marked word gives no
    // explanation and no pointing hand. Unset, every word is shown.
    std::function<bool(int position)> ayaWordHidden;

    // --- brought into line after every move of the aya cursor (TFrmBrowserAyaMoves.cpp)
    // Listens to the data module's announcements (and the recitation to its last one).
    void listenTo(TAllData* data);
    // The reading windows the browser opens (stories, collected tafseer) and that, while one
    // of them is shown, keep the focus where it is; handed over by the program at start-up.
    void setReadingWindows(TFormSearch* search, TFormTfsseer* tafseer, TFrmKassas* stories);
    void offerContent(const AyaContent& content);
    void offerReadings(bool hasReadings);
    void showAya(const AyaContext& aya);

    const QStringList& linkStarts() const { return m_linkStarts; }
    const QStringList& linkLengths() const { return m_linkLengths; }
    const QStringList& linkExplains() const { return m_linkExplains; }
    QString currentExplanation() const { return m_currentExplanation; }

    // The 14 data-bound views, pages first, then the panels.
    QList<DBRichView*> dataViews() const;
    // The view the copy menu acts on: the one last pressed with the right button.
    RichView* copyView() const { return m_copyView; }
    // Where the copy menu opens for a press at this point of a view.
    QPoint copyMenuPosition(const QPoint& pressInView) const;
    // The view the find searches now: the front view of the panel that is shown, else the
    // active page's view if its tab is enabled; nullptr when nothing is searched.
    RichView* findView() const;

    // The field colours of the go-to panel: white, and red for input that found nothing.
    static QColor fieldColour(bool wrong);
    bool isMarkedWrong(const QLineEdit* field) const;

    // The aya view's lines, set a whole number of pixels apart: the face's own line spacing,
    // and the room above the first line and below the last that its ascent and descent need
    // (each baseline sits at four fifths of its line).
    struct AyaLines {
        int pitch = 0;
        int above = 0;
        int below = 0;
    };
    static AyaLines ayaLines(const QFont& font);
    // The lines of the faces the screens were drawn for: three of them fit the largest box.
    static constexpr int ayaLineHeight = 40;
    static constexpr int ayaVerticalMargin = 2;
    static constexpr int ayaRoom = 135; // between the header and the rule over the buttons
    static void setAyaLineHeight(RichView* view);
    // The lines of `font`: the drawn 40 pixels (asDrawn) or the face's own spacing.
    static void setAyaLineHeight(RichView* view, const QFont& font, bool asDrawn);
    // Where the aya view stands and how many of its `lines` lines it shows whole. Lines as
    // compact as those the screens were drawn for (asDrawn) get the drawn boxes: 46, 92 or
    // 125 pixels for one, two, three or more lines; taller lines get as many whole lines as the
    // room between the header and the rule over the buttons holds, centred where the drawn
    // boxes are, and the rest is reached by scrolling.
    struct AyaBox {
        int top = 0;
        int height = 0;
        int shown = 0; // whole lines in sight
    };
    static AyaBox ayaBox(int lines, const AyaLines& face, bool asDrawn, int top);
    // Scrolls a view whose first line is taller than the view to that line's deepest marks.
    static void showFirstLineInk(RichView* view);

    // The font of the aya view, also used to measure a one-line aya.
    static QFont ayaFont();
    // The view's width for an aya on one line whose text is textWidth pixels wide.
    static int oneLineWidth(int textWidth);

signals:
    // The aya view shows an aya with its marked words coloured (after every move).
    void ayaViewFilled();

public slots:
    void FormActivate();
    void NxtBtnClick();
    void PriorBtnClick();
    void CloseButtonClick();
    void MinimizeButtonClick();
    void Image1Click();
    void Image1MouseMove();
    void AdvGlassButton7Click();
    void DBText5Click();
    void JvgListBox1Click();
    void rtfAyatBrowserMouseMove(const QPoint& point);
    void rtfAyatBrowserMouseDown();

    // go-to
    void MenuItem4Click();
    void AdvGlassButton13Click();
    void AdvGlassButton14Click();
    void AdvGlassButton15Click();
    void ComboBox1Change();
    void ComboBox2Change();

    // pages, panels, copy menu
    void AdvPageControl1MouseDown();
    void AdvPageControl1Change(int index);
    void AdvGlassButton4Click();
    void AdvGlassButton5Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void AdvGlassButton3Click();
    void AdvGlassButton6Click();
    void AdvGlassButton8Click();
    void AdvGlassButton9Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void ShowPopUpMenu(DBRichView* view, const QPoint& pressInView);
    void MenuItem6Click();
    void MenuItem7Click();

    // search, find and the buttons that open other windows
    void AdvGlowButton1Click();
    void AdvGlowButton2Click();
    void AdvGlowButton3Click();
    void AdvGlowButton4Click();
    void Edit2Change();
    void AdvGlassButton1Click();
    void AdvGlassButton2Click();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildInsideControls();

private:
    void buildHeader();
    QPixmap backgroundWithHeader() const;
    void buildPages();
    void buildPanels();
    void buildGoToPanel();
    void buildCommandBar();
    void bindData();
    CalmPanel* makePanel(const char* name, const QString& title, const char* closeName,
        QAbstractButton*& closeButton);
    void withdrawHint();
    void markWrong(QLineEdit* field, bool wrong);

    QStringList m_linkStarts;
    QStringList m_linkLengths;
    QStringList m_linkExplains;
    QString m_currentExplanation;
    RichView* m_copyView = nullptr;
    bool m_dataBound = false;
    bool m_placed = false; // centred on the main window once, when first shown
    bool m_pageFromCode = false; // the active page is being set by the program
    TAllData* m_data = nullptr; // what listenTo was given
    QPointer<TFormSearch> m_search;
    QPointer<TFormTfsseer> m_tafseer;
    QPointer<TFrmKassas> m_stories;
};

extern TFrmBrowser* FrmBrowser;
