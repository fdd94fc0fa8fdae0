/*
 * Folds text one character at a time: ASCII takes a short path, while the rest is decomposed,
 * stripped of marks and case folded. Every folded character is written through one lambda, which
 * keeps the output and the origin list equally long.
 */
#include "search/TranslationFold.h"

namespace TranslationFold {

namespace {

bool isMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

} // namespace

QString fold(const QString& text, QVector<int>* origin)
{
    QString out;
    out.reserve(text.size());
    if (origin) {
        origin->clear();
        origin->reserve(text.size());
    }
    auto put = [&](QChar c, int from) {
        out += c;
        if (origin)
            *origin << from;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Plain ASCII needs no decomposition: the common case of most translations.
        if (c.unicode() < 0x80) {
            put(QChar(c.unicode() >= 'A' && c.unicode() <= 'Z' ? c.unicode() + 32 : c.unicode()), int(i));
            continue;
        }
        // Taken before the index moves past a low surrogate, so a pair maps back to its high half.
        const int from = int(i);
        QString one(c);
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            one += text[++i];
        const QString decomposed = one.normalized(QString::NormalizationForm_KD);
        for (qsizetype k = 0; k < decomposed.size(); ++k) {
            char32_t cp = decomposed[k].unicode();
            qsizetype len = 1;
            if (decomposed[k].isHighSurrogate() && k + 1 < decomposed.size()) {
                cp = QChar::surrogateToUcs4(decomposed[k], decomposed[k + 1]);
                len = 2;
            }
            // One character can give none, one or several: "ū" becomes "u" plus a macron, which is
            // dropped, while the ligature "ﬁ" gives "f" and "i", both with the ligature's origin.
            if (!isMark(cp)) {
                const QString folded = decomposed.mid(k, len).toCaseFolded();
                for (QChar f : folded)
                    put(f, from);
            }
            k += len - 1;
        }
    }
    return out;
}

} // namespace TranslationFold
