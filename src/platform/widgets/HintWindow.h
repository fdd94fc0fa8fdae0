#pragma once

#include <QLabel>

// The popup of the fancy hint: a rounded opaque box, light green-white background with a
// two-pixel green-grey border, the text right-aligned in red.
class HintWindow : public QLabel {
    Q_OBJECT
public:
    explicit HintWindow(QWidget* parent = nullptr);

    static QColor backgroundColour(); // RGB(249,251,244)
    static QColor borderColour(); // RGB(205,215,170)
    static QColor textColour(); // red
    static QFont hintFont(); // "Akhbar MT", 27 px
    static constexpr int borderWidth = 2;
    static constexpr int cornerRadius = 5;

    // Shows the text with its top-right corner near the point, kept within `bounds` (global:
    // the window the hint is about, which it would otherwise run out of and cover what lies
    // beyond) when the point is in them, else on the screen.
    void showText(const QString& text, const QPoint& globalPos, const QRect& bounds = QRect());

protected:
    void paintEvent(QPaintEvent* event) override;
};
