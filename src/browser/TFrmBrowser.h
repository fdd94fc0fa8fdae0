#pragma once
#include <QStringList>
#include "platform/widgets/FramelessWindow.h"

class BackgroundPicture;
class DBRichView;
class Dataset;
class QAbstractButton;
class QFrame;
class QLabel;
class QListWidget;
class QRadioButton;
class QTabWidget;
class RichView;

// The reading window: the aya view at the top, its header, the page control with the aya's
// knowledge and the three panels above it.
class TFrmBrowser : public FramelessWindow {
    Q_OBJECT
public:
    explicit TFrmBrowser(QWidget* parent = nullptr);
    ~TFrmBrowser() override;

    // --- the aya view and its hover state
    RichView* rtfAyatBrowser;
    QLabel* Label1; // invisible: holds the word last found under the mouse

    // --- header
    BackgroundPicture* Image1;
    QLabel* DBText1;
    QLabel* DBText2;
    QLabel* DBText3;
    QLabel* DBText4;
    QLabel* DBText5;
    QLabel* Label10;
    QAbstractButton* AdvGlassButton7; // sura list
    QListWidget* JvgListBox1;
    QAbstractButton* NxtBtn;
    QAbstractButton* PriorBtn;
    QAbstractButton* CloseButton;
    QAbstractButton* MinimizeButton;
    QAbstractButton* AdvGlassButton1; // stories

    // --- page control and panels
    QTabWidget* AdvPageControl1;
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
    QFrame* Panel4;
    QFrame* Panel1;
    QFrame* Panel2;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QAbstractButton* AdvGlassButton5;
    QAbstractButton* AdvGlassButton6;
    QAbstractButton* AdvGlassButton9;
    QAbstractButton* btn1;
    QAbstractButton* btn2;

    // The index of the page the reader last pressed; the readings handler returns to it.
    int LastChosenPage = 6;

    // The active page of the page control, -1 when no page is active.
    int activePageIndex() const;
    void setActivePageIndex(int index);
    int pageIndexOf(QWidget* page) const;

    // Fills the aya view with the aya text and sizes it to its lines.
    void fillAyaView(const QString& ayat);
    // Colours the marked words of the current aya from the link table and rebuilds the link
    // lists that the hover reads; a closed link table colours nothing and keeps the lists.
    void colourLinks(Dataset* links);

    const QStringList& linkStarts() const { return m_linkStarts; }
    const QStringList& linkLengths() const { return m_linkLengths; }
    const QStringList& linkExplains() const { return m_linkExplains; }
    QString currentExplanation() const { return m_currentExplanation; }

    // The font of the aya view, also used to measure a one-line aya.
    static QFont ayaFont();
    // The view's width for an aya on one line whose text is textWidth pixels wide.
    static int oneLineWidth(int textWidth);

public slots:
    void FormActivate();
    void NxtBtnClick();
    void PriorBtnClick();
    void CloseButtonClick();
    void MinimizeButtonClick();
    void AdvGlassButton7Click();
    void JvgListBox1Click();
    void rtfAyatBrowserMouseMove(const QPoint& point);
    void rtfAyatBrowserMouseDown();
    void AdvPageControl1MouseDown();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader();
    QPixmap backgroundWithHeader() const;
    void buildPages();
    void buildPanels();
    void bindHeader();
    QFrame* makePanel(const char* name, const QString& title, const char* closeName,
        QAbstractButton*& closeButton);
    void showPanel(QFrame* panel);
    void withdrawHint();

    QStringList m_linkStarts;
    QStringList m_linkLengths;
    QStringList m_linkExplains;
    QString m_currentExplanation;
    bool m_headerBound = false;
};

extern TFrmBrowser* FrmBrowser;
