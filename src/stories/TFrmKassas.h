#pragma once
#include "platform/widgets/FramelessWindow.h"

class QListWidget;

// The frame of the Quranic stories window: its size, background and "-"/"X" buttons, and the controls that the
// aya cursor's after-move handling brings into line. The window's own screen is built on this.
class TFrmKassas : public FramelessWindow {
    Q_OBJECT
public:
    explicit TFrmKassas(QWidget* parent = nullptr);
    ~TFrmKassas() override;

    QListWidget* LstKassas;

public slots:
    void CloseButtonClick();
    void MinimizeButtonClick();
};

extern TFrmKassas* FrmKassas;
