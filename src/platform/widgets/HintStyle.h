#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class HintWindow;
class QWidget;

// How every hint of the program is shown. One process-wide state: while active, a control's
// toolTip() comes up in our own rounded box (HintWindow); while inactive, as the plain system
// tooltip. In both states the hint comes up shortly after the mouse rests on a control (1 ms,
// or 50 ms when moving on from one hint to the next) and stays up to five minutes.
//
// It works as an application event filter: it answers the ToolTip help event of any widget
// whose toolTip() is set, and starts its own short rest timer on mouse moves so that the
// toolkit's slower default delay does not apply.
class HintStyle : public QObject {
    Q_OBJECT
public:
    static HintStyle& instance(); // created with the application on first use

    static void setActive(bool on);
    static bool isActive();

    static void setInitialPause(int ms); // before the first hint; 1 by default
    static int initialPause();
    static void setHintPause(int ms); // from one hint to the next; 50 by default
    static int hintPause();
    static void setHideTimeout(int ms); // how long a hint stays; 300000 by default
    static int hideTimeout();

    static bool isHintShowing();
    static QString currentHintText(); // "" while no hint shows
    static QWidget* hintOwner(); // the control whose hint shows, or nullptr
    static void hideHint(); // withdraws the hint that is showing

    // Shows the hint of the control (or of its nearest ancestor that has one) at the point,
    // in the current style, as if the mouse had rested there. False if none has a hint.
    static bool showHintFor(QWidget* widget, const QPoint& globalPos);

signals:
    void activeChanged(bool active);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit HintStyle(QObject* parent);
    bool showFor(QWidget* widget, const QPoint& globalPos);
    void hide();
    void restTimeout();
    bool ownsPoint(QWidget* widget) const; // the widget is the owner or inside it
    HintWindow* window();

    bool m_active = false;
    int m_initialPause = 1;
    int m_hintPause = 50;
    int m_hideTimeout = 300000;

    QPointer<HintWindow> m_window;
    QPointer<QWidget> m_owner;
    QString m_text;
    bool m_systemTip = false; // the hint shows as a system tooltip
    QTimer m_restTimer;
    QTimer m_hideTimer;
    QElapsedTimer m_sinceLastHint; // valid once a hint was shown and withdrawn
    QPoint m_restPos;
};
