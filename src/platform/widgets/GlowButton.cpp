/*
 * Adds room for a menu arrow to the glass button and paints the plate with the glow turned on.
 * Both sizeHint and paintEvent ask for the menu when they run, and both use the same 14 pixels for
 * the arrow.
 */
#include "platform/widgets/GlowButton.h"

#include "platform/widgets/CalmStyle.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

GlowButton::GlowButton(QWidget* parent)
    : GlassButton(parent)
{ }

GlowButton::GlowButton(const QString& caption, QWidget* parent)
    : GlassButton(caption, parent)
{ }

QSize GlowButton::sizeHint() const
{
    QSize s = GlassButton::sizeHint();
    if (menu())
        s.rwidth() += 14;
    return s;
}

// Paints the plate itself rather than through the base paintEvent, which would draw the caption
// over the full width, arrow included.
void GlowButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setLayoutDirection(layoutDirection());
    CalmStyle::PlateState state;
    state.down = isDown() || isChecked();
    state.hot = isHot();
    state.enabled = isEnabled();
    state.glow = true;
    CalmStyle::paintGlassPlate(p, rect(), state);

    QRectF captionArea = QRectF(rect()).adjusted(4, 0, -4, 0);
    if (menu()) {
        // The arrow sits at the reading end of a right-to-left caption: on the left.
        const QPointF c(10, height() / 2.0 + 1);
        // The triangle points down and spans x from 6 to 14.
        QPainterPath arrow;
        arrow.moveTo(c + QPointF(-4, -2));
        arrow.lineTo(c + QPointF(4, -2));
        arrow.lineTo(c + QPointF(0, 3));
        arrow.closeSubpath();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? CalmStyle::ornamentDark() : CalmStyle::disabledInk());
        p.drawPath(arrow);
        // The caption now starts at 4 + 14 = 18, clear of the arrow's right edge.
        captionArea.setLeft(captionArea.left() + 14);
    }
    paintCaption(p, captionArea);
}
