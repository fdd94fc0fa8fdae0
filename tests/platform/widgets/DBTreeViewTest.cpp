#include "platform/widgets/DBTreeView.h"

#include "platform/table/DataSource.h"
#include "platform/table/MemoryTable.h"
#include "platform/widgets/Outline.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "WidgetEvents.h"

namespace {
// Headings given out of key order, so that the index has to put them right:
//   1 top, 4 and 5 under it, 2 under 5 (its parent comes later in key order), 3 top,
//   6 names no heading, 7 has a parent key below the root key, 8 and 9 are each other's parent.
struct Headings : ::testing::Test {
    MemoryTable table;
    DataSource source { &table };
    DBTreeView tree;
    int scrolls = 0;

    void SetUp() override
    {
        table.createTable(TableSchema("Moqdemat",
            { { "Code_loc", FieldType::Integer }, { "Code_parent", FieldType::Integer },
                { "Name_loc", FieldType::String, 100 }, { "ImageIndex", FieldType::Integer } },
            { { "Code_loc", { "Code_loc" }, true } }));
        table.setIndexName(QStringLiteral("Code_loc"));
        table.open();
        const QList<QVariantList> rows {
            { 5, 1, QStringLiteral("فصل في القراءات") },
            { 1, -1, QStringLiteral("المقدمة") },
            { 9, 8, QStringLiteral("تسع") },
            { 2, 5, QStringLiteral("علم القراءات") },
            { 3, -1, QStringLiteral("الأصول") },
            { 4, 1, QStringLiteral("التعريف") },
            { 6, 99, QStringLiteral("بلا أصل") },
            { 7, -2, QStringLiteral("تحت الجذر") },
            { 8, 9, QStringLiteral("ثمان") },
        };
        for (const QVariantList& r : rows)
            table.append(r);
        table.first();
        QObject::connect(&table, &Dataset::afterScroll, [this] { ++scrolls; });
        tree.setKeyField(QStringLiteral("code_loc")); // names are case-blind
        tree.setParentField(QStringLiteral("code_parent"));
        tree.setTextField(QStringLiteral("Name_loc"));
        tree.setRootKey(-1);
        tree.setDataSource(&source);
    }

    // The tree as lines of keys, two blanks of indent a level.
    QStringList shape() const
    {
        QStringList lines;
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* node, int depth) {
            lines << QString(depth * 2, u' ') + tree.keyOf(node).toString();
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i), depth + 1);
        };
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            walk(tree.topLevelItem(i), 0);
        return lines;
    }

    QStringList shownKeys() const
    {
        QStringList keys;
        for (QTreeWidgetItemIterator it(const_cast<DBTreeView*>(&tree)); *it; ++it) {
            bool shown = true;
            for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
                shown = shown && up->isExpanded();
            if (shown)
                keys << tree.keyOf(*it).toString();
        }
        return keys;
    }

    int currentKey() const { return table.fieldByName(u"Code_loc").asInteger(); }
    QTreeWidgetItem* node(int key) const { return tree.nodeForKey(key); }
};
} // namespace

TEST_F(Headings, BuildsTheTreeInKeyOrderWithLateParentsAndTopNodes)
{
    EXPECT_EQ(tree.nodeCount(), 9);
    EXPECT_EQ(shape(), (QStringList { "1", "  4", "  5", "    2", "3", "6", "7", "8", "  9" }));
    EXPECT_EQ(node(2)->text(0), QStringLiteral("علم القراءات"));
    EXPECT_FALSE(node(2)->flags() & Qt::ItemIsEditable);

    // Another root key makes the headings under -1 orphans, which are top nodes all the same.
    tree.setRootKey(0);
    EXPECT_EQ(shape(), (QStringList { "1", "  4", "  5", "    2", "3", "6", "7", "8", "  9" }));
    tree.setRootKey(1);
    EXPECT_EQ(shape(), (QStringList { "1", "3", "4", "5", "  2", "6", "7", "8", "  9" }));
}

TEST_F(Headings, ChoosingANodeMovesTheTableAndAMoveChoosesTheNode)
{
    ASSERT_EQ(tree.currentItem(), node(1)); // the table stands on its first record

    tree.setCurrentItem(node(3));
    EXPECT_EQ(currentKey(), 3);
    EXPECT_EQ(scrolls, 1);

    // A move of the table selects the node and opens the branches above it.
    ASSERT_TRUE(table.locate(QStringLiteral("Code_loc"), { 2 }));
    EXPECT_EQ(tree.currentItem(), node(2));
    EXPECT_TRUE(node(5)->isExpanded());
    EXPECT_TRUE(node(1)->isExpanded());
    EXPECT_EQ(scrolls, 2); // the tree's answer did not move the table again

    tree.selectFirstNode();
    EXPECT_EQ(currentKey(), 1);

    // The keyboard goes through the same binding.
    tree.resize(260, 320);
    WidgetEvents::showAndWait(&tree);
    tree.setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&tree, &down);
    EXPECT_EQ(currentKey(), 4);

    // A right press chooses the node under it.
    WidgetEvents::press(tree.viewport(), tree.visualItemRect(node(3)).center(), Qt::RightButton);
    EXPECT_EQ(currentKey(), 3);
}

TEST_F(Headings, ClosingAllLeavesTheTopHeadingsAndOpeningAllShowsEveryOne)
{
    tree.openAll();
    EXPECT_EQ(shownKeys().size(), 9);
    table.locate(QStringLiteral("Code_loc"), { 2 });

    tree.closeAll();
    EXPECT_EQ(shownKeys(), (QStringList { "1", "3", "6", "7", "8" }));
    // The chosen heading was hidden: its top heading is chosen instead, and the table follows.
    EXPECT_EQ(tree.currentItem(), node(1));
    EXPECT_EQ(currentKey(), 1);

    tree.openAll();
    EXPECT_EQ(shownKeys(), (QStringList { "1", "4", "5", "2", "3", "6", "7", "8", "9" }));

    // Closing one branch around the chosen node moves the choice to that branch.
    table.locate(QStringLiteral("Code_loc"), { 2 });
    node(5)->setExpanded(false);
    EXPECT_EQ(currentKey(), 5);
}

TEST_F(Headings, AChangedViewBuildsAgainKeepingOpenBranches)
{
    node(1)->setExpanded(true);
    table.close();
    EXPECT_EQ(tree.nodeCount(), 0);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    table.open();
    EXPECT_EQ(tree.nodeCount(), 9);
    EXPECT_TRUE(node(1)->isExpanded());
    EXPECT_FALSE(node(5)->isExpanded());
    EXPECT_EQ(tree.currentItem(), node(1));

    // While the controls are suspended the tree stays; resuming brings it into line.
    table.disableControls();
    table.locate(QStringLiteral("Code_loc"), { 9 });
    EXPECT_EQ(tree.currentItem(), node(1));
    table.enableControls();
    EXPECT_EQ(tree.currentItem(), node(9));
}

TEST_F(Headings, DrawingHandlersColourTheNodesAndPickTheirPictures)
{
    QFont::insertSubstitution(QStringLiteral("Traditional Arabic"), QStringLiteral("Amiri"));
    const QColor maroon(128, 0, 0);
    tree.setImages({ Outline::closedBranchPicture(), Outline::leafPicture(), Outline::openBranchPicture() });
    // The introductions window's rules: leaves maroon, branches black, a selected node on
    // maroon in white (leaf) or yellow (branch); pictures 1 leaf, 2 open, 0 closed.
    tree.setDrawHandler([&](QTreeWidgetItem*, const DBTreeView::NodeState& s, DBTreeView::NodeLook& look) {
        if (s.hasChildren)
            look.text = s.selected ? QColor(Qt::yellow) : QColor(Qt::black);
        else
            look.text = s.selected ? QColor(Qt::white) : maroon;
        if (s.selected)
            look.background = maroon;
    });
    auto pictureOf = [](QTreeWidgetItem*, const DBTreeView::NodeState& s) {
        return !s.hasChildren ? 1 : s.expanded ? 2 : 0;
    };
    tree.setImageHandler(pictureOf);
    tree.setSelectedImageHandler(pictureOf);
    tree.setShowButtons(false);
    tree.setFont(QFont(QStringLiteral("Traditional Arabic"), 14));

    tree.openAll();
    table.locate(QStringLiteral("Code_loc"), { 5 });
    EXPECT_EQ(node(5)->icon(0).cacheKey(), Outline::openBranchPicture().cacheKey());
    EXPECT_EQ(node(4)->icon(0).cacheKey(), Outline::leafPicture().cacheKey());
    node(8)->setExpanded(false);
    EXPECT_EQ(node(8)->icon(0).cacheKey(), Outline::closedBranchPicture().cacheKey());

    tree.resize(245, 330);
    WidgetEvents::showAndWait(&tree);
    const QImage image = tree.viewport()->grab().toImage();
    tree.grab().save(QStringLiteral("/tmp/containers-tree.png"));
    // The selected row lies on maroon, and unselected rows do not.
    const QRect selected = tree.visualItemRect(node(5));
    const QRect other = tree.visualItemRect(node(3));
    auto pixel = [&](const QRect& r) { return image.pixelColor(r.left() + 4, r.center().y()); };
    auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 12;
    };
    EXPECT_TRUE(near(pixel(selected), maroon)) << pixel(selected).name().toStdString();
    EXPECT_FALSE(near(pixel(other), maroon)) << pixel(other).name().toStdString();
    // Each level is indented by 34 pixels, from the right.
    EXPECT_EQ(tree.visualItemRect(node(1)).right() - tree.visualItemRect(node(5)).right(), 34);
}
