/*
 * Scales the texts of one window and remembers the factor in the settings. Keys, the wheel and the
 * restored value all end in setFactor(), which bounds the factor, applies it to the views, runs
 * the relayout and stores it. The object is a named child of its window, which is how of() finds
 * it again.
 */
#include "reader/TextZoom.h"

#include "browser/BrowserKeys.h"
#include "platform/richtext/RichView.h"

#include <QSettings>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

const QList<double>& TextZoom::steps()
{
    static const QList<double> list = { 0.5, 0.67, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0 };
    return list;
}

TextZoom::TextZoom(QWidget* window, std::function<QList<RichView*>()> views, std::function<void()> relayout)
    : QObject(window)
    , m_window(window)
    , m_views(std::move(views))
    , m_relayout(std::move(relayout))
{
    setObjectName(QStringLiteral("TextZoom"));
    BrowserKeys::addCommand(window, u"zoomIn", [this] { zoomIn(); });
    BrowserKeys::addCommand(window, u"zoomOut", [this] { zoomOut(); });
    BrowserKeys::addCommand(window, u"zoomReset", [this] { reset(); });
    watchViews();
    const double stored = QSettings().value(settingsKey(), 1.0).toDouble();
    if (stored != 1.0)
        setFactor(stored);
}

TextZoom* TextZoom::of(const QWidget* window)
{
    return window ? window->findChild<TextZoom*>(QStringLiteral("TextZoom"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// The key is built from the window's object name, so the window must be named before its TextZoom
// is made, and renaming it loses the stored size.
QString TextZoom::settingsKey() const { return QStringLiteral("Zoom/") + m_window->objectName(); }

void TextZoom::watchViews()
{
    for (RichView* view : m_views()) {
        // Viewports already watched are passed over, and a destroyed one is dropped from the list,
        // so a later viewport at the same address still gets its filter.
        if (!m_watched.contains(view->viewport())) {
            view->viewport()->installEventFilter(this);
            m_watched << view->viewport();
            connect(view->viewport(), &QObject::destroyed, this,
                [this](QObject* gone) { m_watched.removeAll(gone); });
        }
    }
}

void TextZoom::setFactor(double factor)
{
    // NaN would slip through the comparisons in qBound, so NaN and the infinities become 1.0
    // first.
    if (!std::isfinite(factor))
        factor = 1.0;
    factor = qBound(minimum, factor, maximum);
    m_factor = factor;
    watchViews();
    for (RichView* view : m_views())
        view->setZoom(factor);
    if (m_relayout)
        m_relayout();
    QSettings settings;
    // Full size is the default on reading, so it is stored as no entry at all.
    if (factor == 1.0)
        settings.remove(settingsKey());
    else
        settings.setValue(settingsKey(), factor);
}

void TextZoom::zoomIn()
{
    for (double step : steps()) {
        // The margin keeps rounding from choosing the present step again. From 1.0 this gives 1.1,
        // as it does from 1.05; at 3.0 no step is larger and nothing happens.
        if (step > m_factor + 1e-6) {
            setFactor(step);
            return;
        }
    }
}

void TextZoom::zoomOut()
{
    for (auto it = steps().crbegin(); it != steps().crend(); ++it) {
        if (*it < m_factor - 1e-6) {
            setFactor(*it);
            return;
        }
    }
}

void TextZoom::reset() { setFactor(1.0); }

bool TextZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            if (delta > 0)
                zoomIn();
            else if (delta < 0)
                zoomOut();
            // Ctrl+wheel is consumed even when the vertical delta is 0, so the text does not
            // scroll while Ctrl is held.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
