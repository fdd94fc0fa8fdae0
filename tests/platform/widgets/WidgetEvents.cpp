/*
 * Sends hand-made mouse events to widgets and waits on conditions while events are processed. The
 * mouse functions share one helper that delivers synchronously, so direct effects can be checked
 * on return. Effects that depend on timers need waitFor().
 */
#include "WidgetEvents.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

namespace {
void mouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF global = w->mapToGlobal(QPointF(pos));
    const QPointF inWindow = w->window()->mapFromGlobal(global);
    QMouseEvent event(type, QPointF(pos), inWindow, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
} // namespace

namespace WidgetEvents {
void press(QWidget* w, const QPoint& pos, Qt::MouseButton button)
{
    mouse(w, QEvent::MouseButtonPress, pos, button, button);
}

void release(QWidget* w, const QPoint& pos, Qt::MouseButton button)
{
    // Qt reports the buttons held after the event, so a release no longer lists its own button,
    // while a press does.
    mouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

void click(QWidget* w, const QPoint& pos, Qt::MouseButton button)
{
    press(w, pos, button);
    release(w, pos, button);
}

void move(QWidget* w, const QPoint& pos, Qt::MouseButtons held)
{
    mouse(w, QEvent::MouseMove, pos, Qt::NoButton, held);
}

void showAndWait(QWidget* w)
{
    w->show();
    waitFor([w] { return w->isVisible(); }, 1000);
    QApplication::processEvents();
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
} // namespace WidgetEvents
