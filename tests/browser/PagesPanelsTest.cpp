// The lower half of the browser on a small root: the page the reader chose across moves, the
// three panels and their switches, and the copy menu of the data-bound views.
#include "app/TFrmMain.h"
#include "browser/BrowserDriver.h"
#include "browser/TFrmBrowser.h"
#include "platform/richtext/CopyMenu.h"
#include "platform/richtext/DBRichView.h"
#include "platform/widgets/CalmPanel.h"
#include "platform/widgets/DraggablePanel.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/PageControl.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "store/TAllData.h"
#include "support/ShellRoot.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace BrowserDriver;

namespace {

// Unlike a fixture with SetUp(), this leaves the start to the test, because the rows differ from
// test to test and are added first.
class PagesPanels : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    ShellRoot shell;

    // Call it after the shell.add() lines. A test that needs something done between the start and
    // the first show calls shell.start() itself.
    void start()
    {
        shell.start();
        FrmBrowser->show();
        FrmBrowser->FormActivate();
    }
};

TEST_F(PagesPanels, ThePageTheReaderPressesIsTheOneReturnedTo)
{
    // 2:1 has grammar and hadith; 2:2 readings and grammar; 2:3 readings only.
    shell.add(QStringLiteral("InfoLink.DAT"),
        { { "id", 4 }, { "Had_", QStringLiteral("حديث") }, { "Erab_", QStringLiteral("إعراب") } });
    shell.add(QStringLiteral("InfoLink.DAT"), { { "id", 5 }, { "Erab_", QStringLiteral("إعراب") } });
    shell.add(QStringLiteral("Quraat.DAT"), { { "Id", 5 }, { "Quraat", QStringLiteral("قراءة") } });
    shell.add(QStringLiteral("Quraat.DAT"), { { "Id", 6 }, { "Quraat", QStringLiteral("قراءة") } });
    start();
    TFrmBrowser* b = FrmBrowser;
    const int grammar = b->pageIndexOf(b->AdvTabSheet6);
    ShellRoot::go(2, 1);
    // A press on the tab is what sets LastChosenPage; the moves below must come back to that page
    // and leave the value as it is.
    clickTab(b->AdvPageControl1, grammar);
    EXPECT_EQ(b->activePageIndex(), grammar);
    EXPECT_EQ(b->LastChosenPage, grammar);

    ShellRoot::go(2, 2);
    // 2:2 has readings too, so the page stays because it was chosen and not because it is the one
    // with data.
    EXPECT_EQ(b->activePageIndex(), grammar);
    // Without grammar the readings handler still returns to it, its tab disabled.
    ShellRoot::go(2, 3);
    EXPECT_EQ(b->activePageIndex(), grammar);
    EXPECT_FALSE(b->AdvPageControl1->isTabEnabled(grammar));
    // A disabled tab cannot be chosen by a press.
    clickTab(b->AdvPageControl1, b->pageIndexOf(b->AdvTabSheet3));
    // At 2:3 just the readings have data, so the tab pressed here is disabled and the remembered
    // page must survive the press.
    EXPECT_EQ(b->LastChosenPage, grammar);
    // Nothing at all: no page.
    ShellRoot::go(2, 4);
    EXPECT_EQ(b->activePageIndex(), -1);
}

TEST_F(PagesPanels, EachPanelHidesTheOthersTheGoToPanelAndTheSuraList)
{
    shell.add(QStringLiteral("InfoLink.DAT"),
        { { "id", 1 }, { "Shaz_", QStringLiteral("شاذة") }, { "Shatbia_", QStringLiteral("بيت") } });
    start();
    TFrmBrowser* b = FrmBrowser;
    // The button that opens a panel, with the panel it opens.
    const std::pair<QAbstractButton*, QWidget*> openers[] = {
        { b->AdvGlassButton4, b->Panel4 },
        { b->AdvGlassButton3, b->Panel1 },
        { b->AdvGlassButton8, b->Panel2 },
    };
    for (const auto& [button, panel] : openers) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Everything that the click should hide is shown beforehand; otherwise the checks would
        // pass on panels that were hidden anyway. The casts give the braced list a single element
        // type.
        for (QWidget* p : { static_cast<QWidget*>(b->Panel4), static_cast<QWidget*>(b->Panel1),
                 static_cast<QWidget*>(b->Panel2) })
            p->show();
        // This order matters: opening the go-to panel hides the sura list, so the list has to be
        // opened after it.
        b->MenuItem4->trigger();
        b->AdvGlassButton7->click();
        button->click();
        EXPECT_FALSE(panel->isHidden());
        EXPECT_TRUE(isInFront(panel));
        for (QWidget* other : { static_cast<QWidget*>(b->Panel4), static_cast<QWidget*>(b->Panel1),
                 static_cast<QWidget*>(b->Panel2), static_cast<QWidget*>(b->Panel3),
                 static_cast<QWidget*>(b->JvgListBox1) }) {
            if (other != panel) {
                EXPECT_TRUE(other->isHidden()) << other->objectName().toStdString();
            }
        }
    }
    for (auto [close, panel] : { std::pair { b->AdvGlassButton5, static_cast<QWidget*>(b->Panel4) },
             std::pair { b->AdvGlassButton6, static_cast<QWidget*>(b->Panel1) },
             std::pair { b->AdvGlassButton9, static_cast<QWidget*>(b->Panel2) } }) {
        // Shown directly, so the close button is tested without relying on the button that opens
        // the panel.
        panel->show();
        close->click();
        EXPECT_TRUE(panel->isHidden());
    }
}

TEST_F(PagesPanels, RadioSwitchesBringTheirViewToTheFrontAndSetThePoem)
{
    shell.add(QStringLiteral("InfoLink.DAT"),
        { { "id", 1 }, { "Shatbia_", QStringLiteral("بيت الشاطبية") },
            { "Tayppa_", QStringLiteral("بيت الطيبة") }, { "Dorra_", QStringLiteral("بيت الدرة") } });
    // The sura's information is keyed by its name and not by an aya id, so the name must match the
    // one the browser has for sura 1.
    shell.add(QStringLiteral("SourInfo.DAT"),
        { { "SouraName", QStringLiteral("الفاتحة") }, { "Information", QStringLiteral("معلومات") },
            { "Soura_aims", QStringLiteral("أغراض") } });
    start();
    TFrmBrowser* b = FrmBrowser;
    b->AdvGlassButton8->click();
    EXPECT_TRUE(isInFront(b->RxDBRichEdit13));
    // The poem panel opens with RadioButton1's view in front and its code set, before a radio is
    // clicked.
    EXPECT_EQ(b->PoemCode, QStringLiteral("100"));
    // Starts with RadioButton3 because RadioButton1 is already the choice on opening; in this
    // order each click is a real change. The view numbers do not run with the codes: 100 is view
    // 13, 200 is view 12, 300 is view 14.
    const std::tuple<QRadioButton*, DBRichView*, const char*> poems[] = {
        { b->RadioButton3, b->RxDBRichEdit14, "300" },
        { b->RadioButton2, b->RxDBRichEdit12, "200" },
        { b->RadioButton1, b->RxDBRichEdit13, "100" },
    };
    for (const auto& [radio, view, code] : poems) {
        radio->click();
        EXPECT_TRUE(isInFront(view)) << code;
        EXPECT_EQ(b->PoemCode, QString::fromLatin1(code));
    }
    b->RadioButton3->click();
    EXPECT_EQ(b->RxDBRichEdit14->plainText(), QStringLiteral("بيت الدرة"));

    b->AdvGlassButton4->click();
    // The sura panel opens on the Information text; RadioButton6 brings the aims forward and
    // RadioButton5 goes back.
    EXPECT_TRUE(isInFront(b->RxDBRichEdit10));
    EXPECT_EQ(b->RxDBRichEdit10->plainText(), QStringLiteral("معلومات"));
    b->RadioButton6->click();
    EXPECT_TRUE(isInFront(b->RxDBRichEdit9));
    EXPECT_EQ(b->RxDBRichEdit9->plainText(), QStringLiteral("أغراض"));
    b->RadioButton5->click();
    EXPECT_TRUE(isInFront(b->RxDBRichEdit10));
}

TEST_F(PagesPanels, SwitchingAPanelsViewsAddsNothingToThePanel)
{
    start();
    TFrmBrowser* b = FrmBrowser;
    b->AdvGlassButton4->click();
    // findChildren() searches the whole tree below the panel, so a widget added at a deeper level
    // is counted too.
    const auto childCount = [](const QWidget* panel) { return panel->findChildren<QWidget*>().size(); };
    // The poem panel is counted before it is first opened, so opening it must not add widgets
    // either.
    const auto sura = childCount(b->Panel4), poems = childCount(b->Panel2);
    // Switching back and forth three times makes a widget left behind by a switch show in the
    // count.
    for (int i = 0; i < 3; ++i) {
        b->RadioButton6->click();
        b->RadioButton5->click();
    }
    b->AdvGlassButton8->click();
    for (int i = 0; i < 3; ++i) {
        b->RadioButton2->click();
        b->RadioButton1->click();
    }
    EXPECT_EQ(childCount(b->Panel4), sura);
    EXPECT_EQ(childCount(b->Panel2), poems);
}

TEST_F(PagesPanels, CopyMenuOnEveryDataViewOpensBesideThePress)
{
    shell.add(QStringLiteral("InfoLink.DAT"),
        { { "id", 1 }, { "Had_", QStringLiteral("حديث شريف للتجربة") } });
    start();
    TFrmBrowser* b = FrmBrowser;
    // Guards the loop below: a view dropped from dataViews() would otherwise go untested without a
    // failure.
    ASSERT_EQ(b->dataViews().size(), 14);
    for (DBRichView* view : b->dataViews()) {
        SCOPED_TRACE(view->objectName().toStdString());
        pressOn(view->viewport(), QPoint(30, 12), Qt::RightButton);
        EXPECT_EQ(b->copyView(), view);
        EXPECT_TRUE(b->pm1->isVisible());
        // MenuItem7 copies the selection, and nothing is selected in these views.
        EXPECT_FALSE(b->MenuItem7->isEnabled());
        EXPECT_EQ(b->pm1->pos(), b->copyMenuPosition(QPoint(30, 12)));
        // Closed before the next view, so that the visible menu there comes from that view's own
        // press.
        b->pm1->hide();
    }
    // The position counts from the main window and the page control, not the view.
    EXPECT_EQ(b->copyMenuPosition(QPoint(30, 12)) - b->copyMenuPosition(QPoint(0, 0)), QPoint(30, 12));

    // A left press opens nothing.
    pressOn(b->RxDBRichEdit4->viewport(), QPoint(30, 12), Qt::LeftButton);
    // This also relies on RxDBRichEdit14 being last in dataViews(); a new order there changes the
    // expected view.
    EXPECT_EQ(b->copyView(), b->RxDBRichEdit14); // still the view of the last right press
    EXPECT_FALSE(b->pm1->isVisible());
}

TEST_F(PagesPanels, CopyAllPutsThePlainTextOnTheClipboardAndKeepsTheCaret)
{
    shell.add(QStringLiteral("InfoLink.DAT"),
        { { "id", 1 }, { "Had_", QStringLiteral("حديث شريف\r\nللتجربة") } });
    start();
    TFrmBrowser* b = FrmBrowser;
    DBRichView* view = b->RxDBRichEdit2;
    // The stored CR LF counts as one line break in the view, and the copy below gives the same
    // single \n.
    ASSERT_EQ(view->plainText(), QStringLiteral("حديث شريف\nللتجربة"));

    // Blanks alone are not a selection worth copying.
    view->setSelection(4, 1);
    pressOn(view->viewport(), QPoint(10, 10), Qt::RightButton);
    EXPECT_FALSE(b->MenuItem7->isEnabled());
    b->pm1->hide();

    // Offsets count from 0: the first word takes 0-3, the blank is 4 and the second word is 5-8,
    // so start 5 with length 4 selects exactly that word.
    view->setSelection(5, 4);
    pressOn(view->viewport(), QPoint(10, 10), Qt::RightButton);
    ASSERT_TRUE(b->MenuItem7->isEnabled());
    b->MenuItem7->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("شريف"));
    b->pm1->hide();

    // A bare caret inside the second word. Copying the whole text must not leave it selected or
    // move the caret from 7.
    view->setSelStart(7);
    pressOn(view->viewport(), QPoint(10, 10), Qt::RightButton);
    b->MenuItem6->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("حديث شريف\nللتجربة"));
    EXPECT_EQ(view->selStart(), 7);
    EXPECT_EQ(view->selLength(), 0);
    b->pm1->hide();
}

TEST_F(PagesPanels, FirstShownCentredOnTheMainWindowThenKeepsItsPlace)
{
    // Not start(), which would show the browser at once: FrmMain has to be moved before that first
    // show.
    shell.start();
    FrmMain->move(120, 40);
    FrmBrowser->show();
    // Centring gives FrmMain's own corner when the two windows are equally large, so a change of
    // either size changes this value.
    EXPECT_EQ(FrmBrowser->pos(), QPoint(120, 40));
    FrmBrowser->hide();
    // Moved while hidden, so that a second centring on show would be seen as a return to (120,
    // 40).
    FrmBrowser->move(300, 40);
    FrmBrowser->show();
    EXPECT_EQ(FrmBrowser->pos(), QPoint(300, 40));
}

TEST_F(PagesPanels, ClosingTheWindowEndsRecitationAndHidesTheSuraPanel)
{
    start();
    TFrmBrowser* b = FrmBrowser;
    b->AdvGlassButton4->click();
    // Enabled by hand to stand for a recitation under way, without playing sound; closing the
    // window must disable both again.
    b->btn2->setEnabled(true);
    b->btn3->setEnabled(true);
    b->CloseButton->click();
    EXPECT_TRUE(b->isHidden());
    EXPECT_TRUE(b->Panel4->isHidden());
    EXPECT_FALSE(b->btn2->isEnabled());
    EXPECT_FALSE(b->btn3->isEnabled());
}

} // namespace
