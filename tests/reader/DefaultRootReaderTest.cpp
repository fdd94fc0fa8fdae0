// The reader's layer on the embedded default data root: the page of keys in the help window
// names every key of the table, an aya copied with its reference, Esc over every window, the
// browser's top strip without overlaps, and the page view in the night look.
#include "app/Forms.h"
#include "app/TFrmHelp.h"
#include "app/TFrmMain.h"
#include "books/TBooksForm.h"
#include "browser/BrowserMushaf.h"
#include "browser/TFrmBrowser.h"
#include "browser/TranslationPane.h"
#include "downloads/TFrmDownloads.h"
#include "intro/TFormMoqdemat.h"
#include "memorise/MemoriseMode.h"
#include "memorise/TFrmMemorise.h"
#include "page/MushafPageView.h"
#include "page/TFrmPage.h"
#include "platform/report/ReportPreview.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/BackgroundPicture.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/ImageButton.h"
#include "platform/widgets/NightLook.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "print/TForm1.h"
#include "reader/AyaCopy.h"
#include "reader/EscapeCloses.h"
#include "reader/ReaderForms.h"
#include "reader/ReaderRoot.h"
#include "reader/Shortcuts.h"
#include "reader/TFrmBookmarks.h"
#include "reader/TFrmNotes.h"
#include "search/TFormSearch.h"
#include "store/TAllData.h"
#include "stories/TFrmKassas.h"
#include "support/ScopedCurrentDir.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "reader/UserData.h"

namespace {

// Creates the real forms on the built data root, with the user's data redirected to a temporary
// folder that starts empty for each test.
class DefaultRootReader : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    QTemporaryDir user;
    // Held by pointer because the folder is changed partway through SetUp(). It stays in force
    // until the fixture itself is destroyed, which is after TearDown() has removed the forms.
    std::unique_ptr<ScopedCurrentDir> cwd;

    void SetUp() override
    {
        const QString root = QStringLiteral(TOVANEL_BINARY_DIR "/root");
        // Fatal: without the data root SetUp() stops before any form is created and the test body
        // is not run.
        ASSERT_TRUE(QFileInfo(root + "/data").isDir())
            << "no default data root; build it with scripts/build-root " TOVANEL_BINARY_DIR;
        // Both the data override and the current folder are set before the forms are created, so
        // whatever the forms read while starting comes from these places.
        UserData::setDirOverride(user.path());
        cwd = std::make_unique<ScopedCurrentDir>(root);
        createForms();
        ReaderRoot::showBrowser();
    }
    void TearDown() override
    {
        // The forms go while the override still holds, so anything written as they close lands in
        // the temporary folder. The override is global, so it is cleared afterwards for tests
        // outside this fixture.
        destroyForms();
        UserData::setDirOverride({});
    }
};

TEST_F(DefaultRootReader, TheHelpKeyOpensThePageThatNamesEveryKey)
{
    // The first key listed for an action is used throughout these tests, so every action looked up
    // this way needs at least one.
    ReaderRoot::press(FrmBrowser, Shortcuts::keysOf(u"help").first());
    ASSERT_TRUE(FrmHelp->isVisible());
    EXPECT_EQ(FrmHelp->RxLabel1->text(), QStringLiteral("اختصارات لوحة المفاتيح"));
    const QString page = FrmHelp->edt2->plainText();
    for (const Shortcuts::Key& row : Shortcuts::table()) {
        // The help page writes each row as title, three spaces and the key, with a left-to-right
        // mark (U+200E) on both sides of the key. The marks keep a sequence such as Ctrl+F in
        // reading order inside right-to-left text. PortableText gives the same spelling in every
        // locale.
        const QString line = row.title + QStringLiteral("   ") + QChar(0x200E)
            + row.keys.first().toString(QKeySequence::PortableText) + QChar(0x200E);
        EXPECT_TRUE(page.contains(line)) << line.toStdString();
    }
    // The other pages still read the first record.
    FrmHelp->showHelpPage();
    EXPECT_FALSE(FrmHelp->edt2->plainText().contains(QStringLiteral("اختصارات لوحة المفاتيح")));
}

TEST_F(DefaultRootReader, AnAyaIsCopiedWithItsReference)
{
    // Moves the data cursor rather than clicking through the browser; the copy takes the aya the
    // table stands on.
    ASSERT_TRUE(AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { 112, 1 }));
    auto* copy = FrmBrowser->findChild<AyaCopy*>(QStringLiteral("AyaCopy"));
    ASSERT_NE(copy, nullptr);
    // The text as the mushaf's source writes it: shadda before its vowel, no sukun.
    const QString aya = QString::fromUtf16(u"\u0642\u064F\u0644 \u0647\u064F\u0648\u064E "
                                           u"\u0627\u0644\u0644\u0651\u064E\u0647\u064F "
                                           u"\u0623\u064E\u062D\u064E\u062F\u064C");
    copy->copyWithReference->trigger();
    // Expected form: the aya in ornate brackets, then the sura name and the aya number in square
    // brackets, with the number in Arabic-Indic digits.
    EXPECT_EQ(QApplication::clipboard()->text(),
        QStringLiteral("﴿") + aya + QStringLiteral("﴾ [الإخلاص: ١]"));
    // The plain variant drops the vowel marks from the aya and keeps the same brackets and
    // reference.
    copy->copyWithReferencePlain->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("﴿قل هو الله أحد﴾ [الإخلاص: ١]"));
    // By its key as well, and from the menu a right press on the aya opens.
    QApplication::clipboard()->clear();
    // The clipboard was emptied first, so the text found now must come from the key and not from
    // the actions above.
    ReaderRoot::press(FrmBrowser, Shortcuts::keysOf(u"copyWithReference").first());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("﴿") + aya));
    EXPECT_TRUE(copy->ayaCopyMenu->actions().contains(copy->copyWithReference));
}

// Esc pressed where the focus is in a window, as the keyboard sends it.
void pressEscape(QWidget* window)
{
    // The window is made active so that the key has a focus to go to. The wait is limited to 2000
    // ms and its result dropped: a window that does not become active is no failure in itself, and
    // the callers judge by what Esc did.
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, 2000);
    ReaderRoot::press(window, QKeySequence(Qt::Key_Escape));
}

TEST_F(DefaultRootReader, EscClosesEverySecondaryWindowButNotTheMainWindowNorTheBrowser)
{
    const QString root = QStringLiteral(TOVANEL_BINARY_DIR "/root");
    // Each window opened the way the reader opens it.
    const struct {
        // The name is the window's object name, not a label: it is compared with the opened window
        // and used again in the sweep over all top-level windows.
        const char* name;
        // Opens the window and returns it, so the loop can treat windows of different classes
        // alike.
        std::function<QWidget*()> open;
    } windows[] = {
        { "FormTfsseer",
            [] {
                FrmBrowser->AdvGlassButton2->click();
                return FormTfsseer;
            } },
        { "FrmKassas",
            [] {
                FrmKassas->show();
                return FrmKassas;
            } },
        { "FormMoqdemat",
            [] {
                FrmMain->BI_ImageButton4->click();
                return FormMoqdemat;
            } },
        { "BooksForm",
            [] {
                FrmMain->BI_ImageButton2->click();
                return BooksForm;
            } },
        { "FormSearch",
            [] {
                FrmBrowser->MenuItem5->trigger();
                return FormSearch;
            } },
        { "FrmHelp",
            [] {
                FrmHelp->showShortcutsPage();
                return FrmHelp;
            } },
        { "FrmNotes",
            [] {
                FrmNotes->open();
                return FrmNotes;
            } },
        { "FrmBookmarks",
            [] {
                FrmBookmarks->open();
                return FrmBookmarks;
            } },
        { "FrmPage", [] { return static_cast<QWidget*>(BrowserMushaf::of(FrmBrowser)->openPageView()); } },
        { "FrmMemorise",
            [] {
                QWidget* w = MemoriseMode::of(FrmBrowser)->window();
                w->show();
                return w;
            } },
        { "FrmDownloads", [root] { return static_cast<QWidget*>(TFrmDownloads::open(root)); } },
        { "Form1",
            [] {
                Form1->show();
                return static_cast<QWidget*>(Form1);
            } },
        { "QRPreview",
            [] {
                // The preview needs a kind and then a scope. Choosing the kind re-opens the menu,
                // so it is hidden before the scope is triggered.
                Form1->N37->trigger();
                Form1->PopupMenu1->hide();
                Form1->N2->trigger();
                return static_cast<QWidget*>(Form1->preview());
            } },
    };
    QStringList names;
    for (const auto& row : windows) {
        const QString name = QString::fromLatin1(row.name);
        names << name;
        QWidget* w = row.open();
        ASSERT_NE(w, nullptr) << row.name;
        ASSERT_EQ(w->objectName(), name);
        // Checked before the key is sent; otherwise a window that failed to open would pass as
        // closed by Esc.
        ASSERT_TRUE(w->isVisible()) << row.name;
        pressEscape(w);
        EXPECT_FALSE(w->isVisible()) << row.name << " stays open on Esc";
    }
    // Every window that Esc closes is one of the table, so that a new window is looked at here.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (EscapeCloses::closesOnEscape(w)) {
            EXPECT_TRUE(names.contains(w->objectName())) << w->objectName().toStdString();
        }
    }
    // The main window and the browser stay.
    for (QWidget* w : { static_cast<QWidget*>(FrmMain), static_cast<QWidget*>(FrmBrowser) }) {
        // Shown again first, since opening the other windows may have hidden either of them.
        w->show();
        pressEscape(w);
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    }
}

TEST_F(DefaultRootReader, EscClosesAnOpenListOrAnEditFirstAndTheWindowAfter)
{
    // The popup is looked up anew each time, because it changes from one step to the next and is
    // null when none is open.
    const auto popupOf = [] { return QApplication::activePopupWidget(); };
    // A combo's open list.
    FrmNotes->open();
    // The window is first closed with no list open, which shows that Esc works on it; the part
    // with the list then shows that the list gets the key first.
    pressEscape(FrmNotes);
    ASSERT_FALSE(FrmNotes->isVisible());
    FrmNotes->open();
    FrmNotes->activateWindow();
    (void)QTest::qWaitForWindowActive(FrmNotes, 2000);
    FrmNotes->notesOrder->setFocus();
    FrmNotes->notesOrder->showPopup();
    ASSERT_NE(popupOf(), nullptr);
    // Sent to the popup itself, which is where the keyboard's input goes while a popup is open.
    QTest::keyClick(popupOf(), Qt::Key_Escape);
    EXPECT_EQ(popupOf(), nullptr);
    EXPECT_TRUE(FrmNotes->isVisible());
    // A completer's list under a line edit.
    auto* completer = new QCompleter(
        new QStringListModel({ QStringLiteral("سورة البقرة"), QStringLiteral("سورة آل عمران") },
            FrmNotes->notesSearch),
        FrmNotes->notesSearch);
    // The completer and its model have the line edit as parent, so they are deleted with it and
    // need no cleanup here.
    FrmNotes->notesSearch->setCompleter(completer);
    FrmNotes->notesSearch->setFocus();
    // Opens the list without typing; with nothing entered, both entries are offered.
    completer->complete();
    ASSERT_NE(popupOf(), nullptr);
    QTest::keyClick(popupOf(), Qt::Key_Escape);
    EXPECT_EQ(popupOf(), nullptr);
    EXPECT_TRUE(FrmNotes->isVisible());
    // With the list gone the same key now reaches the window.
    pressEscape(FrmNotes);
    EXPECT_FALSE(FrmNotes->isVisible());

    // An edit in a list is given up, the window stays; the next Esc closes it.
    FrmBrowser->findChild<QAbstractButton*>(QStringLiteral("bookmarkToggle"))->click();
    // The toggle was clicked first, so the list has at least one bookmark to rename.
    FrmBookmarks->open();
    FrmBookmarks->activateWindow();
    (void)QTest::qWaitForWindowActive(FrmBookmarks, 2000);
    QTreeWidget* list = FrmBookmarks->bookmarksList;
    ASSERT_GT(list->topLevelItemCount(), 0);
    // The name before the edit, to compare with once the edit is given up.
    const QString name = list->topLevelItem(0)->text(1);
    list->setCurrentItem(list->topLevelItem(0));
    FrmBookmarks->bookmarkRename->click();
    // Renaming opens an editor inside the list, which is reached through the focus because the
    // list does not hand it out. A null here means that no edit was started.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("اسم لم يحفظ"));
    // The typed name has not been committed yet, so Esc must drop it: the old name stays and so
    // does the window.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(FrmBookmarks->isVisible());
    EXPECT_EQ(list->topLevelItem(0)->text(1), name);
    pressEscape(FrmBookmarks);
    EXPECT_FALSE(FrmBookmarks->isVisible());
}

TEST_F(DefaultRootReader, TheTopStripsControlsLieInsideItAndNoneCoversAnother)
{
    TFrmBrowser* b = FrmBrowser;
    // The strip above the header band, left of the window's own buttons; this root has pages and
    // translations, so that every control of the strip is shown.
    const QRect strip(0, 0, b->MinimizeButton->x(), b->DBText5->y());
    QList<QWidget*> inStrip;
    // Direct children only: a nested widget lies inside its parent and would count as an overlap,
    // and its geometry is in the parent's coordinates instead of the browser's.
    for (QWidget* w : b->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo() asks whether the control would show along with the browser, so hidden
        // controls are left out. Anything that touches the strip is taken, even if part of it lies
        // outside; the loop below then reports it.
        if (w->isVisibleTo(b) && w != static_cast<QWidget*>(b->Image1)
            && w != static_cast<QWidget*>(b->MinimizeButton) && w != static_cast<QWidget*>(b->CloseButton)
            && w->geometry().intersects(strip))
            inStrip << w;
    }
    QStringList names;
    for (QWidget* w : inStrip)
        names << w->objectName();
    // Makes sure the expected controls were really collected. Without this an empty list would
    // pass the overlap check.
    for (const char* name : { "historyBack", "historyForward", "bookmarkToggle", "noteToggle",
             "pageViewButton", "translationLanguage", "memoriseMode", "Label10" })
        ASSERT_TRUE(names.contains(QLatin1String(name)))
            << name << " not in " << names.join(u' ').toStdString();
    for (QWidget* a : inStrip) {
        // A control was collected for touching the strip; here it must lie wholly inside.
        EXPECT_TRUE(strip.contains(a->geometry())) << a->objectName().toStdString();
        for (QWidget* other : inStrip) {
            // The memorisation switch sits, by design, in the part of the reciter's line its text leaves
            // free.
            const bool byDesign = (a->objectName() == QLatin1String("memoriseMode")
                                      && other->objectName() == QLatin1String("Label10"))
                || (other->objectName() == QLatin1String("memoriseMode")
                    && a->objectName() == QLatin1String("Label10"));
            // Every pair is met twice, once from each side, so the exception above has to hold in
            // both orders. Controls that stand edge to edge do not intersect and pass.
            if (a != other && !byDesign) {
                EXPECT_FALSE(a->geometry().intersects(other->geometry()))
                    << a->objectName().toStdString() << " and " << other->objectName().toStdString();
            }
        }
    }
    // The two windows of the reader's own open from the note pane's head.
    auto* notesButton = b->findChild<QAbstractButton*>(QStringLiteral("notesWindowButton"));
    ASSERT_NE(notesButton, nullptr);
    // The button is a child of the pane, so the strip's collection of direct children does not
    // contain it.
    EXPECT_EQ(notesButton->parentWidget()->objectName(), QStringLiteral("notePane"));
}

TEST_F(DefaultRootReader, ThePageViewIsDarkPaperWithLightInkAtNight)
{
    ASSERT_TRUE(AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { 18, 1 }));
    TFrmPage* page = BrowserMushaf::of(FrmBrowser)->openPageView();
    ASSERT_NE(page, nullptr);
    MushafPageView* view = page->rightView;
    // Kept from before the switch, to check at the end that the day look returns exactly.
    const QColor dayPaper = view->palette().color(QPalette::Base);
    // Every character against what it stands on: its own ground, its block's band, or the page.
    const auto expectReadable = [view](bool marked) -> QColor {
        const QColor paper = view->palette().color(QPalette::Base);
        int characters = 0;
        for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
            // The property is tested first because a format without a background still returns a
            // brush, whose colour would be black and not the paper.
            const QColor band = block.blockFormat().hasProperty(QTextFormat::BackgroundBrush)
                ? block.blockFormat().background().color()
                : paper;
            // A fragment is a run of text with one character format, so one check covers all its
            // characters.
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                const QColor ink = f.hasProperty(QTextFormat::ForegroundBrush)
                    ? f.foreground().color()
                    : view->palette().color(QPalette::Text);
                // Nearest ground first: the character's own, then the block's band, then the
                // paper. The ink is compared with the band as well, so text with its own ground
                // must also be readable without it.
                const QColor under = f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color()
                                                                                 : band;
                EXPECT_GE(NightLook::contrast(ink, under), NightLook::minimumContrast)
                    << it.fragment().text().left(20).toStdString();
                EXPECT_GE(NightLook::contrast(ink, band), NightLook::minimumContrast);
                characters += it.fragment().length();
            }
        }
        // Guards against an empty page, on which the loops above would pass without having checked
        // anything.
        EXPECT_GT(characters, 200);
        // The current aya's mark is a ground the text still stands out on.
        if (!marked)
            return QColor();
        // Tested before first() is called, which must not be used on an empty list.
        if (view->extraSelections().isEmpty()) {
            ADD_FAILURE() << "no current aya marked";
            return QColor();
        }
        // The mark is an extra selection laid over the view and not part of the document's
        // formats, so the walk above does not see it.
        const QColor mark = view->extraSelections().first().format.background().color();
        EXPECT_GE(NightLook::contrast(view->palette().color(QPalette::Text), mark),
            NightLook::minimumContrast);
        return mark;
    };
    // The day look is measured first, both to hold it to the same contrast and to have its mark
    // for the comparison at the end.
    const QColor dayMark = expectReadable(true);

    toggleNightLook();
    ASSERT_TRUE(NightLook::isOn());
    // Contrast alone would also pass for dark ink on light paper, so the two luminances are
    // checked separately: paper near black, ink in the light half.
    EXPECT_LT(NightLook::luminance(view->palette().color(QPalette::Base)), 0.05);
    EXPECT_GT(NightLook::luminance(view->palette().color(QPalette::Text)), 0.5);
    // The mark must be dark at night too, while the check inside still demands enough contrast
    // with the text.
    EXPECT_LT(NightLook::luminance(expectReadable(true)), 0.2);
    // A page turned at night is laid out in the night look too.
    page->nextPageButton->click();
    // No mark is asked for here, since the page turned to need not hold the current aya.
    expectReadable(false);
    // Turns back, so the last comparison sees the same page and mark as the first.
    page->priorPageButton->click();

    toggleNightLook();
    // Exact equality, not just readability: switching to night and back must leave no trace in the
    // paper or the mark.
    EXPECT_EQ(view->palette().color(QPalette::Base), dayPaper);
    EXPECT_EQ(expectReadable(true), dayMark);
}

} // namespace
