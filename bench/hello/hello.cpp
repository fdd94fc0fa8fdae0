// The floor of the start-up benchmark: the smallest Qt Widgets program on the same Qt, a window
// with one label, shown and ended after the first turn of the event loop as the program is,
// saying "started" at that moment as the program does (and, asked to, going on
// until its first paint is done and saying "drawn").
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>

// Says "drawn" and ends once the window's first frame is drawn: its widgets are painted
// together, so the turn after the first paint of any of them comes after the whole frame.
struct FirstPaint : QObject {
    QWidget* window;
    bool seen = false;
    explicit FirstPaint(QWidget* w)
        : QObject(w)
        , window(w)
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == window) {
            seen = true;
            QTimer::singleShot(0, this, [] {
                std::puts("drawn");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Hello"));
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, &app, [&window] {
        std::puts("started");
        std::fflush(stdout);
        if (qgetenv("TOVANEL_EXIT_AFTER_START") == "drawn")
            new FirstPaint(&window);
        else
            QCoreApplication::quit();
    });
    return app.exec();
}
