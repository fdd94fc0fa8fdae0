#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class DBLookupCombo;

// The go-to panel's sura box takes what the reader types: a sura's name, blind to its marks,
// its alef forms and the final taa or yaa, whole or in part, or its number. attach() makes the
// box editable, with a list of the names that hold what is typed; pick() chooses the sura the
// typed text stands for.
namespace SuraPicker {

void attach(DBLookupCombo* box);
// Chooses the entry; false (the box unchanged) when the text stands for no sura or for more
// than one.
bool pick(DBLookupCombo* box);

// The index among `names` that `typed` stands for, or -1: a number (matched against
// `numbers`, the sura number of each name), else the one name equal once folded, else the one
// that starts so, else the one that holds it.
int match(const QStringList& names, const QList<int>& numbers, const QString& typed);
QString fold(const QString& text);

} // namespace SuraPicker
