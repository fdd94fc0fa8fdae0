#pragma once

#include "platform/report/ReportBand.h"
#include "platform/report/ReportTextLayout.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

// The laid-out report: pages of placed items in millimetres from the paper's top left
// corner, holding resolved text and nothing of the datasets, so that it can be drawn any
// number of times, to any device, after the datasets have moved on.
class ReportDocument {
public:
    // Page numbers and the page count are known only once every page exists; such items
    // keep their prefix in `text` and get the number when drawn.
    enum class PageField { None, PageNumber, PageCount };

    struct Item {
        enum class Kind { Fill, HorizontalLine, VerticalLine, Frame, Text };
        Kind kind = Kind::Text;
        QRectF rect; // the visible box on the page, mm
        QColor color; // text, line or fill colour
        QColor fillColor; // frames
        qreal penWidth = 0.25; // mm

        // Text: laid out from `origin` (top left of the whole block) with `width`; on this
        // page only lines [firstLine, firstLine + lineCount) show (a block may run over
        // pages).
        QString text;
        PageField pageField = PageField::None;
        QFont font;
        Qt::Alignment alignment; // visual, with AlignAbsolute
        Qt::LayoutDirection direction = Qt::RightToLeft;
        bool wordWrap = true;
        qreal markedLineHeight = 1.0;
        QPointF origin;
        qreal width = 0;
        int firstLine = 0;
        int lineCount = 0;
        // The lines of `text` as measured, kept so that drawing need not shape the text
        // again; shared by the parts of a block cut over pages. Unset, the renderer lays
        // the text out itself.
        std::shared_ptr<const ReportTextLayout> layout;

        QString band; // names of the band and element it came from
        QString element;

        // What a text layout of this item needs, for the text as shown.
        ReportTextLayout::Params layoutParams(const QString& shownText) const;
    };

    struct PlacedBand {
        QString name;
        ReportBand::Kind kind = ReportBand::Kind::Detail;
        QRectF rect; // mm on the page
        int recordNumber = 0; // the master's record, for details and sub-details
        bool continued = false; // the rest of a band begun on an earlier page
    };

    struct Page {
        QList<PlacedBand> bands;
        QList<Item> items;
    };

    ReportDocument() = default;
    ReportDocument(const QPageSize& pageSize, QPageLayout::Orientation orientation);

    const QPageSize& pageSize() const { return m_pageSize; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    QSizeF pageSizeMm() const; // oriented

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    int pageCount() const { return int(m_pages.size()); }
    bool isEmpty() const { return m_pages.isEmpty(); }
    const Page& page(int index) const { return m_pages.at(index); } // 0-based
    const QList<Page>& pages() const { return m_pages; }
    Page& addPage();
    Page& lastPage() { return m_pages.last(); }
    void removeLastPage() { m_pages.removeLast(); }
    // Drops the lines kept for drawing the page's text (the renderer then lays it out again).
    void releaseLayouts(int index);

    // The text an item shows on the page (0-based index): its own text, or its prefix and
    // the page number or count.
    QString itemText(int pageIndex, const Item& item) const;

private:
    QPageSize m_pageSize { QPageSize::A5 };
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QString m_title;
    QList<Page> m_pages;
};
