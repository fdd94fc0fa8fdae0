#pragma once

#include <QColor>
#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>

class QPainter;

// The one calm look of every window: parchment tones, a thin green-gold ornament, glassy
// buttons. Painting lives here so that the windows, buttons, panels and lists agree.
class CalmStyle {
public:
    // The palette.
    static QColor parchment(); // RGB(254,247,228), the windows' background
    static QColor parchmentLight();
    static QColor parchmentDark();
    static QColor ornament(); // the frame lines
    static QColor ornamentDark();
    static QColor ink(); // text on parchment
    static QColor disabledInk();
    static QColor selection(); // selected list rows and tabs
    // A list's or tree's palette: ink on light parchment, the chosen row marked alike whether
    // the list has the focus or the reader is busy in the text beside it.
    static QPalette listPalette(QPalette base);

    // The full-size background picture of a window: parchment with an ornament frame.
    // Cached per size. Without corner stars it is the same picture with its four corners
    // bare, for a window that places controls over a corner.
    static QPixmap backgroundPicture(const QSize& size, bool cornerStars = true);
    static void paintBackground(QPainter& p, const QRectF& rect, bool cornerStars = true);
    // The centres of the four corner stars of a background of that size, and their radius.
    static QList<QPointF> cornerStarCentres(const QSizeF& size);
    static constexpr qreal cornerStarRadius = 7;

    // A glassy rounded plate; `down` shows it pressed, `hot` lit by the mouse, `glow` adds a
    // soft halo (the glow buttons), disabled plates are washed out.
    struct PlateState {
        bool down = false;
        bool hot = false;
        bool enabled = true;
        bool glow = false;
    };
    static void paintGlassPlate(QPainter& p, const QRectF& rect, const PlateState& state);

    // A framed panel area (the content panels, the go-to panel).
    static void paintPanel(QPainter& p, const QRectF& rect);

    // A small eight-pointed star, the ornament of frames and picture buttons.
    static void paintStar(QPainter& p, const QPointF& centre, qreal radius, const QColor& colour);
};
