/*
 * Paints the pages of a laid-out report through one routine that works in millimetres, and offers
 * it to three targets: an image for the screen, a PDF file and the page interface the print plugin
 * takes. drawPage replays a page's items, and its callers differ only in the dots per millimetre
 * they pass. The two PDF writers share one set-up but get their pages differently: from a document
 * already laid out, or from a job driven forward a page at a time.
 */
#include "platform/report/ReportRenderer.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportLayoutJob.h"
#include "platform/report/ReportTextLayout.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

void ReportRenderer::drawPage(QPainter& painter, const ReportDocument& document, int pageIndex,
    qreal dotsPerMm)
{
    using Item = ReportDocument::Item;
    const ReportDocument::Page& page = document.page(pageIndex);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on positions and pen widths are in millimetres: at 1200 dpi dotsPerMm is about
    // 47.24, so a 0.5 mm pen comes out near 24 dots wide.
    painter.scale(dotsPerMm, dotsPerMm);
    // Items are painted in list order, so a later one covers an earlier one where they overlap.
    for (const Item& item : page.items) {
        switch (item.kind) {
        case Item::Kind::Fill:
            painter.fillRect(item.rect, item.color);
            break;
        case Item::Kind::HorizontalLine: {
            painter.setPen(QPen(item.color, item.penWidth));
            // The line runs through the middle of its rectangle, the pen spreading equally to both
            // sides: top 10 and height 1 give y = 10.5.
            const qreal y = item.rect.center().y();
            painter.drawLine(QPointF(item.rect.left(), y), QPointF(item.rect.right(), y));
            break;
        }
        case Item::Kind::VerticalLine: {
            painter.setPen(QPen(item.color, item.penWidth));
            const qreal x = item.rect.center().x();
            painter.drawLine(QPointF(x, item.rect.top()), QPointF(x, item.rect.bottom()));
            break;
        }
        case Item::Kind::Frame:
            painter.setPen(QPen(item.color, item.penWidth));
            // Without a valid fill colour the brush is empty, and what was painted earlier inside
            // the frame stays visible.
            painter.setBrush(item.fillColor.isValid() ? QBrush(item.fillColor) : QBrush());
            painter.drawRect(item.rect);
            painter.setBrush(QBrush());
            break;
        case Item::Kind::Text: {
            // A negative count must not get through, because ReportTextLayout::draw takes it as
            // "all lines to the end".
            if (item.lineCount <= 0)
                break;
            painter.setPen(item.color);
            // A layout still held by the item is drawn as it is; otherwise it is built again from
            // the item's parameters. firstLine means the same line either way, since lines break
            // at a fixed resolution.
            if (item.layout) {
                item.layout->draw(painter, item.origin, item.firstLine, item.lineCount);
                break;
            }
            const ReportTextLayout layout(item.layoutParams(document.itemText(pageIndex, item)));
            layout.draw(painter, item.origin, item.firstLine, item.lineCount);
            break;
        }
        }
    }
    painter.restore();
}

QImage ReportRenderer::renderPage(const ReportDocument& document, int pageIndex, qreal dpi,
    qreal devicePixelRatio)
{
    const QSizeF mm = document.pageSizeMm();
    // Device dots per inch: 96 dpi at a ratio of 2 gives 192, so a page 210 mm wide becomes 1587
    // pixels.
    const qreal dots = dpi * devicePixelRatio;
    QImage image(qRound(mm.width() / 25.4 * dots), qRound(mm.height() / 25.4 * dots),
        QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds uninitialised memory, so it has to be filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPage(painter, document, pageIndex, dots / 25.4);
    painter.end();
    // Set only after painting: a painter opened on an image with a ratio scales by it, and `dots`
    // already includes it, so the page would be enlarged twice.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

// Only a reference is kept, so the document must outlive this object.
ReportPages::ReportPages(const ReportDocument& document)
    : m_document(document)
{ }

int ReportPages::pageCount() const { return m_document.pageCount(); }

QPageLayout ReportPages::pageLayout() const
{
    return QPageLayout(m_document.pageSize(), m_document.orientation(), QMarginsF(0, 0, 0, 0),
        QPageLayout::Millimeter);
}

QString ReportPages::title() const { return m_document.title(); }

void ReportPages::drawPage(QPainter& painter, int index, qreal dotsPerMm) const
{
    ReportRenderer::drawPage(painter, m_document, index, dotsPerMm);
}

namespace {

// A PDF writer set up as a high-resolution printer writing PDF is: 1200 dpi, the report's paper
// without margins (ours are part of the page), its title and our name.
void preparePdf(QPdfWriter& writer, const ReportDocument& document)
{
    writer.setResolution(1200);
    writer.setPageLayout(ReportPages(document).pageLayout());
    writer.setTitle(document.title());
    writer.setCreator(QStringLiteral("Tovanel"));
}

} // namespace

bool ReportRenderer::writePdf(const ReportDocument& document, const QString& path)
{
    if (document.isEmpty())
        return false;
    QPdfWriter writer(path);
    preparePdf(writer, document);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const qreal dotsPerMm = writer.resolution() / 25.4;
    for (int page = 0; page < document.pageCount(); ++page) {
        // Beginning the painter already opens the first page; calling newPage for page 0 too would
        // put a blank sheet in front.
        if (page > 0 && !writer.newPage()) {
            painter.end();
            return false;
        }
        drawPage(painter, document, page, dotsPerMm);
    }
    if (!painter.end())
        return false;
    const QFileInfo written(path);
    return written.exists() && written.size() > 0;
}

bool ReportRenderer::writePdf(ReportLayoutJob& job, const QString& path)
{
    // One page has to be there before the writer is set up, and a job that yields none ends here.
    if (!job.waitForPages(1) || job.pageCount() == 0)
        return false;
    QPdfWriter writer(path);
    preparePdf(writer, job.document());
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const qreal dotsPerMm = writer.resolution() / 25.4;
    // The wait comes first because it can raise pageCount. With three pages in all, the fourth
    // turn asks for a page that never comes and the loop ends.
    for (int page = 0; job.waitForPages(page + 1) && page < job.pageCount(); ++page) {
        if (page > 0 && !writer.newPage()) {
            painter.end();
            return false;
        }
        drawPage(painter, job.document(), page, dotsPerMm);
    }
    // The loop ends in the same way for a finished, failed or stopped layout; isFinished tells
    // them apart.
    if (!painter.end() || !job.isFinished())
        return false;
    const QFileInfo written(path);
    return written.exists() && written.size() > 0;
}
