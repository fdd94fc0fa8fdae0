#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <Qt>

// The languages a translation of the meaning may be in: the code it is stored under (ISO 639-1,
// or "translit" for the Latin transliteration of the Arabic), its name in Arabic for the
// language choice, the direction it is written in and a face that has its script.
struct TranslationLanguage {
    QString code;
    QString arabicName;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QString fontFamily;
};

const QList<TranslationLanguage>& translationLanguages();
// The language of a code, matched without regard to case; nullptr when the code is unknown.
const TranslationLanguage* translationLanguage(QStringView code);
