#include "platform/report/ReportRenderer.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportLayoutJob.h"
#include "platform/report/ReportTextLayout.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

void ReportRenderer::drawPage(QPainter& painter, const ReportDocument& document, int pageIndex,
    qreal dotsPerMm)
{
    using Item = ReportDocument::Item;
    const ReportDocument::Page& page = document.page(pageIndex);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(dotsPerMm, dotsPerMm);
    for (const Item& item : page.items) {
        switch (item.kind) {
        case Item::Kind::Fill:
            painter.fillRect(item.rect, item.color);
            break;
        case Item::Kind::HorizontalLine: {
            painter.setPen(QPen(item.color, item.penWidth));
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
            painter.setBrush(item.fillColor.isValid() ? QBrush(item.fillColor) : QBrush());
            painter.drawRect(item.rect);
            painter.setBrush(QBrush());
            break;
        case Item::Kind::Text: {
            if (item.lineCount <= 0)
                break;
            painter.setPen(item.color);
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
    const qreal dots = dpi * devicePixelRatio;
    QImage image(qRound(mm.width() / 25.4 * dots), qRound(mm.height() / 25.4 * dots),
        QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPage(painter, document, pageIndex, dots / 25.4);
    painter.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

void ReportRenderer::preparePrinter(const ReportDocument& document, QPrinter& printer)
{
    // The layout carries its own mode: full-page mode goes after it.
    printer.setPageLayout(QPageLayout(document.pageSize(), document.orientation(), QMarginsF(0, 0, 0, 0),
        QPageLayout::Millimeter));
    printer.setFullPage(true);
    printer.setDocName(document.title());
    printer.setCreator(QStringLiteral("Tovanel"));
}

bool ReportRenderer::print(const ReportDocument& document, QPrinter& printer)
{
    if (document.isEmpty())
        return false;
    int from = 1;
    int to = document.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    if (from > to)
        return false;
    // Our margins are part of the page: draw from the paper's corner.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const qreal dotsPerMm = printer.resolution() / 25.4;
    for (int page = from; page <= to; ++page) {
        if (page > from && !printer.newPage()) {
            painter.end();
            return false;
        }
        drawPage(painter, document, page - 1, dotsPerMm);
    }
    return painter.end();
}

bool ReportRenderer::writePdf(const ReportDocument& document, const QString& path)
{
    if (document.isEmpty())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    preparePrinter(document, printer);
    if (!print(document, printer))
        return false;
    const QFileInfo written(path);
    return written.exists() && written.size() > 0;
}

bool ReportRenderer::writePdf(ReportLayoutJob& job, const QString& path)
{
    if (!job.waitForPages(1) || job.pageCount() == 0)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    preparePrinter(job.document(), printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const qreal dotsPerMm = printer.resolution() / 25.4;
    for (int page = 0; job.waitForPages(page + 1) && page < job.pageCount(); ++page) {
        if (page > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        drawPage(painter, job.document(), page, dotsPerMm);
    }
    if (!painter.end() || !job.isFinished())
        return false;
    const QFileInfo written(path);
    return written.exists() && written.size() > 0;
}
