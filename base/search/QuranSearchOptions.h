#pragma once

#include <QString>
#include <QStringList>

// The three ways the Quran text search compares a query with the aya text.
enum class SearchMatchMode {
    ExactWord, // "بحث مطابق/كلمة": each item must stand as a whole word (or words)
    PartOfWord, // "بحث جزئي/كلمة": each item anywhere, inside words too
    Phrase, // "بحث جملة": the whole query, as typed, is the one item
};

// The choices of the search window that shape one Quran text search.
struct QuranSearchOptions {
    SearchMatchMode mode = SearchMatchMode::ExactWord;
    bool joinWithOr = false; // "[ أو ]"; otherwise every item must match ("[ و ]")
    bool withMarks = false; // "بحث بالتشكيل": compare the text with its vowel marks
    int suraNum = 0; // "السورة الحالية": only this sura when > 0
    bool countRepeats = false; // "موافقات بالتكرار"
    // "مطابقة مرنة للحروف": the letter forms folded on both sides (LetterFolding).
    bool fold = false;
    // "مع السوابق": in the exact-word mode without marks, the first word of each item also
    // matches with an attached particle (AttachedParticles).
    bool prefixes = false;
};

// What a typed query becomes before it reaches the table store. Computed without touching any
// table, so the window can show the effective options and the tests can read the statement.
struct QuranSearchPlan {
    bool runs = false; // false: the query is blank and nothing happens

    // The options as the search applies them: a dash in the query forces the part-of-word
    // mode, a query without marks turns the marks option off. The window shows these.
    QuranSearchOptions effective;
    bool switchedToPartOfWord = false;
    bool marksSwitchedOff = false;

    QStringList items; // after the dash rules, before the spaces of the exact-word mode
    QString comparedField; // "Ayat" or "Ayatforsrch"
    // The LIKE patterns, bound as :p1, :p2, ...: one per item, or with the particles one per
    // form of each item (patternsOfItem says how many belong to each item, in order).
    QStringList patterns;
    QList<int> patternsOfItem;
    QString sql; // the statement; the text of the query never appears in it

    // The item whose occurrences "موافقات بالتكرار" counts: the first item after the dash
    // rules, without the spaces of the exact-word mode.
    QString repeatItem() const { return items.value(0); }
};
