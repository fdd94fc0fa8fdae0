#pragma once

#include <QPushButton>

// A rounded glassy button with a right-to-left caption. A toggle is a checkable button: the
// checked state shows pressed. The hint is the ordinary toolTip().
class GlassButton : public QPushButton {
    Q_OBJECT
public:
    explicit GlassButton(QWidget* parent = nullptr);
    explicit GlassButton(const QString& caption, QWidget* parent = nullptr);

    bool isHot() const { return m_hot; } // the mouse is over the button

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    virtual bool glows() const { return false; }
    void paintCaption(QPainter& p, const QRectF& area);

private:
    bool m_hot = false;
};
