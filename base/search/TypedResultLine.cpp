#include "search/TypedResultLine.h"

#include "search/LetterFolding.h"
#include "search/TextRoutines.h"

#include <algorithm>
#include <cstring>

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

namespace {

// Where the line of a cleaned text lies: its sentence s2 = copy(s1, 1, e - 1) with s1 the text
// after position s. The cleaned text may be a leading part of the whole cleaned field (complete
// false); then the answer holds only when the whole field would give the same, and
// needsMore says that a longer part must be tried.
struct Sentence {
    bool found = false;
    bool needsMore = false;
    bool partial = false; // the sentence runs on past the part of the field cleaned so far
    QString s1;
    int e = 0;
};

Sentence findSentence(const QString& c, bool complete, const QString& pattern,
    bool restWithoutSeparator = false)
{
    Sentence out;
    // A match found in a leading part is the first of the whole text too, as long as it does
    // not lean on the blank added after the end.
    const int p = complete ? pos(pattern, u' ' + c + u' ') : pos(pattern, u' ' + c);
    if (p == 0) {
        out.needsMore = !complete;
        return out;
    }

    // The sentence starts after whichever separator, taken at its first occurrence, comes last
    // before the match. p counts in the spaced text and q in the cleaned one, so a separator
    // at the match's own first character still counts as before it. A separator missing from
    // a leading part first occurs after its end, which is after the match.
    int s = 0;
    for (const QString& separator : kSeparators) {
        const int q = pos(separator, c);
        if (q != 0 && q < p && q > s)
            s = q;
    }
    out.s1 = from(c, s + 1);
    const int p1 = pos(pattern, out.s1);
    if (p1 == 0 && !complete) {
        out.needsMore = true;
        return out;
    }
    // It ends at the nearest separator after the match; when a leading part shows none, one
    // may still come later.
    int e = int(out.s1.size()) + 1;
    bool bounded = false;
    for (const QString& separator : kSeparators) {
        const int q = pos(separator, out.s1);
        if (q > p1 && q < e) {
            e = q;
            bounded = true;
        }
    }
    if (!bounded && !complete) {
        // With no separator in the rest of the field either, the sentence runs to the end;
        // whether this part holds enough of it is for the line to say.
        if (!restWithoutSeparator) {
            out.needsMore = true;
            return out;
        }
        out.partial = true;
    }
    out.found = true;
    out.e = e;
    return out;
}

} // namespace

namespace {

// The line from the sentence that holds the first match. For a sentence that runs on past
// the part cleaned (partial), the line is given only when its first `width` characters are
// sure: the text after the match has begun and the line is that long already; otherwise
// *needsMore is set.
std::optional<QString> lineOf(const Sentence& sentence, const QString& pattern, bool exact, int width = 0,
    bool* needsMore = nullptr);

// The last byte offset of a sentence separator (":", "." or the Arabic comma) in UTF-8
// text, or -1. Cleaning never makes one of them out of anything else.
qsizetype lastSeparator(QByteArrayView utf8)
{
    const char* const d = utf8.data();
    const size_t n = size_t(utf8.size());
    qsizetype last = -1;
    // An empty view may have no data at all, and memrchr must not be handed a null pointer.
    if (n == 0)
        return last;
    for (const int c : { ':', '.' }) {
        if (const void* hit = memrchr(d, c, n))
            last = std::max(last, qsizetype(static_cast<const char*>(hit) - d));
    }
    for (size_t end = n; end > size_t(std::max<qsizetype>(last, 0));) {
        const void* hit = memrchr(d, 0x8C, end);
        if (!hit)
            break;
        const qsizetype i = static_cast<const char*>(hit) - d;
        if (i > 0 && d[i - 1] == '\xD8') {
            last = std::max(last, i - 1);
            break;
        }
        end = size_t(i);
    }
    return last;
}

} // namespace

std::optional<QString> TypedResultLine::build(const QString& field, const QString& pattern, bool exact)
{
    if (pattern.isEmpty())
        return std::nullopt;
    // Cleaning keeps no state beyond the blanks it holds back, so the cleaned form of the
    // field's first characters is the first part of the whole cleaned field. The line needs
    // only the text up to the end of the sentence that holds the first match: a long memo is
    // cleaned a part at a time, longer each time, until that end is in view.
    Sentence sentence;
    for (qsizetype part = 2048;; part *= 4) {
        const bool complete = part >= field.size();
        const QString c = TextRoutines::CleanSearchText(complete ? field : field.left(part));
        sentence = findSentence(c, complete, pattern);
        if (!sentence.needsMore)
            break;
    }
    return lineOf(sentence, pattern, exact);
}

namespace {

// The same steps on views of one cleaned buffer, for the search over every record: the only
// strings made are the line's cleaned sentence and the line itself.

constexpr char16_t kSeparatorChars[] = { u':', u'\u060C', u'.' };

int posOf(QChar ch, QStringView text) { return int(text.indexOf(ch)) + 1; }

int posOf(QStringView part, QStringView text)
{
    if (part.isEmpty() || text.isEmpty())
        return 0;
    return int(text.indexOf(part)) + 1;
}

QStringView copyOf(QStringView text, int from, int count)
{
    if (from < 1)
        from = 1;
    if (count <= 0 || from > text.size())
        return {};
    return text.mid(from - 1, count);
}

QStringView fromOf(QStringView text, int position) { return copyOf(text, position, int(text.size())); }

QStringView trimmedOf(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

// Finds the pattern as it is, or with the letter forms folded on both sides; a match found in
// folded text is given in the text's own characters (its start and how many it covers).
class PatternFinder {
public:
    PatternFinder(const QString& pattern, bool fold)
        : m_pattern(pattern)
        , m_fold(fold)
    {
        if (fold)
            m_folded = LetterFolding::fold(pattern);
    }

    QStringView pattern() const { return m_pattern; }

    // 1-based position of the first match in text, 0 when none; *length its length there.
    // None starts before index `from` (0-based) when it is given.
    int find(QStringView text, int* length, qsizetype from = 0) const
    {
        if (!m_fold) {
            *length = int(m_pattern.size());
            if (m_pattern.isEmpty() || text.isEmpty())
                return 0;
            return int(text.indexOf(m_pattern, from)) + 1;
        }
        if (m_folded.isEmpty() || text.isEmpty())
            return 0;
        const QString folded = LetterFolding::fold(text.toString(), m_origin);
        const qsizetype at = folded.indexOf(m_folded);
        if (at < 0)
            return 0;
        const int first = m_origin[at];
        *length = m_origin[at + m_folded.size() - 1] - first + 1;
        return first + 1;
    }

private:
    QString m_pattern;
    bool m_fold;
    QString m_folded;
    mutable QList<int> m_origin;
};

struct SentenceView {
    bool found = false;
    bool needsMore = false;
    bool partial = false;
    QStringView s1;
    int e = 0;
    int firstSeparator = 0; // the first separator in s1 (1-based), 0: none
};

// findSentence on views: spaced is the cleaned text c with a blank before it (and after it
// when complete).
SentenceView findSentenceView(QStringView spaced, QStringView c, bool complete, const PatternFinder& finder,
    bool restWithoutSeparator)
{
    SentenceView out;
    int length = 0;
    const int p = finder.find(spaced, &length);
    if (p == 0) {
        out.needsMore = !complete;
        return out;
    }
    int s = 0;
    for (const char16_t separator : kSeparatorChars) {
        const int q = posOf(QChar(separator), c);
        if (q != 0 && q < p && q > s)
            s = q;
    }
    out.s1 = fromOf(c, s + 1);
    // A match in s1 at index j stands in the spaced text at s + j + 1, so not before p - 1.
    const int p1 = finder.find(out.s1, &length, std::max(0, p - 2 - s));
    if (p1 == 0 && !complete) {
        out.needsMore = true;
        return out;
    }
    int e = int(out.s1.size()) + 1;
    bool bounded = false;
    for (const char16_t separator : kSeparatorChars) {
        const int q = posOf(QChar(separator), out.s1);
        if (q > p1 && q < e) {
            e = q;
            bounded = true;
        }
        if (q != 0 && (out.firstSeparator == 0 || q < out.firstSeparator))
            out.firstSeparator = q;
    }
    if (!bounded && !complete) {
        if (!restWithoutSeparator) {
            out.needsMore = true;
            return out;
        }
        out.partial = true;
    }
    out.found = true;
    out.e = e;
    return out;
}

// lineOf on views; with a width, the line comes back cut to its first width characters.
std::optional<QString> lineOfView(const SentenceView& sentence, const PatternFinder& finder, bool exact,
    int width, bool* needsMore)
{
    if (!sentence.found)
        return std::nullopt;
    // The sentence is cleaned text already; cleaning it for the line changes only what stands
    // around a separator (which it turns into blanks) and the blanks at its ends.
    const QStringView s2 = copyOf(sentence.s1, 1, sentence.e - 1);
    const bool plain = sentence.firstSeparator == 0 || sentence.firstSeparator >= sentence.e;
    const QString cleaned = plain ? QString() : TextRoutines::CleanStoredText(s2);
    const QStringView stored = plain ? trimmedOf(s2) : QStringView(cleaned);
    QString lineText;
    lineText.reserve(stored.size() + 2);
    lineText += u' ';
    lineText += stored;
    lineText += u' ';
    const QStringView line(lineText);

    int length = 0;
    const int p2 = finder.find(line, &length);
    QStringView match, before, after;
    if (exact) {
        // The pattern itself, or with folding the stored letters that it matched.
        if (p2 > 0) {
            match = line.mid(p2 - 1, length);
            before = copyOf(line, 1, p2 - 1);
        } else {
            match = finder.pattern();
            length = int(match.size());
            before = copyOf(line, 1, posOf(match, line) - 1);
        }
        after = fromOf(line, p2 + length);
    } else {
        const QStringView pre = copyOf(line, 1, p2 - 1);
        int b = pre.isEmpty() ? 0 : int(pre.lastIndexOf(u' ')) + 1;
        if (b == 0)
            b = int(pre.size()) + 1;
        if (b == p2)
            b = 1;
        int r = 0;
        const qsizetype from = std::max(p2, 0);
        if (from < line.size()) {
            const qsizetype at = line.indexOf(u' ', from);
            if (at >= 0)
                r = int(at + 1 - p2);
        }
        if (r == 0)
            r = int(line.size()) - p2 + 1;
        const int end = p2 + r;
        match = copyOf(line, b, end - b);
        before = copyOf(line, 1, posOf(match, line) - 1);
        after = fromOf(line, end);
    }

    const QStringView trimmedMatch = trimmedOf(match);
    QStringView trimmedBefore = trimmedOf(before);
    const qsizetype bracketed = 3 + trimmedMatch.size() + 2; // " [ " match " ]"
    if (trimmedBefore.size() + bracketed > TypedResultLine::maxLeadLength)
        trimmedBefore = u"...";
    QStringView trimmedAfter = trimmedOf(after);
    const qsizetype leadLength = trimmedBefore.size() + bracketed + 1 + trimmedAfter.size();
    if (sentence.partial && (p2 == 0 || trimmedAfter.isEmpty() || leadLength < width)) {
        *needsMore = true;
        return std::nullopt;
    }
    if (width > 0)
        trimmedAfter = trimmedAfter.first(std::min<qsizetype>(trimmedAfter.size(), width));
    QString out;
    out.reserve(trimmedBefore.size() + bracketed + 1 + trimmedAfter.size() + 5);
    out += trimmedBefore;
    out += u" [ ";
    out += trimmedMatch;
    out += u" ] ";
    out += trimmedAfter;
    out += u" ... ";
    if (width > 0 && out.size() > width)
        out.truncate(width);
    return out;
}

} // namespace

std::optional<QString> TypedResultLine::build(QByteArrayView utf8, const QString& pattern, bool exact,
    int width, qsizetype hint, bool fold)
{
    if (pattern.isEmpty())
        return std::nullopt;
    // The same, cleaning from the store's text only a leading part: the first match of a term
    // found in most records mostly lies well before the end of a long memo, and only the
    // line's first `width` characters are kept. The part starts past the hint (where the
    // match may begin) and grows until it is enough; it ends on a whole character.
    const PatternFinder finder(pattern, fold);
    const qsizetype last = width > 0 ? lastSeparator(utf8) : utf8.size();
    thread_local QString buffer;
    // The line needs the match and about a line's width after it (two bytes a letter).
    const qsizetype after = 2 * (pattern.size() + std::max(width, 100)) + 64;
    for (qsizetype part = std::max<qsizetype>(hint, 128) + after;; part *= 2) {
        qsizetype bytes = std::min(part, utf8.size());
        while (bytes < utf8.size() && bytes > 0 && (quint8(utf8[bytes]) & 0xC0) == 0x80)
            --bytes;
        const bool complete = bytes >= utf8.size();
        buffer.truncate(0);
        buffer += u' ';
        TextRoutines::appendCleanSearchText(utf8.first(bytes), buffer);
        const qsizetype cleaned = buffer.size() - 1;
        if (complete)
            buffer += u' ';
        const QStringView spaced(buffer);
        const SentenceView sentence = findSentenceView(spaced, spaced.mid(1, cleaned), complete, finder,
            last < bytes);
        if (sentence.needsMore)
            continue;
        bool needsMore = false;
        std::optional<QString> line = lineOfView(sentence, finder, exact, width, &needsMore);
        if (!needsMore)
            return line;
    }
}

namespace {

std::optional<QString> lineOf(const Sentence& sentence, const QString& pattern, bool exact, int width,
    bool* needsMore)
{
    using TextRoutines::trimmedText;
    if (!sentence.found)
        return std::nullopt;
    const QString& s1 = sentence.s1;
    const int e = sentence.e;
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
    if (trimmedText(before).size() + bracketed.size() > TypedResultLine::maxLeadLength)
        before = u"... "_s;
    const QString lead = trimmedText(before) + bracketed + u' ' + trimmedText(after);
    if (sentence.partial) {
        // The line of the part is a leading part of the whole field's line, up to the
        // blanks trimmed at its end, once the match has ended (the text after it begun).
        if (p2 == 0 || trimmedText(after).isEmpty() || lead.size() < width) {
            *needsMore = true;
            return std::nullopt;
        }
    }
    return lead + u" ... "_s;
}

} // namespace
