// Start-up: the application title, every window and data module in the start-up order, and
// the message loop until the main window ends the program.
#include "app/Forms.h"
#include "app/ArabicKeyboard.h"
#include "app/Screenshots.h"
#include "app/TFrmMain.h"
#include "platform/widgets/Dialogs.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tovanel"));
    QApplication::setApplicationName(QStringLiteral("Tovanel"));
    QApplication::setApplicationDisplayName(QStringLiteral("توفانيل علوم القرآن"));
    QApplication::setLayoutDirection(Qt::RightToLeft);

    QString screenshotDir;
    const QStringList args = QApplication::arguments();
    const int at = int(args.indexOf(QStringLiteral("--screenshots")));
    if (at >= 0 && at + 1 < args.size())
        screenshotDir = args.at(at + 1);

    app.installEventFilter(new ArabicKeyboard(&app));
    createForms();
    if (FrmMain->screenRejected()) {
        destroyForms();
        return 0;
    }
    // A table that could not be opened is named, with the command that tells what to fix;
    // the program goes on with what it has.
    const QStringList errors = startErrors();
    if (!errors.isEmpty() && screenshotDir.isEmpty())
        Dialogs::showMessage(errors.join(QStringLiteral("\n\n"))
                + QStringLiteral("\n\nللتحقق من ملفات البيانات: tovanel-cli check ."),
            FrmMain);

    FrmMain->show();
    int rc = 0;
    if (!screenshotDir.isEmpty())
        rc = writeScreenshots(screenshotDir);
    else
        rc = app.exec();
    destroyForms();
    return rc;
}
