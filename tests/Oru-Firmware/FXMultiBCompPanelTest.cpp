// The multiband compressor front panels (four and three bands) against the whole console in this process: values
// from the engine reach the graph and the threshold meters, taps select bands, step the slope and type and shade
// bands that are out, graph mode enlarges the graph and frees the encoder, live gain reductions on the simulated
// board reach the graph's band meters, and the linked and relative modes let the surface's touch-and-turn encoder
// set every band's threshold or gain at once, down to each band's DSP word. Touches are mouse events on the real
// widgets.

#include "Common/Audio/BoardLink/DSPWord.h"
#include "Common/Audio/Effects/FXParameterTypes.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXThresholdMeters.h"
#include "Oru-Core/FXUnits/FXTouchRedirectingWidgets.h"
#include "Oru-Core/FXUnits/MultiBCompOverallGainCurveWidget.h"
#include "Oru-Core/FXUnits/MultiBCompWidget.h"
#include "Oru-Core/FXUnits/MultiBCompressorControlUnits.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"
#include "kit/EngineMeterWords.h"
#include "kit/FXPageFixture.h"

#include <QTest>

#include <cmath>

namespace
{
using cBase = cMultiBCompressorControlUnitBase;

constexpr UWORD StepRaw(int step)
{
    return static_cast<UWORD>(0x8000 + 16 * step);
}
constexpr UWORD kGainMaximum = 33344;

// The program's values: thresholds -10 dB (step 8), every band in, gains 0 dB, ratios 2:1, crossovers 200 Hz,
// 1 kHz and 5 kHz, "Slope 24", type "Peak", trim 0 dB.
std::vector<UWORD> UsualValues()
{
    std::vector<UWORD> values(36, 0x8000);
    for (int band = 0; band < 4; ++band)
    {
        values[cBase::kThreshold + band] = StepRaw(8);
        values[cBase::kBandIn + band] = StepRaw(1);
        values[cBase::kRatio + band] = StepRaw(22);
        values[cBase::kAttack + band] = 0x5000;
        values[cBase::kRelease + band] = 0x8000;
    }
    values[cBase::kFrequency + 0] = 26007;
    values[cBase::kFrequency + 1] = 36707;
    values[cBase::kFrequency + 2] = 47406;
    values[cBase::kSlope] = StepRaw(2);
    return values;
}

// The effect's band of a panel band, as the engine and the DSP number them.
ULONG Sub(const cBase* panel, int band)
{
    return IFX_SUB_MULTIBAND_BAND_0 + panel->GetLayout().mSlotBands[band];
}

class FXMultiBCompPanelTest : public cFXPageFixture
{
protected:
    template <class tPanel>
    tPanel* ShowPanel(UWORD program, const char* name)
    {
        return Show<tPanel>(program, name, UsualValues());
    }
    cMultiBCompressorFourControlUnit* ShowFour()
    {
        return ShowPanel<cMultiBCompressorFourControlUnit>(IFX_PROG_MULTIBAND_FOUR, "Master MBC");
    }
    // Word w of the effect band's record of 21 words in area K.
    ULONG BandWord(const cBase* panel, int band, ULONG word)
    {
        return SlotWord(mPanelUnit, cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_K,
                        21u * panel->GetLayout().mSlotBands[band] + word) &
               0xFFFFFFu;
    }
    UWORD Value(const cBase* panel, ULONG type, int band) { return EngineValue(type, Sub(panel, band)); }
    static void Press(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        QApplication::processEvents();
    }
    static QWidget* Row(const cBase* panel, const char* control, int band)
    {
        return panel->GetBandRow(control, band);
    }
};

// The threshold the meter's marker and the graph take, from the offset code: (raw - 0x8000) / 16 toward zero,
// times 256; the meters show it 18 dB lower and the graph in dB relative to 0 dBFS.
double GraphThreshold(UWORD raw)
{
    const int step = (static_cast<int>(raw) - 0x8000) / 16;
    return (step * 256 - 4608) / 256.0;
}

// The DSP's threshold word of a threshold raw value: ln of the linear level of (step - 18) dBFS, times 1/16, as a
// 24-bit fraction.
ULONG ThresholdWord(UWORD raw)
{
    const int step = (static_cast<int>(raw) - 0x8000) / 16;
    const float x = static_cast<float>(std::log(std::pow(10.0, (step - 18) / 20.0)) * 0.0625);
    return static_cast<ULONG>(ValueToDSPWord(static_cast<double>(x))) & 0xFFFFFFu;
}
} // namespace

TEST(MultiBCompPanelValues, ThresholdRawValuesTruncateTowardZeroIntoQuarterSteps)
{
    const struct
    {
        UWORD mRaw;
        SWORD mValue;
    } cases[] = {{32032, -11776}, {33056, 4608}, {32040, -11520}, {32048, -11520}, {32768, 0}, {32783, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(cBase::ThresholdOf(c.mRaw), c.mValue) << c.mRaw;
    }
}

// The four-band panel comes up for its program with band 0's box, parameter mode and no link; its meters are named
// and linked per band, and values from the engine reach the graph and the threshold meters.
TEST_F(FXMultiBCompPanelTest, FourBandPanelFollowsTheEngineValues)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    cMultiBCompressorFourControlUnit* panel = ShowFour();
    ASSERT_NE(panel, nullptr);
    cMultiBCompWidget* graph = panel->GetGraph();
    ASSERT_EQ(graph->GetBandCount(), 4);
    EXPECT_FALSE(panel->IsGraphMode());
    EXPECT_EQ(graph->geometry(), QRect(103, 40, 573, 128));
    EXPECT_EQ(panel->GetSelectedBand(), 0);
    EXPECT_EQ(panel->GetLinkMode(), MBCOMP_LINK_OFF);
    EXPECT_EQ(panel->GetHelpTag(), QStringLiteral("FXMBCFour"));
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_EQ(panel->GetBox(band)->isVisible(), band == 0) << band;
        EXPECT_TRUE(panel->GetLinkLabel(band)->isHidden()) << band;
        EXPECT_FALSE(panel->GetBandFade(band)->isVisible()) << band << ": every band is in";
        EXPECT_EQ(panel->GetThresholdMeter(band)->objectName().toStdString(),
                  "FXForm FX Unit 3 Threshold Meter " + std::to_string(band + 1));
        EXPECT_DOUBLE_EQ(graph->GetBand(static_cast<UBYTE>(band))->GetThreshold(), -10.0) << band;
        EXPECT_TRUE(graph->GetBand(static_cast<UBYTE>(band))->IsBandIn()) << band;
    }
    EXPECT_EQ(graph->GetSlopeMode(), MBCOMP_SLOPE_24);
    EXPECT_EQ(panel->GetSlopeButton()->GetLabelText().toStdString(), "Slope 24");
    EXPECT_EQ(panel->GetTypeButton()->GetLabelText().toStdString(), "Peak");
    EXPECT_EQ(graph->GetSection(4)->GetFrequency(), 36707) << "crossover 1's sections";

    // Thresholds at the ends of the range and between two steps.
    for (UWORD raw : {UWORD{32032}, UWORD{33056}, UWORD{32040}})
    {
        SendValue(cBase::kThreshold + 2, raw);
        ASSERT_TRUE(RunUntilFX([&] { return graph->GetBand(2)->GetThreshold() == GraphThreshold(raw); }, 50)) << raw;
        EXPECT_EQ(panel->GetThresholdMeter(2)->GetThreshold(), cBase::ThresholdOf(raw) - 4608) << raw;
        EXPECT_EQ(panel->GetFocusedMeter(2)->GetThreshold(), cBase::ThresholdOf(raw)) << raw;
    }
    // Gain in dB, ratio by its table position, a crossover moved.
    SendValue(cBase::kGain + 1, 32768 + 6 * 32);
    EXPECT_TRUE(RunUntilFX([&] { return std::abs(graph->GetBand(1)->GetGain() - std::pow(10.0, 6 / 20.0)) < 1e-12; }, 50));
    SendValue(cBase::kRatio + 3, StepRaw(52));
    EXPECT_TRUE(RunUntilFX([&] { return graph->GetBand(3)->GetRatioSlope() == cMultiBCompBand::RatioSlope(52); }, 50));
    SendValue(cBase::kFrequency + 2, 50530);
    EXPECT_TRUE(RunUntilFX([&] { return graph->GetSection(8)->GetFrequency() == 50530; }, 50));
}

// Taps: a band's controls select it (its attack/release box alone shown), the slope and type buttons step their
// hidden switches into the effect, a type without manual controls greys and disables attack and release, the in
// and bypass switches shade bands and boxes, and graph mode enlarges the graph and takes the encoder from a band
// control.
TEST_F(FXMultiBCompPanelTest, TapsSelectBandsStepSwitchesShadeBandsAndEnlargeTheGraph)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    cMultiBCompressorFourControlUnit* panel = ShowFour();
    ASSERT_NE(panel, nullptr);
    cMultiBCompWidget* graph = panel->GetGraph();

    const struct
    {
        const char* mRow;
        int mBand;
    } selections[] = {{"mGain", 2}, {"mHeader", 1}, {"mRatio", 3}, {"mBandPanel", 0}, {"mThreshold", 1}};
    for (const auto& s : selections)
    {
        Click(Row(panel, s.mRow, s.mBand));
        Settle(2);
        EXPECT_EQ(panel->GetSelectedBand(), s.mBand) << s.mRow;
        for (int band = 0; band < 4; ++band)
        {
            EXPECT_EQ(panel->GetBox(band)->isVisible(), band == s.mBand) << s.mRow << " " << band;
        }
    }
    EXPECT_TRUE(panel->GetBandRow("mAttack", 1)->isVisible());

    // The slope button steps "Slope 24" round to "Slope 6"; the type button "Peak" on to "RMS" and "Auto Punch".
    Click(panel->GetSlopeButton());
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_MULTIBAND_SLOPE) == StepRaw(0); }));
    ASSERT_TRUE(RunUntilFX([&] { return graph->GetSlopeMode() == MBCOMP_SLOPE_6; }, 20));
    EXPECT_EQ(panel->GetSlopeButton()->GetLabelText().toStdString(), "Slope 6");
    Click(panel->GetTypeButton());
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_MULTIBAND_TYPE) == StepRaw(1); }));
    Settle(2);
    EXPECT_EQ(panel->GetTypeButton()->GetLabelText().toStdString(), "RMS");
    EXPECT_TRUE(panel->GetAttackLabel(1)->IsActive());
    EXPECT_TRUE(panel->GetBandRow("mAttack", 1)->isEnabled());
    Click(panel->GetTypeButton());
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_MULTIBAND_TYPE) == StepRaw(2); }));
    Settle(2);
    EXPECT_EQ(panel->GetTypeButton()->GetLabelText().toStdString(), "Auto Punch");
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_FALSE(panel->GetLinkLabel(band)->IsActive()) << band;
        EXPECT_FALSE(panel->GetAttackLabel(band)->IsActive()) << band;
        EXPECT_FALSE(panel->GetReleaseLabel(band)->IsActive()) << band;
        EXPECT_FALSE(panel->GetBandRow("mAttack", band)->isEnabled()) << band;
        EXPECT_FALSE(panel->GetBandRow("mRelease", band)->isEnabled()) << band;
    }

    // Band 2 out: its band and box shaded, its graph band out. Bypass: all shaded; off again: band 2 alone.
    Click(Row(panel, "mIn", 2));
    ASSERT_TRUE(RunUntilFX([&] { return Value(panel, IFX_PARAM_MULTIBAND_BAND_IN, 2) == StepRaw(0); }));
    Settle(2);
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_EQ(panel->GetBandFade(band)->isVisibleTo(panel), band == 2) << band;
        EXPECT_EQ(panel->GetBoxFade(band)->isVisibleTo(panel->GetBox(band)), band == 2) << band;
        EXPECT_EQ(graph->GetBand(static_cast<UBYTE>(band))->IsBandIn(), band != 2) << band;
    }
    QWidget* bypass = dynamic_cast<QWidget*>(panel->GetControl(cBase::kBypass));
    Click(bypass);
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_MULTIBAND_BYPASS) == StepRaw(1); }));
    Settle(2);
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_TRUE(panel->GetBandFade(band)->isVisibleTo(panel)) << band;
        EXPECT_TRUE(panel->GetBoxFade(band)->isVisibleTo(panel->GetBox(band))) << band;
    }
    EXPECT_TRUE(graph->GetOverallView()->IsBypassed());
    Click(bypass);
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_MULTIBAND_BYPASS) == StepRaw(0); }));
    Settle(2);
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_EQ(panel->GetBandFade(band)->isVisibleTo(panel), band == 2) << band;
    }

    // A gain control on the encoder, then graph mode: the graph covers the band panels and the gain lets go.
    auto* gain = dynamic_cast<cUserControl*>(Row(panel, "mGain", 1));
    Click(Row(panel, "mGain", 1));
    Settle(4);
    ASSERT_TRUE(gain->IsConnected());
    Click(panel->GetGraphModeArea());
    Settle(4);
    EXPECT_TRUE(panel->IsGraphMode());
    EXPECT_EQ(graph->geometry(), QRect(103, 40, 573, 227));
    EXPECT_TRUE(panel->GetLargeGraphBackground()->isVisible());
    EXPECT_FALSE(gain->IsConnected());
    Click(panel->GetGraphModeArea());
    Settle(4);
    EXPECT_FALSE(panel->IsGraphMode());
    EXPECT_EQ(graph->geometry(), QRect(103, 40, 573, 128));
    EXPECT_FALSE(panel->GetLargeGraphBackground()->isVisible());
    EXPECT_FALSE(gain->IsConnected()) << "leaving graph mode attaches nothing";
}

// Live gain reductions set on the simulated board's meter words of the panel's unit reach the graph's band meter
// object through the links the panel made, and the metered curve drops below the uncompressed one.
TEST_F(FXMultiBCompPanelTest, LiveGainReductionsOnTheBoardReachTheGraph)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    cMultiBCompressorFourControlUnit* panel = ShowFour();
    ASSERT_NE(panel, nullptr);
    cMultiBCompWidget* graph = panel->GetGraph();
    cMultiBCompMeterNetObject* meter = graph->GetOverallView()->GetMeterObject();
    const auto entry = [this](int band) {
        return FXUnitMeterEntry(MakeMeterPoint(METER_FX_UNIT_METER_1 + 4 + band, mPanelUnit).GetParamPoint());
    };
    ASSERT_TRUE(SetMeterWordOfEntry(*mBoard, entry(1), static_cast<std::uint32_t>(std::pow(10.0, -6 / 20.0) * (1 << 21))));
    ASSERT_TRUE(SetMeterWordOfEntry(*mBoard, entry(0), 1u << 21));
    ASSERT_TRUE(RunUntilFX([&] { return meter->GetValue(1) < 0.9; }, 800))
        << "the band meters never passed their start-up cycles";
    const double level = MeteringSourceLevel(Router(), entry(1));
    EXPECT_NEAR(meter->GetValue(1), std::pow(10.0, level / 5120.0), 1e-12);
    EXPECT_NEAR(meter->GetValue(1), std::pow(10.0, -6 / 20.0), 0.01);
    EXPECT_NEAR(meter->GetValue(0), 1.0, 0.01);

    // The curve follows at the cycle after the one that ended the start-up.
    const size_t x = static_cast<size_t>(graph->FrequencyCodeToX(30615)); // 400 Hz, inside band 1
    const auto& metered = graph->GetOverallView()->GetMeteredCurve();
    const auto& uncompressed = graph->GetOverallView()->GetUncompressedCurve();
    ASSERT_LT(x, metered.size());
    EXPECT_TRUE(RunUntilFX([&] {
        (void)graph->grab();
        return metered[x] - uncompressed[x] > 5.0;
    }, 50)) << "the reduction lies below the uncompressed curve (y grows downwards): " << metered[x] << " "
             << uncompressed[x];
}

// Linked: a touch on band 2's threshold hands the encoder to the hidden linked control; nothing changes until the
// encoder turns, then every band's threshold takes the encoder's value, band 0 included, down to the DSP words.
// Switching to relative then unblocks attack and release and keeps the rest blocked.
TEST_F(FXMultiBCompPanelTest, LinkedThresholdsFollowTheTouchAndTurnEncoder)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    cMultiBCompressorFourControlUnit* panel = ShowFour();
    ASSERT_NE(panel, nullptr);
    SendValue(cBase::kThreshold + 0, 32448);
    SendValue(cBase::kThreshold + 2, 32608);
    ASSERT_TRUE(RunUntilFX([&] { return panel->DriverValue(cBase::kThreshold + 2) == 32608; }));

    Click(panel->GetLinkButton());
    Settle(4);
    EXPECT_EQ(panel->GetLinkMode(), MBCOMP_LINK_LINKED);
    EXPECT_EQ(panel->GetLinkButton()->GetStateProperty(), 1u);
    EXPECT_EQ(panel->GetRelativeButton()->GetStateProperty(), 0u);
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_FALSE(panel->GetLinkLabel(band)->isHidden()) << band;
        for (UWORD first : {cBase::kAttack, cBase::kRelease, cBase::kGain, cBase::kThreshold, cBase::kRatio})
        {
            EXPECT_TRUE(panel->GetControl(static_cast<UWORD>(first + band))->IsExternalControlBlocked())
                << first << " " << band;
        }
    }

    Click(Row(panel, "mThreshold", 2));
    Settle(6);
    EXPECT_EQ(panel->GetLinkGroup(), MBCOMP_GROUP_THRESHOLD);
    EXPECT_TRUE(panel->GetLinkedControl()->IsConnected());
    EXPECT_FALSE(panel->GetControl(cBase::kThreshold + 2)->IsConnected()) << "blocked from the encoder";
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_TRUE(panel->GetControl(static_cast<UWORD>(cBase::kThreshold + band))->IsShownAsConnected()) << band;
    }
    Run(6);
    EXPECT_EQ(Value(panel, IFX_PARAM_MULTIBAND_THRESHOLD, 0), 32448) << "nothing moves before the encoder turns";
    EXPECT_EQ(Value(panel, IFX_PARAM_MULTIBAND_THRESHOLD, 2), 32608);

    ASSERT_TRUE(TurnTouchAndTurnUntilChanged([&] { return Value(panel, IFX_PARAM_MULTIBAND_THRESHOLD, 0); }));
    ASSERT_TRUE(RunUntilFX([&] {
        const UWORD first = Value(panel, IFX_PARAM_MULTIBAND_THRESHOLD, 0);
        for (int band = 1; band < 4; ++band)
        {
            if (Value(panel, IFX_PARAM_MULTIBAND_THRESHOLD, band) != first)
            {
                return false;
            }
        }
        return true;
    }));
    const UWORD linked = Value(panel, IFX_PARAM_MULTIBAND_THRESHOLD, 0);
    EXPECT_GE(linked, 32032);
    EXPECT_LE(linked, 33056);
    EXPECT_EQ(linked, panel->DriverValue(cBase::kThreshold + 3));
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_EQ(BandWord(panel, band, 3), ThresholdWord(linked)) << band;
    }

    // To relative: the hidden linked control lets go, attack and release are free, the rest stay blocked.
    Click(panel->GetRelativeButton());
    Settle(4);
    EXPECT_EQ(panel->GetLinkMode(), MBCOMP_LINK_RELATIVE);
    EXPECT_FALSE(panel->GetLinkedControl()->IsConnected());
    EXPECT_EQ(panel->GetLinkButton()->GetStateProperty(), 0u);
    EXPECT_EQ(panel->GetRelativeButton()->GetStateProperty(), 1u);
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_TRUE(panel->GetLinkLabel(band)->isHidden()) << band;
        EXPECT_FALSE(panel->GetControl(static_cast<UWORD>(cBase::kAttack + band))->IsExternalControlBlocked());
        EXPECT_FALSE(panel->GetControl(static_cast<UWORD>(cBase::kRelease + band))->IsExternalControlBlocked());
        EXPECT_TRUE(panel->GetControl(static_cast<UWORD>(cBase::kGain + band))->IsExternalControlBlocked());
    }
    // Pressing Relative again: off, nothing blocked.
    Click(panel->GetRelativeButton());
    Settle(4);
    EXPECT_EQ(panel->GetLinkMode(), MBCOMP_LINK_OFF);
    EXPECT_EQ(panel->GetRelativeButton()->GetStateProperty(), 0u);
    EXPECT_FALSE(panel->GetControl(cBase::kThreshold + 1)->IsExternalControlBlocked());
}

// Relative: a touch on band 1's gain, then the encoder turned up: every band's gain moves by the same amount, down
// to its DSP word, and a band already at the maximum stays there. An attack touch in relative mode attaches no
// hidden control, so a later turn moves no band.
TEST_F(FXMultiBCompPanelTest, RelativeGainsMoveTogetherFromTheTouchAndTurnEncoder)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    cMultiBCompressorFourControlUnit* panel = ShowFour();
    ASSERT_NE(panel, nullptr);
    const UWORD gains[4] = {32768, 32832, 32896, kGainMaximum};
    for (int band = 0; band < 4; ++band)
    {
        SendValue(static_cast<UWORD>(cBase::kGain + band), gains[band]);
    }
    ASSERT_TRUE(RunUntilFX([&] { return panel->DriverValue(cBase::kGain + 3) == kGainMaximum; }));
    Run(4);
    ULONG words[4];
    for (int band = 0; band < 4; ++band)
    {
        words[band] = BandWord(panel, band, 16);
    }

    Click(panel->GetRelativeButton());
    Settle(4);
    Click(Row(panel, "mGain", 1));
    Settle(6);
    ASSERT_EQ(panel->GetLinkGroup(), MBCOMP_GROUP_GAIN);
    ASSERT_TRUE(panel->GetRelativeControl()->IsConnected());

    constexpr int kTouchAndTurnSlot = 39;
    mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 4);
    ASSERT_TRUE(RunUntilFX([&] { return Value(panel, IFX_PARAM_MULTIBAND_GAIN, 0) > gains[0]; }));
    Run(10);
    const int moved = Value(panel, IFX_PARAM_MULTIBAND_GAIN, 1) - gains[1];
    ASSERT_GT(moved, 0);
    for (int band = 0; band < 3; ++band)
    {
        EXPECT_EQ(Value(panel, IFX_PARAM_MULTIBAND_GAIN, band), gains[band] + moved) << band;
        EXPECT_NE(BandWord(panel, band, 16), words[band]) << band;
    }
    EXPECT_EQ(Value(panel, IFX_PARAM_MULTIBAND_GAIN, 3), kGainMaximum) << "a band at the maximum stays there";
    EXPECT_EQ(BandWord(panel, 3, 16), words[3]);
    if (moved == 64)
    {
        // Two bands 2 dB apart before: the lower one's word is now the upper one's.
        EXPECT_EQ(BandWord(panel, 0, 16), words[1]);
        EXPECT_EQ(BandWord(panel, 1, 16), words[2]);
    }

    // An attack touch: the relative control lets go and the group is none; a turn moves no band.
    Click(Row(panel, "mAttack", 1));
    Settle(6);
    EXPECT_EQ(panel->GetLinkGroup(), MBCOMP_GROUP_NONE);
    EXPECT_FALSE(panel->GetRelativeControl()->IsConnected());
    const UWORD before = Value(panel, IFX_PARAM_MULTIBAND_GAIN, 0);
    panel->GetRelativeDriver()->PostContinuousControllerValue(33000);
    Run(10);
    EXPECT_EQ(Value(panel, IFX_PARAM_MULTIBAND_GAIN, 0), before);
}

// The three-band panel: its third band is the effect's band 3 (meter points 44 and 48, meter names with 4) and the
// graph's band 2; the linked gain reaches the three bands' DSP words.
TEST_F(FXMultiBCompPanelTest, ThreeBandPanelAddressesTheEffectsBandThreeAsItsThird)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = ShowPanel<cMultiBCompressorThreeControlUnit>(IFX_PROG_MULTIBAND_THREE, "Bus MBC");
    ASSERT_NE(panel, nullptr);
    cMultiBCompWidget* graph = panel->GetGraph();
    ASSERT_EQ(graph->GetBandCount(), 3);
    EXPECT_EQ(panel->GetHelpTag(), QStringLiteral("FXMBCThree"));
    EXPECT_EQ(panel->GetThresholdMeter(2)->objectName().toStdString(), "FXForm FX Unit 3 Threshold Meter 4");
    EXPECT_EQ(panel->GetFocusedMeter(2)->objectName().toStdString(), "FXForm FX Unit 3 Threshold Focused Meter 4");
    EXPECT_EQ(panel->GetBandRow("mBandPanel", 2)->pos(), QPoint(501, 175));
    EXPECT_EQ(panel->GetRow("mFrequency1")->pos(), QPoint(448, 5));

    SendValue(cBase::kThreshold + 2, 32032);
    ASSERT_TRUE(RunUntilFX([&] { return graph->GetBand(2)->GetThreshold() == GraphThreshold(32032); }));
    EXPECT_EQ(Value(panel, IFX_PARAM_MULTIBAND_THRESHOLD, 2), 32032) << "the effect's band 3";

    // The effect's band 3 reduction (meter 48) is the graph's third band meter; meter 47 reaches none.
    const auto entry = [this](int effectBand) {
        return FXUnitMeterEntry(MakeMeterPoint(METER_FX_UNIT_METER_1 + 4 + effectBand, mPanelUnit).GetParamPoint());
    };
    ASSERT_TRUE(SetMeterWordOfEntry(*mBoard, entry(3), static_cast<std::uint32_t>(std::pow(10.0, -9 / 20.0) * (1 << 21))));
    ASSERT_TRUE(SetMeterWordOfEntry(*mBoard, entry(2), static_cast<std::uint32_t>(std::pow(10.0, -3 / 20.0) * (1 << 21))));
    for (int band : {0, 1})
    {
        ASSERT_TRUE(SetMeterWordOfEntry(*mBoard, entry(band), 1u << 21));
    }
    cMultiBCompMeterNetObject* meter = graph->GetOverallView()->GetMeterObject();
    ASSERT_TRUE(RunUntilFX([&] { return meter->GetValue(2) < 0.9; }, 800));
    EXPECT_NEAR(meter->GetValue(2), std::pow(10.0, -9 / 20.0), 0.01);
    EXPECT_NEAR(meter->GetValue(1), 1.0, 0.01);
    // Its threshold meter follows the effect's band 3 level (meter 44).
    const int level3 = FXUnitMeterEntry(MakeMeterPoint(METER_FX_UNIT_METER_1 + 3, mPanelUnit).GetParamPoint());
    ASSERT_TRUE(SetMeterWordOfEntry(*mBoard, level3, static_cast<std::uint32_t>(std::pow(10.0, -20 / 20.0) * (1 << 21))));
    ASSERT_TRUE(RunUntilFX([&] { return std::abs(panel->GetThresholdMeter(2)->GetShownLevel() - MeteringSourceLevel(Router(), level3)) < 300; }, 200))
        << panel->GetThresholdMeter(2)->GetShownLevel() << " " << MeteringSourceLevel(Router(), level3);
    EXPECT_FALSE(panel->GetThresholdMeter(2)->IsNotLinked());

    Click(panel->GetLinkButton());
    Settle(4);
    Click(Row(panel, "mGain", 0));
    Settle(6);
    ASSERT_EQ(panel->GetLinkGroup(), MBCOMP_GROUP_GAIN);
    ASSERT_TRUE(TurnTouchAndTurnUntilChanged([&] { return Value(panel, IFX_PARAM_MULTIBAND_GAIN, 2); }));
    ASSERT_TRUE(RunUntilFX([&] {
        return Value(panel, IFX_PARAM_MULTIBAND_GAIN, 0) == Value(panel, IFX_PARAM_MULTIBAND_GAIN, 2) &&
               Value(panel, IFX_PARAM_MULTIBAND_GAIN, 1) == Value(panel, IFX_PARAM_MULTIBAND_GAIN, 2);
    }));
    EXPECT_EQ(BandWord(panel, 0, 16), BandWord(panel, 2, 16));
    EXPECT_EQ(BandWord(panel, 1, 16), BandWord(panel, 2, 16));
    EXPECT_NE(Value(panel, IFX_PARAM_MULTIBAND_GAIN, 2), 0x8000);
}
