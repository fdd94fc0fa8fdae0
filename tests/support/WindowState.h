#pragma once
#include <QList>
#include <QSet>
#include <QString>

class QWidget;

// What a reader can see of a window's named controls, one line a control: whether it is
// shown and enabled, where it stands and what it says (long texts as a digest of their
// formatted form, so colouring counts too).
QString controlState(const QWidget* window, const QWidget* w);
QList<const QWidget*> namedControls(const QWidget* window);
// The state of the window's named controls; with `only`, of those named there.
QString windowState(const QWidget* window, const QSet<QString>* only = nullptr);
