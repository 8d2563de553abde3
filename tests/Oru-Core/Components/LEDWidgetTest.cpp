/*
 * Checks the lamp widget on its own, without an engine behind it. The tests set a lamp's size,
 * colour, label, mask, images or text and then read the lit and the dark pixmap it keeps, or the
 * picture it renders from them. States go in through SetLED, as a bool or as a byte, and come out
 * through GetState, the StateChanged signal and a posted repaint. The order matters in two places:
 * the signal comes before the new state is stored, and a paint comes only once posted events run.
 */
#include "Oru-Core/Components/Meters/LEDWidget.h"

#include "ComponentsTestSupport.h"
#include "kit/LogCapture.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace
{
class LEDWidgetTest : public cComponentsTest
{
};

// An opaque square of one colour, so that the colour found in a pixmap tells which image of a pair
// it was made from.
QImage Plain(const QColor& colour, int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}
} // namespace

TEST_F(LEDWidgetTest, StartsWithTheDefaultsAndAGeneratedPair)
{
    cLEDWidget led;
    EXPECT_STREQ(led.GetLabel(), "TITLE");
    EXPECT_FALSE(led.IsLabelVisible());
    EXPECT_EQ(led.GetColour(), QColor(0, 255, 0));
    EXPECT_FALSE(led.GetState());
    EXPECT_FALSE(led.IsInverted());
    EXPECT_FALSE(led.IsTextMode());
    EXPECT_EQ(led.GetMask(), 0);
    // The pair is there before the lamp is resized, shown or given a state.
    ASSERT_NE(led.GetOnPixmap(), nullptr);
    EXPECT_EQ(led.GetOnPixmap()->size(), led.size());
}

TEST_F(LEDWidgetTest, TheCircleSitsBelowTheCaptionOrInTheMiddle)
{
    // Width 20, height 40: without a label the circle (side min(w, h) - 2 = 18) is centred, top h/2 - d/2 = 11;
    // with a label it starts at the caption's foot, side min(w, h - caption) - 2.
    const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 8));
    // A shown but empty label has no height, yet it still moves the circle from the middle (top
    // 11) to the top edge (top 0). For "PH" a caption of, say, 13 pixels would give a side of
    // min(20, 27) - 2 = 18, starting at 13.
    struct sCase
    {
        const char* mLabel;
        bool mVisible;
        int mCaption;
        int mTop;
        int mSide;
    } cases[] = {
        {"TITLE", false, 0, 40 / 2 - 18 / 2, 18},
        {"", true, 0, 0, 18},
        {"PH", true, metrics.boundingRect("PH").height(), metrics.boundingRect("PH").height(),
         std::min(20, 40 - metrics.boundingRect("PH").height()) - 2},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string("label \"") + c.mLabel + (c.mVisible ? "\" shown" : "\" hidden"));
        cLEDWidget led;
        led.resize(20, 40);
        led.SetColour(QColor(255, 0, 0));
        led.SetLabel(c.mLabel, c.mVisible);
        EXPECT_EQ(led.GetCaptionHeight(), c.mCaption);
        // The circle: the pixels of the lit pixmap that are mostly red (the caption is white).
        const QImage on = led.GetOnPixmap()->toImage();
        QRect circle;
        for (int y = 0; y < on.height(); ++y)
        {
            for (int x = 0; x < on.width(); ++x)
            {
                const QColor p = QColor::fromRgba(on.pixel(x, y));
                // The alpha bound drops the faint pixels of the smoothed edge, and the margin of
                // 40 over green drops white ones. The measured circle can so come out slightly
                // small, hence the tolerances below.
                if (p.alpha() > 200 && p.red() > p.green() + 40)
                {
                    circle |= QRect(x, y, 1, 1);
                }
            }
        }
        ASSERT_FALSE(circle.isEmpty());
        EXPECT_NEAR(circle.top(), c.mTop, 1);
        EXPECT_NEAR(circle.height(), c.mSide, 2);
        EXPECT_NEAR(circle.left(), 20 / 2 - c.mSide / 2, 1);
    }
}

TEST_F(LEDWidgetTest, TheDarkLampIsTheLitColourDarkenedAndHalfTransparent)
{
    cLEDWidget led;
    led.resize(30, 30);
    led.SetColour(QColor(0, 0, 255));
    // The point (20, 20) is inside the circle of the 30 x 30 lamp but off its centre at 15.
    const QColor on = QColor::fromRgba(led.GetOnPixmap()->toImage().pixel(20, 20));
    const QColor off = QColor::fromRgba(led.GetOffPixmap()->toImage().pixel(20, 20));
    // darker(200) of full blue is blue 127, its alpha 255 / 2 = 127; the white highlight lies over both.
    EXPECT_EQ(on.alpha(), 255);
    EXPECT_LT(off.alpha(), 200);
    EXPECT_GT(on.blue(), off.blue());
    // QImage compares the format as well as the pixels, so the pixmap is converted before the
    // comparison.
    EXPECT_TRUE(Rendered(led) == led.GetOffPixmap()->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    led.SetLED(true);
    EXPECT_TRUE(Rendered(led) == led.GetOnPixmap()->toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(LEDWidgetTest, StateChangesAreReportedBeforeTheyAreStored)
{
    cLEDWidget led;
    std::vector<bool> seenBefore;
    // The slot reads the state while the signal is being sent, so it records the old one: false
    // when the lamp goes on, true when it goes off.
    QObject::connect(&led, &cLEDWidget::StateChanged, [&] { seenBefore.push_back(led.GetState()); });
    led.SetLED(true);
    led.SetLED(true); // the state it has: no signal
    led.SetLED(false);
    EXPECT_EQ(seenBefore, (std::vector<bool>{false, true}));

    // Inverted: true shows dark, and a change is reported only when the shown state changes.
    seenBefore.clear();
    // Inverting sends no signal. SetLED(true) then means dark, which the lamp already shows, so it
    // is silent too; SetLED(false) lights it and the slot still sees false.
    led.SetInverted(true);
    led.SetLED(true);
    EXPECT_FALSE(led.GetState());
    EXPECT_TRUE(seenBefore.empty());
    led.SetLED(false);
    EXPECT_TRUE(led.GetState());
    EXPECT_EQ(seenBefore, std::vector<bool>{false});
}

TEST_F(LEDWidgetTest, ByteStatesFollowTheMaskOrCountAsBooleans)
{
    // With a mask, all its bits must be set and others are ignored: 0x07 & 0x06 is 0x06, lit,
    // while 0x02 & 0x06 is 0x02, dark. With mask 0 any value but 0 lights the lamp, and 2 is also
    // logged as no proper boolean.
    struct sCase
    {
        UBYTE mMask;
        UBYTE mValue;
        bool mLit;
        bool mLogged;
    } cases[] = {
        {0x06, 0x06, true, false}, {0x06, 0x07, true, false}, {0x06, 0x02, false, false},
        {0x06, 0x04, false, false}, {0x00, 0x00, false, false}, {0x00, 0x01, true, false},
        {0x00, 0x02, true, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mask " << int(c.mMask) << " value " << int(c.mValue));
        cLogCapture log;
        cLEDWidget led;
        led.SetMask(c.mMask);
        led.SetLED(c.mValue);
        EXPECT_EQ(led.GetState(), c.mLit);
        EXPECT_EQ(log.Contains("Bad conversion to boolean for UBYTE with value 0x2"), c.mLogged);
    }
}

TEST_F(LEDWidgetTest, ARepeatedStateStillRepaintsOnce)
{
    cLEDWidget led;
    led.resize(16, 16);
    led.show();
    // Delivers the paint owed to show() before the counter is installed, or it would be counted
    // below.
    RunPostedEvents();
    int paints = 0;
    struct cCounter : QObject
    {
        int* mPaints;
        explicit cCounter(int* paints) : mPaints(paints) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            *mPaints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter(&paints);
    led.installEventFilter(&counter);
    // The lamp is dark already, yet a repaint is posted; the second call is merged into it.
    led.SetLED(false);
    led.SetLED(false);
    EXPECT_EQ(paints, 0) << "no repaint at once";
    RunPostedEvents();
    EXPECT_EQ(paints, 1);
}

TEST_F(LEDWidgetTest, ImagesAreCentredAndCanSizeTheWidget)
{
    // The first image is the dark one, the second the lit one.
    const QImage images[2] = {Plain(Qt::red, 10), Plain(Qt::blue, 10)};
    cLEDWidget sized;
    sized.SetImage(images, true);
    EXPECT_EQ(sized.size(), QSize(10, 10));
    EXPECT_EQ(sized.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(sized.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    cLEDWidget centred;
    centred.resize(30, 20);
    centred.SetImage(images, false);
    // Centred in 30 x 20: (30 - 10) / 2 = 10 across and (20 - 10) / 2 = 5 down.
    EXPECT_EQ(PaintedArea(centred.GetOffPixmap()->toImage()), QRect(10, 5, 10, 10));
    EXPECT_TRUE(HasPixelOfColour(centred.GetOffPixmap()->toImage(), Qt::red));
    EXPECT_TRUE(HasPixelOfColour(centred.GetOnPixmap()->toImage(), Qt::blue));
}

TEST_F(LEDWidgetTest, TextModeDrawsTheCaptionBoxOnlyWhileLit)
{
    cLEDWidget led;
    led.resize(60, 20);
    led.SetColour(QColor(255, 165, 0));
    led.SetText(QFont(QStringLiteral("Arial"), 9), QStringLiteral("48V"));
    EXPECT_TRUE(led.IsTextMode());
    EXPECT_TRUE(PaintedArea(Rendered(led)).isEmpty());
    led.SetLED(true);
    const QImage lit = Rendered(led);
    // The rounded box from (1, 1), w - 2 by h - 2 (its half-pixel pen may touch the border pixels).
    const QRect box = PaintedArea(lit);
    // The box is 58 x 18 from (1, 1), so its last column is 58 and its last row 18.
    EXPECT_LE(box.left(), 1);
    EXPECT_GE(box.right(), 58);
    EXPECT_LE(box.top(), 1);
    EXPECT_GE(box.bottom(), 18);
    // The box is black at alpha 60; the text in the lit colour lies inside it.
    EXPECT_EQ(qAlpha(lit.pixel(3, 10)), 60);
}
