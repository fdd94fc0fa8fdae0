#pragma once

#include "platform/widgets/GlassButton.h"

// A glass button that glows under the mouse and may carry a drop-down menu (setMenu), which
// opens when the button is clicked; a small arrow then marks it.
class GlowButton : public GlassButton {
    Q_OBJECT
public:
    explicit GlowButton(QWidget* parent = nullptr);
    explicit GlowButton(const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool glows() const override { return true; }
};
