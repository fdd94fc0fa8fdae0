#pragma once

#include <QWidget>

class DataLink;
class DataSource;
class GlassButton;

// A record navigator: first, previous, next and last buttons that move the dataset of a data
// source. Buttons that cannot move (first and previous on the first record, next and last on
// the last, all on an empty or closed dataset) are disabled. In a right-to-left window
// "first" stands at the right.
class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Button { First, Prior, Next, Last };

    explicit DBNavigator(QWidget* parent = nullptr);
    ~DBNavigator() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;

    GlassButton* button(Button which) const;
    void press(Button which); // the same as clicking it (nothing if it is disabled)

signals:
    void moved(Button which); // after a button moved the dataset

private:
    void updateButtons();

    DataLink* m_link;
    GlassButton* m_buttons[4];
};
