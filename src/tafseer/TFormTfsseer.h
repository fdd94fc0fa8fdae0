#pragma once
#include "platform/widgets/FramelessWindow.h"
#include "platform/widgets/UpDown.h"

#include <QPoint>
#include <QString>
#include <QVector>

class Band;
class BandContainer;
class CopyMenu;
class DBNavigator;
class DBRichView;
class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QRadioButton;
class QSlider;
class QSplitter;
class RichView;
class TAllData;
class TFrmBrowser;
class TDM;

// The tafseer window: the collected tafseer of the current aya in a large view, and beside it
// the twenty-two works as a stack of collapsible bands, each with its title, the header of the
// passage it shows, a record navigator and the passage text. The reader opens, closes, moves
// and sizes bands, goes from a passage header to its aya, steps through the ayas, finds text
// in the collected tafseer or in the current work, and copies.
//
// The works do not follow the aya: each finds its passage when its band is first opened and
// when the collected-tafseer command brings every open work back to the current aya.
class TFormTfsseer : public FramelessWindow {
    Q_OBJECT
public:
    explicit TFormTfsseer(QWidget* parent = nullptr);
    ~TFormTfsseer() override;

    static constexpr int workCount = 22;

    // --- the top strip
    QLabel* RxLabel1 = nullptr; // title
    QLabel* Label48 = nullptr; // the current aya
    QAbstractButton* PriorBtn = nullptr;
    QAbstractButton* NxtBtn = nullptr;
    QAbstractButton* AdvGlowButton6 = nullptr; // back to the collected tafseer's aya
    QAbstractButton* AdvGlowButton2 = nullptr; // open every band
    QAbstractButton* AdvGlowButton1 = nullptr; // close every band
    QAbstractButton* CloseButton = nullptr;
    QAbstractButton* MinimizeButton = nullptr;

    // --- the panel: collected tafseer | bands and their strip
    QWidget* PnlTfsseer = nullptr;
    QSplitter* JvNetscapeSplitter6 = nullptr;
    RichView* RxRichEdit1 = nullptr; // the collected tafseer
    QWidget* Panel29 = nullptr; // the bands' side of the splitter
    BandContainer* RAScrollMax1 = nullptr;
    QWidget* Panel45 = nullptr; // the strip at the bands' right edge
    UpDown* UpDown1 = nullptr; // moves the current band
    QSlider* TrackBar2 = nullptr; // the current band's height

    Band* RAScrollMaxBand1 = nullptr;
    Band* RAScrollMaxBand2 = nullptr;
    Band* RAScrollMaxBand3 = nullptr;
    Band* RAScrollMaxBand4 = nullptr;
    Band* RAScrollMaxBand5 = nullptr;
    Band* RAScrollMaxBand6 = nullptr;
    Band* RAScrollMaxBand7 = nullptr;
    Band* RAScrollMaxBand8 = nullptr;
    Band* RAScrollMaxBand9 = nullptr;
    Band* RAScrollMaxBand10 = nullptr;
    Band* RAScrollMaxBand11 = nullptr;
    Band* RAScrollMaxBand12 = nullptr;
    Band* RAScrollMaxBand13 = nullptr;
    Band* RAScrollMaxBand14 = nullptr;
    Band* RAScrollMaxBand15 = nullptr;
    Band* RAScrollMaxBand16 = nullptr;
    Band* RAScrollMaxBand17 = nullptr;
    Band* RAScrollMaxBand18 = nullptr;
    Band* RAScrollMaxBand19 = nullptr;
    Band* RAScrollMaxBand20 = nullptr;
    Band* RAScrollMaxBand21 = nullptr;
    Band* RAScrollMaxBand22 = nullptr;
    QLabel* Label28 = nullptr; // header of work 1
    QLabel* Label29 = nullptr; // header of work 2
    QLabel* Label30 = nullptr; // header of work 3
    QLabel* Label31 = nullptr; // header of work 4
    QLabel* Label32 = nullptr; // header of work 5
    QLabel* Label33 = nullptr; // header of work 6
    QLabel* Label34 = nullptr; // header of work 7
    QLabel* Label35 = nullptr; // header of work 8
    QLabel* Label36 = nullptr; // header of work 9
    QLabel* Label37 = nullptr; // header of work 10
    QLabel* Label38 = nullptr; // header of work 11
    QLabel* Label39 = nullptr; // header of work 12
    QLabel* Label40 = nullptr; // header of work 13
    QLabel* Label41 = nullptr; // header of work 14
    QLabel* Label59 = nullptr; // header of work 15
    QLabel* Label60 = nullptr; // header of work 16
    QLabel* Label61 = nullptr; // header of work 17
    QLabel* Label62 = nullptr; // header of work 18
    QLabel* Label63 = nullptr; // header of work 19
    QLabel* Label64 = nullptr; // header of work 20
    QLabel* Label65 = nullptr; // header of work 21
    QLabel* Label66 = nullptr; // header of work 22
    DBRichView* RxDBRichEdit9 = nullptr; // text of work 1
    DBRichView* RxDBRichEdit10 = nullptr; // text of work 2
    DBRichView* RxDBRichEdit11 = nullptr; // text of work 3
    DBRichView* RxDBRichEdit12 = nullptr; // text of work 4
    DBRichView* RxDBRichEdit13 = nullptr; // text of work 5
    DBRichView* RxDBRichEdit14 = nullptr; // text of work 6
    DBRichView* RxDBRichEdit15 = nullptr; // text of work 7
    DBRichView* RxDBRichEdit16 = nullptr; // text of work 8
    DBRichView* RxDBRichEdit17 = nullptr; // text of work 9
    DBRichView* RxDBRichEdit18 = nullptr; // text of work 10
    DBRichView* RxDBRichEdit19 = nullptr; // text of work 11
    DBRichView* RxDBRichEdit20 = nullptr; // text of work 12
    DBRichView* RxDBRichEdit21 = nullptr; // text of work 13
    DBRichView* RxDBRichEdit22 = nullptr; // text of work 14
    DBRichView* RxDBRichEdit26 = nullptr; // text of work 15
    DBRichView* RxDBRichEdit27 = nullptr; // text of work 16
    DBRichView* RxDBRichEdit28 = nullptr; // text of work 17
    DBRichView* RxDBRichEdit29 = nullptr; // text of work 18
    DBRichView* RxDBRichEdit30 = nullptr; // text of work 19
    DBRichView* RxDBRichEdit31 = nullptr; // text of work 20
    DBRichView* RxDBRichEdit32 = nullptr; // text of work 21
    DBRichView* RxDBRichEdit33 = nullptr; // text of work 22
    DBNavigator* DBNavigator1 = nullptr;
    DBNavigator* DBNavigator2 = nullptr;
    DBNavigator* DBNavigator3 = nullptr;
    DBNavigator* DBNavigator4 = nullptr;
    DBNavigator* DBNavigator5 = nullptr;
    DBNavigator* DBNavigator6 = nullptr;
    DBNavigator* DBNavigator7 = nullptr;
    DBNavigator* DBNavigator8 = nullptr;
    DBNavigator* DBNavigator9 = nullptr;
    DBNavigator* DBNavigator10 = nullptr;
    DBNavigator* DBNavigator11 = nullptr;
    DBNavigator* DBNavigator12 = nullptr;
    DBNavigator* DBNavigator13 = nullptr;
    DBNavigator* DBNavigator14 = nullptr;
    DBNavigator* DBNavigator15 = nullptr;
    DBNavigator* DBNavigator16 = nullptr;
    DBNavigator* DBNavigator17 = nullptr;
    DBNavigator* DBNavigator18 = nullptr;
    DBNavigator* DBNavigator19 = nullptr;
    DBNavigator* DBNavigator20 = nullptr;
    DBNavigator* DBNavigator21 = nullptr;
    DBNavigator* DBNavigator22 = nullptr;

    // --- find
    QLineEdit* Edit12 = nullptr;
    QAbstractButton* AdvGlowButton8 = nullptr;
    QRadioButton* AdvOfficeRadioButton1 = nullptr; // in the collected tafseer
    QRadioButton* AdvOfficeRadioButton2 = nullptr; // in the current work

    // --- copy menus
    CopyMenu* PopupMenu1 = nullptr; // the collected tafseer
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    CopyMenu* PopupMenu2 = nullptr; // the works
    QAction* MenuItem1 = nullptr;
    QAction* MenuItem2 = nullptr;

    // --- state
    QString CurrentBand; // "Band<n>" of the work view last entered; empty before
    RichView* CopyTarget = nullptr; // the work view the works' copy menu acts on
    QString LastSearchedBand; // CurrentBand at the last find in the current work

    // Work n (1..22): its band, header label, text view and navigator; nullptr outside.
    Band* band(int n) const { return m_bands.value(n - 1); }
    QLabel* headerLabel(int n) const { return m_labels.value(n - 1); }
    DBRichView* textView(int n) const { return m_views.value(n - 1); }
    DBNavigator* navigator(int n) const { return m_navigators.value(n - 1); }
    // The work that CurrentBand names, 0 for none.
    int currentWork() const;
    // Where the works' copy menu opens for a press at this point of a work view.
    QPoint workMenuPosition(const QPoint& pressInView) const;
    // Where the collected tafseer's copy menu opens for a press at this point of its view.
    QPoint collectMenuPosition(const QPoint& pressInView) const;

    // Binds the work views and navigators to the data module's works (once both exist).
    void bindData(TDM* module);
    // Listens to the data modules: the heading follows the aya cursor; the passage headers
    // follow their works, the collected tafseer its cursor while the window is shown.
    void listenTo(TAllData* data);
    void listenTo(TDM* module);
    // The browser whose aya steps the window's own buttons take; handed over at start-up.
    void setBrowser(TFrmBrowser* browser) { m_browser = browser; }
    void showCollected(const QString& text);

    // The band captions, work 1 first, as the window shows them.
    static QString workCaption(int n);
    // The expanded height a band starts with.
    static int initialBandHeight(int n);

public slots:
    void FormCreate();
    void FormActivate();
    void CloseButtonClick();
    void MinimizeButtonClick();
    void NxtBtnClick();
    void PriorBtnClick();
    void AdvGlowButton6Click();
    void AdvGlowButton2Click();
    void AdvGlowButton1Click();
    void AdvGlowButton8Click();
    void Edit12Change();
    void Edit12KeyDown(int key);
    void TrackBar2Change();
    void UpDown1ChangingEx(UpDown::Direction direction);
    void JvNetscapeSplitter6Moved();
    void Label28DblClick(QLabel* label);
    // Goes to the first aya of the passage whose header the label shows, then hides the
    // window; a header that names no aya is reported and nothing moves.
    void LocatePosition(QLabel* label);
    void RxDBRichEdit10MouseDown(DBRichView* pressed, Qt::MouseButton button, const QPoint& point);
    void RxRichEdit1MouseDown(Qt::MouseButton button, const QPoint& point);
    void MenuItem1Click();
    void MenuItem2Click();
    void N1Click();
    void N2Click();

    void RxDBRichEdit9Enter();
    void RxDBRichEdit10Enter();
    void RxDBRichEdit11Enter();
    void RxDBRichEdit12Enter();
    void RxDBRichEdit13Enter();
    void RxDBRichEdit14Enter();
    void RxDBRichEdit15Enter();
    void RxDBRichEdit16Enter();
    void RxDBRichEdit17Enter();
    void RxDBRichEdit18Enter();
    void RxDBRichEdit19Enter();
    void RxDBRichEdit20Enter();
    void RxDBRichEdit21Enter();
    void RxDBRichEdit22Enter();
    void RxDBRichEdit26Enter();
    void RxDBRichEdit27Enter();
    void RxDBRichEdit28Enter();
    void RxDBRichEdit29Enter();
    void RxDBRichEdit30Enter();
    void RxDBRichEdit31Enter();
    void RxDBRichEdit32Enter();
    void RxDBRichEdit33Enter();
    void RAScrollMaxBand1Expand();
    void RAScrollMaxBand2Expand();
    void RAScrollMaxBand3Expand();
    void RAScrollMaxBand4Expand();
    void RAScrollMaxBand5Expand();
    void RAScrollMaxBand6Expand();
    void RAScrollMaxBand7Expand();
    void RAScrollMaxBand8Expand();
    void RAScrollMaxBand9Expand();
    void RAScrollMaxBand10Expand();
    void RAScrollMaxBand11Expand();
    void RAScrollMaxBand12Expand();
    void RAScrollMaxBand13Expand();
    void RAScrollMaxBand14Expand();
    void RAScrollMaxBand15Expand();
    void RAScrollMaxBand16Expand();
    void RAScrollMaxBand17Expand();
    void RAScrollMaxBand18Expand();
    void RAScrollMaxBand19Expand();
    void RAScrollMaxBand20Expand();
    void RAScrollMaxBand21Expand();
    void RAScrollMaxBand22Expand();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopStrip();
    void buildPanel();
    void buildBands();
    void buildFind();
    void workViewEnter(int n);
    void bandExpand(int n);

    QVector<Band*> m_bands;
    QVector<QLabel*> m_labels;
    QVector<DBRichView*> m_views;
    QVector<DBNavigator*> m_navigators;
    TFrmBrowser* browser() const;
    TDM* module() const;

    bool m_bound = false;
    TFrmBrowser* m_browser = nullptr;
    TDM* m_module = nullptr; // what listenTo(TDM*) was given
};

extern TFormTfsseer* FormTfsseer;
