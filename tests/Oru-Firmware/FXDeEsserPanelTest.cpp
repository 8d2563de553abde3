// The de-esser's front panel against the whole console in this process: the surface's touch-and-turn encoder, taken
// by touching a knob or a value display, moves a channel's reduction and its threshold word on the DSP; the link
// swaps the second channel's knobs for mirrors of the first channel's, which then edit channel 1; the listen
// buttons spring back; a link arriving from the engine switches the view. Touches are mouse events on the real
// widgets.

#include "Common/Audio/Effects/FXParameterTypes.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Oru-Core/Components/Controls/RotaryValueWidget.h"
#include "Oru-Core/Components/Controls/TwinTextWidget.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/DeEsserControlUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"
#include "kit/FXPageFixture.h"
#include "kit/FormBindings.h"

#include <QTest>

#include <cmath>

namespace
{
constexpr ULONG kThresholdWord[2] = {39, 49};

// The threshold word of a reduction raw value: 0.6 dB a step (in 1/256 dB, truncated), then 0x150000 down to
// -255/256 dB and below that trunc(dB/256 x 17476 + 720896).
ULONG ThresholdOf(UWORD raw)
{
    const int step = (raw - 0x8000) / 16;
    const int reduction = static_cast<int>(std::trunc(-step * 0.6 * 256));
    const long word = reduction >= -255 ? 0x150000L : static_cast<long>(std::trunc(reduction / 256.0 * 17476 + 720896));
    return static_cast<ULONG>(word) & 0xFFFFFFu;
}

class FXDeEsserPanelTest : public cFXPageFixture
{
protected:
    UWORD Value(ULONG type, int channel)
    {
        return EngineValue(type, channel == 0 ? IFX_SUB_DE_ESSER_CH1 : IFX_SUB_DE_ESSER_CH2);
    }
    ULONG Threshold(int channel)
    {
        return SlotWord(mPanelUnit, cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_P, kThresholdWord[channel]) & 0xFFFFFFu;
    }
    static bool ShowsLinkedView(cDeEsserControlUnit* panel)
    {
        bool linked = panel->GetMirrorValueDisplay()->isVisible() && !panel->GetValueDisplay(1)->isVisible();
        for (int knob = 0; knob < cDeEsserControlUnit::kKnobs; ++knob)
        {
            linked = linked && panel->GetMirror(knob)->isVisible() && !panel->GetKnob(1, knob)->isVisible();
        }
        return linked;
    }
    static bool ShowsUnlinkedView(cDeEsserControlUnit* panel)
    {
        bool unlinked = !panel->GetMirrorValueDisplay()->isVisible() && panel->GetValueDisplay(1)->isVisible();
        for (int knob = 0; knob < cDeEsserControlUnit::kKnobs; ++knob)
        {
            unlinked = unlinked && !panel->GetMirror(knob)->isVisible() && panel->GetKnob(1, knob)->isVisible();
        }
        return unlinked;
    }
};
} // namespace

// Unlinked, the second reduction knob takes the encoder and sets channel 2's threshold word alone. The link switch
// then releases it, shows the mirrors, and the engine gives channel 2 channel 1's threshold. The mirror value
// display attaches LPF 1 (both it and its mirror shown connected); the encoder then moves channel 1's frequency
// and never channel 2's, with both channel 1 displays showing one text and the mirror following the knob; a turn
// of the mirror itself reaches channel 1. Unlinking restores the second channel's knobs.
TEST_F(FXDeEsserPanelTest, TheLinkHandsTheSecondChannelsPlacesToMirrorsOfTheFirst)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cDeEsserControlUnit>(IFX_PROG_DE_ESSER, "Deesser");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ShowsUnlinkedView(panel));

    cRotaryWidget* reduction2 = panel->GetKnob(1, 0);
    Click(reduction2);
    ASSERT_TRUE(reduction2->IsConnected());
    ASSERT_TRUE(TurnTouchAndTurnUntilChanged([&] { return Value(IFX_PARAM_DE_ESSER_REDUCTION, 1); }));
    const UWORD first = Value(IFX_PARAM_DE_ESSER_REDUCTION, 0);
    const UWORD second = Value(IFX_PARAM_DE_ESSER_REDUCTION, 1);
    ASSERT_NE(first, second);
    EXPECT_TRUE(RunUntilFX([&] { return Threshold(1) == ThresholdOf(second); })) << std::hex << Threshold(1);
    EXPECT_EQ(Threshold(0), ThresholdOf(first));

    Click(panel->GetLinkSwitch());
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_DE_ESSER_LINK) == 0x8010; }));
    Settle(4);
    EXPECT_TRUE(ShowsLinkedView(panel));
    EXPECT_FALSE(reduction2->IsConnected()) << "a hidden knob lets the encoder go";
    EXPECT_TRUE(RunUntilFX([&] { return Threshold(1) == ThresholdOf(first); }));
    EXPECT_EQ(Value(IFX_PARAM_DE_ESSER_REDUCTION, 1), second) << "channel 2 keeps its own value";

    Click(panel->GetMirrorValueDisplay());
    cRotaryWidget* lpf1 = panel->GetKnob(0, 1);
    ASSERT_TRUE(lpf1->IsConnected());
    EXPECT_TRUE(panel->GetMirror(1)->IsConnected());
    const UWORD lpf2 = Value(IFX_PARAM_DE_ESSER_LPF_FREQ, 1);
    ASSERT_TRUE(TurnTouchAndTurnUntilChanged([&] { return Value(IFX_PARAM_DE_ESSER_LPF_FREQ, 0); }));
    EXPECT_EQ(Value(IFX_PARAM_DE_ESSER_LPF_FREQ, 1), lpf2);
    EXPECT_FLOAT_EQ(panel->GetMirror(1)->GetPosition(), lpf1->GetPosition());
    EXPECT_FALSE(panel->GetValueDisplay(0)->GetValueDisplay()->GetText().isEmpty());
    EXPECT_EQ(panel->GetMirrorValueDisplay()->GetValueDisplay()->GetText(),
              panel->GetValueDisplay(0)->GetValueDisplay()->GetText());

    // The response mirror turned to its end moves channel 1's response there.
    panel->GetMirror(2)->SetPosition(1.0f);
    EXPECT_TRUE(RunUntilFX([&] { return Value(IFX_PARAM_DE_ESSER_RESPONSE, 0) == 0x8140; }));
    EXPECT_FLOAT_EQ(panel->GetKnob(0, 2)->GetPosition(), 1.0f);

    Click(panel->GetLinkSwitch());
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_DE_ESSER_LINK) == 0x8000; }));
    Settle(4);
    EXPECT_TRUE(ShowsUnlinkedView(panel));
    EXPECT_TRUE(RunUntilFX([&] { return Threshold(1) == ThresholdOf(second); }));
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// A listen button is on while held and off once let go; a link arriving from another editor switches the panel to
// the linked view and one arriving off switches it back; the gain-reduction meters are linked to their points.
TEST_F(FXDeEsserPanelTest, ListenSpringsBackAndALinkFromTheEngineSwitchesTheView)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cDeEsserControlUnit>(IFX_PROG_DE_ESSER, "Deesser");
    ASSERT_NE(panel, nullptr);

    for (int channel = 0; channel < 2; ++channel)
    {
        cUserControlSwitch* listen = panel->GetListenSwitch(channel);
        QTest::mousePress(listen, Qt::LeftButton, Qt::NoModifier, listen->rect().center());
        EXPECT_TRUE(RunUntilFX([&] { return Value(IFX_PARAM_DE_ESSER_LISTEN, channel) == 0x8010; })) << channel;
        QTest::mouseRelease(listen, Qt::LeftButton, Qt::NoModifier, listen->rect().center());
        EXPECT_TRUE(RunUntilFX([&] { return Value(IFX_PARAM_DE_ESSER_LISTEN, channel) == 0x8000; })) << channel;
        EXPECT_TRUE(panel->GetMeter(channel)->IsSetUp());
    }

    std::vector<UWORD> values(9, 0);
    values[6] = 0x8010;
    ASSERT_TRUE(Load(mPanelUnit, IFX_PROG_DE_ESSER, "Deesser", values));
    ASSERT_TRUE(RunUntilFX([&] { return ShowsLinkedView(panel); }));
    EXPECT_EQ(panel->GetLinkSwitch()->GetState(), 1);

    values[6] = 0x8000;
    ASSERT_TRUE(Load(mPanelUnit, IFX_PROG_DE_ESSER, "Deesser", values));
    EXPECT_TRUE(RunUntilFX([&] { return ShowsUnlinkedView(panel); }));
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}
