#pragma once

#include <QTabBar>

// The tab bar of PageControl: fixed 96 x 30 rounded tabs, lit under the mouse, with the hand
// cursor and bold Kufi captions. It can show no tab as selected (the control's "no page").
class PageTabBar : public QTabBar {
    Q_OBJECT
public:
    static constexpr int tabWidth = 96;
    static constexpr int tabHeight = 30;

    explicit PageTabBar(QWidget* parent = nullptr);

    void setNoSelection(bool on);
    bool noSelection() const { return m_noSelection; }
    int hotTab() const { return m_hot; } // the tab under the mouse, -1 when none

signals:
    // A press on the bar, after the toolkit has selected the pressed tab (if it could).
    void pressed(Qt::MouseButton button, int tabIndex);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    static constexpr int minimumStretch = 75;
    static QRectF captionArea(const QRectF& tab);
    // One caption font for every tab: the bar's font, narrowed until the widest caption fits.
    QFont fittingFont() const;

    bool m_noSelection = false;
    int m_hot = -1;
};
