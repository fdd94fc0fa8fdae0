/*
 * Exercises a stack of collapsible bands: opening and closing, heights, reordering, scrolling,
 * focus and deletion. The FourBands fixture logs every run of an expansion handler by band name,
 * so the tests can check how often and in what order bands opened. The WorkBand fixture supplies a
 * three-record table, and its test puts a navigator inside a band and follows a click through the
 * data source to the table and back to a label by way of afterScroll. The last test draws a styled
 * stack and saves the picture.
 */
#include "platform/widgets/BandContainer.h"
#include "platform/widgets/Band.h"

#include "platform/table/DataSource.h"
#include "platform/table/MemoryTable.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/DBText.h"
#include "platform/widgets/GlassButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "WidgetEvents.h"

namespace {
// A container of four bands in a window, each band holding a text view, with a record of the
// expansion handlers that ran.
struct FourBands : ::testing::Test {
    QWidget window;
    // A child of window and deleted with it; the lists below only borrow their pointers.
    BandContainer* container = new BandContainer(&window);
    // Stays in creation order whatever places the bands take, and counts from 0: bands[1] is named
    // RAScrollMaxBand2.
    QList<Band*> bands;
    QList<QTextEdit*> views;
    QStringList expansions;

    void SetUp() override
    {
        window.resize(400, 500);
        // At 500 pixels high, the view holds the four captions but not the four open bands, and
        // the scrolling test depends on both.
        container->setGeometry(0, 0, 400, 500);
        for (int n = 1; n <= 4; ++n) {
            Band* band = container->addBand(QStringLiteral("التفسير %1").arg(n));
            band->setObjectName(QStringLiteral("RAScrollMaxBand%1").arg(n));
            // Set while the band is closed, so it changes nothing on screen until the first
            // expand().
            band->setExpandedHeight(n == 1 ? 200 : 165);
            auto* view = new QTextEdit;
            band->setWidget(view);
            QObject::connect(band, &Band::expanded, [this, band, view] {
                expansions << band->objectName();
                view->setFocus(); // the handler can reach into the band it opened
            });
            bands << band;
            views << view;
        }
        // The window has to be on screen before a test runs, since a text view in a hidden window
        // can neither count as visible nor hold the focus.
        WidgetEvents::showAndWait(&window);
    }

    // Reads the names from the container, so the result is in place order, unlike the bands list.
    QStringList order() const
    {
        QStringList names;
        for (Band* b : container->bands())
            names << b->objectName();
        return names;
    }
};
} // namespace

TEST_F(FourBands, ExpandRunsTheHandlerOnceAndCollapseKeepsTheExpandedHeight)
{
    Band* band = bands[1];
    const int captionHeight = band->collapsedHeight();
    EXPECT_FALSE(band->isExpanded());
    EXPECT_EQ(band->height(), captionHeight);
    EXPECT_FALSE(views[1]->isVisible());

    band->expand();
    EXPECT_EQ(expansions, QStringList { "RAScrollMaxBand2" });
    EXPECT_EQ(band->height(), 165);
    // The contents were shown before the handler ran, so the focus it gave arrived.
    EXPECT_TRUE(views[1]->isVisible());
    EXPECT_TRUE(views[1]->hasFocus());

    band->expand(); // already open: no handler
    EXPECT_EQ(expansions.size(), 1);

    // While open, a new height is the expanded height; it comes back at the next opening.
    band->setBandHeight(485);
    // The 485 replaces the 165 from SetUp and has to survive both the collapse and the height of
    // 55 set while closed.
    EXPECT_EQ(band->expandedHeight(), 485);
    EXPECT_EQ(band->height(), 485);
    band->collapse();
    EXPECT_EQ(expansions.size(), 1);
    EXPECT_EQ(band->height(), captionHeight);
    EXPECT_FALSE(views[1]->isVisible());

    // While closed, a height has no lasting effect.
    band->setBandHeight(55);
    EXPECT_EQ(band->height(), captionHeight);
    EXPECT_EQ(band->expandedHeight(), 485);
    band->expand();
    EXPECT_EQ(band->height(), 485);
    EXPECT_EQ(expansions.size(), 2);

    // An expanded height never goes below the caption.
    band->setBandHeight(1);
    EXPECT_EQ(band->height(), captionHeight);
}

TEST_F(FourBands, CaptionClickTogglesAndFiresTheHandlerOnOpening)
{
    // Opens with mouse events and closes with the button's own click(), so both ways of pressing
    // the caption are covered.
    QAbstractButton* caption = bands[2]->captionButton();
    WidgetEvents::click(caption, caption->rect().center());
    EXPECT_TRUE(bands[2]->isExpanded());
    EXPECT_EQ(expansions, QStringList { "RAScrollMaxBand3" });
    caption->click();
    EXPECT_FALSE(bands[2]->isExpanded());
    EXPECT_EQ(expansions.size(), 1);
}

TEST_F(FourBands, PlacesAreClampedAndTheStackIsLaidOutInPlaceOrder)
{
    // The cases run on one container, each starting from the order the last one left. From 2, 1,
    // 3, 4, moving band 4 to place -5 clamps to 0 and gives 4, 2, 1, 3; moving it to 99 clamps to
    // the last place, 3, and gives 2, 1, 3, 4 again. The first, second and last cases leave the
    // order alone.
    const struct {
        int band; // index into bands
        int place;
        QStringList order;
    } cases[] = {
        { 0, -1, { "RAScrollMaxBand1", "RAScrollMaxBand2", "RAScrollMaxBand3", "RAScrollMaxBand4" } },
        { 3, 4, { "RAScrollMaxBand1", "RAScrollMaxBand2", "RAScrollMaxBand3", "RAScrollMaxBand4" } },
        { 0, 1, { "RAScrollMaxBand2", "RAScrollMaxBand1", "RAScrollMaxBand3", "RAScrollMaxBand4" } },
        { 3, -5, { "RAScrollMaxBand4", "RAScrollMaxBand2", "RAScrollMaxBand1", "RAScrollMaxBand3" } },
        { 3, 99, { "RAScrollMaxBand2", "RAScrollMaxBand1", "RAScrollMaxBand3", "RAScrollMaxBand4" } },
        { 2, 2, { "RAScrollMaxBand2", "RAScrollMaxBand1", "RAScrollMaxBand3", "RAScrollMaxBand4" } },
    };
    // With one band taller than the rest, the layout has to add up real heights; a fixed step per
    // place would make bands overlap.
    bands[0]->expand();
    for (const auto& c : cases) {
        bands[c.band]->setPlace(c.place);
        EXPECT_EQ(order(), c.order) << "band " << c.band + 1 << " to place " << c.place;
        // Holds the last pixel row of the band above. Starting at -1 lets the first band stand at
        // 0; if that band is 200 high, y becomes 199 and the next must begin at 200 or lower down.
        int y = -1;
        for (int place = 0; place < container->bandCount(); ++place) {
            Band* b = container->band(place);
            EXPECT_EQ(b->place(), place);
            EXPECT_GT(b->y(), y) << "place " << place;
            y = b->y() + b->height() - 1;
        }
    }
    // Reading a place out of range gives null, whereas setPlace() clamps it.
    EXPECT_EQ(container->band(-1), nullptr);
    EXPECT_EQ(container->band(4), nullptr);
}

TEST_F(FourBands, ExpandAllGoesByPlaceAndScrollingToZeroShowsTheTop)
{
    // The order is now 4, 1, 2, 3. Band 2 is opened ahead and its entry cleared, so the log
    // afterwards shows only what expandAll() opened.
    bands[3]->setPlace(0);
    bands[1]->expand();
    expansions.clear();
    container->expandAll();
    // Only the closed bands open, in the order they stand.
    EXPECT_EQ(expansions, (QStringList { "RAScrollMaxBand4", "RAScrollMaxBand1", "RAScrollMaxBand3" }));

    // Read straight after expandAll() with no event processing by the test, so the scroll range
    // must already match the new heights.
    QScrollBar* bar = container->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0); // 200 + 3 * 165 does not fit into 500 pixels
    container->setScrollPosition(bar->maximum());
    EXPECT_GT(container->scrollPosition(), 0);
    container->setScrollPosition(0);
    EXPECT_EQ(container->scrollPosition(), 0);
    // Measured against the viewport, so it shows that the contents really moved back and not just
    // that the scroll value is 0.
    EXPECT_EQ(container->band(0)->mapTo(container->viewport(), QPoint(0, 0)).y(), 0);
    // The bands take the width the scroll bar leaves.
    EXPECT_LE(container->band(0)->width(), container->viewport()->width());

    container->collapseAll();
    for (Band* b : bands)
        EXPECT_FALSE(b->isExpanded());
    // Closed again, the four captions fit into the view and nothing is left to scroll.
    EXPECT_EQ(bar->maximum(), 0);
}

TEST_F(FourBands, CollapsingTheFocusedBandGivesNoFocusToAnotherBand)
{
    int entered = 0;
    // Band 3 stays open beside the focused band 2. When a focused widget is hidden, Qt passes the
    // focus along the chain, and the open view of band 3 would be a natural receiver.
    bands[2]->expand();
    bands[1]->expand(); // its view has the focus now
    ASSERT_TRUE(views[1]->hasFocus());
    const auto watch = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
        // When the focus goes nowhere or to another kind of widget, the cast gives null, which the
        // list does not contain, so only arrivals in one of the four views count.
        if (views.contains(qobject_cast<QTextEdit*>(now)))
            ++entered;
    });
    container->collapseAll();
    // qApp outlives the test while the lambda refers to the local counter, so the connection must
    // not stay.
    QObject::disconnect(watch);
    EXPECT_EQ(entered, 0);
    EXPECT_FALSE(views[2]->hasFocus());
}

TEST_F(FourBands, ADeletedBandLeavesTheStack)
{
    // No call tells the container; it has to notice the deletion itself. bands[1] dangles from
    // here on, so the checks go through the container.
    delete bands[1];
    EXPECT_EQ(order(), (QStringList { "RAScrollMaxBand1", "RAScrollMaxBand3", "RAScrollMaxBand4" }));
    // The gap is closed: the former third band now starts one caption height plus the spacing from
    // the top.
    EXPECT_EQ(container->band(1)->y(), container->band(0)->height() + container->spacing());
}

namespace {
// One tafseer-like work: passages of a sura with their aya ranges.
struct WorkBand : ::testing::Test {
    // Declared before source, which points to it, so the table is built first and destroyed last.
    MemoryTable work;
    DataSource source { &work };
    int scrolls = 0;

    void SetUp() override
    {
        work.createTable(TableSchema("Work",
            { { "AFrom", FieldType::Integer }, { "ATo", FieldType::Integer },
                { "Tfsseer", FieldType::Memo } }));
        work.open();
        work.append({ 1, 3, QStringLiteral("أول") });
        work.append({ 4, 5, QStringLiteral("ثان") });
        work.append({ 6, 7, QStringLiteral("ثالث") });
        // Appending makes the new record current, so without this the steps would start at the
        // third passage.
        work.first();
        // Connected last, so the moves made while filling the table are not counted.
        QObject::connect(&work, &Dataset::afterScroll, [this] { ++scrolls; });
    }
};
} // namespace

TEST_F(WorkBand, NavigatorInsideABandPagesTheWorkWithItsHandlers)
{
    BandContainer container;
    Band* band = container.addBand(QStringLiteral("تفسير الطبري"));
    auto* contents = new QWidget;
    auto* column = new QVBoxLayout(contents);
    auto* header = new QLabel;
    auto* navigator = new DBNavigator;
    // The navigator knows only the data source; its buttons reach the table through that.
    navigator->setDataSource(&source);
    column->addWidget(header);
    column->addWidget(navigator);
    band->setWidget(contents);
    // The header follows every move, as a handler of the work would keep it.
    QObject::connect(&work, &Dataset::afterScroll, [&] {
        header->setText(QStringLiteral("الآية من %1-%2")
                            .arg(work.fieldByName(u"AFrom").asInteger())
                            .arg(work.fieldByName(u"ATo").asInteger()));
    });
    band->expand();

    using B = DBNavigator::Button;
    // Each step goes on from the record the one before it reached: 1 to 2, 3, back to 2, then 1.
    const struct {
        B button;
        int recNo;
        QString header;
    } steps[] = {
        { B::Next, 2, "الآية من 4-5" },
        { B::Last, 3, "الآية من 6-7" },
        { B::Prior, 2, "الآية من 4-5" },
        { B::First, 1, "الآية من 1-3" },
    };
    int expectedScrolls = 0;
    for (const auto& s : steps) {
        navigator->button(s.button)->click();
        EXPECT_EQ(work.recNo(), s.recNo);
        // Exactly one afterScroll for each click, so a move signalled twice fails as surely as one
        // not signalled.
        EXPECT_EQ(scrolls, ++expectedScrolls);
        EXPECT_EQ(header->text(), s.header);
    }
    // On the first passage there is nothing before it: the buttons refuse, no handler runs.
    navigator->button(B::Prior)->click();
    EXPECT_EQ(scrolls, expectedScrolls);
}

TEST(BandRender, StackOfWorksInTheCalmLook)
{
    // Substitutions hold for the whole application and apply where the named family is not
    // installed. They are registered before any text is drawn, so the Arabic is shown in Amiri
    // there.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Amiri"));
    QFont::insertSubstitution(QStringLiteral("Traditional Arabic"), QStringLiteral("Amiri"));
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    window.resize(360, 520);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(254, 247, 228));
    window.setPalette(pal);
    auto* container = new BandContainer(&window);
    // Leaves a margin of 8 pixels on every side: 360 - 16 = 344 and 520 - 16 = 504.
    container->setGeometry(8, 8, 344, 504);
    const QStringList titles { QStringLiteral("جامع البيان في تأويل القرآن"),
        QStringLiteral("تفسير القرآن العظيم"), QStringLiteral("الجامع لأحكام القرآن"),
        QStringLiteral("معالم التنزيل"), QStringLiteral("فتح القدير") };
    QFont captionFont(QStringLiteral("Times New Roman"), 12, QFont::Bold);
    for (int n = 1; n <= titles.size(); ++n) {
        Band* band = container->addBand(titles[n - 1]);
        band->setCaptionFont(captionFont);
        band->setCaptionColor(n % 2 ? QColor(Qt::red) : QColor(128, 0, 0));
        band->setExpandedHeight(165);
        auto* contents = new QWidget;
        auto* column = new QVBoxLayout(contents);
        column->setContentsMargins(4, 2, 4, 4);
        auto* header = new QLabel(QStringLiteral("سورة الفاتحة  (الآية من 1-7)"));
        header->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
        column->addWidget(header);
        auto* view = new QTextEdit;
        view->setFont(QFont(QStringLiteral("Traditional Arabic"), 14));
        view->setPlainText(QStringLiteral("الحمد لله رب العالمين، الرحمن الرحيم، مالك يوم الدين."));
        column->addWidget(view);
        band->setWidget(contents);
    }
    // Two open bands take 2 * 165 = 330 of the 504 pixels, which leaves 174 for the three captions
    // and the gaps.
    container->band(0)->expand();
    container->band(2)->expand();
    WidgetEvents::showAndWait(&window);
    // The picture is meant for looking at. The test itself checks only that it could be saved and
    // how wide the bands are.
    const QImage image = window.grab().toImage();
    EXPECT_TRUE(image.save(QStringLiteral("/tmp/containers-bands.png")));
    // The stack fits, so there is no scroll bar and every band spans the whole view.
    for (Band* b : container->bands())
        EXPECT_EQ(b->width(), container->viewport()->width());
}
