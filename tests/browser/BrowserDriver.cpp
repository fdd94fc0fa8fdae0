/*
 * Builds key and mouse events on the stack and hands them over with sendEvent, which returns only
 * once they have been delivered and handled. A caller can therefore check the result on its next
 * line without running the event loop. The functions keep no state between calls.
 */
#include "browser/BrowserDriver.h"

#include "platform/widgets/PageControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>

namespace BrowserDriver {

void typeInto(QLineEdit* field, const QString& text)
{
    // With everything selected, the first key typed replaces the old text, and Delete alone
    // empties the field.
    field->selectAll();
    if (text.isEmpty()) {
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(field, &del);
        return;
    }
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

void pressEnter(QLineEdit* field)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(field, &press);
}

void clickTab(PageControl* pages, int index)
{
    QTabBar* bar = pages->tabBar();
    const QPoint at = bar->tabRect(index).center();
    const QPoint global = bar->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
}

void pressOn(QWidget* viewport, const QPoint& point, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, point, viewport->mapToGlobal(point), button, button,
        Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, viewport->mapToGlobal(point), button, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

bool isInFront(QWidget* widget)
{
    QWidget* parent = widget->parentWidget();
    // childAt gives the deepest widget at the point, perhaps a view's viewport, so the loop climbs
    // to the direct child of parent before comparing. Hidden widgets are not found. The widget
    // must have a parent.
    QWidget* seen = parent->childAt(widget->geometry().center());
    while (seen && seen != widget && seen->parentWidget() != parent)
        seen = seen->parentWidget();
    return seen == widget;
}

} // namespace BrowserDriver
