#include "reader/TFrmNotes.h"

#include "browser/BrowserLook.h"
#include "platform/widgets/GlassButton.h"
#include "reader/BrowserReader.h"
#include "reader/ReaderFiles.h"
#include "store/SuraNames.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>

TFrmNotes* FrmNotes = nullptr;

using namespace BrowserLook;

namespace {

NoteStore* store()
{
    BrowserReader* reader = BrowserReader::instance();
    return reader ? &reader->notes() : nullptr;
}

// "أضيفت ٣، ودمجت ١، ولم يتغير ٢"
QString countsText(int added, int merged, int unchanged)
{
    return QStringLiteral("أضيفت %1، ودمجت %2، ولم يتغير %3")
        .arg(arabicDigits(added), arabicDigits(merged), arabicDigits(unchanged));
}

} // namespace

TFrmNotes::TFrmNotes(QWidget* parent)
    : ReaderWindow(QStringLiteral("FrmNotes"), QStringLiteral("ملاحظاتي على الآيات"), parent)
{
    notesSearch = new QLineEdit(this);
    notesSearch->setObjectName(QStringLiteral("notesSearch"));
    notesSearch->setGeometry(440, 70, 340, 30);
    notesSearch->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 16));
    notesSearch->setPlaceholderText(QStringLiteral("بحث في الملاحظات"));
    notesSearch->setClearButtonEnabled(true);
    connect(notesSearch, &QLineEdit::textChanged, this, &TFrmNotes::refresh);

    notesOrder = new QComboBox(this);
    notesOrder->setObjectName(QStringLiteral("notesOrder"));
    notesOrder->setGeometry(240, 70, 190, 30);
    notesOrder->setFont(arabicFont(QStringLiteral("Simplified Arabic"), 15, true));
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
    connect(notesExportMarkdown, &QAbstractButton::clicked, this, [this] {
        const QString path = ReaderFiles::choose(this, true, QStringLiteral("notes.md"),
            QStringLiteral("Markdown (*.md)"));
        if (!path.isEmpty())
            exportMarkdown(path);
    });
    connect(notesExportJson, &QAbstractButton::clicked, this, [this] {
        const QString path = ReaderFiles::choose(this, true, QStringLiteral("notes.json"),
            QStringLiteral("JSON (*.json)"));
        if (!path.isEmpty())
            exportJson(path);
    });
    connect(notesImportJson, &QAbstractButton::clicked, this, [this] {
        const QString path = ReaderFiles::choose(this, false, {}, QStringLiteral("JSON (*.json)"));
        if (!path.isEmpty())
            importJson(path);
    });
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
    if (notesOrder->currentIndex() == 0)
        std::stable_sort(list.begin(), list.end(),
            [](const Note& a, const Note& b) { return a.changed > b.changed; });
    for (const Note& note : list) {
        auto* item = new QTreeWidgetItem(notesList);
        item->setText(0, suraListName(note.place.sura));
        item->setText(1, arabicDigits(note.place.aya));
        item->setText(2, note.text.trimmed().section(u'\n', 0, 0));
        item->setText(3, note.changed.toLocalTime().toString(QStringLiteral("yyyy/MM/dd hh:mm")));
        item->setData(0, Qt::UserRole, note.place.key());
        item->setTextAlignment(1, Qt::AlignCenter);
        item->setTextAlignment(3, Qt::AlignCenter);
        item->setToolTip(2, note.text.left(600));
    }
}

void TFrmNotes::itemActivated(QTreeWidgetItem* item)
{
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
    QString error;
    if (!notes
        || !ReaderFiles::writeText(path, QJsonDocument(notes->toJson()).toJson(QJsonDocument::Indented),
            &error)) {
        tell(error);
        return false;
    }
    return true;
}

bool TFrmNotes::importJson(const QString& path)
{
    NoteStore* notes = store();
    if (!notes)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        tell(QStringLiteral("تعذر فتح الملف %1").arg(path));
        return false;
    }
    QJsonParseError parse {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    QString error;
    const QList<Note> incoming = doc.isObject() ? NoteStore::fromJson(doc.object(), &error) : QList<Note>();
    if (parse.error != QJsonParseError::NoError || !doc.isObject() || !error.isEmpty()) {
        tell(QStringLiteral("الملف %1 ليس ملف ملاحظات مصدرا من البرنامج").arg(path));
        return false;
    }
    BrowserReader::instance()->saveNote();
    const NoteStore::MergeCounts counts = notes->merge(incoming);
    if (counts.added + counts.merged > 0) {
        notes->save(&error);
        BrowserReader::instance()->reloadNote();
        emit BrowserReader::instance()->notesChanged();
    }
    tell(countsText(counts.added, counts.merged, counts.unchanged));
    return true;
}
