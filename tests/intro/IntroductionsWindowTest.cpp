// The introductions window: the tree of headings built from its table, the text beside it,
// the buttons that close and open the whole tree, the find and the copy menu.
#include "intro/TFormMoqdemat.h"
#include "platform/richtext/CopyMenu.h"
#include "platform/richtext/DBRichView.h"
#include "platform/table/Table.h"
#include "platform/widgets/DBTreeView.h"
#include "platform/widgets/HintStyle.h"
#include "platform/widgets/ScriptedDialogs.h"
#include "search/FindInRichText.h"
#include "support/ReaderInput.h"
#include "support/ShellRoot.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSplitter>
#include <gtest/gtest.h>

using ReaderInput::key;
using ReaderInput::typeInto;

namespace {

// Sends the press and then the release straight to the widget, so whatever they cause has happened
// when this returns. The release carries NoButton as its held buttons, since Qt reports the state
// after the button went up.
void rightClick(QWidget* w, const QPoint& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
        Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The texts of column 0 in the order given, so that a whole level of the tree can be compared in
// one check.
QStringList texts(const QList<QTreeWidgetItem*>& nodes)
{
    QStringList out;
    for (const QTreeWidgetItem* n : nodes)
        out << n->text(0);
    return out;
}

// Direct children only, in tree order; for heading 4 this gives 5 but not 3, which hangs one level
// deeper.
QList<QTreeWidgetItem*> children(const QTreeWidgetItem* node)
{
    QList<QTreeWidgetItem*> out;
    for (int i = 0; i < node->childCount(); ++i)
        out << node->child(i);
    return out;
}

// The scripted dialogs are declared before the shell, so they are in place when it starts and are
// destroyed after it. The pointers m and tree are only borrowed from the started shell; SetUp
// fills them and no test deletes them.
class Introductions : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    ShellRoot shell;
    TFormMoqdemat* m = nullptr;
    DBTreeView* tree = nullptr;

    void SetUp() override
    {
        // The find position lives outside the fixture. Without this reset, a search in one test
        // could start where an earlier test had stopped.
        resetFindPosition();
        // 3 comes before its parent 5 in key order; 6 names no heading; 7 is below the root key.
        const std::tuple<int, int, QString, QString> rows[] = {
            { 1, -1, QStringLiteral("مقدمة أولى"), QStringLiteral("نص المقدمة الأولى: كلمة ثم كلمة") },
            { 2, 1, QStringLiteral("فصل أ"), QStringLiteral("نص الفصل أ") },
            { 3, 5, QStringLiteral("فصل تحت الباب"), QStringLiteral("نص الفصل تحت الباب") },
            { 4, -1, QStringLiteral("مقدمة ثانية"), QStringLiteral("نص المقدمة الثانية") },
            { 5, 4, QStringLiteral("باب ب"), QStringLiteral("نص الباب ب") },
            { 6, 99, QStringLiteral("بلا أصل"), QStringLiteral("نص") },
            { 7, -5, QStringLiteral("أخيرة"), QStringLiteral("نص") },
        };
        // The rows go in before the shell starts, because the window and its tree are taken from
        // the started shell as they stand.
        for (const auto& [code, parent, name, text] : rows)
            shell.add(QStringLiteral("Moqdemat.DAT"),
                { { "Code_loc", code }, { "Code_parent", parent }, { "Name_loc", name },
                    { "MainDoc", text } });
        shell.start();
        m = FormMoqdemat;
        tree = m->DBTreeView1;
        m->show();
        // Called by hand, so that the first heading is chosen without waiting for the window
        // system to activate the window.
        m->FormActivate();
    }

    // Looks up by Code_loc, not by row or by place in the tree.
    QTreeWidgetItem* node(int code) const { return tree->nodeForKey(code); }
    // Copies of a QIcon share one cache key, so equal keys mean that the node carries the picture
    // at that index of the tree's list, with no pixels compared.
    bool showsPicture(QTreeWidgetItem* n, int index) const
    {
        return n->icon(0).cacheKey() == tree->images().at(index).cacheKey();
    }
};

TEST_F(Introductions, TreeHoldsTopHeadingsAndTheirChildrenAlsoWhenAChildComesFirst)
{
    ASSERT_TRUE(m->openError().isEmpty());
    // All seven rows get a node, including 6 and 7, whose parents do not exist.
    EXPECT_EQ(tree->nodeCount(), 7);
    QList<QTreeWidgetItem*> tops;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        tops << tree->topLevelItem(i);
    // Headings 1 and 4 are at the top through their parent -1. Heading 6 (parent 99) and heading 7
    // (parent -5) land there too instead of being dropped, and the four keep their key order.
    EXPECT_EQ(texts(tops),
        (QStringList { QStringLiteral("مقدمة أولى"), QStringLiteral("مقدمة ثانية"), QStringLiteral("بلا أصل"),
            QStringLiteral("أخيرة") }));
    EXPECT_EQ(texts(children(node(1))), QStringList { QStringLiteral("فصل أ") });
    EXPECT_EQ(children(node(4)), QList<QTreeWidgetItem*> { node(5) });
    EXPECT_EQ(node(3)->parent(), node(5));

    // Nothing in the tree can be edited.
    tree->setFocus();
    tree->setCurrentItem(node(2));
    // F2 is the usual edit key of Qt's item views; an open editor would be a line edit inside the
    // viewport.
    key(tree, Qt::Key_F2);
    EXPECT_EQ(tree->viewport()->findChild<QLineEdit*>(), nullptr); // no editor opened
    EXPECT_EQ(node(2)->text(0), QStringLiteral("فصل أ"));
}

TEST_F(Introductions, ActivationChoosesTheFirstHeadingAndTheKeyboardMovesTheText)
{
    EXPECT_EQ(tree->currentItem(), node(1));
    EXPECT_EQ(m->TblMTree->recNo(), 1);
    EXPECT_EQ(m->RxLabel1->text(), QStringLiteral("مقدمة أولى"));
    EXPECT_EQ(m->RxDBRichEdit25->plainText(), QStringLiteral("نص المقدمة الأولى: كلمة ثم كلمة"));
    EXPECT_EQ(tree->layoutDirection(), Qt::RightToLeft);

    // Down from the first heading: its child, shown from the start of its text.
    m->RxDBRichEdit25->setSelection(2, 3);
    // With heading 1 closed, Down would skip its child 2 and land on heading 4, the next visible
    // row.
    tree->expandAll();
    tree->setFocus();
    key(tree, Qt::Key_Down);
    EXPECT_EQ(tree->currentItem(), node(2));
    EXPECT_EQ(m->RxLabel1->text(), QStringLiteral("فصل أ"));
    EXPECT_EQ(m->RxDBRichEdit25->plainText(), QStringLiteral("نص الفصل أ"));
    // Three characters from position 2 were selected under the previous heading; that selection
    // must not carry over into the new text.
    EXPECT_EQ(m->RxDBRichEdit25->selStart(), 0);
    EXPECT_EQ(m->RxDBRichEdit25->selLength(), 0);

    // A move of the table chooses its node; the next activation goes back to the first.
    m->TblMTree->locate(QStringLiteral("Code_loc"), { 3 });
    // The link works both ways: here the table moves first and the tree follows.
    EXPECT_EQ(tree->currentItem(), node(3));
    EXPECT_EQ(m->RxLabel1->text(), QStringLiteral("فصل تحت الباب"));
    m->FormActivate();
    EXPECT_EQ(tree->currentItem(), node(1));
    EXPECT_EQ(m->RxLabel1->text(), QStringLiteral("مقدمة أولى"));
}

TEST_F(Introductions, CloseAndOpenTheWholeTreeWithTheirPictures)
{
    m->AdvGlassButton11->click(); // "-"
    // These are the headings with children. Picture 2 marks an open one and picture 0 a closed
    // one, while the headings without children carry picture 1.
    for (int code : { 1, 4, 5 }) {
        EXPECT_TRUE(node(code)->isExpanded()) << code;
        EXPECT_TRUE(showsPicture(node(code), 2)) << code;
    }
    for (int code : { 2, 3, 6, 7 })
        EXPECT_TRUE(showsPicture(node(code), 1)) << code;
    // Heading 3 lies under 5, which lies under 4, so it has a visible row only when both are open.
    EXPECT_FALSE(tree->visualItemRect(node(3)).isEmpty());

    m->AdvGlassButton10->click(); // "="
    for (int code : { 1, 4, 5 }) {
        EXPECT_FALSE(node(code)->isExpanded()) << code;
        EXPECT_TRUE(showsPicture(node(code), 0)) << code;
    }
    // An item under a closed parent has an empty rectangle. Heading 5 is in both lists because it
    // is closed itself and also hidden under the closed 4.
    for (int code : { 2, 3, 5 })
        EXPECT_TRUE(tree->visualItemRect(node(code)).isEmpty()) << code;
    for (int code : { 1, 4, 6, 7 })
        EXPECT_FALSE(tree->visualItemRect(node(code)).isEmpty()) << code;
    EXPECT_EQ(m->AdvGlassButton10->text(), QStringLiteral("="));
    EXPECT_EQ(m->AdvGlassButton10->toolTip(), QStringLiteral("تقليص الشجرة"));
    EXPECT_EQ(m->AdvGlassButton11->toolTip(), QStringLiteral("جميع بنود الشجرة"));
}

TEST_F(Introductions, TheChosenHeadingIsDrawnOnMaroon)
{
    // Nothing is clicked in the tree here: heading 1 is already the chosen one from the activation
    // in SetUp, and heading 4 serves as the row that must not be maroon.
    m->AdvGlassButton11->click();
    const QImage picture = tree->viewport()->grab().toImage();
    const QRect chosen = tree->visualItemRect(node(1));
    const QRect other = tree->visualItemRect(node(4));
    // Sampled near the left end of the rows, clear of text and picture.
    EXPECT_EQ(picture.pixelColor(chosen.left() + 3, chosen.center().y()), QColor(128, 0, 0));
    EXPECT_NE(picture.pixelColor(other.left() + 3, other.center().y()), QColor(128, 0, 0));
}

TEST_F(Introductions, FindDoesNothingWhenBlankAndStartsAgainAfterAnEdit)
{
    DBRichView* view = m->RxDBRichEdit25;
    const QString word = QStringLiteral("كلمة");
    // In the text of heading 1 the word stands at 19 and again at 27; searching from first + 1
    // keeps the second lookup from finding 19 again.
    const int first = int(view->plainText().indexOf(word));
    const int second = int(view->plainText().indexOf(word, first + 1));

    // The text does contain blanks, yet a search for blanks alone must neither select anything nor
    // ask a question.
    typeInto(m->Edit12, QStringLiteral("  "));
    m->AdvGlowButton4->click();
    EXPECT_EQ(view->selLength(), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    typeInto(m->Edit12, word);
    m->AdvGlowButton4->click();
    EXPECT_EQ(view->selStart(), first);
    // Return in the field continues the same search as the button: the click found 19, so this
    // finds 27.
    key(m->Edit12, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(view->selStart(), second);
    // Typing the same word again counts as an edit, so the next search begins at the top and gives
    // 19, although the text in the field is unchanged.
    typeInto(m->Edit12, word);
    key(m->Edit12, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(view->selStart(), first);

    // Past the last match the question; No leaves things as they were.
    m->AdvGlowButton4->click();
    // The click before this one moved to the last match at 27, so the next one asks. The answer
    // must be queued beforehand, because the question comes up during that click.
    dialogs.queueAnswer(false);
    m->AdvGlowButton4->click();
    EXPECT_EQ(dialogs.texts(), QStringList { findRestartQuestion() });
}

TEST_F(Introductions, CopyMenuOpensAtThePressBelowTheHeadingAndTheSplitterDividesTheColumns)
{
    // A known window place, off zero in both directions, so that the expected menu position shows
    // whether the window's own offset is counted.
    m->move(20, 10);
    DBRichView* view = m->RxDBRichEdit25;
    view->setSelStart(0);
    rightClick(view->viewport(), QPoint(40, 15));
    ASSERT_TRUE(m->PopupMenu1->isVisible());
    const int panelTop = m->Panel1->mapTo(m, QPoint(0, 0)).y();
    // Across: 40 for the press, 20 for the window and 5 more, which makes 65. Down: 15 for the
    // press, 10 for the window, the panel's top and the 40 of the heading.
    EXPECT_EQ(m->PopupMenu1->pos(), QPoint(40 + 20 + 5, 15 + 10 + panelTop + 40));
    EXPECT_FALSE(m->N2->isEnabled());
    m->PopupMenu1->hide();
    view->setSelection(3, 6);
    rightClick(view->viewport(), QPoint(40, 15));
    EXPECT_TRUE(m->N2->isEnabled());
    m->PopupMenu1->hide();

    // The tree on the right, 245 wide, then a splitter 12 wide, then the text; the text view
    // begins where the copy menu's rule expects it, under the heading.
    EXPECT_EQ(tree->width(), 245);
    EXPECT_EQ(m->Splitter1->handleWidth(), 12);
    EXPECT_GT(tree->mapTo(m, QPoint(0, 0)).x(), m->Panel1->mapTo(m, QPoint(0, 0)).x());
    // The same 40 is part of the expected menu position above, so a change in the heading's height
    // has to be made in both.
    EXPECT_EQ(view->y(), 40);
}

TEST_F(Introductions, ShowingTheWindowSwitchesTheHintStyleOff)
{
    // SetUp has already shown the window, and showing a visible window does nothing. It is hidden
    // first, and the style is switched on only then, so the change can come only from the new
    // show.
    m->hide();
    HintStyle::setActive(true);
    m->show();
    EXPECT_FALSE(HintStyle::isActive());
}

} // namespace
