/*
 * Converts text between UTF-16 and the one-byte Windows-1256 code page, and sorts characters into
 * letters, marks and others. The byte-to-character table is the single source: the reverse tables
 * and the class tables are computed from it at compile time. Lookups take the high byte of a
 * character to choose the Latin page, the Arabic page or the sorted remainder. The whole-text
 * methods work on top of these lookups, one byte for one UTF-16 unit.
 */
#include "search/Windows1256.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Bytes 0x80..0xFF; the lower half is ASCII.
constexpr char16_t kUpperHalf[128] = {
    // 0x80
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688,
    // 0x90
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA,
    // 0xA0
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    // 0xB0
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F,
    // 0xC0
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,
    // 0xD0
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7,
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,
    // 0xE0
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF,
    // 0xF0
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

// Expects 0 to 255. A signed char must pass through uchar first, as in decode(): 0xC1 as -63 would
// slip through the ASCII branch.
constexpr char16_t unicodeOf(int byte)
{
    return byte < 0x80 ? char16_t(byte) : kUpperHalf[byte - 0x80];
}

// Listed singly because the vowel marks are not one run: 0xF4, 0xF7 and 0xF9 between them hold
// Latin characters and a sign.
constexpr bool isMarkByte(int byte)
{
    switch (byte) {
    case 0xF0: case 0xF1: case 0xF2: case 0xF3:
    case 0xF5: case 0xF6: case 0xF8: case 0xFA:
        return true;
    default:
        return false;
    }
}

// Letters are the run from 0xC1 (U+0621) to 0xED (U+064A), the tatweel at 0xDC included. ASCII
// letters lie below it and count as Other.
constexpr Windows1256::CharClass classOfByte(int byte)
{
    if (byte >= 0xC1 && byte <= 0xED)
        return Windows1256::CharClass::Letter;
    if (isMarkByte(byte))
        return Windows1256::CharClass::Mark;
    return Windows1256::CharClass::Other;
}

// Code-page characters live in three places: the Latin-1 page U+00xx, the
// Arabic page U+06xx, and a handful of punctuation and signs elsewhere.
// The two pages get direct tables; the rest is a short sorted list.
using PageTable = std::array<qint16, 256>;

constexpr PageTable makePage(char16_t base)
{
    // Value initialisation gives 0, which is a valid byte, so the entries are set to -1 for "no
    // such character" before the page is filled. Example for base 0x0600: byte 0xC7 is U+0627, so
    // entry 0x27 becomes 0xC7.
    PageTable page{};
    for (auto &entry : page)
        entry = -1;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t u = unicodeOf(byte);
        if ((u & 0xFF00) == base)
            page[u & 0xFF] = qint16(byte);
    }
    return page;
}

constexpr PageTable kLatinPage = makePage(0x0000);
constexpr PageTable kArabicPage = makePage(0x0600);

// Counted ahead because the array below needs its size as a constant. The test here and the one
// that fills the list must stay the same, or entries would be left over or run past the end.
constexpr int kElsewhereCount = [] {
    int n = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t page = unicodeOf(byte) & 0xFF00;
        if (page != 0x0000 && page != 0x0600)
            ++n;
    }
    return n;
}();

using Elsewhere = std::array<std::pair<char16_t, quint8>, kElsewhereCount>;

constexpr Elsewhere kElsewhere = [] {
    Elsewhere list{};
    int n = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t u = unicodeOf(byte);
        const char16_t page = u & 0xFF00;
        if (page != 0x0000 && page != 0x0600)
            list[n++] = {u, quint8(byte)};
    }
    // Byte order is not character order: 0x80 is U+20AC, while 0x83 is U+0192. toByte() searches
    // by halves and needs the characters ascending.
    std::sort(list.begin(), list.end());
    return list;
}();

// Characters of the Arabic block that the code page lacks.
constexpr bool isForeignArabicMark(char16_t u)
{
    return (u >= 0x0610 && u <= 0x061A) || (u >= 0x0653 && u <= 0x065F) || u == 0x0670
        || (u >= 0x06D6 && u <= 0x06ED);
}

constexpr bool isForeignArabicLetter(char16_t u)
{
    return u >= 0x0671 && u <= 0x06D3;
}

using ClassTable = std::array<Windows1256::CharClass, 256>;

constexpr ClassTable kLatinClasses = [] {
    ClassTable table{};
    for (int low = 0; low < 256; ++low) {
        const int byte = kLatinPage[low];
        table[low] = byte < 0 ? Windows1256::CharClass::Other : classOfByte(byte);
    }
    return table;
}();

constexpr ClassTable kArabicClasses = [] {
    ClassTable table{};
    for (int low = 0; low < 256; ++low) {
        const char16_t u = char16_t(0x0600 + low);
        const int byte = kArabicPage[low];
        // A character that has a byte takes the class of that byte; the ranges for foreign marks
        // and letters are asked only for the remaining ones. U+0670 becomes a Mark and U+0671 a
        // Letter, while the digit U+0660 falls through to Other.
        if (byte >= 0)
            table[low] = classOfByte(byte);
        else if (isForeignArabicMark(u))
            table[low] = Windows1256::CharClass::Mark;
        else if (isForeignArabicLetter(u))
            table[low] = Windows1256::CharClass::Letter;
        else
            table[low] = Windows1256::CharClass::Other;
    }
    return table;
}();

// Every byte must come back from its character, or encode would not invert decode.
constexpr bool roundTrips()
{
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t u = unicodeOf(byte);
        const char16_t page = u & 0xFF00;
        int back = -1;
        if (page == 0x0000)
            back = kLatinPage[u & 0xFF];
        else if (page == 0x0600)
            back = kArabicPage[u & 0xFF];
        else
            for (const auto &entry : kElsewhere)
                if (entry.first == u)
                    back = entry.second;
        // If two bytes shared a character, the later one would overwrite the earlier in its page,
        // and the earlier byte would fail here.
        if (back != byte)
            return false;
    }
    return true;
}
// Evaluated while compiling, so an edit that puts a duplicate into the table stops the build.
static_assert(roundTrips(), "the code page table must be one to one");

} // namespace

QChar Windows1256::toUnicode(uchar byte)
{
    return QChar(unicodeOf(byte));
}

// Gives 0 to 255, or -1 when the code page lacks the character. Halves of a surrogate pair take
// the default branch and give -1 each.
int Windows1256::toByte(QChar ch)
{
    const char16_t u = ch.unicode();
    switch (u & 0xFF00) {
    case 0x0000:
        return kLatinPage[u & 0xFF];
    case 0x0600:
        return kArabicPage[u & 0xFF];
    default: {
        const auto it = std::lower_bound(kElsewhere.begin(), kElsewhere.end(), u,
                                         [](const auto &entry, char16_t key) { return entry.first < key; });
        // The search yields the first entry not below the key, which may be another character:
        // U+20AB would land on U+20AC. Only an equal entry counts.
        return it != kElsewhere.end() && it->first == u ? it->second : -1;
    }
    }
}

Windows1256::CharClass Windows1256::charClass(QChar ch)
{
    const char16_t u = ch.unicode();
    switch (u & 0xFF00) {
    case 0x0000:
        return kLatinClasses[u & 0xFF];
    case 0x0600:
        return kArabicClasses[u & 0xFF];
    default:
        // No letter or mark of the code page lies outside those two pages.
        return CharClass::Other;
    }
}

// Output has as many bytes as the text has UTF-16 units, so positions agree in both. An unmapped
// unit becomes replacementByte and the work goes on; a character outside the basic plane therefore
// gives two of them. The flag may be null, and empty text reports true.
QByteArray Windows1256::encode(const QString &text, bool *clean)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bool allMapped = true;
    char *out = bytes.data();
    for (const QChar ch : text) {
        const int byte = toByte(ch);
        if (byte < 0) {
            allMapped = false;
            *out++ = replacementByte;
        } else {
            *out++ = char(byte);
        }
    }
    if (clean)
        *clean = allMapped;
    return bytes;
}

// Cannot fail, since the table has a character for all 256 byte values.
QString Windows1256::decode(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes)
        *out++ = QChar(unicodeOf(uchar(c)));
    return text;
}

// Uses the same test as encode(), so -1 means that encode() would report the text as fully mapped.
qsizetype Windows1256::firstUnmapped(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (toByte(text.at(i)) < 0)
            return i;
    return -1;
}
