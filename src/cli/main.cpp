#include "cli/CliCommands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    // Laying out the report's Arabic text needs fonts, which only a graphical application
    // has; no screen is needed, so it runs offscreen unless told otherwise.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "report") == 0) {
        if (!std::getenv("QT_QPA_PLATFORM"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The reader's folder is the program's own, whichever of the two writes to it.
    QCoreApplication::setOrganizationName(QStringLiteral("Tovanel"));
    QCoreApplication::setApplicationName(QStringLiteral("Tovanel"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCli(app->arguments().mid(1), out, err);
}
