#include "platform/widgets/NightLook.h"

#include "platform/richtext/RichView.h"
#include "platform/widgets/BackgroundPicture.h"

#include <QApplication>
#include <QPalette>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

#include <cmath>

namespace NightLook {

namespace {

bool night = false;

// Where the day palette, picture and style sheet of a widget are kept while the night look is on.
constexpr const char* dayPaletteKey = "nightLookDayPalette";
constexpr const char* dayPictureKey = "nightLookDayPicture";
constexpr const char* dayStyleKey = "nightLookDayStyleSheet";

double channel(double c)
{
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Lightness turned round into the dark range: the lightest day paper becomes a deep brown,
// the darkest ink a pale cream.
double turned(double lightness) { return 0.09 + 0.84 * (1.0 - lightness); }

QColor withLightness(const QColor& c, double lightness)
{
    return QColor::fromHslF(c.hslHueF() < 0 ? 0 : c.hslHueF(), c.hslSaturationF(),
        qBound(0.0, lightness, 1.0), c.alphaF());
}

} // namespace

bool isOn() { return night; }

DayPainting::DayPainting()
    : m_night(night)
{
    night = false;
}

DayPainting::~DayPainting() { night = m_night; }

double luminance(const QColor& colour)
{
    const QColor c = colour.toRgb();
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor paper() { return ground(QColor(254, 247, 228)); }

QColor ground(const QColor& day)
{
    if (!day.isValid())
        return day;
    // Saturated grounds are calmed a little: a bright plate would glare on the dark paper.
    QColor c = withLightness(day, turned(day.lightnessF()));
    return QColor::fromHslF(c.hslHueF() < 0 ? 0 : c.hslHueF(), c.hslSaturationF() * 0.8, c.lightnessF(),
        c.alphaF());
}

QColor ink(const QColor& day, const QColor& nightGround)
{
    if (!day.isValid())
        return day;
    QColor c = withLightness(day, turned(day.lightnessF()));
    if (contrast(c, nightGround) >= minimumContrast)
        return c;
    // Away from the ground: lighter on a dark ground, darker on a light one, keeping the hue.
    const bool lighter = luminance(nightGround) < 0.18;
    double l = c.lightnessF();
    for (int step = 0; step < 100 && contrast(c, nightGround) < minimumContrast; ++step) {
        l += lighter ? 0.01 : -0.01;
        c = withLightness(c, l);
        if (l <= 0.0 || l >= 1.0)
            break;
    }
    if (contrast(c, nightGround) < minimumContrast)
        c = lighter ? QColor(Qt::white) : QColor(Qt::black);
    return c;
}

QColor tone(const QColor& day) { return night ? ground(day) : day; }

QColor toneInk(const QColor& day, const QColor& nightGround) { return night ? ink(day, nightGround) : day; }

QImage groundImage(const QImage& day)
{
    QImage image = day.convertToFormat(QImage::Format_ARGB32);
    // Pictures are of few colours (gradients of the paper, the ornament): a small cache keeps
    // the conversion to a table look-up.
    QHash<QRgb, QRgb> seen;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            auto it = seen.constFind(p);
            if (it == seen.cend())
                it = seen.insert(p, ground(QColor::fromRgba(p)).rgba());
            row[x] = *it;
        }
    }
    return image;
}

QPalette palette(const QPalette& day)
{
    QPalette p = day;
    const QPalette::ColorRole grounds[] = { QPalette::Window, QPalette::Base, QPalette::AlternateBase,
        QPalette::Button, QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark,
        QPalette::Shadow, QPalette::ToolTipBase, QPalette::Highlight };
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> inks[] = { { QPalette::WindowText,
                                                                             QPalette::Window },
        { QPalette::Text, QPalette::Base }, { QPalette::ButtonText, QPalette::Button },
        { QPalette::ToolTipText, QPalette::ToolTipBase }, { QPalette::PlaceholderText, QPalette::Base },
        { QPalette::HighlightedText, QPalette::Highlight }, { QPalette::BrightText, QPalette::Window },
        { QPalette::Link, QPalette::Base }, { QPalette::LinkVisited, QPalette::Base } };
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        for (QPalette::ColorRole r : grounds)
            p.setColor(g, r, ground(day.color(g, r)));
        for (const auto& [text, under] : inks)
            p.setColor(g, text, ink(day.color(g, text), p.color(g, under)));
    }
    return p;
}

QString styleSheet(const QString& day)
{
    static const QRegularExpression colour(QStringLiteral(
        R"(([\w-]+)\s*:\s*(rgba?\([^)]*\)|#[0-9a-fA-F]{3,8}|\b(?:white|black|red|yellow|blue)\b))"));
    // The ground first, so that the ink of the same rule is made to stand out on it.
    auto parse = [](const QString& value) {
        if (!value.startsWith(QLatin1String("rgb")))
            return QColor::fromString(value);
        const QStringList parts = value.mid(value.indexOf(u'(') + 1).chopped(1).split(u',');
        return parts.size() >= 3
            ? QColor(parts[0].trimmed().toInt(), parts[1].trimmed().toInt(), parts[2].trimmed().toInt())
            : QColor();
    };
    QColor under = paper();
    QRegularExpressionMatchIterator all = colour.globalMatch(day);
    while (all.hasNext()) {
        const QRegularExpressionMatch m = all.next();
        const QColor c = parse(m.captured(2));
        if (m.captured(1).startsWith(QLatin1String("background")) && c.isValid())
            under = ground(c);
    }
    QString out;
    int last = 0;
    all = colour.globalMatch(day);
    while (all.hasNext()) {
        const QRegularExpressionMatch m = all.next();
        const QString value = m.captured(2);
        const QColor c = parse(value);
        out += day.mid(last, m.capturedStart(2) - last);
        if (c.isValid()) {
            const QColor n = m.captured(1).startsWith(QLatin1String("background")) ? ground(c)
                                                                                   : ink(c, under);
            out += n.name();
        } else {
            out += value;
        }
        last = m.capturedEnd(2);
    }
    out += day.mid(last);
    return out;
}

void applyTo(QWidget* widget)
{
    if (widget->property("dayOnly").toBool())
        return;
    if (widget->testAttribute(Qt::WA_SetPalette) || widget->property(dayPaletteKey).isValid()) {
        if (night) {
            if (!widget->property(dayPaletteKey).isValid())
                widget->setProperty(dayPaletteKey, widget->palette());
            widget->setPalette(palette(widget->property(dayPaletteKey).value<QPalette>()));
        } else if (widget->property(dayPaletteKey).isValid()) {
            widget->setPalette(widget->property(dayPaletteKey).value<QPalette>());
            widget->setProperty(dayPaletteKey, QVariant());
        }
    }
    if (!widget->styleSheet().isEmpty() || widget->property(dayStyleKey).isValid()) {
        if (night) {
            if (!widget->property(dayStyleKey).isValid())
                widget->setProperty(dayStyleKey, widget->styleSheet());
            widget->setStyleSheet(styleSheet(widget->property(dayStyleKey).toString()));
        } else if (widget->property(dayStyleKey).isValid()) {
            widget->setStyleSheet(widget->property(dayStyleKey).toString());
            widget->setProperty(dayStyleKey, QVariant());
        }
    }
    // A picture not painted yet gets the look when it is painted.
    if (auto* picture = qobject_cast<BackgroundPicture*>(widget); picture && !picture->picturePending()) {
        if (night && !picture->picture().isNull()) {
            if (!picture->property(dayPictureKey).isValid())
                picture->setProperty(dayPictureKey, picture->picture());
            picture->setPicture(
                QPixmap::fromImage(groundImage(picture->property(dayPictureKey).value<QPixmap>().toImage())));
        } else if (!night && picture->property(dayPictureKey).isValid()) {
            picture->setPicture(picture->property(dayPictureKey).value<QPixmap>());
            picture->setProperty(dayPictureKey, QVariant());
        }
    }
    if (auto* view = qobject_cast<RichView*>(widget))
        view->applyLook();
    for (QObject* child : widget->children()) {
        if (auto* w = qobject_cast<QWidget*>(child))
            applyTo(w);
    }
    widget->update();
}

void setOn(bool on)
{
    if (on == night)
        return;
    night = on;
    static QPalette dayApplication;
    if (on) {
        dayApplication = QApplication::palette();
        QApplication::setPalette(palette(dayApplication));
    } else {
        QApplication::setPalette(dayApplication);
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        applyTo(w);
}

} // namespace NightLook
