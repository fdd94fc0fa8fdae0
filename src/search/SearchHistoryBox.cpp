#include "search/SearchHistoryBox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

SearchHistoryBox::SearchHistoryBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    // The box keeps its own history order; the combo's own insertion on Enter would append
    // duplicates at the end.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxCount(maxEntries);
    setDuplicatesEnabled(false);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &SearchHistoryBox::entered);
}

void SearchHistoryBox::setText(const QString& text) { setEditText(text); }

void SearchHistoryBox::addToHistory()
{
    const QString typed = currentText();
    if (typed.isEmpty())
        return;
    const int cursor = lineEdit()->cursorPosition();
    {
        // Reordering the list must not rewrite the line being typed.
        const QSignalBlocker block(this);
        const int known = findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (known == 0) {
            // already on top
        } else {
            if (known > 0)
                removeItem(known);
            else if (count() >= maxEntries)
                removeItem(count() - 1);
            insertItem(0, typed);
        }
        setCurrentIndex(0);
    }
    setEditText(typed);
    lineEdit()->setCursorPosition(cursor);
}

QStringList SearchHistoryBox::history() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

void SearchHistoryBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Opening the drop-down takes the focus to the list for a moment: that is no leaving.
    if (event->reason() != Qt::PopupFocusReason)
        emit left();
}
