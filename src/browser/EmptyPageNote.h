#pragma once

#include <QLabel>
#include <QMetaObject>

class Dataset;
class PageControl;

// A quiet line over the browser's active page when the aya has no material of its kind: the
// browser goes back to the page the reader chose even when its tab is off for this aya, and a
// blank page alone reads as a fault. Shown while the active page's tab is disabled, or while
// no page is active.
class EmptyPageNote : public QLabel {
    Q_OBJECT
public:
    explicit EmptyPageNote(PageControl* pages);

    // Refreshes after every move of the cursor (after the window's own after-move work).
    void follow(Dataset* cursor);
    void refresh();

    static QString noteText(); // over a page whose tab is off
    static QString noneText(); // when no page is active at all

private:
    PageControl* m_pages;
    QMetaObject::Connection m_followed;
};
