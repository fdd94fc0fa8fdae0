#pragma once

#include "page/MushafPageView.h"
#include "platform/widgets/FramelessWindow.h"

class BrowserMushaf;
class QAbstractButton;
class QLabel;

// The page reading view: the current aya's page of the Madani mushaf as one flowing text,
// the page number at its foot, next and previous page by the arrow and page keys, the buttons
// and the mouse wheel; the browser's current aya highlighted, a click on an aya moving the
// browser there. When the window is wide enough it shows two pages side by side, the odd page
// on the right as a bound mushaf lies open.
class TFrmPage : public FramelessWindow {
    Q_OBJECT
public:
    static constexpr int twoPageWidth = 1100; // from this width on, two pages side by side

    explicit TFrmPage(BrowserMushaf* mushaf, QWidget* parent = nullptr);

    MushafPageView* rightView; // the page shown alone, or the odd page of two
    MushafPageView* leftView; // the even page of two
    QLabel* rightNumber;
    QLabel* leftNumber;
    QLabel* suraTitle; // the sura the shown page starts in
    QAbstractButton* nextPageButton;
    QAbstractButton* priorPageButton;
    QAbstractButton* widenButton; // one page or two

    // Shows the page of an aya with the aya marked (the browser moved).
    void followAya(int id);
    // Shows a page (clamped to 1..604); the browser stays where it is.
    void showPage(int page);
    void turn(int step); // +1 next, -1 previous (by a spread when two pages show)
    int page() const { return m_page; } // the page shown alone or on the right
    bool showsTwoPages() const;
    // The text larger or smaller by a step (Ctrl and +/-, Ctrl and the wheel), within bounds.
    void zoomBy(int step);
    double zoom() const { return m_zoom; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutViews();
    void render();

    BrowserMushaf* m_mushaf;
    QuranText m_quran;
    int m_page = 1;
    int m_current = 0;
    double m_zoom = 1.0;
};
