// The echo and sub-harmonic front panels against the whole console in this process: their switches step the effect's
// parameters and the DSP words the engine makes of them, a value set in the engine moves the panel's knob, the
// touch-and-turn encoder turns a knob the user touched, and the tap meters are named by unit number and linked to
// the unit's tap meter points. Touches are mouse events on the real widgets.

#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Shared/MeteringUtility.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/VUMeterWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/FXUnits/EchoControlUnit.h"
#include "Oru-Core/FXUnits/SubHarmonicFXControlUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"
#include "kit/FXPageFixture.h"
#include "kit/FormBindings.h"

#include <cmath>
#include <string>

namespace
{
constexpr int kTouchAndTurnSlot = 39;

class FXEchoSubHarmonicPanelsTest : public cFXPageFixture
{
protected:
    ULONG QWord(ULONG offset) { return SlotWord(mPanelUnit, cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_Q, offset); }

    // A raw value set in slot i of the panel unit's engine object (its parameter 0x1002 + i), as another
    // screen sets it.
    void SetInEngine(UWORD slot, UWORD value)
    {
        const std::string object = "FX Manager 0" + std::to_string(mPanelUnit + 1);
        mEditor->Send(Router()->FindObject(object.c_str())->GetHandle(), static_cast<UWORD>(0x1002 + slot),
                      {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)});
        Run(6);
    }

    static float PositionOf(ULONG type, UWORD value)
    {
        const sIFXDSPParameterType range = cFXProgramDefine::GetParameterTypeDefinition(type);
        return static_cast<float>(value - range.mMinimum) / static_cast<float>(range.mMaximum - range.mMinimum);
    }
};
} // namespace

// Echo: the noise switch moves the effect's noise parameter and the DSP's noise/clean gain words; the mode set to its
// fourth position in the engine turns the seven-position knob half way; the input gain knob, touched, takes the
// touch-and-turn encoder (no echo parameter is fixed); needle and lamp both read the unit's first tap point.
TEST_F(FXEchoSubHarmonicPanelsTest, EchoSwitchKnobsAndMetersReachTheEngine)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cEchoControlUnit>(IFX_PROG_ECHO, "Echo");
    ASSERT_NE(panel, nullptr);

    auto* noise = panel->GetRows()->Get<cUserControlSwitch>("mNoise");
    const UWORD minimum = cFXProgramDefine::GetParameterTypeDefinition(IFX_PARAM_ECHO_NOISE).mMinimum;
    for (int step = 0; step < 2; ++step)
    {
        const bool on = EngineValue(IFX_PARAM_ECHO_NOISE) == minimum;
        Click(noise);
        const UWORD expected = on ? UWORD(minimum + 0x10) : minimum;
        ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_ECHO_NOISE) == expected; })) << step;
        Run(4);
        EXPECT_EQ(QWord(6), on ? 0u : cFXManagerDriver::kUnityWord) << step;
        EXPECT_EQ(QWord(7), on ? cFXManagerDriver::kUnityWord : 0u) << step;
    }

    auto* mode = panel->GetRows()->Get<cRotaryWidget>("mModeSelect");
    SetInEngine(2, 0x8040);
    EXPECT_EQ(EngineValue(IFX_PARAM_ECHO_MODE_SELECT), 0x8040);
    // Seven positions over 0x8010..0x8070: the fourth is (0x8040 - 0x8010) / (0x8070 - 0x8010) = 0.5 of the turn.
    EXPECT_FLOAT_EQ(PositionOf(IFX_PARAM_ECHO_MODE_SELECT, 0x8040), 0.5f);
    EXPECT_TRUE(RunUntilFX([&] { return std::fabs(mode->GetPosition() - 0.5f) < 1e-3f; })) << mode->GetPosition();

    for (const char* knob :
         {"mInputGain", "mRepeatRate", "mModeSelect", "mIntensity", "mBass", "mTreble", "mEchoVolume"})
    {
        EXPECT_FALSE(panel->GetRows()->Get<cRotaryWidget>(knob)->IsExternalControlBlocked()) << knob;
    }
    auto* gain = panel->GetRows()->Get<cRotaryWidget>("mInputGain");
    EXPECT_EQ(gain->geometry(), QRect(139, 159, 50, 50)) << "drawn over its rectangle, not its pictures' size";
    const UWORD before = EngineValue(IFX_PARAM_ECHO_INPUT_GAIN);
    Click(gain);
    ASSERT_TRUE(gain->IsConnected()) << "a touch attaches the knob to the encoder";
    Settle(4);
    mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 10);
    EXPECT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_ECHO_INPUT_GAIN) != before; }));

    const UWORD tapPoint = cMeteringUtility::GetParamPoint(METER_FX_TAP_DELAY_LEFT, mPanelUnit);
    EXPECT_EQ(panel->GetLED()->objectName(), QStringLiteral("FXForm FXUnit 3 Left Tap Meter"));
    EXPECT_EQ(panel->GetVUMeter()->objectName(), QStringLiteral("FXForm FXUnit 3 Right Tap Meter"));
    EXPECT_EQ(panel->GetLED()->GetLinkedParameter(), tapPoint);
    EXPECT_EQ(panel->GetVUMeter()->GetLinkedParameter(), tapPoint);
    EXPECT_EQ(panel->GetVUMeter()->GetOffset(), 18 * 256);
    EXPECT_EQ(panel->GetVUMeter()->geometry(), QRect(115, 77, 106, 47));
    EXPECT_LT(panel->children().indexOf(panel->GetVUHousing()), panel->children().indexOf(panel->GetVUMeter()))
        << "the housing lies under the needle";
    EXPECT_GT(panel->children().indexOf(panel->GetLED()), panel->children().indexOf(panel->GetVUHousing()))
        << "the lamp inside the housing's outline is drawn above it";
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// Sub-harmonic: the phase switch's two positions are the parameter's minimum and the next step, and they flip the DSP's
// phase word (upright mutes the infra level); an infra level set in the engine moves its knob; the meters are named
// after the unit's number and linked to its index's left and right tap points.
TEST_F(FXEchoSubHarmonicPanelsTest, SubHarmonicPhaseLevelsAndMetersReachTheEngine)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cSubHarmonicFXControlUnit>(IFX_PROG_SUB_HARMONIC_SYNTH, "Sub Harmonic Synth");
    ASSERT_NE(panel, nullptr);

    auto* phase = panel->GetRows()->Get<cUserControlSwitch>("mPhase");
    EXPECT_EQ(phase->size(), QSize(44, 69));
    ASSERT_EQ(cFXProgramDefine::GetParameterTypeDefinition(IFX_PARAM_SUB_HARMONIC_PHASE).mMinimum, 0x8000);
    // Each tap goes to the other position: upright (0x8010) writes unity and mutes the infra level, inverted (0x8000)
    // writes -1.
    for (int tap = 0; tap < 2; ++tap)
    {
        const UWORD expected = EngineValue(IFX_PARAM_SUB_HARMONIC_PHASE) == 0x8010 ? 0x8000 : 0x8010;
        Click(phase);
        ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_SUB_HARMONIC_PHASE) == expected; })) << expected;
        Run(4);
        EXPECT_EQ(QWord(0), expected == 0x8010 ? cFXManagerDriver::kUnityWord : 0x800000u) << expected;
        if (expected == 0x8010)
        {
            EXPECT_EQ(QWord(2), 0u) << "upright phase mutes the infra level";
        }
    }

    const sIFXDSPParameterType level = cFXProgramDefine::GetParameterTypeDefinition(IFX_PARAM_SUB_HARMONIC_LEVEL);
    const UWORD middle = static_cast<UWORD>(level.mMinimum + ((level.mMaximum - level.mMinimum) / 0x20) * 0x10);
    auto* infra = panel->GetRows()->Get<cRotaryWidget>("mInfraLevel");
    SetInEngine(1, middle);
    EXPECT_EQ(EngineValue(IFX_PARAM_SUB_HARMONIC_LEVEL, IFX_SUB_SUB_HARMONIC_INFRA_LEVEL), middle);
    const float expected = PositionOf(IFX_PARAM_SUB_HARMONIC_LEVEL, middle);
    EXPECT_TRUE(RunUntilFX([&] { return std::fabs(infra->GetPosition() - expected) < 1e-3f; }))
        << infra->GetPosition() << " for " << expected;

    const eMeterType points[2] = {METER_FX_TAP_DELAY_LEFT, METER_FX_TAP_DELAY_RIGHT};
    const char* const names[2] = {"FXForm FXUnit 3 Left Tap Meter", "FXForm FXUnit 3 Right Tap Meter"};
    for (int side = 0; side < 2; ++side)
    {
        cMeterWidget* meter = panel->GetMeter(side);
        EXPECT_EQ(meter->objectName(), QLatin1String(names[side]));
        EXPECT_EQ(meter->GetLinkedParameter(), cMeteringUtility::GetParamPoint(points[side], mPanelUnit)) << side;
        EXPECT_EQ(meter->GetBottom(), -56 * 256);
        EXPECT_EQ(meter->size(), QSize(12, 70));
    }
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}
