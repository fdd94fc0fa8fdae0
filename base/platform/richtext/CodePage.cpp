#include "platform/richtext/CodePage.h"

#include "platform/richtext/Windows1256Table.h"

namespace {

// Bytes 0x80..0x9F of Windows-1252; the rest of its upper half is Latin-1. The five unused
// bytes map to the C1 controls, as Windows itself does.
constexpr char16_t kWesternC1[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

} // namespace

QChar CodePage::toUnicode(int codePage, unsigned char byte)
{
    if (byte < 0x80)
        return QChar(char16_t(byte));
    if (codePage == Arabic)
        return QChar(kWindows1256UpperHalf[byte - 0x80]);
    if (codePage == Western && byte < 0xA0)
        return QChar(kWesternC1[byte - 0x80]);
    return QChar(char16_t(byte));
}

int CodePage::fromCharset(int charset)
{
    switch (charset) {
    case 0: // ANSI
        return Western;
    case 178: // Arabic
    case 179: // Arabic traditional
    case 180: // Arabic user
        return Arabic;
    default:
        return 0;
    }
}
