#pragma once
#include "platform/widgets/FramelessWindow.h"


// The frame of the introductions window: its size, background and "-"/"X" buttons, and the controls that the
// aya cursor's after-move handling brings into line. The window's own screen is built on this.
class TFormMoqdemat : public FramelessWindow {
    Q_OBJECT
public:
    explicit TFormMoqdemat(QWidget* parent = nullptr);
    ~TFormMoqdemat() override;


public slots:
    void CloseButtonClick();
    void MinimizeButtonClick();
};

extern TFormMoqdemat* FormMoqdemat;
