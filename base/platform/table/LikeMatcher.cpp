/*
 * Implements SQL LIKE for SQLite with a pattern that is parsed once and then matched against many
 * texts. The constructor cuts the pattern at "%" into a head, middle pieces and a tail, each a
 * list of steps that skip some characters and then expect a literal. Matching anchors the head at
 * the start, finds the middle pieces from left to right and anchors the tail at the end, so it
 * never has to revisit an earlier piece. Patterns whose bytes cannot be compared directly take a
 * recursive character-by-character path instead. The SQL function keeps the parsed matcher with
 * the running statement.
 */
#include "platform/table/LikeMatcher.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <sqlite3.h>

namespace {

using uchar = unsigned char;

inline uchar lowerAscii(uchar c) { return c >= 'A' && c <= 'Z' ? uchar(c + ('a' - 'A')) : c; }
inline bool isAsciiLetter(uchar c) { return lowerAscii(c) >= 'a' && lowerAscii(c) <= 'z'; }
inline bool isContinuation(uchar c) { return (c & 0xc0) == 0x80; }

// One character forward, as SQLite counts characters: a lead byte and every continuation byte
// after it, or one other byte. -1 at the end of the text.
inline qsizetype nextChar(const uchar* text, qsizetype length, qsizetype at)
{
    if (at >= length)
        return -1;
    if (text[at++] >= 0xc0) {
        while (at < length && isContinuation(text[at]))
            ++at;
    }
    return at;
}

// Gives -1 when the text ends before `count` characters are passed; a count of 0 returns `at`
// unchanged, even at the end.
inline qsizetype skipChars(const uchar* text, qsizetype length, qsizetype at, int count)
{
    for (int i = 0; i < count && at >= 0; ++i)
        at = nextChar(text, length, at);
    return at;
}

// Well-formed UTF-8 holding no character that SQLite reads as U+FFFD: only then do equal
// characters mean equal bytes.
bool bytewiseSafe(QByteArrayView pattern)
{
    const auto* p = reinterpret_cast<const uchar*>(pattern.data());
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n;) {
        const uchar c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        uchar low = 0x80, high = 0xbf; // the allowed range of the second byte
        if (c >= 0xc2 && c <= 0xdf) {
            more = 1;
        } else if (c >= 0xe0 && c <= 0xef) {
            more = 2;
            if (c == 0xe0)
                low = 0xa0; // overlong
            if (c == 0xed)
                high = 0x9f; // surrogates
        } else if (c >= 0xf0 && c <= 0xf4) {
            more = 3;
            if (c == 0xf0)
                low = 0x90;
            if (c == 0xf4)
                high = 0x8f;
        } else {
            // A stray continuation byte, the overlong leads 0xc0 and 0xc1, or a lead above 0xf4.
            return false;
        }
        // The sequence is cut off by the end of the pattern; this test also keeps the reads below
        // within bounds.
        if (i + more >= n)
            return false;
        if (p[i + 1] < low || p[i + 1] > high)
            return false;
        for (int k = 2; k <= more; ++k) {
            if (!isContinuation(p[i + k]))
                return false;
        }
        if (c == 0xef && p[i + 1] == 0xbf && p[i + 2] >= 0xbd)
            return false; // U+FFFD, U+FFFE, U+FFFF
        i += 1 + more;
    }
    return true;
}

// ---- the character-by-character path: SQLite's own reading of the bytes ------------------

uint32_t readChar(const uchar*& z, const uchar* end)
{
    if (z >= end)
        return 0;
    uint32_t c = *z++;
    if (c >= 0xc0) {
        // The payload bits of the lead byte, as SQLite takes them (0xfe and 0xff give none).
        static constexpr uchar payload[] = { 0x1f, 0x0f, 0x07, 0x03, 0x01, 0x00 };
        const int kind = c < 0xe0 ? 0 : c < 0xf0 ? 1 : c < 0xf8 ? 2 : c < 0xfc ? 3 : c < 0xfe ? 4 : 5;
        // For the bytes c3 a9 the lead keeps 0x03, and the loop makes (0x03 << 6) + 0x29 = 0xe9.
        c &= payload[kind];
        while (z < end && isContinuation(*z))
            c = (c << 6) + (0x3f & *z++);
        // Overlong forms, surrogates and U+FFFE/U+FFFF all become U+FFFD, so different byte
        // sequences can compare equal on this path.
        if (c < 0x80 || (c & 0xfffff800) == 0xd800 || (c & 0xfffffffe) == 0xfffe)
            c = 0xfffd;
    }
    return c;
}

// NoWildcardMatch means the text ran out after a "%". An outer "%" that takes still more text
// cannot help then, so the search stops at once instead of trying every split.
enum { Match, NoMatch, NoWildcardMatch };

int compareChars(const uchar* p, const uchar* pEnd, const uchar* s, const uchar* sEnd)
{
    uint32_t c;
    // readChar gives 0 at the end, and both inputs were cut at their first NUL, so 0 here can only
    // mean the end.
    while ((c = readChar(p, pEnd)) != 0) {
        if (c == '%') {
            // A run of "%" and "_": each "_" takes one character.
            while ((c = readChar(p, pEnd)) == '%' || c == '_') {
                if (c == '_' && readChar(s, sEnd) == 0)
                    return NoWildcardMatch;
            }
            if (c == 0)
                return Match;
            if (c < 0x80) {
                const uchar lower = lowerAscii(uchar(c));
                // Stepping by bytes is enough for an ASCII character, since no byte of a
                // multi-byte sequence is below 0x80.
                while (s < sEnd) {
                    if (lowerAscii(*s++) != lower)
                        continue;
                    const int r = compareChars(p, pEnd, s, sEnd);
                    // Both Match and NoWildcardMatch are final; only NoMatch lets the "%" take
                    // more text.
                    if (r != NoMatch)
                        return r;
                }
            } else {
                uint32_t c2;
                while ((c2 = readChar(s, sEnd)) != 0) {
                    if (c2 != c)
                        continue;
                    const int r = compareChars(p, pEnd, s, sEnd);
                    if (r != NoMatch)
                        return r;
                }
            }
            return NoWildcardMatch;
        }
        const uint32_t c2 = readChar(s, sEnd);
        if (c == c2)
            continue;
        if (c < 0x80 && c2 < 0x80 && lowerAscii(uchar(c)) == lowerAscii(uchar(c2)))
            continue;
        // "_" takes any one character, but not the end of the text, which reads as 0.
        if (c == '_' && c2 != 0)
            continue;
        return NoMatch;
    }
    return s >= sEnd ? Match : NoMatch;
}

QByteArrayView untilNul(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return bytes;
    const void* nul = std::memchr(bytes.data(), 0, size_t(bytes.size()));
    return nul ? bytes.first(static_cast<const char*>(nul) - bytes.data()) : bytes;
}

void deleteMatcher(void* matcher) { delete static_cast<LikeMatcher*>(matcher); }

void likeFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    // The byte count is asked for after sqlite3_value_text, because that call may convert the
    // value and the count must be that of the converted text.
    const int patternBytes = sqlite3_value_bytes(argv[0]);
    sqlite3* const db = sqlite3_context_db_handle(context);
    // The same guard as SQLite's against patterns made to take quadratic time.
    if (patternBytes > sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    if (!pattern || !text)
        return; // NULL, as for SQLite
    const QByteArrayView textView(text, sqlite3_value_bytes(argv[1]));
    // A bound or literal pattern stays the same for every row: it is parsed once per statement.
    if (const auto* kept = static_cast<const LikeMatcher*>(sqlite3_get_auxdata(context, 0))) {
        sqlite3_result_int(context, kept->matches(textView));
        return;
    }
    // An exception must not pass through SQLite's C frames, so running out of memory is reported
    // as an SQL error.
    try {
        auto* matcher = new LikeMatcher(QByteArrayView(pattern, patternBytes));
        // The result is taken before the matcher is handed over: SQLite may discard auxiliary data
        // at once, and deleteMatcher would then destroy it.
        sqlite3_result_int(context, matcher->matches(textView));
        sqlite3_set_auxdata(context, 0, matcher, deleteMatcher);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    }
}

} // namespace

LikeMatcher::LikeMatcher(QByteArrayView pattern)
    : m_pattern(untilNul(pattern).toByteArray())
{
    m_bytewise = bytewiseSafe(m_pattern);
    if (!m_bytewise)
        return;
    // "ab%c_d%ef" gives the head "ab", one middle piece "c_d" and the tail "ef". Without a "%" the
    // whole pattern is the head.
    const QList<QByteArray> parts = m_pattern.split('%');
    m_hasPercent = parts.size() > 1;
    m_head = parsePiece(parts.first());
    if (!m_hasPercent)
        return;
    for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
        // "%%" leaves an empty part, which adds no condition. Dropping it also means that findFrom
        // is never given a piece without steps.
        if (!parts[i].isEmpty())
            m_middle << parsePiece(parts[i]);
    }
    m_tail = parsePiece(parts.last());
    // Counts characters, not bytes: "_" followed by the two bytes of "é" makes 2. matches() steps
    // back by this number to find where the tail must start.
    for (const Step& step : m_tail) {
        m_tailChars += step.skip;
        for (const char c : step.literal)
            m_tailChars += isContinuation(uchar(c)) ? 0 : 1;
    }
}

// Splits a part at its "_" runs: "a__b" becomes a step with literal "a" and a step that skips 2
// and expects "b". Literals are stored in lower case, and `folds` is set only when one holds an
// ASCII letter.
LikeMatcher::Piece LikeMatcher::parsePiece(QByteArrayView part)
{
    Piece piece;
    Step current;
    for (const char c : part) {
        if (c == '_') {
            if (!current.literal.isEmpty()) {
                piece << current;
                current = Step();
            }
            ++current.skip;
        } else {
            current.literal += char(lowerAscii(uchar(c)));
            current.folds = current.folds || isAsciiLetter(uchar(c));
        }
    }
    if (current.skip > 0 || !current.literal.isEmpty())
        piece << current;
    return piece;
}

namespace {

// The caller must have checked that the literal's length fits in the text. The literal is already
// lower case, so only the text is folded.
bool equalAt(const uchar* text, const QByteArray& literal, bool folds)
{
    if (!folds)
        return std::memcmp(text, literal.constData(), size_t(literal.size())) == 0;
    const auto* lit = reinterpret_cast<const uchar*>(literal.constData());
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (lowerAscii(text[i]) != lit[i])
            return false;
    }
    return true;
}

// The first place at or after `from` where the literal stands; -1 when none.
qsizetype findLiteral(const uchar* text, qsizetype length, qsizetype from, const QByteArray& literal,
    bool folds)
{
    const qsizetype n = literal.size();
    if (from + n > length)
        return -1;
    // Without ASCII letters, case plays no part and a plain byte search will do.
    if (!folds) {
        const void* hit = memmem(text + from, size_t(length - from), literal.constData(), size_t(n));
        return hit ? static_cast<const uchar*>(hit) - text : -1;
    }
    const uchar first = uchar(literal[0]);
    for (qsizetype at = from; at + n <= length; ++at) {
        if (lowerAscii(text[at]) == first && equalAt(text + at, literal, true))
            return at;
    }
    return -1;
}

} // namespace

// Matches the steps from `firstStep` on at exactly `at`, without searching, and returns the
// position after them or -1. An empty piece returns `at` itself.
qsizetype LikeMatcher::matchAt(const Piece& piece, int firstStep, const char* chars, qsizetype length,
    qsizetype at) const
{
    const auto* text = reinterpret_cast<const uchar*>(chars);
    for (int i = firstStep; i < piece.size(); ++i) {
        const Step& step = piece[i];
        at = skipChars(text, length, at, step.skip);
        if (at < 0 || at + step.literal.size() > length)
            return -1;
        if (!equalAt(text + at, step.literal, step.folds))
            return -1;
        at += step.literal.size();
    }
    return at;
}

qsizetype LikeMatcher::findFrom(const Piece& piece, const char* chars, qsizetype length, qsizetype from) const
{
    const auto* text = reinterpret_cast<const uchar*>(chars);
    const Step& lead = piece.first();
    // The leading "_" slots may take any characters after `from`: the literal after them is
    // looked for from the earliest place they allow.
    qsizetype at = skipChars(text, length, from, lead.skip);
    // A piece made only of "_" ends right after the skipped characters; findLiteral needs a
    // literal with at least one byte.
    if (at < 0 || lead.literal.isEmpty())
        return at;
    // A piece has a fixed number of characters, so its earliest start is also its earliest end,
    // which leaves the most text to the pieces after it.
    for (;;) {
        const qsizetype hit = findLiteral(text, length, at, lead.literal, lead.folds);
        if (hit < 0)
            return -1;
        // The lead literal is already matched, so checking resumes at step 1. For "a_c" in "abacc"
        // the hit at 0 fails on the second "a", and the hit at 2 succeeds and ends at 5.
        const qsizetype end = matchAt(piece, 1, chars, length, hit + lead.literal.size());
        if (end >= 0)
            return end;
        at = hit + 1;
    }
}

bool LikeMatcher::matches(QByteArrayView textIn) const
{
    const QByteArrayView text = untilNul(textIn);
    if (!m_bytewise) {
        const auto* p = reinterpret_cast<const uchar*>(m_pattern.constData());
        const auto* s = reinterpret_cast<const uchar*>(text.data());
        return compareChars(p, p + m_pattern.size(), s, s + text.size()) == Match;
    }
    const char* chars = text.data();
    const qsizetype length = text.size();
    qsizetype at = matchAt(m_head, 0, chars, length, 0);
    if (at < 0)
        return false;
    // With no "%", the head must use up the whole text.
    if (!m_hasPercent)
        return at == length;
    for (const Piece& piece : m_middle) {
        at = findFrom(piece, chars, length, at);
        if (at < 0)
            return false;
    }
    if (m_tail.isEmpty())
        return true;
    // The tail takes the last m_tailChars characters of the text, after what came before.
    const auto* bytes = reinterpret_cast<const uchar*>(chars);
    // Steps back from the end one character at a time. For "ab%cd", the text "abxcd" gives start 3
    // and matches, while "abd" reaches `at` after one step and fails, so the tail cannot reuse
    // what the head took.
    qsizetype start = length;
    for (int i = 0; i < m_tailChars; ++i) {
        if (start <= at)
            return false;
        --start;
        while (start > at && isContinuation(bytes[start]))
            --start;
    }
    return matchAt(m_tail, 0, chars, length, start) == length;
}

// Replaces the two-argument LIKE on this one connection, so each connection that wants it needs
// its own call. The form with ESCAPE has three arguments and stays SQLite's own. Returns SQLite's
// result code.
int LikeMatcher::install(sqlite3* db)
{
    return sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
        nullptr, likeFunction, nullptr, nullptr, nullptr);
}
