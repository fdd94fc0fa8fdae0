#pragma once

#include <QString>

// A place in the Quran by sura and aya, the key of the reader's notes, bookmarks and history.
struct AyaPlace {
    int sura = 0;
    int aya = 0;

    bool isValid() const { return sura >= 1 && sura <= 114 && aya >= 1; }
    // Orders places as the Quran does.
    int key() const { return sura * 1000 + aya; }
    static AyaPlace fromKey(int key) { return { key / 1000, key % 1000 }; }
    friend bool operator==(const AyaPlace&, const AyaPlace&) = default;
    friend bool operator<(const AyaPlace& a, const AyaPlace& b) { return a.key() < b.key(); }

    // "البقرة: ٢٥٥", the sura by its plain name and the aya in Arabic-Indic digits.
    QString reference() const;
    // "سورة البقرة ٢٥٥", a heading.
    QString heading() const;
};

// Western digits as Arabic-Indic ones (٠١٢٣٤٥٦٧٨٩).
QString arabicDigits(int number);

// A text as the reader's searches compare it: the vowel marks, the Quranic marks and the tatweel
// removed, the alef forms written as a bare alef, and Latin letters in one case.
QString foldedForSearch(const QString& text);
