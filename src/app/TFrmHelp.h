#pragma once
#include "platform/widgets/FramelessWindow.h"

class QLabel;
class RichView;

// The help and about window: a title, the text shown at the top of every page and the page's
// own text, all read from the single record of the help table.
class TFrmHelp : public FramelessWindow {
    Q_OBJECT
public:
    explicit TFrmHelp(QWidget* parent = nullptr);
    ~TFrmHelp() override;

    QLabel* RxLabel1;
    RichView* edt1;
    RichView* edt2;

    void showHelpPage();
    void showAboutPage();
    void showParticipationsPage();
    bool helpLoaded() const { return m_helpLoaded; }

public slots:
    void CloseButtonClick();
    void MinimizeButtonClick();

protected:
    bool event(QEvent* event) override;

private:
    void showPage(const QString& title, const QString& field);

    bool m_helpLoaded = false;
};

extern TFrmHelp* FrmHelp;
