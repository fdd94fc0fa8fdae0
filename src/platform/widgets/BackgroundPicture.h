#pragma once

#include "platform/widgets/ClickableLabel.h"

#include <QList>
#include <QPixmap>
#include <QPointF>

// The full-size picture behind a window's controls. It is a control of its own because the
// windows react to clicks and mouse moves on their background (closing a list, switching the
// hint style). Without a picture of its own it paints the calm parchment background.
// A corner star that a control of the window stands over (even in part) is left out, so that
// no ornament peeps from under a button; the corner then shows the bare frame.
class BackgroundPicture : public ClickableLabel {
    Q_OBJECT
public:
    explicit BackgroundPicture(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture); // a null picture: the painted parchment
    QPixmap picture() const { return m_picture; }

    // The corner stars painted now: those no shown sibling control covers.
    QList<QPointF> shownCornerStars() const;

signals:
    void mouseMoved(const QPoint& pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void watchSibling(QObject* child);
    void updateCornerStars();

    QPixmap m_picture;
};
