#include "platform/widgets/BackgroundPicture.h"

#include "platform/widgets/CalmStyle.h"

#include <QMouseEvent>
#include <QPainter>

BackgroundPicture::BackgroundPicture(QWidget* parent)
    : QLabel(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BackgroundPicture::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void BackgroundPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_picture.isNull())
        p.drawPixmap(rect(), m_picture);
    else
        p.drawPixmap(0, 0, CalmStyle::backgroundPicture(size()));
}

void BackgroundPicture::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void BackgroundPicture::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void BackgroundPicture::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    emit mouseMoved(event->position().toPoint());
}
