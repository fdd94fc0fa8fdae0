#pragma once

#include "platform/widgets/ClickableLabel.h"

#include <QList>
#include <QPixmap>
#include <QPointF>

#include <functional>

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
    // A picture painted the first time it is needed: when the window is first painted or the
    // picture is asked for, so that a window made at start-up and never shown never paints
    // it. The source paints in the day look; at night the picture is then given the night
    // look like every other (NightLook leaves a picture not yet painted alone).
    void setPictureSource(std::function<QPixmap()> source);
    bool picturePending() const { return bool(m_source); }
    QPixmap picture() const;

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
    void paintPendingPicture() const;

    mutable QPixmap m_picture;
    mutable std::function<QPixmap()> m_source;
};
