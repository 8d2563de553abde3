// The gated reverb, rotary speaker and dimension chorus front panels against the whole console in this process:
// taps on their switches and buttons and the surface's touch-and-turn encoder on their knobs set the effects'
// parameters and DSP words; values sent to the engine from elsewhere move the panels (the gated reverb's envelope
// graph and its limit warning, the rotary speaker's separation knob, the dimension chorus's mode buttons).

#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/FXUnits/GatedVerbControlUnit.h"
#include "Oru-Core/FXUnits/RotaryDimensionControlUnits.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"
#include "kit/FXPageFixture.h"
#include "kit/FormBindings.h"

#include <QTest>

namespace
{
constexpr int kTouchAndTurnSlot = 39;

// A time of the gated reverb in its raw steps: 0x8000 is 0 ms, 16 steps a millisecond.
constexpr UWORD RawMs(int ms)
{
    return static_cast<UWORD>(0x8000 + 16 * ms);
}

class FXGatedRotaryDimensionPanelsTest : public cFXPageFixture
{
protected:
    ULONG YWord(eFXArea area, ULONG offset)
    {
        return SlotWord(mPanelUnit, cBoardSimulator::eMemory::MEMORY_Y, area, offset);
    }
    // A tap on a knob puts it on the touch-and-turn encoder; the encoder then turns it.
    void TurnKnob(cRotaryWidget* knob, int steps)
    {
        Click(knob);
        Settle(4);
        ASSERT_TRUE(knob->IsConnected());
        mProcessingBoard->TurnRotary(kTouchAndTurnSlot, steps);
    }
};
} // namespace

// The envelope's corners from the four times, computed from the graph's rule (x0 = 5, 2 ms a pixel, toward zero,
// one pixel between predelay and attack), and the warning from attack + hold + release reaching 500 ms.
TEST_F(FXGatedRotaryDimensionPanelsTest, TheGatedReverbGraphDrawsTheEnvelopeAndWarnsAtTheLimit)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cGatedVerbControlUnit>(IFX_PROG_GATED_VERB, "GatedVerb");
    ASSERT_NE(panel, nullptr);
    cGatedVerbGraphWidget* graph = panel->GetGraph();
    ASSERT_TRUE(graph->isVisible());
    EXPECT_EQ(graph->size(), QSize(355, 95));

    const struct
    {
        int mPredelay, mAttack, mHold, mRelease;
        bool mWarning;
    } envelopes[] = {
        {0, 0, 0, 0, false},       {170, 100, 200, 200, true}, {170, 100, 200, 199, false},
        {3, 2, 1, 0, false},       {0, 500, 0, 0, true},       {17, 249, 250, 0, false},
    };
    for (const auto& e : envelopes)
    {
        const int xP = 5 + e.mPredelay / 2;
        const int xA = xP + 1 + e.mAttack / 2;
        const int xH = xA + e.mHold / 2;
        const int xR = xH + e.mRelease / 2;
        const auto c = graph->Corners(RawMs(e.mPredelay), RawMs(e.mAttack), RawMs(e.mHold), RawMs(e.mRelease));
        EXPECT_EQ(c.mPredelay, xP) << e.mPredelay;
        EXPECT_EQ(c.mAttack, xA) << e.mAttack;
        EXPECT_EQ(c.mHold, xH) << e.mHold;
        EXPECT_EQ(c.mRelease, xR) << e.mRelease;
        EXPECT_EQ(cGatedVerbGraphWidget::IsAtLimit(RawMs(e.mAttack), RawMs(e.mHold), RawMs(e.mRelease)), e.mWarning)
            << e.mAttack << "+" << e.mHold << "+" << e.mRelease;
    }
    EXPECT_EQ(graph->Corners(RawMs(170), RawMs(100), RawMs(200), RawMs(200)).mRelease, 341);

    // Times sent to the engine from elsewhere reach the graph's drivers and repaint it.
    const int paintsBefore = graph->GetPaintCount();
    SendValue(0, RawMs(170));
    SendValue(2, RawMs(100));
    SendValue(3, RawMs(200));
    SendValue(4, RawMs(199));
    ASSERT_TRUE(RunUntilFX([&] { return graph->Value(cGatedVerbGraphWidget::TIME_RELEASE) == RawMs(199); }));
    Settle(4);
    EXPECT_EQ(graph->Value(cGatedVerbGraphWidget::TIME_PREDELAY), RawMs(170));
    EXPECT_GT(graph->GetPaintCount(), paintsBefore);
    EXPECT_FALSE(cGatedVerbGraphWidget::IsAtLimit(graph->Value(1), graph->Value(2), graph->Value(3)));

    SendValue(4, RawMs(200));
    ASSERT_TRUE(RunUntilFX([&] { return graph->Value(cGatedVerbGraphWidget::TIME_RELEASE) == RawMs(200); }));
    EXPECT_TRUE(cGatedVerbGraphWidget::IsAtLimit(graph->Value(1), graph->Value(2), graph->Value(3)));
    // The warning sits right of the envelope's end (x 341), its tip at x 348 and 349, inside the graph.
    const QImage picture = graph->grab().toImage();
    EXPECT_NE(picture.pixelColor(348, 60).alpha(), 0) << "the warning sign is drawn";

    // Diffusion is not drawn: turning it on the surface leaves the graph alone.
    Settle(6);
    const int paintsBeforeDiffusion = graph->GetPaintCount();
    const UWORD diffusion = EngineValue(IFX_PARAM_GATED_DIFFUSION);
    TurnKnob(panel->GetRows()->Get<cRotaryWidget>("mDiffusion"), 10);
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_GATED_DIFFUSION) != diffusion; }));
    Settle(6);
    EXPECT_EQ(graph->GetPaintCount(), paintsBeforeDiffusion);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// The attack knob on the touch-and-turn encoder moves the attack and the graph; the width switch steps
// "GV Width" and writes its DSP pair.
TEST_F(FXGatedRotaryDimensionPanelsTest, TheGatedReverbControlsReachTheEngineAndTheDSP)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cGatedVerbControlUnit>(IFX_PROG_GATED_VERB, "GatedVerb");
    ASSERT_NE(panel, nullptr);
    const UWORD attack = EngineValue(IFX_PARAM_GATED_ATTACK);
    TurnKnob(panel->GetRows()->Get<cRotaryWidget>("mAttack"), 10);
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_GATED_ATTACK) != attack; }));
    EXPECT_TRUE(RunUntilFX([&] {
        return panel->GetGraph()->Value(cGatedVerbGraphWidget::TIME_ATTACK) == EngineValue(IFX_PARAM_GATED_ATTACK);
    }));

    Click(panel->GetParameterControl(5));
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_GATED_WIDTH) == 0x8010; }));
    EXPECT_TRUE(RunUntilFX([&] { return YWord(FX_AREA_Q, 133) == 0x7FFFFF && YWord(FX_AREA_Q, 134) == 0; }))
        << std::hex << YWord(FX_AREA_Q, 133) << " " << YWord(FX_AREA_Q, 134);
    Click(panel->GetParameterControl(1));
    EXPECT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_GATED_REFLECTION_PATTERN) == 0x8010; }));
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// Rotary speaker: the microphones switch's third position (0x8030) shows the separation knob and its picture and
// writes the microphone words; leaving it releases the knob from the encoder and hides both. The mains depth
// switch steps only 0x8010, 0x8020, 0x8030 of its wider range.
TEST_F(FXGatedRotaryDimensionPanelsTest, TheRotarySpeakerShowsTheSeparationOnlyForTheThirdMicrophonePosition)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cRotarySpeakerControlUnit>(IFX_PROG_ROTATOR, "Rotator");
    ASSERT_NE(panel, nullptr);
    auto* separation = panel->GetParameterControl(8);
    auto* microphones = panel->GetRows()->Get<cUserControlSwitch>("mMicrophones");
    ASSERT_NE(separation, nullptr);

    SendValue(7, 0x8030);
    ASSERT_TRUE(RunUntilFX([&] { return microphones->GetState() == 2; }));
    Settle(4);
    EXPECT_TRUE(separation->isVisible()) << "a stored third position shows the knob once it arrives";
    EXPECT_TRUE(panel->GetSeparationPicture()->isVisible());
    EXPECT_TRUE(RunUntilFX([&] { return YWord(FX_AREA_P, 15) == 0 && YWord(FX_AREA_P, 16) == cFXManagerDriver::kUnityWord; }));

    auto* knob = panel->GetRows()->Get<cRotaryWidget>("mMicSeparation");
    Click(knob);
    Settle(4);
    ASSERT_TRUE(knob->IsConnected());
    Click(microphones);
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_ROTARY_MICROPHONES) == 0x8010; }));
    Settle(4);
    EXPECT_FALSE(separation->isVisible());
    EXPECT_FALSE(panel->GetSeparationPicture()->isVisible());
    EXPECT_FALSE(knob->IsConnected()) << "a hidden knob gives the encoder back";
    Click(microphones);
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_ROTARY_MICROPHONES) == 0x8020; }));
    EXPECT_FALSE(separation->isVisible());

    QWidget* depth = panel->GetParameterControl(2);
    SendValue(2, 0x8010);
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_ROTARY_MAINS_DEPTH) == 0x8010; }));
    Settle(4);
    const struct
    {
        UWORD mRaw;
        ULONG mWord;
    } steps[] = {{0x8020, 20971}, {0x8030, 0}, {0x8010, 66270}};
    for (const auto& step : steps)
    {
        Click(depth);
        EXPECT_TRUE(RunUntilFX([&] {
            return EngineValue(IFX_PARAM_ROTARY_MAINS_DEPTH) == step.mRaw && YWord(FX_AREA_Q, 37) == step.mWord;
        })) << std::hex << step.mRaw << " " << EngineValue(IFX_PARAM_ROTARY_MAINS_DEPTH) << " " << YWord(FX_AREA_Q, 37);
    }
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// Dimension chorus: the E button sets "Mode" to 0x8050 and the mode's DSP words; Off sets 0x8000; modes beyond E
// sent from elsewhere light E; the insert/send switch sends 0x8010 and mutes the insert word.
TEST_F(FXGatedRotaryDimensionPanelsTest, TheDimensionModeButtonsAndInsertSendSwitchReachTheEngine)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cDimensionControlUnit>(IFX_PROG_DIMENSION_CHORUS, "Dimension Chorus");
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(EngineValue(IFX_PARAM_DIMENSION_MODE), 0x8000);
    EXPECT_TRUE(panel->GetModeButton(0)->IsOn()) << "the stored mode Off is lit from the start";
    for (int button = 1; button < cDimensionControlUnit::kModeButtons; ++button)
    {
        EXPECT_FALSE(panel->GetModeButton(button)->IsOn()) << button;
    }

    Click(panel->GetModeButton(5));
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_DIMENSION_MODE) == 0x8050; }));
    EXPECT_TRUE(RunUntilFX([&] { return YWord(FX_AREA_Q, 0) == 1440 && YWord(FX_AREA_P, 0) == 286; }))
        << YWord(FX_AREA_Q, 0) << " " << YWord(FX_AREA_P, 0);
    Click(panel->GetModeButton(0));
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_DIMENSION_MODE) == 0x8000; }));
    EXPECT_TRUE(RunUntilFX([&] { return panel->GetModeGroup()->GetSelectedButton() == panel->GetModeButton(0); }));

    const struct
    {
        UWORD mRaw;
        int mButton;
    } arriving[] = {{0x8020, 2}, {0x8070, 5}, {0x8000, 0}, {0x8080, 5}};
    for (const auto& mode : arriving)
    {
        SendValue(0, mode.mRaw);
        EXPECT_TRUE(RunUntilFX([&] {
            return panel->GetModeGroup()->GetSelectedButton() == panel->GetModeButton(mode.mButton) &&
                   panel->GetModeButton(mode.mButton)->IsOn();
        })) << std::hex << mode.mRaw;
    }

    Click(panel->GetParameterControl(1));
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_DIMENSION_INSERT_SEND_RETURN) == 0x8010; }));
    EXPECT_TRUE(RunUntilFX([&] { return YWord(FX_AREA_Q, 3) == 0; }));
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}
