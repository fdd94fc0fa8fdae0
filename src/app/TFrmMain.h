#pragma once
#include "platform/widgets/FramelessWindow.h"

#include <QSize>

class ImageButton;
class QAbstractButton;
class QAction;
class QLabel;
class QMenu;

// The start page: four picture buttons to the browser, the introductions, the books and a
// small help menu. Creating it prepares what the other windows assume: a large enough screen,
// the start directory, the fonts, the hint style; its first activation restores the aya at
// which the last run was closed, and its "X" saves it and ends the program.
class TFrmMain : public FramelessWindow {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    ImageButton* BI_ImageButton4; // introductions
    ImageButton* BI_ImageButton1; // browser
    ImageButton* BI_ImageButton2; // books
    ImageButton* BI_ImageButton3; // help menu
    QAbstractButton* MinimizeButton;
    QAbstractButton* CloseButton;
    QLabel* Label1;
    QLabel* Label2;
    QMenu* pm1;
    QAction* N1;
    QAction* N2;
    QAction* N3;

    // The creation found the screen too small and told the application to end.
    bool screenRejected() const { return m_screenRejected; }
    bool firstActivationPending() const { return m_firstActivation; }

    static bool screenLargeEnough(const QSize& screen);
    static QString screenMessage();
    // The screen size the check reads; tests put another size in place of the desktop's.
    static QSize screenSize();
    static void setScreenSizeOverride(const QSize& size); // invalid size: the desktop's

    // Where the writable copy of a read-only bookmark file goes (the per-user data folder).
    static QString bookmarkCopyPath();
    static void copyBookmarkFile();
    static void registerFonts(const QString& startDir);
    static const char* const positionKey; // "Position"

public slots:
    void FormActivate();
    void CloseButtonClick();
    void MinimizeButtonClick();
    void BI_ImageButton1Click();
    void BI_ImageButton2Click();
    void BI_ImageButton3Click();
    void BI_ImageButton4Click();
    void N1Click();
    void N2Click();
    void N3Click();

protected:
    bool event(QEvent* event) override;

private:
    QPixmap backgroundWithTitle() const;

    bool m_screenRejected = false;
    bool m_firstActivation = true;
};

extern TFrmMain* FrmMain;
