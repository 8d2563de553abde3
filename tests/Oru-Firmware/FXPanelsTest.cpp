// The delay, reverb and modulation front panels against the whole console in this process: taps on a delay's tap
// button set the effect's delay time and its DSP words, the link switch greys the right side and copies the left
// time, the surface's touch-and-turn encoder moves a time through the panel's encoder; the reverb panel pages its
// expert controls and relabels in place when another reverb of its family is loaded; the modulation panels' lit
// buttons and switches step their parameters. Touches are mouse events on the
// real widgets; the effects' clock is the settable one of the fixture, moved by hand between taps.

#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/DigitalDelayControlUnits.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXUnitButton.h"
#include "Oru-Core/FXUnits/ModulatorControlUnits.h"
#include "Oru-Core/FXUnits/SMR1FXControlUnit.h"
#include "kit/FXPageFixture.h"
#include "kit/FormBindings.h"

#include <QTest>

#include <cmath>

namespace
{
constexpr UBYTE kUnit = 2;
constexpr int kTouchAndTurnSlot = 39;

// The time code of a time in seconds and back, as the engine codes delay times: 10^-6 x 10^((c - 1) x 11/65536).
UWORD CodeOf(double seconds)
{
    return static_cast<UWORD>(std::trunc(std::log10(seconds / 1e-6) / (11.0 / 65536.0) + 1.0));
}
double SecondsOf(UWORD code)
{
    return std::pow(10.0, (code - 1) * 11.0 / 65536.0) * 1e-6;
}

class FXPanelsTest : public cFXPageFixture
{
protected:
    ULONG DelayWord(ULONG offset)
    {
        return SlotWord(kUnit, cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_P, offset);
    }
};
} // namespace

// Codes of tapped intervals and encoder moves, on the two delays' ranges: a tap just past the longest time gives
// the longest, one far past it or too short nothing; a move clamps to the range.
TEST(FXDelayTimeCodesTest, TapsAndMovesGiveTheCodesOfTheirTimes)
{
    struct sTap
    {
        SLONG mIntervalMs;
        UWORD mMaximum;
        bool mPosted;
        UWORD mCode;
    };
    const UWORD minimum = 0x5616;
    const sTap taps[] = {
        {250, 0x8EBF, true, 0x7DA0},  {500, 0x95AD, true, CodeOf(0.5)}, {1500, 0x8EBF, true, 0x8EBF},
        {1700, 0x8EBF, false, 0},     {3000, 0x95AD, true, 0x95AD},     {3300, 0x95AD, false, 0},
        {0, 0x95AD, false, 0},        {-40, 0x95AD, false, 0},          {2, 0x95AD, false, 0},
    };
    for (const sTap& tap : taps)
    {
        UWORD code = 0;
        EXPECT_EQ(FXDelayTimeCodes::CodeOfTap(tap.mIntervalMs, minimum, tap.mMaximum, code), tap.mPosted)
            << tap.mIntervalMs;
        if (tap.mPosted)
        {
            EXPECT_EQ(code, tap.mCode) << tap.mIntervalMs;
        }
    }
    EXPECT_EQ(FXDelayTimeCodes::CodeMovedBy(0x7B60, 10, minimum, 0x8EBF), 0x7BDE);
    EXPECT_EQ(FXDelayTimeCodes::CodeMovedBy(0x7B60, -1000, minimum, 0x8EBF), minimum);
    EXPECT_EQ(FXDelayTimeCodes::CodeMovedBy(0x8E00, 30000, minimum, 0x8EBF), 0x8EBF);

    // Every press after the first measures from the press before it, across the clock's wrap.
    cFXTapRecord record;
    SLONG interval = 0;
    EXPECT_FALSE(record.Press(0x7FFFFF00, interval));
    ASSERT_TRUE(record.Press(static_cast<SLONG>(0x80000010u), interval));
    EXPECT_EQ(interval, 0x110);
    ASSERT_TRUE(record.Press(static_cast<SLONG>(0x80000010u), interval));
    EXPECT_EQ(interval, 0);
}

// Stereo delay: the first press on the left tap button posts nothing; a second one 500 ms later on the effects'
// clock sets the left delay to code(0.5 s) and the DSP's left delay words to trunc(48000 x seconds(code)).
TEST_F(FXPanelsTest, TwoTapsHalfASecondApartSetTheLeftDelayWords)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cStereoDelayControlUnit>(IFX_PROG_STEREO_DELAY, "Stereo Delay");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->GetModeSwitch()->isVisible());
    const UWORD before = EngineValue(IFX_PARAM_STEREO_DELAY_LEFT);

    Click(panel->GetTapButton(0));
    Settle(6);
    EXPECT_EQ(EngineValue(IFX_PARAM_STEREO_DELAY_LEFT), before) << "one press only arms";
    EXPECT_TRUE(panel->GetTapButton(0)->IsConnected()) << "a press attaches the tap button to the encoder";

    mClock.Advance(500);
    Click(panel->GetTapButton(0));
    const UWORD code = CodeOf(0.5);
    const ULONG samples = static_cast<ULONG>(std::trunc(48000.0 * SecondsOf(code)));
    ASSERT_TRUE(RunUntilFX([&] {
        return EngineValue(IFX_PARAM_STEREO_DELAY_LEFT) == code && DelayWord(1) == samples && DelayWord(2) == samples;
    })) << EngineValue(IFX_PARAM_STEREO_DELAY_LEFT) << " " << DelayWord(1) << " " << samples;
    EXPECT_NEAR(static_cast<double>(samples), 24000.0, 10.0) << "about half a second at 48 kHz";
    EXPECT_TRUE(panel->GetTapButton(0)->IsConnected()) << "a further press does not detach it";
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// The link switch greys the right tap button, encoder and lamp and keeps them off the encoder while the effect
// runs the right side from the left time; switched off, the right side is back.
TEST_F(FXPanelsTest, TheLinkSwitchHandsTheRightSideToTheLeftTime)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cStereoDelayControlUnit>(IFX_PROG_STEREO_DELAY, "Stereo Delay");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GetTapButton(1)->isEnabled());
    // The left time tapped to 300 ms, apart from the right one.
    Click(panel->GetTapButton(0));
    mClock.Advance(300);
    Click(panel->GetTapButton(0));
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_STEREO_DELAY_LEFT) == CodeOf(0.3); }));
    const UWORD left = EngineValue(IFX_PARAM_STEREO_DELAY_LEFT);
    const ULONG leftSamples = static_cast<ULONG>(std::trunc(48000.0 * SecondsOf(left)));
    ASSERT_NE(left, EngineValue(IFX_PARAM_STEREO_DELAY_RIGHT));

    Click(panel->GetLinkSwitch());
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_DELAY_LINK) == 0x8010 && DelayWord(4) == leftSamples; }));
    EXPECT_FALSE(panel->GetTapButton(1)->isEnabled());
    EXPECT_TRUE(panel->GetTapButton(1)->IsExternalControlBlocked());
    EXPECT_FALSE(panel->GetEncoder(1)->isEnabled());
    EXPECT_TRUE(panel->GetEncoder(1)->IsExternalControlBlocked());
    EXPECT_FALSE(panel->GetTapLamp(1)->isEnabled());
    EXPECT_TRUE(panel->GetTapButton(0)->isEnabled());

    Click(panel->GetLinkSwitch());
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_DELAY_LINK) == 0x8000; }));
    EXPECT_TRUE(panel->GetTapButton(1)->isEnabled());
    EXPECT_FALSE(panel->GetTapButton(1)->IsExternalControlBlocked());
    EXPECT_TRUE(panel->GetEncoder(1)->isEnabled());
    EXPECT_FALSE(panel->GetEncoder(1)->IsExternalControlBlocked());
}

// Two-tap delay: the left encoder, touched, takes the surface's touch-and-turn rotary; turned up, it lengthens the
// left delay by at most a millisecond a step.
TEST_F(FXPanelsTest, TheTouchAndTurnRotaryMovesADelayThroughItsEncoder)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cDigitalDelaySubTsControlUnit>(IFX_PROG_TWO_TAP_DELAY_SUB_TEMPO, "2Tap Delay");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetModeSwitch()->isVisible());
    const UWORD before = EngineValue(IFX_PARAM_SUB_TEMPO_DELAY_LEFT);
    Click(panel->GetEncoder(0));
    ASSERT_TRUE(panel->GetEncoder(0)->IsAttachedToExternalControl());
    Settle(4);
    mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 10);
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_SUB_TEMPO_DELAY_LEFT) != before; }));
    const UWORD after = EngineValue(IFX_PARAM_SUB_TEMPO_DELAY_LEFT);
    EXPECT_GT(after, before);
    EXPECT_LE(SecondsOf(after) - SecondsOf(before), 0.0105);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// The reverb panel: expert mode pages the eighteen expert controls four at a time and back to the first page;
// "Plate" (the EMT program) loaded over "Hall" keeps the panel, its expert mode and page, and relabels it: the
// first page becomes "Decay Delay" with one control, the others disabled and unnamed.
TEST_F(FXPanelsTest, TheReverbPanelPagesAndRelabelsWhenAnotherReverbIsLoaded)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cSMR1FXControlUnit>(IFX_PROG_HALL, "Hall");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetProgramName()->GetText(), QStringLiteral("Hall :"));
    const char* const mainLabels[6] = {"LF Cut", "HF Cut", "Predelay", "Decay Time", "HF Decay", "HF Slope"};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(panel->GetLabel(i)->GetText(), QString::fromLatin1(mainLabels[i])) << i;
    }
    EXPECT_TRUE(panel->GetPlaceholder(0)->isVisible());
    EXPECT_FALSE(panel->GetPageButton()->isEnabled());
    EXPECT_FALSE(panel->GetGroup(6)->isVisible());

    Click(panel->GetExpertButton());
    ASSERT_TRUE(panel->IsExpert());
    EXPECT_FALSE(panel->GetPlaceholder(0)->isVisible());
    EXPECT_EQ(panel->GetPageName()->GetText(), QStringLiteral("Reflections"));
    const char* const hallFirstPage[4] = {"Diffusion", "Size", nullptr, "Ref Detail"};
    for (int slot = 0; slot < 4; ++slot)
    {
        EXPECT_TRUE(panel->GetGroup(6 + slot)->isVisible()) << slot;
        EXPECT_EQ(panel->GetValueControl(6 + slot)->isEnabled(), hallFirstPage[slot] != nullptr) << slot;
        if (hallFirstPage[slot])
        {
            EXPECT_EQ(panel->GetLabel(6 + slot)->GetText(), QString::fromLatin1(hallFirstPage[slot])) << slot;
        }
        else
        {
            EXPECT_FALSE(panel->GetLabel(6 + slot)->isVisible()) << slot;
        }
    }
    // Pages 1 to 4, then back to 0; page 4 holds two controls.
    for (int page = 1; page <= 4; ++page)
    {
        Click(panel->GetPageButton());
        ASSERT_EQ(panel->GetPage(), page);
    }
    EXPECT_EQ(panel->GetPageName()->GetText(), QStringLiteral("Reflection/Decay Level"));
    EXPECT_TRUE(panel->GetGroup(22)->isVisible());
    EXPECT_TRUE(panel->GetGroup(23)->isVisible());
    EXPECT_EQ(panel->GetLabel(22)->GetText(), QStringLiteral("Ref Level"));
    EXPECT_FALSE(panel->GetGroup(21)->isVisible());
    Click(panel->GetPageButton());
    EXPECT_EQ(panel->GetPage(), 0);
    // Expert off and on again shows the page last chosen.
    Click(panel->GetPageButton());
    Click(panel->GetExpertButton());
    EXPECT_FALSE(panel->GetGroup(10)->isVisible());
    Click(panel->GetExpertButton());
    EXPECT_TRUE(panel->GetGroup(10)->isVisible());
    Click(panel->GetPageButton());
    Click(panel->GetPageButton());
    Click(panel->GetPageButton());
    Click(panel->GetPageButton());
    ASSERT_EQ(panel->GetPage(), 0);

    ASSERT_TRUE(Load(kUnit, IFX_PROG_EMT, "Plate"));
    ASSERT_EQ(mForm->GetFrontPanel(kUnit), panel) << "a reverb of the same family keeps the panel";
    EXPECT_TRUE(panel->IsExpert());
    EXPECT_EQ(panel->GetPageName()->GetText(), QStringLiteral("Decay Delay"));
    EXPECT_EQ(panel->GetProgramName()->GetText(), QStringLiteral("EMT :"));
    for (int slot = 0; slot < 4; ++slot)
    {
        EXPECT_EQ(panel->GetValueControl(6 + slot)->isEnabled(), slot == 2) << slot;
        EXPECT_EQ(panel->GetLabel(6 + slot)->isVisible(), slot == 2) << slot;
    }
    EXPECT_EQ(panel->GetLabel(8)->GetText(), QStringLiteral("Decay Delay"));

    ASSERT_TRUE(Load(kUnit, IFX_PROG_HALL, "Hall"));
    ASSERT_EQ(mForm->GetFrontPanel(kUnit), panel);
    EXPECT_EQ(panel->GetPageName()->GetText(), QStringLiteral("Reflections"));
    EXPECT_EQ(panel->GetLabel(6)->GetText(), QStringLiteral("Diffusion"));
    EXPECT_TRUE(panel->GetValueControl(6)->isEnabled());
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// Flanger: LFO button 2 sets "ModLFOSelct" to 0x8020, lights its lamp and puts the speed knob on the touch-and-turn
// encoder; the top button (the manual LFO) sets 0x8040, swaps in the manual knob and turns the mode lamp green;
// the third predelay button sends 0x8030.
TEST_F(FXPanelsTest, TheFlangersLitButtonsSelectTheLFOAndThePredelay)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cModulatorFlangerControlUnit>(IFX_PROG_FLANGER, "Flanger");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetSpeedKnob()->isVisible());
    EXPECT_FALSE(panel->GetManualKnob()->isVisible());

    Click(panel->GetLFOButton(2));
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_MOD_LFO_SELECT) == 0x8020; }));
    EXPECT_TRUE(panel->GetLFOLamp(2)->GetState());
    EXPECT_FALSE(panel->GetLFOLamp(0)->GetState());
    EXPECT_TRUE(panel->GetSpeedKnob()->IsConnected()) << "the pressed waveform's knob takes the encoder";
    EXPECT_FALSE(panel->GetModeLamp()->GetState());

    Click(panel->GetLFOButton(4));
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_MOD_LFO_SELECT) == 0x8040; }));
    Settle(4);
    EXPECT_TRUE(panel->GetManualKnob()->isVisible());
    EXPECT_FALSE(panel->GetSpeedKnob()->isVisible());
    EXPECT_TRUE(panel->GetModeLamp()->GetState());
    EXPECT_TRUE(panel->GetLFOLamp(4)->GetState());
    EXPECT_FALSE(panel->GetLFOLamp(2)->GetState());

    Click(panel->GetLFOButton(0));
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_MOD_LFO_SELECT) == 0x8000; }));
    Settle(4);
    EXPECT_TRUE(panel->GetSpeedKnob()->isVisible());

    Click(panel->GetPredelayButton(2));
    EXPECT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_MOD_PREDELAY, IFX_SUB_FLANGER_PREDELAY) == 0x8030; }));
    EXPECT_TRUE(panel->GetPredelayLamp(2)->GetState());
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// The chorus's and the doubler's width switches send only the first two raw steps of a parameter that goes to
// 0x8140; the symphonic chorus shows its scroller's text left-aligned, the chorus does not.
TEST_F(FXPanelsTest, TheWidthSwitchesStepTheirParameterAndTheSymphonicScrollerIsLeftAligned)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    const struct
    {
        UWORD mProgram;
        const char* mName;
        ULONG mSubType;
    } panels[] = {{IFX_PROG_CHORUS, "Chorus", IFX_SUB_CHORUS_WIDTH}, {IFX_PROG_DOUBLER, "Doubler", IFX_SUB_DOUBLER_WIDTH}};
    for (const auto& program : panels)
    {
        auto* panel = Show<cModulatorControlUnitBase>(program.mProgram, program.mName);
        ASSERT_NE(panel, nullptr) << program.mName;
        EXPECT_EQ(cFXProgramDefine::GetParameterTypeDefinition(IFX_PARAM_MOD_WIDTH).mMaximum, 0x8140);
        QWidget* width = panel->GetParameterControl(4);
        for (UWORD expected : {UWORD{0x8010}, UWORD{0x8000}})
        {
            Click(width);
            EXPECT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_MOD_WIDTH, program.mSubType) == expected; }))
                << program.mName << " " << expected;
        }
        if (program.mProgram == IFX_PROG_CHORUS)
        {
            EXPECT_EQ(panel->GetLibraryScroller()->GetTextDisplay()->GetAlignment() & Qt::AlignHorizontal_Mask,
                      Qt::AlignHCenter);
        }
    }
    auto* symphonic = Show<cModulatorSymphonicControlUnit>(IFX_PROG_SYMPHONIC_CHORUS, "Symphonic");
    ASSERT_NE(symphonic, nullptr);
    EXPECT_EQ(symphonic->GetLibraryScroller()->GetTextDisplay()->GetAlignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}
