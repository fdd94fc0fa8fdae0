#pragma once

#include "platform/report/PrintPlugin.h"

#include <QImage>
#include <QString>

class QPainter;
class ReportDocument;
class ReportLayoutJob;

// Draws the pages of a laid-out report. One drawing routine serves the screen (page images
// for the preview), PDF files and printers, so what the preview shows is what prints.
// Printers are reached through the print plugin; ReportPages hands it a report's pages.
class ReportRenderer {
public:
    // Draws a page (0-based) with the painter's origin at the paper's top left corner and
    // the given device resolution.
    static void drawPage(QPainter& painter, const ReportDocument& document, int pageIndex, qreal dotsPerMm);

    // The page as a white image of the paper's size at `dpi`, times the device pixel ratio
    // (the image carries that ratio, so it shows at `dpi` on a high-density screen).
    static QImage renderPage(const ReportDocument& document, int pageIndex, qreal dpi,
        qreal devicePixelRatio = 1.0);

    // Writes the report as a PDF file of its page size. False when the file cannot be
    // written or there is no page (an empty PDF is not a valid file).
    static bool writePdf(const ReportDocument& document, const QString& path);
    // The same for a layout still running: each page is written as soon as it is final, while
    // the lines measured for it are still at hand, and the layout is driven to its end. False
    // also when the layout fails or is stopped (its error stays with the job).
    static bool writePdf(ReportLayoutJob& job, const QString& path);
};

// The pages of a laid-out report as the print plugin takes them (PrintPlugin::printWithDialog).
class ReportPages final : public PrintPages {
public:
    explicit ReportPages(const ReportDocument& document);
    int pageCount() const override;
    QPageLayout pageLayout() const override;
    QString title() const override;
    void drawPage(QPainter& painter, int index, qreal dotsPerMm) const override;

private:
    const ReportDocument& m_document;
};
