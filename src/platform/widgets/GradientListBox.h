#pragma once

#include <QListWidget>

// A borderless list on gradient rows with the hand cursor: the sura list and the book list.
class GradientListBox : public QListWidget {
    Q_OBJECT
public:
    explicit GradientListBox(QWidget* parent = nullptr);

    // Selects the row and scrolls so that it is the top row (as far as the list allows:
    // the last rows cannot rise above the bottom of the list).
    void selectAtTop(int row);
    void scrollRowToTop(int row);
    int topRow() const; // the row shown at the top, -1 when the list is empty
};
