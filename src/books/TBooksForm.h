#pragma once
#include "platform/widgets/FramelessWindow.h"


// The frame of the books window: its size, background and "-"/"X" buttons, and the controls that the
// aya cursor's after-move handling brings into line. The window's own screen is built on this.
class TBooksForm : public FramelessWindow {
    Q_OBJECT
public:
    explicit TBooksForm(QWidget* parent = nullptr);
    ~TBooksForm() override;


public slots:
    void CloseButtonClick();
    void MinimizeButtonClick();
};

extern TBooksForm* BooksForm;
