/*
 * Checks the two copy items of CopyMenu against a real RichView and the application clipboard. The
 * constructor takes the items' object names; prepare then ties the menu to a view and sets from
 * its selection whether the second item is enabled. A triggered item copies from that view, so
 * prepare has to come first.
 */
#include "platform/richtext/CopyMenu.h"
#include "platform/richtext/RichView.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

TEST(CopyMenu, OffersBothItemsUnderTheWindowsNames)
{
    CopyMenu menu(QStringLiteral("N1"), QStringLiteral("N2"));
    const QList<QAction*> actions = menu.actions();
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->objectName(), QStringLiteral("N1"));
    EXPECT_EQ(actions[0]->text(), QStringLiteral("نسخ الكــــل"));
    EXPECT_EQ(actions[1]->objectName(), QStringLiteral("N2"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("نسخ المظلل"));
    EXPECT_EQ(menu.findChild<QAction*>(QStringLiteral("N2")), menu.copySelectionAction());
}

TEST(CopyMenu, SelectionItemNeedsMoreThanBlanksSelected)
{
    RichView view;
    view.setText(QStringLiteral("قال   تعالى"));
    CopyMenu menu(QStringLiteral("MenuItem6"), QStringLiteral("MenuItem7"));

    struct Case {
        int start, length;
        bool enabled;
    };
    // The text is three letters, three spaces and five letters: 3+3 holds blanks alone, while 2+3
    // takes in the last letter of the first word and so enables the item.
    const Case cases[] = { { 0, 0, false }, { 3, 3, false }, { 2, 3, true }, { 0, 11, true } };
    for (const Case& c : cases) {
        view.setSelection(c.start, c.length);
        menu.prepare(&view);
        EXPECT_EQ(menu.copySelectionAction()->isEnabled(), c.enabled) << c.start << "+" << c.length;
        EXPECT_TRUE(menu.copyAllAction()->isEnabled());
    }
    EXPECT_EQ(menu.view(), &view);
}

TEST(CopyMenu, CopyAllPutsTheWholeTextOnTheClipboardAndTheCaretBack)
{
    RichView view;
    view.setText(QStringLiteral("بسم الله\nالرحمن الرحيم"));
    CopyMenu menu(QStringLiteral("N1"), QStringLiteral("N2"));
    view.setSelection(4, 4);
    menu.prepare(&view);
    QGuiApplication::clipboard()->clear();

    menu.copyAllAction()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("بسم الله\nالرحمن الرحيم"));
    // The caret goes to the start of the former selection 4+4, not to its end at 8, and nothing
    // stays selected.
    EXPECT_EQ(view.selStart(), 4);
    EXPECT_EQ(view.selLength(), 0);
}

TEST(CopyMenu, CopySelectionCopiesOnlyAnUnemptySelection)
{
    RichView view;
    view.setText(QStringLiteral("بسم الله الرحمن"));
    CopyMenu menu(QStringLiteral("N1"), QStringLiteral("N2"));
    menu.prepare(&view);
    // A known text on the clipboard, so that an unwanted copy would show as a change.
    QGuiApplication::clipboard()->setText(QStringLiteral("قبل"));

    view.setSelection(2, 0);
    menu.copySelectionAction()->trigger(); // disabled items can still be reached by code
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("قبل"));

    view.setSelection(4, 4);
    menu.prepare(&view);
    menu.copySelectionAction()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("الله"));
    EXPECT_EQ(view.selLength(), 4) << "copying leaves the selection";
}
