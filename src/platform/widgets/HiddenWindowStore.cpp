#include "platform/widgets/HiddenWindowStore.h"

#include <QBackingStore>
#include <QEvent>
#include <QWidget>

bool HiddenWindowStore::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && !w->isVisible()) {
            // A store of one pixel rather than none: not every platform's store takes an empty
            // size, and Qt sizes it to the window again before it paints.
            QBackingStore* store = w->backingStore();
            if (store && store->size().width() * store->size().height() > 1)
                store->resize(QSize(1, 1));
        }
    }
    return QObject::eventFilter(watched, event);
}
