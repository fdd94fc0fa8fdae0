/*
 * Drives hints through HintStyle in both its active style, which shows a HintWindow, and its
 * inactive one, which uses QToolTip. A fixture shows a small window; the tests send it help or
 * mouse events, then read back the text, the owning control and the kind of window on screen. The
 * style and the current hint outlast a single test, so the tear-down withdraws the hint and
 * switches the style off.
 */
#include "platform/widgets/HintStyle.h"
#include "platform/widgets/HintWindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "WidgetEvents.h"

namespace {
// A window with one control carrying a hint, one without (inside a parent with a hint) and
// one plain control.
struct HintFixture : ::testing::Test {
    QWidget window;
    QLabel* hinted = nullptr;
    QWidget* group = nullptr;
    QLabel* inGroup = nullptr;

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        hinted = new QLabel(QStringLiteral("زر"), &window);
        hinted->setToolTip(QStringLiteral("قائمة أسماء السور"));
        group = new QWidget(&window);
        group->setToolTip(QStringLiteral("تلميح المجموعة"));
        // Has no hint of its own, so a help event sent here has to take its text from the parent,
        // group.
        inGroup = new QLabel(QStringLiteral("داخل"), group);
        layout->addWidget(hinted);
        layout->addWidget(group);
        window.resize(300, 200);
        WidgetEvents::showAndWait(&window);
    }
    void TearDown() override
    {
        HintStyle::hideHint();
        HintStyle::setActive(false);
    }

    // Delivers the help event directly, so a test needs no resting mouse and no waiting. The local
    // and global positions name the same point, as they would in a real event.
    static void sendHelp(QWidget* w)
    {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &help);
    }
    // Looks through the top-level widgets, since the tests hold no pointer to the box. A hidden
    // box is passed over, so nullptr means that none is on screen, not that none exists.
    static HintWindow* hintWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<HintWindow*>(w); h && h->isVisible())
                return h;
        return nullptr;
    }
};
} // namespace

TEST_F(HintFixture, DefaultTimingsAreOneFiftyAndFiveMinutes)
{
    EXPECT_EQ(HintStyle::initialPause(), 1);
    EXPECT_EQ(HintStyle::hintPause(), 50);
    // 5 minutes x 60 seconds x 1000 = 300000 milliseconds.
    EXPECT_EQ(HintStyle::hideTimeout(), 300000);
}

TEST_F(HintFixture, ActiveStyleShowsOurBoxWithTheControlsHint)
{
    HintStyle::setActive(true);
    ASSERT_TRUE(HintStyle::isActive());
    sendHelp(hinted);

    EXPECT_TRUE(HintStyle::isHintShowing());
    EXPECT_EQ(HintStyle::currentHintText(), QStringLiteral("قائمة أسماء السور"));
    EXPECT_EQ(HintStyle::hintOwner(), hinted);
    EXPECT_FALSE(QToolTip::isVisible());
    HintWindow* box = hintWindow();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("قائمة أسماء السور"));
    EXPECT_EQ(box->font().pixelSize(), 27);
    EXPECT_EQ(box->font().family(), QStringLiteral("Akhbar MT"));
    EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(box->alignment() & Qt::AlignRight);
    // Without AlignAbsolute, Qt would mirror AlignRight to the left in a right-to-left layout.
    EXPECT_TRUE(box->alignment() & Qt::AlignAbsolute);

    // The box itself: opaque inside, the stated background and border colours.
    const QImage img = box->grab().toImage();
    EXPECT_EQ(QColor(img.pixel(img.width() / 2, 1)), QColor(205, 215, 170));
    EXPECT_EQ(QColor(img.pixel(4, img.height() - 4)), QColor(249, 251, 244));

    HintStyle::hideHint();
    EXPECT_FALSE(HintStyle::isHintShowing());
    EXPECT_EQ(HintStyle::currentHintText(), QString());
    EXPECT_EQ(hintWindow(), nullptr);
}

TEST_F(HintFixture, InactiveStyleUsesTheSystemTooltip)
{
    HintStyle::setActive(false);
    sendHelp(hinted);
    EXPECT_TRUE(HintStyle::isHintShowing());
    EXPECT_EQ(HintStyle::currentHintText(), QStringLiteral("قائمة أسماء السور"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("قائمة أسماء السور"));
    EXPECT_EQ(hintWindow(), nullptr);
}

TEST_F(HintFixture, ControlWithoutHintShowsItsParentsAndPlainControlsNone)
{
    HintStyle::setActive(true);
    sendHelp(inGroup);
    EXPECT_EQ(HintStyle::currentHintText(), QStringLiteral("تلميح المجموعة"));
    // The owner is the widget whose text is shown, not the one that received the event.
    EXPECT_EQ(HintStyle::hintOwner(), group);
    HintStyle::hideHint();

    // The window itself has no hint, so with the group's cleared there is no text at any level
    // above inGroup.
    hinted->setToolTip(QString());
    group->setToolTip(QString());
    sendHelp(inGroup);
    EXPECT_FALSE(HintStyle::isHintShowing());
}

TEST_F(HintFixture, SwitchingTheStyleWithdrawsTheHintDrawnInTheOldStyle)
{
    HintStyle::setActive(true);
    sendHelp(hinted);
    // Makes sure that a box was up, or its absence after the switch would prove nothing.
    ASSERT_NE(hintWindow(), nullptr);
    HintStyle::setActive(false);
    EXPECT_FALSE(HintStyle::isHintShowing());
    EXPECT_EQ(hintWindow(), nullptr);
}

TEST_F(HintFixture, RestingMouseBringsTheHintUpAndPressingWithdrawsIt)
{
    HintStyle::setActive(true);
    WidgetEvents::move(hinted, QPoint(5, 5));
    // Well under the toolkit's own delay of 700 ms: the hint comes from our rest timer.
    EXPECT_TRUE(WidgetEvents::waitFor([] { return HintStyle::isHintShowing(); }, 300));
    EXPECT_EQ(HintStyle::hintOwner(), hinted);

    // The hint has to be gone when the press returns: no events are processed before the check.
    WidgetEvents::press(hinted, QPoint(5, 5));
    EXPECT_FALSE(HintStyle::isHintShowing());
    WidgetEvents::release(hinted, QPoint(5, 5));
}
