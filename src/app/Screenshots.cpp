/*
 * Drives the program's windows through one fixed tour, pressing their own buttons and menu items
 * as a reader would, and saves a picture at each stop. The windows must have been created
 * beforehand. They share the aya cursor AllData->QrTable, which is moved to chosen ayas before the
 * tafseer, report and story pictures, and each stop starts from the state the earlier ones left,
 * so the order of the steps matters. Every save feeds one flag, which becomes the exit code.
 */
#include "app/Screenshots.h"

#include "app/TFrmHelp.h"
#include "app/TFrmMain.h"
#include "books/TBooksForm.h"
#include "browser/BrowserScreenshots.h"
#include "browser/TFrmBrowser.h"
#include "downloads/TFrmDownloads.h"
#include "intro/TFormMoqdemat.h"
#include "memorise/MemoriseScreenshots.h"
#include "platform/report/ReportPreview.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/Band.h"
#include "platform/widgets/ImageButton.h"
#include "print/TForm1.h"
#include "reader/ReaderScreenshots.h"
#include "search/BrowserMatchMarks.h"
#include "search/SearchHistoryBox.h"
#include "search/TFormSearch.h"
#include "search/TranslationSearchScope.h"
#include "store/TAllData.h"
#include "stories/TFrmKassas.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTextStream>

int writeScreenshots(const QString& folder)
{
    // Missing parent folders are made too, and a folder that exists already is no error.
    QDir().mkpath(folder);
    bool ok = true;
    // Called directly, as a window without a desktop may never be activated. The body runs once
    // only: it puts the aya cursor at the position kept in the settings, and a later activation
    // changes nothing.
    FrmMain->FormActivate();
    // With &= the right side is evaluated even when the flag is already false, so one failed
    // picture does not keep the later ones from being written; && would skip them.
    ok &= saveScreenshot(FrmMain, folder, QStringLiteral("FrmMain"));

    // This has to come before the search steps: the browser's MenuItem5 is connected to the search
    // window only when the browser's controls are built, at its first showing.
    FrmMain->BI_ImageButton1->click();
    ok &= saveScreenshot(FrmBrowser, folder, QStringLiteral("FrmBrowser"));
    ok &= writeBrowserScreenshots(FrmBrowser, folder);
    ok &= writeMemoriseScreenshots(FrmBrowser, folder);

    // The search window after a Quran search, then its typed search panel after a search.
    FrmBrowser->MenuItem5->trigger();
    FormSearch->RadioButton2->setChecked(true);
    FormSearch->SrchText->setText(QStringLiteral("الرحمن"));
    FormSearch->AdvGlassButton3->click();
    ok &= saveScreenshot(FormSearch, folder, QStringLiteral("FormSearch"));
    ok &= TranslationSearchScope::writeScreenshot(FormSearch, folder);
    FormSearch->AdvGlassButton1->click();
    // Boxes with other names are cleared, so the search does not depend on what was ticked before.
    for (QCheckBox* box : FormSearch->Panel13->findChildren<QCheckBox*>())
        box->setChecked(box->objectName().startsWith(u"PCheck")); // every kind; no folding
    FormSearch->Edit3->setText(QStringLiteral("الآية"));
    FormSearch->AdvGlassButton8->click();
    ok &= saveScreenshot(FormSearch, folder, QStringLiteral("FormSearch-Panel13"));
    // A typed row shown in the browser, with the result bar and the term in the find box.
    FormSearch->AdvGlassButton5->click();
    ok &= saveScreenshot(FrmBrowser, folder, QStringLiteral("FrmBrowser-results"));
    FrmBrowser->AdvGlassButton12->click();
    FrmBrowser->MenuItem5->trigger();
    FormSearch->AdvGlassButton2->click();
    FormSearch->CloseButtonClick();
    ok &= BrowserMatchMarks::writeScreenshots(FormSearch, FrmBrowser, folder);

    // The tafseer window on 2:5 by the collected-tafseer command, then with works open.
    if (AllData->QrTable->isOpen()) {
        // With the table closed this whole block is skipped and the flag stays as it was, so the
        // skipped pictures do not count as failures.
        AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { 2, 5 });
        FrmBrowser->AdvGlassButton2->click();
        ok &= saveScreenshot(FormTfsseer, folder, QStringLiteral("FormTfsseer"));
        FormTfsseer->RAScrollMaxBand1->captionButton()->click();
        FormTfsseer->RAScrollMaxBand3->captionButton()->click();
        ok &= saveScreenshot(FormTfsseer, folder, QStringLiteral("FormTfsseer-works"));
        FormTfsseer->AdvGlowButton1Click();
        FormTfsseer->hide();
    }

    // The report of the readings of sura 1, as the print menu previews it.
    if (Form1 && AllData->QrTable->isOpen()) {
        AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { 1, 1 });
        Form1->N37->trigger();
        Form1->PopupMenu1->hide();
        Form1->N2->trigger();
        // Without a preview there is no picture, and the result is not made a failure.
        if (ReportPreview* preview = Form1->preview()) {
            ok &= saveScreenshot(preview, folder, QStringLiteral("QRPreview"));
            preview->hide();
        }
    }

    FrmMain->BI_ImageButton2->click();
    ok &= saveScreenshot(BooksForm, folder, QStringLiteral("BooksForm"));
    BooksForm->AdvGlassButton7->click();
    ok &= saveScreenshot(BooksForm, folder, QStringLiteral("BooksForm-list"));
    BooksForm->AdvGlassButton7->click();
    // A chapter two branches down, then the results of a search in all books.
    for (int step = 0; step < 3; ++step)
        BooksForm->NxtBtn->click();
    ok &= saveScreenshot(BooksForm, folder, QStringLiteral("BooksForm-chapter"));
    BooksForm->AdvGlassButton2->click();
    BooksForm->Edit3->setText(QStringLiteral("القراءات"));
    BooksForm->AdvGlowButton2->click();
    BooksForm->NxtBtn->click();
    ok &= saveScreenshot(BooksForm, folder, QStringLiteral("BooksForm-results"));
    BooksForm->AdvGlowButton3->click();
    BooksForm->hide();

    // The stories on an aya that tells one, then the list of all stories; the introductions.
    if (AllData->QrTable->isOpen()
        && AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { 2, 31 })) {
        // Reached only when the cursor really stands on 2:31; if the aya is not found, both story
        // pictures are left out and the flag is unchanged.
        FrmBrowser->AdvGlassButton1->click();
        FrmKassas->DBGrid5DblClick();
        ok &= saveScreenshot(FrmKassas, folder, QStringLiteral("FrmKassas"));
        FrmKassas->AdvGlassButton2->click();
        ok &= saveScreenshot(FrmKassas, folder, QStringLiteral("FrmKassas-all"));
        FrmKassas->hide();
    }
    FrmMain->BI_ImageButton4->click();
    // The button's handler only shows and raises the window without asking for activation, so its
    // activation step is run by hand.
    FormMoqdemat->FormActivate();
    FormMoqdemat->AdvGlassButton11->click();
    ok &= saveScreenshot(FormMoqdemat, folder, QStringLiteral("FormMoqdemat"));
    FormMoqdemat->hide();

    // The help pages are opened by their slots, without the popup menu that BI_ImageButton3 would
    // raise. All four share one window whose text is replaced each time, so each is saved before
    // the next is opened.
    FrmMain->N1Click();
    ok &= saveScreenshot(FrmHelp, folder, QStringLiteral("FrmHelp"));
    FrmMain->N2Click();
    ok &= saveScreenshot(FrmHelp, folder, QStringLiteral("FrmHelp-About"));
    FrmMain->N3Click();
    ok &= saveScreenshot(FrmHelp, folder, QStringLiteral("FrmHelp-Participations"));
    FrmHelp->showShortcutsPage();
    ok &= saveScreenshot(FrmHelp, folder, QStringLiteral("FrmHelp-Keys"));
    FrmHelp->hide();

    // Before the night pictures, which take every window made so far.
    TFrmDownloads* downloads = TFrmDownloads::open(QDir::currentPath());
    ok &= saveScreenshot(downloads, folder, QStringLiteral("FrmDownloads"));
    downloads->hide();

    ok &= writeReaderScreenshots(folder);
    ok &= writeNightScreenshots(folder);
    FrmHelp->hide();
    // For example, one failed save among many successful ones gives 1; 0 means that no attempted
    // picture failed.
    return ok ? 0 : 1;
}
