#pragma once

#include <QPageLayout>
#include <QString>

class QPainter;
class QPrinter;
class QWidget;

// Pages as the program hands them to the print plugin (the only code that uses Qt PrintSupport).
// An abstract class in a header only: the program and the plugin share no code of ours.
class PrintPages {
public:
    virtual int pageCount() const = 0;
    // The paper and its orientation, margins 0, in millimetres: the margins are part of a page.
    virtual QPageLayout pageLayout() const = 0;
    virtual QString title() const = 0;
    // Draws page `index` (0-based) with the painter's origin at the paper's top left corner.
    virtual void drawPage(QPainter& painter, int index, qreal dotsPerMm) const = 0;

protected:
    ~PrintPages() = default;
};

// The table of libtovanel-print.so (Plugins::load<PrintPlugin>()).
struct PrintPlugin {
    static constexpr const char* name = "print";
    static constexpr int version = 1;
    enum Outcome { Printed, Cancelled, Failed };

    // Asks the reader for a printer and the pages to print (a right-to-left print dialog over
    // `parent`, the paper of `pages` chosen) and prints them.
    Outcome (*printWithDialog)(QWidget* parent, const PrintPages& pages);
    // Paper size, orientation, full-page mode, creator and the document name of `pages`.
    void (*preparePrinter)(QPrinter& printer, const PrintPages& pages);
    // Prints the pages the printer asks for (all when its range is unset) with the printer as it
    // is set up. False when the printer cannot be started or there is no page to print.
    bool (*print)(QPrinter& printer, const PrintPages& pages);
};
