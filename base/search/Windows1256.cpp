/*
 * Maps UTF-16 characters to the single bytes of the Arabic code page and back, and sorts
 * characters into letters, marks and the rest. One table for the upper 128 bytes is the source of
 * it all: the reverse lookups and the class tables are computed from it at compile time, the later
 * ones from the earlier, so their order of declaration matters. At run time the high byte of a
 * character picks one of two page tables or the short sorted list.
 */
#include "search/Windows1256.h"

#include "platform/richtext/Windows1256Table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The table holds the upper half alone, so byte 0xC1 reads entry 0x41. The argument must lie in
// 0..255.
constexpr char16_t unicodeOf(int byte)
{
    return byte < 0x80 ? char16_t(byte) : kWindows1256UpperHalf[byte - 0x80];
}

constexpr bool isMarkByte(int byte)
{
    // The run has gaps: 0xF4, 0xF7 and 0xF9 are not marks and end up as Other.
    switch (byte) {
    case 0xF0:
    case 0xF1:
    case 0xF2:
    case 0xF3:
    case 0xF5:
    case 0xF6:
    case 0xF8:
    case 0xFA:
        return true;
    default:
        return false;
    }
}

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

// The base is the high byte in place, such as 0x0600. Alef, U+0627, is byte 0xC7, so the Arabic
// page holds 199 at index 0x27. Entries are qint16 because they must hold both 255 and -1.
constexpr PageTable makePage(char16_t base)
{
    PageTable page {};
    // Zero is a real byte, so a missing character needs a value of its own.
    for (auto& entry : page)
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

// The array size must be known before the list is built. The page test here has to stay the same
// as the one that fills the list, or the entries would not fit it exactly.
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
    Elsewhere list {};
    int n = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t u = unicodeOf(byte);
        const char16_t page = u & 0xFF00;
        if (page != 0x0000 && page != 0x0600)
            list[n++] = { u, quint8(byte) };
    }
    // Pairs sort by character first, which is the order the binary search in toByte relies on.
    std::sort(list.begin(), list.end());
    return list;
}();

// Characters of the Arabic block that the code page lacks.
constexpr bool isForeignArabicMark(char16_t u)
{
    // The last range is taken whole, so the end of aya sign U+06DD counts as a mark too.
    return (u >= 0x0610 && u <= 0x061A) || (u >= 0x0653 && u <= 0x065F) || u == 0x0670
        || (u >= 0x06D6 && u <= 0x06ED);
}

// The range stops short of the Arabic full stop U+06D4, which is therefore Other.
constexpr bool isForeignArabicLetter(char16_t u) { return u >= 0x0671 && u <= 0x06D3; }

using ClassTable = std::array<Windows1256::CharClass, 256>;

constexpr ClassTable kLatinClasses = [] {
    ClassTable table {};
    for (int low = 0; low < 256; ++low) {
        const int byte = kLatinPage[low];
        // The byte decides, not the look of the character: A is byte 0x41 and so Other, while the
        // multiplication sign is byte 0xD7 and so Letter.
        table[low] = byte < 0 ? Windows1256::CharClass::Other : classOfByte(byte);
    }
    return table;
}();

constexpr ClassTable kArabicClasses = [] {
    ClassTable table {};
    for (int low = 0; low < 256; ++low) {
        const char16_t u = char16_t(0x0600 + low);
        const int byte = kArabicPage[low];
        // A byte of its own comes before the foreign ranges: peh, U+067E, lies in the letter range
        // but has byte 0x81, which makes it Other.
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
            for (const auto& entry : kElsewhere)
                if (entry.first == u)
                    back = entry.second;
        // If two bytes shared a character, one would get the other's number back and the build
        // would stop here.
        if (back != byte)
            return false;
    }
    return true;
}
static_assert(roundTrips(), "the code page table must be one to one");

} // namespace

QChar Windows1256::toUnicode(uchar byte) { return QChar(unicodeOf(byte)); }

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
            [](const auto& entry, char16_t key) { return entry.first < key; });
        // The search gives the first entry not below the key, which may be the end or a larger
        // character, so equality is checked as well.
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

QByteArray Windows1256::encode(const QString& text, bool* clean)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    // A question mark in the text gives the same byte as a replacement, so the bytes alone cannot
    // show a loss.
    bool allMapped = true;
    char* out = bytes.data();
    // The loop runs over UTF-16 units, so a surrogate pair gives two replacement bytes and the
    // positions stay aligned.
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

QString Windows1256::decode(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    // Where char is signed, 0xC7 would arrive as -57 and pass for a byte below 0x80 without the
    // cast.
    for (const char c : bytes)
        *out++ = QChar(unicodeOf(uchar(c)));
    return text;
}

qsizetype Windows1256::firstUnmapped(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (toByte(text.at(i)) < 0)
            return i;
    return -1;
}
