#pragma once

#include <QHash>
#include <QPair>
#include <QString>

// What an import needs to know of the Quran tables already in a root: which ayas exist, their
// ids, the text the aya view shows (for marked words given by word), the plain sura names.
struct AyaIndex {
    QHash<QPair<int, int>, int> idOf; // (sura, aya) -> id
    QHash<int, QPair<int, int>> placeOf; // id -> (sura, aya)
    QHash<int, QString> shownText; // id -> the aya text as the aya view shows it
    QHash<int, QString> suraName; // sura -> plain name
    QHash<int, int> ayaCount; // sura -> number of ayas

    // Reads data/AlAyat.DAT of a root; ImportError when the Quran has not been imported yet.
    static AyaIndex read(const QString& dataDir);
};

// The text with every character of code 32 or below removed from both ends, as views show it.
QString trimControls(const QString& text);
