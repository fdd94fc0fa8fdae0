#include "search/TypedFieldProbe.h"

#include "search/TextRoutines.h"

#include <array>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TOVANEL_AVX2 1
#endif

namespace {

// Which characters of U+0000..U+07FF cleaning drops (the marks) and which it keeps as they
// are, taken from the cleaner itself so that the probe can never disagree with it. Beyond
// U+07FF the cleaner drops and keeps nothing.
struct Classes {
    std::array<bool, 0x800> dropped {};
    std::array<bool, 0x800> kept {};

    Classes()
    {
        const QChar letter(char16_t(0x0628)); // beh
        for (int u = 1; u < 0x800; ++u) {
            const QChar ch { char16_t(u) };
            const QString cleaned = TextRoutines::CleanSearchText(QString(letter) + ch + letter);
            dropped[u] = cleaned == QString(2, letter);
            kept[u] = cleaned == QString(letter) + ch + letter;
        }
    }
};

const Classes& classes()
{
    static const Classes c;
    return c;
}

bool isBracket(QChar ch) { return ch == u'(' || ch == u')' || ch == u'{' || ch == u'}'; }

#ifdef TOVANEL_AVX2
bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The two-byte filter of find() below, 32 places at a time; gives the offset of the first
// match, or -1 with *next the first place it did not look at.
__attribute__((target("avx2"))) qsizetype findAvx2(const char* h, qsizetype n, const QByteArray& needle,
    qsizetype* next)
{
    const qsizetype m = needle.size();
    const qsizetype k1 = 1, k2 = m - 1;
    const __m256i b1 = _mm256_set1_epi8(needle[k1]);
    const __m256i b2 = _mm256_set1_epi8(needle[k2]);
    qsizetype i = 0;
    for (; i + k2 + 32 <= n; i += 32) {
        const __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h + i + k1));
        const __m256i x2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h + i + k2));
        unsigned mask = unsigned(
            _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(x1, b1), _mm256_cmpeq_epi8(x2, b2))));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            if (std::memcmp(h + i + bit, needle.constData(), size_t(m)) == 0)
                return i + bit;
            mask &= mask - 1;
        }
    }
    *next = i;
    return -1;
}
#endif

// The byte offset of the first occurrence of needle in haystack, or -1.
qsizetype find(QByteArrayView haystack, const QByteArray& needle)
{
    const qsizetype m = needle.size();
    const qsizetype n = haystack.size();
    if (m > n)
        return -1;
    const char* h = haystack.data();
    qsizetype i = 0;
#ifdef TOVANEL_AVX2
    if (m >= 3 && hasAvx2()) {
        const qsizetype at = findAvx2(h, n, needle, &i);
        if (at >= 0)
            return at;
    }
#endif
#ifdef __SSE2__
    // Candidates are the places where two bytes of the needle match, tested sixteen places at
    // a time; the second and the last byte are continuation bytes in Arabic UTF-8 text, far
    // rarer than its lead bytes.
    if (m >= 3) {
        const qsizetype k1 = 1, k2 = m - 1;
        const __m128i b1 = _mm_set1_epi8(needle[k1]);
        const __m128i b2 = _mm_set1_epi8(needle[k2]);
        for (; i + k2 + 16 <= n; i += 16) {
            const __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + k1));
            const __m128i x2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + k2));
            unsigned mask = unsigned(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x1, b1), _mm_cmpeq_epi8(x2, b2))));
            while (mask) {
                const int bit = __builtin_ctz(mask);
                if (std::memcmp(h + i + bit, needle.constData(), size_t(m)) == 0)
                    return i + bit;
                mask &= mask - 1;
            }
        }
    }
#endif
    // The last few places: a library search costs more to set up than they take.
    const char first = needle[0];
    for (; i + m <= n; ++i) {
        if (h[i] == first && std::memcmp(h + i, needle.constData(), size_t(m)) == 0)
            return i;
    }
    return -1;
}

} // namespace

TypedFieldProbe::TypedFieldProbe(const QString& pattern)
{
    const Classes& c = classes();
    QString best, run;
    for (const QChar ch : pattern) {
        const char16_t u = ch.unicode();
        // Blanks are kept too, but a blank of the pattern may stand for the one added at
        // either end of the cleaned text, or for a run of other characters: it ends a run.
        const bool kept = u < 0x800 && c.kept[u] && ch != u' ';
        if (kept && !isBracket(ch)) {
            run += ch;
            if (run.size() > best.size())
                best = run;
            continue;
        }
        run.clear();
        // A blank or a bracket (which cleaning sets apart) can stand in the cleaned text;
        // anything else never does.
        if (ch != u' ' && !isBracket(ch))
            m_impossible = true;
    }
    m_probe = best.toUtf8();
}

namespace {

// The vowel marks as UTF-8: U+0610..U+061A (D8 90..9A), U+064B..U+065F (D9 8B..9F), U+0670
// (D9 B0) and U+06D6..U+06ED (DB 96..AD). The scan below relies on these ranges; the table
// taken from the cleaner is checked against them once.
bool markPair(unsigned lead, unsigned next)
{
    return (lead == 0xD8 && next >= 0x90 && next <= 0x9A)
        || (lead == 0xD9 && ((next >= 0x8B && next <= 0x9F) || next == 0xB0))
        || (lead == 0xDB && next >= 0x96 && next <= 0xAD);
}

bool rangesMatchCleaner()
{
    const Classes& c = classes();
    for (int u = 0x80; u < 0x800; ++u) {
        if (c.dropped[u] != markPair(0xC0 | (u >> 6), 0x80 | (u & 0x3F)))
            return false;
    }
    for (int u = 1; u < 0x80; ++u) {
        if (c.dropped[u])
            return false;
    }
    return true;
}

struct ScanResult {
    qint64 characters = 0;
    bool hasMark = false;
};

#ifdef TOVANEL_AVX2
__attribute__((target("avx2"))) inline __m256i inRange(__m256i x, unsigned lo, unsigned hi)
{
    const __m256i t = _mm256_sub_epi8(x, _mm256_set1_epi8(char(lo)));
    const __m256i d = _mm256_set1_epi8(char(hi - lo));
    return _mm256_cmpeq_epi8(_mm256_max_epu8(t, d), d);
}

__attribute__((target("avx2"))) inline qint64 byteSum(__m256i counts)
{
    const __m256i s = _mm256_sad_epu8(counts, _mm256_setzero_si256());
    return _mm256_extract_epi64(s, 0) + _mm256_extract_epi64(s, 1) + _mm256_extract_epi64(s, 2)
        + _mm256_extract_epi64(s, 3);
}

// The counting and the mark test of scan() below, 32 bytes at a time; gives the first byte
// not looked at.
__attribute__((target("avx2"))) qsizetype scanAvx2(const unsigned char* p, qsizetype n, qint64* continuation,
    qint64* wide, bool* hasMark)
{
    const __m256i topTwo = _mm256_set1_epi8(char(0xC0));
    const __m256i contTag = _mm256_set1_epi8(char(0x80));
    const __m256i f0 = _mm256_set1_epi8(char(0xF0));
    __m256i marks = _mm256_setzero_si256();
    // Per-byte counters (a true comparison is -1), summed before they can overflow.
    __m256i contCount = _mm256_setzero_si256(), wideCount = _mm256_setzero_si256();
    int pending = 0;
    qsizetype i = 0;
    for (; i + 33 <= n; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 1));
        contCount = _mm256_sub_epi8(contCount, _mm256_cmpeq_epi8(_mm256_and_si256(a, topTwo), contTag));
        wideCount = _mm256_sub_epi8(wideCount, _mm256_cmpeq_epi8(_mm256_max_epu8(a, f0), a));
        if (++pending == 255) {
            *continuation += byteSum(contCount);
            *wide += byteSum(wideCount);
            contCount = wideCount = _mm256_setzero_si256();
            pending = 0;
        }
        const __m256i d8 = _mm256_and_si256(_mm256_cmpeq_epi8(a, _mm256_set1_epi8(char(0xD8))),
            inRange(b, 0x90, 0x9A));
        const __m256i d9 = _mm256_and_si256(_mm256_cmpeq_epi8(a, _mm256_set1_epi8(char(0xD9))),
            _mm256_or_si256(inRange(b, 0x8B, 0x9F), _mm256_cmpeq_epi8(b, _mm256_set1_epi8(char(0xB0)))));
        const __m256i db = _mm256_and_si256(_mm256_cmpeq_epi8(a, _mm256_set1_epi8(char(0xDB))),
            inRange(b, 0x96, 0xAD));
        marks = _mm256_or_si256(marks, _mm256_or_si256(d8, _mm256_or_si256(d9, db)));
    }
    *continuation += byteSum(contCount);
    *wide += byteSum(wideCount);
    *hasMark = _mm256_movemask_epi8(marks) != 0;
    return i;
}
#endif

// Counts the UTF-16 characters of UTF-8 text and tells whether it holds a vowel mark, in one
// pass: every byte but a continuation byte starts a character, a four-byte sequence is two.
ScanResult scan(const unsigned char* p, qsizetype n, bool exactRanges)
{
    ScanResult r;
    qsizetype i = 0;
    qint64 continuation = 0, wide = 0;
#ifdef TOVANEL_AVX2
    if (exactRanges && hasAvx2())
        i = scanAvx2(p, n, &continuation, &wide, &r.hasMark);
#endif
#ifdef __SSE2__
    if (exactRanges) {
        const __m128i topTwo = _mm_set1_epi8(char(0xC0));
        const __m128i contTag = _mm_set1_epi8(char(0x80));
        const __m128i f0 = _mm_set1_epi8(char(0xF0));
        auto in = [](__m128i x, unsigned lo, unsigned hi) {
            const __m128i t = _mm_sub_epi8(x, _mm_set1_epi8(char(lo)));
            const __m128i d = _mm_set1_epi8(char(hi - lo));
            return _mm_cmpeq_epi8(_mm_max_epu8(t, d), d);
        };
        __m128i marks = _mm_setzero_si128();
        // Per-byte counters (a true comparison is -1), summed before they can overflow.
        __m128i contCount = _mm_setzero_si128(), wideCount = _mm_setzero_si128();
        int pending = 0;
        auto flush = [&] {
            const __m128i zero = _mm_setzero_si128();
            const __m128i c = _mm_sad_epu8(contCount, zero), w = _mm_sad_epu8(wideCount, zero);
            continuation += _mm_cvtsi128_si32(c) + _mm_extract_epi16(c, 4);
            wide += _mm_cvtsi128_si32(w) + _mm_extract_epi16(w, 4);
            contCount = wideCount = zero;
            pending = 0;
        };
        for (; i + 17 <= n; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
            contCount = _mm_sub_epi8(contCount, _mm_cmpeq_epi8(_mm_and_si128(a, topTwo), contTag));
            wideCount = _mm_sub_epi8(wideCount, _mm_cmpeq_epi8(_mm_max_epu8(a, f0), a));
            if (++pending == 255)
                flush();
            const __m128i d8 = _mm_and_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8(char(0xD8))), in(b, 0x90, 0x9A));
            const __m128i d9 = _mm_and_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8(char(0xD9))),
                _mm_or_si128(in(b, 0x8B, 0x9F), _mm_cmpeq_epi8(b, _mm_set1_epi8(char(0xB0)))));
            const __m128i db = _mm_and_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8(char(0xDB))), in(b, 0x96, 0xAD));
            marks = _mm_or_si128(marks, _mm_or_si128(d8, _mm_or_si128(d9, db)));
        }
        flush();
        r.hasMark = r.hasMark || _mm_movemask_epi8(marks) != 0;
    }
#endif
    const Classes& c = classes();
    for (; i < n; ++i) {
        const unsigned b = p[i];
        continuation += (b & 0xC0) == 0x80;
        wide += b >= 0xF0;
        if (b >= 0xC2 && b <= 0xDF && i + 1 < n && c.dropped[((b & 0x1F) << 6) | (p[i + 1] & 0x3F)])
            r.hasMark = true;
    }
    r.characters = n - continuation + wide;
    return r;
}

bool exactRanges()
{
    static const bool exact = rangesMatchCleaner();
    return exact;
}

} // namespace

namespace {

// A vowel mark as the decoder reads it: a whole two-byte sequence of a character that
// cleaning drops.
bool isMark(const unsigned char* p, qsizetype j, qsizetype n)
{
    const unsigned b = p[j];
    return b >= 0xC2 && b <= 0xDF && j + 1 < n && (p[j + 1] & 0xC0) == 0x80
        && classes().dropped[((b & 0x1F) << 6) | (p[j + 1] & 0x3F)];
}

// Whether the probe's characters stand from `at` on with nothing but marks between them.
bool matchesPassingMarks(const unsigned char* p, qsizetype n, qsizetype at, const QByteArray& probe)
{
    const auto* q = reinterpret_cast<const unsigned char*>(probe.constData());
    const qsizetype m = probe.size();
    qsizetype j = at;
    for (qsizetype k = 0; k < m;) {
        const qsizetype length = q[k] < 0x80 ? 1 : 2; // a probe holds characters below U+0800
        if (k > 0) {
            while (j < n && isMark(p, j, n))
                j += 2;
        }
        if (j + length > n || std::memcmp(p + j, q + k, size_t(length)) != 0)
            return false;
        j += length;
        k += length;
    }
    return true;
}

} // namespace

// The probe in the text with its marks passed over, without writing the text out again: the
// places where its first character stands are found sixteen at a time and each is followed.
// A character is a whole sequence, so a first letter found is never the tail of another.
qsizetype TypedFieldProbe::findPassingMarks(const unsigned char* p, qsizetype n, const QByteArray& probe)
{
    if (probe.isEmpty())
        return 0;
    const auto q0 = static_cast<unsigned char>(probe[0]);
    if (q0 < 0x80) {
        for (qsizetype i = 0; i < n; ++i) {
            const void* hit = std::memchr(p + i, q0, size_t(n - i));
            if (!hit)
                break;
            i = static_cast<const unsigned char*>(hit) - p;
            if (matchesPassingMarks(p, n, i, probe))
                return i;
        }
        return -1;
    }
    const auto q1 = static_cast<unsigned char>(probe[1]);
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i b0 = _mm_set1_epi8(char(q0));
    const __m128i b1 = _mm_set1_epi8(char(q1));
    for (; i + 17 <= n; i += 16) {
        const __m128i x0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x0, b0), _mm_cmpeq_epi8(x1, b1))));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            if (matchesPassingMarks(p, n, i + bit, probe))
                return i + bit;
            mask &= mask - 1;
        }
    }
#endif
    for (; i + 1 < n; ++i) {
        if (p[i] == q0 && p[i + 1] == q1 && matchesPassingMarks(p, n, i, probe))
            return i;
    }
    return -1;
}

qint64 TypedFieldProbe::characterCount(QByteArrayView utf8)
{
    return scan(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), exactRanges()).characters;
}

bool TypedFieldProbe::mayMatch(QByteArrayView utf8, qint64* characters, qsizetype* hint) const
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype n = utf8.size();
    if (hint)
        *hint = 0;
    if (!m_impossible) {
        const qsizetype at = m_probe.isEmpty() ? 0 : find(utf8, m_probe);
        if (at >= 0) {
            if (hint)
                *hint = at;
            return true; // the caller converts the text and counts it then
        }
    }
    const bool exact = exactRanges();
    const ScanResult r = scan(p, n, exact);
    if (characters)
        *characters = r.characters;
    if (m_impossible || !r.hasMark)
        return false;
    // Not there as stored: it can still appear once the marks between its letters are dropped.
    const qsizetype at = findPassingMarks(p, n, m_probe);
    if (at >= 0 && hint)
        *hint = at;
    return at >= 0;
}
