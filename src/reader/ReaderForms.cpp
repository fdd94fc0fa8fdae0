#include "reader/ReaderForms.h"

#include "browser/BrowserKeys.h"
#include "browser/TFrmBrowser.h"
#include "platform/table/Table.h"
#include "reader/AyaCopy.h"
#include "reader/BrowserReader.h"
#include "reader/TFrmBookmarks.h"
#include "reader/TFrmNotes.h"
#include "store/TAllData.h"

#include <QAbstractButton>

void createReaderForms()
{
    if (!FrmBrowser)
        return;
    auto* reader = new BrowserReader(FrmBrowser, AllData ? AllData->QrTable : nullptr);
    new AyaCopy(FrmBrowser, AllData ? AllData->QrTable : nullptr);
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
