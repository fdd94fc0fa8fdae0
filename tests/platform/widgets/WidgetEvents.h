#pragma once

#include <QPoint>
#include <functional>

class QWidget;

// Synthetic input for widget tests, delivered through the application like real input (so
// application event filters see it), without the toolkit's test library.
namespace WidgetEvents {
void press(QWidget* w, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton);
void release(QWidget* w, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton);
void click(QWidget* w, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton);
void move(QWidget* w, const QPoint& pos, Qt::MouseButtons held = Qt::NoButton);
void showAndWait(QWidget* w);
bool waitFor(const std::function<bool()>& condition, int timeoutMs);
}
