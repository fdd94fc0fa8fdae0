#pragma once

#include <QString>
#include <QStringList>

// The 114 sura names as the sura list shows them (with their vowel marks), and their plain form
// (the eight diacritics removed), which is the name the tables use for look-ups.
QString suraListName(int sura); // 1..114; empty outside
QString plainSuraName(int sura); // 1..114; empty outside
QStringList suraListNames(); // in Quran order
