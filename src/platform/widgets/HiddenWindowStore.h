#pragma once

#include <QObject>

// A window that is hidden gives back the picture of itself that Qt keeps for the screen (its
// backing store: four bytes a pixel, 2-4 MiB a window, kept for as long as the window lives).
// Qt makes it again at the window's next showing and repaints the window whole into it, as a
// window shown again is repainted anyway. A window minimised keeps its picture. Installed on
// the application as an event filter.
class HiddenWindowStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
