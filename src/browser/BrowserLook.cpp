/*
 * Holds one palette, one button face and one calm style for scroll bars and menus, for the parts
 * of the browser window to draw on. Each colour function passes a fixed RGB value through
 * NightLook at every call, fills and lines by tone and text colours by toneInk, so a stored result
 * does not follow a later change of look. The two calm functions set literal colours in a style
 * sheet that replaces the widget's earlier one.
 */
#include "browser/BrowserLook.h"
#include "platform/widgets/NightLook.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

namespace BrowserLook {

QColor windowColour() { return NightLook::tone(QColor(254, 247, 228)); }
QColor frameColour() { return NightLook::tone(QColor(176, 141, 87)); }
QColor maroon() { return NightLook::toneInk(QColor(128, 0, 0)); }
QColor ink() { return NightLook::toneInk(QColor(90, 59, 18)); }
QColor pageColour() { return NightLook::tone(QColor(255, 253, 246)); }

QFont arabicFont(const QString& family, int pixels, bool bold)
{
    QFont font(family);
    // The size is in pixels, not points, so it does not grow with the screen's DPI and captions
    // keep fitting the fixed pixel geometry that makeButton is given.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont buttonFont() { return arabicFont(QStringLiteral("Simplified Arabic"), 14, true); }

void setTextColour(QWidget* widget, const QColor& colour) { NightLook::setTextColour(widget, colour); }

void calmScrollBars(QAbstractScrollArea* area)
{
    // Built at the first call and shared afterwards. The zero-sized add-line and sub-line parts
    // are what removes the arrows, and the 24px minimum keeps the handle easy to grab in a long
    // text.
    static const QString sheet = QStringLiteral(
        "QScrollBar:vertical { background: rgb(246,236,210); width: 9px; margin: 2px 0; border-radius: 4px; }"
        "QScrollBar::handle:vertical { background: rgb(196,172,112); min-height: 24px; border-radius: 4px; }"
        "QScrollBar::handle:vertical:hover { background: rgb(160,132,70); }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; border: none; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
        "QScrollBar:horizontal { background: rgb(246,236,210); height: 9px; margin: 0 2px; border-radius: "
        "4px; }"
        "QScrollBar::handle:horizontal { background: rgb(196,172,112); min-width: 24px; border-radius: 4px; }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; border: none; }"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }");
    area->verticalScrollBar()->setStyleSheet(sheet);
    area->horizontalScrollBar()->setStyleSheet(sheet);
}

void calmMenu(QMenu* menu)
{
    // The disabled rule has to come after the selected one: both apply to a disabled item under
    // the mouse, and the later rule wins, so such an item is not painted gold.
    menu->setStyleSheet(QStringLiteral(
        "QMenu { background: rgb(255,252,242); border: 1px solid rgb(176,160,104); padding: 4px 2px; }"
        "QMenu::item { padding: 5px 22px 5px 22px; color: rgb(60,44,24); border-radius: 3px; }"
        "QMenu::item:selected { background: rgb(236,220,170); color: rgb(110,0,0); }"
        "QMenu::item:disabled { color: rgb(175,165,145); background: transparent; }"
        "QMenu::separator { height: 1px; background: rgb(222,208,166); margin: 4px 10px; }"));
}

} // namespace BrowserLook
