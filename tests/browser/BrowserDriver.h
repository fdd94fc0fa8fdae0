#pragma once
#include <QPoint>
#include <QString>

class PageControl;
class QLineEdit;
class QWidget;

// Drives the browser the way a reader does: keys into fields, presses on tabs and views.
namespace BrowserDriver {

// Replaces the field's text by typing (the field sees key presses, so edits are the reader's).
void typeInto(QLineEdit* field, const QString& text);
void pressEnter(QLineEdit* field);
// A left press and release on the tab of the page.
void clickTab(PageControl* pages, int index);
// A press of the button at a point of a view's viewport.
void pressOn(QWidget* viewport, const QPoint& point, Qt::MouseButton button);
// Whether the widget is the one seen at its own centre inside its parent (the front one of
// views stacked in the same place).
bool isInFront(QWidget* widget);

} // namespace BrowserDriver
