#include "platform/widgets/PageTabBar.h"

#include "platform/widgets/CalmStyle.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

PageTabBar::PageTabBar(QWidget* parent)
    : QTabBar(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    QFont f(QStringLiteral("Monotype Koufi"));
    f.setPixelSize(15);
    f.setBold(true);
    setFont(f);
}

void PageTabBar::setNoSelection(bool on)
{
    if (m_noSelection == on)
        return;
    m_noSelection = on;
    update();
}

QSize PageTabBar::tabSizeHint(int) const
{
    return QSize(tabWidth, tabHeight);
}

QSize PageTabBar::minimumTabSizeHint(int) const
{
    return QSize(tabWidth, tabHeight);
}

void PageTabBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setLayoutDirection(Qt::RightToLeft);
    p.setFont(font());

    for (int i = 0; i < count(); ++i) {
        const QRectF r = QRectF(tabRect(i)).adjusted(1.5, 2.5, -1.5, 0);
        const bool selected = !m_noSelection && i == currentIndex();
        const bool enabled = isTabEnabled(i);
        const bool hot = enabled && i == m_hot;

        // Rounded top corners, straight bottom edge that meets the pages.
        QPainterPath shape;
        const qreal rad = 7;
        shape.moveTo(r.bottomLeft());
        shape.lineTo(r.left(), r.top() + rad);
        shape.quadTo(r.topLeft(), QPointF(r.left() + rad, r.top()));
        shape.lineTo(r.right() - rad, r.top());
        shape.quadTo(r.topRight(), QPointF(r.right(), r.top() + rad));
        shape.lineTo(r.bottomRight());
        shape.closeSubpath();

        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        if (selected) {
            fill.setColorAt(0, CalmStyle::parchmentLight());
            fill.setColorAt(1, CalmStyle::parchment());
        } else if (hot) {
            fill.setColorAt(0, QColor(255, 246, 214));
            fill.setColorAt(1, QColor(232, 214, 160));
        } else if (enabled) {
            fill.setColorAt(0, QColor(242, 232, 204));
            fill.setColorAt(1, QColor(222, 206, 160));
        } else {
            fill.setColorAt(0, QColor(238, 234, 224));
            fill.setColorAt(1, QColor(222, 216, 204));
        }
        p.setPen(QPen(enabled ? CalmStyle::ornament() : CalmStyle::disabledInk(), 1));
        p.setBrush(fill);
        p.drawPath(shape);
        if (selected) {
            // Open towards the page below.
            p.setPen(QPen(CalmStyle::parchment(), 2));
            p.drawLine(QPointF(r.left() + 1, r.bottom()), QPointF(r.right() - 1, r.bottom()));
        }

        p.setPen(!enabled ? CalmStyle::disabledInk()
                : selected ? QColor(128, 0, 0)
                           : CalmStyle::ink());
        // The captions carry leading blanks meant for a wider tab; trimmed they centre well.
        // A caption wider than the fixed tab is drawn a little smaller rather than clipped
        // (the stand-in Kufi font runs wider than the one the sizes were chosen for).
        const QString caption = tabText(i).trimmed();
        const QRectF textArea = r.adjusted(3, 0, -3, 0);
        QFont f = font();
        while (f.pixelSize() > 10
            && QFontMetricsF(f).horizontalAdvance(caption) > textArea.width())
            f.setPixelSize(f.pixelSize() - 1);
        p.setFont(f);
        p.drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine, caption);
    }
}

void PageTabBar::mousePressEvent(QMouseEvent* event)
{
    QTabBar::mousePressEvent(event);
    emit pressed(event->button(), tabAt(event->position().toPoint()));
}

void PageTabBar::mouseMoveEvent(QMouseEvent* event)
{
    const int hot = tabAt(event->position().toPoint());
    if (hot != m_hot) {
        m_hot = hot;
        update();
    }
    QTabBar::mouseMoveEvent(event);
}

void PageTabBar::leaveEvent(QEvent* event)
{
    if (m_hot != -1) {
        m_hot = -1;
        update();
    }
    QTabBar::leaveEvent(event);
}
