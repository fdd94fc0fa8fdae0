#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Letter-form folding ("مطابقة مرنة للحروف"): the forms of a letter that readers write for one
// another compare equal. The alef forms أ إ آ ٱ become ا, ى becomes ي, ة becomes ه, ؤ becomes و,
// ئ becomes ي, and the tatweel ـ is removed. Nothing else changes: the hamza ء alone, the marks
// and every other character stay as they are. Folding applies to both sides of a comparison,
// after the marks are dealt with as the search would without it.
namespace LetterFolding {

// The letter a character folds to; a tatweel gives a null character (it is removed).
QChar foldedLetter(QChar ch);

QString fold(const QString& text);

// The same, with the position in `text` of each character of the folded text (so that a
// match found in the folded text marks the stored letters it covers).
QString fold(const QString& text, QList<int>& origin);

// The same on UTF-8 text, as the table store holds it.
QByteArray foldUtf8(QByteArrayView text);

// Makes fold_letters(text) known to every store connection opened from now on; the Quran
// search compares fold_letters(field) with a folded pattern. Idempotent; done once at start-up
// too, before any connection opens.
void registerSqlFunction();

// The name of that SQL function.
inline constexpr const char* sqlFunction = "fold_letters";

} // namespace LetterFolding
