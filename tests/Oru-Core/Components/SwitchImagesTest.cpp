/*
 * Checks a set of switch pictures by the pixels it yields, not by its internals. Small solid
 * pictures go in, so the painted rectangle and colours can be worked out by hand; the results are
 * read back as images, either straight from the set or through a widget rendered over a
 * transparent ground. Bad arguments are judged by the log lines they leave.
 */
#include "Oru-Core/Components/Pictures/SwitchImages.h"

#include "ComponentsTestSupport.h"
#include "Oru-Core/Components/Pictures/SwitchStyleManager.h"
#include "kit/LogCapture.h"

#include <QPainter>

#include <cmath>
#include <memory>

namespace
{
QPixmap Filled(int width, int height, const QColor& colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    return pixmap;
}

// A widget that paints one picture of a set with the margins given.
class cPaintedWidget : public QWidget
{
public:
    cPaintedWidget(const cSwitchImages& images, UBYTE state, int displayState, QMargins margins)
        : mImages(images)
        , mState(state)
        , mDisplayState(displayState)
        , mMargins(margins)
    {
        // Without a system background, the pixels that Paint() leaves alone stay transparent and
        // PaintedArea() measures the picture alone.
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Paint() takes the margins as top, right, bottom, left, whereas the QMargins constructor
        // takes left, top, right, bottom.
        mImages.Paint(this, mState, static_cast<cSwitchImages::eDisplayState>(mDisplayState), mMargins.top(),
                      mMargins.right(), mMargins.bottom(), mMargins.left());
    }

private:
    // Held by reference: the set must outlive the widget.
    const cSwitchImages& mImages;
    UBYTE mState;
    // Kept as an int so that a test can pass a value with no display state behind it, such as 3.
    int mDisplayState;
    QMargins mMargins;
};

// What the widget shows, over a transparent background.
QImage Render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it must be cleared before anything is rendered over
    // it.
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
} // namespace

using SwitchImages = cComponentsTest;

TEST_F(SwitchImages, PressedPicturesShrinkAboutTheCentre)
{
    cSwitchImages images(1);
    images.SetSize(46, 106);
    images.SetPixmap(0, cSwitchImages::UP, Filled(46, 106, Qt::red));
    images.CreatePressedImages(0.98f);
    // Scaled size to the nearest integer, placed at half the nominal size less half the scaled size.
    const int width = static_cast<int>(std::floor(0.98 * 46 + 0.5));
    const int height = static_cast<int>(std::floor(0.98 * 106 + 0.5));
    // 0.98 x 46 = 45.08 gives 45 and 0.98 x 106 = 103.88 gives 104. Integer halves then give x =
    // 23 - 22 = 1 and y = 53 - 52 = 1. The picture itself keeps the full 46 x 106.
    const QRect expected(46 / 2 - width / 2, 106 / 2 - height / 2, width, height);
    EXPECT_EQ(expected, QRect(1, 1, 45, 104));
    const QImage down = images.GetDownPixmap(0).toImage();
    EXPECT_EQ(down.size(), QSize(46, 106));
    EXPECT_EQ(PaintedArea(down), expected);
    EXPECT_EQ(images.GetPressedScale(), 0.98f);
}

TEST_F(SwitchImages, PaintStretchesInsideTheMargins)
{
    cSwitchImages images(2);
    images.SetSize(10, 10);
    images.SetPixmap(1, cSwitchImages::DOWN, Filled(10, 10, Qt::blue));
    cPaintedWidget widget(images, 1, cSwitchImages::DOWN, QMargins(3, 2, 3, 2));
    widget.resize(40, 20);
    // Width 40 - 3 - 3 = 34 and height 20 - 2 - 2 = 16: the 10 x 10 picture is stretched to fill
    // what the margins leave.
    EXPECT_EQ(PaintedArea(Render(widget)), QRect(3, 2, 34, 16));
}

TEST_F(SwitchImages, InvalidPaintArgumentsAreLoggedAndPaintNothing)
{
    cSwitchImages images(2);
    images.SetSize(10, 10);
    images.SetPixmap(0, cSwitchImages::UP, Filled(10, 10, Qt::blue));
    struct sCase
    {
        UBYTE mState;
        int mDisplayState;
        const char* mLine;
    };
    const sCase cases[] = {
        {0, 3, "cSwitchImages::Paint: mNumberOfStates: 2,  StateIndex: 0,  DisplayState: 3,  Probe"},
        {2, 0, "cSwitchImages::Paint: mNumberOfStates: 2,  StateIndex: 2,  DisplayState: 0,  Probe"},
    };
    for (const sCase& c : cases)
    {
        cLogCapture log;
        cPaintedWidget widget(images, c.mState, c.mDisplayState, QMargins());
        widget.setObjectName("Probe");
        widget.resize(20, 20);
        // Rendering happens inside this check, so the log can only be counted after it.
        EXPECT_TRUE(PaintedArea(Render(widget)).isEmpty());
        EXPECT_EQ(log.Count(c.mLine), 1) << c.mLine;
    }
    cLogCapture log;
    images.Paint(nullptr, 0, cSwitchImages::UP, 0, 0, 0, 0);
    EXPECT_EQ(log.Count("DisplayState: 0,  NULL"), 1);
}

TEST_F(SwitchImages, ReplacingAPictureIsLogged)
{
    cLogCapture log;
    cSwitchImages images(1);
    images.SetPixmap(0, cSwitchImages::UP, Filled(4, 4, Qt::red));
    EXPECT_EQ(log.Size(), 0u);
    // The warning does not stop the replacement: the green picture is in place afterwards.
    images.SetPixmap(0, cSwitchImages::UP, Filled(4, 4, Qt::green));
    EXPECT_EQ(log.Count("cSwitchImages::SetPixmap() where a Pixmap already exists! Are you sure you meant to do this?"),
              1);
    EXPECT_EQ(images.GetPixmap(0).toImage().pixel(0, 0), QColor(Qt::green).rgba());
}

TEST_F(SwitchImages, DisabledPicturesCarryADarkSilhouette)
{
    cSwitchImages images(2);
    images.SetSize(8, 8);
    images.SetPixmap(0, cSwitchImages::UP, Filled(8, 8, Qt::transparent));
    QPixmap half(8, 8);
    half.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed on; a pixmap should not be
        // copied while it is being painted on.
        QPainter painter(&half);
        painter.fillRect(0, 0, 4, 8, Qt::white);
    }
    images.SetPixmap(1, cSwitchImages::UP, half);
    images.GenerateDisabledImages();
    EXPECT_TRUE(PaintedArea(images.GetDisabledPixmap(0).toImage()).isEmpty());
    const QImage disabled = images.GetDisabledPixmap(1).toImage();
    EXPECT_EQ(PaintedArea(disabled), QRect(0, 0, 4, 8));
    // White under (50, 50, 50) at alpha 180: each channel 255 + (50 - 255) x 180 / 255.
    const int expected = static_cast<int>(std::lround(255 + (50 - 255) * 180 / 255.0));
    // 255 - 205 x 180 / 255 is about 110.3, so 110; the tolerance of 1 allows for rounding in the
    // blend.
    EXPECT_NEAR(qRed(disabled.pixel(1, 1)), expected, 1);
    EXPECT_EQ(qAlpha(disabled.pixel(1, 1)), 255);
}

TEST_F(SwitchImages, SingleImageShowsOneFileInEveryDisplayState)
{
    cSwitchStyleManager manager; // makes the switch pictures available
    // The caller owns the set that CreateSingleImage() returns.
    std::unique_ptr<cSwitchImages> images(
        cSwitchImages::CreateSingleImage(":/Buttons/HelpButton_40x40_Up.png", QSize(40, 40)));
    ASSERT_EQ(images->GetNumberOfStates(), 1);
    EXPECT_EQ(images->GetSize(), QSize(40, 40));
    const QImage up = images->GetPixmap(0).toImage();
    // Checked first, since null images would compare equal below and prove nothing.
    ASSERT_FALSE(up.isNull());
    EXPECT_EQ(up.size(), QSize(40, 40));
    EXPECT_EQ(images->GetDownPixmap(0).toImage(), up);
    EXPECT_EQ(images->GetDisabledPixmap(0).toImage(), up);
    // A file that cannot be loaded leaves a null picture, not the one that was there before.
    images->LoadPixmap(0, cSwitchImages::UP, ":/Buttons/NoSuchPicture.png");
    EXPECT_TRUE(images->GetPixmap(0).isNull());
}
