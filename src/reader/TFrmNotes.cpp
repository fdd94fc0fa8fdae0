/*
 * Lists the reader's notes, filters and sorts them, goes to the aya of a chosen one, and moves
 * notes in and out as files. The notes stay in the NoteStore reached through BrowserReader; a row
 * keeps only its display texts and the key of its place. refresh() rebuilds the whole list from
 * the store: at construction, when the search or the order changes, and on
 * BrowserReader::notesChanged. An import ends by emitting that same signal, so new rows arrive by
 * the usual path.
 */
#include "reader/TFrmNotes.h"

#include "browser/BrowserLook.h"
#include "platform/widgets/GlassButton.h"
#include "reader/BrowserReader.h"
#include "reader/ReaderFiles.h"
#include "store/SuraNames.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>

TFrmNotes* FrmNotes = nullptr;

using namespace BrowserLook;

namespace {

// Asks for the reader on every call instead of keeping a pointer. The result is nullptr while
// there is no BrowserReader, and each caller has to handle that.
NoteStore* store()
{
    BrowserReader* reader = BrowserReader::instance();
    return reader ? &reader->notes() : nullptr;
}

} // namespace

TFrmNotes::TFrmNotes(QWidget* parent)
    : ReaderWindow(QStringLiteral("FrmNotes"), QStringLiteral("ملاحظاتي على الآيات"), parent)
{
    notesSearch = makeFilterField("notesSearch", QStringLiteral("بحث في الملاحظات"));
    connect(notesSearch, &QLineEdit::textChanged, this, &TFrmNotes::refresh);

    notesOrder = makeChoice("notesOrder", QRect(240, 70, 190, 30));
    notesOrder->addItems({ QStringLiteral("الأحدث أولا"), QStringLiteral("بترتيب المصحف") });
    connect(notesOrder, &QComboBox::currentIndexChanged, this, &TFrmNotes::refresh);

    notesList = makeList("notesList",
        { QStringLiteral("السورة"), QStringLiteral("الآية"), QStringLiteral("أول سطر"),
            QStringLiteral("تاريخ التغيير") },
        QRect(20, 110, 760, 420));
    notesList->header()->resizeSection(0, 110);
    notesList->header()->resizeSection(1, 60);
    notesList->header()->resizeSection(2, 370);
    connect(notesList, &QTreeWidget::itemDoubleClicked, this, &TFrmNotes::itemActivated);
    connect(notesList, &QTreeWidget::itemActivated, this, &TFrmNotes::itemActivated);

    // Each row carries the address of a member pointer, so the loop below both makes the button
    // and stores it in the class. The connects that follow use those members and must stay after
    // the loop.
    const struct {
        QAbstractButton** member;
        const char* name;
        QString caption;
        QRect geometry;
    } buttons[] = {
        { &notesGo, "notesGo", QStringLiteral("انتقال إلى الآية"), QRect(650, 546, 130, 30) },
        { &notesExportMarkdown, "notesExportMarkdown", QStringLiteral("تصدير Markdown"),
            QRect(380, 546, 130, 30) },
        { &notesExportJson, "notesExportJson", QStringLiteral("تصدير JSON"), QRect(250, 546, 120, 30) },
        { &notesImportJson, "notesImportJson", QStringLiteral("استيراد JSON"), QRect(120, 546, 120, 30) },
    };
    for (const auto& b : buttons)
        *b.member = makeButton<GlassButton>(this, b.name, b.caption, b.geometry);
    connect(notesGo, &QAbstractButton::clicked, this, &TFrmNotes::goToChosen);
    askForFile(notesExportMarkdown, true, QStringLiteral("notes.md"), QStringLiteral("Markdown (*.md)"),
        [this](const QString& path) { return exportMarkdown(path); });
    offerJsonFiles(notesExportJson, notesImportJson, QStringLiteral("notes.json"));
    if (BrowserReader* reader = BrowserReader::instance())
        connect(reader, &BrowserReader::notesChanged, this, &TFrmNotes::refresh);
    refresh();
}

TFrmNotes::~TFrmNotes()
{
    if (FrmNotes == this)
        FrmNotes = nullptr;
}

void TFrmNotes::refresh()
{
    notesList->clear();
    NoteStore* notes = store();
    if (!notes)
        return;
    QList<Note> list = notes->matching(notesSearch->text());
    // For index 1 the list stays in the order matching() gave. For index 0 the latest change comes
    // first, and the stable sort lets notes with equal times keep their former order.
    if (notesOrder->currentIndex() == 0)
        std::stable_sort(list.begin(), list.end(),
            [](const Note& a, const Note& b) { return a.changed > b.changed; });
    for (const Note& note : list) {
        auto* item = new QTreeWidgetItem(notesList);
        item->setText(0, suraListName(note.place.sura));
        item->setText(1, arabicDigits(note.place.aya));
        // Trimming comes before the cut, so leading blank lines do not leave the cell empty:
        // "\n\nabc\ndef" shows "abc".
        item->setText(2, note.text.trimmed().section(u'\n', 0, 0));
        item->setText(3, note.changed.toLocalTime().toString(QStringLiteral("yyyy/MM/dd hh:mm")));
        // This key is what ties a row to its aya; itemActivated() turns it back into a place, so
        // the cells can be worded freely.
        item->setData(0, Qt::UserRole, note.place.key());
        item->setTextAlignment(1, Qt::AlignCenter);
        item->setTextAlignment(3, Qt::AlignCenter);
        item->setToolTip(2, note.text.left(600));
    }
}

void TFrmNotes::itemActivated(QTreeWidgetItem* item)
{
    // goToChosen() passes currentItem(), which is null when no row is current.
    if (!item)
        return;
    const AyaPlace place = AyaPlace::fromKey(item->data(0, Qt::UserRole).toInt());
    showInBrowser(place.sura, place.aya);
}

void TFrmNotes::goToChosen() { itemActivated(notesList->currentItem()); }

bool TFrmNotes::exportMarkdown(const QString& path)
{
    NoteStore* notes = store();
    QString error;
    if (!notes || !ReaderFiles::writeText(path, notes->toMarkdown().toUtf8(), &error)) {
        tell(error);
        return false;
    }
    return true;
}

bool TFrmNotes::exportJson(const QString& path)
{
    NoteStore* notes = store();
    return notes && writeExport(path, notes->toJson());
}

bool TFrmNotes::importJson(const QString& path)
{
    NoteStore* notes = store();
    if (!notes)
        return false;
    const std::optional<QList<Note>> incoming = readItems<Note>(path,
        QStringLiteral("ملف ملاحظات مصدرا من البرنامج"), &NoteStore::fromJson);
    // The file is read completely before anything is touched, so an unreadable one leaves the
    // store as it was.
    if (!incoming)
        return false;
    // Saving the reader's note first lets the merge work on its latest text; the reload after the
    // merge then brings the merged text back.
    BrowserReader::instance()->saveNote();
    const NoteStore::MergeCounts counts = notes->merge(*incoming);
    // A file with nothing new, say 0 added, 0 merged and 12 unchanged, causes no save and no
    // signal, yet the counts are still told and the import succeeds.
    if (counts.added + counts.merged > 0) {
        notes->save();
        BrowserReader::instance()->reloadNote();
        emit BrowserReader::instance()->notesChanged();
    }
    tellCounts(counts.added, counts.merged, counts.unchanged);
    return true;
}
