// Bookmarks and the history through the browser and the bookmarks window, on a private data
// folder.
#include "reader/ReaderRoot.h"

#include "browser/TFrmBrowser.h"
#include "platform/table/Table.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/GradientListBox.h"
#include "reader/BrowserReader.h"
#include "reader/ReaderFiles.h"
#include "reader/Shortcuts.h"
#include "reader/TFrmBookmarks.h"
#include "reader/TFrmNotes.h"
#include "store/TAllData.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Fetched anew on each use instead of being kept in a variable, so calls after restart() reach the
// instance that is current then.
BrowserReader* reader() { return BrowserReader::instance(); }

QColor markColour()
{
    // The badge's colour as drawn: the pixel at its centre.
    QWidget* mark = reader()->bookmarkMark;
    return mark->grab().toImage().pixelColor(mark->width() / 2, mark->height() / 2);
}

class BookmarksInBrowser : public ::testing::Test {
protected:
    // Starts on a fresh shell for each test; restart() later in a test plays the part of closing
    // and opening the program again.
    ReaderRoot r;
    void SetUp() override { r.start(); }
};

TEST_F(BookmarksInBrowser, KeyTogglesTheMarkAndTheWindowRenamesRecoloursAndDeletes)
{
    ShellRoot::go(2, 4);
    ReaderRoot::press(FrmBrowser, Shortcuts::keysOf(u"bookmark").first());
    ASSERT_TRUE(reader()->bookmarks().has({ 2, 4 }));
    EXPECT_TRUE(reader()->bookmarkMark->isVisible());
    EXPECT_TRUE(reader()->bookmarkToggle->isChecked());
    EXPECT_EQ(markColour(), BookmarkStore::colour(0));
    // Steps from 2:4 to 2:5, which has no bookmark yet, so the badge goes. The toggle then marks
    // 2:5, which makes the two list entries expected below.
    FrmBrowser->NxtBtn->click();
    EXPECT_FALSE(reader()->bookmarkMark->isVisible());
    reader()->bookmarkToggle->click();
    FrmBrowser->PriorBtn->click();
    EXPECT_TRUE(reader()->bookmarkMark->isVisible());

    FrmBookmarks->open();
    QTreeWidget* list = FrmBookmarks->bookmarksList;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    QTreeWidgetItem* first = list->topLevelItem(0);
    // A new bookmark is named after its place, with the aya number in Arabic-Indic digits.
    EXPECT_EQ(first->text(1), QStringLiteral("البقرة: ٤"));
    list->setCurrentItem(first);
    first->setText(1, QStringLiteral("بداية القصة")); // as the reader's edit in place leaves it
    first->setText(3, QStringLiteral("قصص"));
    // Column 1 is the name and column 3 the folder. Pending events are run before the store is
    // read, so work queued by the two edits is done.
    QApplication::processEvents();
    EXPECT_EQ(reader()->bookmarks().at({ 2, 4 }).name, QStringLiteral("بداية القصة"));
    EXPECT_EQ(reader()->bookmarks().at({ 2, 4 }).folder, QStringLiteral("قصص"));
    EXPECT_EQ(FrmBookmarks->bookmarksFolder->count(), 2); // every folder, and "قصص"

    // The item is taken from the list again; if the list was refilled after the edits, `first`
    // would point to a deleted item.
    list->setCurrentItem(list->topLevelItem(0));
    // Setting the index from code does not make a combo box emit activated(), which stands for a
    // choice by the user, so the signal is emitted by hand.
    emit FrmBookmarks->bookmarkColour->activated(3);
    EXPECT_EQ(reader()->bookmarks().at({ 2, 4 }).colour, 3);
    EXPECT_EQ(markColour(), BookmarkStore::colour(3));

    // The word occurs in the new name of 2:4 but not in the default name of 2:5, so one entry
    // stays.
    FrmBookmarks->bookmarksFilter->setText(QStringLiteral("القصة"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    FrmBookmarks->bookmarksFilter->clear();
    // Index 1 is the one named folder, holding 2:4; index 0 shows every folder again.
    FrmBookmarks->bookmarksFolder->setCurrentIndex(1);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    FrmBookmarks->bookmarksFolder->setCurrentIndex(0);
    ASSERT_EQ(list->topLevelItemCount(), 2);

    // Moves away first, so that arriving at 2:4 can only come from the button.
    ShellRoot::go(1, 1);
    list->setCurrentItem(list->topLevelItem(0));
    FrmBookmarks->bookmarkGo->click();
    EXPECT_EQ(ReaderRoot::at(), QStringLiteral("2:4"));
    // Acts on the entry still selected from the jump. The browser stands on 2:4, so its badge has
    // to vanish at once.
    FrmBookmarks->bookmarkDelete->click();
    EXPECT_FALSE(reader()->bookmarks().has({ 2, 4 }));
    EXPECT_FALSE(reader()->bookmarkMark->isVisible());
    EXPECT_EQ(list->topLevelItemCount(), 1);

    // Kept for the next start.
    r.restart();
    // Both directions are checked: the bookmark that was left is still there and the deleted one
    // has not come back.
    EXPECT_TRUE(reader()->bookmarks().has({ 2, 5 }));
    EXPECT_FALSE(reader()->bookmarks().has({ 2, 4 }));
}

TEST_F(BookmarksInBrowser, ExportAndImportIntoAnEmptyFolderRoundTrip)
{
    for (int aya : { 1, 3 }) {
        ShellRoot::go(2, aya);
        reader()->bookmarkToggle->click();
    }
    // Colour and folder are changed on 2:3 alone, so the round trip covers a customised bookmark
    // and one with default values.
    reader()->bookmarks().setColour({ 2, 3 }, 4);
    reader()->bookmarks().setFolder({ 2, 3 }, QStringLiteral("مراجعة"));
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("marks.json"));
    // Answers in place of the file dialog, with the same path for the export and the later import.
    // It captures `path` by reference, so it is cleared again before this function ends.
    ReaderFiles::setChooser([&](bool, const QString&, const QString&) { return path; });
    FrmBookmarks->bookmarksExportJson->click();
    // A copy of the list, taken before the restart, to compare with what the import brings back.
    const QList<Bookmark> before = reader()->bookmarks().bookmarks();

    QTemporaryDir empty;
    // The folder is switched before the restart, so the reader comes up on the empty one; the
    // count of 0 proves the old bookmarks are out of reach.
    r.useUserDir(empty.path());
    r.restart();
    EXPECT_EQ(reader()->bookmarks().count(), 0);
    FrmBookmarks->bookmarksImportJson->click();
    ReaderFiles::setChooser({});
    // Two added, none merged, none unchanged: into an empty folder both records are new.
    EXPECT_EQ(r.dialogs.lastText(), QStringLiteral("أضيفت ٢، ودمجت ٠، ولم يتغير ٠"));
    const QList<Bookmark> after = reader()->bookmarks().bookmarks();
    ASSERT_EQ(after.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(after[i].place, before[i].place);
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].colour, before[i].colour);
        EXPECT_EQ(after[i].folder, before[i].folder);
    }
    // Looks at the badge as well as the store, so the imported colour is known to reach the
    // screen.
    ShellRoot::go(2, 3);
    EXPECT_EQ(markColour(), BookmarkStore::colour(4));
}

class HistoryInBrowser : public ::testing::Test {
protected:
    ReaderRoot r;
    void SetUp() override
    {
        // The sura names have to be in the table before start(); the go-to panel and the sura list
        // used below choose from them.
        r.shell.add(QStringLiteral("Sour.DAT"),
            { { "SouraName", QStringLiteral("الفاتحة") }, { "SouraNum", 1 } });
        r.shell.add(QStringLiteral("Sour.DAT"),
            { { "SouraName", QStringLiteral("البقرة") }, { "SouraNum", 2 } });
        r.start();
    }
};

TEST_F(HistoryInBrowser, BackAndForwardOverTheReadersJumps)
{
    TFrmBrowser* b = FrmBrowser;
    // The bookmark and the note go straight into the stores, past the windows, so the change
    // signals are emitted by hand below.
    reader()->bookmarks().add({ 1, 3 });
    reader()->notes().setText({ 2, 6 }, QStringLiteral("ملاحظة"));
    emit reader()->notesChanged();
    emit reader()->bookmarksChanged();
    ShellRoot::go(1, 1);
    // Arriving at the starting place must leave nothing to go back to, otherwise the count of back
    // steps below would be off.
    ASSERT_FALSE(reader()->historyBack->isEnabled());

    // Each way of jumping, and steps that are reading, not jumps.
    const struct {
        // Each row is one action and the place it must land on. The rows build on each other, so
        // their order is part of the test: the step to 2:3 needs the jump to 2:2 before it.
        const char* how;
        std::function<void()> act;
        const char* lands;
    } jumps[] = {
        { "the go-to panel",
            [b] {
                b->MenuItem4->trigger();
                b->RxDBLookupCombo2->setValue(QStringLiteral("البقرة"));
                b->Edit1->setText(QStringLiteral("2"));
                b->AdvGlassButton14->click();
            },
            "2:2" },
        { "a step to the next aya", [b] { b->NxtBtn->click(); }, "2:3" },
        { "the sura list",
            [b] {
                b->AdvGlassButton7->click();
                b->JvgListBox1->setCurrentRow(0);
                emit b->JvgListBox1->itemClicked(b->JvgListBox1->item(0));
            },
            "1:1" },
        { "a bookmark",
            [] {
                FrmBookmarks->open();
                FrmBookmarks->bookmarksList->setCurrentItem(FrmBookmarks->bookmarksList->topLevelItem(0));
                FrmBookmarks->bookmarkGo->click();
            },
            "1:3" },
        { "a note",
            [] {
                FrmNotes->open();
                FrmNotes->notesList->setCurrentItem(FrmNotes->notesList->topLevelItem(0));
                FrmNotes->notesGo->click();
            },
            "2:6" },
        { "the next-sura key", [b] { ReaderRoot::press(b, QKeySequence(Qt::CTRL | Qt::Key_Right)); }, "1:1" },
    };
    // The next-sura key comes last, from 2:6; sura 2 is the last of the two added in SetUp(), and
    // the key goes round to 1:1.
    for (const auto& j : jumps) {
        j.act();
        // Some of the jumps open another window, so the browser is brought back before the next
        // one.
        ReaderRoot::showBrowser();
        // Fatal, because a wrong landing would make the rows after it start from the wrong place.
        ASSERT_EQ(ReaderRoot::at(), QString::fromLatin1(j.lands)) << j.how;
    }
    // Back over them: the step to 2:3 is where the reader left, not a place of its own.
    const char* backs[] = { "2:6", "1:3", "1:1", "2:3", "1:1" };
    for (const char* place : backs) {
        ASSERT_TRUE(reader()->historyBack->isEnabled()) << place;
        reader()->historyBack->click();
        EXPECT_EQ(ReaderRoot::at(), QString::fromLatin1(place));
    }
    EXPECT_FALSE(reader()->historyBack->isEnabled());
    // Forward by its key (Alt+Left in this right-to-left window), back by the other.
    ReaderRoot::press(b, Shortcuts::keysOf(u"historyForward").first());
    EXPECT_EQ(ReaderRoot::at(), QStringLiteral("2:3"));
    // Two steps forward and one back leave the position in the middle of the list, so the restart
    // below has to restore more than just an end of it.
    ReaderRoot::press(b, Shortcuts::keysOf(u"historyForward").first());
    EXPECT_EQ(ReaderRoot::at(), QStringLiteral("1:1"));
    ReaderRoot::press(b, Shortcuts::keysOf(u"historyBack").first());
    EXPECT_EQ(ReaderRoot::at(), QStringLiteral("2:3"));

    // Kept for the next start, with the place in it.
    const QList<AyaPlace> places = reader()->history().places();
    const int current = reader()->history().current();
    r.restart();
    EXPECT_EQ(reader()->history().places(), places);
    EXPECT_EQ(reader()->history().current(), current);
    // Still enabled because places lie ahead of the restored position; a restart that jumped to
    // the newest place would disable it.
    EXPECT_TRUE(reader()->historyForward->isEnabled());
}

} // namespace
