#pragma once

#include <QIcon>
#include <QTreeWidget>
#include <QVector>

// An outline of numbered items loaded from text, one item a line, the leading tabs or blanks
// giving the depth. Items are numbered from 1 in line order whether shown or not; an item is
// shown only while all its ancestors are open. Branches start closed.
//
// The selected item is always a shown one: selecting a hidden item selects its nearest shown
// ancestor, selecting 0 (or less) selects item 1, and closing a branch around the selection
// selects that branch. itemChosen() is raised whenever the selected item changes, by the
// program, the keyboard or the mouse, and when the reader clicks the row already selected;
// selecting the selected item from the program raises nothing. Loading raises nothing.
class Outline : public QTreeWidget {
    Q_OBJECT
public:
    explicit Outline(QWidget* parent = nullptr);
    ~Outline() override;

    // Replaces all items by the lines of `text`. A line may go at most one level deeper than
    // the line before it (the first line at most one tab in); a deeper line ends the load:
    // the items before it stay and std::runtime_error is thrown.
    void loadFromText(const QString& text);
    void clearItems();

    int itemCount() const { return int(m_items.size()); }
    QString itemText(int item) const; // "" outside 1..itemCount()
    int level(int item) const; // 1 for a top-level item, 0 outside
    int parentItem(int item) const; // 0 for a top-level item
    bool hasChildren(int item) const;
    bool isOpen(int item) const;
    bool isShown(int item) const; // all ancestors open

    // Opens a branch; refused with std::runtime_error unless all its ancestors are open, or
    // when the number is past the last item. A leaf or item 0 opens nothing.
    void openBranch(int item);
    void closeBranch(int item);
    void openAncestors(int item); // opens every closed branch above the item, so it is shown
    void openAll();
    void closeAll();

    int selectedItem() const { return m_selected; } // 0 while nothing is selected
    void setSelectedItem(int item);

    // The pictures of the items, also for other trees that want the same look.
    static QIcon leafPicture(); // a written page
    static QIcon openBranchPicture(); // an open book
    static QIcon closedBranchPicture(); // a closed book

    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int pixels);

signals:
    void itemChosen(int item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QTreeWidgetItem* itemFor(int item) const;
    int numberOf(const QTreeWidgetItem* item) const;
    void currentChanged(QTreeWidgetItem* current);
    void branchClosed(QTreeWidgetItem* branch);
    void clickedRow(QTreeWidgetItem* item);
    void updatePicture(QTreeWidgetItem* item);
    void keepSelectionShown();

    QVector<QTreeWidgetItem*> m_items; // item n at n - 1
    int m_selected = 0;
    int m_selectedAtPress = -1;
    bool m_loading = false;
    int m_rowHeight = 29;
};
