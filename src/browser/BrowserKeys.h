#pragma once

#include <QStringView>
#include <functional>

class QAction;
class QWidget;
class TFrmBrowser;

// The browser's keys: an action per command of the key table (src/reader/Shortcuts), added to
// the window so that its key works wherever the focus is in it, and the keys shown in the menu
// items and the hints of the buttons that do the same.
namespace BrowserKeys {

// Adds to the window an action named "<id>Action" with the keys of the row `id` that runs `run`.
// A command that has a menu item binds that item instead (Shortcuts::bind and addAction).
QAction* addCommand(QWidget* window, QStringView id, std::function<void()> run);
// The action of a command added before; nullptr when there is none.
QAction* command(const QWidget* window, QStringView id);

// The browser's own moves, windows and commands.
void install(TFrmBrowser* browser);

} // namespace BrowserKeys
