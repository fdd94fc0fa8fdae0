#include "reader/ReaderForms.h"

#include "books/TBooksForm.h"
#include "browser/BrowserKeys.h"
#include "browser/TFrmBrowser.h"
#include "intro/TFormMoqdemat.h"
#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/FramelessWindow.h"
#include "platform/widgets/NightLook.h"
#include "reader/AyaCopy.h"
#include "reader/BrowserReader.h"
#include "reader/EscapeCloses.h"
#include "reader/TFrmBookmarks.h"
#include "reader/TFrmNotes.h"
#include "reader/TextZoom.h"
#include "store/TAllData.h"
#include "stories/TFrmKassas.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QSettings>

namespace {

// The reader's tools in the browser, and the windows of notes and bookmarks that they fill.
void createBrowserReader()
{
    auto* reader = new BrowserReader(FrmBrowser, AllData ? AllData->QrTable : nullptr);
    new AyaCopy(FrmBrowser, AllData ? AllData->QrTable : nullptr);
    // The size of the texts, per window: the aya and its material, the tafseer, the books, the
    // stories and the introductions.
    new TextZoom(
        FrmBrowser,
        [] {
            QList<RichView*> views { FrmBrowser->rtfAyatBrowser };
            for (DBRichView* view : FrmBrowser->dataViews())
                views << view;
            return views;
        },
        [] { FrmBrowser->placeAyaView(); });
    FrmNotes = new TFrmNotes;
    FrmBookmarks = new TFrmBookmarks;
    QObject::connect(reader->notesWindowButton, &QAbstractButton::clicked, FrmNotes, &TFrmNotes::open);
    QObject::connect(reader->bookmarksWindowButton, &QAbstractButton::clicked, FrmBookmarks,
        &TFrmBookmarks::open);
    BrowserKeys::addCommand(FrmBrowser, u"notesWindow", [] { FrmNotes->open(); });
    BrowserKeys::addCommand(FrmBrowser, u"bookmarksWindow", [] { FrmBookmarks->open(); });
}

} // namespace

void createReaderForms()
{
    if (!FrmBrowser)
        return;
    // Made with the browser's controls, at its first showing.
    FrmBrowser->whenBuilt({}, [] { createBrowserReader(); });
    // Their views may be made later, with the window's inside.
    for (FramelessWindow* window :
        std::initializer_list<FramelessWindow*> { FormTfsseer, BooksForm, FrmKassas, FormMoqdemat }) {
        if (window)
            window->whenBuilt({},
                [window] { new TextZoom(window, [window] { return window->findChildren<RichView*>(); }); });
    }
    EscapeCloses::install();
}

void destroyReaderForms()
{
    // The next start builds its windows in the day colours and turns them again.
    NightLook::setOn(false);
    delete FrmBookmarks;
    delete FrmNotes;
    // The note being written is saved now, while the aya cursor still exists.
    delete BrowserReader::instance();
}

namespace {
QPointer<QAction> nightItem;
const char* const nightKey = "Look/Night";
} // namespace

void toggleNightLook()
{
    const bool on = !NightLook::isOn();
    NightLook::setOn(on);
    QSettings().setValue(QString::fromLatin1(nightKey), on);
    if (nightItem)
        nightItem->setChecked(on);
}

void installNightLook(QAction* menuItem)
{
    nightItem = menuItem;
    if (menuItem) {
        menuItem->setObjectName(QStringLiteral("nightLook"));
        menuItem->setCheckable(true);
        QObject::connect(menuItem, &QAction::triggered, [] { toggleNightLook(); });
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<FramelessWindow*>(window))
            BrowserKeys::addCommand(window, u"nightLook", [] { toggleNightLook(); });
    }
    if (QSettings().value(QString::fromLatin1(nightKey), false).toBool() != NightLook::isOn())
        toggleNightLook();
}
