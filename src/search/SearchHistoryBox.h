#pragma once

#include <QComboBox>

// The query box of the search window: an editable line with a drop-down of the texts searched
// in this run, most recent first. The history lives in memory only and holds at most
// maxEntries texts; the oldest falls off the end.
class SearchHistoryBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int maxEntries = 200;

    explicit SearchHistoryBox(QWidget* parent = nullptr);

    QString text() const { return currentText(); }
    void setText(const QString& text);

    // Puts the box's text at the top of the history: inserted when new, moved up when known.
    // An empty box changes nothing. The text in the box stays as typed.
    void addToHistory();
    QStringList history() const;

signals:
    void entered(); // Enter pressed in the box
    void left(); // the box lost the keyboard focus

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
