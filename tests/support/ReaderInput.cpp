/*
 * Builds key presses and delivers them with sendEvent(), which returns after the widget has
 * handled them, so callers can check the result at once.
 */
#include "support/ReaderInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace ReaderInput {

void key(QWidget* w, int code, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

void typeInto(QLineEdit* field, const QString& text)
{
    field->selectAll();
    key(field, Qt::Key_Delete);
    // The code is unknown; the text carries the character.
    for (QChar c : text)
        key(field, Qt::Key_unknown, QString(c));
}

void pressEnter(QLineEdit* field) { key(field, Qt::Key_Return, QStringLiteral("\r")); }

} // namespace ReaderInput
