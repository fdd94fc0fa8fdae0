#pragma once

#include <QLabel>
#include <QPixmap>

// The full-size picture behind a window's controls. It is a control of its own because the
// windows react to clicks and mouse moves on their background (closing a list, switching the
// hint style). Without a picture of its own it paints the calm parchment background.
class BackgroundPicture : public QLabel {
    Q_OBJECT
public:
    explicit BackgroundPicture(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture); // a null picture: the painted parchment
    QPixmap picture() const { return m_picture; }

signals:
    void clicked();
    void mouseMoved(const QPoint& pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
    bool m_pressed = false;
};
