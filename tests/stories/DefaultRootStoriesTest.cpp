// The stories window on the embedded default data root: the demonstration stories, plain and
// RTF, opened from the browser as a reader would.
#include "app/Forms.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/DBRichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/TAllData.h"
#include "stories/TFrmKassas.h"
#include "support/ScopedCurrentDir.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// The path is fixed at compile time, so the cases do not depend on the directory they are started
// from.
QString rootDir() { return QStringLiteral(TOVANEL_BINARY_DIR "/root"); }

// Runs the real forms on the built data root. The dialogs member outlives the forms, which
// TearDown destroys before the fixture's members go.
class DefaultRootStories : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    // Held by pointer so that the directory changes only after SetUp has found the root, and
    // changes back at a chosen moment in TearDown.
    std::unique_ptr<ScopedCurrentDir> cwd;

    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(rootDir() + "/data").isDir())
            << "no default data root; build it with scripts/build-root " TOVANEL_BINARY_DIR;
        cwd = std::make_unique<ScopedCurrentDir>(rootDir());
        createForms();
        FrmBrowser->show();
        FrmBrowser->FormActivate();
    }
    void TearDown() override
    {
        // The forms go first, while the root they were opened on is still the current directory.
        destroyForms();
        cwd.reset();
    }

    // Puts the aya cursor on the verse, then presses the stories button. The enabled check matters
    // because click() does nothing on a disabled button. A failed ASSERT leaves only this helper,
    // not the calling test.
    static void openOn(int sura, int aya)
    {
        ASSERT_TRUE(AllData->QrTable->locate(QStringLiteral("SouraNum;AyaNum"), { sura, aya }));
        ASSERT_TRUE(FrmBrowser->AdvGlassButton1->isEnabled());
        FrmBrowser->AdvGlassButton1->click();
    }
};

} // namespace

TEST_F(DefaultRootStories, EveryAyaListedInAStoryJumpsToItsPassage)
{
    // The ayas of the first (plain) and second (RTF) stories, each found by markers or text.
    for (const auto& [sura, aya] : { std::pair { 2, 30 }, std::pair { 2, 67 } }) {
        SCOPED_TRACE(aya);
        openOn(sura, aya);
        TFrmKassas* k = FrmKassas;
        ASSERT_TRUE(k->inAyaMode());
        const int rows = k->DBGrid5->model()->rowCount();
        ASSERT_GT(rows, 1);
        for (int row = 0; row < rows; ++row) {
            // Record numbers start at 1 and grid rows at 0, hence the added one. The handler is
            // called directly and works on the current record.
            AllData->TblKasas2->setRecNo(row + 1);
            k->DBGrid5DblClick();
            const QString chosen = QStringLiteral("%1/%2").arg(
                TAllData::fieldText(AllData->TblKasas2, QStringLiteral("SouraNum")),
                TAllData::fieldText(AllData->TblKasas2, QStringLiteral("AyaNum")));
            // The part after the slash is the aya number: "2/67" gives "67", which must stand in
            // the selected passage after the word for aya.
            EXPECT_TRUE(k->RxDBRichEdit23->selectedText().contains(
                QStringLiteral("الآية ") + chosen.section(u'/', 1)))
                << chosen.toStdString();
            EXPECT_EQ(k->Label55->text(), QStringLiteral("%1 / %2").arg(row + 1).arg(rows));
        }
    }
    // A marked passage is selected with its markers.
    AllData->TblKasas2->setRecNo(1);
    // The window is still on the second story here, as the loop ended with 2:67.
    FrmKassas->DBGrid5DblClick();
    EXPECT_TRUE(FrmKassas->RxDBRichEdit23->selectedText().startsWith(QStringLiteral("<<ب-2/67>>")));
    EXPECT_TRUE(FrmKassas->RxDBRichEdit23->selectedText().endsWith(QStringLiteral("<<ن-2/67>>")));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(DefaultRootStories, AnAyaWithOnlyARelatedStoryOpensAllStoriesOnIt)
{
    // No story is linked to this verse directly, so the window cannot open in aya mode and shows
    // the full list of six stories instead.
    openOn(7, 11);
    TFrmKassas* k = FrmKassas;
    EXPECT_FALSE(k->inAyaMode());
    EXPECT_TRUE(k->DBGrid6->isVisible());
    EXPECT_EQ(k->DBText5->text(), QStringLiteral("قصة آدم عليه السلام"));
    EXPECT_EQ(k->DBGrid6->model()->rowCount(), 6);
    ASSERT_EQ(k->LstKassas->count(), 1);
    EXPECT_EQ(k->LstKassas->currentItem()->text(), k->DBText5->text());
}
