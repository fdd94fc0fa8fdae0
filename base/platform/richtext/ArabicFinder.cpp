#include "platform/richtext/ArabicFinder.h"

#include <vector>

namespace {

bool ignored(QChar c, ArabicFinder::Options options)
{
    if (c.unicode() == ArabicFinder::Tatweel)
        return !(options & ArabicFinder::MatchKashida);
    return !(options & ArabicFinder::MatchDiacritics) && ArabicFinder::isMark(c);
}

QChar folded(QChar c, ArabicFinder::Options options)
{
    if (!(options & ArabicFinder::MatchAlefHamza)) {
        switch (c.unicode()) {
        case 0x0622: // alef with madda
        case 0x0623: // alef with hamza above
        case 0x0625: // alef with hamza below
            return QChar(0x0627);
        default:
            break;
        }
    }
    if (!(options & ArabicFinder::MatchCase))
        return c.toCaseFolded();
    return c;
}

} // namespace

bool ArabicFinder::isMark(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x064B && u <= 0x0652) || (u >= 0x0610 && u <= 0x061A) || (u >= 0x0653 && u <= 0x065F)
        || u == 0x0670 || (u >= 0x06D6 && u <= 0x06ED);
}

ArabicFinder::Match ArabicFinder::find(QStringView text, QStringView query, int from, int to, Options options)
{
    const int size = int(text.size());
    if (to < 0 || to > size)
        to = size;
    if (from < 0)
        from = 0;
    if (from >= to)
        return {};

    QString needle;
    needle.reserve(query.size());
    for (QChar c : query)
        if (!ignored(c, options))
            needle.append(folded(c, options));
    if (needle.isEmpty())
        return {};

    // The searched range with its ignored characters dropped, and where each kept character
    // stood, so that a match in the folded text maps back to positions of the view.
    QString hay;
    hay.reserve(to - from);
    std::vector<int> origin;
    origin.reserve(size_t(to - from));
    for (int i = from; i < to; ++i) {
        const QChar c = text[i];
        if (ignored(c, options))
            continue;
        hay.append(folded(c, options));
        origin.push_back(i);
    }

    const qsizetype at = hay.indexOf(needle, 0, Qt::CaseSensitive);
    if (at < 0)
        return {};
    const int start = origin[size_t(at)];
    int end = origin[size_t(at + needle.size() - 1)] + 1;
    // The marks of the last letter belong to the match; stop at the range's end.
    while (end < to && !(options & MatchDiacritics) && isMark(text[end]))
        ++end;
    return { start, end - start };
}
