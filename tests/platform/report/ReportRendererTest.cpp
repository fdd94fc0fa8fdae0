/*
 * Checks what the renderer makes of a finished document: PDF files, page images and printer
 * output. Sizes are worked out from A5 paper, 148 by 210 mm, and converted to points or pixels for
 * comparison. Where the place of the text matters, a page is drawn to an image and the bounds of
 * its non-white pixels are measured. PDF results are read back from disk for their page count and
 * media boxes.
 */
#include "PdfProbe.h"
#include "ReportSample.h"

#include "platform/plugins/Plugins.h"
#include "platform/report/ReportRenderer.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The box of every pixel that is not white, or an empty rectangle.
QRect inkBounds(const QImage& image)
{
    // In this format a pixel is one 32-bit QRgb, which is what lets the scan lines be read through
    // a QRgb pointer below.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // The bounds start inside out, so the first inked pixel sets all four. If none is found, right
    // stays at -1 and marks the image as blank.
    int left = rgb.width(), right = -1, top = rgb.height(), bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // The mask leaves out the top byte, so only the colour decides whether a pixel is
            // white.
            if ((line[x] & 0xffffff) != 0xffffff) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Both corners are inclusive: a single inked pixel at (3, 7) gives a rectangle 1 wide with
    // right() equal to 3. Callers add 1 to get the outer edge.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A one-page document with a single line of text across the band.
ReportDocument oneLine(const QString& text, Qt::Alignment alignment, Qt::LayoutDirection direction)
{
    BandedReport report;
    // The report has no dataset, so it has to be allowed to print without records for the title to
    // appear.
    report.setPrintIfEmpty(true);
    ReportBand& title = report.addBand(ReportBand::Kind::Title, "title", 20);
    title.addStaticText("line", QRectF(0, 0, report.bandWidth(), 20), text)
        .setFont(arabicFont(14))
        .setAlignment(alignment)
        .setTextDirection(direction);
    // The report is destroyed on return, so the document has to be drawable without it.
    return report.build();
}

class ReportRendererTest : public ::testing::Test, public ReportSample { };

} // namespace

TEST_F(ReportRendererTest, PdfHoldsEveryPageAtA5)
{
    writeSimple(30);
    const ReportDocument document = report.build();
    ASSERT_GT(document.pageCount(), 2);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    ASSERT_TRUE(ReportRenderer::writePdf(document, path));

    const QByteArray pdf = readPdf(path);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdfPageCount(pdf), document.pageCount());
    const QList<QSizeF> boxes = pdfMediaBoxes(pdf);
    ASSERT_EQ(boxes.size(), document.pageCount());
    // Points per millimetre: A5 comes to about 419.5 by 595.3 points, and the tolerance of one
    // point allows for rounding in the file.
    const qreal points = 72 / 25.4;
    for (const QSizeF& box : boxes) {
        EXPECT_NEAR(box.width(), 148 * points, 1.0);
        EXPECT_NEAR(box.height(), 210 * points, 1.0);
    }

    EXPECT_FALSE(ReportRenderer::writePdf(ReportDocument(), dir.filePath("empty.pdf")));
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.pdf")));
    EXPECT_FALSE(ReportRenderer::writePdf(document, dir.filePath("missing/folder/x.pdf")));
}

// Pages are drawn from the lines kept when they were measured, and, once those are let go
// (far behind the page being laid out), from a fresh layout: the page is the same, a block
// cut over two pages included.
TEST_F(ReportRendererTest, PageDrawnFromItsMeasuredLinesOrLaidOutAfreshIsTheSame)
{
    QList<QVariantList> ayas, notes;
    for (int i = 1; i <= 4; ++i) {
        ayas << QVariantList { i, QStringLiteral("البقرة"), QStringLiteral("ذلك الكتاب لا ريب فيه") };
        // The second note is 30 times as long as the others, so that its text is cut over a page
        // break.
        notes << QVariantList { i, QStringLiteral("هدى للمتقين ").repeated(i == 2 ? 300 : 10) };
    }
    write(ayas, notes);
    const ReportDocument kept = report.build();
    ASSERT_GT(kept.pageCount(), 2);
    // Layouts are released on the copy only. The original has to keep its own, or both images
    // would come from a fresh layout and the comparison would prove nothing.
    ReportDocument fresh = kept;
    for (int page = 0; page < kept.pageCount(); ++page) {
        const int cached = int(std::count_if(kept.page(page).items.begin(), kept.page(page).items.end(),
            [](const ReportDocument::Item& item) { return item.layout != nullptr; }));
        // Makes sure the original really has measured lines to draw this page from.
        EXPECT_GT(cached, 0) << page;
        fresh.releaseLayouts(page);
        for (const ReportDocument::Item& item : fresh.page(page).items)
            ASSERT_FALSE(item.layout);
        EXPECT_EQ(ReportRenderer::renderPage(kept, page, 100), ReportRenderer::renderPage(fresh, page, 100))
            << page;
    }
}

TEST_F(ReportRendererTest, PageImagesHaveThePaperSizeAtTheirResolution)
{
    writeSimple(1);
    const ReportDocument document = report.build();
    for (qreal dpi : { 72.0, 96.0, 150.0, 300.0 }) {
        const QImage image = ReportRenderer::renderPage(document, 0, dpi);
        // For example, 148 mm at 72 dpi is 419.53 and rounds to 420 pixels; at 300 dpi it is 1748.
        EXPECT_EQ(image.width(), qRound(148 / 25.4 * dpi)) << dpi;
        EXPECT_EQ(image.height(), qRound(210 / 25.4 * dpi)) << dpi;
        // The resolution is stored per metre: 96 dpi becomes 3780.
        EXPECT_EQ(image.dotsPerMeterX(), qRound(dpi / 0.0254));
    }
    const QImage dense = ReportRenderer::renderPage(document, 0, 96, 2.0);
    // A pixel ratio of 2 doubles the pixels, not the logical size: 1119 pixels at 192 dpi count as
    // 559.5, against 559 for the plain image, hence the tolerance of 1 below.
    EXPECT_EQ(dense.width(), qRound(148 / 25.4 * 192));
    const QSize plain = ReportRenderer::renderPage(document, 0, 96).size();
    EXPECT_NEAR(dense.deviceIndependentSize().width(), plain.width(), 1);
    EXPECT_NEAR(dense.deviceIndependentSize().height(), plain.height(), 1);
}

TEST(ReportRendering, InkStaysInsideTheMargins)
{
    const qreal dpi = 150;
    const qreal pxPerMm = dpi / 25.4;
    for (qreal margin : { 5.0, 15.0 }) {
        // A new sample for each margin, because writing the records also adds the bands, and a
        // second write would add them again to the same report.
        ReportSample sample;
        // Must come before writeSimple(), which applies the margins while designing the bands.
        sample.margins = QMarginsF(margin, margin, margin, margin);
        sample.writeSimple(8);
        const ReportDocument document = sample.report.build();
        const QRect ink = inkBounds(ReportRenderer::renderPage(document, 0, dpi));
        ASSERT_FALSE(ink.isEmpty());
        // The detail's shading spans the band, so the ink reaches both side margins; the
        // header's top and the page number's bottom stay inside the others.
        EXPECT_NEAR(ink.left(), margin * pxPerMm, 1.5) << margin;
        // right() is the last inked pixel, so 1 is added to get the edge. With a 5 mm margin at
        // 150 dpi that edge lies near pixel 844.5.
        EXPECT_NEAR(ink.right() + 1, (148 - margin) * pxPerMm, 1.5) << margin;
        EXPECT_GE(ink.top(), margin * pxPerMm - 1) << margin;
        EXPECT_LE(ink.bottom() + 1, (210 - margin) * pxPerMm + 1) << margin;
        // Some ink has to fall within the footer band, 5.03 mm high, which shows that the page
        // number sits at the bottom of the page.
        EXPECT_GT(ink.bottom(), (210 - margin - 5.03) * pxPerMm) << margin;
    }
}

TEST(ReportRendering, TextStartsAtTheSideOfItsDirection)
{
    const qreal dpi = 100;
    const qreal pxPerMm = dpi / 25.4;
    const qreal left = 5 * pxPerMm;
    // The band ends 5 mm before the right edge of the 148 mm page, at 143 mm.
    const qreal right = 143 * pxPerMm;
    struct Case {
        QString text;
        Qt::Alignment alignment;
        Qt::LayoutDirection direction;
        bool atRight;
    };
    // Leading and trailing follow the text direction, so leading is the right side for
    // right-to-left text. AlignAbsolute switches that mirroring off, which is why the last case
    // stays at the left.
    const Case cases[] = {
        { QStringLiteral("بسم الله"), Qt::AlignLeading, Qt::RightToLeft, true },
        { QStringLiteral("بسم الله"), Qt::AlignTrailing, Qt::RightToLeft, false },
        { QStringLiteral("(١٢٣) 2:255 [٥]"), Qt::AlignLeading, Qt::RightToLeft, true },
        { QStringLiteral("Page"), Qt::AlignLeading, Qt::LeftToRight, false },
        { QStringLiteral("بسم الله"), Qt::AlignLeft | Qt::AlignAbsolute, Qt::RightToLeft, false },
    };
    for (const Case& c : cases) {
        const QRect ink = inkBounds(
            ReportRenderer::renderPage(oneLine(c.text, c.alignment, c.direction), 0, dpi));
        ASSERT_FALSE(ink.isEmpty()) << c.text.toStdString();
        // Ink narrower than half the band cannot touch both sides, so being near one edge rules
        // out the other.
        EXPECT_LT(ink.width(), (right - left) / 2) << c.text.toStdString();
        if (c.atRight) {
            EXPECT_NEAR(ink.right(), right, 3 * pxPerMm) << c.text.toStdString();
        } else {
            EXPECT_NEAR(ink.left(), left, 3 * pxPerMm) << c.text.toStdString();
        }
    }
}

TEST_F(ReportRendererTest, PrinterGetsThePaperAndThePagesItAsksFor)
{
    writeSimple(30);
    const ReportDocument document = report.build();
    ASSERT_GE(document.pageCount(), 3);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // Printing to a PDF file needs no real printer and lets the pages be counted afterwards.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("range.pdf"));
    QString why;
    const PrintPlugin* plugin = Plugins::load<PrintPlugin>(&why);
    ASSERT_NE(plugin, nullptr) << why.toStdString();
    plugin->preparePrinter(printer, ReportPages(document));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A5);
    EXPECT_TRUE(printer.fullPage());
    printer.setPrintRange(QPrinter::PageRange);
    // The range counts from 1 and includes both ends, so 2 to 3 gives two pages of a document that
    // has at least three.
    printer.setFromTo(2, 3);
    ASSERT_TRUE(plugin->print(printer, ReportPages(document)));
    // Read while the printer object still exists, so print() must have completed the file by the
    // time it returns.
    EXPECT_EQ(pdfPageCount(readPdf(dir.filePath("range.pdf"))), 2);
}
