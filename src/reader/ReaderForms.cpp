#include "reader/ReaderForms.h"

#include "books/TBooksForm.h"
#include "browser/BrowserKeys.h"
#include "browser/TFrmBrowser.h"
#include "intro/TFormMoqdemat.h"
#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "reader/AyaCopy.h"
#include "reader/BrowserReader.h"
#include "reader/TFrmBookmarks.h"
#include "reader/TFrmNotes.h"
#include "reader/TextZoom.h"
#include "store/TAllData.h"
#include "stories/TFrmKassas.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>

void createReaderForms()
{
    if (!FrmBrowser)
        return;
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
    for (QWidget* window :
        std::initializer_list<QWidget*> { FormTfsseer, BooksForm, FrmKassas, FormMoqdemat }) {
        if (window)
            new TextZoom(window, [window] { return window->findChildren<RichView*>(); });
    }
    FrmNotes = new TFrmNotes;
    FrmBookmarks = new TFrmBookmarks;
    QObject::connect(
        reader->notesWindowButton, &QAbstractButton::clicked, FrmNotes, &TFrmNotes::open);
    QObject::connect(reader->bookmarksWindowButton, &QAbstractButton::clicked, FrmBookmarks,
        &TFrmBookmarks::open);
    BrowserKeys::addCommand(FrmBrowser, u"notesWindow", [] { FrmNotes->open(); });
    BrowserKeys::addCommand(FrmBrowser, u"bookmarksWindow", [] { FrmBookmarks->open(); });
}

void destroyReaderForms()
{
    delete FrmBookmarks;
    delete FrmNotes;
    // The note being written is saved now, while the aya cursor still exists.
    delete BrowserReader::instance();
}
