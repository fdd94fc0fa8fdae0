#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringView>

class QAction;
class QWidget;

// The one table of the program's keys. Every move, window and command of the browser has a row
// here; the browser binds its actions to the rows by id, menu items and hints show the keys from
// here, and the help page "اختصارات لوحة المفاتيح" lists the same rows. A feature that adds a
// command adds its row here (an id in lower camel case, the Arabic title the help page shows,
// and its keys), so that no key is given twice.
//
// Arrows follow the right-to-left sense of the window: Left goes forward (the next aya, the
// next sura, forward in the history), Right goes back.
namespace Shortcuts {

struct Key {
    QString id;
    QString title; // as the help page and the hints name the command
    QList<QKeySequence> keys; // the first is the one shown
};

// Every row, in the order of the help page.
const QList<Key>& table();
// The row of a command; nullptr for an id the table does not have.
const Key* find(QStringView id);
QList<QKeySequence> keysOf(QStringView id);
// The key shown for a command, in the portable form ("Ctrl+D"); empty when it has none.
QString keyText(QStringView id);
// A hint with the command's key after it: "علامة على الآية (Ctrl+D)".
QString hintWithKey(const QString& hint, QStringView id);

// Gives an action the keys of its row (for the window it is added to) and shows the key in its
// hint; the action's own text stays as it is, and a menu shows the key beside it.
void bind(QAction* action, QStringView id);
// Shows the command's key in the hint of a button or field.
void showInHint(QWidget* widget, QStringView id);

} // namespace Shortcuts
