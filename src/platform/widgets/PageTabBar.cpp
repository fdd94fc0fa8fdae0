/*
 * Paints a row of tabs of one fixed size itself, while QTabBar still handles the layout and the
 * choice of tab. paintEvent asks fittingFont for one font that suits the widest caption, then
 * draws each tab by its state: selected, under the mouse, enabled or disabled. The mouse handlers
 * keep m_hot up to date. m_noSelection changes the painting only, so currentIndex() keeps its
 * value beneath it.
 */
#include "platform/widgets/PageTabBar.h"
#include "platform/widgets/NightLook.h"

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
    // Without tracking, moves arrive only while a button is held, and m_hot would not follow the
    // mouse.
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

QSize PageTabBar::tabSizeHint(int) const { return QSize(tabWidth, tabHeight); }

QSize PageTabBar::minimumTabSizeHint(int) const { return QSize(tabWidth, tabHeight); }

void PageTabBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setLayoutDirection(Qt::RightToLeft);
    // The captions carry leading blanks meant for a wider tab; trimmed they centre well. The
    // stand-in Kufi font runs wider than the one the sizes were chosen for: when the widest
    // caption does not fit its tab, every caption is drawn a little narrower (and, only if
    // that is not enough, smaller), so that all tabs keep one face and none is clipped.
    const QFont captionFont = fittingFont();
    p.setFont(captionFont);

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
        // Selected goes before hot, so the active tab does not light up. A disabled tab that is
        // active gets this fill too, with the disabled outline and caption colour.
        if (selected) {
            fill.setColorAt(0, CalmStyle::parchmentLight());
            fill.setColorAt(1, CalmStyle::parchment());
        } else if (hot) {
            fill.setColorAt(0, NightLook::tone(QColor(255, 246, 214)));
            fill.setColorAt(1, NightLook::tone(QColor(232, 214, 160)));
        } else if (enabled) {
            fill.setColorAt(0, NightLook::tone(QColor(242, 232, 204)));
            fill.setColorAt(1, NightLook::tone(QColor(222, 206, 160)));
        } else {
            fill.setColorAt(0, NightLook::tone(QColor(238, 234, 224)));
            fill.setColorAt(1, NightLook::tone(QColor(222, 216, 204)));
        }
        p.setPen(QPen(enabled ? CalmStyle::ornament() : CalmStyle::disabledInk(), 1));
        p.setBrush(fill);
        p.drawPath(shape);
        if (selected) {
            // Open towards the page below.
            p.setPen(QPen(CalmStyle::parchment(), 2));
            p.drawLine(QPointF(r.left() + 1, r.bottom()), QPointF(r.right() - 1, r.bottom()));
        }

        p.setPen(!enabled  ? CalmStyle::disabledInk()
                : selected ? NightLook::toneInk(QColor(128, 0, 0))
                           : CalmStyle::ink());
        p.drawText(captionArea(r), Qt::AlignCenter | Qt::TextSingleLine, tabText(i).trimmed());
    }
}

QRectF PageTabBar::captionArea(const QRectF& tab) { return tab.adjusted(3, 0, -3, 0); }

QFont PageTabBar::fittingFont() const
{
    // The tab less the 1.5 that paintEvent takes off each side and the caption margin of 3 a side:
    // 96 - 3 - 6 = 87.
    const qreal room = captionArea(QRectF(0, 0, tabWidth - 3, tabHeight)).width();
    const auto widest = [this](const QFont& f) {
        const QFontMetricsF m(f);
        qreal w = 0;
        for (int i = 0; i < count(); ++i)
            w = qMax(w, m.horizontalAdvance(tabText(i).trimmed()));
        return w;
    };
    QFont f = font();
    const qreal natural = widest(f);
    if (natural <= room)
        return f;
    // A widest caption of 100 gives a stretch of 87. One of 130 would give 66 and is held at 75;
    // the loop below then takes the size down a pixel at a time, to 10 at the least.
    f.setStretch(qMax(minimumStretch, int(100 * room / natural)));
    // pixelSize() is -1 for a font set in points, which would skip this loop; the constructor sets
    // pixels.
    while (f.pixelSize() > 10 && widest(f) > room)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

void PageTabBar::mousePressEvent(QMouseEvent* event)
{
    QTabBar::mousePressEvent(event);
    // If the press moved the index, the base class call above has already run PageControl's
    // barCurrentChanged, so barPressed sees the new page. The tab is -1 for a press beside the
    // tabs.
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
    // No move event comes once the mouse is outside, so the light is put out here.
    if (m_hot != -1) {
        m_hot = -1;
        update();
    }
    QTabBar::leaveEvent(event);
}
