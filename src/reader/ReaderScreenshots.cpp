/*
 * Fills the reader's stores with sample notes and bookmarks, brings the live windows into set
 * states and saves a picture of each. The day pass changes and saves the stores before it opens
 * the notes and bookmarks windows, so that their lists have rows to show. The night pass goes over
 * the named windows that exist by then. Both collect results with &=, which still runs the next
 * picture after one has failed.
 */
#include "reader/ReaderScreenshots.h"

#include "browser/BrowserScreenshots.h"
#include "browser/TFrmBrowser.h"
#include "platform/table/Table.h"
#include "platform/widgets/FramelessWindow.h"
#include "platform/widgets/NightLook.h"
#include "reader/BrowserReader.h"
#include "reader/ReaderForms.h"
#include "reader/TFrmBookmarks.h"
#include "reader/TFrmNotes.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTreeWidget>

bool writeReaderScreenshots(const QString& folder)
{
    BrowserReader* reader = BrowserReader::instance();
    // With no reader, data or browser there is nothing to picture, and that counts as success.
    if (!reader || !AllData || !AllData->QrTable->isOpen() || !FrmBrowser)
        return true;
    bool ok = true;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const struct {
        int sura, aya;
        const char16_t* text;
        int minutesAgo;
    } notes[] = {
        { 1, 1, u"البسملة آية من الفاتحة عند من عدّها، وبها يبدأ كل عمل.", 300 },
        { 2, 2, u"«لا ريب فيه»: نفي الريب عن الكتاب نفسه.\nراجع أقوال المفسرين في الوقف على «فيه».", 120 },
        { 112, 1, u"سورة الإخلاص تعدل ثلث القرآن.", 30 },
    };
    // Each note gets a time of its own: 300 minutes ago becomes -60 * 300 = -18000 seconds, five
    // hours before now.
    for (const auto& n : notes)
        reader->notes().setText({ n.sura, n.aya }, QString::fromUtf16(n.text),
            now.addSecs(-60 * n.minutesAgo));
    reader->notes().save();
    reader->bookmarks().add({ 2, 255 });
    reader->bookmarks().rename({ 2, 255 }, QStringLiteral("آية الكرسي"));
    reader->bookmarks().setFolder({ 2, 255 }, QStringLiteral("للحفظ"));
    reader->bookmarks().add({ 18, 1 });
    reader->bookmarks().setColour({ 18, 1 }, 3);
    reader->bookmarks().setFolder({ 18, 1 }, QStringLiteral("الجمعة"));
    reader->bookmarks().add({ 36, 1 });
    reader->bookmarks().setColour({ 36, 1 }, 2);
    reader->bookmarks().save();
    // The stores were changed directly, so the signals are sent by hand; the bookmarks window
    // rebuilds its list on bookmarksChanged.
    emit reader->notesChanged();
    emit reader->bookmarksChanged();

    FrmBrowser->show();
    reader->goTo({ 2, 255 });
    reader->noteEdit->setPlainText(
        QStringLiteral("آية الكرسي أعظم آية في كتاب الله.\nفيها عشر جمل، كل جملة صفة من صفات الله."));
    reader->saveNote();
    reader->noteToggle->click();
    ok &= saveScreenshot(FrmBrowser, folder, QStringLiteral("FrmBrowser-note"));
    reader->noteToggle->click();

    FrmNotes->open();
    ok &= saveScreenshot(FrmNotes, folder, QStringLiteral("FrmNotes"));
    FrmNotes->hide();
    FrmBookmarks->open();
    // Choosing a row enables the buttons and the colour box, which are disabled while no row is
    // current.
    FrmBookmarks->bookmarksList->setCurrentItem(FrmBookmarks->bookmarksList->topLevelItem(0));
    ok &= saveScreenshot(FrmBookmarks, folder, QStringLiteral("FrmBookmarks"));
    FrmBookmarks->hide();
    return ok;
}

bool writeNightScreenshots(const QString& folder)
{
    // The switch is the reader's remembered choice: the pictures leave it as they found it.
    const bool wasOn = NightLook::isOn();
    // toggleNightLook() also writes the setting, so the matching call at the end restores both the
    // look and the stored choice.
    if (!wasOn)
        toggleNightLook();
    bool ok = true;
    if (BrowserReader* reader = BrowserReader::instance()) {
        reader->goTo({ 2, 255 });
        // isHidden() asks about the pane itself; isVisible() would also be false whenever the
        // browser window is not shown.
        if (reader->notePane->isHidden())
            reader->noteToggle->click();
    }
    // Each window as the day pictures left it, the print preview among them.
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::allWidgets()) {
        // allWidgets() includes child widgets, so isWindow() keeps the top-level ones. The object
        // name becomes the picture's name, hence no unnamed windows.
        if (w->isWindow() && !w->objectName().isEmpty()
            && (qobject_cast<FramelessWindow*>(w) || w->objectName() == QLatin1String("ReportPreview")))
            windows << w;
    }
    // allWidgets() promises no order; sorting by name makes the order of the pictures repeatable.
    std::sort(windows.begin(), windows.end(),
        [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
    for (QWidget* w : windows) {
        // A window that was hidden is hidden again after its picture, except the browser and
        // FrmMain, which stay shown.
        const bool shown = w->isVisible();
        w->show();
        ok &= saveScreenshot(w, folder, w->objectName() + QStringLiteral("-night"));
        if (!shown && w != FrmBrowser && w->objectName() != QLatin1String("FrmMain"))
            w->hide();
    }
    if (!wasOn)
        toggleNightLook();
    return ok;
}
