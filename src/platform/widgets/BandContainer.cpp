/*
 * Keeps a hand-made vertical stack of bands inside a scroll area. The list m_bands holds the place
 * order; layoutBands() turns that order and the bands' own heights into geometry on m_stack, then
 * updateSight() compares the geometry with the scroll position and tells the bands whose
 * visibility changed. Scrolling moves no band within the stack, so it goes straight to
 * updateSight().
 */
#include "platform/widgets/BandContainer.h"

#include "platform/widgets/Band.h"
#include "platform/widgets/CalmStyle.h"

#include <QScrollBar>

BandContainer::BandContainer(QWidget* parent)
    : QScrollArea(parent)
    , m_stack(new QWidget)
{
    setLayoutDirection(Qt::RightToLeft);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The stack is laid out by hand: bands keep their own heights and the order is ours.
    setWidgetResizable(false);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, CalmStyle::parchment());
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    m_stack->setLayoutDirection(Qt::RightToLeft);
    setWidget(m_stack);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &BandContainer::updateSight);
    layoutBands();
}

BandContainer::~BandContainer()
{
    // The child widgets die in the base class destructor, when m_bands is already gone; a signal
    // still connected would reach it through the slots.
    disconnect(verticalScrollBar(), nullptr, this, nullptr);
    for (Band* b : std::as_const(m_bands))
        disconnect(b, nullptr, this, nullptr);
}

Band* BandContainer::addBand(const QString& caption)
{
    auto* band = new Band(caption);
    addBand(band);
    return band;
}

void BandContainer::addBand(Band* band)
{
    if (!band || m_bands.contains(band))
        return;
    // Leaving the old container first keeps a band in one stack at a time and drops that
    // container's connections to it.
    if (band->m_container)
        band->m_container->removeBand(band);
    band->setParent(m_stack);
    band->m_container = this;
    m_bands.append(band);
    // By the time destroyed() arrives the Band part is gone, so the pointer is only compared, not
    // followed.
    connect(band, &QObject::destroyed, this, [this, band] {
        m_bands.removeOne(band);
        layoutBands();
    });
    // setParent() hides a widget, so it has to be shown again.
    band->show();
    layoutBands();
}

void BandContainer::removeBand(Band* band)
{
    if (!m_bands.removeOne(band))
        return;
    disconnect(band, nullptr, this, nullptr);
    band->m_container = nullptr;
    band->hide();
    band->setParent(nullptr);
    if (!band->m_inSight) {
        // On its own, nothing scrolls it away.
        band->m_inSight = true;
        emit band->sightChanged(true);
    }
    layoutBands();
}

Band* BandContainer::band(int place) const
{
    return place >= 0 && place < m_bands.size() ? m_bands.at(place) : nullptr;
}

int BandContainer::placeOf(const Band* band) const
{
    for (int i = 0; i < m_bands.size(); ++i)
        if (m_bands.at(i) == band)
            return i;
    return -1;
}

void BandContainer::setPlace(Band* band, int place)
{
    const int from = placeOf(band);
    if (from < 0)
        return;
    // With five bands, place 9 becomes 4 and place -3 becomes 0; the band found above ensures the
    // upper bound is at least 0.
    const int to = qBound(0, place, int(m_bands.size()) - 1);
    if (to != from)
        m_bands.move(from, to);
    layoutBands();
}

void BandContainer::expandAll()
{
    // A handler may reorder the stack; go by the order the reader saw when asking.
    const QList<Band*> order = m_bands;
    // The membership test comes before the pointer is used, since an earlier handler may have
    // removed or deleted the band.
    for (Band* b : order)
        if (m_bands.contains(b))
            b->expand();
}

void BandContainer::collapseAll()
{
    const QList<Band*> order = m_bands;
    for (Band* b : order)
        if (m_bands.contains(b))
            b->collapse();
}

int BandContainer::scrollPosition() const { return verticalScrollBar()->value(); }

void BandContainer::setScrollPosition(int y) { verticalScrollBar()->setValue(y); }

void BandContainer::setSpacing(int pixels)
{
    m_spacing = qMax(0, pixels);
    layoutBands();
}

void BandContainer::layoutBands()
{
    int total = 0;
    for (Band* b : std::as_const(m_bands))
        total += b->bandHeight() + m_spacing;
    // The loop adds a gap after the last band too: three bands of 26 with spacing 3 give 87, less
    // 3 is 84. An empty stack would give -3, hence the floor of 0.
    total = qMax(0, total - m_spacing);

    // The scroll bar takes its room only when the stack is taller than the view.
    const int viewHeight = maximumViewportSize().height();
    // This is the size without scroll bars, so the result does not depend on whether the bar is
    // showing now.
    int width = maximumViewportSize().width();
    if (total > viewHeight && verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width -= verticalScrollBar()->sizeHint().width();
    width = qMax(0, width);

    int y = 0;
    for (Band* b : std::as_const(m_bands)) {
        b->setGeometry(0, y, width, b->bandHeight());
        y += b->bandHeight() + m_spacing;
    }
    m_stack->resize(width, total);
    updateSight();
}

void BandContainer::updateSight()
{
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    for (Band* b : std::as_const(m_bands)) {
        // Merely touching an edge does not count: in a view from 100 to 300, a band starting at
        // 300 or ending at 100 is out of sight.
        const bool inSight = b->isExpanded() && b->y() < bottom && b->y() + b->height() > top;
        if (inSight == b->m_inSight)
            continue;
        // Stored before the signal, so a handler that asks isInSight() gets the new answer.
        b->m_inSight = inSight;
        emit b->sightChanged(inSight);
    }
}

void BandContainer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    layoutBands();
}

void BandContainer::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    updateSight(); // the view's height is known for certain only now
}
