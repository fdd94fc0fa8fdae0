#include "search/TypedResultLine.h"

#include "search/TextRoutines.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// 1-based position of part in text, 0 when absent or when either is empty.
int pos(const QString& part, const QString& text)
{
    if (part.isEmpty() || text.isEmpty())
        return 0;
    return int(text.indexOf(part)) + 1;
}

// The characters from 1-based position `from` on, `count` of them; a start before the text
// counts from its first character, and a count of 0 or less gives nothing.
QString copy(const QString& text, int from, int count)
{
    if (from < 1)
        from = 1;
    if (count <= 0 || from > text.size())
        return {};
    return text.mid(from - 1, count);
}

QString from(const QString& text, int position) { return copy(text, position, int(text.size())); }

// The sentence separators, in the order they are tried.
const QString kSeparators[] = { u":"_s, u"\u060C"_s, u"."_s };

} // namespace

QString TypedResultLine::pattern(const QString& term, bool exact)
{
    const QString t = TextRoutines::trimmedText(term);
    return exact ? u' ' + t + u' ' : t;
}

std::optional<QString> TypedResultLine::build(
    const QString& field, const QString& pattern, bool exact)
{
    using TextRoutines::trimmedText;
    if (pattern.isEmpty())
        return std::nullopt;
    const QString c = TextRoutines::CleanSearchText(field);
    const int p = pos(pattern, u' ' + c + u' ');
    if (p == 0)
        return std::nullopt;

    // The sentence starts after whichever separator, taken at its first occurrence, comes last
    // before the match. p counts in the spaced text and q in the cleaned one, so a separator
    // at the match's own first character still counts as before it.
    int s = 0;
    for (const QString& separator : kSeparators) {
        const int q = pos(separator, c);
        if (q != 0 && q < p && q > s)
            s = q;
    }
    const QString s1 = from(c, s + 1);
    const int p1 = pos(pattern, s1);
    int e = int(s1.size()) + 1;
    for (const QString& separator : kSeparators) {
        const int q = pos(separator, s1);
        if (q > p1 && q < e)
            e = q;
    }
    const QString s2 = copy(s1, 1, e - 1);
    const QString line = u' ' + TextRoutines::CleanStoredText(s2) + u' ';

    const int p2 = pos(pattern, line);
    QString match, before, after;
    if (exact) {
        match = pattern;
        before = copy(line, 1, pos(match, line) - 1);
        after = from(line, p2 + int(pattern.size()));
    } else {
        // The whole word the match begins in, with the blank before it.
        const QString pre = copy(line, 1, p2 - 1);
        int b = TextRoutines::LastPos(u" "_s, pre);
        if (b == 0)
            b = int(pre.size()) + 1;
        if (b == p2)
            b = 1;
        int r = TextRoutines::PosFrom(u" "_s, line, p2);
        if (r == 0)
            r = int(line.size()) - p2 + 1;
        const int end = p2 + r;
        match = copy(line, b, end - b);
        before = copy(line, 1, pos(match, line) - 1);
        after = from(line, end);
    }

    const QString bracketed = u" [ "_s + trimmedText(match) + u" ]"_s;
    if (trimmedText(before).size() + bracketed.size() > maxLeadLength)
        before = u"... "_s;
    return trimmedText(before) + bracketed + u' ' + trimmedText(after) + u" ... "_s;
}
