#pragma once

#include <QPoint>

class QMenu;

// Where a right-to-left pop-up menu opens: its top right corner at the point given (the menu
// flows leftwards from it, as right-to-left menus do), moved as little as needed to stay whole
// on the screen that holds the point.
namespace MenuPlacement {

QPoint leftwards(const QMenu* menu, const QPoint& topRight);
void popupLeftwards(QMenu* menu, const QPoint& topRight);

} // namespace MenuPlacement
