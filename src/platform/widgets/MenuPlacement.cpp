/*
 * Places a menu so that it opens to the left of a given top-right corner, moved as needed to stay
 * on the screen.
 */
#include "platform/widgets/MenuPlacement.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace MenuPlacement {

QPoint leftwards(const QMenu* menu, const QPoint& topRight)
{
    const QSize size = menu->sizeHint();
    QPoint topLeft(topRight.x() - size.width(), topRight.y());
    const QScreen* screen = QGuiApplication::screenAt(topRight);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        // QRect::right() is left + width - 1, hence the + 1. The inner qMax keeps the bounds in
        // order when the menu is wider than the screen, which then starts at the left edge.
        topLeft.setX(qBound(room.left(), topLeft.x(), qMax(room.left(), room.right() + 1 - size.width())));
        topLeft.setY(qBound(room.top(), topLeft.y(), qMax(room.top(), room.bottom() + 1 - size.height())));
    }
    return topLeft;
}

void popupLeftwards(QMenu* menu, const QPoint& topRight) { menu->popup(leftwards(menu, topRight)); }

} // namespace MenuPlacement
