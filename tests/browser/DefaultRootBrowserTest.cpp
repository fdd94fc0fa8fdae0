// The browser on the embedded default data root: the whole Quran walked by every route, the
// header checked against the division table read on its own.
#include "app/Forms.h"
#include "browser/BrowserDriver.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/RichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/SuraNames.h"
#include "store/TAllData.h"
#include "support/ScopedCurrentDir.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <array>
#include <gtest/gtest.h>

using namespace BrowserDriver;

namespace {

// TOVANEL_BINARY_DIR has to be a string literal, since the suffix is joined to it at compile time.
QString rootDir() { return QStringLiteral(TOVANEL_BINARY_DIR "/root"); }

using Division = std::array<int, 3>; // part, hizb, quarter

// Reads the division table through a Table of its own before the forms exist, so the expected
// values do not come from the browser under test. The helpers then compare three things: the
// current row of QrTable, the header labels, and this separate reading.
class DefaultRootBrowser : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    std::unique_ptr<ScopedCurrentDir> cwd;
    QMap<int, Division> divisions; // by aya id
    QList<std::pair<Division, int>> quarterStarts; // every quarter with the id of its first aya

    void SetUp() override
    {
        // A fatal failure here skips the test body but still runs TearDown, with no forms created
        // and cwd empty.
        ASSERT_TRUE(QFileInfo(rootDir() + "/data").isDir())
            << "no default data root; build it with scripts/build-root " TOVANEL_BINARY_DIR;
        Table parts;
        parts.setFolder(rootDir() + "/data");
        parts.setTableName(QStringLiteral("Parts Number.DAT"));
        parts.open();
        // No real division is 0/0/0, so the first row counts as the start of a quarter.
        Division last { 0, 0, 0 };
        for (int row = 0; row < parts.recordCount(); ++row) {
            const Division d { parts.valueAt(row, u"MainPart").toInt(),
                parts.valueAt(row, u"SubPart").toInt(), parts.valueAt(row, u"QuatrSubPart").toInt() };
            const int id = parts.valueAt(row, u"id").toInt();
            divisions[id] = d;
            // Rows have to come in aya order for this. While rows repeat 1/1/1 nothing is added
            // after the first; the first row with 1/1/2 adds that quarter with its own id.
            if (d != last)
                quarterStarts << std::pair { d, id };
            last = d;
        }
        // The forms live wholly inside this change of directory: they are created after it and
        // destroyed before cwd is reset.
        cwd = std::make_unique<ScopedCurrentDir>(rootDir());
        createForms();
        FrmBrowser->show();
        FrmBrowser->FormActivate();
    }
    void TearDown() override
    {
        // The forms are missing when SetUp stopped at its first check.
        if (FrmBrowser)
            destroyForms();
        cwd.reset();
    }

    static int currentId() { return TAllData::fieldText(AllData->QrTable, QStringLiteral("id")).toInt(); }
    static QString at()
    {
        return TAllData::fieldText(AllData->QrTable, QStringLiteral("SouraNum")) + u':'
            + TAllData::fieldText(AllData->QrTable, QStringLiteral("AyaNum"));
    }
    static QString shownDivision()
    {
        return FrmBrowser->DBText1->text() + u'/' + FrmBrowser->DBText2->text() + u'/'
            + FrmBrowser->DBText3->text();
    }
    // Same slashed form as shownDivision, so the two can be compared as strings.
    static QString text(const Division& d)
    {
        return QStringLiteral("%1/%2/%3").arg(d[0]).arg(d[1]).arg(d[2]);
    }
    // Setting the texts by code is not an edit by the reader, unlike typeInto. The button is
    // pressed only when all three boxes hold their values.
    static void goToDivision(const QString& p, const QString& h, const QString& q)
    {
        FrmBrowser->ComboBox1->setCurrentText(p);
        FrmBrowser->ComboBox2->setCurrentText(h);
        FrmBrowser->ComboBox3->setCurrentText(q);
        FrmBrowser->AdvGlassButton15->click();
    }
};

// Starts at the first aya and presses Next until id 6236, comparing the header at each stop. That
// makes 6235 steps, one fewer than the ayas.
TEST_F(DefaultRootBrowser, NextWalksTheWholeQuranWithTheHeaderRight)
{
    ASSERT_EQ(divisions.size(), 6236);
    TFrmBrowser* b = FrmBrowser;
    AllData->QrTable->first();
    int steps = 0;
    int mismatches = 0;
    for (;;) {
        const int id = currentId();
        const QString expected = text(divisions.value(id));
        // The count rises only on a mismatch, and only the first five are reported, so one
        // systematic error does not flood the log with thousands of lines. An id absent from the
        // table would be expected as 0/0/0.
        if (shownDivision() != expected && ++mismatches <= 5)
            ADD_FAILURE() << "aya id " << id << ": header " << shownDivision().toStdString() << ", data "
                          << expected.toStdString();
        if (id == 6236)
            break;
        b->NxtBtn->click();
        // Also ends the loop: if Next stood still or jumped, id 6236 might never be reached.
        ASSERT_EQ(currentId(), id + 1);
        ++steps;
    }
    EXPECT_EQ(steps, 6235);
    EXPECT_EQ(b->DBText5->text(), suraListName(114));
    // Next on the last aya stays there.
    b->NxtBtn->click();
    EXPECT_EQ(at(), QStringLiteral("114:6"));
}

TEST_F(DefaultRootBrowser, EveryQuarterIsReachedByTheGoToPanel)
{
    // 60 hizbs of four quarters each. Hizbs are numbered through the whole Quran, two to a part,
    // so part 3 holds hizbs 5 and 6.
    ASSERT_EQ(quarterStarts.size(), 240);
    for (const auto& [d, id] : quarterStarts) {
        goToDivision(QString::number(d[0]), QString::number(d[1]), QString::number(d[2]));
        ASSERT_EQ(currentId(), id) << text(d).toStdString();
        ASSERT_EQ(shownDivision(), text(d));
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(DefaultRootBrowser, PartHizbQuarterFallBacks)
{
    TFrmBrowser* b = FrmBrowser;
    // Hizb 5 lies in part 3: its second quarter begins at 2:263.
    goToDivision(QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("2"));
    EXPECT_EQ(at(), QStringLiteral("2:263"));
    EXPECT_EQ(shownDivision(), QStringLiteral("3/5/2"));
    // Hizb 5 is not in part 1: part 1's quarter 2, the second quarter of hizb 1.
    goToDivision(QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("2"));
    // Part 1 wins over the hizb that is not in it, and the boxes are rewritten to the division
    // really reached, 1/1/2.
    EXPECT_EQ(at(), QStringLiteral("2:26"));
    EXPECT_EQ(b->ComboBox1->currentText() + u'/' + b->ComboBox2->currentText() + u'/'
            + b->ComboBox3->currentText(),
        QStringLiteral("1/1/2"));
    // Part 7 alone: its first hizb.
    b->ComboBox3->setCurrentText(QString());
    // Typed, so that the other boxes react as to a reader: part 7 fills in hizb 13, which is 2 × 7
    // − 1, and the empty quarter becomes 1.
    typeInto(b->ComboBox1->lineEdit(), QStringLiteral("7"));
    EXPECT_EQ(b->ComboBox2->currentText(), QStringLiteral("13"));
    EXPECT_EQ(b->ComboBox3->currentText(), QStringLiteral("1"));
    // Hizb 14 is the second of part 7, so the part stays.
    typeInto(b->ComboBox2->lineEdit(), QStringLiteral("14"));
    EXPECT_EQ(b->ComboBox1->currentText(), QStringLiteral("7"));
    b->AdvGlassButton15->click();
    EXPECT_EQ(shownDivision(), QStringLiteral("7/14/1"));
    // A part the Quran does not have.
    goToDivision(QStringLiteral("31"), QStringLiteral("61"), QStringLiteral("1"));
    // Exactly one message in the whole test, so the fallbacks above raised none. The refused move
    // leaves the header where it was.
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("عذرا .. خطأ في المدخلات") });
    EXPECT_EQ(shownDivision(), QStringLiteral("7/14/1"));
}

TEST_F(DefaultRootBrowser, TabsAndPanelsShowTheDemonstrationContent)
{
    TFrmBrowser* b = FrmBrowser;
    // The first aya of the demonstration content has something of every kind.
    AllData->QrTable->first();
    for (int page = 0; page < b->AdvPageControl1->count(); ++page)
        EXPECT_TRUE(b->AdvPageControl1->isTabEnabled(page)) << page;
    EXPECT_TRUE(b->AdvGlassButton3->isEnabled());
    EXPECT_TRUE(b->AdvGlassButton8->isEnabled());
    // What the reader sees: each page in turn, then each panel and its switches.
    const auto shown = [b] {
        // findView can be null when no page or panel is searchable; the empty string then fails
        // the check instead of crashing the test.
        RichView* view = b->findView();
        return view ? view->plainText().trimmed() : QString();
    };
    for (int page = 0; page < b->AdvPageControl1->count(); ++page) {
        b->setActivePageIndex(page);
        EXPECT_FALSE(shown().isEmpty()) << page;
    }
    // The order matters: each radio button switches the view inside the panel opened by the button
    // before it, so it has to follow that button.
    const std::pair<QAbstractButton*, const char*> panelSteps[] = {
        { b->AdvGlassButton4, "RxDBRichEdit10" },
        { b->RadioButton6, "RxDBRichEdit9" },
        { b->AdvGlassButton3, "RxDBRichEdit11" },
        { b->AdvGlassButton8, "RxDBRichEdit13" },
        { b->RadioButton2, "RxDBRichEdit12" },
        { b->RadioButton3, "RxDBRichEdit14" },
    };
    for (const auto& [press, view] : panelSteps) {
        press->click();
        ASSERT_TRUE(b->findView());
        EXPECT_EQ(b->findView()->objectName(), QLatin1String(view));
        EXPECT_FALSE(shown().isEmpty()) << view;
    }
    b->AdvGlassButton9->click();

    // Past the demonstration content nothing is offered and no page is shown.
    goToDivision(QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("4"));
    // A refused division raises a message, so an empty list shows that the move was accepted
    // before the disabled tabs are checked.
    ASSERT_TRUE(dialogs.texts().isEmpty());
    for (int page = 0; page < b->AdvPageControl1->count(); ++page)
        EXPECT_FALSE(b->AdvPageControl1->isTabEnabled(page)) << page;
    EXPECT_EQ(b->activePageIndex(), -1);
    EXPECT_FALSE(b->AdvGlassButton3->isEnabled());
    EXPECT_FALSE(b->AdvGlassButton8->isEnabled());
}

TEST_F(DefaultRootBrowser, SuraListAndSuraAyaGoTo)
{
    TFrmBrowser* b = FrmBrowser;
    // Every sura by the list: its first aya, its name in the header.
    for (int sura = 1; sura <= 114; ++sura) {
        b->AdvGlassButton7->click();
        // Rows count from 0, so sura 36 is row 35. Selecting the row does not stand for the click,
        // which is called separately.
        b->JvgListBox1->setCurrentRow(sura - 1);
        b->JvgListBox1Click();
        ASSERT_EQ(at(), QStringLiteral("%1:1").arg(sura));
        ASSERT_EQ(b->DBText5->text(), suraListName(sura));
    }
    // Opened on sura 36, the list shows its name at the top, selected.
    b->MenuItem4->trigger();
    b->RxDBLookupCombo2->setValue(QStringLiteral("يس"));
    typeInto(b->Edit1, QStringLiteral("12"));
    b->AdvGlassButton14->click();
    EXPECT_EQ(at(), QStringLiteral("36:12"));
    b->AdvGlassButton7->click();
    EXPECT_EQ(b->JvgListBox1->currentRow(), 35);
    EXPECT_EQ(b->JvgListBox1->topRow(), 35);
    EXPECT_EQ(b->JvgListBox1->currentItem()->text(), QStringLiteral("يس"));
    b->AdvGlassButton7->click();

    // The second sura with aya 300: red, and aya 1 of that sura.
    b->MenuItem4->trigger();
    // The combo still holds the sura chosen earlier, so index 1 below is a real change to the
    // second sura.
    ASSERT_EQ(b->RxDBLookupCombo2->text(), QStringLiteral("يس"));
    b->RxDBLookupCombo2->setCurrentIndex(1);
    // Sura 2 has 286 ayas, so 300 is out of range. The browser goes to 2:1 and marks the field,
    // without a message, unlike the division panel. Enter is used here where the earlier go-to
    // pressed the button, so both ways are covered.
    typeInto(b->Edit1, QStringLiteral("300"));
    pressEnter(b->Edit1);
    EXPECT_EQ(at(), QStringLiteral("2:1"));
    EXPECT_TRUE(b->isMarkedWrong(b->Edit1));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
