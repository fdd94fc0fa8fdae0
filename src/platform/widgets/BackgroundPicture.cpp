#include "platform/widgets/BackgroundPicture.h"

#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/NightLook.h"

#include <QChildEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {
QRectF starBox(const QPointF& centre)
{
    const qreal r = CalmStyle::cornerStarRadius + 0.5; // with the star's anti-aliased rim
    return QRectF(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
}

// Where a sibling shows something, in its parent's coordinates. A plain label is see-through
// but for its text, so a long label whose words stop short of a corner leaves the star be.
QRect shownPart(const QWidget* w)
{
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label || label->autoFillBackground() || label->frameShape() != QFrame::NoFrame
        || !label->pixmap().isNull() || label->wordWrap())
        return w->geometry();
    if (label->text().isEmpty())
        return {};
    const QRect text = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(),
        QStyle::visualAlignment(label->layoutDirection(), label->alignment()), label->isEnabled(),
        label->text());
    return text.translated(label->pos());
}
} // namespace

BackgroundPicture::BackgroundPicture(QWidget* parent)
    : ClickableLabel(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A control that comes to, or leaves, a corner changes whether its star is drawn; the
    // rest of the star is outside the control and would not be painted again by itself.
    if (parent) {
        parent->installEventFilter(this);
        for (QObject* child : parent->children())
            watchSibling(child);
    }
}

void BackgroundPicture::watchSibling(QObject* child)
{
    if (child != this && child->isWidgetType())
        child->installEventFilter(this);
}

void BackgroundPicture::updateCornerStars()
{
    for (const QPointF& centre : CalmStyle::cornerStarCentres(QSizeF(size())))
        update(starBox(centre).toAlignedRect());
}

bool BackgroundPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::ChildAdded)
            watchSibling(static_cast<QChildEvent*>(event)->child());
        else if (event->type() == QEvent::LayoutRequest) // a label's new text, say
            updateCornerStars();
    } else {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            updateCornerStars();
            break;
        default:
            break;
        }
    }
    return ClickableLabel::eventFilter(watched, event);
}

void BackgroundPicture::setPicture(const QPixmap& picture)
{
    m_source = nullptr;
    m_picture = picture;
    update();
}

void BackgroundPicture::setPictureSource(std::function<QPixmap()> source)
{
    m_source = std::move(source);
    m_picture = QPixmap();
    update();
}

QPixmap BackgroundPicture::picture() const
{
    paintPendingPicture();
    return m_picture;
}

void BackgroundPicture::paintPendingPicture() const
{
    if (!m_source)
        return;
    const std::function<QPixmap()> source = std::move(m_source);
    m_source = nullptr;
    {
        const NightLook::DayPainting day;
        m_picture = source();
    }
    if (NightLook::isOn())
        NightLook::applyTo(const_cast<BackgroundPicture*>(this));
}

QList<QPointF> BackgroundPicture::shownCornerStars() const
{
    QList<QPointF> shown;
    const QWidget* owner = parentWidget();
    for (const QPointF& centre : CalmStyle::cornerStarCentres(QSizeF(size()))) {
        // The star in the window's coordinates, where the sibling controls are placed.
        const QRect box = starBox(centre).translated(QPointF(pos())).toAlignedRect();
        bool covered = false;
        if (owner) {
            for (const QObject* child : owner->children()) {
                const auto* w = qobject_cast<const QWidget*>(child);
                if (!w || w == this || w->isWindow() || w->isHidden())
                    continue;
                if (shownPart(w).intersects(box)) {
                    covered = true;
                    break;
                }
            }
        }
        if (!covered)
            shown.append(centre);
    }
    return shown;
}

void BackgroundPicture::paintEvent(QPaintEvent*)
{
    paintPendingPicture();
    QPainter p(this);
    if (!m_picture.isNull())
        p.drawPixmap(rect(), m_picture);
    else
        p.drawPixmap(0, 0, CalmStyle::backgroundPicture(size()));

    // Our own pictures start from the calm background, so a covered star is wiped by laying
    // the same patch of the background without corner stars over it.
    const QList<QPointF> shown = shownCornerStars();
    if (shown.size() == 4)
        return;
    const QPixmap bare = CalmStyle::backgroundPicture(size(), false);
    for (const QPointF& centre : CalmStyle::cornerStarCentres(QSizeF(size()))) {
        if (shown.contains(centre))
            continue;
        const QRect box = starBox(centre).toAlignedRect();
        p.drawPixmap(box, bare, box);
    }
}

void BackgroundPicture::mouseMoveEvent(QMouseEvent* event)
{
    ClickableLabel::mouseMoveEvent(event);
    emit mouseMoved(event->position().toPoint());
}
