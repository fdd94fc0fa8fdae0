// A hidden window gives back its backing store, and is whole again on the screen when next shown.
#include "platform/widgets/HiddenWindowStore.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QPaintDevice>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Copies the window's area out of its raster backing store, so later painting can't alter the
// image. Without a store, or with one that isn't a QImage, the result is a null image, which fails
// the size comparison with a 300 by 200 window.
QImage onScreen(QWidget& window)
{
    QBackingStore* store = window.backingStore();
    if (!store || !store->paintDevice() || store->paintDevice()->devType() != QInternal::Image)
        return {};
    return static_cast<QImage*>(store->paintDevice())->copy(QRect(QPoint(0, 0), window.size()));
}

} // namespace

TEST(HiddenWindowStore, HiddenWindowGivesBackItsStoreAndShowsWholeAgain)
{
    HiddenWindowStore filter;
    qApp->installEventFilter(&filter);
    QWidget window;
    window.resize(300, 200);
    window.setAutoFillBackground(true);
    auto* label = new QLabel(QStringLiteral("before"), &window);
    label->setGeometry(20, 20, 200, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(window).size() == window.size(); }, 2000));

    window.hide();
    // Multiplying the sides accepts both an empty store and one shrunk to a single pixel.
    const QSize hidden = window.backingStore()->size();
    EXPECT_LE(hidden.width() * hidden.height(), 1);

    // The new text makes a store merely left over from the first showing differ from the fresh
    // drawing below.
    label->setText(QStringLiteral("after, while hidden"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // grab() paints the widgets anew, and both images are brought to RGB32 so that the comparison
    // rests on pixels.
    const QImage drawn = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return onScreen(window).convertToFormat(QImage::Format_RGB32) == drawn; }, 2000))
        << "the window shown again is not repainted whole";

    // A minimised window keeps its store.
    window.showMinimized();
    QCoreApplication::processEvents();
    if (window.isVisible()) {
        EXPECT_EQ(window.backingStore()->size(), window.size());
    }
    qApp->removeEventFilter(&filter);
}
