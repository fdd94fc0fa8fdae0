/*
 * Turns RTF into the content of a QTextDocument. The parser walks the RTF and calls the sink for
 * each run of text, paragraph and picture, and the sink writes them through a single cursor. The
 * two need each other: the parser is built on the sink, and the sink must be given the parser
 * before run(), because formats are looked up in the parser's font and colour tables.
 */
#include "platform/richtext/RtfReader.h"

#include "platform/richtext/RtfParser.h"

#include <QColor>
#include <QImage>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>

using namespace rtf;

namespace {

class DocumentSink : public Sink {
public:
    explicit DocumentSink(QTextDocument* document)
        : m_document(document)
        , m_cursor(document)
    {
        // One edit block spans the sink's whole life, so the document treats all insertions as a
        // single change; the destructor closes it.
        m_cursor.beginEditBlock();
    }
    ~DocumentSink() override { m_cursor.endEditBlock(); }

    // The font and colour tables are read as the text goes; the sink looks them up there.
    void setParser(const Parser* parser) { m_parser = parser; }

    void text(const QString& run, const CharState& state) override
    {
        // Runs of equal state share one built format. The flag covers the first run, whose state
        // may equal the default m_formatState before any format was built.
        if (!m_haveFormat || !(state == m_formatState)) {
            m_format = charFormat(state);
            m_formatState = state;
            m_haveFormat = true;
        }
        m_cursor.insertText(run, m_format);
    }

    // Empty formats are passed on purpose: insertBlock() without them would carry the previous
    // paragraph's alignment and direction over.
    void startParagraph() override { m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat()); }

    void endParagraph(const ParaState& para) override
    {
        QTextBlockFormat format;
        switch (para.align) {
        case Align::Unset:
            break;
        // RTF alignment is physical, whatever the paragraph's direction.
        case Align::Left:
            // Without AlignAbsolute, Qt mirrors left and right in a right-to-left block.
            format.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
            break;
        case Align::Right:
            format.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
            break;
        case Align::Center:
            format.setAlignment(Qt::AlignHCenter);
            break;
        case Align::Justify:
            format.setAlignment(Qt::AlignJustify);
            break;
        }
        if (para.direction == Direction::RightToLeft)
            format.setLayoutDirection(Qt::RightToLeft);
        else if (para.direction == Direction::LeftToRight)
            format.setLayoutDirection(Qt::LeftToRight);
        m_cursor.setBlockFormat(format);
    }

    void picture(const Picture& picture) override
    {
        // Data that cannot be decoded leaves no trace: no resource, no number used up.
        const QImage image = QImage::fromData(picture.data);
        if (image.isNull())
            return;
        // Goal sizes are in twips; the screen is taken at 96 dots per inch.
        qreal width = picture.goalWidth > 0 ? picture.goalWidth / 15.0 : image.width();
        qreal height = picture.goalHeight > 0 ? picture.goalHeight / 15.0 : image.height();
        // A goal width of 3000 twips gives 200 pixels, and a scale of 50 percent makes that 100.
        // Scale and result are both clamped, so zero or huge values still give a size from 1 to
        // 4000.
        width = std::clamp(width * std::clamp(picture.scaleX, 1, 1000) / 100.0, 1.0, 4000.0);
        height = std::clamp(height * std::clamp(picture.scaleY, 1, 1000) / 100.0, 1.0, 4000.0);
        // The counter keeps names distinct within one read; the image format finds its picture by
        // this same name.
        const QUrl name(QStringLiteral("rtfimage:%1").arg(++m_pictures));
        m_document->addResource(QTextDocument::ImageResource, name, image);
        QTextImageFormat format;
        format.setName(name.toString());
        format.setWidth(width);
        format.setHeight(height);
        m_cursor.insertImage(format);
    }

private:
    QTextCharFormat charFormat(const CharState& state) const
    {
        QTextCharFormat f;
        // A negative font number means the parser's default font. If the table lacks the font, no
        // family is set and the document's own font shows.
        const auto font = m_parser->fonts().constFind(state.font >= 0 ? state.font : m_parser->defaultFont());
        if (font != m_parser->fonts().constEnd() && !font->name.isEmpty())
            f.setFontFamilies({ font->name });
        if (state.halfPoints > 0)
            f.setFontPointSize(state.halfPoints / 2.0);
        if (state.bold)
            f.setFontWeight(QFont::Bold);
        if (state.italic)
            f.setFontItalic(true);
        if (state.underline)
            f.setFontUnderline(true);
        if (state.strike)
            f.setFontStrikeOut(true);
        if (state.script == Script::Sub)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        else if (state.script == Script::Super)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        const QColor fg = color(state.foreground);
        if (fg.isValid())
            f.setForeground(fg);
        // A highlight wins over the background colour.
        const QColor bg = color(state.highlight > 0 ? state.highlight : state.background);
        if (bg.isValid())
            f.setBackground(bg);
        return f;
    }

    QColor color(int index) const
    {
        const auto& colors = m_parser->colors();
        // Index 0, an index outside the table and an automatic entry all give an invalid colour,
        // which callers take as "leave unset".
        if (index <= 0 || index >= int(colors.size()) || colors[size_t(index)].automatic)
            return QColor();
        const Color& c = colors[size_t(index)];
        return QColor(c.red, c.green, c.blue);
    }

    QTextDocument* m_document;
    const Parser* m_parser = nullptr;
    QTextCursor m_cursor;
    QTextCharFormat m_format;
    CharState m_formatState;
    bool m_haveFormat = false;
    int m_pictures = 0;
};

} // namespace

void RtfReader::read(const QString& rtf, QTextDocument* document)
{
    if (!document)
        return;
    // Cleared before the sink exists, since its constructor places the cursor and opens the edit
    // block.
    document->clear();
    DocumentSink sink(document);
    Parser parser(rtf, sink);
    sink.setParser(&parser);
    parser.run();
}
