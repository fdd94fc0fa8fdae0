// The print plugin: printers and the print dialog, the only code that uses Qt PrintSupport.

#include "platform/report/PrintPlugin.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cstring>

namespace {

void preparePrinter(QPrinter& printer, const PrintPages& pages)
{
    // The layout carries its own mode: full-page mode goes after it.
    printer.setPageLayout(pages.pageLayout());
    printer.setFullPage(true);
    printer.setDocName(pages.title());
    printer.setCreator(QStringLiteral("Tovanel"));
}

// Does not call preparePrinter: the caller does that first, and changes made to the printer in
// between are kept.
bool print(QPrinter& printer, const PrintPages& pages)
{
    if (pages.pageCount() <= 0)
        return false;
    int from = 1;
    int to = pages.pageCount();
    // Pages count from 1 here. With 5 pages, a range of 3 to 9 prints 3 to 5, while 7 to 9 leaves
    // nothing and fails.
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
    // Dots per inch to dots per mm: 600 dpi gives about 23.6.
    const qreal dotsPerMm = printer.resolution() / 25.4;
    for (int page = from; page <= to; ++page) {
        // begin() has already opened the first sheet, so a new one is asked for from the second
        // page on.
        if (page > from && !printer.newPage()) {
            painter.end();
            return false;
        }
        // drawPage counts from 0.
        pages.drawPage(painter, page - 1, dotsPerMm);
    }
    return painter.end();
}

PrintPlugin::Outcome printWithDialog(QWidget* parent, const PrintPages& pages)
{
    QPrinter printer(QPrinter::HighResolution);
    // Before the dialog, so that it opens with the document's page layout and the user's choices
    // come last.
    preparePrinter(printer, pages);
    QPrintDialog dialog(&printer, parent);
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setWindowTitle(QStringLiteral("طباعة"));
    dialog.setMinMax(1, pages.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return PrintPlugin::Cancelled;
    // Reports Failed also when the chosen range holds no page.
    return print(printer, pages) ? PrintPlugin::Printed : PrintPlugin::Failed;
}

const PrintPlugin table { &printWithDialog, &preparePrinter, &print };

} // namespace

extern "C" Q_DECL_EXPORT const void* tovanel_plugin_table(const char* name, int version)
{
    // Any other name or version gets null, so a table of another layout is never handed out.
    return std::strcmp(name, PrintPlugin::name) == 0 && version == PrintPlugin::version ? &table : nullptr;
}
