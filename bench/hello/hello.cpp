// The floor of the start-up benchmark: the smallest Qt Widgets program on the same Qt, a window
// with one label, shown and ended after the first turn of the event loop as the program is,
// saying "started" at that moment as the program does (and, asked to, drawn once and saying
// "drawn").
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Hello"));
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, &app, [&window] {
        std::puts("started");
        std::fflush(stdout);
        if (qgetenv("TOVANEL_EXIT_AFTER_START") == "drawn") {
            window.grab();
            std::puts("drawn");
            std::fflush(stdout);
        }
        QCoreApplication::quit();
    });
    return app.exec();
}
