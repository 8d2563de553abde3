// The pitch doubler's front panel against the whole console in this process: the faders drag under a touch while
// their readouts attach them to the surface's touch-and-turn encoder, the cents reach the voice's pitch word on the
// DSP, the level knobs step through the fader law from off to 0 dB, and the modulation switches lay a shade that
// lets touches through over their half. Touches are mouse events on the real widgets.

#include "Common/Audio/Effects/FXParameterTypes.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/TwinTextWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/PitchDoublerControlUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"
#include "kit/FXPageFixture.h"
#include "kit/FormBindings.h"

#include <QMouseEvent>

#include <cmath>

namespace
{
constexpr ULONG kVoice[2] = {IFX_SUB_PITCH_SHIFT_LEFT, IFX_SUB_PITCH_SHIFT_RIGHT};
constexpr ULONG kPitchWord[2] = {50, 51};
constexpr ULONG kLevelWord[2] = {64, 65};
constexpr ULONG kModulationWord[2] = {70, 73};

// The voice's pitch word of a shift in cents: (2^(cents / 1200) - 1) x 8192, truncated, in 24 bits.
ULONG PitchWordOf(double cents)
{
    return static_cast<ULONG>(static_cast<long>(std::trunc((std::pow(2.0, cents / 1200) - 1) * 8192))) & 0xFFFFFFu;
}

// A finger on the fader's cap, moved up by pixels and lifted.
void DragCapUp(cFaderWidget* fader, int pixels)
{
    const QPoint from = fader->GetCapRect().center();
    const QPoint to = from - QPoint(0, pixels);
    QMouseEvent press(QEvent::MouseButtonPress, from, fader->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(fader, &press);
    QMouseEvent move(QEvent::MouseMove, to, fader->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fader, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, fader->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(fader, &release);
    QApplication::processEvents();
}

class FXPitchDoublerPanelTest : public cFXPageFixture
{
protected:
    void SetUp() override
    {
        cFXPageFixture::SetUp();
        ASSERT_TRUE(StartOnTheFXPage({}));
        mPanel = Show<cPitchDoublerControlUnit>(IFX_PROG_PITCH_DOUBLER, "PitchDoubler");
        ASSERT_NE(mPanel, nullptr);
    }
    UWORD Value(ULONG type, int voice) { return EngineValue(type, kVoice[voice]); }
    ULONG Word(cBoardSimulator::eMemory memory, eFXArea area, ULONG offset)
    {
        return SlotWord(mPanelUnit, memory, area, offset) & 0xFFFFFFu;
    }

    cPitchDoublerControlUnit* mPanel = nullptr;
};
} // namespace

// A touch on a fader drags it, even while it is attached, and never lets it go; its readout attaches and releases
// it, and the encoder then moves the voice's cents, whose pitch word the test computes from the shift. The other voice keeps its own.
TEST_F(FXPitchDoublerPanelTest, FadersDragWhileTheirReadoutsAttachThemToTheEncoder)
{
    for (int voice = 0; voice < 2; ++voice)
    {
        SCOPED_TRACE(voice);
        cFaderWidget* delay = mPanel->GetDelayFader(voice);
        Click(mPanel->GetReadout(voice, cPitchDoublerControlUnit::READOUT_DELAY));
        ASSERT_TRUE(delay->IsConnected());
        const UWORD before = Value(IFX_PARAM_PITCH_DELAY, voice);
        DragCapUp(delay, delay->GetTravel() / 2);
        EXPECT_TRUE(RunUntilFX([&] { return Value(IFX_PARAM_PITCH_DELAY, voice) > before; }));
        EXPECT_TRUE(delay->IsConnected()) << "a touch on an attached fader drags it and keeps it attached";
        Click(mPanel->GetReadout(voice, cPitchDoublerControlUnit::READOUT_DELAY));
        EXPECT_FALSE(delay->IsConnected());
        Run(4);
        EXPECT_EQ(Word(cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_P, voice == 0 ? 2 : 26),
                  Value(IFX_PARAM_PITCH_DELAY, voice));

        cFaderWidget* cents = mPanel->GetCentsFader(voice);
        Click(mPanel->GetReadout(voice, cPitchDoublerControlUnit::READOUT_CENTS));
        ASSERT_TRUE(cents->IsConnected());
        const UWORD other = Value(IFX_PARAM_PITCH_CENTS, 1 - voice);
        ASSERT_TRUE(TurnTouchAndTurnUntilChanged([&] { return Value(IFX_PARAM_PITCH_CENTS, voice); }));
        const int shift = static_cast<int>(Value(IFX_PARAM_PITCH_CENTS, voice)) - 0x8000;
        ASSERT_NE(shift, 0);
        EXPECT_TRUE(RunUntilFX([&] {
            return Word(cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_P, kPitchWord[voice]) == PitchWordOf(shift);
        })) << std::hex << Word(cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_P, kPitchWord[voice]);
        EXPECT_EQ(Value(IFX_PARAM_PITCH_CENTS, 1 - voice), other);
        EXPECT_FALSE(mPanel->GetReadout(voice, cPitchDoublerControlUnit::READOUT_CENTS)
                         ->GetValueDisplay()
                         ->GetText()
                         .isEmpty());
        Click(mPanel->GetReadout(voice, cPitchDoublerControlUnit::READOUT_CENTS));
        EXPECT_FALSE(cents->IsConnected()) << "a second touch lets the encoder go";
    }
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// The level knob's ends send off and 0 dB (the DSP's level word 0 and unity); position k between them sends the
// law's entry k (entry 2 is 8856, about -93.4 dB). The readout attaches the knob to the encoder.
TEST_F(FXPitchDoublerPanelTest, LevelKnobsStepThroughTheFaderLawFromOffToUnity)
{
    const struct
    {
        float mPosition;
        UWORD mRaw;
    } kSteps[] = {{1.0f, 0x8000}, {0.0f, 0}, {2.0f / 196, 8856}, {1.0f / 196, 7424}};
    for (int voice = 0; voice < 2; ++voice)
    {
        cRotaryWidget* level = mPanel->GetLevelKnob(voice);
        for (const auto& step : kSteps)
        {
            SCOPED_TRACE(testing::Message() << voice << " " << step.mPosition);
            level->SetPosition(step.mPosition);
            EXPECT_TRUE(RunUntilFX([&] { return Value(IFX_PARAM_PITCH_LEVEL, voice) == step.mRaw; }))
                << Value(IFX_PARAM_PITCH_LEVEL, voice);
        }
        level->SetPosition(1.0f);
        EXPECT_TRUE(RunUntilFX(
            [&] { return Word(cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_Q, kLevelWord[voice]) == 0x7FFFFFu; }));
        level->SetPosition(0.0f);
        EXPECT_TRUE(
            RunUntilFX([&] { return Word(cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_Q, kLevelWord[voice]) == 0; }));

        Click(mPanel->GetReadout(voice, cPitchDoublerControlUnit::READOUT_LEVEL));
        ASSERT_TRUE(level->IsConnected());
        ASSERT_TRUE(TurnTouchAndTurnUntilChanged([&] { return Value(IFX_PARAM_PITCH_LEVEL, voice); }));
        EXPECT_GT(Value(IFX_PARAM_PITCH_LEVEL, voice), 0);
        Click(mPanel->GetReadout(voice, cPitchDoublerControlUnit::READOUT_LEVEL));
    }
    // A level from elsewhere turns the knob to its entry of the law: 0 dB at the top.
    SendValue(2, 0x8000);
    EXPECT_TRUE(RunUntilFX([&] { return mPanel->GetLevelKnob(0)->GetPosition() == 1.0f; }));
}

// Modulation off lays the shade over the voice's modulation controls; touches still reach the knobs under it. The
// switch turns the voice's modulation on (its word then follows cents x depth / 100) and takes the shade away; a
// value from elsewhere does the same. The delay and cents of the other voice are untouched.
TEST_F(FXPitchDoublerPanelTest, ModulationSwitchesTakeTheirShadeAway)
{
    for (int voice = 0; voice < 2; ++voice)
    {
        SCOPED_TRACE(voice);
        ASSERT_TRUE(mPanel->GetShade(voice)->isVisible());
        cRotaryWidget* depth = mPanel->GetKnob(voice == 0 ? "mLeftLFODepth" : "mRightLFODepth");
        const QPoint centre = depth->mapTo(mPanel, depth->rect().center());
        EXPECT_TRUE(mPanel->GetShade(voice)->geometry().contains(centre));
        EXPECT_EQ(mPanel->childAt(centre), depth) << "the shade lets touches through";
        EXPECT_EQ(mPanel->childAt(mPanel->GetModulationSwitch(voice)->geometry().center()),
                  mPanel->GetModulationSwitch(voice))
            << "the switch lies above the shade";
    }

    // Cents +50 and depth step 40 on the left voice, from elsewhere.
    SendValue(12, 0x8000 + 50);
    SendValue(6, 0x8000 + 40 * 16);
    Run(6);
    Click(mPanel->GetModulationSwitch(0));
    ASSERT_TRUE(RunUntilFX([&] { return Value(IFX_PARAM_PITCH_MOD_ON, 0) == 0x8010; }));
    Settle(2);
    EXPECT_FALSE(mPanel->GetShade(0)->isVisible());
    EXPECT_TRUE(mPanel->GetShade(1)->isVisible());
    EXPECT_TRUE(RunUntilFX([&] {
        return Word(cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_Q, kModulationWord[0]) ==
               PitchWordOf(50.0 * 40 / 100);
    })) << std::hex << Word(cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_Q, kModulationWord[0]);
    EXPECT_EQ(Word(cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_Q, kModulationWord[1]), 0u);

    Click(mPanel->GetModulationSwitch(0));
    ASSERT_TRUE(RunUntilFX([&] { return Value(IFX_PARAM_PITCH_MOD_ON, 0) == 0x8000; }));
    Settle(2);
    EXPECT_TRUE(mPanel->GetShade(0)->isVisible());

    SendValue(11, 0x8010);
    EXPECT_TRUE(RunUntilFX([&] { return !mPanel->GetShade(1)->isVisible(); }));
    EXPECT_EQ(mPanel->GetModulationSwitch(1)->GetState(), 1);
}

// Values arriving from elsewhere move the controls: the cents fader to (value - min) / (max - min) of its type,
// the width knob likewise, and the readout shows the new text.
TEST_F(FXPitchDoublerPanelTest, EngineValuesMoveTheFadersAndKnobs)
{
    const QString before =
        mPanel->GetReadout(1, cPitchDoublerControlUnit::READOUT_CENTS)->GetValueDisplay()->GetText();
    SendValue(13, 0x8032);
    SendValue(8, 0x80A0);
    const float cents = static_cast<float>(0x8032 - 0x7F9C) / static_cast<float>(0x8064 - 0x7F9C);
    const float width = static_cast<float>(0x80A0 - 0x8010) / static_cast<float>(0x8140 - 0x8010);
    EXPECT_TRUE(RunUntilFX([&] { return std::fabs(mPanel->GetCentsFader(1)->GetPosition() - cents) < 1e-4f; }))
        << mPanel->GetCentsFader(1)->GetPosition();
    EXPECT_TRUE(RunUntilFX([&] { return std::fabs(mPanel->GetKnob("mWidth")->GetPosition() - width) < 1e-4f; }));
    Settle(2);
    EXPECT_NE(mPanel->GetReadout(1, cPitchDoublerControlUnit::READOUT_CENTS)->GetValueDisplay()->GetText(), before);
}
