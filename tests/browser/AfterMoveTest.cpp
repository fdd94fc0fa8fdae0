// The three after-move handlers, driven by real moves of the aya cursor on a small root and
// observed through the named controls.
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "search/TFormSearch.h"
#include "store/TAllData.h"
#include "stories/TFrmKassas.h"
#include "support/ShellRoot.h"
#include "tafseer/TFormTfsseer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The Arabic letter is a single escaped byte, so it appears only once the RTF is read with its
// code page. The raw string is plain ASCII, and a search for Arabic characters in it finds
// nothing.
const QString arabicRtf = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1256{\\fonttbl{\\f0\\fcharset178 Arial;}}\\f0 \\'c8\\par}");
// A font table, bold and two paragraph marks: the string is long but its document has no text, so
// testing the raw field for emptiness would take it for content.
const QString formattingOnlyRtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b\\par\\par}");

// Each test puts its rows in first, then calls shell.start(), then moves with ShellRoot::go and
// reads the global windows. Record ids of sura 2 are the aya number plus 3 on this root: 2:1 is id
// 4 and 2:5 is id 8. dialogs is declared before shell, so it exists before the root is set up and
// outlives it.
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
    shell.add(QStringLiteral("InfoLink.DAT"),
        { { "id", 4 }, { "Had_", arabicRtf }, // rich text with an Arabic letter
            { "Ahkam_", formattingOnlyRtf }, // formatting alone: empty
            { "Sientific_", QStringLiteral(" \r\n\t ") }, // blanks and breaks: empty
            { "Nasekh_", QStringLiteral("نص") }, // plain text
            { "Shaz_", QStringLiteral("شاذة") }, { "Tayppa_", QStringLiteral("بيت") } });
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
    // The object name in the message tells which of the eight pages failed, since the loop shares
    // one expectation.
    for (QWidget* page : { b->AdvTabSheet1, b->AdvTabSheet3, b->AdvTabSheet4, b->AdvTabSheet5,
             b->AdvTabSheet6, b->AdvTabSheet7, b->AdvTabSheet8, b->AdvTabSheet9 })
        EXPECT_FALSE(tabEnabled(page)) << page->objectName().toStdString();
    // With neither content nor readings at 2:2, no handler has a page to show, and -1 is the index
    // for none.
    EXPECT_EQ(b->activePageIndex(), -1);
    EXPECT_FALSE(b->AdvGlassButton3->isEnabled());
    EXPECT_FALSE(b->AdvGlassButton8->isEnabled());
    EXPECT_FALSE(b->btn1->isEnabled());
    EXPECT_FALSE(b->RadioButton1->isEnabled());
    // Enabled and checked are separate states of a Qt button. RadioButton2 was the only enabled
    // choice of the three at 2:1, yet the check did not end up there.
    EXPECT_TRUE(b->RadioButton1->isChecked());
}

// Returning to the last chosen page depends on the aya having readings, not on that page having
// content. The three ayas separate the cases: content and readings, readings without hadith, and
// nothing.
TEST_F(AfterMove, ReadingsHandlerRunsLastAndReturnsToTheLastChosenPage)
{
    // 2:1 has hadith; 2:2 has readings but no hadith; 2:3 has neither.
    shell.add(QStringLiteral("InfoLink.DAT"),
        { { "id", 4 }, { "Had_", QStringLiteral("حديث") }, { "Erab_", QStringLiteral("إعراب") } });
    shell.add(QStringLiteral("InfoLink.DAT"), { { "id", 5 }, { "Erab_", QStringLiteral("إعراب") } });
    shell.add(QStringLiteral("Quraat.DAT"), { { "Id", 4 }, { "Quraat", QStringLiteral(" قراءة ") } });
    shell.add(QStringLiteral("Quraat.DAT"),
        { { "Id", 5 }, { "Quraat", QStringLiteral(" قراءة ") }, { "Quraat_", QStringLiteral("") } });
    shell.start();
    TFrmBrowser* b = FrmBrowser;
    const int hadith = b->pageIndexOf(b->AdvTabSheet3);
    // No page has been pressed yet, so hadith is the starting value. The moves below rest on it,
    // hence an assertion that stops the test.
    ASSERT_EQ(b->LastChosenPage, hadith);

    ShellRoot::go(2, 1);
    EXPECT_EQ(b->activePageIndex(), hadith);
    ShellRoot::go(2, 2);
    // The info handler left no page active; the readings handler then went back to hadith,
    // whose tab stays disabled.
    EXPECT_EQ(b->activePageIndex(), hadith);
    EXPECT_FALSE(tabEnabled(b->AdvTabSheet3));
    EXPECT_TRUE(tabEnabled(b->AdvTabSheet1));
    // Id 6 has no row in either table. Without readings the return to the last chosen page does
    // not happen, so the -1 left by the info handler stands.
    ShellRoot::go(2, 3);
    EXPECT_EQ(b->activePageIndex(), -1);

    // The grammar page pressed, then a move to an aya with readings and grammar.
    ShellRoot::go(2, 1);
    // Both calls together stand for a user's press: the page becomes active, then the mouse
    // handler runs. Grammar has content at 2:1 and at 2:2, so this time the page returned to is an
    // enabled one.
    b->setActivePageIndex(b->pageIndexOf(b->AdvTabSheet6));
    b->AdvPageControl1MouseDown();
    ShellRoot::go(2, 2);
    EXPECT_EQ(b->activePageIndex(), b->pageIndexOf(b->AdvTabSheet6));
}

// The two rows are opposites. Id 4 has only blanks in Quraat but text in Quraat_, and its tab is
// off; id 5 has text in Quraat and no Quraat_, and its tab is on. Quraat alone therefore decides.
TEST_F(AfterMove, ReadingsTabFollowsTheSearchCopyNotTheDisplayField)
{
    shell.add(QStringLiteral("Quraat.DAT"),
        { { "Id", 4 }, { "Quraat", QStringLiteral("  ") }, { "Quraat_", QStringLiteral("عرض") } });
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
    // The same link three times over: duplicates are not merged, so the story is listed three
    // times.
    for (int i = 0; i < 3; ++i)
        shell.add(QStringLiteral("KasasAyaLink.DAT"),
            { { "KasasId", 1 }, { "SouraNum", 2 }, { "AyaNum", 1 } });
    shell.add(QStringLiteral("KasasAyaLink.DAT"),
        { { "KasasId", 0 }, { "SouraNum", 2 }, { "AyaNum", 1 } }); // hidden
    shell.add(QStringLiteral("KasasAyaLink.DAT"),
        { { "KasasId", 9 }, { "SouraNum", 2 }, { "AyaNum", 1 } }); // no story
    // Story 2 goes in before story 1, so the expected list also shows that relations keep their
    // stored order instead of being sorted by id.
    shell.add(QStringLiteral("KasasRelations.DAT"), { { "KasasId", 2 }, { "SouraNum", 2 }, { "AyaNum", 1 } });
    shell.add(QStringLiteral("KasasRelations.DAT"), { { "KasasId", 1 }, { "SouraNum", 2 }, { "AyaNum", 1 } });
    shell.start();

    ShellRoot::go(2, 1);
    QStringList titles;
    for (int i = 0; i < FrmKassas->LstKassas->count(); ++i)
        titles << FrmKassas->LstKassas->item(i)->text();
    const QString adam = QStringLiteral("قصة آدم"), noah = QStringLiteral("قصة نوح");
    // Seven rows point at 2:1. The links come first and give Adam three times, ids 0 and 9 drop
    // out, then the relations add Noah and Adam: five titles.
    EXPECT_EQ(titles, (QStringList { adam, adam, adam, noah, adam }));
    EXPECT_TRUE(FrmBrowser->AdvGlassButton1->isEnabled());
    EXPECT_EQ(AllData->TblKasas->recNo(), 1);

    // An aya without links must empty the list and withdraw the button, or the stories of the
    // previous aya would still be offered.
    ShellRoot::go(2, 2);
    EXPECT_EQ(FrmKassas->LstKassas->count(), 0);
    EXPECT_FALSE(FrmBrowser->AdvGlassButton1->isEnabled());
}

TEST_F(AfterMove, PublishesTheAyaToTheOtherWindows)
{
    // The blanks at both ends are there to tell the windows apart: the search window shows the
    // text as stored, the browser shows it trimmed.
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

TEST_F(AfterMove, OneMoveIsToldInTheHandlersOrderAndEveryWindowIsInLineBeforeTheLastWord)
{
    shell.setAyaText(6, QStringLiteral(" نص الآية الثالثة "));
    shell.start();
    QStringList heard;
    QStringList atSettled;
    // The probe is the context object of the connections. Declared after the two lists, it is
    // destroyed before them, which cuts the connections while the lists the lambdas refer to still
    // exist.
    QObject probe;
    QObject::connect(AllData, &TAllData::contentOffered, &probe, [&] { heard << "content"; });
    QObject::connect(AllData, &TAllData::readingsOffered, &probe, [&] { heard << "readings"; });
    QObject::connect(AllData, &TAllData::ayaMoved, &probe, [&] { heard << "moved"; });
    QObject::connect(AllData, &TAllData::ayaSettled, &probe, [&](const AyaContext& aya) {
        heard << "settled";
        // The windows are read inside the signal, because a check after the move could not tell
        // whether they were updated before or after it.
        atSettled << QString::number(aya.sura) + u':' + QString::number(aya.aya)
                  << FormTfsseer->Label48->text() << FormSearch->RxRichEdit4->plainText()
                  << FrmBrowser->rtfAyatBrowser->plainText();
    });
    ShellRoot::go(2, 3);
    // Comparing the whole list checks the order and also that each signal came exactly once for
    // the move.
    EXPECT_EQ(heard, (QStringList { "content", "readings", "moved", "settled" }));
    EXPECT_EQ(atSettled,
        (QStringList { "2:3", QStringLiteral("سورة البقرة ... الآية 3"), QStringLiteral(" نص الآية الثالثة "),
            QStringLiteral("نص الآية الثالثة") }));
}

TEST_F(AfterMove, TheSuraListButtonTakesTheFocusUnlessAnotherReadingWindowIsShown)
{
    shell.start();
    FrmBrowser->show();
    int aya = 1;
    // The null entry is the case with no other window shown, the only one where the button should
    // get the focus. The casts give the braced list one element type, without which the loop would
    // not compile.
    for (QWidget* other : { static_cast<QWidget*>(nullptr), static_cast<QWidget*>(FormSearch),
             static_cast<QWidget*>(FormTfsseer), static_cast<QWidget*>(FrmKassas) }) {
        const std::string name = other ? other->objectName().toStdString() : "none";
        if (other)
            other->show();
        // The focus is first put elsewhere, so a focus left on the sura list button by an earlier
        // pass cannot count as a result of this move.
        FrmBrowser->NxtBtn->setFocus();
        // The aya advances from 2:1 to 2:4 over the four passes, so every pass is a real move.
        ShellRoot::go(2, aya++);
        EXPECT_EQ(FrmBrowser->focusWidget() == FrmBrowser->AdvGlassButton7, other == nullptr) << name;
        if (other)
            other->hide();
    }
}

// A second data module is opened beside the one the windows use. It must announce its first aya to
// its own listeners without touching what the windows show.
TEST_F(AfterMove, ADataModuleWithoutWindowsTellsTheAyaItOpensOn)
{
    shell.add(QStringLiteral("Kasas.DAT"), { { "Id", 1 }, { "KasasName", QStringLiteral("قصة آدم") } });
    shell.add(QStringLiteral("KasasAyaLink.DAT"), { { "KasasId", 1 }, { "SouraNum", 1 }, { "AyaNum", 1 } });
    shell.add(QStringLiteral("KasasRelations.DAT"), { { "KasasId", 1 }, { "SouraNum", 1 }, { "AyaNum", 1 } });
    shell.start();
    const QString listedBefore = FrmKassas->LstKassas->item(0)->text();
    TAllData alone;
    QList<AyaContext> told;
    // Connected before openCursors, since the signal is sent while the cursors open and a later
    // connection would miss it.
    QObject::connect(&alone, &TAllData::ayaMoved, [&](const AyaContext& aya) { told << aya; });
    alone.openCursors();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].sura, 1);
    EXPECT_EQ(told[0].aya, 1);
    EXPECT_TRUE(told[0].storiesRead);
    EXPECT_TRUE(told[0].hasStories);
    // One link and one relation both name the same story at 1:1, so its title comes twice.
    EXPECT_EQ(told[0].storyTitles, (QStringList { QStringLiteral("قصة آدم"), QStringLiteral("قصة آدم") }));
    // The program's windows heard nothing of it.
    EXPECT_EQ(FrmKassas->LstKassas->count(), 2);
    EXPECT_EQ(FrmKassas->LstKassas->item(0)->text(), listedBefore);
}

// 2:2 and 2:3 both lack a record, so the hadith tab should go off at either. While the flag is set
// it keeps its state from 2:1; after the flag is cleared, the next move turns it off.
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
    EXPECT_FALSE(
        FrmBrowser->AdvPageControl1->isTabEnabled(FrmBrowser->pageIndexOf(FrmBrowser->AdvTabSheet3)));
}

// One table that fails to open must not stop the others: the failure is collected in openErrors
// and opening goes on.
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
    fresh.openCursors();
    // Asserted, because first() on an empty list below would be invalid.
    ASSERT_EQ(fresh.openErrors().size(), 1);
    EXPECT_TRUE(fresh.openErrors().first().contains(QStringLiteral("SourInfo.DAT")));
    // Told in Arabic first; the store's reason follows for whoever mends the data.
    EXPECT_TRUE(fresh.openErrors().first().startsWith(QStringLiteral("تعذر فتح ملف البيانات")));
    // One line break means exactly two lines: the Arabic message, then the reason.
    EXPECT_EQ(fresh.openErrors().first().count(u'\n'), 1);
    EXPECT_TRUE(fresh.QrTable->isOpen());
    EXPECT_FALSE(fresh.S_infoTable->isOpen());
}

} // namespace
