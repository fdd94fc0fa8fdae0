#pragma once

#include <QString>
#include <QVector>

// The form translations are compared in: compatibility decomposition (NFKD) with every mark
// dropped, then case folded, so that "Musa", "Mūsā" and "MUSA" are one word. Used for the stored
// search copy of a translation and for the term searched for.
namespace TranslationFold {

// The folded text; `origin`, when given, receives for each folded character the position in
// `text` it came from, so that a match found in the folded text can be marked in the original.
QString fold(const QString& text, QVector<int>* origin = nullptr);

// A character that belongs to a word (letters and digits of any script).
inline bool isWordChar(QChar c) { return c.isLetterOrNumber(); }

} // namespace TranslationFold
