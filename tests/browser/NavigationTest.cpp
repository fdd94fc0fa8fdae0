// Moving through the Quran from the browser on a small root: next and previous, the go-to
// panel's sura/aya and part/hizb/quarter look-ups, and their bad input.
#include "browser/BrowserDriver.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/DraggablePanel.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/TAllData.h"
#include "support/ShellRoot.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace BrowserDriver;

namespace {

// The look-up tests compare the whole list of dialog texts with this one string, so a case that
// expects a message expects it exactly once and with no other beside it.
const QString inputError = QStringLiteral("عذرا .. خطأ في المدخلات");

// Builds the small root and opens the browser on it. The tests then press buttons or run handlers
// and compare the table's position, read by at(), with what the window shows.
class Navigation : public ::testing::Test {
protected:
    // Declared before shell, so it is constructed first and destroyed last and outlives the
    // browser that shell runs.
    ScriptedDialogs dialogs;
    ShellRoot shell;

    // The rows go in before shell.start(), so the browser opens on a root that already has them.
    // The ids follow the aya order: 1-3 are 1:1-1:3 and 4-9 are 2:1-2:6.
    void SetUp() override
    {
        shell.add(QStringLiteral("Sour.DAT"),
            { { "SouraName", QStringLiteral("الفاتحة") }, { "SouraNum", 1 } });
        shell.add(QStringLiteral("Sour.DAT"),
            { { "SouraName", QStringLiteral("البقرة") }, { "SouraNum", 2 } });
        // A name the list offers but no aya carries.
        shell.add(QStringLiteral("Sour.DAT"),
            { { "SouraName", QStringLiteral("آل عمران") }, { "SouraNum", 3 } });
        // Part 1: hizb 1 quarters 1-2 over sura 1 and 2:1-2:2; hizb 2 quarters 1-2 over 2:3-2:6.
        const int divisions[][4] = { { 1, 1, 1, 1 }, { 2, 1, 1, 1 }, { 3, 1, 1, 2 }, { 4, 1, 1, 2 },
            { 5, 1, 1, 2 }, { 6, 1, 2, 1 }, { 7, 1, 2, 1 }, { 8, 1, 2, 2 }, { 9, 1, 2, 2 } };
        // A row is id, part, hizb, quarter: { 6, 1, 2, 1 } puts 2:3 at the start of hizb 2.
        // Quarter 2 of hizb 1 begins at id 3, which is 1:3, and runs on into sura 2, so the sura
        // boundary falls inside a quarter.
        for (const auto& d : divisions)
            shell.add(QStringLiteral("Parts Number.DAT"),
                { { "id", d[0] }, { "MainPart", d[1] }, { "SubPart", d[2] }, { "QuatrSubPart", d[3] } });
        shell.start();
        FrmBrowser->show();
        // Run directly, so that the tests do not depend on the platform making the shown window
        // active.
        FrmBrowser->FormActivate();
    }

    // Reads the table's current record and not the window, so a move and its display can be
    // checked apart. The form is sura:aya, as "2:5".
    static QString at()
    {
        return TAllData::fieldText(AllData->QrTable, QStringLiteral("SouraNum")) + u':'
            + TAllData::fieldText(AllData->QrTable, QStringLiteral("AyaNum"));
    }
    // Joins the header's labels in a fixed order: sura name, aya number, then part/hizb/quarter.
    static QString header()
    {
        TFrmBrowser* b = FrmBrowser;
        return b->DBText5->text() + u' ' + b->DBText4->text() + u' ' + b->DBText1->text() + u'/'
            + b->DBText2->text() + u'/' + b->DBText3->text();
    }
};

// 1:3 and 2:1 are neighbours (ids 3 and 4) in the same quarter, so the name and the aya number
// change while 1/1/2 stays.
TEST_F(Navigation, NextAndPreviousCrossTheSuraBoundaryWithTheHeader)
{
    TFrmBrowser* b = FrmBrowser;
    ShellRoot::go(1, 3);
    b->NxtBtn->click();
    EXPECT_EQ(at(), QStringLiteral("2:1"));
    EXPECT_EQ(header(), QStringLiteral("البقرة 1 1/1/2"));
    b->PriorBtn->click();
    EXPECT_EQ(at(), QStringLiteral("1:3"));
    EXPECT_EQ(header(), QStringLiteral("الفاتحة 3 1/1/2"));
}

TEST_F(Navigation, NextOnTheLastAyaRefillsTheViewOnceThenNothing)
{
    TFrmBrowser* b = FrmBrowser;
    ShellRoot::go(2, 6);
    const QString aya = b->rtfAyatBrowser->plainText();
    // A marker that is not the aya's text: if it is gone after the press, the view was filled
    // again, even though the position did not change.
    b->rtfAyatBrowser->setText(QStringLiteral("علامة"));
    b->NxtBtn->click();
    EXPECT_EQ(at(), QStringLiteral("2:6"));
    EXPECT_EQ(b->rtfAyatBrowser->plainText(), aya);
    // Set again, because the first press replaced it. Its survival shows that a second press at
    // the end leaves the view alone.
    b->rtfAyatBrowser->setText(QStringLiteral("علامة"));
    b->NxtBtn->click();
    EXPECT_EQ(b->rtfAyatBrowser->plainText(), QStringLiteral("علامة"));

    // The same at the first aya with previous.
    ShellRoot::go(1, 1);
    // Uses up the one refill at the first aya, so the marker goes in after this press and has to
    // outlast the next.
    b->PriorBtn->click();
    EXPECT_EQ(at(), QStringLiteral("1:1"));
    b->rtfAyatBrowser->setText(QStringLiteral("علامة"));
    b->PriorBtn->click();
    EXPECT_EQ(b->rtfAyatBrowser->plainText(), QStringLiteral("علامة"));
}

TEST_F(Navigation, SuraListGoesToTheFirstAyaOfTheChosenSura)
{
    TFrmBrowser* b = FrmBrowser;
    ShellRoot::go(2, 4);
    b->AdvGlassButton7->click();
    ASSERT_FALSE(b->JvgListBox1->isHidden());
    // Rows count from 0 in the order of Sour.DAT, so a list opened on 2:4 stands on row 1.
    EXPECT_EQ(b->JvgListBox1->currentRow(), 1);
    b->JvgListBox1->setCurrentRow(0);
    // Selecting a row by program is not a click, so the click handler is run by hand.
    b->JvgListBox1Click();
    EXPECT_TRUE(b->JvgListBox1->isHidden());
    EXPECT_EQ(at(), QStringLiteral("1:1"));
    // The sura name in the header toggles the list too.
    b->DBText5Click();
    EXPECT_FALSE(b->JvgListBox1->isHidden());
    b->DBText5Click();
    EXPECT_TRUE(b->JvgListBox1->isHidden());
}

TEST_F(Navigation, GoToPanelOpensOnTheCurrentAya)
{
    TFrmBrowser* b = FrmBrowser;
    ShellRoot::go(2, 3);
    // Opens the sura list first, so that the check below shows the go-to panel closing it.
    b->AdvGlassButton7->click();
    b->MenuItem4->trigger();
    EXPECT_FALSE(b->Panel3->isHidden());
    EXPECT_TRUE(b->JvgListBox1->isHidden());
    EXPECT_EQ(b->RxDBLookupCombo2->text(), QStringLiteral("البقرة"));
    EXPECT_EQ(b->Edit1->text(), QStringLiteral("3"));
    // Filling the lists from the header is not an edit: the hizb is the header's.
    EXPECT_EQ(b->ComboBox1->currentText(), QStringLiteral("1"));
    // 2:3 is id 6, in 1/2/1. Had filling the part counted as an edit, the hizb would have become
    // the first of part 1, which is 1 and not 2.
    EXPECT_EQ(b->ComboBox2->currentText(), QStringLiteral("2"));
    EXPECT_EQ(b->ComboBox3->currentText(), QStringLiteral("1"));
    b->AdvGlassButton13->click();
    EXPECT_TRUE(b->Panel3->isHidden());
}

// One look-up by sura and aya, started from 1:2: what is put in the two fields, where the cursor
// ends and how the failure shows.
struct SuraAyaCase {
    const char* what;
    QString sura; // as the list shows it; "" = nothing chosen
    QString aya;
    // In the form at() gives; "1:2" means that the cursor stayed.
    QString reached;
    // Whether Edit1 is marked wrong afterwards. It is also set when the sura is at fault.
    bool red;
    // Whether inputError is shown. In these cases that happens when the sura itself cannot be
    // reached; a bad aya number alone only turns the field red.
    bool message;
};

TEST_F(Navigation, GoToSuraAndAyaCases)
{
    TFrmBrowser* b = FrmBrowser;
    const QString baqara = QStringLiteral("البقرة");
    // Three outcomes: a valid number goes to its aya; a missing or bad one goes to the sura's
    // first aya, red unless the field is blank; an unreachable sura leaves the cursor alone. "300"
    // is out of range because sura 2 ends at 2:6 here, and "2.5" must not be cut down to 2.
    const SuraAyaCase cases[] = {
        { "an aya of the sura", baqara, QStringLiteral("3"), QStringLiteral("2:3"), false, false },
        { "blanks round the number", baqara, QStringLiteral(" 5 "), QStringLiteral("2:5"), false, false },
        { "Arabic-Indic digits", baqara, QStringLiteral("٤"), QStringLiteral("2:4"), false, false },
        { "Eastern Arabic-Indic digits", baqara, QStringLiteral("۶"), QStringLiteral("2:6"), false, false },
        { "beyond the sura's last aya", baqara, QStringLiteral("300"), QStringLiteral("2:1"), true, false },
        { "no aya number", baqara, QString(), QStringLiteral("2:1"), false, false },
        { "blanks only", baqara, QStringLiteral("   "), QStringLiteral("2:1"), false, false },
        { "letters", baqara, QStringLiteral("abc"), QStringLiteral("2:1"), true, false },
        { "a fraction", baqara, QStringLiteral("2.5"), QStringLiteral("2:1"), true, false },
        { "a huge number", baqara, QStringLiteral("99999999999999999999999"), QStringLiteral("2:1"), true,
            false },
        { "a negative number", baqara, QStringLiteral("-2"), QStringLiteral("2:1"), true, false },
        { "a name no aya carries", QStringLiteral("آل عمران"), QStringLiteral("1"), QStringLiteral("1:2"),
            true, true },
        { "nothing chosen", QString(), QStringLiteral("1"), QStringLiteral("1:2"), true, true },
    };
    for (const SuraAyaCase& c : cases) {
        SCOPED_TRACE(c.what);
        // No successful case ends at 1:2, so staying there cannot be mistaken for a move.
        ShellRoot::go(1, 2);
        dialogs.clear();
        // Opening the panel fills its fields from the current aya, so the case's own input has to
        // come after it.
        b->MenuItem4->trigger();
        // Index -1 leaves the combo without a choice, which setValue() with a name could not
        // express.
        if (c.sura.isEmpty())
            b->RxDBLookupCombo2->setCurrentIndex(-1);
        else
            ASSERT_TRUE(b->RxDBLookupCombo2->setValue(c.sura));
        typeInto(b->Edit1, c.aya);
        pressEnter(b->Edit1);
        EXPECT_EQ(at(), c.reached);
        EXPECT_EQ(b->isMarkedWrong(b->Edit1), c.red);
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList { inputError } : QStringList {});
        // The table must be back on this index after a failed look-up too, not just after one that
        // found its aya.
        EXPECT_EQ(AllData->QrTable->indexName(), QStringLiteral("S_A"));
    }
    // A good look-up turns a red field white again.
    b->RxDBLookupCombo2->setValue(baqara);
    // The last case left the field red, so this starts from a marked field; it also runs the
    // look-up by the button and not by Enter.
    typeInto(b->Edit1, QStringLiteral("2"));
    b->AdvGlassButton14->click();
    EXPECT_EQ(at(), QStringLiteral("2:2"));
    EXPECT_FALSE(b->isMarkedWrong(b->Edit1));
}

TEST_F(Navigation, PartHizbQuarterFallsBackToWhatThePartHolds)
{
    TFrmBrowser* b = FrmBrowser;
    struct Case {
        const char* p;
        const char* h;
        const char* q;
        const char* reached;
        // The three combo texts afterwards. They show the divisions of the aya reached, so after a
        // fallback they differ from what was typed: 1/5/2 becomes 1/1/2.
        const char* lists;
    };
    // The look-up narrows in steps: part, hizb and quarter, then part and quarter, then the part
    // alone. For 1/5/2 the first row of part 1 with quarter 2 is id 3, so 1:3; for 1/5/4 no
    // quarter matches either, and id 1 gives 1:1.
    const Case cases[] = {
        { "1", "2", "2", "2:5", "1/2/2" }, // exact
        { "1", "5", "2", "1:3", "1/1/2" }, // hizb outside the part: the part's quarter 2
        { "1", "5", "4", "1:1", "1/1/1" }, // neither: the part's first aya
        { " 1 ", "2", "1", "2:3", "1/2/1" }, // blanks round a number
        { "١", "٢", "٢", "2:5", "1/2/2" }, // Arabic-Indic digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        // 2:6 lies in 1/2/2 as well, so reaching 2:5 shows that the look-up goes to the quarter's
        // first aya and does not just stay where it is.
        ShellRoot::go(2, 6);
        b->ComboBox1->setCurrentText(QString::fromUtf8(c.p));
        b->ComboBox2->setCurrentText(QString::fromUtf8(c.h));
        b->ComboBox3->setCurrentText(QString::fromUtf8(c.q));
        b->AdvGlassButton15->click();
        EXPECT_EQ(at(), QString::fromUtf8(c.reached));
        EXPECT_EQ(b->ComboBox1->currentText() + u'/' + b->ComboBox2->currentText() + u'/'
                + b->ComboBox3->currentText(),
            QString::fromUtf8(c.lists));
    }
    // The dialogs are not cleared in the loop, so this covers the cases together: a fallback is
    // silent.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(Navigation, PartHizbQuarterBadInput)
{
    TFrmBrowser* b = FrmBrowser;
    struct Case {
        const char* what;
        QString p, h, q;
        bool message;
    };
    // Blank fields and a number whose part has no rows bring the message; text that cannot be read
    // as a number is ignored in silence. The last case has an existing part 1, yet its unreadable
    // hizb does not fall back to that part's first aya.
    const Case cases[] = {
        { "empty part", QString(), QStringLiteral("1"), QStringLiteral("1"), true },
        { "blank quarter", QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("  "), true },
        { "a part the data lacks", QStringLiteral("29"), QStringLiteral("57"), QStringLiteral("1"), true },
        { "a huge part", QStringLiteral("123456789012"), QStringLiteral("1"), QStringLiteral("1"), true },
        { "letters", QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("1"), false },
        { "far too long a number", QStringLiteral("1"), QStringLiteral("999999999999999999999999"),
            QStringLiteral("1"), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellRoot::go(2, 6);
        dialogs.clear();
        b->ComboBox1->setCurrentText(c.p);
        b->ComboBox2->setCurrentText(c.h);
        b->ComboBox3->setCurrentText(c.q);
        b->AdvGlassButton15->click();
        EXPECT_EQ(at(), QStringLiteral("2:6"));
        EXPECT_EQ(dialogs.texts(), c.message ? QStringList { inputError } : QStringList {});
    }
}

// A part holds two hizbs, so part p starts at hizb 2p-1 and hizb h lies in part (h+1)/2, rounded
// down. Editing one field sets the other by this rule, and an empty quarter becomes 1.
TEST_F(Navigation, EditingThePartOrHizbKeepsTheListsConsistent)
{
    TFrmBrowser* b = FrmBrowser;
    const auto lists = [b] {
        return b->ComboBox1->currentText() + u'/' + b->ComboBox2->currentText() + u'/'
            + b->ComboBox3->currentText();
    };
    b->ComboBox3->setCurrentText(QString());
    typeInto(b->ComboBox1->lineEdit(), QStringLiteral("7"));
    // 2*7-1 = 13, and the quarter emptied above is filled with 1.
    EXPECT_EQ(lists(), QStringLiteral("7/13/1"));
    typeInto(b->ComboBox2->lineEdit(), QStringLiteral("14"));
    // (14+1)/2 is 7 when rounded down, so the second hizb of part 7 keeps the part.
    EXPECT_EQ(lists(), QStringLiteral("7/14/1"));
    b->ComboBox3->setCurrentText(QStringLiteral("3"));
    typeInto(b->ComboBox2->lineEdit(), QStringLiteral("3"));
    EXPECT_EQ(lists(), QStringLiteral("2/3/3")); // a quarter that is set stays
    typeInto(b->ComboBox2->lineEdit(), QStringLiteral("1"));
    EXPECT_EQ(lists(), QStringLiteral("1/1/3"));
    // What is not a number changes nothing else.
    typeInto(b->ComboBox1->lineEdit(), QStringLiteral("x"));
    EXPECT_EQ(lists(), QStringLiteral("x/1/3"));
    // Nor does a part too large to have a first hizb.
    b->ComboBox1->setCurrentText(QStringLiteral("9000000000000000000"));
    // The text was set by program, so the handler is run by hand. The part still fits a signed
    // 64-bit integer, but twice it does not, so the hizb stays 1.
    b->ComboBox1Change();
    EXPECT_EQ(lists(), QStringLiteral("9000000000000000000/1/3"));
    // Choosing from the drop-down list is an edit as well.
    b->ComboBox1->setCurrentIndex(29);
    // Setting the index by program does not emit textActivated, so the test emits it. Index 29 is
    // part 30, whose first hizb is 2*30-1 = 59.
    emit b->ComboBox1->textActivated(b->ComboBox1->currentText());
    EXPECT_EQ(lists(), QStringLiteral("30/59/3"));
}

TEST_F(Navigation, GoToPanelIsDraggedByItsTitle)
{
    TFrmBrowser* b = FrmBrowser;
    b->MenuItem4->trigger();
    const QPoint start = b->Panel3->pos();
    QWidget* title = b->Label6;
    const QPoint grab(20, 10);
    // Positions are local to the title and are mapped to the screen at the moment of sending, so
    // they depend on where the panel stands by then.
    auto send = [title](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, title->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(title, &e);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    send(QEvent::MouseMove, grab + QPoint(-30, 25), Qt::LeftButton);
    // The title has moved with the panel, so this local point now maps a further (-30, 25) away on
    // the screen. The release must not move the panel again.
    send(QEvent::MouseButtonRelease, grab + QPoint(-30, 25), Qt::NoButton);
    EXPECT_EQ(b->Panel3->pos(), start + QPoint(-30, 25));
}

} // namespace
