#pragma once

#include <QChar>

// The single-byte code pages that rich text fields are written in. Arabic fields come from a
// Windows machine set to the Arabic code page, with Latin runs in the western one; those two
// are carried here as our own tables because Qt 6 may be built without the legacy codecs.
class CodePage {
public:
    static constexpr int Arabic = 1256;
    static constexpr int Western = 1252;

    // The character a byte stands for in the given code page. Code pages we do not carry
    // read as Latin-1, which keeps ASCII right and never fails.
    static QChar toUnicode(int codePage, unsigned char byte);

    // The code page of an RTF font charset (\fcharsetN), or 0 when the charset does not fix
    // one (then the document's \ansicpg applies).
    static int fromCharset(int charset);
};
