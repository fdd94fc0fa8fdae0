#pragma once
#include "platform/widgets/FramelessWindow.h"

class RichView;

// The frame of the advanced search window: its size, background and "-"/"X" buttons, and the controls that the
// aya cursor's after-move handling brings into line. The window's own screen is built on this.
class TFormSearch : public FramelessWindow {
    Q_OBJECT
public:
    explicit TFormSearch(QWidget* parent = nullptr);
    ~TFormSearch() override;

    RichView* RxRichEdit4;

public slots:
    void CloseButtonClick();
    void MinimizeButtonClick();
};

extern TFormSearch* FormSearch;
