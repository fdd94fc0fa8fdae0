/*
 * Checks a tab control that can have no active page although it has tabs, and that lets code show
 * the page of a disabled tab. The tests start from four pages on screen, set the active index or
 * click the tab bar, and compare the active index, the visible labels and the signals. On a press
 * the control selects first and raises mouseDown afterwards with the index then active, so a
 * handler already sees the new page.
 */
#include "platform/widgets/PageControl.h"
#include "platform/widgets/PageTabBar.h"

#include <QLabel>
#include <gtest/gtest.h>

#include "WidgetEvents.h"

namespace {
// What the control announced, in order.
struct Announcements {
    QList<int> downs; // active index carried by each mouseDown
    QList<int> changes;
    // Records from its construction on. Tests that must not count the signals of their preparation
    // build it after those calls.
    explicit Announcements(PageControl& c)
    {
        QObject::connect(&c, &PageControl::mouseDown, &c,
            [this](Qt::MouseButton, int index) { downs << index; });
        QObject::connect(&c, &PageControl::activePageChanged, &c, [this](int index) { changes << index; });
    }
};

struct PageControlFixture : ::testing::Test {
    PageControl control;
    QList<QLabel*> pages;

    void SetUp() override
    {
        const QStringList captions { QStringLiteral("              فوائد"),
            QStringLiteral("       إعجاز علمي"), QStringLiteral("             إعراب"),
            QStringLiteral("           أحاديث") };
        for (const QString& c : captions) {
            // The page shows the trimmed caption, while the tab keeps the leading blanks.
            auto* page = new QLabel(c.trimmed());
            pages << page;
            control.addTab(page, c);
        }
        control.resize(774, 295);
        WidgetEvents::showAndWait(&control);
    }
    // In the tab bar's own coordinates, which is why clickTab() sends its click to the bar and not
    // to the control.
    QPoint centreOfTab(int i) const { return control.pageTabBar()->tabRect(i).center(); }
    void clickTab(int i) { WidgetEvents::click(control.pageTabBar(), centreOfTab(i)); }
};
} // namespace

TEST_F(PageControlFixture, TabsAreFixedSizeRightToLeftWithTheHandCursor)
{
    PageTabBar* bar = control.pageTabBar();
    EXPECT_EQ(bar->tabRect(0).size(), QSize(96, 30));
    EXPECT_EQ(bar->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(bar->font().pixelSize(), 15);
    EXPECT_TRUE(bar->font().bold());
    // Right to left: the first tab is the rightmost.
    EXPECT_GT(bar->tabRect(0).left(), bar->tabRect(1).left());
}

TEST_F(PageControlFixture, ClickSelectsThenReportsTheTabJustPressed)
{
    Announcements said(control);
    // Neither a tab index nor the -1 for no page, so it would show that the handler was not
    // called.
    int seenDuringPress = -2;
    QObject::connect(&control, &PageControl::mouseDown, &control,
        [&] { seenDuringPress = control.activePageIndex(); });

    clickTab(2);
    EXPECT_EQ(said.downs, QList<int> { 2 });
    EXPECT_EQ(seenDuringPress, 2);
    EXPECT_EQ(said.changes, QList<int> { 2 });
    EXPECT_TRUE(pages[2]->isVisible());
}

TEST_F(PageControlFixture, DisabledTabRefusesTheMouseButCodeCanStillShowItsPage)
{
    control.setActivePageIndex(0);
    control.setTabEnabled(3, false);
    Announcements said(control);
    clickTab(3);
    EXPECT_EQ(control.activePageIndex(), 0);
    // The signal carries the active index, 0, and not the 3 of the tab under the mouse.
    EXPECT_EQ(said.downs, QList<int> { 0 }); // the press still reaches the handler

    control.setActivePageIndex(3);
    EXPECT_EQ(control.activePageIndex(), 3);
    EXPECT_EQ(control.activePage(), pages[3]);
    EXPECT_TRUE(pages[3]->isVisible());
    // Showing the page must not enable its tab as a side effect.
    EXPECT_FALSE(control.isTabEnabled(3));
}

TEST_F(PageControlFixture, DisablingTheActiveTabKeepsItsPageActive)
{
    control.setActivePageIndex(1);
    Announcements said(control);
    // QTabBar by itself moves to another enabled tab when the current one is disabled. Here the
    // page has to stay, with no change announced.
    control.setTabEnabled(1, false);
    EXPECT_EQ(control.activePageIndex(), 1);
    EXPECT_TRUE(pages[1]->isVisible());
    EXPECT_TRUE(said.changes.isEmpty());
}

TEST_F(PageControlFixture, NoActivePageShowsAnEmptyAreaUntilATabIsChosen)
{
    control.setActivePageIndex(2);
    Announcements said(control);
    control.setActivePageIndex(-1);
    EXPECT_EQ(control.activePageIndex(), -1);
    EXPECT_EQ(control.currentIndex(), -1);
    EXPECT_EQ(control.activePage(), nullptr);
    for (QLabel* p : pages)
        EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(control.pageTabBar()->noSelection());
    EXPECT_EQ(said.changes, QList<int> { -1 });

    // Disabling every tab while no page is active keeps the area empty.
    for (int i = 0; i < pages.size(); ++i)
        control.setTabEnabled(i, false);
    EXPECT_EQ(control.activePageIndex(), -1);
    for (QLabel* p : pages)
        EXPECT_FALSE(p->isVisible());

    // Clicking the tab that was last selected brings its page back (the toolkit's own index
    // did not move); clicking another one too.
    control.setTabEnabled(2, true);
    control.setTabEnabled(0, true);
    clickTab(2);
    EXPECT_EQ(control.activePageIndex(), 2);
    EXPECT_TRUE(pages[2]->isVisible());
    control.setActivePageIndex(-1);
    clickTab(0);
    EXPECT_EQ(control.activePageIndex(), 0);
    EXPECT_TRUE(pages[0]->isVisible());
    EXPECT_FALSE(pages[2]->isVisible());
}

TEST_F(PageControlFixture, DisabledPageMadeActiveFromNoPageShowsIt)
{
    control.setActivePageIndex(-1);
    control.setTabEnabled(1, false);
    // Two states meet here: the call has to end the no-selection state of the bar and show the
    // page, even though the tab stays disabled.
    control.setActivePageIndex(1);
    EXPECT_EQ(control.activePageIndex(), 1);
    EXPECT_TRUE(pages[1]->isVisible());
    EXPECT_FALSE(control.pageTabBar()->noSelection());
}
