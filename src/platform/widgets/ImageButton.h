#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A picture button: one picture when up, one when pressed and one while the mouse is over
// it, and the hand cursor. Pictures may be given; otherwise the button paints its own in the
// calm style (a parchment medallion with its caption).
class ImageButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Picture { Up, Down, Hover };

    explicit ImageButton(QWidget* parent = nullptr);

    void setPictures(const QPixmap& up, const QPixmap& down, const QPixmap& hover);
    QPixmap picture(Picture which) const; // the given picture, or the painted one
    Picture currentPicture() const; // which one the button shows now
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap paintedPicture(Picture which) const;

    QPixmap m_up, m_down, m_hover;
    bool m_hovered = false;
};
