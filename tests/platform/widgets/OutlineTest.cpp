/*
 * Checks a tree outline that is loaded from indented text and numbers its items from 1 in text
 * order, whatever their depth, with 0 standing for the root. Loading is judged by reading back
 * levels and parents. A fixture with a seven-item tree then covers opening, closing and selecting,
 * and records the itemChosen signals, so the tests see how often a choice is announced as well as
 * where it lands. Selection and open branches are tied together: a choice inside a closed branch
 * lands on a shown ancestor, and closing a branch pulls the selection out of it.
 */
#include "platform/widgets/Outline.h"

#include <QFont>
#include <QList>
#include <gtest/gtest.h>
#include <stdexcept>

#include "WidgetEvents.h"

namespace {
// The loaded tree in flat form: index i - 1 holds item i. A top-level item has level 1 and parent
// 0.
struct Shape {
    QList<int> levels;
    QList<int> parents;
};

Shape shapeOf(const Outline& outline)
{
    Shape s;
    for (int i = 1; i <= outline.itemCount(); ++i) {
        s.levels << outline.level(i);
        s.parents << outline.parentItem(i);
    }
    return s;
}
} // namespace

// Depth is judged against the item before, not by the tab count alone. After a top-level item, one
// or two tabs both give level 2, while three throw. After "ب" at level 2, two tabs give level 3
// and four throw. A load that throws keeps the items before the offending line and drops that line
// and the rest.
TEST(Outline, LoadsTheDepthOfEachLineFromItsLeadingTabs)
{
    const struct {
        const char* what;
        QString text;
        QList<int> levels;
        QList<int> parents;
        bool fails;
    } cases[] = {
        { "flat", "أ\nب\nج", { 1, 1, 1 }, { 0, 0, 0 }, false },
        { "first line with one tab is still top-level", "\tأ\n\tب", { 1, 2 }, { 0, 1 }, false },
        { "one or two tabs after a top item are its children", "أ\n\t\tب\n\tج", { 1, 2, 2 }, { 0, 1, 1 },
            false },
        { "a tab more than the item before goes under it", "أ\n\tب\n\t\tج", { 1, 2, 3 }, { 0, 1, 2 }, false },
        { "going back up several levels", "أ\n\tب\n\t\tج\n\t\t\tد\n\tه\nو", { 1, 2, 3, 4, 2, 1 },
            { 0, 1, 2, 3, 1, 0 }, false },
        { "blanks count like tabs, CR LF line breaks", "أ\r\n  ب\r\n ج\r\n", { 1, 2, 2 }, { 0, 1, 1 },
            false },
        { "three tabs after a top item end the load", "أ\nب\n\t\t\tج\nد", { 1, 1 }, { 0, 0 }, true },
        { "two levels deeper further down", "أ\n\tب\n\t\t\t\tج\nد", { 1, 2 }, { 0, 1 }, true },
        { "a first line two tabs in loads nothing", "\t\tأ\nب", {}, {}, true },
        { "empty text", "", {}, {}, false },
    };
    for (const auto& c : cases) {
        Outline outline;
        bool failed = false;
        try {
            outline.loadFromText(c.text);
        } catch (const std::runtime_error&) {
            failed = true;
        }
        EXPECT_EQ(failed, c.fails) << c.what;
        // Read after a failed load too: the lines before the bad one have to be there, with their
        // levels and parents intact.
        const Shape s = shapeOf(outline);
        EXPECT_EQ(s.levels, c.levels) << c.what;
        EXPECT_EQ(s.parents, c.parents) << c.what;
    }
}

TEST(Outline, ItemTextKeepsTrailingBlanksAndDropsTheIndent)
{
    Outline outline;
    // The first of the two closing line breaks ends item 2; the second ends an empty line, which
    // becomes item 3. No fourth item follows.
    outline.loadFromText(QStringLiteral("باب الهمز \n\tفصل  في المد  \n\n"));
    ASSERT_EQ(outline.itemCount(), 3); // the empty line between is an item of its own
    EXPECT_EQ(outline.itemText(1), QStringLiteral("باب الهمز "));
    EXPECT_EQ(outline.itemText(2), QStringLiteral("فصل  في المد  "));
    EXPECT_EQ(outline.itemText(3), QString());
    // Numbers outside 1 to itemCount() give an empty string instead of an exception.
    EXPECT_EQ(outline.itemText(0), QString());
    EXPECT_EQ(outline.itemText(4), QString());
    EXPECT_TRUE(outline.hasChildren(1));
    EXPECT_FALSE(outline.hasChildren(2));
}

namespace {
// 1 أ
//   2 ب
//     3 ج
//     4 د
//   5 ه
// 6 و
//   7 ز
struct BookOutline : ::testing::Test {
    Outline outline;
    // Items announced by itemChosen, in order, repeats included.
    QList<int> chosen;

    void SetUp() override
    {
        outline.loadFromText(QStringLiteral("أ\n\tب\n\t\tج\n\t\tد\n\tه\nو\n\tز"));
        QObject::connect(&outline, &Outline::itemChosen, [this](int i) { chosen << i; });
    }

    // Lists the items whose branches above are all open, in ascending order, so one comparison
    // checks the open state of the whole tree.
    QList<int> shown() const
    {
        QList<int> items;
        for (int i = 1; i <= outline.itemCount(); ++i)
            if (outline.isShown(i))
                items << i;
        return items;
    }
};
} // namespace

TEST_F(BookOutline, LoadsClosedAndChoosesNothing)
{
    EXPECT_EQ(outline.itemCount(), 7);
    EXPECT_EQ(shown(), (QList<int> { 1, 6 }));
    EXPECT_EQ(outline.selectedItem(), 0);
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(BookOutline, SelectingGoesToTheNearestShownAncestorAndRaisesOnlyOnAChange)
{
    outline.openBranch(1); // 2 and 5 shown, 3 and 4 still hidden under 2
    // The steps run on one outline, each starting from the selection the last one left. The
    // expected list is cumulative, so a step that repeats the list before it must raise nothing.
    const struct {
        int select;
        int selected;
        QList<int> chosen; // raised so far
    } steps[] = {
        { 3, 2, { 2 } }, // hidden under the closed 2
        { 4, 2, { 2 } }, // the same row again: nothing
        { 2, 2, { 2 } }, { 0, 1, { 2, 1 } }, // item 0 is item 1
        { -3, 1, { 2, 1 } }, { 7, 6, { 2, 1, 6 } }, // under the closed 6
        { 5, 5, { 2, 1, 6, 5 } },
        { 99, 6, { 2, 1, 6, 5, 6 } }, // past the end: the last item, shown through 6
    };
    for (const auto& s : steps) {
        outline.setSelectedItem(s.select);
        EXPECT_EQ(outline.selectedItem(), s.selected) << "select " << s.select;
        EXPECT_EQ(chosen, s.chosen) << "select " << s.select;
    }
}

TEST_F(BookOutline, OpeningABranchInsideAClosedOneIsRefused)
{
    EXPECT_THROW(outline.openBranch(2), std::runtime_error);
    // The refused call must leave the branch as it was, not open it for later.
    EXPECT_FALSE(outline.isOpen(2));
    EXPECT_THROW(outline.openBranch(8), std::runtime_error);
    EXPECT_NO_THROW(outline.openBranch(0)); // the root: nothing to open

    outline.openBranch(1);
    outline.openBranch(2);
    EXPECT_TRUE(outline.isOpen(2));
    // Item 7 is missing because 6 is still closed.
    EXPECT_EQ(shown(), (QList<int> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_NO_THROW(outline.openBranch(3)); // a leaf opens nothing
    EXPECT_FALSE(outline.isOpen(3));
    EXPECT_THROW(outline.openBranch(7), std::runtime_error); // 6 is closed

    // Opening the way down to an item opens only the branches above it.
    outline.closeAll();
    // Opens 1 and 2, the ancestors of 4. Item 5 appears as well, being a child of 1.
    outline.openAncestors(4);
    EXPECT_EQ(shown(), (QList<int> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_FALSE(outline.isOpen(6));
}

TEST_F(BookOutline, ClosingABranchAroundTheSelectionSelectsTheBranch)
{
    outline.openBranch(1);
    outline.openBranch(2);
    outline.setSelectedItem(4);
    // Drops the signals of the set-up, so that what follows comes from closing the branch alone.
    chosen.clear();
    outline.closeBranch(1);
    // The selection goes to the closed branch itself, past 2, which is hidden now as well.
    EXPECT_EQ(outline.selectedItem(), 1);
    EXPECT_EQ(chosen, QList<int> { 1 });
    EXPECT_FALSE(outline.isShown(4));

    outline.openAll();
    EXPECT_EQ(shown(), (QList<int> { 1, 2, 3, 4, 5, 6, 7 }));
    outline.setSelectedItem(7);
    outline.closeAll();
    EXPECT_EQ(shown(), (QList<int> { 1, 6 }));
    EXPECT_EQ(outline.selectedItem(), 6);
}

TEST_F(BookOutline, ReaderClicksRaiseTheEventOncePerClick)
{
    outline.resize(300, 260);
    WidgetEvents::showAndWait(&outline);
    // Handles just the two top-level items: item 1 is at top-level index 0 and item 6 at index 1,
    // so any number other than 1 clicks item 6.
    auto clickItem = [&](int i) {
        QTreeWidgetItem* item = outline.topLevelItem(i == 1 ? 0 : 1);
        const QRect r = outline.visualItemRect(item);
        // visualItemRect() answers in viewport coordinates, so the click has to go to the
        // viewport, not to the outline.
        WidgetEvents::click(outline.viewport(), r.center());
    };
    clickItem(6);
    EXPECT_EQ(chosen, QList<int> { 6 }); // the click that moves raises once
    // Unlike setSelectedItem(), which is silent when the row stays the same, a click announces the
    // row again.
    clickItem(6);
    EXPECT_EQ(chosen, (QList<int> { 6, 6 })); // clicking the chosen row shows it again
    clickItem(1);
    EXPECT_EQ(chosen, (QList<int> { 6, 6, 1 }));
    EXPECT_EQ(outline.selectedItem(), 1);
}

TEST(OutlineRender, BookChaptersRightToLeft)
{
    QFont::insertSubstitution(QStringLiteral("Traditional Arabic"), QStringLiteral("Amiri"));
    Outline outline;
    outline.setFont(QFont(QStringLiteral("Traditional Arabic"), 13));
    outline.loadFromText(QStringLiteral(
        "مقدمة المؤلف\nباب الاستعاذة\nباب البسملة\n\tفصل في الوصل بين السورتين\n\tفصل في السكت\n"
        "\t\tمسألة\nسورة أم القرآن\n\tالإمالة\n\tهاء الكناية\nباب الإدغام الكبير"));
    outline.resize(320, 360);
    // Item 5 lies under 3, so the branch has to be open first; otherwise the selection would stop
    // at 3.
    outline.openBranch(3);
    outline.setSelectedItem(5);
    WidgetEvents::showAndWait(&outline);
    const QImage image = outline.grab().toImage();
    EXPECT_TRUE(image.save(QStringLiteral("/tmp/containers-outline.png")));
    // Rows are 29 pixels high and the text stands at the right.
    const QRect first = outline.visualItemRect(outline.topLevelItem(0));
    EXPECT_EQ(first.height(), 29);
    EXPECT_GT(first.right(), outline.viewport()->width() - 30);
}
