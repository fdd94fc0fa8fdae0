/*
 * Sets up a single-selection list drawn by GradientItemDelegate and lets callers place a given row
 * at the top or ask which row is there.
 */
#include "platform/widgets/GradientListBox.h"

#include "platform/widgets/GradientItemDelegate.h"

GradientListBox::GradientListBox(QWidget* parent)
    : QListWidget(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setFrameShape(QFrame::NoFrame);
    setItemDelegate(new GradientItemDelegate(this));
    setMouseTracking(true); // hover look of the rows
    viewport()->setCursor(Qt::PointingHandCursor);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setUniformItemSizes(true);
}

void GradientListBox::selectAtTop(int row)
{
    // Selecting may scroll by itself, just far enough to show the row, so the scroll to the top
    // comes after it.
    setCurrentRow(row);
    scrollRowToTop(row);
}

void GradientListBox::scrollRowToTop(int row)
{
    // item() gives null for a row out of range, and nothing scrolls then.
    if (QListWidgetItem* it = item(row))
        scrollToItem(it, QAbstractItemView::PositionAtTop);
}

int GradientListBox::topRow() const
{
    if (count() == 0)
        return -1;
    const QModelIndex top = indexAt(QPoint(viewport()->width() / 2, 1));
    return top.isValid() ? top.row() : -1;
}
