#pragma once
#include "platform/widgets/FramelessWindow.h"

class QLabel;
class RichView;

// The help and about window: a title, the text shown at the top of every page and the page's
// own text, all read from the single record of the help table.
//
// The help page is long and read in pieces, so reopening it keeps the reader's place; the
// about and participations pages replace its text, after which the help page loads afresh.
// The reading view shows no caret, and its embedded pictures cannot be selected.
class TFrmHelp : public FramelessWindow {
    Q_OBJECT
public:
    explicit TFrmHelp(QWidget* parent = nullptr);
    ~TFrmHelp() override;

    QLabel* RxLabel1 = nullptr;
    RichView* edt1 = nullptr;
    RichView* edt2 = nullptr;
    QLabel* versionLabel = nullptr; // the program's version, on the about page only

    // The pages of the main window's small menu.
    void showHelpPage();
    void showAboutPage();
    void showParticipationsPage();
    // The page of keyboard shortcuts: the Help text of the table's second record.
    void showShortcutsPage();
    // True while edt2 holds the help page and nothing has replaced it.
    bool helpLoaded() const { return m_helpLoaded; }

    // A selection start past this position is taken back to the start of the text when a
    // picture is pressed.
    static constexpr int pictureSelectionLimit = 9600;

public slots:
    void CloseButtonClick();
    void MinimizeButtonClick();
    void edt2Change();
    void edt2SelectionChange();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildInsideControls();
    void fill(const QString& field, int record = 0);
    void hideCaret();
    void showCentredOnce();
    static void repaintMainBackground();

    bool m_helpLoaded = false;
    bool m_shownOnce = false;
};

extern TFrmHelp* FrmHelp;
