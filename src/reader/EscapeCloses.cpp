#include "reader/EscapeCloses.h"

#include "browser/BrowserKeys.h"
#include "browser/TFrmBrowser.h"
#include "platform/widgets/FramelessWindow.h"
#include "platform/widgets/GlassButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace EscapeCloses {

namespace {

// The window's own close button: the frame's "X", or a button named "closeButton" of a window
// that draws its own frame (the print preview).
QAbstractButton* closeButtonOf(const QWidget* window)
{
    if (auto* frame = qobject_cast<const FramelessWindow*>(window))
        return frame->closeButton();
    return window->findChild<QAbstractButton*>(QStringLiteral("closeButton"));
}

void giveKey(QWidget* window)
{
    if (!closesOnEscape(window) || BrowserKeys::command(window, u"closeSecondary"))
        return;
    QPointer<QWidget> guarded(window);
    BrowserKeys::addCommand(window, u"closeSecondary", [guarded] {
        if (!guarded)
            return;
        // A list that is open over the window (a completer's, which does not keep the key to
        // itself) closes first.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        if (QAbstractButton* close = closeButtonOf(guarded))
            close->click();
        else
            guarded->close();
    });
}

class Watcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            giveKey(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool closesOnEscape(const QWidget* window)
{
    if (!window || !window->isWindow() || window == FramelessWindow::mainWindow() || window == FrmBrowser
        || window->objectName().isEmpty())
        return false;
    if (qobject_cast<const FramelessWindow*>(window))
        return true;
    // Another window of ours with a close button of its own; dialogs, menus and popups keep
    // their own Esc.
    return window->windowType() == Qt::Window && closeButtonOf(window);
}

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    qApp->installEventFilter(new Watcher(qApp));
    for (QWidget* w : QApplication::topLevelWidgets())
        giveKey(w);
}

} // namespace EscapeCloses
