/*
 * Draws an up and a down arrow for a bounded counter whose number is not shown. A left press goes
 * from mousePressEvent to stepBy, which first announces the step with changingEx, then lets
 * setPosition store the clamped result and announce it with changed. m_pressed is 1, -1 or 0 for
 * the arrow held down, and paintEvent reads it.
 */
#include "platform/widgets/UpDown.h"

#include "platform/widgets/CalmStyle.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

UpDown::UpDown(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    // Only the arrows are shown; the counter is read through position().
    lineEdit()->hide();
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setFocusPolicy(Qt::NoFocus);
    setFrame(false);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void UpDown::setRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = qMax(minimum, maximum);
    // A position outside the new limits is pulled in without raising changed.
    m_position = qBound(m_min, m_position, m_max);
}

void UpDown::setPosition(int position)
{
    position = qBound(m_min, position, m_max);
    if (position == m_position)
        return;
    m_position = position;
    emit changed(m_position);
}

void UpDown::stepBy(int steps)
{
    if (steps == 0)
        return;
    // Worked out in 64 bits, so a large step cannot overflow int before it is compared with the
    // limits.
    const qint64 wanted = qint64(m_position) + qint64(steps) * m_increment;
    Direction direction = steps > 0 ? Direction::Up : Direction::Down;
    if (wanted < m_min || wanted > m_max)
        direction = Direction::None;
    // With limits 0 and 10, position 9 and increment 2, an up step wants 11: receivers hear None,
    // then the position becomes 10 and changed follows. At 10 already, they hear None and nothing
    // else.
    emit changingEx(direction);
    setPosition(int(qBound(qint64(m_min), wanted, qint64(m_max))));
}

// Both arrows stay live at the limits: a press there still asks, with no direction.
QAbstractSpinBox::StepEnabled UpDown::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

QSize UpDown::sizeHint() const { return QSize(22, 44); }

QSize UpDown::minimumSizeHint() const { return QSize(16, 30); }

QRectF UpDown::arrowRect(bool up) const
{
    // Split as a real number, so an odd height of 45 gives two halves of 22.5 with no gap.
    const qreal half = height() / 2.0;
    return up ? QRectF(0, 0, width(), half) : QRectF(0, half, width(), height() - half);
}

void UpDown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    for (const bool up : { true, false }) {
        const QRectF r = arrowRect(up).adjusted(1, 1, -1, -1);
        CalmStyle::PlateState state;
        state.down = m_pressed == (up ? 1 : -1);
        state.hot = underMouse() && r.contains(mouse);
        state.enabled = isEnabled();
        CalmStyle::paintGlassPlate(p, r, state);
        const QPointF c = r.center();
        const qreal w = qMin(r.width(), r.height()) * 0.28;
        QPainterPath tri;
        if (up) {
            tri.moveTo(c.x() - w, c.y() + w * 0.55);
            tri.lineTo(c.x(), c.y() - w * 0.65);
            tri.lineTo(c.x() + w, c.y() + w * 0.55);
        } else {
            tri.moveTo(c.x() - w, c.y() - w * 0.55);
            tri.lineTo(c.x(), c.y() + w * 0.65);
            tri.lineTo(c.x() + w, c.y() - w * 0.55);
        }
        tri.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? CalmStyle::ornamentDark() : CalmStyle::disabledInk());
        p.drawPath(tri);
    }
}

void UpDown::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Whatever is not in the upper half counts as the down arrow.
    const bool up = arrowRect(true).contains(event->position());
    m_pressed = up ? 1 : -1;
    update();
    // The base class handler is not called, so a press makes one step however long it is held.
    stepBy(m_pressed);
    event->accept();
}

void UpDown::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressed = 0;
    update();
    event->accept();
}

void UpDown::wheelEvent(QWheelEvent* event)
{
    // The arrows move bands around; a stray wheel turn should not.
    event->ignore();
}
