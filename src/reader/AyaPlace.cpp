/*
 * Writes a sura and aya as Arabic text and folds text for searching.
 */
#include "reader/AyaPlace.h"

#include "store/SuraNames.h"

QString arabicDigits(int number)
{
    QString digits = QString::number(number);
    for (QChar& c : digits) {
        // Only 0 to 9 are moved, so a minus sign stays: '7' gives 0x0660 + 7, U+0667.
        if (c >= u'0' && c <= u'9')
            c = QChar(char16_t(0x0660 + (c.unicode() - u'0')));
    }
    return digits;
}

QString AyaPlace::reference() const { return plainSuraName(sura) + QStringLiteral(": ") + arabicDigits(aya); }

QString AyaPlace::heading() const
{
    return QStringLiteral("سورة ") + plainSuraName(sura) + u' ' + arabicDigits(aya);
}

QString foldedForSearch(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool mark = (u >= 0x064B && u <= 0x065F) || u == 0x0670 || (u >= 0x0610 && u <= 0x061A)
            || (u >= 0x06D6 && u <= 0x06ED) || u == 0x0640;
        if (mark)
            continue;
        // Alef with madda, hamza above, hamza below or wasla becomes bare alef, so "أحمد" and
        // "احمد" compare equal once both are folded.
        if (u == 0x0622 || u == 0x0623 || u == 0x0625 || u == 0x0671)
            out += QChar(0x0627);
        else
            out += c.toCaseFolded();
    }
    return out;
}
