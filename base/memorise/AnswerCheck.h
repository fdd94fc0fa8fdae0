#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// An aya written from memory compared word by word with the aya itself.
//
// The words are aligned by the least number of word edits (a word wrong, missing or extra),
// so that one forgotten word does not make every word after it wrong. Among alignments of
// the same cost the one with the most right words wins, so two words written in swapped
// order keep one of them right. Without marks the comparison is blind to the vowel marks,
// the tatweel and the hamza and madda forms of alef; with marks the marks and the alef forms
// count (in canonical order, so that shadda and its vowel may be typed either way round),
// but not the sukun, the dagger alef or the small Quranic signs, which the text itself leaves
// out; the tatweel is always passed over.
struct CheckedWord {
    enum Kind { Right, Wrong, Missing, Extra };
    Kind kind;
    QString written; // as the reader wrote it; empty for a missing word
    QString expected; // the aya's word; empty for an extra word
};

struct AnswerCheck {
    QList<CheckedWord> words; // in the order of the aya, extra words where they were written
    int right = 0;
    int total = 0; // words of the aya

    // Whether the answer counts as known for the review: at least nine words in ten right.
    bool passed() const { return total > 0 && right * 10 >= total * 9; }

    static AnswerCheck compare(const QString& aya, const QString& answer, bool withMarks);

    // The words of a text: runs between blanks that hold a letter (a lone sign is no word).
    static QStringList wordsOf(const QString& text);
    // The form a word is compared in.
    static QString comparable(const QString& word, bool withMarks);
    // "ok", "wrong", "missing" or "extra".
    static QString kindName(CheckedWord::Kind kind);
};

// A number in Arabic-Indic digits, for what the reader is shown.
QString arabicIndicNumber(int n);
