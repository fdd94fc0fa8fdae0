#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

class TranslationTexts;

struct TranslationMatch {
    int id = 0;
    int sura = 0;
    int aya = 0;
    QString text; // the translation line as stored
    QVector<QPair<int, int>> marks; // (start, length) of each match in `text`
};

// Finds a term in one translation, blind to case and to Latin diacritics (both sides folded by
// TranslationFold), as a whole word or as part of a word; several words are one phrase. The
// matches come in Quran order, each with the places to mark.
QList<TranslationMatch> searchTranslation(const TranslationTexts& texts, const QString& term, bool wholeWord);
