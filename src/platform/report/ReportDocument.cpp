/*
 * Stores the pages of a finished layout and resolves at drawing time what depends on the page,
 * namely its number and the page count.
 */
#include "platform/report/ReportDocument.h"

ReportDocument::ReportDocument(const QPageSize& pageSize, QPageLayout::Orientation orientation)
    : m_pageSize(pageSize)
    , m_orientation(orientation)
{ }

QSizeF ReportDocument::pageSizeMm() const
{
    const QSizeF size = m_pageSize.size(QPageSize::Millimeter);
    return m_orientation == QPageLayout::Landscape ? size.transposed() : size;
}

// The reference holds only until the next page is added, which may move the list's storage.
ReportDocument::Page& ReportDocument::addPage()
{
    m_pages.append(Page());
    return m_pages.last();
}

// The text comes from the caller because a page number item shows more than its own `text`, which
// is only the prefix.
ReportTextLayout::Params ReportDocument::Item::layoutParams(const QString& shownText) const
{
    ReportTextLayout::Params params;
    params.text = shownText;
    params.font = font;
    params.widthMm = width;
    params.alignment = alignment;
    params.direction = direction;
    params.wordWrap = wordWrap;
    params.markedLineHeight = markedLineHeight;
    return params;
}

QString ReportDocument::itemText(int pageIndex, const Item& item) const
{
    switch (item.pageField) {
    case PageField::PageNumber:
        // The index is 0-based and the printed number 1-based: index 2 with the prefix "Page "
        // shows "Page 3".
        return item.text + QString::number(pageIndex + 1);
    case PageField::PageCount:
        return item.text + QString::number(pageCount());
    case PageField::None:
        break;
    }
    return item.text;
}

void ReportDocument::releaseLayouts(int index)
{
    // A block cut over pages shares its layout, so the memory is freed once the last item holding
    // it lets go.
    for (Item& item : m_pages[index].items)
        item.layout.reset();
}
