/*
 * Checks the Windows-1256 table from both sides and then the letter and mark classes built on it.
 * The first test compares it with Qt's codec one byte at a time, and is skipped where Qt has none.
 * The others need no codec: they take all 256 bytes through decode and encode, feed in characters
 * that have no byte, and try the edges of each class range. The tests share no state, so they can
 * run in any order.
 */
#include "search/Windows1256.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// Each byte's value equals its index, so in the decoded text position 193 holds the character of
// byte C1.
QByteArray allBytes()
{
    // The array starts with undefined contents, so the loop has to write all 256 places.
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    return bytes;
}

QString hex(int value) { return QStringLiteral("0x%1").arg(value, 4, 16, QLatin1Char('0')); }

} // namespace

// Our table must agree with the platform's codec byte for byte, both ways.
TEST(Windows1256, TableAgreesWithThePlatformCodec)
{
    QStringDecoder decoder("windows-1256");
    QStringEncoder encoder("windows-1256");
    if (!decoder.isValid() || !encoder.isValid())
        GTEST_SKIP() << "this Qt build has no windows-1256 codec";

    for (int b = 0; b < 256; ++b) {
        // The size-and-fill constructor keeps byte 0 as a real one-byte input; a C string would
        // end there and be empty.
        const QByteArray one(1, char(b));
        const QString expected = decoder.decode(one);
        // Stops the test here on a wrong length, because at(0) below needs a character to read.
        ASSERT_EQ(expected.size(), 1) << "byte " << hex(b).toStdString();
        EXPECT_EQ(Windows1256::toUnicode(uchar(b)).unicode(), expected.at(0).unicode())
            << "byte " << hex(b).toStdString();
        // The comparison is with an int from 0 to 255, so byte C1 has to come back as 193, not as
        // a negative char.
        EXPECT_EQ(Windows1256::toByte(expected.at(0)), b) << "byte " << hex(b).toStdString();
        EXPECT_EQ(QByteArray(encoder.encode(expected)), one) << "byte " << hex(b).toStdString();
    }
}

TEST(Windows1256, DecodeAndEncodeInvertEachOtherOnEveryByte)
{
    const QByteArray bytes = allBytes();
    const QString text = Windows1256::decode(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_TRUE(Windows1256::isClean(text));

    // Starts at the opposite of the expected answer, so the check below passes only if encode
    // writes the flag.
    bool clean = false;
    EXPECT_EQ(Windows1256::encode(text, &clean), bytes);
    EXPECT_TRUE(clean);

    // 256 different characters, so no two bytes share one.
    QSet<QChar> distinct(text.begin(), text.end());
    EXPECT_EQ(distinct.size(), 256);
}

TEST(Windows1256, CharactersTheCodePageLacksAreReplacedAndReported)
{
    // alef wasla, Arabic-Indic digit one, a Latin letter with a macron, and an
    // emoji (two UTF-16 units, so two positions)
    const QString text = QString::fromUtf8("ب\u0671١ā😀ت");
    bool clean = true;
    const QByteArray bytes = Windows1256::encode(text, &clean);
    EXPECT_FALSE(clean);
    // Seven UTF-16 units give seven bytes: beh is C8, teh is CA, and the five units between them
    // each become a question mark, two of them for the emoji.
    EXPECT_EQ(bytes, QByteArray("\xC8?????\xCA"));
    EXPECT_EQ(bytes.size(), text.size()) << "one byte per position";
    EXPECT_EQ(Windows1256::firstUnmapped(text), 1);
    EXPECT_FALSE(Windows1256::isClean(text));

    EXPECT_EQ(Windows1256::firstUnmapped(QString()), -1);
    // The flag is still false from the call above, so encoding an empty string has to set it back
    // to true.
    EXPECT_EQ(Windows1256::encode(QString(), &clean), QByteArray());
    EXPECT_TRUE(clean);
}

TEST(Windows1256, ClassifiesByTheByteACharacterWouldHave)
{
    using C = Windows1256::CharClass;
    // A character's own byte decides before its Unicode range does: 067E and 06D2 lie between 0671
    // and 06D3, yet count as Other because their bytes 81 and FF fall outside C1 to ED. The
    // Unicode ranges matter just for characters without a byte, such as 0671.
    const struct {
        char16_t ch;
        C expected;
        const char* why;
    } cases[] = {
        { 0x0621, C::Letter, "hamza, first of the letter range (C1)" },
        { 0x064A, C::Letter, "yeh, last of the letter range (ED)" },
        { 0x0640, C::Letter, "tatweel (DC) lies in the range" },
        { 0x00D7, C::Letter, "multiplication sign (D7) lies in the range" },
        { 0x00E0, C::Letter, "a grave (E0) lies in the range" },
        { 0x00EB, C::Letter, "e diaeresis (EB) lies in the range" },
        { 0x00EE, C::Other, "i circumflex (EE) is past the range" },
        { 0x06C1, C::Other, "heh goal is byte C0, just before the range" },
        { 0x067E, C::Other, "peh has a byte (81) outside the range" },
        { 0x06D2, C::Other, "yeh barree has a byte (FF) outside the range" },
        { 0x064B, C::Mark, "fathatan F0" },
        { 0x064C, C::Mark, "dammatan F1" },
        { 0x064D, C::Mark, "kasratan F2" },
        { 0x064E, C::Mark, "fatha F3" },
        { 0x064F, C::Mark, "damma F5" },
        { 0x0650, C::Mark, "kasra F6" },
        { 0x0651, C::Mark, "shadda F8" },
        { 0x0652, C::Mark, "sukun FA" },
        { 0x00F4, C::Other, "o circumflex F4 sits among the marks but is none" },
        { 0x00F7, C::Other, "division sign F7 sits among the marks but is none" },
        { 0x00F9, C::Other, "u grave F9 sits among the marks but is none" },
        { 0x0610, C::Mark, "foreign combining mark, first of 0610..061A" },
        { 0x061A, C::Mark, "foreign combining mark, last of 0610..061A" },
        { 0x0653, C::Mark, "maddah above, first of 0653..065F" },
        { 0x065F, C::Mark, "last of 0653..065F" },
        { 0x0670, C::Mark, "superscript alef" },
        { 0x06D6, C::Mark, "first Quranic annotation mark" },
        { 0x06ED, C::Mark, "last Quranic annotation mark" },
        { 0x0671, C::Letter, "alef wasla, first foreign letter" },
        { 0x06D3, C::Letter, "last foreign letter" },
        { 0x06D4, C::Other, "Arabic full stop is no letter" },
        { 0x0661, C::Other, "Arabic-Indic digits are not in the code page" },
        { 0x060C, C::Other, "Arabic comma A1" },
        { u' ', C::Other, "space" },
        { u'a', C::Other, "ASCII letters are outside the range" },
        { u'5', C::Other, "digit" },
        { 0x05D0, C::Other, "Hebrew alef" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A failed case does not end the loop, so one run reports each wrong class.
        EXPECT_EQ(Windows1256::charClass(QChar(c.ch)), c.expected) << hex(c.ch).toStdString();
    }
}
