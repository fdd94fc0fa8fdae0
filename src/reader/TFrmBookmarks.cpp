/*
 * Shows the bookmarks as an editable list, narrowed by a text and a folder, and writes the
 * reader's changes back to the store that BrowserReader holds. A change goes to the store first,
 * is saved, is passed to the browser through refreshMarks(), and then the list is rebuilt from the
 * store. Each row carries its aya key in the user data of column 0, which leads from a row back to
 * its bookmark. m_filling is set while refresh() rebuilds, so that signals caused by the
 * rebuilding are not taken for the reader's edits.
 */
#include "reader/TFrmBookmarks.h"

#include "browser/BrowserLook.h"
#include "platform/widgets/GlassButton.h"
#include "reader/BrowserReader.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QTreeWidget>

TFrmBookmarks* FrmBookmarks = nullptr;

using namespace BrowserLook;

namespace {

// Asked for anew at each use, because the store goes with the reader; callers must handle nullptr.
BookmarkStore* store()
{
    BrowserReader* reader = BrowserReader::instance();
    return reader ? &reader->bookmarks() : nullptr;
}

QIcon swatch(int colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 60, 20), 1));
    p.setBrush(BookmarkStore::colour(colour));
    // The circle spans 1.5 to 14.5, and the pen of width 1 adds half a pixel on each side: 1 to
    // 15, which leaves a clear pixel around it in the 16-pixel picture.
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return QIcon(pixmap);
}

// The order must match the headings given to makeList() in the constructor.
enum Column { ColourColumn, NameColumn, PlaceColumn, FolderColumn };

} // namespace

TFrmBookmarks::TFrmBookmarks(QWidget* parent)
    : ReaderWindow(QStringLiteral("FrmBookmarks"), QStringLiteral("العلامات"), parent)
{
    bookmarksFilter = makeFilterField("bookmarksFilter", QStringLiteral("تصفية العلامات"));
    connect(bookmarksFilter, &QLineEdit::textChanged, this, &TFrmBookmarks::refresh);

    bookmarksFolder = makeChoice("bookmarksFolder", QRect(240, 70, 190, 30));
    // Clearing and refilling the box changes its index too; without the test, refresh() would call
    // itself in the middle of its work.
    connect(bookmarksFolder, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            refresh();
    });

    bookmarksList = makeList("bookmarksList",
        { QStringLiteral("اللون"), QStringLiteral("الاسم"), QStringLiteral("الموضع"),
            QStringLiteral("المجلد") },
        QRect(20, 110, 760, 420));
    bookmarksList->header()->resizeSection(ColourColumn, 60);
    bookmarksList->header()->resizeSection(NameColumn, 320);
    bookmarksList->header()->resizeSection(PlaceColumn, 200);
    bookmarksList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(bookmarksList, &QTreeWidget::itemChanged, this, &TFrmBookmarks::itemEdited);
    connect(bookmarksList, &QTreeWidget::currentItemChanged, this, &TFrmBookmarks::chosenChanged);
    // A double click edits the name and the folder; on the colour or the place it goes there.
    connect(bookmarksList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int column) {
        if (column == ColourColumn || column == PlaceColumn)
            goToChosen();
    });
    connect(bookmarksList, &QTreeWidget::itemActivated, this, [this] { goToChosen(); });

    bookmarkColour = makeChoice("bookmarkColour", QRect(20, 70, 140, 30));
    // Entries are added in number order, so an index in the box is the colour's number;
    // colourChosen() and chosenChanged() depend on that.
    for (int c = 0; c < BookmarkStore::colourCount; ++c)
        bookmarkColour->addItem(swatch(c), BookmarkStore::colourName(c));
    bookmarkColour->setToolTip(QStringLiteral("لون العلامة المختارة"));
    // activated comes only from the reader's own choice. currentIndexChanged would also fire when
    // chosenChanged() sets the box to the row's colour.
    connect(bookmarkColour, &QComboBox::activated, this, &TFrmBookmarks::colourChosen);

    // Each entry points to the member that receives its button, so the loop below both creates and
    // assigns them. The connections must come after it.
    const struct {
        QAbstractButton** member;
        const char* name;
        QString caption;
        QRect geometry;
    } buttons[] = {
        { &bookmarkGo, "bookmarkGo", QStringLiteral("انتقال إلى الآية"), QRect(650, 546, 130, 30) },
        { &bookmarkRename, "bookmarkRename", QStringLiteral("تغيير الاسم"), QRect(530, 546, 110, 30) },
        { &bookmarkDelete, "bookmarkDelete", QStringLiteral("حذف"), QRect(440, 546, 80, 30) },
        { &bookmarksExportJson, "bookmarksExportJson", QStringLiteral("تصدير JSON"),
            QRect(250, 546, 120, 30) },
        { &bookmarksImportJson, "bookmarksImportJson", QStringLiteral("استيراد JSON"),
            QRect(120, 546, 120, 30) },
    };
    for (const auto& b : buttons)
        *b.member = makeButton<GlassButton>(this, b.name, b.caption, b.geometry);
    connect(bookmarkGo, &QAbstractButton::clicked, this, &TFrmBookmarks::goToChosen);
    connect(bookmarkDelete, &QAbstractButton::clicked, this, &TFrmBookmarks::deleteChosen);
    connect(bookmarkRename, &QAbstractButton::clicked, this, [this] {
        if (QTreeWidgetItem* item = bookmarksList->currentItem())
            bookmarksList->editItem(item, NameColumn);
    });
    offerJsonFiles(bookmarksExportJson, bookmarksImportJson, QStringLiteral("bookmarks.json"));
    // The reader has to exist before this window is made; otherwise the list would not follow
    // changes made in the browser.
    if (BrowserReader* reader = BrowserReader::instance())
        connect(reader, &BrowserReader::bookmarksChanged, this, &TFrmBookmarks::refresh);
    // Comes last because it ends in chosenChanged(), which touches the colour box and the buttons.
    refresh();
}

TFrmBookmarks::~TFrmBookmarks()
{
    // Clears the global pointer only if it means this window, so destroying another instance
    // leaves it alone.
    if (FrmBookmarks == this)
        FrmBookmarks = nullptr;
}

void TFrmBookmarks::refresh()
{
    BookmarkStore* marks = store();
    if (!marks)
        return;
    m_filling = true;
    // Index 0 is the entry for all folders and is kept as an empty name. The folder is remembered
    // by its text, since its index may shift when the box is refilled.
    const QString folder = bookmarksFolder->currentIndex() > 0 ? bookmarksFolder->currentText() : QString();
    bookmarksFolder->clear();
    bookmarksFolder->addItem(QStringLiteral("كل المجلدات"));
    bookmarksFolder->addItems(marks->folders());
    // If the remembered folder no longer exists, findText() gives -1: qMax(0, -1) selects entry 0,
    // and shownFolder stays empty, so the list shows all folders again.
    const int at = folder.isEmpty() ? 0 : bookmarksFolder->findText(folder);
    bookmarksFolder->setCurrentIndex(qMax(0, at));
    const QString shownFolder = at > 0 ? folder : QString();

    // The choice is remembered by aya key, with 0 for none, because clear() deletes the items
    // themselves.
    const int chosen = bookmarksList->currentItem()
        ? bookmarksList->currentItem()->data(0, Qt::UserRole).toInt()
        : 0;
    bookmarksList->clear();
    for (const Bookmark& b : marks->matching(bookmarksFilter->text(), shownFolder)) {
        auto* item = new QTreeWidgetItem(bookmarksList);
        item->setIcon(ColourColumn, swatch(b.colour));
        item->setToolTip(ColourColumn, BookmarkStore::colourName(b.colour));
        item->setText(NameColumn, b.name);
        item->setText(PlaceColumn, b.place.heading());
        item->setText(FolderColumn, b.folder);
        item->setData(0, Qt::UserRole, b.place.key());
        // The flag covers the whole row, the colour and place columns included; itemEdited()
        // stores nothing for those two, and its refresh puts their texts back.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (b.place.key() == chosen)
            bookmarksList->setCurrentItem(item);
    }
    m_filling = false;
    // Called outright, so that the buttons are also right when the filter has left out the chosen
    // row and no item was made current.
    chosenChanged();
}

// Stores an edited name or folder. The refresh at the end is queued because it deletes all items,
// among them the one whose change is still being signalled; it runs even when nothing changed, to
// replace the typed text with the stored one.
void TFrmBookmarks::itemEdited(QTreeWidgetItem* item, int column)
{
    BookmarkStore* marks = store();
    if (m_filling || !marks || !item)
        return;
    const AyaPlace place = AyaPlace::fromKey(item->data(0, Qt::UserRole).toInt());
    bool changed = false;
    if (column == NameColumn)
        changed = marks->rename(place, item->text(NameColumn));
    else if (column == FolderColumn)
        changed = marks->setFolder(place, item->text(FolderColumn));
    if (changed) {
        marks->save();
        BrowserReader::instance()->refreshMarks();
    }
    // The list shows what was stored (a blank name is the default one again).
    QMetaObject::invokeMethod(this, &TFrmBookmarks::refresh, Qt::QueuedConnection);
}

// Brings the controls in line with the current row: without one they are disabled, and with one
// the colour box shows that bookmark's colour.
void TFrmBookmarks::chosenChanged()
{
    QTreeWidgetItem* item = bookmarksList->currentItem();
    BookmarkStore* marks = store();
    for (QWidget* w : { static_cast<QWidget*>(bookmarkColour), static_cast<QWidget*>(bookmarkRename),
             static_cast<QWidget*>(bookmarkDelete), static_cast<QWidget*>(bookmarkGo) })
        w->setEnabled(item != nullptr);
    if (item && marks)
        bookmarkColour->setCurrentIndex(
            marks->at(AyaPlace::fromKey(item->data(0, Qt::UserRole).toInt())).colour);
}

void TFrmBookmarks::colourChosen(int colour)
{
    QTreeWidgetItem* item = bookmarksList->currentItem();
    BookmarkStore* marks = store();
    if (!item || !marks)
        return;
    // Only a real change is saved and shown. The list can be rebuilt at once here, since the
    // signal comes from the colour box and not from an item.
    if (marks->setColour(AyaPlace::fromKey(item->data(0, Qt::UserRole).toInt()), colour)) {
        marks->save();
        BrowserReader::instance()->refreshMarks();
        refresh();
    }
}

void TFrmBookmarks::deleteChosen()
{
    QTreeWidgetItem* item = bookmarksList->currentItem();
    BookmarkStore* marks = store();
    if (!item || !marks)
        return;
    // After a removal the remembered key matches no row, so refresh() does not restore a choice.
    if (marks->remove(AyaPlace::fromKey(item->data(0, Qt::UserRole).toInt()))) {
        marks->save();
        BrowserReader::instance()->refreshMarks();
        refresh();
    }
}

void TFrmBookmarks::goToChosen()
{
    if (QTreeWidgetItem* item = bookmarksList->currentItem()) {
        const AyaPlace place = AyaPlace::fromKey(item->data(0, Qt::UserRole).toInt());
        showInBrowser(place.sura, place.aya);
    }
}

bool TFrmBookmarks::exportJson(const QString& path)
{
    BookmarkStore* marks = store();
    // Exports the whole store, whatever the filter and folder box show. The result is false
    // without a store or when the file could not be written.
    return marks && writeExport(path, marks->toJson());
}

bool TFrmBookmarks::importJson(const QString& path)
{
    BookmarkStore* marks = store();
    if (!marks)
        return false;
    const std::optional<QList<Bookmark>> incoming = readItems<Bookmark>(path,
        QStringLiteral("ملف علامات مصدرا من البرنامج"), &BookmarkStore::fromJson);
    // No value means the reader has already been told why. An empty list is a valid import and
    // goes on to the merge.
    if (!incoming)
        return false;
    const BookmarkStore::MergeCounts counts = marks->merge(*incoming);
    // With 0 added, 0 merged and 5 unchanged the sum is 0: nothing is saved or rebuilt, but the
    // counts are still told.
    if (counts.added + counts.merged > 0) {
        marks->save();
        BrowserReader::instance()->refreshMarks();
        refresh();
    }
    tellCounts(counts.added, counts.merged, counts.unchanged);
    return true;
}
