/*
 * Breaks a text into lines at a fixed high resolution and paints any run of them scaled to
 * millimetres. The constructor does all the measuring: it makes one QTextLayout per paragraph and
 * fills two parallel lists, one with each line's place in the block, the other with the paragraph
 * and line that hold it. height and draw only read these, so a block can be drawn in several
 * pieces.
 */
#include "platform/report/ReportTextLayout.h"

#include <QImage>
#include <QPainter>
#include <QTextOption>

namespace {

// Fine enough that hinting and rounding of font metrics no longer move a line break.
constexpr int kReferenceDpi = 1200;

// One pixel is enough, since the image serves only for its resolution: 1200 / 0.0254 gives 47244
// dots per metre.
const QImage& referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(kReferenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

qreal ReportTextLayout::referenceDotsPerMm() { return referenceDevice().logicalDpiY() / 25.4; }

bool ReportTextLayout::hasMarks(QStringView text)
{
    for (QChar c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
            return true;
    }
    return false;
}

ReportTextLayout::ReportTextLayout(const Params& params)
{
    if (params.text.isEmpty())
        return;
    const qreal dpmm = referenceDotsPerMm();
    const qreal widthPx = params.widthMm * dpmm;

    QFont font = params.font;
    font.setHintingPreference(QFont::PreferNoHinting);
    QTextOption option;
    option.setTextDirection(params.direction);
    option.setAlignment(params.alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(params.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);

    QString text = params.text;
    // The pair goes first; replacing '\r' alone beforehand would turn each "\r\n" into two breaks
    // and add an empty paragraph.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    const QStringList paragraphs = text.split(u'\n');

    qreal y = 0;
    for (const QString& paragraph : paragraphs) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font, &referenceDevice());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        int index = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            // Setting the width is what fills the line with text, so its height and text range can
            // be read only afterwards.
            line.setLineWidth(widthPx);
            const qreal natural = line.height();
            const bool marked = hasMarks(QStringView(paragraph).mid(line.textStart(), line.textLength()));
            const qreal height = marked ? natural * params.markedLineHeight : natural;
            line.setPosition(QPointF(0, y + (height - natural) / 2));
            m_lines.append({ y / dpmm, height / dpmm });
            m_refs.append({ int(m_paragraphs.size()), index++ });
            y += height;
        }
        layout->endLayout();
        m_paragraphs.push_back(std::move(layout));
    }
}

ReportTextLayout::~ReportTextLayout() = default;

qreal ReportTextLayout::height() const
{
    if (m_lines.isEmpty())
        return 0;
    return m_lines.last().top + m_lines.last().height;
}

void ReportTextLayout::draw(QPainter& painter, const QPointF& originMm, int firstLine, int lineCount) const
{
    const int end = lineCount < 0 ? int(m_lines.size())
                                  : std::min(int(m_lines.size()), firstLine + lineCount);
    if (firstLine >= end)
        return;
    const qreal scale = 1.0 / referenceDotsPerMm();
    painter.save();
    // The origin is in millimetres, so it must be applied before the scale to reference dots.
    painter.translate(originMm);
    painter.scale(scale, scale);
    for (int i = std::max(0, firstLine); i < end; ++i)
        m_paragraphs[m_refs[i].paragraph]->lineAt(m_refs[i].line).draw(&painter, QPointF());
    painter.restore();
}
