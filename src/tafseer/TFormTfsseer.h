#pragma once
#include "platform/widgets/FramelessWindow.h"

class QLabel;

// The frame of the tafseer window: its size, background and "-"/"X" buttons, and the controls that the
// aya cursor's after-move handling brings into line. The window's own screen is built on this.
class TFormTfsseer : public FramelessWindow {
    Q_OBJECT
public:
    explicit TFormTfsseer(QWidget* parent = nullptr);
    ~TFormTfsseer() override;

    QLabel* Label48;

public slots:
    void CloseButtonClick();
    void MinimizeButtonClick();
};

extern TFormTfsseer* FormTfsseer;
