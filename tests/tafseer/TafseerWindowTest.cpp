// The tafseer window driven through its controls: the bands and their strip, the steps
// through the ayas, the collected tafseer, the header double-click, the find and the copy menus.
#include "browser/TFrmBrowser.h"
#include "platform/richtext/CopyMenu.h"
#include "platform/richtext/DBRichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/Band.h"
#include "platform/widgets/BandContainer.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "search/FindInRichText.h"
#include "store/TAllData.h"
#include "tafseer/TDM.h"
#include "tafseer/TFormTfsseer.h"
#include "tafseer/TafseerRoot.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

class TafseerWindow : public ::testing::Test {
protected:
    // Declared before shell and so destroyed after it, which keeps the dialogs scripted until the
    // windows are gone.
    ScriptedDialogs dialogs;
    TafseerRoot shell;
    TFormTfsseer* w = nullptr;

    void SetUp() override
    {
        // The find position is kept outside the window, so without this a find could go on from
        // where an earlier test stopped.
        resetFindPosition();
        // Only works 1, 2, 3 and 5 get a folder; the tests count on the others failing to open
        // without a word. The passages of work 1 meet between 2:5 and 2:6, so a few steps from 2:3
        // cross into the next one.
        shell.work(1, { { 1, 1, 7 }, { 2, 1, 5 }, { 2, 6, 10 }, { 36, 6, 10 } });
        shell.work(2, { { 1, 1, 7 }, { 2, 1, 10 } });
        // The searched word stands at 4 and 12 here and first at 14 in work 5, so a find position
        // tells which work was searched and whether the search began anew.
        shell.work(3, { { 2, 1, 10, QStringLiteral("أول كلمة ثم كلمة") } });
        shell.work(5, { { 2, 1, 10, QStringLiteral("في هذا الموضع كلمة واحدة ثم كلمة") } });
        shell.start();
        TafseerRoot::go(2, 3);
        w = TafseerRoot::window();
    }

    // Enters the text view of work n as the reader does, by pressing in it.
    void enter(int n)
    {
        DBRichView* view = w->textView(n);
        press(view, Qt::LeftButton, QPoint(10, 10));
        if (QApplication::focusWidget() != view) // a window without the focus gets no focus event
            view->setFocus();
        // In a helper a failed ASSERT returns from the helper alone; the calling test is marked as
        // failed but runs on.
        ASSERT_EQ(w->CurrentBand, QStringLiteral("Band%1").arg(n));
    }
    static void press(RichView* view, Qt::MouseButton button, const QPoint& at)
    {
        // The events go to the viewport because a scroll area takes its mouse input there. The
        // press lists the button among those held and the release lists none, as real input does.
        QMouseEvent down(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), button, button,
            Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), button,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &up);
    }
    QList<Band*> order() const { return w->RAScrollMax1->bands(); }
    void find(const QString& query)
    {
        // An unchanged query is left alone, so that repeating a find is nothing but another click.
        if (w->Edit12->text() != query)
            w->Edit12->setText(query);
        w->AdvGlowButton8->click();
    }
};

TEST_F(TafseerWindow, TheCommandShowsTheCollectedTafseerWithEveryBandClosedAndNoWorkOpen)
{
    EXPECT_FALSE(DM->TCollect->isOpen());
    TafseerRoot::openWindow();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(DM->TCollect->isOpen());
    EXPECT_EQ(w->RxRichEdit1->plainText(), TafseerRoot::collected(2, 3));
    EXPECT_EQ(w->Label48->text(), QStringLiteral("سورة البقرة ... الآية 3"));
    EXPECT_EQ(w->size(), QSize(800, 600));
    for (int n = 1; n <= TFormTfsseer::workCount; ++n) {
        EXPECT_FALSE(w->band(n)->isExpanded()) << n;
        EXPECT_FALSE(DM->work(n)->isOpen()) << n;
        EXPECT_EQ(w->band(n)->caption(), TFormTfsseer::workCaption(n));
        // Work 14 still has 165, while work 15 has 200 like work 1.
        EXPECT_EQ(w->band(n)->expandedHeight(), n == 1 || n >= 15 ? 200 : 165) << n;
    }
    EXPECT_EQ(w->band(10)->caption(), QStringLiteral(" ( تفسير النسفي ( النسفي"));
    // The counter begins well above 0 so that down presses have room; each press changes it by
    // one.
    EXPECT_EQ(w->UpDown1->position(), 1000);
    EXPECT_EQ(w->TrackBar2->value(), 200);
    EXPECT_TRUE(w->AdvOfficeRadioButton1->isChecked());
}

TEST_F(TafseerWindow, NextMovesHeadingAndCollectedTextWhileOpenWorksKeepTheirPassage)
{
    TafseerRoot::openWindow();
    w->RAScrollMaxBand1->captionButton()->click();
    EXPECT_EQ(w->Label28->text(), QStringLiteral("سورة البقرة  (الآية من 1-5)"));
    // Three steps from 2:3 lead to 2:6, which lies outside the passage 1-5 on show. The heading
    // and the collected text follow at once, and the work only on the command.
    for (int i = 0; i < 3; ++i)
        w->NxtBtn->click();
    EXPECT_EQ(w->Label48->text(), QStringLiteral("سورة البقرة ... الآية 6"));
    EXPECT_EQ(w->RxRichEdit1->plainText(), TafseerRoot::collected(2, 6));
    EXPECT_EQ(w->Label28->text(), QStringLiteral("سورة البقرة  (الآية من 1-5)"));
    w->AdvGlowButton6->click();
    EXPECT_EQ(w->Label28->text(), QStringLiteral("سورة البقرة  (الآية من 6-10)"));
    EXPECT_EQ(w->RxDBRichEdit9->plainText(), QStringLiteral("تفسير 2:6-10"));
    w->PriorBtn->click();
    EXPECT_EQ(w->RxRichEdit1->plainText(), TafseerRoot::collected(2, 5));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(TafseerWindow, WhileHiddenAMoveEmptiesTheCollectedViewAndTheCommandFillsItAgain)
{
    TafseerRoot::openWindow();
    w->CloseButton->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->RxRichEdit1->plainText(), TafseerRoot::collected(2, 3)); // kept until a move
    // The step goes through the browser because the tafseer window is hidden. It moves the aya to
    // 2:4 and empties the view instead of filling it.
    FrmBrowser->NxtBtnClick();
    EXPECT_EQ(w->RxRichEdit1->plainText(), QString());
    TafseerRoot::openWindow();
    EXPECT_EQ(w->RxRichEdit1->plainText(), TafseerRoot::collected(2, 4));
}

TEST_F(TafseerWindow, BeforeAnyViewIsEnteredTheStripAndTheWorksMenuDoNothing)
{
    TafseerRoot::openWindow();
    const QList<Band*> start = order();
    // No view has been entered, so there is no current band for the slider to size or for the
    // arrows to move.
    w->TrackBar2->setValue(485);
    w->UpDown1->pressDown();
    w->UpDown1->pressDown();
    EXPECT_EQ(order(), start);
    // Each press is still counted, 1000 - 2 = 998, although no band moved.
    EXPECT_EQ(w->UpDown1->position(), 998);
    EXPECT_EQ(w->RAScrollMaxBand1->expandedHeight(), 200);
    // The event is sent straight to the viewport and so arrives although the band is collapsed. It
    // must not make that band current, or the menu would open.
    press(w->RxDBRichEdit9, Qt::RightButton, QPoint(5, 5)); // a collapsed band's view
    EXPECT_EQ(w->CopyTarget, nullptr);
    EXPECT_FALSE(w->PopupMenu2->isVisible());
}

TEST_F(TafseerWindow, TheSliderSizesTheCurrentBandAndShowsEachBandsOwnHeight)
{
    TafseerRoot::openWindow();
    w->RAScrollMaxBand1->captionButton()->click();
    w->RAScrollMaxBand2->captionButton()->click();
    enter(2);
    // Entering a view sets the slider to that band's height, here from its starting 200 to 165.
    EXPECT_EQ(w->TrackBar2->value(), 165);
    w->TrackBar2->setValue(485);
    EXPECT_EQ(w->RAScrollMaxBand2->height(), 485);
    enter(1);
    EXPECT_EQ(w->TrackBar2->value(), 200);
    w->TrackBar2->setValue(55);
    EXPECT_EQ(w->RAScrollMaxBand1->bandHeight(), 55);
    enter(2);
    // Entering band 1 moved the slider to 200 and the next line to 55. Band 2 still has 485, so
    // neither change reached a band that was not current.
    EXPECT_EQ(w->TrackBar2->value(), 485);
    enter(1);
    EXPECT_EQ(w->TrackBar2->value(), 55);
    // Closed and opened again, the band comes back at the height it was given.
    w->RAScrollMaxBand1->captionButton()->click();
    w->RAScrollMaxBand1->captionButton()->click();
    EXPECT_EQ(w->RAScrollMaxBand1->bandHeight(), 55);
}

TEST_F(TafseerWindow, TheArrowsMoveTheCurrentBandWithinTheStackAndTheCounterLimits)
{
    TafseerRoot::openWindow();
    Band* first = w->RAScrollMaxBand1;
    first->captionButton()->click();
    enter(1);
    // The press cannot move the band but counts all the same, to 1001; the down press that follows
    // moves it and brings the counter back to 1000.
    w->UpDown1->pressUp(); // already on top
    EXPECT_EQ(first->place(), 0);
    w->UpDown1->pressDown();
    EXPECT_EQ(first->place(), 1);
    EXPECT_EQ(order().at(0), w->RAScrollMaxBand2);

    // The counter is back at 1000: 1000 more down presses still move, then no more.
    EXPECT_EQ(w->UpDown1->position(), 1000);
    for (int i = 0; i < 1000; ++i)
        w->UpDown1->pressDown();
    EXPECT_EQ(w->UpDown1->position(), 0);
    // The band reaches the bottom long before the thousand presses are over; the remaining ones
    // only lower the counter.
    EXPECT_EQ(first->place(), TFormTfsseer::workCount - 1); // and down on the bottom stays
    first->setPlace(0);
    // At 0 a down press is refused even though the band, put back on top, has the whole stack
    // below it.
    w->UpDown1->pressDown();
    EXPECT_EQ(first->place(), 0);
    EXPECT_EQ(w->UpDown1->position(), 0);
    // The up press moves nothing but raises the counter to 1, which buys just one down press: it
    // moves the band to place 1 and the next is refused.
    w->UpDown1->pressUp();
    w->UpDown1->pressDown();
    EXPECT_EQ(first->place(), 1);
    w->UpDown1->pressDown();
    EXPECT_EQ(first->place(), 1);
}

TEST_F(TafseerWindow, OpenAllAfterReorderingOpensEveryWorkAndMakesWorkOneCurrent)
{
    TafseerRoot::openWindow();
    w->RAScrollMaxBand1->captionButton()->click();
    enter(1);
    for (int i = 0; i < 5; ++i)
        w->UpDown1->pressDown();
    // Closes every band. Their order stays, which the place 5 expected further down depends on.
    w->AdvGlowButton1->click();
    for (int n = 1; n <= TFormTfsseer::workCount; ++n)
        ASSERT_FALSE(w->band(n)->isExpanded());
    // Moved away from the top so that the return to 0 on opening all can be seen.
    w->RAScrollMax1->setScrollPosition(300);

    w->AdvGlowButton2->click();
    EXPECT_EQ(w->RAScrollMaxBand1->place(), 5);
    EXPECT_EQ(w->CurrentBand, QStringLiteral("Band1"));
    EXPECT_EQ(w->RAScrollMax1->scrollPosition(), 0);
    for (int n = 1; n <= TFormTfsseer::workCount; ++n) {
        EXPECT_TRUE(w->band(n)->isExpanded()) << n;
        // A band expands whether or not its work can be opened, so the two are checked apart.
        EXPECT_EQ(DM->work(n)->isOpen(), n == 1 || n == 2 || n == 3 || n == 5)
            << n; // the others have no folder
    }
    EXPECT_EQ(w->Label29->text(), QStringLiteral("سورة البقرة  (الآية من 1-10)"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(TafseerWindow, DoubleClickOnAHeaderGoesToThePassagesFirstAyaAndHidesTheWindow)
{
    TafseerRoot::openWindow();
    // sendEvent delivers at once, so the jump is over when the lambda returns.
    auto doubleClick = [](QLabel* label) {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &e);
    };
    struct Case {
        QString header;
        int sura, aya;
    };
    const QString yaSin = TafseerRoot::suraName(36);
    const Case cases[] = {
        { QStringLiteral("سورة ") + yaSin + QStringLiteral("  (الآية ") + "7" + ")", 36, 7 },
        { QStringLiteral("سورة ") + yaSin + QStringLiteral("  (الآية من ") + "6" + "-" + "10" + ")", 36, 6 },
        { QStringLiteral("سورة البقرة  (الآية من 1-5)"), 2, 1 },
    };
    for (const Case& c : cases) {
        // Starting from 1:1 makes every case a real move, since none of them expects that aya. The
        // window is shown again because the case before has hidden it.
        TafseerRoot::go(1, 1);
        w->show();
        // The text is written straight into the label, so the jump has to read its target from the
        // header text. From "6-10" it takes the first number, 6.
        w->Label40->setText(c.header);
        doubleClick(w->Label40);
        EXPECT_EQ(AllData->CurrentSouraNum, c.sura) << c.header.toStdString();
        EXPECT_EQ(AllData->CurrentAyaNum, c.aya) << c.header.toStdString();
        EXPECT_FALSE(w->isVisible());
    }

    // A sura that is not in the Quran table: nothing moves, the window still hides.
    TafseerRoot::go(1, 3);
    w->show();
    // This sura is none of the three in the small root, so the header can be read but its aya is
    // not found.
    w->Label40->setText(QStringLiteral("سورة الكهف  (الآية 3)"));
    doubleClick(w->Label40);
    EXPECT_EQ(AllData->CurrentSouraNum, 1);
    EXPECT_EQ(AllData->CurrentAyaNum, 3);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // A label that never showed a passage holds no aya: reported, and the window stays.
    w->show();
    // The failure lies in reading the label, before any move: one message appears, and the aya
    // stays at 1:3 from the case before.
    doubleClick(w->Label41);
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(AllData->CurrentAyaNum, 3);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(TafseerWindow, TheFindInTheCurrentWorkStartsAgainInEachOtherWork)
{
    TafseerRoot::openWindow();
    w->RAScrollMaxBand3->captionButton()->click();
    w->RAScrollMaxBand5->captionButton()->click();
    w->AdvOfficeRadioButton2->click();
    const QString word = QStringLiteral("كلمة");

    // Entering a view makes its work the current one, which is the one this choice of the find
    // searches.
    enter(3);
    find(word);
    EXPECT_EQ(w->RxDBRichEdit11->selStart(), 4);
    find(word);
    // The second find in the same work goes on after the match at 4 and reaches the one at 12.
    EXPECT_EQ(w->RxDBRichEdit11->selStart(), 12);
    enter(5);
    find(word);
    EXPECT_EQ(w->RxDBRichEdit13->selStart(), 14);
    EXPECT_EQ(w->LastSearchedBand, QStringLiteral("Band5"));
    enter(3);
    find(word);
    // Back in work 3 the find begins from the top again, at 4, because the last work searched was
    // 5.
    EXPECT_EQ(w->RxDBRichEdit11->selStart(), 4);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // The collected tafseer: no match brings the question; a blank query nothing at all.
    w->AdvOfficeRadioButton1->click();
    // The answer is queued before the find, since the question comes up within the click.
    // Answering no leaves it at one question.
    dialogs.queueAnswer(false);
    find(word);
    EXPECT_EQ(dialogs.texts(), QStringList { findRestartQuestion() });
    find(QStringLiteral("   "));
    // Still the one text from before: the blank query neither searched nor asked.
    EXPECT_EQ(dialogs.texts().size(), 1);
    w->Edit12->setText(QStringLiteral("مجمع"));
    QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The return key in the query field starts the find just as the button does. The query is set
    // directly here because the find helper would click.
    QApplication::sendEvent(w->Edit12, &enterKey);
    EXPECT_EQ(w->RxRichEdit1->selectedText(), QStringLiteral("مجمع"));
}

TEST_F(TafseerWindow, TheFindFoldsTheLetterFormsInBothChoicesWhenTheReaderChoseIt)
{
    TafseerRoot::openWindow();
    w->RAScrollMaxBand3->captionButton()->click();
    enter(3);
    // Work 3 and the collected text of 2:3 are the texts searched. A query is tried with the
    // setting off and on where folding changes the result: "كلمه" finds nothing without it and
    // "كلمة" at 4 with it.
    const struct {
        const char* what;
        QRadioButton* choice;
        RichView* view;
        QString query;
        bool fold;
        int at; // -1: the question
        QString selected;
    } cases[] = {
        { "current work, heh for teh marbuta, off", w->AdvOfficeRadioButton2, w->RxDBRichEdit11,
            QStringLiteral("كلمه"), false, -1, {} },
        { "current work, heh for teh marbuta, on", w->AdvOfficeRadioButton2, w->RxDBRichEdit11,
            QStringLiteral("كلمه"), true, 4, QStringLiteral("كلمة") },
        { "current work, a wasla, on", w->AdvOfficeRadioButton2, w->RxDBRichEdit11, QStringLiteral("ٱول"),
            true, 0, QStringLiteral("أول") },
        // Off, as before: the find passes over the tatweel, the length correction does not.
        { "collected, a tatweel, off", w->AdvOfficeRadioButton1, w->RxRichEdit1, QStringLiteral("مجـمع"),
            false, 0, QStringLiteral("مجمع 2:3") },
        { "collected, a tatweel, on", w->AdvOfficeRadioButton1, w->RxRichEdit1, QStringLiteral("مجـمع"), true,
            0, QStringLiteral("مجمع") },
    };
    for (const auto& c : cases) {
        // The setting is written while the window is open, so the find has to read it afresh each
        // time for these cases to pass.
        QSettings().setValue(QStringLiteral("search/fold"), c.fold);
        c.choice->click();
        // Without this a case would go on from the match of the one before, and an expected
        // position of 0 could not be met.
        resetFindPosition();
        dialogs.clear();
        // Only a case without a match brings the question, so only then is an answer queued.
        if (c.at < 0)
            dialogs.queueAnswer(false);
        find(c.query);
        EXPECT_EQ(dialogs.texts().size(), c.at < 0 ? 1 : 0) << c.what;
        if (c.at >= 0) {
            EXPECT_EQ(c.view->selStart(), c.at) << c.what;
            // For the tatweel the position is 0 either way and the selection alone tells the two
            // apart: four letters with folding on, and the eight characters of "مجمع 2:3" with it
            // off.
            EXPECT_EQ(c.view->selectedText(), c.selected) << c.what;
        }
    }
    // QSettings outlives the test, so the key is removed to let later finds start from the
    // default.
    QSettings().remove(QStringLiteral("search/fold"));
}

TEST_F(TafseerWindow, CopyMenusServeTheCurrentWorkAndTheCollectedView)
{
    TafseerRoot::openWindow();
    w->RAScrollMaxBand2->captionButton()->click();
    w->RAScrollMaxBand3->captionButton()->click();
    enter(3);
    DBRichView* three = w->RxDBRichEdit11;
    // A selection that is not empty, so that the menu entry checked below is enabled.
    three->setSelection(0, 3);
    // A press on another band's view still serves the current band's view.
    w->RxDBRichEdit10MouseDown(w->RxDBRichEdit10, Qt::RightButton, QPoint(20, 30));
    EXPECT_EQ(w->CopyTarget, three);
    EXPECT_TRUE(w->MenuItem2->isEnabled());
    EXPECT_TRUE(w->PopupMenu2->isVisible());
    // Taken from band 3, the current one, and not from band 2, whose view is passed as the sender:
    // the menu is placed by the band it serves.
    const int bandTop = w->RAScrollMaxBand3->mapTo(w->RAScrollMax1, QPoint()).y();
    // The expected place adds up the offsets of the window, the two panels and the band, then the
    // press at 20,30 and a fixed shift of 15,80.
    EXPECT_EQ(w->PopupMenu2->pos(),
        QPoint(w->x() + w->PnlTfsseer->x() + w->Panel29->x() + 20 + 15,
            w->y() + w->PnlTfsseer->y() + w->Panel29->y() + bandTop + 30 + 80));
    w->PopupMenu2->hide();
    w->MenuItem1->trigger();
    // The whole passage is copied although only three characters were selected; afterwards the
    // selection is gone and the cursor is at 0.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("أول كلمة ثم كلمة"));
    EXPECT_EQ(three->selLength(), 0);
    EXPECT_EQ(three->selStart(), 0);

    // Sets a cursor without a selection, the case in which there is nothing selected to copy.
    w->RxRichEdit1->setSelStart(2);
    press(w->RxRichEdit1, Qt::RightButton, QPoint(40, 12));
    EXPECT_FALSE(w->N2->isEnabled());
    EXPECT_EQ(w->PopupMenu1->pos(),
        QPoint(w->x() + w->PnlTfsseer->x() + 40 + 5, w->y() + w->PnlTfsseer->y() + 12));
    w->PopupMenu1->hide();
    w->RxRichEdit1->setSelection(0, 4);
    // The entry is enabled or disabled as the menu opens, so a new press is needed after the
    // selection has changed.
    press(w->RxRichEdit1, Qt::RightButton, QPoint(40, 12));
    EXPECT_TRUE(w->N2->isEnabled());
    w->PopupMenu1->hide();
    w->N2->trigger();
    // Only the four selected characters arrive, not the rest of "مجمع 2:3".
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("مجمع"));
}

} // namespace
