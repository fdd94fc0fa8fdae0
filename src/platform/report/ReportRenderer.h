#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;
class ReportDocument;
class ReportLayoutJob;

// Draws the pages of a laid-out report. One drawing routine serves the screen (page images
// for the preview), PDF files and printers, so what the preview shows is what prints.
class ReportRenderer {
public:
    // Draws a page (0-based) with the painter's origin at the paper's top left corner and
    // the given device resolution.
    static void drawPage(QPainter& painter, const ReportDocument& document, int pageIndex, qreal dotsPerMm);

    // The page as a white image of the paper's size at `dpi`, times the device pixel ratio
    // (the image carries that ratio, so it shows at `dpi` on a high-density screen).
    static QImage renderPage(const ReportDocument& document, int pageIndex, qreal dpi,
        qreal devicePixelRatio = 1.0);

    // Prints the pages the printer asks for (all when its range is unset) with the printer
    // as it is set up; the paper's corner is the origin. Sets no paper size: prepare the
    // printer with preparePrinter() first, then let the reader change it in a dialog.
    // False when the printer cannot be started or there is no page.
    static bool print(const ReportDocument& document, QPrinter& printer);
    // Paper size, orientation, full-page mode and the document name of the report.
    static void preparePrinter(const ReportDocument& document, QPrinter& printer);

    // Writes the report as a PDF file of its page size. False when the file cannot be
    // written or there is no page (an empty PDF is not a valid file).
    static bool writePdf(const ReportDocument& document, const QString& path);
    // The same for a layout still running: each page is written as soon as it is final, while
    // the lines measured for it are still at hand, and the layout is driven to its end. False
    // also when the layout fails or is stopped (its error stays with the job).
    static bool writePdf(ReportLayoutJob& job, const QString& path);
};
