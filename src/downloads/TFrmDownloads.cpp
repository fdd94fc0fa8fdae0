/*
 * Shows the catalogue as a list of sources and lets the reader download or remove one source at a
 * time. The non-null job pointer is the busy flag: a start click creates the job, its downloader's
 * signals feed the progress texts, and the job's finished signal clears it and reloads the list.
 * Row states are read from what DownloadJob recorded under the content folder, so the list is
 * rebuilt from disk after a download or a removal. One shared window is created on first use, and
 * its changed signal makes the open translation panes and search scopes reload.
 */
#include "downloads/TFrmDownloads.h"

#include "browser/TranslationPane.h"
#include "downloads/DownloadJob.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/NightLook.h"
#include "reader/UserData.h"
#include "search/TranslationSearchScope.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QSpinBox>
#include <QTreeWidget>

// Null until open() creates the window, and null again once that window is destroyed.
TFrmDownloads* FrmDownloads = nullptr;

namespace {

QString arabicNumber(qint64 n) { return QLocale(QLocale::Arabic, QLocale::Egypt).toString(n); }

// One decimal, with 1024 * 1024 bytes to the unit: 1,572,864 bytes give 1.5 in Arabic digits.
QString megabytes(qint64 bytes)
{
    return QLocale(QLocale::Arabic, QLocale::Egypt).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1)
        + QStringLiteral(" م.ب");
}

// Adds up the files of the folder and its subfolders by walking the disk on each call, so the cost
// grows with the number of files. A folder with nothing in it gives 0.
qint64 sizeOf(const QString& folder)
{
    qint64 bytes = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

// A bar that reads on the dark frame and in the light list alike: a light trough, a gold fill.
const char* const barStyle = "QProgressBar { background: #fffaf0; color: #2b1d0e; border: 1px solid #b89a62;"
                             " border-radius: 3px; text-align: center; }"
                             " QProgressBar::chunk { background: #c9a04a; }";

// The size is in pixels, not points, because the window is laid out with fixed pixel geometry and
// the text must fit it at any screen resolution.
QFont interfaceFont(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Simplified Arabic"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

// Builds the whole window by hand at fixed positions. The child widgets have this window as their
// parent, so Qt deletes them with it.
TFrmDownloads::TFrmDownloads(QString root, QString into, QWidget* parent)
    : FramelessWindow(parent)
    , m_root(std::move(root))
    , m_into(std::move(into))
{
    setObjectName(QStringLiteral("FrmDownloads"));
    setWindowTitle(QStringLiteral("تحميل التلاوات والتفاسير والتراجم"));
    resize(windowWidth, windowHeight);

    auto* title = new QLabel(QStringLiteral("تحميل التلاوات والتفاسير والتراجم"), this);
    title->setObjectName(QStringLiteral("downloadTitle"));
    title->setGeometry(100, 18, 600, 40);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(interfaceFont(22, true));
    // In day colours, as every window's title; the night look turns them.
    NightLook::setStyleSheet(title, QStringLiteral("color: #5a3b12; background: transparent;"));

    downloadList = new QTreeWidget(this);
    downloadList->setObjectName(QStringLiteral("downloadList"));
    downloadList->setGeometry(20, 66, 760, 330);
    downloadList->setRootIsDecorated(false);
    downloadList->setColumnCount(4);
    downloadList->setHeaderLabels({ QStringLiteral("المصدر"), QStringLiteral("النوع"),
        QStringLiteral("الحالة"), QStringLiteral("التقدم") });
    // The name column takes what the fixed ones leave: about 760 - 110 - 230 - 120 = 300 px, less
    // the frame and any scroll bar. Stretching of the last section is turned off below so that the
    // progress column keeps its 120 px.
    downloadList->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    downloadList->header()->resizeSection(KindColumn, 110);
    downloadList->header()->resizeSection(StateColumn, 230);
    downloadList->header()->resizeSection(ProgressColumn, 120);
    downloadList->header()->setStretchLastSection(false);
    downloadList->setFont(interfaceFont(15));
    // Rows of 24 px: the whole shipped catalogue shows without scrolling.
    downloadList->setStyleSheet(QStringLiteral(
        "QTreeWidget { background: #fffaf0; color: #2b1d0e; } QTreeWidget::item { height: 24px; }"));

    auto* scopeLabel = new QLabel(QStringLiteral("ما يحمل من التلاوة:"), this);
    scopeLabel->setGeometry(600, 406, 180, 28);
    scopeLabel->setFont(interfaceFont(15, true));
    downloadScope = new QComboBox(this);
    downloadScope->setObjectName(QStringLiteral("downloadScope"));
    downloadScope->setGeometry(440, 406, 150, 28);
    // The order matters: updateButtons() and startClick() test the index, 0 for everything, 1 for
    // a sura range and 2 for one juz.
    downloadScope->addItems(
        { QStringLiteral("القرآن كله"), QStringLiteral("من سورة إلى سورة"), QStringLiteral("جزء واحد") });
    downloadScope->setFont(interfaceFont(15));
    // Each number box with its word before it, right to left: "من سورة ١ إلى ١١٤ · الجزء ١".
    auto spin = [this](const char* name, const QString& word, int lo, int hi, int x) {
        // The word stands to the right of its box, 2 px away: with x = 320 the box covers 320 to
        // 380 and the label 382 to 440, where the scope list begins.
        auto* label = new QLabel(word, this);
        label->setGeometry(x + 62, 406, 58, 28);
        label->setAlignment(Qt::AlignVCenter | Qt::AlignTrailing);
        label->setFont(interfaceFont(15));
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(lo, hi);
        s->setGeometry(x, 406, 60, 28);
        s->setFont(interfaceFont(15));
        s->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
        return s;
    };
    downloadFromSura = spin("downloadFromSura", QStringLiteral("من سورة"), 1, 114, 320);
    downloadToSura = spin("downloadToSura", QStringLiteral("إلى"), 1, 114, 200);
    // A spin box starts at its minimum, so without this the range would begin as sura 1 to sura 1
    // instead of covering all 114.
    downloadToSura->setValue(114);
    downloadJuz = spin("downloadJuz", QStringLiteral("الجزء"), 1, 30, 80);

    downloadProgress = new QProgressBar(this);
    downloadProgress->setObjectName(QStringLiteral("downloadProgress"));
    downloadProgress->setGeometry(20, 446, 760, 22);
    // A range of 0 to 0 would turn the bar into Qt's moving busy indicator; 0 to 1 with value 0
    // draws it empty.
    downloadProgress->setRange(0, 1);
    downloadProgress->setValue(0);
    downloadProgress->setStyleSheet(QLatin1String(barStyle));
    downloadProgress->setTextVisible(false); // until a download runs
    downloadTotal = new QLabel(this);
    downloadTotal->setObjectName(QStringLiteral("downloadTotal"));
    downloadTotal->setGeometry(20, 472, 760, 26);
    downloadTotal->setFont(interfaceFont(15));
    NightLook::setStyleSheet(downloadTotal, QStringLiteral("color: #2b1d0e;"));
    downloadStatus = new QLabel(this);
    downloadStatus->setObjectName(QStringLiteral("downloadStatus"));
    downloadStatus->setGeometry(20, 498, 760, 44);
    downloadStatus->setWordWrap(true);
    downloadStatus->setFont(interfaceFont(14));
    NightLook::setStyleSheet(downloadStatus, QStringLiteral("color: #7a1010;"));

    auto button = [this](const char* name, const QString& caption, int x) {
        auto* b = new GlassButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 548, 120, 32);
        return b;
    };
    // The buttons run from right to left in steps of 130 px, 120 wide with a gap of 10. The first
    // ends at 660 + 120 = 780, level with the right edge of the list.
    downloadStart = button("downloadStart", QStringLiteral("تحميل"), 660);
    downloadPause = button("downloadPause", QStringLiteral("إيقاف مؤقت"), 530);
    downloadCancel = button("downloadCancel", QStringLiteral("إلغاء"), 400);
    downloadRemove = button("downloadRemove", QStringLiteral("حذف"), 270);

    connect(downloadStart, &QAbstractButton::clicked, this, &TFrmDownloads::startClick);
    connect(downloadPause, &QAbstractButton::clicked, this, &TFrmDownloads::pauseClick);
    connect(downloadCancel, &QAbstractButton::clicked, this, &TFrmDownloads::cancelClick);
    connect(downloadRemove, &QAbstractButton::clicked, this, &TFrmDownloads::removeClick);
    connect(downloadList, &QTreeWidget::currentItemChanged, this, &TFrmDownloads::updateButtons);
    connect(downloadScope, &QComboBox::currentIndexChanged, this, &TFrmDownloads::updateButtons);
    // Closing only hides the window, so a download under way goes on and open() brings back the
    // same window with its progress.
    connect(closeButton(), &QAbstractButton::clicked, this, &QWidget::hide);
    connect(minimizeButton(), &QAbstractButton::clicked, this, &QWidget::showMinimized);
    // Comes last because reload() fills the list and ends in updateButtons(), which touches the
    // buttons, the scope list and the number boxes made above.
    reload();
}

// Clears the shared pointer so that a later open() creates a new window, and so that the delete at
// program end meets null if a window is already gone. Another instance leaves the pointer alone.
TFrmDownloads::~TFrmDownloads()
{
    if (FrmDownloads == this)
        FrmDownloads = nullptr;
}

// `root` and `parent` count only when the window is created; while it exists, later calls just
// show it and bring it to the front.
TFrmDownloads* TFrmDownloads::open(const QString& root, QWidget* parent)
{
    if (!FrmDownloads) {
        FrmDownloads = new TFrmDownloads(root, UserData::subDir(QStringLiteral("content")), parent);
        // What the reader downloaded or removed shows at once in the windows that read it.
        QObject::connect(FrmDownloads, &TFrmDownloads::changed, FrmDownloads, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                for (TranslationPane* pane : w->findChildren<TranslationPane*>())
                    pane->reload();
                for (TranslationSearchScope* scope : w->findChildren<TranslationSearchScope*>())
                    scope->reload();
            }
        });
        // Made on first use, so it is not among the windows the start-up creates and ends.
        if (!parent)
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete FrmDownloads; });
    }
    FrmDownloads->show();
    FrmDownloads->raise();
    FrmDownloads->activateWindow();
    return FrmDownloads;
}

// Maps a source id to its folder under the content folder. Recitations are looked up first, then
// translations, whose folder depends on the language, then other texts, whose folder depends on
// the work number. An unknown id, or such a text without a work number above 0, gives an empty
// string, which callers treat as nothing on disk.
QString TFrmDownloads::folderOf(const QString& id) const
{
    if (const RecitationSource* r = m_catalogue.recitation(id))
        return DownloadJob::recitationFolder(*r, m_into);
    if (const TextSource* t = m_catalogue.text(id); t && t->kind == QLatin1String("translation"))
        return DownloadJob::translationFolder(t->language, m_into);
    if (const TextSource* t = m_catalogue.text(id))
        return t->work > 0 ? DownloadJob::tafseerFolder(t->work, m_into) : QString();
    return {};
}

// Turns the recorded state into the text of the state column. The size is added only to installed
// and partial sources whose folder exists. A state other than the three tested, or none recorded,
// reads as not installed.
QString TFrmDownloads::stateText(const QString& id, bool recitation) const
{
    const QJsonObject state = DownloadJob::sourceState(id, m_into);
    const QString s = state.value(QStringLiteral("state")).toString();
    const QString folder = folderOf(id);
    const QString size = QFileInfo(folder).isDir() ? QStringLiteral("، ") + megabytes(sizeOf(folder))
                                                   : QString();
    if (s == QLatin1String("installed"))
        return QStringLiteral("مثبت") + size;
    if (s == QLatin1String("partial"))
        return QStringLiteral("مثبت جزئيا (%1 آية)")
                   .arg(arabicNumber(state.value(QStringLiteral("files")).toInt()))
            + size;
    if (s == QLatin1String("failed")) {
        // Only the first recorded failure is shown, to fit the row; an empty list gives an empty
        // reason.
        const QString why = state.value(QStringLiteral("failed")).toArray().first().toString();
        return QStringLiteral("فشل: ") + why;
    }
    Q_UNUSED(recitation);
    return QStringLiteral("غير مثبت");
}

// Rebuilds the rows from the catalogue and the recorded states. Item and progress bar pointers
// taken before this call are no longer valid afterwards, so look them up again with row() and
// rowProgress().
void TFrmDownloads::reload()
{
    QStringList problems;
    m_catalogue = DownloadCatalogue::load(m_root + QStringLiteral("/sources.json"),
        UserData::filePath(QStringLiteral("sources.json")), &problems);
    // The selected id is kept as a string because clear() deletes the items; add() selects the row
    // with the same id again.
    const QString current = downloadList->currentItem()
        ? downloadList->currentItem()->data(0, Qt::UserRole).toString()
        : QString();
    downloadList->clear();
    auto add = [&](const QString& id, const QString& name, const QString& kind, bool verified,
                   bool recitation) {
        auto* item = new QTreeWidgetItem(downloadList);
        item->setData(0, Qt::UserRole, id);
        item->setText(NameColumn, name);
        item->setToolTip(NameColumn, name);
        item->setText(KindColumn, kind);
        // A source nobody has downloaded from and checked yet says so until it is installed.
        const QString state = stateText(id, recitation);
        // The prefix test covers both installed and partly installed, since both texts begin with
        // the same word. The text for not installed begins with another word, so an unverified
        // source in that state gets the note.
        item->setText(StateColumn,
            verified || state.startsWith(QStringLiteral("مثبت"))
                ? state
                : state + QStringLiteral(" · لم يتحقق منه بعد"));
        auto* bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("progress-") + id);
        bar->setRange(0, 100);
        // Only a fully installed source starts at 100; a partial one starts at 0 and has its count
        // of ayas in the state column instead.
        bar->setValue(DownloadJob::sourceState(id, m_into).value(QStringLiteral("state")).toString()
                    == QLatin1String("installed")
                ? 100
                : 0);
        // "0 %" on every row not yet downloaded would only be noise.
        bar->setTextVisible(bar->value() > 0);
        bar->setMaximumHeight(18);
        bar->setStyleSheet(QLatin1String(barStyle));
        downloadList->setItemWidget(item, ProgressColumn, bar);
        if (id == current)
            downloadList->setCurrentItem(item);
    };
    for (const RecitationSource& r : m_catalogue.recitations())
        add(r.id, r.name + QStringLiteral(" — ") + r.riwaya, QStringLiteral("تلاوة"), r.verified, true);
    for (const TextSource& t : m_catalogue.texts())
        add(t.id, t.name,
            t.kind == QLatin1String("tafseer") ? QStringLiteral("تفسير") : QStringLiteral("ترجمة"),
            t.verified, false);
    // On the first load, or when the source selected before has left the catalogue, the first row
    // is selected so that the buttons have something to act on.
    if (!downloadList->currentItem() && downloadList->topLevelItemCount() > 0)
        downloadList->setCurrentItem(downloadList->topLevelItem(0));
    // Written only when there are problems, so that a result onFinished() has just put there
    // survives the reload.
    if (!problems.isEmpty())
        downloadStatus->setText(problems.join(QLatin1Char('\n')));
    updateButtons();
}

QTreeWidgetItem* TFrmDownloads::row(const QString& sourceId) const
{
    for (int i = 0; i < downloadList->topLevelItemCount(); ++i)
        if (downloadList->topLevelItem(i)->data(0, Qt::UserRole).toString() == sourceId)
            return downloadList->topLevelItem(i);
    return nullptr;
}

// Null when the source has no row, which can happen after a reload with a changed catalogue;
// callers must check.
QProgressBar* TFrmDownloads::rowProgress(const QString& sourceId) const
{
    QTreeWidgetItem* item = row(sourceId);
    return item ? qobject_cast<QProgressBar*>(downloadList->itemWidget(item, ProgressColumn)) : nullptr;
}

// Derives every button and box from three things: the current row, whether a job exists, and the
// chosen scope. Call it after any change to m_job, because nothing else refreshes the buttons
// then. The scope controls serve recitations only, and removal needs a folder on disk.
void TFrmDownloads::updateButtons()
{
    QTreeWidgetItem* item = downloadList->currentItem();
    const QString id = item ? item->data(0, Qt::UserRole).toString() : QString();
    const bool recitation = m_catalogue.recitation(id) != nullptr;
    downloadStart->setEnabled(item && !m_job);
    downloadPause->setEnabled(m_job != nullptr);
    downloadCancel->setEnabled(m_job != nullptr);
    downloadRemove->setEnabled(item && !m_job && QFileInfo(folderOf(id)).isDir());
    downloadScope->setEnabled(recitation && !m_job);
    const int scope = downloadScope->currentIndex();
    downloadFromSura->setEnabled(recitation && !m_job && scope == 1);
    downloadToSura->setEnabled(recitation && !m_job && scope == 1);
    downloadJuz->setEnabled(recitation && !m_job && scope == 2);
}

// Creates the job for the current row and starts it. The signals are connected before start() so
// that anything reported from within it is not lost.
void TFrmDownloads::startClick()
{
    QTreeWidgetItem* item = downloadList->currentItem();
    if (!item || m_job)
        return;
    m_activeId = item->data(0, Qt::UserRole).toString();
    DownloadJob::Selection selection;
    if (downloadScope->currentIndex() == 1) {
        // The two boxes may be filled in either order: from 50 to 10 becomes 10 to 50.
        selection.fromSura = qMin(downloadFromSura->value(), downloadToSura->value());
        selection.toSura = qMax(downloadFromSura->value(), downloadToSura->value());
    } else if (downloadScope->currentIndex() == 2) {
        selection.juz = downloadJuz->value();
    }
    m_job = new DownloadJob(m_catalogue, m_root, m_into, this);
    connect(&m_job->downloader(), &Downloader::progress, this, &TFrmDownloads::onProgress);
    connect(&m_job->downloader(), &Downloader::stopped, this, [this](const QString& why) {
        // The English prefix is matched against the downloader's reason to add a hint in Arabic,
        // so it must stay in step with the wording sent. The Arabic opening of this text is in
        // turn what onFinished() looks for.
        downloadStatus->setText(QStringLiteral("توقف التحميل: ")
            + (why.startsWith(QLatin1String("cannot reach"))
                    ? QStringLiteral("تعذر الوصول إلى الخادم؛ تحقق من الاتصال بالشبكة\n")
                    : QString())
            + why);
        downloadPause->setText(QStringLiteral("استئناف"));
    });
    connect(m_job, &DownloadJob::finished, this, &TFrmDownloads::onFinished);
    QString error;
    // Cleared before start(), so that a message written while the job starts is not wiped.
    downloadStatus->clear();
    if (!m_job->start(m_activeId, selection, &error)) {
        downloadStatus->setText(error);
        // A job that would not start must also be dropped from m_job, or the window would count as
        // busy and refuse every further start.
        m_job->deleteLater();
        m_job = nullptr;
        updateButtons();
        return;
    }
    item->setText(StateColumn, QStringLiteral("يحمل…"));
    downloadPause->setText(QStringLiteral("إيقاف مؤقت"));
    updateButtons();
}

// Asks the downloader whether it is paused instead of keeping a flag here, so the click follows
// the real state.
void TFrmDownloads::pauseClick()
{
    if (!m_job)
        return;
    Downloader& d = m_job->downloader();
    if (d.isPaused()) {
        d.resume();
        downloadPause->setText(QStringLiteral("إيقاف مؤقت"));
        downloadStatus->clear();
    } else {
        d.pause();
        downloadPause->setText(QStringLiteral("استئناف"));
        downloadStatus->setText(QStringLiteral("أوقف التحميل مؤقتا؛ ما وصل محفوظ ويكمل من حيث توقف"));
    }
}

void TFrmDownloads::cancelClick()
{
    if (!m_job)
        return;
    // The job reports its end (with what is whole kept installed) through onFinished.
    m_job->downloader().cancel();
}

// Deletes the folder of the current source after asking. The path must begin with the content
// folder plus a slash: with /a/content as that folder, /a/content-old is refused, and so is
// /a/content itself.
void TFrmDownloads::removeClick()
{
    QTreeWidgetItem* item = downloadList->currentItem();
    if (!item || m_job)
        return;
    const QString id = item->data(0, Qt::UserRole).toString();
    const QString folder = folderOf(id);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    if (!Dialogs::askYesNo(QStringLiteral("حذف ما حمل من «%1»؟").arg(item->text(NameColumn)), this))
        return;
    // Only the reader's own content folder is ever removed from; the data root stays as it is.
    if (!QDir(folder).absolutePath().startsWith(QDir(m_into).absolutePath() + QLatin1Char('/')))
        return;
    QDir(folder).removeRecursively();
    // The recorded state goes along with the files, otherwise the reload would still list the
    // source as installed.
    DownloadJob::forgetState(id, m_into);
    reload();
    emit changed();
}

// Updates the total bar, the bar of the active row and the line of figures. The row is looked up
// on each call because a reload replaces the bars.
void TFrmDownloads::onProgress(int done, int total, qint64 bytes)
{
    if (!m_job)
        return;
    const Downloader& d = m_job->downloader();
    // At least 1, since a total of 0 would make the range 0 to 0 and start the busy indicator.
    downloadProgress->setRange(0, qMax(total, 1));
    downloadProgress->setValue(done);
    downloadProgress->setTextVisible(true);
    if (QProgressBar* bar = rowProgress(m_activeId)) {
        // Multiplied before dividing because this is integer arithmetic: 1 of 3 gives 33, while
        // dividing first would give 0 until the last file.
        bar->setValue(total > 0 ? done * 100 / total : 0);
        bar->setTextVisible(true);
    }
    const double rate = d.bytesPerSecond();
    QString left;
    // The estimate needs a finished file and a measured rate, which also keeps both divisions away
    // from zero. With 25 of 100 files done, 50 MB received and 1 MB/s, a file averages 2 MB, so
    // the other 75 take 150 seconds, shown as 2 minutes 30.
    if (done > 0 && rate > 0 && done < total) {
        const double perFile = double(bytes) / done;
        const qint64 seconds = qint64(perFile * (total - done) / rate);
        left = QStringLiteral(" · الباقي نحو %1 د %2 ث")
                   .arg(arabicNumber(seconds / 60), arabicNumber(seconds % 60));
    }
    downloadTotal->setText(
        QStringLiteral("الملفات %1 من %2 · %3 · %4/ث%5")
            .arg(arabicNumber(done), arabicNumber(total), megabytes(bytes), megabytes(qint64(rate)), left));
}

void TFrmDownloads::onFinished(bool ok, const QStringList& failures)
{
    const QString id = m_activeId;
    // The job is the sender of the signal being handled, so it is deleted later from the event
    // loop and not here. m_job is cleared before reload() so that updateButtons() sees the window
    // as idle.
    m_job->deleteLater();
    m_job = nullptr;
    if (ok) {
        downloadStatus->setText(QStringLiteral("اكتمل التحميل"));
    } else if (downloadStatus->text().startsWith(QStringLiteral("توقف التحميل"))) {
        // The reason it stopped (no network, a full disk) says more than the list of files.
    } else {
        QString text = QStringLiteral("لم يكتمل التحميل: %1 ملف لم يصل").arg(arabicNumber(failures.size()));
        // At most three failures are quoted, while the count before them covers the whole list.
        if (!failures.isEmpty())
            text += QStringLiteral("\n") + failures.mid(0, 3).join(QStringLiteral("؛ "));
        downloadStatus->setText(text);
    }
    reload();
    // Depends on the recorded file count and not on `ok`, so a cancelled or incomplete download
    // that left files in place is announced too.
    if (DownloadJob::sourceState(id, m_into).value(QStringLiteral("files")).toInt() > 0) {
        emit installed(id);
        emit changed();
    }
}
