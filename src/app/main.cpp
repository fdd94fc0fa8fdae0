// Start-up: the application title, every window and data module in the start-up order, and
// the message loop until the main window ends the program.
#include "app/ArabicKeyboard.h"
#include "app/Forms.h"
#include "app/QtArabic.h"
#include "app/Screenshots.h"
#include "app/StartMessage.h"
#include "app/TFrmMain.h"
#include "app/UnattendedDialogs.h"
#include "app/Version.h"
#include "downloads/DownloadedContent.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GuardedApplication.h"
#include "platform/widgets/HiddenWindowStore.h"
#include "platform/widgets/WindowInside.h"
#include "reader/UserData.h"
#include "store/ContentRoot.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {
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
} // namespace

int main(int argc, char** argv)
{
    // Answered before any window system is needed.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", qPrintable(Version::line(QStringLiteral("tovanel"))));
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: tovanel [--root DIR] [--screenshots DIR] [--version]\n"
                        "The data root is --root DIR, else $TOVANEL_ROOT, else root/ beside the\n"
                        "program's folder, else the installed share/tovanel/root.\n");
            return 0;
        }
    }

    GuardedApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tovanel"));
    QApplication::setApplicationName(QStringLiteral("Tovanel"));
    QApplication::setApplicationDisplayName(QStringLiteral("توفانيل علوم القرآن"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The menu entry's id, so that the desktop puts the window under the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tovanel.Tovanel"));
    QtArabic::install();

    QString screenshotDir;
    const QStringList args = QApplication::arguments();
    const int at = int(args.indexOf(QStringLiteral("--screenshots")));
    if (at >= 0 && at + 1 < args.size())
        screenshotDir = QDir(args.at(at + 1)).absolutePath(); // before the root becomes current

    // The program reads its content relative to the working directory: the root found becomes
    // it. Without a root it starts in an empty folder, so that nothing is read from wherever it
    // happened to be started, and says which folder it tried.
    const ContentRoot::Location root = ContentRoot::locate(args.mid(1));
    std::unique_ptr<QTemporaryDir> nowhere;
    if (root.found()) {
        QDir::setCurrent(root.path);
    } else {
        std::fprintf(stderr, "tovanel: %s\n", qPrintable(root.problem));
        // Pictures of windows without content would only hide the fault.
        if (!screenshotDir.isEmpty())
            return 1;
        nowhere = std::make_unique<QTemporaryDir>();
        QDir::setCurrent(nowhere->path());
    }

    // The pictures are taken on notes, bookmarks and settings of their own, never on the
    // reader's: what a reader last chose (the night look, a zoom, a window's place) neither
    // shows in them nor is changed by them, and every run draws the same pictures.
    std::unique_ptr<QTemporaryDir> screenshotUser;
    if (!screenshotDir.isEmpty()) {
        screenshotUser = std::make_unique<QTemporaryDir>();
        UserData::setDirOverride(screenshotUser->path());
        const QString settings = screenshotUser->filePath(QStringLiteral("config"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    }

    app.installEventFilter(new ArabicKeyboard(&app));
    app.installEventFilter(new HiddenWindowStore(&app));
    // Nobody is there to close a box when pictures are taken: every message goes to stderr
    // at once, and the run says so by its exit code.
    std::unique_ptr<UnattendedDialogs> unattended;
    if (!screenshotDir.isEmpty())
        unattended = std::make_unique<UnattendedDialogs>();
    // Only the main window is shown at start: the others build their insides when first shown.
    WindowInside::setDeferring(true);
    createForms();
    WindowInside::setDeferring(false);
    if (FrmMain->screenRejected()) {
        destroyForms();
        return 0;
    }
    DownloadedContent::addEntries(QDir::currentPath());
    // A table that could not be opened is named, with the command that tells what to fix;
    // the program goes on with what it has.
    const QString message = startMessage(root, startErrors());
    if (!message.isEmpty()) {
        if (screenshotDir.isEmpty())
            Dialogs::showMessage(message, FrmMain);
        else // what would have been shown goes to the terminal when pictures are taken
            std::fprintf(stderr, "%s\n", qPrintable(message));
    }

    FrmMain->show();
    int rc = 0;
    // For the start-up benchmark of the whole process: end after the first turn of the event
    // loop with the main window shown, saying so first (the time to that line is the figure;
    // the program's end comes after it). With "drawn", it goes on until the window's first frame
    // is drawn (where the fonts are first loaded) and says that too.
    if (qEnvironmentVariableIsSet("TOVANEL_EXIT_AFTER_START"))
        QTimer::singleShot(0, &app, [] {
            std::puts("started");
            std::fflush(stdout);
            if (qgetenv("TOVANEL_EXIT_AFTER_START") == "drawn")
                new FirstPaint(FrmMain);
            else
                QCoreApplication::quit();
        });
    if (!screenshotDir.isEmpty()) {
        rc = writeScreenshots(screenshotDir);
        if (!message.isEmpty() || unattended->shown() > 0)
            rc = 1;
    } else
        rc = app.exec();
    destroyForms();
    return rc;
}
