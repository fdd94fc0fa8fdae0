/*
 * Renders a window's named child widgets as one line of text, so that two states can be compared
 * as plain strings. windowState gathers the widgets through namedControls, drops those outside the
 * optional name set and joins what controlState writes for each. The window is only read, and
 * nothing is kept between calls.
 */
#include "support/WindowState.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Ten hex digits are the first 40 bits of the digest: enough to tell two texts apart in a
// comparison, and short enough to keep the line readable.
QString shortHash(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(10));
}

} // namespace

QString controlState(const QWidget* window, const QWidget* w)
{
    QString s = w->objectName();
    // isVisibleTo leaves the window's own visibility out, so a control counts as v in a hidden
    // window unless it, or a parent below the window, is hidden.
    s += w->isVisibleTo(window) ? QStringLiteral(" v") : QStringLiteral(" h");
    s += w->isEnabled() ? u'e' : u'd';
    const QRect g = w->geometry();
    s += QStringLiteral(" %1,%2,%3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    if (const auto* label = qobject_cast<const QLabel*>(w))
        s += QStringLiteral(" t=") + label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        s += QStringLiteral(" t=") + button->text()
            + (button->isChecked() ? QStringLiteral(" on") : QStringLiteral(""));
    else if (const auto* line = qobject_cast<const QLineEdit*>(w))
        s += QStringLiteral(" t=") + line->text();
    else if (const auto* combo = qobject_cast<const QComboBox*>(w))
        s += QStringLiteral(" i=%1 t=").arg(combo->currentIndex()) + combo->currentText();
    else if (const auto* rich = qobject_cast<const QTextEdit*>(w))
        s += QStringLiteral(" h=") + shortHash(rich->toHtml());
    else if (const auto* tabs = qobject_cast<const QTabWidget*>(w)) {
        s += QStringLiteral(" i=%1 ").arg(tabs->currentIndex());
        // One digit a tab: three tabs with the first current and the second disabled give " i=0
        // 101".
        for (int i = 0; i < tabs->count(); ++i)
            s += tabs->isTabEnabled(i) ? u'1' : u'0';
    }
    // QListWidget is itself a QAbstractItemView, so it has to be asked for first; otherwise its
    // item texts would shrink to a row count.
    if (const auto* list = qobject_cast<const QListWidget*>(w)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        s += QStringLiteral(" r=%1 ").arg(list->currentRow()) + items.join(u'|');
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
        if (view->model())
            s += QStringLiteral(" n=%1 r=%2").arg(view->model()->rowCount()).arg(view->currentIndex().row());
    }
    return s;
}

QList<const QWidget*> namedControls(const QWidget* window)
{
    QList<const QWidget*> controls;
    for (const QWidget* w : window->findChildren<const QWidget*>()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")))
            controls << w;
    }
    return controls;
}

QString windowState(const QWidget* window, const QSet<QString>* only)
{
    QStringList lines;
    for (const QWidget* w : namedControls(window)) {
        // A null set lets every control through, while an empty set lets none through.
        if (!only || only->contains(w->objectName()))
            lines << controlState(window, w);
    }
    return window->objectName() + u'{' + lines.join(u';') + u'}';
}
