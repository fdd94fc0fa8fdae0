#pragma once

#include "platform/widgets/Dialogs.h"

// The real boxes: QMessageBox laid out right to left with our Arabic buttons.
class MessageBoxDialogs : public Dialogs {
public:
    void information(const QString& text, QWidget* parent) override;
    bool question(const QString& text, QWidget* parent) override;
};
