#pragma once

#include "platform/widgets/CalmPanel.h"

#include <QList>
#include <QPoint>
#include <QPointer>

// A panel the reader can drag within its parent by pressing the left button on the panel
// itself or on one of its handles (a title label), the way a window is dragged by its
// caption. It never leaves the parent's area.
class DraggablePanel : public CalmPanel {
    Q_OBJECT
public:
    explicit DraggablePanel(QWidget* parent = nullptr);

    void addDragHandle(QWidget* handle); // a child that also drags the panel
    bool isDragging() const { return m_dragging; }

    // Moves the panel to the point, kept within the parent.
    void moveWithinParent(const QPoint& topLeft);

signals:
    void pressed(); // a left press on the panel or a handle, before any drag

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool startDrag(QMouseEvent* event);
    bool dragTo(QMouseEvent* event);
    bool endDrag(QMouseEvent* event);

    QList<QPointer<QWidget>> m_handles;
    bool m_dragging = false;
    QPoint m_grabOffset; // from the panel's top left to the pointer, in parent coordinates
};
