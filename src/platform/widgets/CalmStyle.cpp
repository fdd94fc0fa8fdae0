/*
 * Supplies the shared colours and draws the backgrounds, plates, panels and stars of the widgets.
 * Colours are run through NightLook at each call instead of being stored, while
 * backgroundPicture() keeps finished pictures and so has to tell the two looks apart itself. The
 * painting functions save and restore the painter, so callers get their pen, brush and hints back.
 */
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/NightLook.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

QColor CalmStyle::parchment() { return NightLook::tone(QColor(254, 247, 228)); }
QColor CalmStyle::parchmentLight() { return NightLook::tone(QColor(255, 252, 242)); }
QColor CalmStyle::parchmentDark() { return NightLook::tone(QColor(238, 224, 190)); }
QColor CalmStyle::ornament() { return NightLook::tone(QColor(176, 160, 104)); }
QColor CalmStyle::ornamentDark() { return NightLook::tone(QColor(112, 100, 58)); }
QColor CalmStyle::ink() { return NightLook::toneInk(QColor(60, 44, 24)); }
QColor CalmStyle::disabledInk() { return NightLook::tone(QColor(170, 160, 140)); }
QColor CalmStyle::selection() { return NightLook::tone(QColor(214, 190, 120)); }

QPalette CalmStyle::listPalette(QPalette pal)
{
    // The disabled group stays as the caller passed it. Setting the inactive group as well keeps
    // the selection's colour when the window loses focus.
    for (auto group : { QPalette::Active, QPalette::Inactive }) {
        pal.setColor(group, QPalette::Base, parchmentLight());
        pal.setColor(group, QPalette::Text, ink());
        pal.setColor(group, QPalette::Highlight, selection());
        pal.setColor(group, QPalette::HighlightedText, ink());
    }
    return pal;
}

QPixmap CalmStyle::backgroundPicture(const QSize& size, bool cornerStars)
{
    static QHash<quint64, QPixmap> cache;
    // Bit 0 holds the corner stars, the height starts at bit 1, the width at bit 33, and bit 63
    // holds the night look. An 800 by 600 day picture with stars has 800 in the upper part and
    // 1201 in the lower. The look must be in the key because the colours are fixed in the pixels.
    const quint64 key = (quint64(size.width()) << 33) | (quint64(size.height()) << 1)
        | quint64(cornerStars ? 1 : 0) | (quint64(NightLook::isOn() ? 1 : 0) << 63);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QPixmap picture(size);
    picture.fill(parchment());
    QPainter p(&picture);
    paintBackground(p, QRectF(QPointF(0, 0), QSizeF(size)), cornerStars);
    // Painting has to end before the pixmap is copied into the cache.
    p.end();
    cache.insert(key, picture);
    return picture;
}

QList<QPointF> CalmStyle::cornerStarCentres(const QSizeF& size)
{
    // The same inset as the outer frame line in paintBackground(). Stars sit 20 pixels in from
    // both edges: (20, 20) and (780, 580) are two of them at 800 by 600. BackgroundPicture uses
    // these points to find and wipe covered stars, so they must stay the ones painted.
    const QRectF outer = QRectF(QPointF(0, 0), size).adjusted(6, 6, -6, -6);
    return { outer.topLeft() + QPointF(14, 14), outer.topRight() + QPointF(-14, 14),
        outer.bottomLeft() + QPointF(14, -14), outer.bottomRight() + QPointF(-14, -14) };
}

void CalmStyle::paintBackground(QPainter& p, const QRectF& rect, bool cornerStars)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // A faint light centre fading to a warmer edge, like paper that has been handled.
    QRadialGradient paper(rect.center(), qMax(rect.width(), rect.height()) * 0.7);
    // At 800 by 600 the gradient's radius is 560 and a corner lies 500 from the centre, at 0.89,
    // so it gets a mix of the last two colours; a square's corners reach the darkest one.
    paper.setColorAt(0.0, parchmentLight());
    paper.setColorAt(0.65, parchment());
    paper.setColorAt(1.0, parchmentDark());
    p.fillRect(rect, paper);

    // Two frame lines with stars at the corners and the middles of the long sides.
    const QRectF outer = rect.adjusted(6, 6, -6, -6);
    const QRectF inner = rect.adjusted(11, 11, -11, -11);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ornament(), 2));
    p.drawRoundedRect(outer, 10, 10);
    p.setPen(QPen(ornament().lighter(115), 1));
    p.drawRoundedRect(inner, 7, 7);

    // These two are drawn whatever cornerStars says, so pictures with and without corner stars
    // differ only at the corners and can be patched from one another there.
    QList<QPointF> stars { QPointF(outer.center().x(), outer.top()),
        QPointF(outer.center().x(), outer.bottom()) };
    if (cornerStars) {
        // The centres are reckoned from the origin and must be shifted to where rect starts.
        for (const QPointF& c : cornerStarCentres(rect.size()))
            stars.append(c + rect.topLeft());
    }
    for (const QPointF& c : stars)
        paintStar(p, c, cornerStarRadius, ornament());
    p.restore();
}

void CalmStyle::paintGlassPlate(QPainter& p, const QRectF& rect, const PlateState& state)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect.adjusted(1, 1, -1, -1);
    // A plate 26 high keeps the full radius of 8; one 17 high has 15 left after the inset and gets
    // 6.
    const qreal radius = qMin<qreal>(8, r.height() / 2.5);

    if (state.glow && state.hot && state.enabled) {
        // The halo goes down first over the whole rect; the body then covers it from one pixel
        // inside the edge.
        QRadialGradient halo(r.center(), qMax(r.width(), r.height()) * 0.75);
        halo.setColorAt(0.0, NightLook::tone(QColor(255, 236, 170, 170)));
        halo.setColorAt(1.0, NightLook::tone(QColor(255, 236, 170, 0)));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawRoundedRect(rect, radius + 1, radius + 1);
    }

    QColor top = NightLook::tone(QColor(250, 244, 222)), bottom = NightLook::tone(QColor(222, 204, 150));
    // Later states replace earlier ones: pressed wins over hovered, and disabled over both.
    // Pressed turns the shading round, darker at the top, so the plate looks sunken.
    if (state.hot) {
        top = NightLook::tone(QColor(255, 250, 232));
        bottom = NightLook::tone(QColor(232, 212, 150));
    }
    if (state.down) {
        top = NightLook::tone(QColor(214, 196, 140));
        bottom = NightLook::tone(QColor(246, 236, 204));
    }
    if (!state.enabled) {
        top = NightLook::tone(QColor(242, 238, 228));
        bottom = NightLook::tone(QColor(224, 218, 204));
    }
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0.0, top);
    body.setColorAt(1.0, bottom);
    p.setPen(QPen(state.enabled ? ornament() : disabledInk(), 1));
    p.setBrush(body);
    p.drawRoundedRect(r, radius, radius);

    // The glass: a soft sheen over the upper half.
    if (!state.down) {
        // On a body 24 high the sheen runs from 1.5 to 12 below its top.
        QRectF sheen = r.adjusted(2, 1.5, -2, -r.height() / 2);
        QLinearGradient light(sheen.topLeft(), sheen.bottomLeft());
        light.setColorAt(0.0, NightLook::tone(QColor(255, 255, 255, state.enabled ? 170 : 90)));
        light.setColorAt(1.0, NightLook::tone(QColor(255, 255, 255, 20)));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawRoundedRect(sheen, radius - 1, radius - 1);
    }
    p.restore();
}

void CalmStyle::paintPanel(QPainter& p, const QRectF& rect)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The 2-pixel pen is centred on this edge, so the inset of 1 keeps the whole line within rect.
    const QRectF r = rect.adjusted(1, 1, -1, -1);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0.0, parchmentLight());
    fill.setColorAt(1.0, parchment());
    p.setPen(QPen(ornament(), 2));
    p.setBrush(fill);
    p.drawRoundedRect(r, 8, 8);
    p.setPen(QPen(ornament().lighter(120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 5, 5);
    p.restore();
}

void CalmStyle::paintStar(QPainter& p, const QPointF& centre, qreal radius, const QColor& colour)
{
    // Two squares turned against each other by 45 degrees.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    for (int turn = 0; turn < 2; ++turn) {
        QPolygonF square;
        for (int k = 0; k < 4; ++k) {
            // The first square has its corners at 0, 90, 180 and 270 degrees, the second at 45,
            // 135, 225 and 315, which gives eight points at the same distance from the centre.
            const qreal a = qDegreesToRadians(45.0 * turn + 90.0 * k);
            square << centre + QPointF(radius * qCos(a), radius * qSin(a));
        }
        // addPolygon() does not close the outline, so the first corner is repeated.
        square << square.first();
        star.addPolygon(square);
    }
    // The default odd-even rule would leave a hole where the squares overlap. The rule must be set
    // before simplified(), which merges both into one outline so that no edges are drawn across
    // the inside.
    star.setFillRule(Qt::WindingFill);
    p.setPen(QPen(colour.darker(120), 0.8));
    p.setBrush(colour.lighter(130));
    p.drawPath(star.simplified());
    p.setBrush(colour);
    p.drawEllipse(centre, radius * 0.28, radius * 0.28);
    p.restore();
}
