// The three after-move handlers, driven by real moves of the aya cursor on a small root and
// observed through the named controls.
#include "support/ShellRoot.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "search/TFormSearch.h"
#include "stories/TFrmKassas.h"
#include "store/TAllData.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

const QString arabicRtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1256{\\fonttbl{\\f0\\fcharset178 Arial;}}\\f0 \\'c8\\par}");
const QString formattingOnlyRtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b\\par\\par}");

class AfterMove : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    ShellRoot shell;

    bool tabEnabled(QWidget* page) const
    {
        return FrmBrowser->AdvPageControl1->isTabEnabled(FrmBrowser->pageIndexOf(page));
    }
};

TEST_F(AfterMove, ContentTestDecidesEveryTabAndPanelButton)
{
    // Aya 2:1 holds one kind of each content form; 2:2 holds nothing at all.
    shell.add(QStringLiteral("InfoLink.DAT"), { { "id", 4 },
        { "Had_", arabicRtf },                     // rich text with an Arabic letter
        { "Ahkam_", formattingOnlyRtf },           // formatting alone: empty
        { "Sientific_", QStringLiteral(" \r\n\t ") }, // blanks and breaks: empty
        { "Nasekh_", QStringLiteral("نص") },        // plain text
        { "Shaz_", QStringLiteral("شاذة") },
        { "Tayppa_", QStringLiteral("بيت") } });
    shell.start();
    ShellRoot::go(2, 1);
    TFrmBrowser* b = FrmBrowser;
    EXPECT_TRUE(tabEnabled(b->AdvTabSheet3));
    EXPECT_FALSE(tabEnabled(b->AdvTabSheet9));
    EXPECT_FALSE(tabEnabled(b->AdvTabSheet4));
    EXPECT_TRUE(tabEnabled(b->AdvTabSheet7));
    EXPECT_FALSE(tabEnabled(b->AdvTabSheet5));
    EXPECT_TRUE(b->AdvGlassButton3->isEnabled());
    EXPECT_TRUE(b->RadioButton2->isEnabled());
    EXPECT_FALSE(b->RadioButton1->isEnabled());
    EXPECT_FALSE(b->RadioButton3->isEnabled());
    EXPECT_TRUE(b->btn1->isEnabled());
    EXPECT_TRUE(b->AdvGlassButton8->isEnabled());

    // An aya without any record: every tab, panel button and poem choice is withdrawn, and
    // the poem choice that is on stays on.
    ShellRoot::go(2, 2);
    for (QWidget* page : { b->AdvTabSheet1, b->AdvTabSheet3, b->AdvTabSheet4, b->AdvTabSheet5,
             b->AdvTabSheet6, b->AdvTabSheet7, b->AdvTabSheet8, b->AdvTabSheet9 })
        EXPECT_FALSE(tabEnabled(page)) << page->objectName().toStdString();
    EXPECT_EQ(b->activePageIndex(), -1);
    EXPECT_FALSE(b->AdvGlassButton3->isEnabled());
    EXPECT_FALSE(b->AdvGlassButton8->isEnabled());
    EXPECT_FALSE(b->btn1->isEnabled());
    EXPECT_FALSE(b->RadioButton1->isEnabled());
    EXPECT_TRUE(b->RadioButton1->isChecked());
}

TEST_F(AfterMove, ReadingsHandlerRunsLastAndReturnsToTheLastChosenPage)
{
    // 2:1 has hadith; 2:2 has readings but no hadith; 2:3 has neither.
    shell.add(QStringLiteral("InfoLink.DAT"), { { "id", 4 }, { "Had_", QStringLiteral("حديث") }, { "Erab_", QStringLiteral("إعراب") } });
    shell.add(QStringLiteral("InfoLink.DAT"), { { "id", 5 }, { "Erab_", QStringLiteral("إعراب") } });
    shell.add(QStringLiteral("Quraat.DAT"), { { "Id", 4 }, { "Quraat", QStringLiteral(" قراءة ") } });
    shell.add(QStringLiteral("Quraat.DAT"), { { "Id", 5 }, { "Quraat", QStringLiteral(" قراءة ") }, { "Quraat_", QStringLiteral("") } });
    shell.start();
    TFrmBrowser* b = FrmBrowser;
    const int hadith = b->pageIndexOf(b->AdvTabSheet3);
    ASSERT_EQ(b->LastChosenPage, hadith);

    ShellRoot::go(2, 1);
    EXPECT_EQ(b->activePageIndex(), hadith);
    ShellRoot::go(2, 2);
    // The info handler left no page active; the readings handler then went back to hadith,
    // whose tab stays disabled.
    EXPECT_EQ(b->activePageIndex(), hadith);
    EXPECT_FALSE(tabEnabled(b->AdvTabSheet3));
    EXPECT_TRUE(tabEnabled(b->AdvTabSheet1));
    ShellRoot::go(2, 3);
    EXPECT_EQ(b->activePageIndex(), -1);

    // The grammar page pressed, then a move to an aya with readings and grammar.
    ShellRoot::go(2, 1);
    b->setActivePageIndex(b->pageIndexOf(b->AdvTabSheet6));
    b->AdvPageControl1MouseDown();
    ShellRoot::go(2, 2);
    EXPECT_EQ(b->activePageIndex(), b->pageIndexOf(b->AdvTabSheet6));
}

TEST_F(AfterMove, ReadingsTabFollowsTheSearchCopyNotTheDisplayField)
{
    shell.add(QStringLiteral("Quraat.DAT"), { { "Id", 4 }, { "Quraat", QStringLiteral("  ") }, { "Quraat_", QStringLiteral("عرض") } });
    shell.add(QStringLiteral("Quraat.DAT"), { { "Id", 5 }, { "Quraat", QStringLiteral(" قراءة ") } });
    shell.start();
    ShellRoot::go(2, 1);
    EXPECT_FALSE(tabEnabled(FrmBrowser->AdvTabSheet1));
    ShellRoot::go(2, 2);
    EXPECT_TRUE(tabEnabled(FrmBrowser->AdvTabSheet1));
}

TEST_F(AfterMove, StoriesListEveryLinkAndSkipUnknownIds)
{
    shell.add(QStringLiteral("Kasas.DAT"), { { "Id", 1 }, { "KasasName", QStringLiteral("قصة آدم") } });
    shell.add(QStringLiteral("Kasas.DAT"), { { "Id", 2 }, { "KasasName", QStringLiteral("قصة نوح") } });
    for (int i = 0; i < 3; ++i)
        shell.add(QStringLiteral("KasasAyaLink.DAT"), { { "KasasId", 1 }, { "SouraNum", 2 }, { "AyaNum", 1 } });
    shell.add(QStringLiteral("KasasAyaLink.DAT"), { { "KasasId", 0 }, { "SouraNum", 2 }, { "AyaNum", 1 } }); // hidden
    shell.add(QStringLiteral("KasasAyaLink.DAT"), { { "KasasId", 9 }, { "SouraNum", 2 }, { "AyaNum", 1 } }); // no story
    shell.add(QStringLiteral("KasasRelations.DAT"), { { "KasasId", 2 }, { "SouraNum", 2 }, { "AyaNum", 1 } });
    shell.add(QStringLiteral("KasasRelations.DAT"), { { "KasasId", 1 }, { "SouraNum", 2 }, { "AyaNum", 1 } });
    shell.start();

    ShellRoot::go(2, 1);
    QStringList titles;
    for (int i = 0; i < FrmKassas->LstKassas->count(); ++i)
        titles << FrmKassas->LstKassas->item(i)->text();
    const QString adam = QStringLiteral("قصة آدم"), noah = QStringLiteral("قصة نوح");
    EXPECT_EQ(titles, (QStringList { adam, adam, adam, noah, adam }));
    EXPECT_TRUE(FrmBrowser->AdvGlassButton1->isEnabled());
    EXPECT_EQ(AllData->TblKasas->recNo(), 1);

    ShellRoot::go(2, 2);
    EXPECT_EQ(FrmKassas->LstKassas->count(), 0);
    EXPECT_FALSE(FrmBrowser->AdvGlassButton1->isEnabled());
}

TEST_F(AfterMove, PublishesTheAyaToTheOtherWindows)
{
    shell.setAyaText(8, QStringLiteral("  نص الآية الخامسة  "));
    shell.start();
    EXPECT_EQ(AllData->CurrentAyaNum, 1); // the first aya, handled when the module opened
    EXPECT_EQ(AllData->CurrentSouraNum, 1);
    ShellRoot::go(2, 5);
    EXPECT_EQ(AllData->CurrentAyaNum, 5);
    EXPECT_EQ(AllData->CurrentSouraNum, 2);
    EXPECT_EQ(FormTfsseer->Label48->text(), QStringLiteral("سورة البقرة ... الآية 5"));
    EXPECT_EQ(FormSearch->RxRichEdit4->plainText(), QStringLiteral("  نص الآية الخامسة  "));
    EXPECT_EQ(FrmBrowser->rtfAyatBrowser->plainText(), QStringLiteral("نص الآية الخامسة"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(AfterMove, SuspendedInfoRefreshLeavesTheTabsAlone)
{
    shell.add(QStringLiteral("InfoLink.DAT"), { { "id", 4 }, { "Had_", QStringLiteral("حديث") } });
    shell.start();
    ShellRoot::go(2, 1);
    AllData->InfoRefreshSuspended = true;
    ShellRoot::go(2, 2);
    EXPECT_TRUE(FrmBrowser->AdvPageControl1->isTabEnabled(FrmBrowser->pageIndexOf(FrmBrowser->AdvTabSheet3)));
    AllData->InfoRefreshSuspended = false;
    ShellRoot::go(2, 3);
    EXPECT_FALSE(FrmBrowser->AdvPageControl1->isTabEnabled(FrmBrowser->pageIndexOf(FrmBrowser->AdvTabSheet3)));
}

TEST(StartErrors, AMissingTableIsNamedAndTheRestOpens)
{
    ScriptedDialogs dialogs;
    ShellRoot shell;
    shell.start();
    AllData->QrTable->close();
    // A root without its sura information: the error names the file, the aya cursor works.
    QFile::remove(shell.root.dataDir() + QStringLiteral("/SourInfo.DAT"));
    AllData->S_infoTable->close();
    TAllData fresh;
    ASSERT_EQ(fresh.openErrors().size(), 1);
    EXPECT_TRUE(fresh.openErrors().first().contains(QStringLiteral("SourInfo.DAT")));
    // Told in Arabic first; the store's reason follows for whoever mends the data.
    EXPECT_TRUE(fresh.openErrors().first().startsWith(QStringLiteral("تعذر فتح ملف البيانات")));
    EXPECT_EQ(fresh.openErrors().first().count(u'\n'), 1);
    EXPECT_TRUE(fresh.QrTable->isOpen());
    EXPECT_FALSE(fresh.S_infoTable->isOpen());
}

} // namespace
