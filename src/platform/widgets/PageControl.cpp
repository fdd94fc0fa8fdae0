#include "platform/widgets/PageControl.h"

#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/PageTabBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

PageControl::PageControl(QWidget* parent)
    : QTabWidget(parent)
    , m_bar(new PageTabBar(this))
{
    setTabBar(m_bar);
    setLayoutDirection(Qt::RightToLeft);
    setTabPosition(QTabWidget::North);
    connect(this, &QTabWidget::currentChanged, this, &PageControl::barCurrentChanged);
    connect(m_bar, &PageTabBar::pressed, this, &PageControl::barPressed);
}

int PageControl::activePageIndex() const { return m_noPage ? -1 : QTabWidget::currentIndex(); }

QWidget* PageControl::activePage() const { return m_noPage ? nullptr : QTabWidget::currentWidget(); }

void PageControl::setActivePageIndex(int index)
{
    if (index < 0 || index >= count()) {
        setNoPage(true);
        announce();
        return;
    }
    {
        QScopedValueRollback guard(m_adjusting, true);
        QTabWidget::setCurrentIndex(index);
        // The toolkit may refuse a disabled tab; the bar is told directly then.
        if (QTabWidget::currentIndex() != index)
            m_bar->setCurrentIndex(index);
    }
    setNoPage(false);
    announce();
}

void PageControl::setActivePage(QWidget* page) { setActivePageIndex(page ? indexOf(page) : -1); }

void PageControl::setTabEnabled(int index, bool enabled)
{
    const int underlying = QTabWidget::currentIndex();
    {
        QScopedValueRollback guard(m_adjusting, true);
        QTabWidget::setTabEnabled(index, enabled);
        if (QTabWidget::currentIndex() != underlying && underlying >= 0) {
            QTabWidget::setCurrentIndex(underlying);
            if (QTabWidget::currentIndex() != underlying)
                m_bar->setCurrentIndex(underlying);
        }
    }
    if (m_noPage) {
        // The stack shows a page again whenever its index moves; keep the area empty.
        if (QWidget* w = QTabWidget::currentWidget())
            w->hide();
    }
    m_bar->update();
}

void PageControl::barCurrentChanged(int)
{
    if (m_adjusting)
        return;
    // The reader chose a tab (or pages were added or removed).
    setNoPage(false);
    announce();
}

void PageControl::barPressed(Qt::MouseButton button, int tab)
{
    // A click on the tab that is selected underneath a "no page" state brings it back; the
    // toolkit sees no change of index there.
    if (button == Qt::LeftButton && m_noPage && tab >= 0 && tab == QTabWidget::currentIndex()
        && isTabEnabled(tab)) {
        setNoPage(false);
        announce();
    }
    emit mouseDown(button, activePageIndex());
}

void PageControl::setNoPage(bool on)
{
    m_noPage = on;
    m_bar->setNoSelection(on);
    if (QWidget* w = QTabWidget::currentWidget())
        w->setVisible(!on);
}

void PageControl::announce()
{
    const int now = activePageIndex();
    if (now == m_announced)
        return;
    m_announced = now;
    emit activePageChanged(now);
}

void PageControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRectF pane = rect();
    pane.setTop(m_bar->geometry().bottom() - 1);
    CalmStyle::paintPanel(p, pane);
    if (m_noPage) {
        // No page to show: a faint ornament keeps the empty area from looking unfinished.
        QColor faint = CalmStyle::ornament();
        faint.setAlpha(38);
        CalmStyle::paintStar(p, pane.center(), qMin(pane.width(), pane.height()) / 7, faint);
    }
}

void PageControl::mousePressEvent(QMouseEvent* event)
{
    QTabWidget::mousePressEvent(event);
    emit mouseDown(event->button(), activePageIndex());
}
