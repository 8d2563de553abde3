#include "Oru-Core/Components/Meters/BasicMeterWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"

#include "MeterTestSupport.h"
#include "kit/LogCapture.h"


namespace
{
constexpr GAIN kJump = 0x7FFF;
constexpr GAIN kFall = GAIN_OFF;

class MeterWidgetTest : public cMeterTest
{
protected:
    void SetUp() override
    {
        cMeterTest::SetUp();
        mMeter = std::make_unique<cMeterWidget>();
    }
    void TearDown() override
    {
        mMeter.reset();
        cMeterTest::TearDown();
    }

    // A level meter (style 0, border 1) whose bar is 100 pixels long.
    void SetUpMeter(GAIN bottom, GAIN top, int style = 0, GAIN attack = kJump, GAIN release = kFall)
    {
        mMeter->resize(7, 102);
        mMeter->Setup("Test Meter", bottom, top, style, nullptr, attack, release);
    }
    // The first value after a reset, shown at once.
    int PixelsFor(GAIN level)
    {
        mMeter->ResetLevel();
        mMeter->NewMeterValue(level);
        return mMeter->GetBar()->GetLevelInPixels();
    }

    std::unique_ptr<cMeterWidget> mMeter;
};
} // namespace

// The linear scale: a level maps to trunc((level - bottom) x pixels per GAIN), nothing at or below the bottom, the
// whole bar at or above the top; an empty range gives only the two ends.
TEST_F(MeterWidgetTest, TheLinearScaleFollowsTheLevelFromBottomToTop)
{
    struct sCase
    {
        GAIN mBottom;
        GAIN mTop;
        GAIN mLevel;
    };
    const sCase cases[] = {
        {-6400, 0, -3200}, {-6400, 0, -6400}, {-6400, 0, -7000}, {-6400, 0, 0},  {-6400, 0, 100},
        {-6400, 0, -1},    {-12288, 4608, -4000}, {-7680, 4608, 3000}, {-100, -100, -100}, {-100, -100, -99},
    };
    for (const sCase& c : cases)
    {
        cMeterWidget meter;
        meter.resize(7, 102);
        meter.Setup("Scale Meter", c.mBottom, c.mTop, 0, nullptr, kJump, kFall);
        ASSERT_EQ(meter.GetMaxPixels(), 100);
        meter.NewMeterValue(c.mLevel);
        EXPECT_EQ(meter.GetBar()->GetLevelInPixels(), ExpectedLinearPixels(c.mLevel, c.mBottom, c.mTop, 100))
            << c.mBottom << ".." << c.mTop << " at " << c.mLevel;
    }
    SetUpMeter(-6400, 0);
    EXPECT_EQ(PixelsFor(-3200), 50);
    EXPECT_EQ(PixelsFor(-6400), 0);
    EXPECT_EQ(PixelsFor(0), 100);
}

// A stepped scale counts the thresholds at or below the level, from the first, and stops at the first one above it.
TEST_F(MeterWidgetTest, ASteppedScaleCountsTheThresholdsReached)
{
    static const GAIN thresholds[] = {-2000, -1000, 0};
    static const GAIN unsorted[] = {-2000, 500, -1000};
    mMeter->resize(7, 92);
    mMeter->Setup("Stepped Meter", -6400, 0, 0, nullptr, kJump, kFall);
    mMeter->SetSteppedScale(3, thresholds, 0);
    const std::pair<GAIN, int> cases[] = {{-1500, 30}, {-1000, 60}, {0, 90}, {-2500, 0}, {4000, 90}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(PixelsFor(c.first), c.second) << c.first;
    }
    mMeter->SetSteppedScale(3, unsorted, 0);
    EXPECT_EQ(PixelsFor(-900), 30); // stops at 500: the -1000 after it has no effect
    mMeter->SetSteppedScale(0, thresholds, 0);
    EXPECT_EQ(PixelsFor(-6000), 90);
}

// The first value after a reset is shown at once; later ones rise by at most the attack and fall by at most the
// release, so attack 0 and release 0 freeze the meter and release -768 falls 3 dB per value.
TEST_F(MeterWidgetTest, AttackAndReleaseLimitEachStep)
{
    SetUpMeter(-32767, 0, 0, 0, 0);
    mMeter->NewMeterValue(-5000);
    EXPECT_EQ(mMeter->GetMeterLevel(), -5000);
    mMeter->NewMeterValue(0);
    mMeter->NewMeterValue(-20000);
    EXPECT_EQ(mMeter->GetMeterLevel(), -5000);

    mMeter->SetAttack(kJump);
    mMeter->SetRelease(-768);
    mMeter->NewMeterValue(0);
    EXPECT_EQ(mMeter->GetMeterLevel(), 0);
    for (int step = 1; step <= 5; ++step)
    {
        mMeter->NewMeterValue(GAIN_OFF);
        EXPECT_EQ(mMeter->GetMeterLevel(), -768 * step);
    }
    mMeter->SetAttack(1000);
    mMeter->NewMeterValue(0);
    EXPECT_EQ(mMeter->GetMeterLevel(), -768 * 5 + 1000);
}

// Linking waits for Setup; a link delivers the source's levels through the registry; unlinking resets a
// gain-reduction meter to 0 and a level meter to off, and the bar then shows only its unlit picture.
TEST_F(MeterWidgetTest, LinksFeedTheMeterAndUnlinkingResetsIt)
{
    {
        cLogCapture log;
        mMeter->Link(kSourceName, 0x1002, 0);
        EXPECT_EQ(log.Count("Don't attempt to Link() before Setup()"), 1);
        EXPECT_FALSE(mMeter->HasLink());
    }
    cMeterWidget gainReduction;
    gainReduction.resize(7, 102);
    gainReduction.Setup("GR Meter", -6400, 0, 1, nullptr, kJump, -768);
    SetUpMeter(-6400, 0);
    mMeter->Link(kSourceName, 0x1002, 0);
    gainReduction.Link(kSourceName, 0x1003, 0);
    LinkAll();
    EXPECT_FALSE(mMeter->GetBar()->IsUnlinked());
    SendLevel(0x1002, -3200);
    SendLevel(0x1003, -1280);
    EXPECT_EQ(mMeter->GetMeterLevel(), -3200);
    EXPECT_EQ(mMeter->GetBar()->GetLevelInPixels(), 50);
    EXPECT_EQ(gainReduction.GetMeterLevel(), -1280);

    mMeter->Unlink();
    gainReduction.Unlink();
    LinkAll();
    EXPECT_EQ(mMeter->GetMeterLevel(), GAIN_OFF);
    EXPECT_EQ(gainReduction.GetMeterLevel(), 0);
    EXPECT_TRUE(mMeter->GetBar()->IsUnlinked());
    EXPECT_FALSE(mMeter->HasLink());
    SendLevel(0x1002, -100);
    EXPECT_EQ(mMeter->GetMeterLevel(), GAIN_OFF);

    // A new link to the repeater undoes the stored one first. No repeater exists here: its link waits in the
    // builder until the meter goes, which takes the waiting link away with it.
    mMeter->Link(kSourceName, 0x1002, 0);
    mMeter->LinkToMeteringRepeater(0x1012, 0);
    EXPECT_EQ(mMeter->GetLinkedObject(), "Metering Repeater");
    EXPECT_EQ(mMeter->GetLinkedParameter(), 0x1012);
    mMeter.reset();
    LinkAll();
    SendLevel(0x1002, -100);
}

// The bar paints the lit picture on the level's side of the boundary and the unlit one on the other, for every
// growth direction and alignment; while unlinked only the unlit picture.
TEST_F(MeterWidgetTest, TheBarSplitsItsPicturesAtTheLevel)
{
    const QColor unlitColour(0, 0, 255);
    const QColor litColour(255, 0, 0);
    struct sCase
    {
        int mStyle;
        int mAlignment;
        QPoint mLitPoint;
        QPoint mUnlitPoint;
    };
    // Bar 20 x 20, level 5 pixels.
    const sCase cases[] = {
        {0, cBasicMeterWidget::VERTICAL, {10, 17}, {10, 2}},
        {1, cBasicMeterWidget::VERTICAL, {10, 2}, {10, 17}},
        {0, cBasicMeterWidget::HORIZONTAL, {2, 10}, {17, 10}},
        {5, cBasicMeterWidget::HORIZONTAL, {17, 10}, {2, 10}},
    };
    for (const sCase& c : cases)
    {
        const QImage images[2] = {SolidImage(QSize(20, 20), unlitColour), SolidImage(QSize(20, 20), litColour)};
        cMeterWidget meter;
        meter.resize(20, 20);
        meter.Setup("Split Meter", -2000, 0, c.mStyle, images, kJump, kFall);
        meter.SetAlignment(c.mAlignment);
        ASSERT_EQ(meter.GetBorderWidth(), 0);
        meter.GetBar()->SetUnlinked(false);
        meter.NewMeterValue(-1500);
        ASSERT_EQ(meter.GetBar()->GetLevelInPixels(), 5);
        const QImage picture = RenderedAlone(*meter.GetBar());
        EXPECT_EQ(QColor(picture.pixel(c.mLitPoint)), litColour) << "style " << c.mStyle;
        EXPECT_EQ(QColor(picture.pixel(c.mUnlitPoint)), unlitColour) << "style " << c.mStyle;

        meter.GetBar()->SetUnlinked(true);
        EXPECT_EQ(QColor(RenderedAlone(*meter.GetBar()).pixel(c.mLitPoint)), unlitColour);
    }
}

// Scale changes ask for new pictures once set up, and only when they change something; the active flag does too
// (also before Setup). Stereo halves are narrower; SetStereo before Setup only stores the side.
TEST_F(MeterWidgetTest, LookChangesAskForPicturesOnlyWhenTheyChangeSomething)
{
    int requests = 0;
    QObject::connect(mMeter.get(), &cMeterWidget::RequestPixmapUpdate, [&requests] { ++requests; });
    mMeter->HideScale(true);
    EXPECT_FALSE(mMeter->IsScaleShown());
    EXPECT_EQ(requests, 0);
    mMeter->HideScale(false);
    {
        cLogCapture log;
        mMeter->SetStereo(cMeterWidget::STEREO_LEFT);
        EXPECT_EQ(log.Count("SetScale() on cMeterWidget before Setup() (did you call SetStereo()?)"), 1);
    }
    EXPECT_EQ(mMeter->minimumSizeHint(), QSize(2, 3));
    SetUpMeter(-6400, 0);
    mMeter->HideScale(true);
    mMeter->HideScale(true);
    EXPECT_EQ(requests, 1);
    mMeter->ShowScaleNumbers(true);
    mMeter->ShowScaleNumbers(true);
    EXPECT_EQ(requests, 2);
    mMeter->SetActive(false);
    mMeter->SetActive(false);
    EXPECT_EQ(requests, 3);
    mMeter->SetStereo(cMeterWidget::MONO);
    EXPECT_EQ(mMeter->minimumSizeHint(), QSize(5, 3));

    // The gain-reduction look follows the active flag: grey while inactive.
    cMeterWidget gainReduction;
    gainReduction.resize(7, 102);
    gainReduction.Setup("GR Look", -6400, 0, 1, nullptr, kJump, -768);
    const qint64 activeLit = gainReduction.GetBar()->GetLitPixmap().cacheKey();
    gainReduction.SetActive(false);
    RunPostedEvents();
    EXPECT_NE(gainReduction.GetBar()->GetLitPixmap().cacheKey(), activeLit);
    gainReduction.SetActive(true);
    RunPostedEvents();
    EXPECT_EQ(gainReduction.GetBar()->GetLitPixmap().cacheKey(), activeLit);
}

// The styles place the bar inside a 1-pixel frame (styles 0, 1 without images) or at the full size, a stereo pair
// sharing no inner frame line; an unknown style is logged and drawn as style 0.
TEST_F(MeterWidgetTest, StylesPlaceTheBarInsideTheirFrame)
{
    struct sCase
    {
        int mStyle;
        int mSide;
        QRect mBar;
        bool mGrowsFromBottom;
    };
    const sCase cases[] = {
        {0, cMeterWidget::MONO, QRect(1, 1, 8, 48), true},
        {0, cMeterWidget::STEREO_LEFT, QRect(1, 1, 9, 48), true},
        {0, cMeterWidget::STEREO_RIGHT, QRect(0, 1, 9, 48), true},
        {1, cMeterWidget::MONO, QRect(1, 1, 8, 48), false},
        {2, cMeterWidget::MONO, QRect(0, 0, 10, 50), false},
        {3, cMeterWidget::MONO, QRect(0, 0, 10, 50), true},
        {5, cMeterWidget::MONO, QRect(0, 0, 10, 50), false},
    };
    for (const sCase& c : cases)
    {
        cMeterWidget meter;
        meter.resize(10, 50);
        meter.Setup("Frame Meter", -6400, 0, c.mStyle, nullptr, kJump, kFall);
        meter.SetStereo(c.mSide);
        EXPECT_EQ(meter.GetBar()->geometry(), c.mBar) << "style " << c.mStyle << " side " << c.mSide;
        EXPECT_EQ(meter.GetBar()->GrowsFromBottom(), c.mGrowsFromBottom) << "style " << c.mStyle;
        EXPECT_EQ(meter.GetBar()->GetLitPixmap().size(), c.mBar.size());
        EXPECT_FALSE(meter.GetBar()->GetUnlitPixmap().isNull());
    }
    cLogCapture log;
    cMeterWidget unknown;
    unknown.Setup("Unknown Style", -6400, 0, 9, nullptr, kJump, kFall);
    EXPECT_GE(log.Count("Meter graphics NYI"), 1);
    EXPECT_FALSE(unknown.GetBar()->GetLitPixmap().isNull());
}
