#pragma once

#include <QTabWidget>

class PageTabBar;

// A right-to-left tabbed page control with two things the toolkit's tab widget lacks:
// - "no active page" (index -1): the tabs stay, none is selected and the page area is empty;
// - tabs that are disabled for the reader but whose pages code can still make active.
// Disabling a tab never moves the active page elsewhere (the toolkit would jump to a
// neighbour); only a click on an enabled tab or a call of setActivePageIndex changes it.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    int activePageIndex() const; // -1 when no page is active
    QWidget* activePage() const; // nullptr when none
    void setActivePageIndex(int index); // -1 or out of range: no page; disabled tabs allowed
    void setActivePage(QWidget* page);

    // The names of the toolkit's tab widget, with the meanings above.
    int currentIndex() const { return activePageIndex(); }
    QWidget* currentWidget() const { return activePage(); }
    void setCurrentIndex(int index) { setActivePageIndex(index); }
    void setCurrentWidget(QWidget* page) { setActivePage(page); }

    void setTabEnabled(int index, bool enabled); // keeps the active page

    PageTabBar* pageTabBar() const { return m_bar; }

signals:
    // A mouse press on the control (tabs or empty page area); sent after a press on an
    // enabled tab has made its page active, so activeIndex is the tab just pressed.
    void mouseDown(Qt::MouseButton button, int activeIndex);
    // The active page changed; -1 when no page is active any more.
    void activePageChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void barCurrentChanged(int index);
    void barPressed(Qt::MouseButton button, int tab);
    void setNoPage(bool on);
    void announce();

    PageTabBar* m_bar;
    bool m_noPage = false;
    bool m_adjusting = false; // our own moves of the toolkit's index
    int m_announced = -1; // the last index sent in activePageChanged
};
