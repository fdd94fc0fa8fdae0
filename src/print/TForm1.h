#pragma once
#include "platform/widgets/FramelessWindow.h"


// The frame of the aya report window: its size, background and "-"/"X" buttons, and the controls that the
// aya cursor's after-move handling brings into line. The window's own screen is built on this.
class TForm1 : public FramelessWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;


public slots:
    void CloseButtonClick();
    void MinimizeButtonClick();
};

extern TForm1* Form1;
