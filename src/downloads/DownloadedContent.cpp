/*
 * Finds what the reader has downloaded in their own content folder and puts an entry that opens
 * the download window into a menu of the main window and one of the browser.
 */
#include "downloads/DownloadedContent.h"

#include "downloads/TFrmDownloads.h"
#include "platform/widgets/FramelessWindow.h"
#include "reader/UserData.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace DownloadedContent {

QString folder() { return UserData::filePath(QStringLiteral("content")); }

QString folderWith(const QString& relative, const QString& table)
{
    const QString dir = folder() + QLatin1Char('/') + relative;
    // A folder without its table counts as not downloaded, whatever else lies in it.
    return QFileInfo(dir + QLatin1Char('/') + table).isFile() ? dir : QString();
}

void addEntries(const QString& root)
{
    const QString caption = QStringLiteral("تحميل التلاوات والتفاسير والتراجم");
    // Captures by value, since the browser's menu may be filled after addEntries() has returned. A
    // window or menu that is not found is passed over silently.
    auto add = [caption, root](QWidget* window, const char* menuName, const char* itemName) {
        if (!window)
            return;
        auto* menu = window->findChild<QMenu*>(QString::fromLatin1(menuName));
        if (!menu)
            return;
        menu->addSeparator();
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(itemName));
        QObject::connect(item, &QAction::triggered, window, [root] { TFrmDownloads::open(root); });
    };
    // The windows are found by object name, so they must exist already when this is called.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("FrmMain"))
            add(w, "pm1", "downloadsMenuItem");
        else if (w->objectName() == QLatin1String("FrmBrowser"))
            // The recitation menu is made with the browser's controls, at its first showing.
            static_cast<FramelessWindow*>(w)->whenBuilt({},
                [add, w] { add(w, "PopupMenu2", "downloadsRecitationItem"); });
    }
}

} // namespace DownloadedContent
