#pragma once

#include <QString>

// The rich text fields of the content tables as plain text, without a text document: what the
// windows' RtfReader::read() would show, paragraphs separated by '\n' (as are \line breaks),
// pictures and hidden text left out. Makes the plain search copies of rich text fields.
class RtfText {
public:
    static QString toPlainText(const QString& rtf);

    // Whether a field holds rich text rather than plain text; the whole program tells them
    // apart by this one test.
    static bool isRichText(const QString& text);
};
