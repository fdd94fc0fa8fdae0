/*
 * Moves a panel with the pointer from a left press to its release. Events on the panel arrive
 * through the mouse handlers and those on a handle through eventFilter; both lead to startDrag,
 * dragTo and endDrag, which share m_dragging and m_grabOffset. Each of the three returns whether
 * it took the event, and one not taken goes on to CalmPanel.
 */
#include "platform/widgets/DraggablePanel.h"

#include <QMouseEvent>

DraggablePanel::DraggablePanel(QWidget* parent)
    : CalmPanel(parent)
{ }

void DraggablePanel::addDragHandle(QWidget* handle)
{
    if (!handle)
        return;
    m_handles << handle;
    handle->installEventFilter(this);
}

void DraggablePanel::moveWithinParent(const QPoint& topLeft)
{
    QPoint p = topLeft;
    if (QWidget* parent = parentWidget()) {
        // In a parent 800 wide, a panel 200 wide may stand from 0 to 600. For a panel wider than
        // its parent the inner qMax makes the upper limit 0, so it stays at the left edge.
        p.setX(qBound(0, p.x(), qMax(0, parent->width() - width())));
        p.setY(qBound(0, p.y(), qMax(0, parent->height() - height())));
    }
    move(p);
}

bool DraggablePanel::startDrag(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    emit pressed();
    m_dragging = true;
    // The global position is used because the event's own position is relative to the widget
    // pressed, which may be a handle.
    const QPoint inParent = parentWidget() ? parentWidget()->mapFromGlobal(event->globalPosition().toPoint())
                                           : event->globalPosition().toPoint();
    // With the panel at x 100 and a press at 130 the offset is 30; a pointer moved to 180 then
    // puts the panel at 150.
    m_grabOffset = inParent - pos();
    raise();
    return true;
}

bool DraggablePanel::dragTo(QMouseEvent* event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return false;
    const QPoint inParent = parentWidget() ? parentWidget()->mapFromGlobal(event->globalPosition().toPoint())
                                           : event->globalPosition().toPoint();
    moveWithinParent(inParent - m_grabOffset);
    return true;
}

bool DraggablePanel::endDrag(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return false;
    m_dragging = false;
    return true;
}

bool DraggablePanel::eventFilter(QObject* watched, QEvent* event)
{
    bool handle = false;
    // A handle destroyed meanwhile has become a null pointer here and matches no watched object.
    for (const auto& h : m_handles)
        handle = handle || h == watched;
    if (handle) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return startDrag(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return dragTo(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return endDrag(static_cast<QMouseEvent*>(event));
        default:
            break;
        }
    }
    return CalmPanel::eventFilter(watched, event);
}

void DraggablePanel::mousePressEvent(QMouseEvent* event)
{
    if (!startDrag(event))
        CalmPanel::mousePressEvent(event);
}

void DraggablePanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragTo(event))
        CalmPanel::mouseMoveEvent(event);
}

void DraggablePanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (!endDrag(event))
        CalmPanel::mouseReleaseEvent(event);
}
