// A background picture given as a source is painted once, when it is first needed, and looks as
// it would have had it been painted at once: in the day colours, then turned to the night look
// when that is on.
#include "platform/widgets/BackgroundPicture.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/NightLook.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Counted {
    int painted = 0;
    QPixmap operator()()
    {
        ++painted;
        QPixmap picture(40, 30);
        picture.fill(CalmStyle::parchment()); // a colour that follows the look
        return picture;
    }
};

QImage dayPicture()
{
    Counted source;
    return source().toImage();
}

} // namespace

TEST(LatePicture, PaintedOnceWhenFirstShownOrAskedFor)
{
    for (const bool askFirst : { true, false }) {
        QWidget window;
        window.resize(40, 30);
        auto* picture = new BackgroundPicture(&window);
        picture->resize(40, 30);
        Counted counter;
        picture->setPictureSource([&counter] { return counter(); });
        EXPECT_TRUE(picture->picturePending());
        EXPECT_EQ(counter.painted, 0) << "painted before it was needed";
        if (askFirst)
            EXPECT_EQ(picture->picture().toImage(), dayPicture());
        else
            window.grab(); // the first painting of the window
        EXPECT_EQ(counter.painted, 1);
        EXPECT_FALSE(picture->picturePending());
        window.grab();
        EXPECT_EQ(picture->picture().toImage(), dayPicture());
        EXPECT_EQ(counter.painted, 1) << "painted again";
    }
}

TEST(LatePicture, PaintedAtNightLooksLikeADayPictureTurnedToNight)
{
    const QImage day = dayPicture();
    QWidget early, late;
    auto* earlyPicture = new BackgroundPicture(&early);
    auto* latePicture = new BackgroundPicture(&late);
    earlyPicture->setPicture(Counted()());
    latePicture->setPictureSource(Counted());
    NightLook::setOn(true);
    NightLook::applyTo(&early);
    NightLook::applyTo(&late);
    EXPECT_TRUE(latePicture->picturePending()) << "the switch painted a picture nobody looks at";
    const QImage night = latePicture->picture().toImage();
    EXPECT_EQ(night, earlyPicture->picture().toImage());
    EXPECT_NE(night, day);
    // And the day gives back the day picture.
    NightLook::setOn(false);
    NightLook::applyTo(&late);
    EXPECT_EQ(latePicture->picture().toImage(), day);
}
