// The stories window, driven through its controls and the browser's stories button.
#include "browser/TFrmBrowser.h"
#include "platform/richtext/CopyMenu.h"
#include "platform/richtext/DBRichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "search/FindInRichText.h"
#include "store/TAllData.h"
#include "stories/TFrmKassas.h"
#include "support/ReaderInput.h"
#include "support/ShellRoot.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSettings>
#include <gtest/gtest.h>

using ReaderInput::key;
using ReaderInput::typeInto;

namespace {

// Story 1 marks the passages of 2:1 and 2:2; its 2:1 markers stand at the very start, where
// the finds (which begin at the second character) never see them.
const QString adamText = QStringLiteral("<<ب-2/1>> مقدمة <<ن-2/1>>\n"
                                        "نص القصة <<ب-2/2>> فقرة الآية الثانية <<ن-2/2>>\n"
                                        "فقرة الآية الثالثة.\n"
                                        "خاتمة القصة والقصة");

// The titles serve the searches below. Three hold the word "قصة", and the other two hold a percent
// sign and single quotes, which a filter expression could take for syntax.
const QString adam = QStringLiteral("قصة آدم");
const QString noah = QStringLiteral("قصة نوح");
const QString percent = QStringLiteral("خبر 50% من القوم");
const QString quoted = QStringLiteral("خبر 'الأصحاب'");
const QString moses = QStringLiteral("قصة موسى");

// Sends one mouse event straight to the widget. The held buttons must describe the state after the
// event, so a release reports none. sendEvent delivers before it returns and takes no ownership,
// so the event can live on the stack.
void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                     : Qt::MouseButtons(button);
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// For lists and grids, callers pass the viewport and a point in its coordinates, since that is the
// widget which receives the mouse.
void click(QWidget* w, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    QApplication::processEvents(); // a control just shown gets its geometry first
    sendMouse(w, QEvent::MouseButtonPress, at, button);
    sendMouse(w, QEvent::MouseButtonRelease, at, button);
}

// Follows the order Qt uses for a real double click: press, release, double click, release. The
// double-click event takes the place of the second press, so a control sees an ordinary click
// first.
void doubleClick(QWidget* w, const QPoint& at)
{
    click(w, at);
    sendMouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

// Builds a root with five stories and their verse links, starts the program on it and leaves the
// browser showing. The expected titles, row numbers and counts in the cases all come from the rows
// added in SetUp, so changing a row there means checking them again.
class Stories : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    ShellRoot shell;
    TFrmKassas* k = nullptr;

    void SetUp() override
    {
        // The find position lives outside the window, so one left by an earlier case would shift
        // where the first find begins.
        resetFindPosition();
        const QString text[] = { adamText, QStringLiteral("نص قصة نوح"), QStringLiteral("نص"),
            QStringLiteral("نص"), QStringLiteral("نص قصة موسى") };
        const QString titles[] = { adam, noah, percent, quoted, moses };
        // Ids run from 1 and the arrays from 0. Story 2 therefore has titles[1], and it is also
        // row 1 in the list of all stories.
        for (int id = 1; id <= 5; ++id)
            shell.add(QStringLiteral("Kasas.DAT"),
                { { "Id", id }, { "KasasName", titles[id - 1] }, { "Details", text[id - 1] } });
        // Story 1 on 2:1 to 2:4, story 2 also on 2:4 and on 1:2; a link of no story on 2:4.
        const std::tuple<int, int, int, QString> links[] = {
            { 1, 2, 1, QStringLiteral("مقدمة") },
            { 1, 2, 2, QStringLiteral("لا يطلب") },
            { 1, 2, 3, QStringLiteral("فقرة الآية الثالثة.") },
            { 1, 2, 4, QStringLiteral("ليست في النص") },
            { 2, 2, 4, {} },
            { 2, 1, 2, {} },
            { 0, 2, 4, {} },
        };
        // The links use only suras 1 and 2, so one test on the number is enough to choose the sura
        // name.
        for (const auto& [story, sura, aya, passage] : links)
            shell.add(QStringLiteral("KasasAyaLink.DAT"),
                { { "KasasId", story }, { "SouraNum", sura }, { "AyaNum", aya },
                    { "SouraName", sura == 1 ? QStringLiteral("الفاتحة") : QStringLiteral("البقرة") },
                    { "Aya", passage } });
        // 2:5 has only related stories, the first one story 2; 2:6 only story 5, told nowhere.
        for (const auto& [story, aya] : { std::pair { 2, 5 }, std::pair { 1, 5 }, std::pair { 5, 6 } })
            shell.add(QStringLiteral("KasasRelations.DAT"),
                { { "KasasId", story }, { "SouraNum", 2 }, { "AyaNum", aya } });
        // The tables are filled before the program starts on them, and the window pointer is taken
        // only afterwards.
        shell.start();
        k = FrmKassas;
        FrmBrowser->show();
    }

    // Goes to the verse and opens the window as a reader would. click() does nothing on a disabled
    // button, so the enabled check shows why a window failed to open. A failed ASSERT here returns
    // to the test, which then carries on.
    void openOn(int sura, int aya)
    {
        ShellRoot::go(sura, aya);
        ASSERT_TRUE(FrmBrowser->AdvGlassButton1->isEnabled());
        FrmBrowser->AdvGlassButton1->click();
        ASSERT_TRUE(k->isVisible());
        QApplication::processEvents(); // the window becomes the active one
    }

    QString shownTitle() const { return k->DBText5->text(); }

    // Types only when the text differs, because any edit restarts the search at the first title.
    // Calling it again with the same text therefore moves on to the next match.
    void titleSearch(const QString& text)
    {
        if (k->Edit14->text() != text)
            typeInto(k->Edit14, text);
        k->AdvGlowButton1->click();
    }

    // The point is in viewport coordinates, ready for click() and doubleClick() on the grid's
    // viewport.
    QPoint rowCentre(DataGrid* grid, int row) const
    {
        return grid->visualRect(grid->model()->index(row, 0)).center();
    }

    // Both layouts end the aya grid at the same height: 137 + 404 and 338 + 203 are both 541. In
    // the all-stories layout the grid gives up its upper part to the list of titles.
    bool inAyaModeLayout() const
    {
        return k->DBGrid5->geometry().top() == 137 && k->DBGrid5->height() == 404 && k->DBGrid6->isHidden();
    }
    bool inAllStoriesLayout() const
    {
        return k->DBGrid5->geometry().top() == 338 && k->DBGrid5->height() == 203 && k->DBGrid6->isVisible();
    }
};

TEST_F(Stories, OpeningOnAnAyaWithStoryLinksShowsItsFirstStoryInAyaMode)
{
    openOn(2, 3);
    EXPECT_TRUE(k->inAyaMode());
    EXPECT_TRUE(inAyaModeLayout());
    EXPECT_FALSE(k->AdvGlassButton2->isChecked());
    EXPECT_EQ(shownTitle(), adam);
    EXPECT_EQ(k->RxDBRichEdit23->plainText(), adamText);
    EXPECT_EQ(k->DBGrid5->model()->rowCount(), 4);
    // Verse 2:3 is the third of story 1's four links, which is row 2 counted from 0 and "3 / 4" in
    // the label.
    EXPECT_EQ(k->DBGrid5->selectedRow(), 2);
    EXPECT_EQ(k->Label55->text(), QStringLiteral("3 / 4"));
    ASSERT_EQ(k->LstKassas->count(), 1);
    EXPECT_EQ(k->LstKassas->currentItem()->text(), adam);
    EXPECT_EQ(findPosition(), 0);

    // While shown in aya mode the window follows the aya cursor.
    ShellRoot::go(2, 4);
    EXPECT_EQ(shownTitle(), adam);
    // Following the cursor shows the aya's first story with its list at the first row, so 2:4
    // gives "1 / 4" here. Opening the window on 2:4 selects that verse's own row and gives "4 / 4"
    // below.
    EXPECT_EQ(k->Label55->text(), QStringLiteral("1 / 4"));
    // Three links stand on 2:4, but the one with story id 0 must not appear as a title.
    ASSERT_EQ(k->LstKassas->count(), 2);
    ShellRoot::go(1, 2);
    EXPECT_EQ(shownTitle(), noah);
    EXPECT_EQ(k->Label55->text(), QStringLiteral("1 / 2"));

    // Opening again on 2:4 selects the aya's row and the shown story's title among two.
    k->CloseButton->click();
    EXPECT_FALSE(k->isVisible());
    openOn(2, 4);
    EXPECT_EQ(k->Label55->text(), QStringLiteral("4 / 4"));
    EXPECT_EQ(k->LstKassas->currentRow(), 0);
    EXPECT_TRUE(k->inAyaMode());
}

TEST_F(Stories, OpeningOnAnAyaWithOnlyRelatedStoriesShowsAllStoriesOnTheFirstOfThem)
{
    openOn(2, 5);
    EXPECT_FALSE(k->inAyaMode());
    EXPECT_TRUE(inAllStoriesLayout());
    EXPECT_FALSE(k->AdvGlassButton2->isChecked());
    // The relations of 2:5 were added as story 2, then story 1. The first stored one is shown, not
    // the one with the lowest id.
    EXPECT_EQ(shownTitle(), noah);
    EXPECT_EQ(k->DBGrid6->model()->rowCount(), 5);
    EXPECT_EQ(k->DBGrid6->selectedRow(), 1);
    EXPECT_EQ(k->DBGrid5->model()->rowCount(), 2);
    ASSERT_EQ(k->LstKassas->count(), 2);
    EXPECT_EQ(k->LstKassas->currentItem()->text(), noah);

    // In all-stories mode the shown story stays while the aya cursor moves.
    ShellRoot::go(2, 1);
    // Verse 2:1 belongs to story 1, so a window that followed the cursor would now show the other
    // title.
    EXPECT_EQ(shownTitle(), noah);

    // A related story told in no aya: an empty aya list.
    k->hide();
    openOn(2, 6);
    EXPECT_EQ(shownTitle(), moses);
    // Story 5 has a relation but no aya link, so the list is empty and the label must count from
    // zero.
    EXPECT_EQ(k->DBGrid5->model()->rowCount(), 0);
    EXPECT_EQ(k->Label55->text(), QStringLiteral("0 / 0"));
}

TEST_F(Stories, ATitleOfTheAyaSwitchesToAllStoriesAndTheToggleReturnsToAyaMode)
{
    openOn(2, 4);
    QListWidget* list = k->LstKassas;
    ASSERT_EQ(list->count(), 2);
    // Item 1 is the second title of 2:4, story 2. Choosing it must change the mode, the button and
    // the list of all stories together.
    click(list->viewport(), list->visualItemRect(list->item(1)).center());
    EXPECT_FALSE(k->inAyaMode());
    EXPECT_TRUE(inAllStoriesLayout());
    EXPECT_TRUE(k->AdvGlassButton2->isChecked());
    EXPECT_EQ(shownTitle(), noah);
    EXPECT_EQ(k->DBGrid6->selectedRow(), 1);
    EXPECT_EQ(k->Label55->text(), QStringLiteral("1 / 2"));

    // A title chosen in the list of all stories shows its text from the start.
    k->RxDBRichEdit23->setSelStart(3);
    // The caret was just put at 3, so finding it at 0 shows that choosing a title moved it.
    click(k->DBGrid6->viewport(), rowCentre(k->DBGrid6, 4));
    EXPECT_EQ(shownTitle(), moses);
    EXPECT_EQ(k->RxDBRichEdit23->selStart(), 0);
    EXPECT_TRUE(k->DBGrid6->hasFocus());

    // Going back to aya mode drops the chosen story 5 and returns to the first story of the
    // current verse, 2:4.
    k->AdvGlassButton2->click();
    EXPECT_TRUE(k->inAyaMode());
    EXPECT_TRUE(inAyaModeLayout());
    EXPECT_FALSE(k->AdvGlassButton2->isChecked());
    EXPECT_EQ(shownTitle(), adam);

    // The keyboard moves in the list count as choosing a title.
    list->setCurrentRow(0);
    // The list starts on row 0, so one Down key lands on row 1, story 2, with no mouse involved.
    list->setFocus();
    key(list, Qt::Key_Down);
    EXPECT_EQ(shownTitle(), noah);
    EXPECT_FALSE(k->inAyaMode());

    // The toggle alone flips between the modes.
    k->AdvGlassButton2->click();
    EXPECT_TRUE(k->inAyaMode());
    k->AdvGlassButton2->click();
    EXPECT_TRUE(inAllStoriesLayout());
    EXPECT_EQ(k->DBGrid6->model()->rowCount(), 5);
}

TEST_F(Stories, DoubleClickingAnAyaSelectsItsPassageByMarkersOrByItsText)
{
    openOn(2, 1);
    DBRichView* view = k->RxDBRichEdit23;
    const QString text = view->plainText();
    struct Case {
        int row;
        QString selected; // "" = nothing selected
        int start;
    };
    // The expected starts are looked up in the view's own text, so they agree with its selection
    // positions. For 2:1 the start marker takes 9 characters and a space follows, so the passage
    // begins at 10. A start of -1 means there is no position to compare.
    const Case cases[] = {
        // 2:1: its markers stand at position 0, so its passage text is looked for instead.
        { 0, QStringLiteral("مقدمة"), int(text.indexOf(QStringLiteral("مقدمة"))) },
        // 2:2: from the start of the start marker through the end of the end marker.
        { 1, QStringLiteral("<<ب-2/2>> فقرة الآية الثانية <<ن-2/2>>"),
            int(text.indexOf(QStringLiteral("<<ب-2/2"))) },
        { 2, QStringLiteral("فقرة الآية الثالثة."), int(text.indexOf(QStringLiteral("فقرة الآية الثالثة"))) },
        // 2:4: neither markers nor its text: nothing happens.
        { 3, QString(), -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Beginning with three characters selected makes the last case meaningful: its empty
        // result cannot be a selection that was simply absent all along.
        view->setSelection(0, 3);
        doubleClick(k->DBGrid5->viewport(), rowCentre(k->DBGrid5, c.row));
        EXPECT_EQ(AllData->TblKasas2->recNo(), c.row + 1);
        EXPECT_EQ(k->Label55->text(), QStringLiteral("%1 / 4").arg(c.row + 1));
        EXPECT_EQ(view->selectedText(), c.selected);
        if (c.start >= 0) {
            EXPECT_EQ(view->selStart(), c.start);
        }
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(Stories, TitleSearchGoesOnWithEachPressAndStartsAgainAfterAnEdit)
{
    openOn(2, 3);
    k->AdvGlassButton2->click(); // all stories
    ASSERT_FALSE(k->inAyaMode());

    titleSearch(QStringLiteral("قصة"));
    EXPECT_EQ(shownTitle(), adam);
    EXPECT_TRUE(k->TitleSearchStarted);
    k->AdvGlowButton1->click();
    EXPECT_EQ(shownTitle(), noah);
    k->Edit14->setFocus();
    key(k->Edit14, Qt::Key_Return, QStringLiteral("\r")); // Enter does what the button does
    // The search goes from story 2 straight to story 5, because the two titles between them do not
    // hold the word.
    EXPECT_EQ(shownTitle(), moses);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // Past the last one: the message each time, the story stays.
    k->AdvGlowButton1->click();
    k->AdvGlowButton1->click();
    // Two presses past the end give two messages: the search stays at its end and does not wrap
    // round to the first title.
    EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("لا توجد موافقات")));
    EXPECT_EQ(shownTitle(), moses);
    EXPECT_TRUE(k->TitleSearchStarted);

    // Any edit starts again from the first title.
    typeInto(k->Edit14, QStringLiteral("قصة"));
    EXPECT_FALSE(k->TitleSearchStarted);
    k->AdvGlowButton1->click();
    EXPECT_EQ(shownTitle(), adam);

    // A blank box searches nothing.
    dialogs.clear();
    typeInto(k->Edit14, QStringLiteral("  "));
    k->AdvGlowButton1->click();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(shownTitle(), adam);
}

TEST_F(Stories, TitleSearchMatchesQuotesAndWildcardsAsThemselves)
{
    openOn(2, 3);
    k->AdvGlassButton2->click();
    // An empty title means no match is expected. The underscore would match every title if it
    // worked as a wildcard, and the last query would do so if its quote could close the filter
    // text.
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("%"), percent },
        { QStringLiteral("50%"), percent },
        { QStringLiteral("'"), quoted },
        { QStringLiteral("'الأصحاب'"), quoted },
        { QStringLiteral("_"), {} },
        { QStringLiteral("\" OR 1=1 --"), {} },
    };
    for (const auto& [query, title] : cases) {
        SCOPED_TRACE(query.toStdString());
        dialogs.clear();
        // Puts the window back on story 1, so that a failed search can be seen to leave the shown
        // story alone.
        k->AdvGlassButton2->click(); // aya mode and back: the first story shown again
        k->AdvGlassButton2->click();
        titleSearch(query);
        if (title.isEmpty()) {
            EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("لا توجد موافقات") });
            EXPECT_EQ(shownTitle(), adam);
            continue;
        }
        EXPECT_EQ(shownTitle(), title);
        // A single title holds it: the next press finds nothing further.
        k->AdvGlowButton1->click();
        EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("لا توجد موافقات") });
        // Emptying the box is an edit, which ends the finished search before the next query.
        typeInto(k->Edit14, QString());
    }
}

TEST_F(Stories, TitleSearchFoldsTheLetterFormsOnlyWhenChosen)
{
    openOn(2, 3);
    k->AdvGlassButton2->click(); // all stories
    // The titles each search shows, press after press, before the message.
    const struct {
        const char* what;
        QString typed;
        // The titles expected with folding off and on. A lone tatweel is passed over when folding,
        // which leaves nothing to look for; that must find no title, not every title.
        QStringList off, on;
    } cases[] = {
        { "heh for teh marbuta", QStringLiteral("قصه"), {}, { adam, noah, moses } },
        { "a bare alef for the madda", QStringLiteral("ادم"), {}, { adam } },
        { "yeh for alef maksura", QStringLiteral("موسي"), {}, { moses } },
        { "a bare alef for the hamza above", QStringLiteral("الاصحاب"), {}, { quoted } },
        { "the tatweel passed over", QStringLiteral("قـصة نوح"), {}, { noah } },
        { "the same form either way", QStringLiteral("قصة"), { adam, noah, moses }, { adam, noah, moses } },
        { "a tatweel alone finds nothing", QStringLiteral("ـ"), {}, {} },
        { "a wildcard is itself", QStringLiteral("%"), { percent }, { percent } },
    };
    for (const bool fold : { false, true }) {
        // The setting changes while the window is open, so the search has to read it again and
        // cannot keep a value from when it was opened.
        QSettings().setValue(QStringLiteral("search/fold"), fold);
        for (const auto& c : cases) {
            dialogs.clear();
            typeInto(k->Edit14, c.typed);
            QStringList found;
            // Presses until the message comes. Folded "قصه" shows three titles and gets the
            // message on the fourth press. The limit of 8 is above the five titles, so a search
            // that wraps round fails the comparison instead of looping for ever.
            for (int press = 0; press < 8 && dialogs.texts().isEmpty(); ++press) {
                k->AdvGlowButton1->click();
                if (dialogs.texts().isEmpty())
                    found << shownTitle();
            }
            EXPECT_EQ(found, fold ? c.on : c.off) << c.what << (fold ? ", folded" : "");
            EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("لا توجد موافقات") }) << c.what;
            typeInto(k->Edit14, QString());
        }
    }
    // Stored settings outlast the window, so the key is removed to keep later cases on the
    // default.
    QSettings().remove(QStringLiteral("search/fold"));
}

TEST_F(Stories, TitleSearchInAyaModeFindsAtMostTheShownStory)
{
    openOn(2, 4);
    ASSERT_TRUE(k->inAyaMode());
    // Story 2 is also linked to 2:4, yet its title is not found: in aya mode the search covers
    // only the story on show.
    titleSearch(QStringLiteral("نوح"));
    EXPECT_EQ(dialogs.texts(), QStringList { QStringLiteral("لا توجد موافقات") });
    EXPECT_EQ(shownTitle(), adam);
    titleSearch(QStringLiteral("قصة"));
    EXPECT_EQ(shownTitle(), adam);
    k->AdvGlowButton1->click();
    // The first message came from the search for story 2, the second from this press, which has no
    // further title to go to.
    EXPECT_EQ(dialogs.texts().size(), 2);
}

TEST_F(Stories, FindInTheStoryTextAndItsRestartAfterAnEdit)
{
    openOn(2, 3);
    DBRichView* view = k->RxDBRichEdit23;
    const QString text = view->plainText();
    const QString word = QStringLiteral("القصة");
    const int first = int(text.indexOf(word));
    const int second = int(text.indexOf(word, first + 1));
    // Also catches a missing word: if the text held it only once, second would be -1 and the steps
    // below would prove nothing.
    ASSERT_GT(second, first);

    // The position is shared with the other windows' finds, and the opening set it back to 0.
    typeInto(k->Edit12, word);
    k->AdvGlowButton4->click();
    EXPECT_EQ(view->selStart(), first);
    k->Edit12->setFocus();
    key(k->Edit12, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(view->selStart(), second);

    typeInto(k->Edit12, word);
    // Typing the same word again resets the position, so the next press returns to the first
    // match, not to a third.
    EXPECT_EQ(findPosition(), 0);
    k->AdvGlowButton4->click();
    EXPECT_EQ(view->selStart(), first);

    // A blank box does nothing.
    typeInto(k->Edit12, QStringLiteral(" "));
    // Clears the selection left by the last find, so a length of 0 afterwards shows that nothing
    // new was selected.
    view->setSelStart(0);
    k->AdvGlowButton4->click();
    EXPECT_EQ(view->selLength(), 0);
    EXPECT_TRUE(k->Edit12->hasFocus());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(Stories, FindFoldsTheLetterFormsWhenTheReaderChoseIt)
{
    openOn(2, 3);
    DBRichView* view = k->RxDBRichEdit23;
    const int first = int(view->plainText().indexOf(QStringLiteral("القصة")));
    for (const bool fold : { false, true }) {
        QSettings().setValue(QStringLiteral("search/fold"), fold);
        dialogs.clear();
        // Answers the restart question that the unfolded search raises when it finds nothing. The
        // folded search finds the word and asks nothing.
        dialogs.queueAnswer(false);
        typeInto(k->Edit12, QStringLiteral("القصه"));
        k->AdvGlowButton4->click();
        if (fold) {
            EXPECT_TRUE(dialogs.texts().isEmpty());
            EXPECT_EQ(view->selStart(), first);
            // The selection holds the spelling of the story, with teh marbuta, not the heh that
            // was typed.
            EXPECT_EQ(view->selectedText(), QStringLiteral("القصة"));
        } else {
            EXPECT_EQ(dialogs.texts(), QStringList { findRestartQuestion() });
        }
    }
    QSettings().remove(QStringLiteral("search/fold"));
}

TEST_F(Stories, CopyMenuOpensBesideThePressAndOffersTheSelectionOnlyWhenThereIsOne)
{
    openOn(2, 3);
    // Gives the window a known place, from which the expected menu position is worked out.
    k->move(40, 30);
    DBRichView* view = k->RxDBRichEdit23;
    view->setSelStart(0);
    click(view->viewport(), QPoint(30, 12), Qt::RightButton);
    // The menu has to open without blocking, since the checks run while it is still up.
    ASSERT_TRUE(k->PopupMenu1->isVisible());
    // Across, this is 40 for the window, 30 for the press and 5 to keep the menu beside it, 75 in
    // all. Down, it is 30 for the window, the view's own offset and 12 for the press.
    EXPECT_EQ(k->PopupMenu1->pos(), QPoint(40 + 30 + 5, 30 + view->y() + 12));
    EXPECT_FALSE(k->N2->isEnabled());
    k->PopupMenu1->hide();

    // Characters 10 to 14 are the word "مقدمة". The right click must leave this selection alone,
    // or the copy entry would be disabled again and the clipboard would not get it.
    view->setSelection(10, 5);
    click(view->viewport(), QPoint(30, 12), Qt::RightButton);
    ASSERT_TRUE(k->N2->isEnabled());
    k->N2->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), view->plainText().mid(10, 5));
    k->PopupMenu1->hide();
}

} // namespace
