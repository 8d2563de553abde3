// The effect panels' skinned widgets: the fader skins, the threshold meters of the dynamics panels and the
// touch-redirecting widgets.

#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/FXUnits/FXFaderStyles.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXThresholdMeters.h"
#include "Oru-Core/FXUnits/FXTouchRedirectingWidgets.h"
#include "kit/LogCapture.h"
#include "kit/RouterFixture.h"

#include "../Components/ComponentsTestSupport.h"

#include <QMouseEvent>

#include <memory>

namespace
{
// Checks size, position and colour of the widgets by driving them directly and reading back
// getters or rendered pixels. The fader tests apply a style, call UpdatePixmaps and then sample
// the skin's track and cap. The meter tests feed raw 16-bit levels and compare rows with integer
// arithmetic worked out beside them. The mouse tests send press, move and release in that order
// and count the signals. The meters are fixture members built and destroyed under the registry
// lock, while faders and mouse widgets live on each test's stack.
class FXFaderStylesTest : public cComponentsTest
{
protected:
    // ApplyStyle receives the address of this set. As a fixture member it outlives the faders,
    // which are locals of the test bodies.
    cFXImages mImages;
};

QColor At(const QPixmap& pixmap, int x, int y)
{
    return pixmap.toImage().pixelColor(x, y);
}
} // namespace

TEST_F(FXFaderStylesTest, ASkinSizesTheFaderAndDrawsItsScaleUnderTheCap)
{
    cFaderWidget fader;
    cFXFaderStyles::ApplyStyle(&fader, FX_FADER_STYLE_SHORT, &mImages);
    auto* skin = dynamic_cast<cFXFaderStyles*>(fader.GetImageData());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(fader.size(), QSize(58, 97));
    EXPECT_TRUE(fader.IsShowCapWhenDisabled());
    EXPECT_FALSE(skin->IsTrackClippedAroundCap());
    EXPECT_EQ(cFXFaderStyles::Background(FX_FADER_STYLE_SHORT)->mRects.size(), 20u);
    // The track pixmap is sampled after this call, which brings the skin's pictures up to the
    // style just applied.
    fader.UpdatePixmaps();
    // A major mark at row 13: white from x 0, grey rows around it from x 1; a minor mark at row 27 from x 1.
    const QPixmap& scale = skin->GetTrack();
    EXPECT_EQ(At(scale, 0, 13), QColor(255, 255, 255));
    EXPECT_EQ(At(scale, 57, 13), QColor(255, 255, 255));
    EXPECT_EQ(At(scale, 0, 12).alpha(), 0);
    EXPECT_EQ(At(scale, 1, 12), QColor(230, 230, 230));
    EXPECT_EQ(At(scale, 0, 27).alpha(), 0);
    EXPECT_EQ(At(scale, 1, 27), QColor(255, 255, 255));
    EXPECT_EQ(At(scale, 28, 13).alpha(), 0) << "the slot stays clear";
    // The travel spans the whole height.
    EXPECT_EQ(fader.GetTravel(), 97 - mImages.GetPitchDoublerFader().height());

    // The same style again is no change; the tall style restyles the same object.
    cFXFaderStyles::ApplyStyle(&fader, FX_FADER_STYLE_SHORT, &mImages);
    // The same pointer shows that the skin was kept, so the skin variable stays valid for the rest
    // of the test.
    EXPECT_EQ(fader.GetImageData(), skin);
    cFXFaderStyles::ApplyStyle(&fader, FX_FADER_STYLE_TALL, &mImages);
    EXPECT_EQ(fader.GetImageData(), skin);
    EXPECT_EQ(fader.size(), QSize(58, 173));
    const sFXFaderBackground* tall = cFXFaderStyles::Background(FX_FADER_STYLE_TALL);
    ASSERT_EQ(tall->mRects.size(), 34u);
    int majorRows = 0;
    for (const sFXFaderRect& rect : tall->mRects)
    {
        // Row 13 of the short scale is white at both edges but clear at the slot, so a mark
        // consists of separate left and right pieces. Only a left piece can start at x 0, and
        // minor marks start at x 1, so each major mark is counted once.
        majorRows += rect.mX == 0 ? 1 : 0;
    }
    EXPECT_EQ(majorRows, 3);

    cLogCapture log;
    // An unknown style is logged and leaves the fader at the tall size.
    skin->SetStyle(2);
    EXPECT_EQ(log.Count("Unhandled skin"), 1);
    EXPECT_EQ(fader.size(), QSize(58, 173));
    // The unknown style is reported again when the background is built. The log is not cleared in
    // between, so the count goes from 1 to 2.
    skin->CreateBackground();
    EXPECT_EQ(log.Count("Unhandled skin"), 2);
}

TEST_F(FXFaderStylesTest, TheCapShowsTheSelectPictureWhileAttached)
{
    cFaderWidget fader;
    cFXFaderStyles::ApplyStyle(&fader, FX_FADER_STYLE_SHORT, &mImages);
    auto* skin = dynamic_cast<cFXFaderStyles*>(fader.GetImageData());
    const QImage normal = mImages.GetPitchDoublerFader();
    const QImage select = mImages.GetPitchDoublerFaderSelect();
    fader.UpdatePixmaps();
    // The cap picture sits 4 pixels in from the left of a pixmap as wide as the fader. The sample
    // is the picture's centre moved by 4, and each comparison takes the 4 off again to find the
    // same pixel in the source image.
    const QPoint inside(4 + normal.width() / 2, normal.height() / 2);
    EXPECT_EQ(skin->GetCap().toImage().pixel(inside), normal.pixel(inside - QPoint(4, 0)));
    fader.DisplayAsConnectedToExternalControl();
    fader.UpdatePixmaps();
    EXPECT_EQ(skin->GetCap().toImage().pixel(inside), select.pixel(inside - QPoint(4, 0)));
    // The two pictures must differ at the sampled pixel, or the comparisons above could not tell
    // which one was drawn.
    EXPECT_NE(normal.pixel(inside - QPoint(4, 0)), select.pixel(inside - QPoint(4, 0)));
    EXPECT_EQ(skin->GetCap().width(), 58);
}

namespace
{
class FXThresholdMetersTest : public cRouterFixture
{
protected:
    void TearDown() override
    {
        {
            // The inner scope destroys both meters under the registry lock and releases it before
            // the base fixture tears down. Resetting a meter that was never made does nothing.
            cRegistryLocker lock;
            mMeter.reset();
            mFocused.reset();
        }
        cRouterFixture::TearDown();
    }
    void MakeMeters()
    {
        cRegistryLocker lock;
        // As a signed value 0xB700 is -18688, or -73 dB at 256 units a decibel, and 512 is +2 dB.
        // The range of 19200 units over the 75 rows set below gives exactly one row per decibel.
        mMeter = std::make_unique<cFXThresholdMeterWidget>("Test Threshold Meter", static_cast<GAIN>(0xB700), 512);
        mMeter->setFixedSize(15, 75);
        // The signed limits are -6912 and -3072, or -27 dB and -12 dB, so 34 rows share 3840
        // units.
        mFocused = std::make_unique<cFXThresholdFocusedMeterWidget>("Test Focused Meter", static_cast<GAIN>(0xE500),
                                                                   static_cast<GAIN>(0xF400));
        mFocused->setFixedSize(4, 34);
        mMeter->show();
        mFocused->show();
        RunPostedEvents();
    }
    std::unique_ptr<cFXThresholdMeterWidget> mMeter;
    std::unique_ptr<cFXThresholdFocusedMeterWidget> mFocused;
};
} // namespace

// Rows lit: trunc((level - minimum) x height / (maximum - minimum)).
TEST_F(FXThresholdMetersTest, TheBarRisesAtOnceAndFallsThreeDecibelsALevel)
{
    MakeMeters();
    const int minimum = -18688;
    const int span = 512 - minimum;
    mMeter->NewMeterValue(-6 * 256);
    // (-1536 + 18688) x 75 / 19200 = 67 rows, reached with a single value because a rise is not
    // smoothed.
    EXPECT_EQ(mMeter->GetBarHeight(), (-6 * 256 - minimum) * 75 / span);
    for (int k = 1; k <= 8; ++k)
    {
        mMeter->NewMeterValue(-30 * 256);
        // Each lower value takes 768 units off the shown level. The eighth gives -1536 - 6144 =
        // -7680, exactly the -30 dB being fed.
        EXPECT_EQ(mMeter->GetShownLevel(), -6 * 256 - 768 * k) << k;
    }
    // A ninth equal value must hold the level there instead of falling another step past the
    // input.
    mMeter->NewMeterValue(-30 * 256);
    EXPECT_EQ(mMeter->GetShownLevel(), -30 * 256);
    mMeter->NewMeterValue(0);
    EXPECT_EQ(mMeter->GetBarHeight(), (0 - minimum) * 75 / span);
    EXPECT_EQ(mMeter->GetBarHeight(), 73);
    // Falling 73 dB at 3 dB a value takes 25 values, the last one a partial step, so 30 reach the
    // bottom with some to spare.
    for (int i = 0; i < 30; ++i)
    {
        mMeter->NewMeterValue(static_cast<GAIN>(minimum));
    }
    EXPECT_EQ(mMeter->GetBarHeight(), 0);
}

TEST_F(FXThresholdMetersTest, TheMarkerPointsAtTheThresholdAndTheFocusedMeterShowsTheLevelAboveIt)
{
    MakeMeters();
    // v = 0x1200 is a threshold of 0 dB: row trunc(512 x 75 / 19200) = 2.
    mMeter->SetThreshold(0x1200);
    // The raw threshold carries an offset of 0x1200, or 18 dB, which the getter takes off.
    EXPECT_EQ(mMeter->GetThreshold(), 0);
    EXPECT_EQ(mMeter->GetMarkerRow(), 512 * 75 / 19200);
    EXPECT_EQ(mMeter->GetMarkerLeft(), 5);
    EXPECT_EQ(mMeter->GetMarkerRight(), 9);
    mMeter->SetThreshold(0x1200 - 10 * 256);
    const int row = mMeter->GetMarkerRow();
    // The marker row counts down from the maximum: (512 + 2560) x 75 / 19200 = 12, so 10 dB less
    // threshold moves it 10 rows lower.
    EXPECT_EQ(row, (512 + 10 * 256) * 75 / 19200);
    const QImage shown = Rendered(*mMeter);
    for (int x = 0; x <= 3; ++x)
    {
        EXPECT_EQ(shown.pixelColor(x, row), QColor(Qt::white)) << x;
        // The right-hand part mirrors the left about column 7 of the 15 columns, so x 0 to 3 pairs
        // with 14 to 11.
        EXPECT_EQ(shown.pixelColor(14 - x, row), QColor(Qt::white)) << x;
    }
    EXPECT_EQ(shown.pixelColor(5, row), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(9, row), QColor(Qt::black));
    EXPECT_NE(shown.pixelColor(7, row), QColor(Qt::white)) << "the bar's columns stay free";

    // The focused meter with the same value: a level at the threshold meter's threshold lights the rows up to
    // the factory scale's 0 dB, (v0 - 0x1200 - minimum) x 34 / 3840 with v0 the level less the threshold.
    mFocused->SetThreshold(0x1200 - 10 * 256);
    mFocused->NewMeterValue(static_cast<GAIN>(-10 * 256));
    // The raw threshold is 4608 - 2560 = 2048, and the level -2560 less that is -4608. From the
    // minimum of -6912 that leaves 2304, and 2304 x 34 / 3840 truncates to 20 rows.
    EXPECT_EQ(mFocused->GetBarHeight(), (-0x1200 - static_cast<GAIN>(0xE500)) * 34 / 3840);
}

TEST_F(FXThresholdMetersTest, AMeterIsDimUntilLinkedAndResetWhenUnlinked)
{
    MakeMeters();
    // Being unlinked does not stop a meter from taking values: the tests above feed theirs without
    // a link.
    EXPECT_TRUE(mMeter->IsNotLinked());
    mMeter->LinkToMeteringRepeater(4903, 0);
    EXPECT_FALSE(mMeter->IsNotLinked());
    mMeter->NewMeterValue(0);
    EXPECT_GT(mMeter->GetBarHeight(), 0);
    mMeter->Unlink();
    EXPECT_TRUE(mMeter->IsNotLinked());
    EXPECT_EQ(mMeter->GetBarHeight(), 0);
    // The reset level is -32767, far below the scale's minimum of -18688, so the next value above
    // it shows at once as a rise.
    EXPECT_EQ(mMeter->GetShownLevel(), static_cast<GAIN>(0x8001));
}

namespace
{
class FXTouchRedirectingTest : public cComponentsTest
{
};
} // namespace

TEST_F(FXTouchRedirectingTest, ARedirectingSourceDragsItsTargetAndKeepsItsValue)
{
    cFXMouseRedirectingValueWidget source(nullptr);
    cFXMouseRedirectingValueWidget target(nullptr);
    source.resize(90, 30);
    target.resize(90, 30);
    source.StorePosition(0.2f);
    target.StorePosition(0.5f);
    source.SetRedirecting(true);
    // Direct connections run the target's slots inside the source's signal, so the target has
    // moved by the time the signal returns and no event loop is needed before the checks.
    QObject::connect(&source, &cFXMouseRedirectingValueWidget::RedirectingMousePressEvent, &target,
                     &cFXMouseRedirectingValueWidget::RedirectedMousePressEvent, Qt::DirectConnection);
    QObject::connect(&source, &cFXMouseRedirectingValueWidget::RedirectingMouseMoveEvent, &target,
                     &cFXMouseRedirectingValueWidget::RedirectedMouseMoveEvent, Qt::DirectConnection);
    QObject::connect(&source, &cFXMouseRedirectingValueWidget::RedirectingMouseReleaseEvent, &target,
                     &cFXMouseRedirectingValueWidget::RedirectedMouseReleaseEvent, Qt::DirectConnection);
    int pressed = 0;
    int released = 0;
    QObject::connect(&source, &cFXMouseRedirectingValueWidget::Pressed, [&pressed] { ++pressed; });
    QObject::connect(&source, &cFXMouseRedirectingValueWidget::Released, [&released] { ++released; });
    SendMouse(&source, QEvent::MouseButtonPress, QPoint(10, 15));
    SendMouse(&source, QEvent::MouseMove, QPoint(64, 15));
    SendMouse(&source, QEvent::MouseButtonRelease, QPoint(64, 15));
    EXPECT_FLOAT_EQ(source.GetPosition(), 0.2f);
    // The drag covers 64 - 10 = 54 pixels, and 270 pixels make the full range, so the target goes
    // from 0.5 to 0.7.
    EXPECT_FLOAT_EQ(target.GetPosition(), 0.5f + 54.0f / 270.0f);
    EXPECT_EQ(pressed, 1);
    // While redirecting, the source announces the press but not the release, so a listener cannot
    // count on the two signals coming in pairs.
    EXPECT_EQ(released, 0);

    // Not redirecting: its own drag, and both signals.
    source.SetRedirecting(false);
    SendMouse(&source, QEvent::MouseButtonPress, QPoint(10, 15));
    SendMouse(&source, QEvent::MouseMove, QPoint(37, 15));
    SendMouse(&source, QEvent::MouseButtonRelease, QPoint(37, 15));
    // The drag starts from the source's untouched 0.2, and 27 pixels add a tenth.
    EXPECT_FLOAT_EQ(source.GetPosition(), 0.2f + 27.0f / 270.0f);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(released, 1);
    // A right button does nothing.
    source.SetRedirecting(true);
    SendMouse(&source, QEvent::MouseButtonPress, QPoint(10, 15), Qt::RightButton);
    EXPECT_EQ(pressed, 2);
}

TEST_F(FXTouchRedirectingTest, ATransparentAreaReportsLeftTouchesWhereverTheyEnd)
{
    cTransparentMouseWidget area(nullptr);
    area.resize(40, 40);
    int pressed = 0;
    int released = 0;
    QObject::connect(&area, &cTransparentMouseWidget::Pressed, [&pressed] { ++pressed; });
    QObject::connect(&area, &cTransparentMouseWidget::Released, [&released] { ++released; });
    SendMouse(&area, QEvent::MouseButtonPress, QPoint(5, 5));
    // The release lies far outside the 40 by 40 area and must still be reported, so that each left
    // press gets its release.
    SendMouse(&area, QEvent::MouseButtonRelease, QPoint(500, 500));
    SendMouse(&area, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(area.autoFillBackground());
    // An empty rectangle means that the widget painted nothing of its own.
    EXPECT_EQ(PaintedArea(Rendered(area)), QRect());
}
