#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

// The Windows Arabic code page (1256), carried as our own table so that the
// text routines do not depend on which codecs the Qt build happens to have.
//
// The content was written in this single-byte code page and the matching
// rules are defined on its bytes, so a character is classified by the byte
// it would have. Characters the code page lacks are classified by a fixed
// rule: Arabic combining marks behave like the eight vowel marks, the other
// Arabic letters like letters, and everything else like any other byte.
class Windows1256 {
public:
    enum class CharClass : quint8 {
        Other, // any byte that is neither a letter nor one of the marks
        Letter, // bytes 0xC1..0xED (tatweel and the Latin letters among them included)
        Mark // the eight vowel marks that the cleaners drop
    };

    // The character that the byte stands for. Every byte has one.
    static QChar toUnicode(uchar byte);

    // The byte of the character, or -1 when the code page lacks it.
    static int toByte(QChar ch);

    static CharClass charClass(QChar ch);
    static bool isLetter(QChar ch) { return charClass(ch) == CharClass::Letter; }
    static bool isMark(QChar ch) { return charClass(ch) == CharClass::Mark; }

    // Byte i of the result is the byte of character i of the text; a
    // character the code page lacks becomes replacementByte. When clean is
    // given it tells whether every character had a byte of its own.
    static QByteArray encode(const QString& text, bool* clean = nullptr);

    // Character i of the result is the character of byte i.
    static QString decode(const QByteArray& bytes);

    // Index of the first character the code page lacks, or -1 if it has all.
    static qsizetype firstUnmapped(const QString& text);
    static bool isClean(const QString& text) { return firstUnmapped(text) < 0; }

    static constexpr char replacementByte = '?';
};
