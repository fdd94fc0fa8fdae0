/*
 * Draws a check box entirely by itself and sizes it to match. paintEvent lays out box and caption
 * as if left to right, mirrors both rectangles for the layout direction, then draws the box, its
 * mark, the caption and the focus frame. sizeHint works from the same two constants, so changing
 * one alters both the drawing and the size asked for.
 */
#include "platform/widgets/FlatCheckBox.h"
#include "platform/widgets/NightLook.h"

#include "platform/widgets/CalmStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {
constexpr int kBox = 15;
constexpr int kGap = 6;
} // namespace

FlatCheckBox::FlatCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::PointingHandCursor);
}

FlatCheckBox::FlatCheckBox(const QString& caption, QWidget* parent)
    : FlatCheckBox(parent)
{
    setText(caption);
}

QSize FlatCheckBox::sizeHint() const
{
    const QFontMetrics fm(font());
    // A caption 60 wide in a font 14 high asks for 15 + 6 + 60 + 4 = 85 by 19, the box with its
    // margin being taller than the text.
    return QSize(kBox + kGap + fm.horizontalAdvance(text()) + 4, qMax(kBox + 4, fm.height() + 2));
}

// Replaces the style's idea of the clickable area, which knows nothing of the places drawn in
// paintEvent.
bool FlatCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void FlatCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setLayoutDirection(layoutDirection());

    // Box and caption placed in logical order, mirrored for right to left.
    const QRect logicalBox(1, (height() - kBox) / 2, kBox, kBox);
    const QRect logicalText(kBox + kGap, 0, width() - kBox - kGap, height());
    // In a control 100 wide laid out right to left, the box at x 1 lands at x 84.
    const QRectF box = QStyle::visualRect(layoutDirection(), rect(), logicalBox);
    const QRect textRect = QStyle::visualRect(layoutDirection(), rect(), logicalText);

    // A partly checked box counts as on here and takes the same fill as a checked one.
    const bool on = checkState() != Qt::Unchecked;
    p.setPen(QPen(isEnabled() ? CalmStyle::ornamentDark() : CalmStyle::disabledInk(), 1.2));
    p.setBrush(isDown() ? CalmStyle::parchmentDark()
            : on        ? NightLook::tone(QColor(250, 240, 206))
                        : CalmStyle::parchmentLight());
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);

    if (checkState() == Qt::Checked) {
        QPainterPath tick;
        // The tick is measured from the box after mirroring, so it moves with the box but keeps
        // its shape in either direction.
        tick.moveTo(box.left() + 3.5, box.center().y());
        tick.lineTo(box.left() + 6.5, box.bottom() - 3.5);
        tick.lineTo(box.right() - 3, box.top() + 3.5);
        p.setPen(
            QPen(NightLook::toneInk(QColor(40, 110, 40)), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else if (checkState() == Qt::PartiallyChecked) {
        p.fillRect(box.adjusted(4, 4, -4, -4), CalmStyle::ornament());
    }

    p.setPen(isEnabled() ? CalmStyle::ink() : CalmStyle::disabledInk());
    p.setFont(font());
    // visualAlignment turns the leading side into right for a right-to-left layout and marks it
    // absolute, so the painter, set to the same direction, does not mirror it again.
    p.drawText(textRect,
        int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading)) | Qt::AlignVCenter
            | Qt::TextSingleLine,
        text());
    if (hasFocus()) {
        p.setPen(QPen(CalmStyle::ornament(), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(textRect).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
