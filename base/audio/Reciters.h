#pragma once

#include <QList>
#include <QString>

// The nineteen reciter/riwaya choices of the recitation menu, in menu order. A choice's number
// is at once the name of its sound folder and, in decimal, its reciter code; its menu item is
// "N" followed by the number + 5. Number 5 has no choice.
struct ReciterItem {
    int number;
    int group; // items of one group stand together between separator lines
    QString caption; // as shown, trailing blanks included
};

const QList<ReciterItem>& reciterItems();
// The object name of the menu item of reciter `number` ("N16" for 11).
QString reciterItemName(int number);
// The caption of reciter `number`; empty when there is no such choice.
QString reciterCaption(int number);

// The name of a stored segment file on disk: its first ".wav", in any case, becomes ".mp3".
QString segmentFileName(const QString& stored);

// The default reciter, and the one a sura without the chosen reciter falls back to.
inline constexpr int defaultReciter = 11;
// The only reciters recorded from sura 5 on.
inline constexpr int fullQuranReciters[] = { 11, 16 };
