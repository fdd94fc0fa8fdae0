/*
 * Decides from the application's mouse and key events when a hint comes up and for which widget. A
 * mouse move restarts the rest timer; when it runs out, a ToolTip help event goes to the widget
 * under the pointer, and the same filter answers it through showFor, in a HintWindow or as a
 * system tooltip. The owner, the text and the kind of the hint are kept so that hide can withdraw
 * it the way it was shown.
 */
#include "platform/widgets/HintStyle.h"

#include "platform/widgets/HintWindow.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

namespace {
QPointer<HintStyle> g_instance;

// Within this time after a hint went away, the next one counts as "moving on" and comes up
// after the shorter pause between hints, the way the system tooltips behave.
constexpr int kMovingOnWindow = 2000;
} // namespace

HintStyle::HintStyle(QObject* parent)
    : QObject(parent)
{
    m_restTimer.setSingleShot(true);
    m_hideTimer.setSingleShot(true);
    connect(&m_restTimer, &QTimer::timeout, this, &HintStyle::restTimeout);
    connect(&m_hideTimer, &QTimer::timeout, this, &HintStyle::hide);
}

HintStyle& HintStyle::instance()
{
    // The application owns the object, so the QPointer turns null when the application is
    // destroyed. A QApplication must exist before the first call.
    if (!g_instance) {
        g_instance = new HintStyle(qApp);
        qApp->installEventFilter(g_instance);
    }
    return *g_instance;
}

void HintStyle::setActive(bool on)
{
    HintStyle& self = instance();
    if (self.m_active == on)
        return;
    self.hide(); // a hint drawn in the old style is withdrawn
    self.m_active = on;
    emit self.activeChanged(on);
}

bool HintStyle::isActive() { return instance().m_active; }
void HintStyle::setInitialPause(int ms) { instance().m_initialPause = qMax(0, ms); }
int HintStyle::initialPause() { return instance().m_initialPause; }
void HintStyle::setHintPause(int ms) { instance().m_hintPause = qMax(0, ms); }
int HintStyle::hintPause() { return instance().m_hintPause; }
void HintStyle::setHideTimeout(int ms) { instance().m_hideTimeout = qMax(1, ms); }
int HintStyle::hideTimeout() { return instance().m_hideTimeout; }

bool HintStyle::isHintShowing()
{
    HintStyle& self = instance();
    if (!self.m_owner)
        return false;
    // The toolkit can take its tooltip away on its own, so it is asked rather than the stored
    // owner trusted.
    if (self.m_systemTip)
        return QToolTip::isVisible();
    return self.m_window && self.m_window->isVisible();
}

QString HintStyle::currentHintText() { return isHintShowing() ? instance().m_text : QString(); }

QWidget* HintStyle::hintOwner() { return isHintShowing() ? instance().m_owner.data() : nullptr; }

void HintStyle::hideHint() { instance().hide(); }

bool HintStyle::showHintFor(QWidget* widget, const QPoint& globalPos)
{
    HintStyle& self = instance();
    // The climb ends at the widget's own window; a dialog does not borrow the hint of the window
    // it belongs to.
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (self.showFor(w, globalPos))
            return true;
    }
    return false;
}

HintWindow* HintStyle::window()
{
    if (!m_window)
        m_window = new HintWindow(nullptr);
    return m_window;
}

bool HintStyle::showFor(QWidget* widget, const QPoint& globalPos)
{
    const QString text = widget->toolTip();
    // Returning here leaves a hint of another widget as it is.
    if (text.isEmpty())
        return false;
    if (m_owner == widget && m_text == text && isHintShowing())
        return true; // already up; the toolkit's own late help event changes nothing
    // Must come before the fields below are written: hide reads the old m_systemTip to choose what
    // to withdraw, and clears the owner and text.
    hide();
    m_owner = widget;
    m_text = text;
    // Remembered for each hint, so that hide does not depend on m_active, which may have changed
    // since.
    m_systemTip = !m_active;
    if (m_active)
        window()->showText(text, globalPos, widget->window()->frameGeometry());
    else
        QToolTip::showText(globalPos, text, widget, QRect(), m_hideTimeout);
    m_hideTimer.start(m_hideTimeout);
    return true;
}

void HintStyle::hide()
{
    m_hideTimer.stop();
    // The owner pointer turns null when its widget is destroyed, but the text still tells that a
    // hint is out and has to be withdrawn.
    if (!m_owner && m_text.isEmpty())
        return;
    if (m_systemTip)
        QToolTip::hideText();
    else if (m_window)
        m_window->hide();
    m_owner = nullptr;
    m_text.clear();
    // Starts the clock by which the next mouse move is judged as moving on.
    m_sinceLastHint.start();
}

bool HintStyle::ownsPoint(QWidget* widget) const
{
    return m_owner && widget && (widget == m_owner || m_owner->isAncestorOf(widget));
}

void HintStyle::restTimeout()
{
    // Looked up when the timer fires, as the widget at that point may have changed since the mouse
    // stopped.
    QWidget* under = QApplication::widgetAt(m_restPos);
    if (!under || ownsPoint(under))
        return;
    // Through the ordinary help event, so that widgets with hints of their own (per item,
    // per tab) answer it as usual, and ours are answered by the filter below.
    QHelpEvent help(QEvent::ToolTip, under->mapFromGlobal(m_restPos), m_restPos);
    QApplication::sendEvent(under, &help);
}

bool HintStyle::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            break;
        auto* help = static_cast<QHelpEvent*>(event);
        if (showFor(widget, help->globalPos())) {
            event->accept();
            // Stops the event here, so the toolkit does not put up a tooltip of its own as well.
            return true;
        }
        break; // no hint here: the toolkit passes the event on to the parent
    }
    case QEvent::MouseMove: {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Moves with a button held are drags and start no hint.
        if (!widget || mouse->buttons() != Qt::NoButton || widget == m_window)
            break;
        if (ownsPoint(widget) && isHintShowing())
            break; // resting on the same control keeps its hint
        // With the default pauses, a move 1500 ms after the last hint waits 50 ms, and one 2500 ms
        // after it waits 1 ms.
        const bool movingOn = isHintShowing()
            || (m_sinceLastHint.isValid() && m_sinceLastHint.elapsed() < kMovingOnWindow);
        if (isHintShowing())
            hide();
        m_restPos = mouse->globalPosition().toPoint();
        // Starting a running timer begins it anew, so the pause counts from the last move.
        m_restTimer.start(movingOn ? m_hintPause : m_initialPause);
        break;
    }
    case QEvent::Leave:
        if (watched == m_owner)
            hide();
        break;
    case QEvent::Hide:
    case QEvent::Destroy:
        if (watched == m_owner)
            hide();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        if (isHintShowing())
            hide();
        // Also drops a hint still waiting, which would otherwise come up over whatever the click
        // or key has opened.
        m_restTimer.stop();
        break;
    default:
        break;
    }
    // The filter only watches these events; they go on to their receiver.
    return false;
}
