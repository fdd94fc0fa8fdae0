#pragma once

#include "platform/widgets/Dialogs.h"

// The real boxes: QMessageBox laid out right to left with our Arabic buttons, on the
// windows' parchment, in the Arabic interface face, with our glass buttons.
class MessageBoxDialogs : public Dialogs {
public:
    static constexpr int textPixelSize = 19;

    void information(const QString& text, QWidget* parent) override;
    bool question(const QString& text, QWidget* parent) override;
};
