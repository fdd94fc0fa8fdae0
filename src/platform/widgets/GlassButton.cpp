/*
 * Draws a push button by hand: a plate from CalmStyle with the caption over it, both following the
 * button's state at the time of painting. The enter and leave handlers set one hover flag and ask
 * for a repaint, and paintEvent reads that flag together with the down, checked and enabled
 * states. Subclasses can change the glow through a virtual call and reuse the caption drawing with
 * an area of their own.
 */
#include "platform/widgets/GlassButton.h"

#include "platform/widgets/CalmStyle.h"

#include <QPainter>

GlassButton::GlassButton(QWidget* parent)
    : QPushButton(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

GlassButton::GlassButton(const QString& caption, QWidget* parent)
    : GlassButton(parent)
{
    setText(caption);
}

QSize GlassButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // A font 14 pixels high gives max(26, 24) = 26, one 20 high gives 30.
    return QSize(fm.horizontalAdvance(text()) + 24, qMax(26, fm.height() + 10));
}

QSize GlassButton::minimumSizeHint() const { return QSize(20, 20); }

void GlassButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setLayoutDirection(layoutDirection());
    CalmStyle::PlateState state;
    state.down = isDown() || isChecked();
    state.hot = m_hot;
    state.enabled = isEnabled();
    state.glow = glows();
    CalmStyle::paintGlassPlate(p, rect(), state);
    paintCaption(p, QRectF(rect()).adjusted(4, 0, -4, 0));
}

void GlassButton::paintCaption(QPainter& p, const QRectF& area)
{
    if (text().isEmpty())
        return;
    p.save();
    p.setFont(font());
    p.setPen(isEnabled() ? CalmStyle::ink() : CalmStyle::disabledInk());
    QRectF r = area;
    // The caption drops one pixel along with the pressed look of the plate.
    if (isDown() || isChecked())
        r.translate(0, 1);
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
    p.restore();
}

void GlassButton::enterEvent(QEnterEvent* event)
{
    m_hot = true;
    update();
    QPushButton::enterEvent(event);
}

void GlassButton::leaveEvent(QEvent* event)
{
    m_hot = false;
    update();
    QPushButton::leaveEvent(event);
}
