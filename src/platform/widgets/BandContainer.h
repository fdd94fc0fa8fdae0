#pragma once

#include <QList>
#include <QScrollArea>

class Band;

// A scrolling stack of collapsible bands, top to bottom in place order, each as wide as the
// container. Places count from 0 at the top; setting a place clamps it into the stack (below 0
// is the top, past the end the bottom) and lays the stack out again at once.
class BandContainer : public QScrollArea {
    Q_OBJECT
public:
    explicit BandContainer(QWidget* parent = nullptr);
    ~BandContainer() override;

    Band* addBand(const QString& caption); // a new collapsed band at the bottom
    void addBand(Band* band); // takes ownership; the band goes to the bottom
    void removeBand(Band* band); // gives the band back to the caller, unparented

    int bandCount() const { return int(m_bands.size()); }
    Band* band(int place) const; // nullptr outside the stack
    QList<Band*> bands() const { return m_bands; } // in place order
    int placeOf(const Band* band) const; // -1 when not in this container
    void setPlace(Band* band, int place);

    void expandAll(); // by place from the top; each band that opens emits expanded()
    void collapseAll();

    int scrollPosition() const; // pixels from the top of the stack
    void setScrollPosition(int y);

    int spacing() const { return m_spacing; }
    void setSpacing(int pixels);

    // Lays the bands out in place order; the bands call it when they change height.
    void layoutBands();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateSight(); // tells each band whether it lies in the view now

    QWidget* m_stack;
    QList<Band*> m_bands;
    int m_spacing = 3;
};
