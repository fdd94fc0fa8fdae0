/*
 * Checks that widgets bound to a table stay in step with it, in both directions. One fixture
 * writes a small content file with TableWriter and reads it back through Table, the other fills a
 * MemoryTable. The widgets reach the data through a DataSource: moves, opening and closing, and a
 * disableControls/enableControls pair on the table are what they react to, while a click on the
 * grid or the navigator moves the record. The grid tests also count afterScroll, to show that
 * following a move does not cause another.
 */
#include "platform/table/DataSource.h"
#include "platform/table/MemoryTable.h"
#include "platform/table/Table.h"
#include "platform/table/TableWriter.h"
#include "platform/widgets/DBLookupCombo.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/DataGrid.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "WidgetEvents.h"

namespace {
// A small sura table: number, name, aya count, written as a read-only content file.
struct SuraTable : ::testing::Test {
    // Members are destroyed in reverse order, so the source and the table go before the temporary
    // folder that holds the file.
    QTemporaryDir dir;
    Table table;
    DataSource source { &table };

    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs without its file.
        ASSERT_TRUE(dir.isValid());
        const TableSchema schema("Sour.DAT",
            { { "SouraNum", FieldType::Integer }, { "SouraName", FieldType::String, 40 },
                { "AyatCount", FieldType::Float } },
            { { "SouraNum", { "SouraNum" }, true } });
        TableWriter writer(dir.filePath("Sour.DAT"), schema);
        writer.append({ 1, QStringLiteral("الفاتحة"), 7.0 });
        writer.append({ 2, QStringLiteral("البقرة"), 286.0 });
        writer.append({ 3, QStringLiteral("آل عمران"), 200.0 });
        writer.append({ 36, QStringLiteral("يس"), 83.0 });
        // The file is finished before the table is pointed at it. The suras are numbered 1, 2, 3
        // and 36, so the fourth record's position and its key differ: record 4 is sura 36.
        writer.commit();
        table.setFolder(dir.path());
        // Spelled in another case than the file written above, so opening relies on a case-blind
        // match of the name.
        table.setTableName(QStringLiteral("sour.dat"));
        table.setIndexName(QStringLiteral("SouraNum"));
        table.open();
    }
};
} // namespace

TEST_F(SuraTable, DBTextFollowsMovesButNotWhileControlsAreDisabled)
{
    DBText name, count;
    name.setDataSource(&source);
    name.setDataField(QStringLiteral("souraname")); // field names are case-blind
    count.setDataSource(&source);
    count.setDataField(QStringLiteral("AyatCount"));
    EXPECT_EQ(name.text(), QStringLiteral("الفاتحة"));
    EXPECT_EQ(count.text(), QStringLiteral("7")); // whole floats without decimals

    table.next();
    EXPECT_EQ(name.text(), QStringLiteral("البقرة"));
    EXPECT_EQ(count.text(), QStringLiteral("286"));

    // The two moves pass over sura 3 and end on 36 while the label stays at 2. enableControls()
    // catches up in one step, from the record the table then stands on.
    table.disableControls();
    table.next();
    table.next();
    EXPECT_EQ(name.text(), QStringLiteral("البقرة"));
    table.enableControls();
    EXPECT_EQ(name.text(), QStringLiteral("يس"));

    table.close();
    EXPECT_EQ(name.text(), QString());
}

TEST_F(SuraTable, DBTextWithAnUnknownFieldShowsNothingAndDoesNotThrow)
{
    DBText label;
    label.setDataSource(&source);
    // The source is already set and the table open, so the unknown name is met at once; the next()
    // below meets it again through a move.
    EXPECT_NO_THROW(label.setDataField(QStringLiteral("NoSuchField")));
    EXPECT_EQ(label.text(), QString());
    EXPECT_NO_THROW(table.next());
}

TEST_F(SuraTable, LookupComboListsTheFieldAndChoosesByKey)
{
    DBLookupCombo combo;
    combo.setListSource(&source);
    combo.setListField(QStringLiteral("SouraName"));
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(3), QStringLiteral("يس"));
    EXPECT_EQ(combo.text(), QString()); // nothing chosen yet

    // With no key field set, the list field serves as the key, so the name is both what is passed
    // in and what value() gives back.
    EXPECT_TRUE(combo.setValue(QStringLiteral("البقرة")));
    EXPECT_EQ(combo.text(), QStringLiteral("البقرة"));
    EXPECT_EQ(combo.value().toString(), QStringLiteral("البقرة"));
    // Moving the look-up table's cursor leaves the list and the choice alone.
    table.last();
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.text(), QStringLiteral("البقرة"));

    combo.setKeyField(QStringLiteral("SouraNum"));
    EXPECT_TRUE(combo.setValue(36));
    EXPECT_EQ(combo.text(), QStringLiteral("يس"));
    EXPECT_TRUE(combo.setValue(QStringLiteral("3"))); // numeric keys compare as numbers
    EXPECT_EQ(combo.text(), QStringLiteral("آل عمران"));
    // A key that no row has returns false and also drops the earlier choice, so the name found for
    // key 3 does not stay on show.
    EXPECT_FALSE(combo.setValue(99));
    EXPECT_EQ(combo.text(), QString());
    EXPECT_TRUE(combo.value().isNull());

    // A closed look-up table lists nothing; reopening lists again.
    table.close();
    // The list is emptied after an explicit reload() here, whereas the open() below fills it again
    // without one.
    combo.reload();
    EXPECT_EQ(combo.count(), 0);
    table.open();
    EXPECT_EQ(combo.count(), 4);
}

namespace {
// Five result rows under a shown grid. Ids run from 10 to 50, so that id, record number (from 1)
// and model row (from 0) cannot be mistaken for one another: id 40 is record 4 and row 3.
struct ResultsGrid : ::testing::Test {
    MemoryTable results;
    DataSource source { &results };
    DataGrid grid;
    int scrolls = 0;

    void SetUp() override
    {
        results.createTable(TableSchema("ResultsTb",
            { { "itemname", FieldType::String, 40 }, { "id", FieldType::Integer },
                { "text", FieldType::String, 100 } }));
        results.open();
        for (int i = 1; i <= 5; ++i)
            results.append({ QStringLiteral("فوائد"), i * 10, QStringLiteral("سطر %1").arg(i) });
        // Appending leaves the cursor on the newest row, so it is brought back to the first. The
        // counter is connected only afterwards, which keeps the moves of the set-up out of it.
        results.first();
        QObject::connect(&results, &Dataset::afterScroll, [this] { ++scrolls; });
        grid.setColumns({ { "itemname", QStringLiteral("النوع"), 150, Qt::AlignCenter },
            { "text", QStringLiteral("النص"), 394 } });
        grid.setRowHeight(51);
        grid.setDataSource(&source);
        grid.resize(560, 300);
        WidgetEvents::showAndWait(&grid);
    }
};
} // namespace

TEST_F(ResultsGrid, ShowsEveryRowWithoutMovingTheCursor)
{
    ASSERT_EQ(grid.model()->rowCount(), 5);
    ASSERT_EQ(grid.model()->columnCount(), 2);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("النوع"));
    EXPECT_EQ(grid.model()->index(4, 1).data().toString(), QStringLiteral("سطر 5"));
    EXPECT_EQ(grid.columnWidth(0), 150);
    EXPECT_EQ(grid.columnWidth(1), 394);
    EXPECT_EQ(grid.rowHeight(0), 51);
    // Painting needs the values of rows other than the current one. The record number and the
    // counter below show that fetching them does not count as a move.
    grid.grab(); // paints every visible row
    EXPECT_EQ(results.recNo(), 1);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(grid.selectedRow(), 0);
}

TEST_F(ResultsGrid, ChoosingARowMovesTheCursorAndMovesSelectTheRow)
{
    // The reader clicks the fourth row: one move, with its handlers.
    const QRect cell = grid.visualRect(grid.model()->index(3, 1));
    WidgetEvents::click(grid.viewport(), cell.center());
    EXPECT_EQ(results.recNo(), 4);
    EXPECT_EQ(results.fieldByName(u"id").asInteger(), 40);
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(grid.selectedRow(), 3);

    // A move of the cursor selects its row without moving it again.
    results.last();
    EXPECT_EQ(grid.selectedRow(), 4);
    results.setRecNo(2);
    EXPECT_EQ(grid.selectedRow(), 1);
    // One scroll from the click, one from last() and one from setRecNo(2). A selection that moved
    // the table in its turn would push the count past 3.
    EXPECT_EQ(scrolls, 3);
}

TEST_F(ResultsGrid, ANarrowColumnKeepsItsWidthUnderALargeHeaderFont)
{
    // The default smallest section size of a Qt header grows with its font, so at 24 pixels it
    // could widen a 30-pixel column unless the grid prevents it.
    QFont big = grid.font();
    big.setPixelSize(24);
    grid.setFont(big);
    grid.setColumns({ { "id", QStringLiteral("رقم"), 30 }, { "text", QStringLiteral("النص"), 200 } });
    EXPECT_EQ(grid.columnWidth(0), 30);
    EXPECT_EQ(grid.columnWidth(1), 200);
}

TEST_F(ResultsGrid, AClickOnAPartlyShownRowIsAClickAndDoesNotScrollIt)
{
    // Rows are 51 pixels high, so the fourth starts 153 pixels down the viewport. With the grid
    // 200 high, less its header, the row's top is in sight and its bottom is not.
    grid.resize(560, 200);
    QApplication::processEvents();
    const QRect row = grid.visualRect(grid.model()->index(3, 1));
    ASSERT_GT(row.bottom(), grid.viewport()->height()); // cut by the bottom edge
    ASSERT_LT(row.top(), grid.viewport()->height());
    int clicks = 0;
    QObject::connect(&grid, &QAbstractItemView::clicked, [&] { ++clicks; });
    // The row's centre may lie below the viewport's edge, so the click goes 4 pixels under the
    // row's top.
    const QPoint at(row.center().x(), row.top() + 4);
    WidgetEvents::click(grid.viewport(), at);
    EXPECT_EQ(results.recNo(), 4);
    // Qt emits clicked only when press and release meet the same item. Had the press scrolled the
    // row into view, the release at the same point could have met another row.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);

    // A move of the cursor from elsewhere still brings its row into view.
    results.last();
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
}

TEST_F(ResultsGrid, RowsAppendedWhileSuspendedAppearWhenControlsResume)
{
    results.disableControls();
    results.append({ QStringLiteral("أحكام"), 60, QStringLiteral("سطر 6") });
    results.append({ QStringLiteral("أحكام"), 70, QStringLiteral("سطر 7") });
    // The model keeps the five rows it knows although the table holds seven. Resuming brings over
    // both new rows and the cursor, which stands on the last of them: record 7, row 6.
    EXPECT_EQ(grid.model()->rowCount(), 5);
    grid.grab(); // the grid paints safely with a view larger than it knows
    results.enableControls();
    EXPECT_EQ(grid.model()->rowCount(), 7);
    EXPECT_EQ(grid.selectedRow(), 6);

    // An append with controls live shows at once.
    results.append({ QStringLiteral("أحكام"), 80, QStringLiteral("سطر 8") });
    EXPECT_EQ(grid.model()->rowCount(), 8);
    EXPECT_EQ(grid.selectedRow(), 7);

    results.emptyTable();
    EXPECT_EQ(grid.model()->rowCount(), 0);
    EXPECT_EQ(grid.selectedRow(), -1);
}

#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/GlassButton.h"

TEST_F(SuraTable, NavigatorMovesTheRecordAndOffersOnlyPossibleMoves)
{
    DBNavigator nav;
    nav.setDataSource(&source);
    using B = DBNavigator::Button;
    // Reads the buttons in the order First, Prior, Next, Last, so each expected list shows at a
    // glance which directions are open.
    auto enabled = [&] {
        return QList<bool> { nav.button(B::First)->isEnabled(), nav.button(B::Prior)->isEnabled(),
            nav.button(B::Next)->isEnabled(), nav.button(B::Last)->isEnabled() };
    };
    EXPECT_EQ(enabled(), (QList<bool> { false, false, true, true }));
    nav.button(B::Next)->click();
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_EQ(enabled(), (QList<bool> { true, true, true, true }));
    nav.button(B::Last)->click();
    EXPECT_EQ(table.recNo(), 4);
    EXPECT_EQ(enabled(), (QList<bool> { true, true, false, false }));
    // Goes through press() because click() on a disabled Qt button does nothing by itself and
    // would not reach the navigator's own check.
    nav.press(B::Next); // disabled: no refused move, no handlers
    EXPECT_FALSE(table.eof());
    nav.button(B::Prior)->click();
    EXPECT_EQ(table.recNo(), 3);
    table.first(); // a move from elsewhere updates the buttons too
    EXPECT_EQ(enabled(), (QList<bool> { false, false, true, true }));
    table.close();
    EXPECT_EQ(enabled(), (QList<bool> { false, false, false, false }));
}

// Builds its own file of 30 rows, since the list must hold more than the 8 asked for.
TEST(LookupComboDropDown, ShowsTheRowsAskedForAndScrollsTheRest)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const TableSchema schema("Sour.DAT",
        { { "SouraNum", FieldType::Integer }, { "SouraName", FieldType::String, 40 } },
        { { "SouraNum", { "SouraNum" }, true } });
    TableWriter writer(dir.filePath("Sour.DAT"), schema);
    for (int n = 1; n <= 30; ++n)
        writer.append({ n, QStringLiteral("سورة %1").arg(n) });
    writer.commit();
    Table table;
    table.setFolder(dir.path());
    table.setTableName(QStringLiteral("Sour.DAT"));
    table.setIndexName(QStringLiteral("SouraNum"));
    table.open();
    DataSource source { &table };

    DBLookupCombo combo;
    combo.setListSource(&source);
    combo.setListField(QStringLiteral("SouraName"));
    combo.setDropDownCount(8);
    combo.resize(200, 28);
    combo.show();
    combo.setCurrentIndex(12);
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    ASSERT_TRUE(list->isVisible());
    // Counts the rows lying wholly inside the viewport; one cut by an edge is left out. All rows
    // are tried, because with row 12 current the list need not start at row 0.
    int shown = 0;
    for (int row = 0; row < combo.count(); ++row) {
        const QRect r = list->visualRect(list->model()->index(row, 0));
        if (r.isValid() && r.top() >= 0 && r.bottom() < list->viewport()->height())
            ++shown;
    }
    // The style's own way of dropping the whole list over the screen is not used: the list
    // is as tall as the rows asked for.
    EXPECT_EQ(shown, 8);
    combo.hidePopup();
}
