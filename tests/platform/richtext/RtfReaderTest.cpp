/*
 * Checks the RTF reader through its three static calls: read() fills a QTextDocument,
 * toPlainText() gives the search text, and isRichText() tells RTF from ordinary text. Larger
 * samples come from the test data directory through readData() and rtfData(), while small fields
 * are written inline as raw strings. Format checks find a piece of text with positionOf() and hand
 * its position to formatAt(). Tests share no state: each builds its own document, and several
 * compare both readings of the same field.
 */
#include "platform/richtext/RtfReader.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <gtest/gtest.h>

namespace {

QByteArray readData(const char* name)
{
    QFile file(QStringLiteral(TOVANEL_SOURCE_DIR "/tests/platform/richtext/data/") + QLatin1String(name));
    // ASSERT_* returns void and so cannot be used in a function with a result. The failure is
    // recorded, and the caller goes on with the empty array that an unopened file yields.
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing test data " << name;
    return file.readAll();
}

// RTF is 7-bit text; the fields reach us as strings with one character per byte.
QString rtfData(const char* name) { return QString::fromLatin1(readData(name)); }

// The format of the character at a position of the document.
QTextCharFormat formatAt(QTextDocument& doc, int position)
{
    QTextCursor c(&doc);
    c.setPosition(position);
    // charFormat() describes the character before the cursor's position, so the cursor must end
    // one past the wanted character. The position must be that of a character inside a paragraph,
    // not of the separator after it.
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    return c.charFormat();
}

// Gives the first match, or -1 if there is none. The index serves as a cursor position because
// toPlainText() puts out one character for each document position, paragraph separators included.
int positionOf(const QTextDocument& doc, const QString& text) { return int(doc.toPlainText().indexOf(text)); }

} // namespace

TEST(RtfReader, RichEditArabicSampleShowsTheExpectedTextOneLinePerParagraph)
{
    const QString expected = QString::fromUtf8(readData("richedit-arabic.txt"));
    // Skipping empty parts drops the piece after a final newline, so the file may end with one or
    // not.
    const QStringList lines = expected.split(u'\n', Qt::SkipEmptyParts);
    // Stops here when the expected text could not be read; otherwise an empty text would be
    // compared with the sample.
    ASSERT_EQ(lines.size(), 3);

    QTextDocument doc;
    RtfReader::read(rtfData("richedit-arabic.rtf"), &doc);
    EXPECT_EQ(doc.blockCount(), 3) << "a closing \\par opens no empty paragraph";
    EXPECT_EQ(doc.toPlainText(), lines.join(u'\n'));
    EXPECT_EQ(RtfReader::toPlainText(rtfData("richedit-arabic.rtf")), lines.join(u'\n'));

    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        EXPECT_EQ(block.blockFormat().layoutDirection(), Qt::RightToLeft);
        // Without AlignAbsolute, Qt mirrors AlignRight in a right-to-left paragraph and would put
        // the text at the left edge.
        EXPECT_EQ(block.blockFormat().alignment(), Qt::AlignRight | Qt::AlignAbsolute);
    }
}

TEST(RtfReader, RichEditArabicSampleCarriesItsCharacterFormats)
{
    QTextDocument doc;
    RtfReader::read(rtfData("richedit-arabic.rtf"), &doc);

    const int bold = positionOf(doc, QStringLiteral("قَالَ"));
    const int plain = positionOf(doc, QStringLiteral("في هذه"));
    const int red = positionOf(doc, QStringLiteral("«إنما"));
    const int afterRed = positionOf(doc, QStringLiteral("رواه"));
    const int italic = positionOf(doc, QStringLiteral("مائل"));
    const int underlined = positionOf(doc, QStringLiteral("ومسطر")) + 1; // after the plain waw
    ASSERT_GE(bold, 0);
    ASSERT_GE(red, 0);

    EXPECT_EQ(formatAt(doc, bold).fontWeight(), QFont::Bold);
    // Checked as "not bold" so that an unset weight and an explicit normal one both pass.
    EXPECT_NE(formatAt(doc, plain).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(doc, red).foreground().color(), QColor(255, 0, 0));
    // A format without a foreground reads back as NoBrush, which leaves the text colour to the
    // view; an explicit black would fail here.
    EXPECT_EQ(formatAt(doc, afterRed).foreground().style(), Qt::NoBrush) << "\\cf0 is the default colour";
    EXPECT_TRUE(formatAt(doc, italic).fontItalic());
    // The italic word has four letters, so +5 lands past it and the character that follows it.
    EXPECT_FALSE(formatAt(doc, italic + 5).fontItalic());
    EXPECT_TRUE(formatAt(doc, underlined).fontUnderline());
    EXPECT_FALSE(formatAt(doc, underlined - 1).fontUnderline());

    const QTextCharFormat any = formatAt(doc, plain);
    EXPECT_EQ(any.fontFamilies().toStringList(), QStringList { QStringLiteral("Traditional Arabic") });
    EXPECT_DOUBLE_EQ(any.fontPointSize(), 21.0); // \fs42 is in half points
}

TEST(RtfReader, FormattingOnlyFieldIsEmpty)
{
    QTextDocument doc;
    RtfReader::read(rtfData("formatting-only.rtf"), &doc);
    // A document has at least one block even when empty, so emptiness is judged by the text and
    // not by blockCount().
    EXPECT_TRUE(doc.toPlainText().isEmpty());
    EXPECT_TRUE(RtfReader::toPlainText(rtfData("formatting-only.rtf")).isEmpty());
}

// The picture has a paragraph of its own. In the document it is one object replacement character;
// in the search text its paragraph stays as an empty line, hence the two newlines expected there.
TEST(RtfReader, PictureSampleShowsThePngBetweenItsLines)
{
    QTextDocument doc;
    RtfReader::read(rtfData("picture.rtf"), &doc);
    ASSERT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(doc.findBlockByNumber(0).text(), QStringLiteral("قبل الصورة"));
    EXPECT_EQ(doc.findBlockByNumber(1).text(), QString(QChar::ObjectReplacementCharacter));
    EXPECT_EQ(doc.findBlockByNumber(2).text(), QStringLiteral("بعد الصورة"));

    const QTextCharFormat format = formatAt(doc, doc.findBlockByNumber(1).position());
    ASSERT_TRUE(format.isImageFormat());
    const QTextImageFormat image = format.toImageFormat();
    // A twip is 1/1440 inch: 240 / 1440 * 96 = 16 pixels.
    EXPECT_DOUBLE_EQ(image.width(), 16.0); // \picwgoal240 twips at 96 dpi
    EXPECT_DOUBLE_EQ(image.height(), 16.0);
    // The image format carries only a name. The pixels are a resource of the document, so the name
    // must resolve in the same document.
    const QVariant resource = doc.resource(QTextDocument::ImageResource, QUrl(image.name()));
    ASSERT_TRUE(resource.canConvert<QImage>());
    EXPECT_EQ(resource.value<QImage>().size(), QSize(16, 16));

    // The search copy leaves the picture out.
    EXPECT_EQ(RtfReader::toPlainText(rtfData("picture.rtf")), QStringLiteral("قبل الصورة\n\nبعد الصورة"));
}

TEST(RtfReader, UnicodeEscapesSkipTheirFallbackAndIgnorableGroupsAreDropped)
{
    const QString text = RtfReader::toPlainText(rtfData("unicode-escapes.rtf"));
    EXPECT_EQ(text, QStringLiteral("الرحمن  نص"));
}

// Small fields that each show one rule of the reader.
TEST(RtfReader, ReadsEachConstructAsTheRichEditWritesIt)
{
    struct Case {
        const char* what;
        const char* rtf;
        QString plain;
    };
    const Case cases[] = {
        { "code page from the font charset",
            R"({\rtf1\ansi{\fonttbl{\f0\fcharset178 A;}{\f1\fcharset0 B;}}\f0\'c8\f1\'e9})",
            QStringLiteral("بé") },
        { "code page from \\ansicpg without a font", R"({\rtf1\ansi\ansicpg1256 \'d3\'e1\'c7\'e3})",
            QStringLiteral("سلام") },
        { "western code page: 0x80-0x9F are not Latin-1", R"({\rtf1\ansi \'93x\'94\'80})",
            QStringLiteral("“x”€") },
        { "\\uc2 skips two fallback characters, an escape counting as one",
            R"({\rtf1\uc2\u1576\'3f\'3fA\uc0\u1578 B})", QStringLiteral("بAتB") },
        { "negative \\u values are the upper half", R"({\rtf1\u-4064?})", QString(QChar(0xF020)) },
        { "the fallback skip stops at a group end", R"({\rtf1{\uc3\u1576?}xy})", QStringLiteral("بxy") },
        { "line, tab and escaped symbols", R"({\rtf1 a\line b\tab c\{\}\\d})",
            QStringLiteral("a\nb\tc{}\\d") },
        { "stylesheet, info and \\* groups are not shown",
            R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title T}}{\*\foo{\bar x}y}z})", QStringLiteral("z") },
        { "hidden text is not shown", R"({\rtf1 a{\v hidden}b})", QStringLiteral("ab") },
        { "empty paragraphs in the middle stay", R"({\rtf1 a\par\par b\par})", QStringLiteral("a\n\nb") },
        { "\\pard keeps the text", R"({\rtf1 a\par\pard\qc b})", QStringLiteral("a\nb") },
        { "a field without its braces still reads", R"(\rtf1\ansi hello)", QStringLiteral("hello") },
        { "text after the closing brace is not part of the field", R"({\rtf1 a}b)", QStringLiteral("a") },
        { "a truncated escape is dropped", R"({\rtf1 a\'c)", QStringLiteral("a") },
        { "unclosed groups show what was read", R"({\rtf1 a{\b b{\i c)", QStringLiteral("abc") },
        { "stray closing braces inside are read past", R"(x}y)", QStringLiteral("xy") },
        { "huge parameters are clamped", R"({\rtf1\fs99999999999999999999 a\u99999999999?b})",
            QStringLiteral("a") + QChar(char16_t(2147483647 & 0xFFFF)) + u'b' },
        { "control characters from \\u are not shown", R"({\rtf1 a\u0?\u13?\u10?b})", QStringLiteral("ab") },
        { "a metafile picture is skipped", R"({\rtf1 a{\pict\wmetafile8 0102}b})", QStringLiteral("ab") },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RtfReader::toPlainText(QString::fromLatin1(c.rtf)), c.plain) << c.what;
        QTextDocument doc;
        RtfReader::read(QString::fromLatin1(c.rtf), &doc);
        // One expected string serves both readings only while no row shows a picture or a no-break
        // space: the document adds a placeholder for the first and gives a plain space for the
        // second.
        EXPECT_EQ(doc.toPlainText(), c.plain) << c.what << " (document)";
    }
}

// One letter per format, so a letter's place in "abcdef" is its position. The colour table's
// leading semicolon makes entry 0 the default, so \cf1 is blue and \highlight2 yellow. At c the
// closed group has taken bold and blue away; at e \plain ends underline and highlight with no
// group closing.
TEST(RtfReader, GroupsScopeCharacterFormatsAndPlainResetsThem)
{
    QTextDocument doc;
    RtfReader::read(QStringLiteral(R"({\rtf1{\colortbl;\red0\green0\blue255;\red255\green255\blue0;})"
                                   R"(a{\b\cf1 b}c\ul\highlight2 d\plain e\strike f})"),
        &doc);
    ASSERT_EQ(doc.toPlainText(), QStringLiteral("abcdef"));
    EXPECT_NE(formatAt(doc, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(doc, 1).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(doc, 1).foreground().color(), QColor(0, 0, 255));
    EXPECT_NE(formatAt(doc, 2).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(doc, 2).foreground().style(), Qt::NoBrush);
    EXPECT_TRUE(formatAt(doc, 3).fontUnderline());
    EXPECT_EQ(formatAt(doc, 3).background().color(), QColor(255, 255, 0));
    EXPECT_FALSE(formatAt(doc, 4).fontUnderline());
    EXPECT_EQ(formatAt(doc, 4).background().style(), Qt::NoBrush);
    EXPECT_TRUE(formatAt(doc, 5).fontStrikeOut());
}

TEST(RtfReader, ParagraphPropertiesBelongToTheirParagraph)
{
    QTextDocument doc;
    RtfReader::read(QStringLiteral(R"({\rtf1\pard\rtlpar\qr a\par\pard\ltrpar\qc b\par\pard c})"), &doc);
    ASSERT_EQ(doc.blockCount(), 3);
    EXPECT_EQ(doc.findBlockByNumber(0).blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(doc.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignRight | Qt::AlignAbsolute);
    EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(doc.findBlockByNumber(1).blockFormat().alignment(), Qt::AlignHCenter);
    // alignment() returns AlignLeft for an unset property too, so only hasProperty() can tell
    // "none given" from "left".
    EXPECT_FALSE(doc.findBlockByNumber(2).blockFormat().hasProperty(QTextFormat::BlockAlignment))
        << "an unaligned paragraph follows the view";
}

TEST(RtfReader, ReadReplacesTheDocumentContent)
{
    QTextDocument doc;
    // Leaves two paragraphs and picture data behind, so that content kept by the second read would
    // show up next to "third".
    RtfReader::read(QStringLiteral(R"({\rtf1{\pict\pngblip 00}first\par second})"), &doc);
    RtfReader::read(QStringLiteral(R"({\rtf1 third})"), &doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("third"));
}

TEST(RtfReader, RichTextIsToldApartByTheRtf1Marker)
{
    EXPECT_TRUE(RtfReader::isRichText(QStringLiteral(R"({\rtf1\ansi x})")));
    // This check is narrower than the reader: read() takes a field such as {\rtf1 third} even
    // though isRichText() says no to this form.
    EXPECT_FALSE(RtfReader::isRichText(QStringLiteral(R"({\rtf1 x})"))) << "the marker needs its backslash";
    EXPECT_FALSE(RtfReader::isRichText(QStringLiteral("نص عادي")));
    EXPECT_FALSE(RtfReader::isRichText(QString()));
}
