// The compressor skins' meters: the needle meter's frame choice, offset and ballistics on the 69-frame scale, the
// threshold meter's lamps with and without the soft knee, and the LED strips (one inverted), fed through real links
// from a source parameter or straight through their value entry.

#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Meters/CompThresholdMeterWidget.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Meters/VUMeterImages.h"
#include "Oru-Core/Components/Meters/VUMeterWidget.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/FXUnits/CompSkinCatalogue.h"
#include "Oru-Core/FXUnits/CompSkinImages.h"

#include "MeterTestSupport.h"
#include "kit/LogCapture.h"

#include <QSignalSpy>

#include <array>

namespace
{
using CompSkinCatalogue::kMeterFrames;
using CompSkinCatalogue::kMeterLevels;

// The frame of a level by the rule itself: the first scale entry at or above it, the last beyond the top.
int ExpectedFrame(int level)
{
    for (int k = 0; k < kMeterFrames; ++k)
    {
        if (kMeterLevels[k] >= level)
        {
            return k;
        }
    }
    return kMeterFrames - 1;
}

class CompressorSkinMetersTest : public cMeterTest
{
protected:
    void SetUp() override
    {
        cMeterTest::SetUp();
        QStringList files;
        for (int i = 0; i < kMeterFrames; ++i)
        {
            files << QStringLiteral(":/none/%1.png").arg(i);
        }
        mFrames = std::make_unique<sVUMeterImages>(kMeterFrames, &cCompSkinImages::GetMeterScale(), files);
    }
    void TearDown() override
    {
        mFrames.reset();
        cMeterTest::TearDown();
    }
    // A needle set up as the 16 VU panel's: rise 768, fall -64, offset +18 dB, meter type 0.
    std::unique_ptr<cVUMeterWidget> Needle()
    {
        auto needle = std::make_unique<cVUMeterWidget>();
        needle->Setup("Test Needle", mFrames.get(), false, 768, -64, 4608);
        needle->SetMeterType(0);
        return needle;
    }

    std::unique_ptr<sVUMeterImages> mFrames;
};

// The states the three lamps were last given.
struct sLamps
{
    explicit sLamps(cCompThresholdMeterWidget& meter)
        : mGreen(&meter, &cCompThresholdMeterWidget::GreenLEDState)
        , mOrange(&meter, &cCompThresholdMeterWidget::OrangeLEDState)
        , mRed(&meter, &cCompThresholdMeterWidget::RedLEDState)
    {
    }
    std::array<bool, 3> Last() const
    {
        return {mGreen.last().at(0).toBool(), mOrange.last().at(0).toBool(), mRed.last().at(0).toBool()};
    }
    int Emitted() const { return mGreen.count() + mOrange.count() + mRed.count(); }
    QSignalSpy mGreen;
    QSignalSpy mOrange;
    QSignalSpy mRed;
};

int Lit(const std::vector<std::unique_ptr<cLEDWidget>>& leds)
{
    int lit = 0;
    for (const auto& led : leds)
    {
        lit += led->GetState() ? 1 : 0;
    }
    return lit;
}
} // namespace

// Levels on the compressor's scale, through a real link: the first value jumps (off + 18 dB is frame 1, not 0),
// later ones move by at most the rise or fall step; an exact entry shows its frame, a level between two entries the
// upper one, anything from +20 dB up the last.
TEST_F(CompressorSkinMetersTest, TheNeedlePicksTheFirstFrameAtOrAboveTheLevel)
{
    auto needle = Needle();
    needle->Link(kSourceName, 0x1000, 0);
    LinkAll();
    SendLevel(0x1000, GAIN_OFF);
    EXPECT_EQ(needle->GetLevel(), GAIN_OFF + 4608);
    EXPECT_EQ(needle->GetCurrentFrame(), 1);

    const struct
    {
        GAIN mLevel; // as it arrives, before the offset
        const char* mWhat;
    } cases[] = {{-5120 - 4608, "an exact entry"}, {-5000 - 4608, "between two entries"}, {5120 - 4608, "+20 dB"},
                 {3000, "above the top"}, {-30000, "below the first entry but off"}};
    for (const auto& c : cases)
    {
        needle->ResetMeterBallistics();
        SendLevel(0x1000, c.mLevel);
        const int shown = c.mLevel + 4608;
        EXPECT_EQ(needle->GetLevel(), shown) << c.mWhat;
        EXPECT_EQ(needle->GetCurrentFrame(), ExpectedFrame(shown)) << c.mWhat;
    }

    needle->ResetMeterBallistics();
    EXPECT_EQ(needle->GetCurrentFrame(), 0) << "a level meter rests on frame 0";
    SendLevel(0x1000, -10000);
    SendLevel(0x1000, 0);
    EXPECT_EQ(needle->GetLevel(), -10000 + 4608 + 768) << "rises by the rise step";
    SendLevel(0x1000, -20000);
    EXPECT_EQ(needle->GetLevel(), -10000 + 4608 + 768 - 64) << "falls by the fall step";
    needle->SetRiseRate(0x7FFF);
    SendLevel(0x1000, 0);
    EXPECT_EQ(needle->GetLevel(), 4608) << "0x7FFF jumps";

    needle->Unlink();
    EXPECT_EQ(needle->GetCurrentFrame(), 0);
    EXPECT_EQ(needle->GetLevel(), GAIN_OFF);
}

// The gain-reduction type takes values as they come and rests on the top frame; a position picks a scale entry;
// a link before the set-up and an unknown type are refused with their messages.
TEST_F(CompressorSkinMetersTest, TheGainReductionTypeRestsOnTheTopFrame)
{
    auto needle = Needle();
    needle->SetMeterType(1);
    EXPECT_EQ(needle->GetCurrentFrame(), kMeterFrames - 1);
    EXPECT_EQ(needle->GetLevel(), kMeterLevels[kMeterFrames - 1]);
    needle->NewMeterValueLog(-1536);
    EXPECT_EQ(needle->GetLevel(), -1536) << "no offset";
    EXPECT_EQ(needle->GetCurrentFrame(), ExpectedFrame(-1536));

    needle->PositionChanged(1.0f);
    EXPECT_EQ(needle->GetCurrentFrame(), 68);
    needle->PositionChanged(0.5f);
    EXPECT_EQ(needle->GetCurrentFrame(), 34);
    EXPECT_EQ(needle->GetLevel(), kMeterLevels[34]);

    cLogCapture log;
    cVUMeterWidget bare;
    bare.Link(kSourceName, 0x1000, 0);
    EXPECT_TRUE(log.Contains("Don't attempt to Link() before Setup()"));
    needle->SetMeterType(7);
    needle->NewMeterValueLog(0);
    EXPECT_TRUE(log.Contains("Unahndled Type: 7"));
    EXPECT_EQ(needle->GetCurrentFrame(), 34) << "the frame stays";
}

// The lamps against the threshold (set 18 dB above the meter's scale): without the knee green up to the threshold
// and red above; with it orange within 1535 of the threshold. Every evaluation emits all three; an unchanged
// threshold or knee emits nothing.
TEST_F(CompressorSkinMetersTest, TheThresholdMeterLightsOneLamp)
{
    cCompThresholdMeterWidget meter("Test Threshold Meter");
    sLamps lamps(meter);
    meter.SetThreshold(0);
    EXPECT_EQ(meter.GetThreshold(), -4608);
    const int emitted = lamps.Emitted();
    meter.SetThreshold(0);
    EXPECT_EQ(lamps.Emitted(), emitted) << "the same threshold";

    using tLamps = std::array<bool, 3>;
    const tLamps green{true, false, false};
    const tLamps orange{false, true, false};
    const tLamps red{false, false, true};
    const struct
    {
        bool mKnee;
        GAIN mThreshold; // as the page sets it
        GAIN mLevel;
        tLamps mLit;
    } cases[] = {
        {false, 0, -4608, green},   {false, 0, -4607, red},      {true, 4608, -1535, orange},
        {true, 4608, 1535, orange}, {true, 4608, -1536, green}, {true, 4608, 1536, red},
    };
    for (const auto& c : cases)
    {
        meter.SetKnee(c.mKnee ? 1 : 0);
        meter.SetThreshold(c.mThreshold);
        meter.ResetMeterBallistics();
        meter.NewMeterValueLog(c.mLevel);
        EXPECT_EQ(lamps.Last(), c.mLit) << "knee " << c.mKnee << " level " << c.mLevel;
    }
    const int before = lamps.Emitted();
    meter.SetKnee(2);
    EXPECT_EQ(lamps.Emitted(), before) << "still on";
    meter.SetKnee(0);
    EXPECT_EQ(lamps.Emitted(), before + 3);
    EXPECT_EQ(lamps.Last(), red) << "1536 above the threshold without the knee";
}

// The level strip of 19 LEDs and the gain-reduction strip of 12 inverted ones, with the 16T panel's tables (-6 dB of
// reduction shows the five LEDs of -5 to -1 dB); the first value jumps, a fall is limited by the fall step.
TEST_F(CompressorSkinMetersTest, TheStripsLightTheLEDsWhoseThresholdTheLevelReaches)
{
    const GAIN levelTable[20] = {-32767, -14848, -12288, -9728, -8448, -7168, -6656, -6144, -5888, -5632,
                                 -5376,  -5120,  -4864,  -4608, -4352, -4096, -3584, -3072, -2048, -512};
    const GAIN reductionTable[13] = {-32767, -10240, -7680, -5120, -3840, -2560, -2048,
                                     -1536,  -1280,  -1024, -768,  -512,  -256};
    std::vector<std::unique_ptr<cLEDWidget>> levelLEDs;
    std::vector<std::unique_ptr<cLEDWidget>> reductionLEDs;
    std::vector<cLEDWidget*> levelRow;
    std::vector<cLEDWidget*> reductionRow;
    for (int i = 0; i < 19; ++i)
    {
        levelLEDs.push_back(std::make_unique<cLEDWidget>());
        levelRow.push_back(levelLEDs.back().get());
    }
    for (int i = 0; i < 12; ++i)
    {
        reductionLEDs.push_back(std::make_unique<cLEDWidget>());
        reductionLEDs.back()->SetInverted(true);
        reductionRow.push_back(reductionLEDs.back().get());
    }
    cCompStripLEDWidgetDriver level(levelRow.data(), 19, levelTable, "Test Level Strip");
    cCompStripLEDWidgetDriver reduction(reductionRow.data(), 12, reductionTable, "Test Reduction Strip");
    level.Link(kSourceName, 0x1001, 0);
    reduction.Link(kSourceName, 0x1002, 0);
    LinkAll();

    const struct
    {
        GAIN mLevel;
        int mLevelLit;
        int mReductionShown;
    } cases[] = {{-4608, 13, 9},  {-1536, 18, 5}, {-512, 19, 1},
                 {-15360, 0, 12}, {0, 19, 0},     {-10240, 2, 11}, {-10496, 2, 12}};
    for (const auto& c : cases)
    {
        level.ResetMeterBallistics();
        reduction.ResetMeterBallistics();
        SendLevel(0x1001, c.mLevel);
        SendLevel(0x1002, c.mLevel);
        EXPECT_EQ(Lit(levelLEDs), c.mLevelLit) << c.mLevel;
        EXPECT_EQ(level.GetLitCount(), c.mLevelLit) << c.mLevel;
        EXPECT_EQ(Lit(reductionLEDs), c.mReductionShown) << c.mLevel;
    }
    level.SetFallRate(-588);
    SendLevel(0x1001, GAIN_OFF);
    EXPECT_EQ(level.GetLevel(), -10496 - 588) << "falls at most 2.3 dB";

    cCompStripLEDWidgetDriver empty(nullptr, 0, nullptr, "Test Empty Strip");
    empty.NewMeterValueLog(0);
    EXPECT_EQ(empty.GetLitCount(), 0);
}

// The skin registry builds each set once and keeps it; the needle's set has the 69 frames of the scale, the knobs'
// disabled picture is the plain knob, and every picture the build drew has the size the catalogue gives.
TEST_F(CompressorSkinMetersTest, TheSkinRegistryKeepsEverySet)
{
    cCompSkinImages skins;
    EXPECT_EQ(skins.GetComp16VUMeterImages(), skins.GetComp16VUMeterImages());
    EXPECT_EQ(skins.GetComp16TKnobImagesRed(), skins.GetComp16TKnobImagesRed());
    EXPECT_EQ(skins.GetComp16VUButtonLeftImages(), skins.GetComp16VUButtonLeftImages());
    EXPECT_EQ(skins.GetComp16TLEDImagesGreen(), skins.GetComp16TLEDImagesGreen());
    const sVUMeterImages* frames = skins.GetComp16VUMeterImages();
    EXPECT_EQ(frames->GetNumberOfFrames(), 69);
    EXPECT_EQ(frames->GetLevelTable()->mHighestIndex, 68);
    EXPECT_EQ(cVUMeterWidget::FrameOfLevel(*frames, 20 * 256), 68);
    EXPECT_EQ(frames->GetFiles().last(), QStringLiteral(":/CompSkins/16VU/VUMeter/VUMeter_69.png"));
    EXPECT_EQ(frames->GetFrame(68).size(), QSize(191, 71));
    for (const sRotaryImages* knob : {skins.GetComp16TKnobImagesRed(), skins.GetComp16TKnobImagesBlue(),
                                      skins.GetComp16TKnobImagesGreen(), skins.GetComp16VUSmallRotaryImages(),
                                      skins.GetComp16VULargeRotaryImages()})
    {
        EXPECT_FALSE(knob->mBackground.isNull());
        EXPECT_EQ(knob->mDisabledOverlay, knob->mBackground);
        EXPECT_EQ(knob->mNumberOfSteps, 135);
        EXPECT_EQ(knob->mPointerRotation, 225);
        EXPECT_EQ(knob->mStepSize, 2);
    }
    EXPECT_EQ(skins.GetComp16TKneeSwitchImages()->GetSize(), QSize(89, 64));
    EXPECT_EQ(skins.GetComp16TKneeSwitchImages()->GetNumberOfStates(), 2);
    for (const CompSkinCatalogue::sSkinPicture& picture : CompSkinCatalogue::kPictures)
    {
        EXPECT_EQ(QImage(QString::fromLatin1(picture.mResource)).size(), QSize(picture.mWidth, picture.mHeight))
            << picture.mResource;
    }
    EXPECT_EQ(skins.GetPunchImage().size(), QSize(130, 33));
}
