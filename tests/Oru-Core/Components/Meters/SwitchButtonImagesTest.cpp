#include "Oru-Core/Components/Pictures/GraphicsFactory.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"

#include "../ComponentsTestSupport.h"

#include <memory>

namespace
{
using Images = std::unique_ptr<cSwitchImages>;

QColor PixelOf(const QPixmap& pixmap, const QPoint& point)
{
    return QColor::fromRgba(pixmap.toImage().pixel(point));
}

// The factory is program-wide: each test uses sizes of its own, so that pictures painted by another test do not
// stand in.
} // namespace

// On/off sets of both kinds and a push-button set of one size share one disabled picture (the first painted);
// a push button shows the same three pictures in both states, its pressed face framed in the second colour.
TEST(SwitchButtonImagesTest, SetsOfOneSizeShareTheirPictures)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QSize size(83, 41);
    const Images green(factory->GetOnOffSwitchImages(size, 30, GREEN_ON_OFF_SWITCH));
    const Images red(factory->GetOnOffSwitchImages(size, 30, RED_ON_OFF_SWITCH));
    const Images button(factory->GetButtonSwitchImages(size, 30, QColor(90, 224, 90), QColor(27, 68, 27)));
    const qint64 disabled = green->GetDisabledPixmap(0).cacheKey();
    for (const cSwitchImages* set : {green.get(), red.get(), button.get()})
    {
        EXPECT_EQ(set->GetSize(), size);
        EXPECT_EQ(set->GetDisabledPixmap(0).cacheKey(), disabled);
        EXPECT_EQ(set->GetDisabledPixmap(1).cacheKey(), disabled);
    }
    for (auto get : {&cSwitchImages::GetPixmap, &cSwitchImages::GetDownPixmap})
    {
        EXPECT_EQ((button.get()->*get)(0).cacheKey(), (button.get()->*get)(1).cacheKey());
    }
    // A second request for the size reuses every picture.
    const Images again(factory->GetOnOffSwitchImages(size, 30, GREEN_ON_OFF_SWITCH));
    EXPECT_EQ(again->GetPixmap(1).cacheKey(), green->GetPixmap(1).cacheKey());
    EXPECT_NE(green->GetPixmap(1).cacheKey(), red->GetPixmap(1).cacheKey());

    // The frame band of the face: (1, t + 1) to (4, t + 4), t = (41 - 30) / 2 = 5.
    const QPoint frame(size.width() / 2, 5 + 2);
    EXPECT_EQ(PixelOf(button->GetPixmap(0), frame), QColor(90, 224, 90));
    EXPECT_EQ(PixelOf(button->GetDownPixmap(0), frame), QColor(27, 68, 27));
    EXPECT_EQ(PixelOf(button->GetDownPixmap(0), QPoint(size.width() / 2, 20)), QColor(15, 15, 15));
    // Outside the band the picture is clear.
    EXPECT_EQ(qAlpha(button->GetPixmap(0).toImage().pixel(size.width() / 2, 2)), 0);
}

// The pressed on picture is the on picture under translucent black (0, 0, 0, 150); green and red on states.
TEST(SwitchButtonImagesTest, ThePressedOnPictureIsTheOnPictureDarkened)
{
    cGraphicsFactory* factory = cGraphicsFactory::Instance();
    const QSize size(77, 30);
    for (int kind : {GREEN_ON_OFF_SWITCH, RED_ON_OFF_SWITCH})
    {
        const Images set(factory->GetOnOffSwitchImages(size, 30, kind));
        const QPoint inside(38, 15);
        const QColor on = PixelOf(set->GetPixmap(1), inside);
        const QColor pressed = PixelOf(set->GetDownPixmap(1), inside);
        const auto darkened = [](int channel) { return (channel * (255 - 150) + 127) / 255; };
        EXPECT_NEAR(pressed.red(), darkened(on.red()), 1) << kind;
        EXPECT_NEAR(pressed.green(), darkened(on.green()), 1) << kind;
        EXPECT_NEAR(pressed.blue(), darkened(on.blue()), 1) << kind;
        if (kind == GREEN_ON_OFF_SWITCH)
        {
            EXPECT_GT(on.green(), on.red() + 50);
        }
        else
        {
            EXPECT_GT(on.red(), on.green() + 50);
        }
        // Off is the dark grey face, whatever the kind.
        const QColor off = PixelOf(set->GetPixmap(0), inside);
        EXPECT_LT(off.red(), 100);
        EXPECT_EQ(off.red(), off.green());
    }
}

// A button band taller than the picture is cut to it, so the button stays inside its picture (a 20-pixel switch
// of a 30-pixel style).
TEST(SwitchButtonImagesTest, AButtonTallerThanItsPictureIsCutToIt)
{
    const Images set(cGraphicsFactory::Instance()->GetOnOffSwitchImages(QSize(61, 20), 30, GREEN_ON_OFF_SWITCH));
    const QImage on = set->GetPixmap(1).toImage();
    EXPECT_EQ(PaintedArea(on), QRect(0, 0, 61, 20));
}
