#include "platform/widgets/NightLook.h"

#include "platform/richtext/RichView.h"
#include "platform/widgets/BackgroundPicture.h"

#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/FramelessWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QRegularExpression>
#include <QStyle>
#include <QTextEdit>
#include <QWidget>

#include <cmath>

namespace NightLook {

namespace {

bool night = false;
// Counts the switches; a window carries the count it was last brought into the look at.
int generation = 0;
constexpr const char* generationKey = "nightLookGeneration";

// Where the day palette, picture and style sheet of a widget are kept while the night look is on.
constexpr const char* dayPaletteKey = "nightLookDayPalette";
constexpr const char* dayPictureKey = "nightLookDayPicture";
constexpr const char* dayStyleKey = "nightLookDayStyleSheet";

// The night colours the helpers made, back to their day colours.
QHash<QRgb, QRgb>& tonedColours()
{
    static QHash<QRgb, QRgb> colours;
    return colours;
}

QColor remembered(const QColor& nightColour, const QColor& day)
{
    if (nightColour.isValid() && nightColour != day && tonedColours().size() < 4096)
        tonedColours().insert(nightColour.rgba(), day.rgba());
    return nightColour;
}

const QRegularExpression& sheetColour()
{
    static const QRegularExpression colour(QStringLiteral(
        R"(([\w-]+)\s*:\s*(rgba?\([^)]*\)|#[0-9a-fA-F]{3,8}|\b(?:white|black|red|yellow|blue)\b))"));
    return colour;
}

// Whether a widget paints a ground of its own under its text: it fills its background, or its
// style sheet gives it a background colour.
bool paintsOwnGround(const QWidget* w)
{
    if (w->autoFillBackground())
        return true;
    const QString sheet = w->property(dayStyleKey).isValid() ? w->property(dayStyleKey).toString()
                                                             : w->styleSheet();
    for (auto it = sheetColour().globalMatch(sheet); it.hasNext();) {
        if (it.next().captured(1).startsWith(QLatin1String("background")))
            return true;
    }
    return false;
}

// The part of what is behind a text that its ink must stand out on, in per cent, the lightest
// last: all but a thin ornament line or a star's point crossing the text.
constexpr int groundShare = 80;

// The picture a BackgroundPicture shows now, as an image (cached by the pixmap's key: the
// pictures are few and large).
QImage shownImage(const BackgroundPicture* picture)
{
    static QHash<qint64, QImage> cache;
    const QPixmap pixmap = picture->picture().isNull() ? CalmStyle::backgroundPicture(picture->size())
                                                       : picture->picture();
    auto it = cache.constFind(pixmap.cacheKey());
    if (it != cache.cend())
        return *it;
    if (cache.size() > 16)
        cache.clear();
    return *cache.insert(pixmap.cacheKey(), pixmap.toImage());
}

// The lightest part of a picture under a rectangle of it, as the current look shows it: at night
// inks are light, so the lightest ground is the one a text must stand out on. A picture that
// the switch has not turned yet (its window is being turned) is read as its night ground.
QColor lightestUnder(const BackgroundPicture* picture, const QRect& area)
{
    const QImage image = shownImage(picture);
    const QRect r = area & picture->rect();
    if (image.isNull() || r.isEmpty())
        return QColor();
    const bool turnIt = night && !picture->picture().isNull() && !picture->property(dayPictureKey).isValid();
    const double sx = double(image.width()) / std::max(1, picture->width());
    const double sy = double(image.height()) / std::max(1, picture->height());
    std::vector<std::pair<double, QColor>> seen;
    constexpr int columns = 16, rows = 6;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const int x = r.left() + (r.width() - 1) * i / (columns - 1);
            const int y = r.top() + (r.height() - 1) * j / (rows - 1);
            QColor c = image.pixelColor(std::clamp(int(x * sx), 0, image.width() - 1),
                std::clamp(int(y * sy), 0, image.height() - 1));
            if (turnIt)
                c = ground(c);
            c.setAlpha(255);
            seen.emplace_back(luminance(c), c);
        }
    }
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return seen[seen.size() * groundShare / 100].second;
}

// The lightest colour a widget paints itself (without its children) over an area of it; none
// when it leaves most of the area unpainted.
QColor lightestPainted(const QWidget* widget, const QRect& area)
{
    const QRect r = area & widget->rect();
    if (r.isEmpty())
        return QColor();
    QImage image(r.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const_cast<QWidget*>(widget)->render(&image, QPoint(), QRegion(r), QWidget::RenderFlags());
    std::vector<std::pair<double, QColor>> seen;
    constexpr int columns = 16, rows = 6;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const QColor c = image.pixelColor((r.width() - 1) * i / (columns - 1),
                (r.height() - 1) * j / (rows - 1));
            if (c.alpha() >= 250)
                seen.emplace_back(luminance(c), c);
        }
    }
    if (seen.size() < columns * rows / 2)
        return QColor();
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return seen[seen.size() * groundShare / 100].second;
}

QColor groundBehind(const QWidget* widget, bool ownToo)
{
    if (ownToo && paintsOwnGround(widget))
        return widget->palette().color(widget->backgroundRole());
    // A label's text covers only part of it: what matters is behind the text.
    QRect area = widget->rect();
    if (auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty()) {
        const QRect text = label->style()->itemTextRect(label->fontMetrics(), label->contentsRect(),
            int(QStyle::visualAlignment(label->layoutDirection(), label->alignment())), true, label->text());
        if (!(text & area).isEmpty())
            area &= text.adjusted(-2, -2, 2, 2);
    }
    const QWidget* level = widget;
    while (!level->isWindow() && level->parentWidget()) {
        const QWidget* parent = level->parentWidget();
        area.translate(level->pos());
        // A picture drawn under this level (below it among its siblings).
        for (QObject* o : parent->children()) {
            if (o == level)
                break;
            auto* picture = qobject_cast<const BackgroundPicture*>(o);
            if (picture && picture->isVisibleTo(parent) && picture->geometry().intersects(area)) {
                const QColor c = lightestUnder(picture, area.translated(-picture->pos()));
                if (c.isValid())
                    return c;
            }
        }
        if (paintsOwnGround(parent))
            return parent->palette().color(parent->backgroundRole());
        // What the parent paints itself there (a panel's face, a page's frame and ornament).
        const QColor painted = lightestPainted(parent, area);
        if (painted.isValid())
            return painted;
        level = parent;
    }
    return level->palette().color(QPalette::Window);
}

const QPalette::ColorRole groundRoles[] = { QPalette::Window, QPalette::Base, QPalette::AlternateBase,
    QPalette::Button, QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow,
    QPalette::ToolTipBase, QPalette::Highlight };
const std::pair<QPalette::ColorRole, QPalette::ColorRole> inkRoles[] = { { QPalette::WindowText,
                                                                             QPalette::Window },
    { QPalette::Text, QPalette::Base }, { QPalette::ButtonText, QPalette::Button },
    { QPalette::ToolTipText, QPalette::ToolTipBase }, { QPalette::PlaceholderText, QPalette::Base },
    { QPalette::HighlightedText, QPalette::Highlight }, { QPalette::BrightText, QPalette::Window },
    { QPalette::Link, QPalette::Base }, { QPalette::LinkVisited, QPalette::Base } };
constexpr QPalette::ColorGroup colourGroups[] = { QPalette::Active, QPalette::Inactive, QPalette::Disabled };

// The day palette of a widget: the one kept since the switch, or the one it has now with the
// helpers' toned colours taken back to the day.
QPalette dayPaletteOf(const QWidget* widget)
{
    if (widget->property(dayPaletteKey).isValid())
        return widget->property(dayPaletteKey).value<QPalette>();
    QPalette day = widget->palette();
    if (night && !tonedColours().isEmpty()) {
        for (QPalette::ColorGroup g : colourGroups) {
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto role = QPalette::ColorRole(r);
                if (role != QPalette::NoRole && day.isBrushSet(g, role))
                    day.setColor(g, role, dayOf(day.color(g, role)));
            }
        }
    }
    return day;
}

// The night palette of a widget: the roles it sets itself turned, the others inherited from
// its (night) parent; the texts of a label stand out on what is drawn behind it.
QPalette nightPaletteOf(const QWidget* widget, const QPalette& day)
{
    // Only the roles the widget sets itself are set (the others go on being inherited from the
    // night parent); an inherited ink on a ground of the widget's own is set to stand out on it.
    const QPalette now = widget->palette();
    QPalette p = day;
    for (QPalette::ColorGroup g : colourGroups) {
        for (QPalette::ColorRole r : groundRoles) {
            if (day.isBrushSet(g, r))
                p.setColor(g, r, ground(day.color(g, r)));
        }
        for (const auto& [text, under] : inkRoles) {
            const QColor onto = day.isBrushSet(g, under) ? p.color(g, under) : now.color(g, under);
            if (day.isBrushSet(g, text))
                p.setColor(g, text, ink(day.color(g, text), onto));
            else if (day.isBrushSet(g, under) && contrast(now.color(g, text), onto) < minimumContrast)
                p.setColor(g, text, ink(now.color(g, text), onto));
        }
    }
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label && !qobject_cast<const BackgroundPicture*>(widget) && !paintsOwnGround(widget)) {
        const QColor under = groundBehind(widget, false);
        for (QPalette::ColorGroup g : colourGroups) {
            for (QPalette::ColorRole r : { QPalette::WindowText, QPalette::Text }) {
                const QColor shown = p.isBrushSet(g, r) ? p.color(g, r) : now.color(g, r);
                if (contrast(shown, under) < minimumContrast)
                    p.setColor(g, r, ink(day.isBrushSet(g, r) ? day.color(g, r) : shown, under));
            }
        }
    }
    return p;
}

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

QColor tone(const QColor& day) { return night ? remembered(ground(day), day) : day; }

QColor toneInk(const QColor& day, const QColor& nightGround)
{
    return night ? remembered(ink(day, nightGround), day) : day;
}

QColor dayOf(const QColor& colour)
{
    auto it = tonedColours().constFind(colour.rgba());
    return it == tonedColours().cend() ? colour : QColor::fromRgba(*it);
}

QColor behind(const QWidget* widget) { return groundBehind(widget, true); }

QColor onGround(const QColor& dayInk, const QColor& dayGround)
{
    return night ? ink(dayInk, ground(dayGround)) : dayInk;
}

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

QString styleSheet(const QString& day, const QColor& underDefault)
{
    const QRegularExpression& colour = sheetColour();
    // The ground first, so that the ink of the same rule is made to stand out on it.
    auto parse = [](const QString& value) {
        if (!value.startsWith(QLatin1String("rgb")))
            return QColor::fromString(value);
        const QStringList parts = value.mid(value.indexOf(u'(') + 1).chopped(1).split(u',');
        return parts.size() >= 3
            ? QColor(parts[0].trimmed().toInt(), parts[1].trimmed().toInt(), parts[2].trimmed().toInt())
            : QColor();
    };
    QColor under = underDefault;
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
            const QPalette day = dayPaletteOf(widget);
            widget->setProperty(dayPaletteKey, day);
            widget->setPalette(nightPaletteOf(widget, day));
        } else if (widget->property(dayPaletteKey).isValid()) {
            widget->setPalette(widget->property(dayPaletteKey).value<QPalette>());
            widget->setProperty(dayPaletteKey, QVariant());
        }
    }
    if (!widget->styleSheet().isEmpty() || widget->property(dayStyleKey).isValid()) {
        if (night) {
            if (!widget->property(dayStyleKey).isValid())
                widget->setProperty(dayStyleKey, widget->styleSheet());
            widget->setStyleSheet(
                styleSheet(widget->property(dayStyleKey).toString(), groundBehind(widget, false)));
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
    else if (auto* edit = qobject_cast<QTextEdit*>(widget))
        RichView::applyLookTo(edit->document(), edit->palette().color(QPalette::Base));
    if (widget->isWindow())
        widget->setProperty(generationKey, generation);
    for (QObject* child : widget->children()) {
        if (auto* w = qobject_cast<QWidget*>(child))
            applyTo(w);
    }
    widget->update();
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    const QColor day = dayOf(colour);
    QPalette p = dayPaletteOf(widget);
    p.setColor(role, day);
    if (!night) {
        widget->setPalette(p);
        return;
    }
    widget->setProperty(dayPaletteKey, p);
    widget->setPalette(nightPaletteOf(widget, p));
}

void setTextColour(QWidget* widget, const QColor& day)
{
    const QColor colour = dayOf(day);
    QPalette p = dayPaletteOf(widget);
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    if (!night) {
        widget->setPalette(p);
        return;
    }
    widget->setProperty(dayPaletteKey, p);
    widget->setPalette(nightPaletteOf(widget, p));
}

void setStyleSheet(QWidget* widget, const QString& day)
{
    if (!night) {
        widget->setStyleSheet(day);
        return;
    }
    widget->setProperty(dayStyleKey, day);
    widget->setStyleSheet(styleSheet(day, groundBehind(widget, false)));
}

QColor dayColour(const QWidget* widget, QPalette::ColorRole role) { return dayPaletteOf(widget).color(role); }

namespace {
// Brings a window of the program into the look when it is first shown since the last switch:
// one made at night, or one that the switch found not yet made.
class WindowWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && qobject_cast<FramelessWindow*>(w)
                && w->property(generationKey).toInt() != generation
                && (night || w->property(generationKey).isValid()))
                applyTo(w);
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void applyWhenNextShown(QWidget* window) { window->setProperty(generationKey, QVariant()); }

void watchWindows()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new WindowWatcher(qApp));
}

void setOn(bool on)
{
    if (on == night)
        return;
    night = on;
    ++generation;
    watchWindows();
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
