/*
 * Drives the small custom controls with synthetic mouse, enter and leave events and checks both
 * their state and what they paint. Painting is judged from grabbed images, either by single pixels
 * or by comparing two grabs of the same control, so each widget is shown first. The list box is
 * tested for scrolling a chosen row to the top, the panel for dragging within its parent, and the
 * buttons and check box for their looks, clicks and menu.
 */
#include "platform/widgets/DraggablePanel.h"
#include "platform/widgets/GlassButton.h"
#include "platform/widgets/GlowButton.h"
#include "platform/widgets/GradientListBox.h"
#include "platform/widgets/ImageButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include "WidgetEvents.h"

TEST(GradientListBox, ChosenRowBecomesTheTopRowAndIsSelected)
{
    GradientListBox list;
    // Far more rows than fit into 300 pixels, so a row in the middle has enough rows below it to
    // reach the top.
    for (int i = 1; i <= 114; ++i)
        list.addItem(QStringLiteral("سورة %1").arg(i));
    list.resize(200, 300);
    WidgetEvents::showAndWait(&list);
    EXPECT_EQ(list.frameShape(), QFrame::NoFrame);
    // Asked of the viewport, because that is the widget under the pointer in a scrolling list.
    EXPECT_EQ(list.viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(list.topRow(), 0);

    // Goes down twice and then far back up, since merely making a row visible would leave it at
    // the bottom edge on the way down.
    for (int row : { 35, 80, 2 }) {
        list.selectAtTop(row);
        EXPECT_EQ(list.topRow(), row) << row;
        EXPECT_EQ(list.currentRow(), row);
        EXPECT_TRUE(list.item(row)->isSelected());
    }
    // The last row cannot rise to the top; the list shows its end instead.
    list.selectAtTop(113);
    EXPECT_LT(list.topRow(), 113);
    // A top row beyond 90 leaves at most rows 91 to 113 in view, so the list really is near its
    // end.
    EXPECT_GT(list.topRow(), 90);
    EXPECT_TRUE(list.visualItemRect(list.item(113)).bottom() <= list.viewport()->height());
}

TEST(DraggablePanel, DragsByItselfOrItsTitleAndStaysInsideItsParent)
{
    QWidget window;
    window.resize(800, 600);
    DraggablePanel panel(&window);
    panel.setGeometry(100, 100, 300, 200);
    auto* title = new QLabel(QStringLiteral("بحث عن مواضع بالآيات القرآنية"), &panel);
    title->setGeometry(10, 5, 280, 24);
    // The label covers part of the panel and receives the mouse there itself, so it has to be
    // registered before a press on it can drag the panel.
    panel.addDragHandle(title);
    WidgetEvents::showAndWait(&window);

    WidgetEvents::press(title, QPoint(20, 10));
    EXPECT_TRUE(panel.isDragging());
    // The points are in the title's own coordinates. The panel started at (100, 100), so the move
    // ends at (150, 130).
    WidgetEvents::move(title, QPoint(70, 40), Qt::LeftButton); // 50 right, 30 down
    EXPECT_EQ(panel.pos(), QPoint(150, 130));
    WidgetEvents::release(title, QPoint(70, 40));
    EXPECT_FALSE(panel.isDragging());

    // On the panel's own area; dragged far beyond the window it stops at the edge.
    WidgetEvents::press(&panel, QPoint(150, 150));
    WidgetEvents::move(&panel, QPoint(2000, 2000), Qt::LeftButton);
    // The farthest place that keeps the whole panel inside: 800 - 300 = 500 and 600 - 200 = 400.
    EXPECT_EQ(panel.pos(), QPoint(500, 400));
    // The same drag goes on without a release, now against the opposite edges.
    WidgetEvents::move(&panel, QPoint(-3000, -3000), Qt::LeftButton);
    EXPECT_EQ(panel.pos(), QPoint(0, 0));
    WidgetEvents::release(&panel, QPoint(0, 0));

    // The right button drags nothing; moves without a held button neither.
    WidgetEvents::press(&panel, QPoint(10, 10), Qt::RightButton);
    WidgetEvents::move(&panel, QPoint(100, 100));
    EXPECT_EQ(panel.pos(), QPoint(0, 0));
}

TEST(Buttons, ImageButtonShowsUpHoverAndDownPictures)
{
    ImageButton button;
    button.resize(220, 56);
    QPixmap up(220, 56), down(220, 56), hover(220, 56);
    up.fill(Qt::white);
    down.fill(Qt::black);
    hover.fill(Qt::yellow);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(button.picture(ImageButton::Picture::Up).isNull()); // painted by default
    button.setPictures(up, down, hover);
    WidgetEvents::showAndWait(&button);
    QEvent leave(QEvent::Leave); // wherever the platform put the pointer
    QApplication::sendEvent(&button, &leave);

    // Samples the middle of the 220 by 56 button. Each picture has one plain colour, so a single
    // pixel tells which one was drawn.
    auto shown = [&] { return button.grab().toImage().pixelColor(110, 28); };
    EXPECT_EQ(button.currentPicture(), ImageButton::Picture::Up);
    EXPECT_EQ(shown(), QColor(Qt::white));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.currentPicture(), ImageButton::Picture::Hover);
    EXPECT_EQ(shown(), QColor(Qt::yellow));
    // The pointer still counts as inside, so this also shows that Down takes precedence over
    // Hover.
    button.setDown(true);
    EXPECT_EQ(button.currentPicture(), ImageButton::Picture::Down);
    EXPECT_EQ(shown(), QColor(Qt::black));
    button.setDown(false);
    // Without the leave event the released button would go back to Hover and not to Up.
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.currentPicture(), ImageButton::Picture::Up);

    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    WidgetEvents::click(&button, QPoint(50, 20));
    EXPECT_EQ(clicks, 1);
}

TEST(Buttons, GlassToggleLooksPressedWhileCheckedAndDisabledLooksWashedOut)
{
    GlassButton button(QStringLiteral("معلومات السورة"));
    button.resize(130, 28);
    WidgetEvents::showAndWait(&button);
    // The reference for the later grabs. Comparing whole images avoids fixing colours, so the
    // style may change as long as the states still differ.
    const QImage up = button.grab().toImage();
    button.setCheckable(true);
    button.setChecked(true);
    const QImage checked = button.grab().toImage();
    EXPECT_NE(up, checked);
    button.setChecked(false);
    // Must match to the pixel: unchecking may leave no trace of the pressed look.
    EXPECT_EQ(button.grab().toImage(), up);
    button.setEnabled(false);
    EXPECT_NE(button.grab().toImage(), up);
    // The test never sets a direction, so right to left has to be the button's own default.
    EXPECT_EQ(button.layoutDirection(), Qt::RightToLeft);
}

TEST(Buttons, GlowButtonOpensItsMenuOnClick)
{
    QWidget window;
    window.resize(300, 200);
    GlowButton button(QStringLiteral("البحث"), &window);
    button.setGeometry(100, 20, 100, 28);
    // Declared after its parent button and so destroyed first, which takes it off the parent's
    // list of children before the button deletes them.
    QMenu menu(&button);
    QAction* goTo = menu.addAction(QStringLiteral("بحث عن مواضع بالآيات القرآنية"));
    goTo->setObjectName(QStringLiteral("MenuItem4"));
    button.setMenu(&menu);
    WidgetEvents::showAndWait(&window);

    bool wasOpen = false;
    int chosen = 0;
    QObject::connect(goTo, &QAction::triggered, [&] { ++chosen; });
    // Queued before the click because an open menu can hold the click in an event loop of its own.
    // The timer then fires inside that loop, and closing the menu lets the click return. The
    // checks after the click rely on this having happened.
    QTimer::singleShot(0, [&] {
        wasOpen = menu.isVisible();
        goTo->trigger();
        menu.close();
    });
    WidgetEvents::click(&button, QPoint(50, 14));
    EXPECT_TRUE(wasOpen);
    EXPECT_EQ(chosen, 1);
}

#include "platform/widgets/FlatCheckBox.h"

TEST(FlatCheckBox, ClickAnywhereTogglesAndTheBoxStandsAtTheRight)
{
    FlatCheckBox box(QStringLiteral("الأحاديث ذات الصـــلة"));
    // The 40 pixels beyond the size hint leave blank space at the far left, so dark caption text
    // does not reach the 17 columns checked there.
    box.resize(box.sizeHint().width() + 40, 24);
    WidgetEvents::showAndWait(&box);
    EXPECT_FALSE(box.isChecked());
    WidgetEvents::click(&box, QPoint(box.width() / 3, 12)); // on the caption side
    EXPECT_TRUE(box.isChecked());

    // The box (its dark outline) is drawn in the rightmost pixels, none at the far left.
    const QImage img = box.grab().toImage();
    // True if some pixel in columns x0 up to but not including x1 is darker than 130 on the
    // lightness scale of 0 to 255. The full height is scanned, so the box's vertical position does
    // not matter.
    auto darkIn = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixelColor(x, y).lightness() < 130)
                    return true;
        return false;
    };
    EXPECT_TRUE(darkIn(img.width() - 17, img.width()));
    EXPECT_FALSE(darkIn(0, 17));

    // Eight pixels from the right edge lies within the 17 columns where the box was found, so this
    // click lands on the box side and must toggle just as the caption did.
    WidgetEvents::click(&box, QPoint(box.width() - 8, 12));
    EXPECT_FALSE(box.isChecked());
}
