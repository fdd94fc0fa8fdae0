#pragma once

#include "platform/richtext/RtfText.h"

#include <QString>

class QTextDocument;

// Reads the rich text fields of the content tables: RTF as the Windows rich edit control
// writes it (Arabic in code page 1256, right-to-left paragraphs, PNG/JPEG pictures).
//
// The reader is forgiving by design. Content comes from old databases and from imports, and a
// damaged field must still show what can be read of it: unbalanced braces, truncated escapes,
// absurd numbers and plain garbage are read as far as they make sense, never thrown at the
// caller.
class RtfReader {
public:
    // Replaces the content of the document with the rich text. Paragraph properties become
    // block formats, character properties char formats, pictures image resources of the
    // document. A closing \par does not open an empty last paragraph.
    static void read(const QString& rtf, QTextDocument* document);

    // The text that read() would show, without building a document (see RtfText).
    static QString toPlainText(const QString& rtf) { return RtfText::toPlainText(rtf); }
    static bool isRichText(const QString& text) { return RtfText::isRichText(text); }
};
