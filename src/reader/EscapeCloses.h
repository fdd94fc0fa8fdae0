#pragma once

class QWidget;

// Esc closes every secondary window of the program (all but the main window and the browser),
// as its own "X" does. One filter over the whole program gives each such window the key of the
// key table's "closeSecondary" row when it is first shown, so that a window made later (the
// page view, the downloads, the print preview) has it too. The key is the window's shortcut:
// an open list of a combo box, a completer's list or a menu (popups) closes first, and an
// editor inside a list cancels its edit, before the window is concerned.
namespace EscapeCloses {

void install();
// Whether Esc closes this window.
bool closesOnEscape(const QWidget* window);

} // namespace EscapeCloses
