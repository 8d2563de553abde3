// The transient designer's front panel against the whole console in this process: the surface's touch-and-turn
// encoder, taken by touching a knob, moves a channel's pre gain and its gain word on the DSP; the stereo link puts
// a row bound to the first channel in the second channel's place; the shades follow the visible rows' push
// switches, from touches and from values arriving from the engine. Touches are mouse events on the real widgets.

#include "Common/Audio/Effects/FXParameterTypes.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/FXUnits/TransientControlUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"
#include "kit/FXPageFixture.h"
#include "kit/FormBindings.h"

#include <QTest>

#include <cmath>

namespace
{
using cPanel = cTransientDesignerControlUnit;

// The DSP word of a pre gain raw value: step k = (raw - 0x8000) / 16 from -15 to 15, gain 0.125 + k x 0.038333334
// from step 0 up and 0.112201184 + (k + 1) x 0.006415284 below it (single precision), word trunc(gain x 2^23).
ULONG GainWordOf(UWORD raw)
{
    const int k = (static_cast<int>(raw) - 0x8000) / 16;
    const float gain = k >= 0 ? 0.125f + static_cast<float>(k) * 0.038333334f
                              : 0.112201184f + static_cast<float>(k + 1) * 0.006415284f;
    return static_cast<ULONG>(std::trunc(static_cast<double>(gain) * 8388608.0));
}

class FXTransientPanelTest : public cFXPageFixture
{
protected:
    UWORD Value(ULONG type, int channel)
    {
        return EngineValue(type, channel == 0 ? IFX_SUB_TRANSIENT_CHAN_1 : IFX_SUB_TRANSIENT_CHAN_2);
    }
    // Channel c's pre gain word: Q+20 of its 22 words.
    ULONG PreGainWord(int channel)
    {
        return SlotWord(mPanelUnit, cBoardSimulator::eMemory::MEMORY_Y, FX_AREA_Q, 20 + 22 * channel) & 0xFFFFFFu;
    }
    static cRotaryWidget* Knob(cPanel* panel, int row, int control)
    {
        return static_cast<cRotaryWidget*>(panel->GetControl(row, control));
    }
    static bool RowShown(cPanel* panel, int row)
    {
        bool shown = true;
        for (int control = 0; control < cPanel::kControls; ++control)
        {
            shown = shown && panel->GetControl(row, control)->isVisible();
        }
        return shown;
    }
    static bool RowHidden(cPanel* panel, int row)
    {
        bool hidden = true;
        for (int control = 0; control < cPanel::kControls; ++control)
        {
            hidden = hidden && !panel->GetControl(row, control)->isVisible();
        }
        return hidden;
    }
};
} // namespace

// Unlinked, the second pre gain takes the encoder and sets channel 2's gain word alone, both shades on (both push
// switches off). The stereo link releases it and shows the linked row, whose pre gain then moves channel 1 (the
// first row's knob following) and, through the engine's link, both channels' words; shade 2 goes and shade 3
// follows the first channel's push switch. Unlinking releases the linked row's knob and brings shade 2 back.
TEST_F(FXTransientPanelTest, TheStereoLinkPutsTheFirstChannelInTheSecondRow)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cPanel>(IFX_PROG_TRANSIENT, "Transient");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(RowShown(panel, cPanel::ROW_SECOND));
    EXPECT_TRUE(RowHidden(panel, cPanel::ROW_LINKED));
    EXPECT_TRUE(panel->GetShade(0)->isVisible());
    EXPECT_TRUE(panel->GetShade(1)->isVisible());
    EXPECT_FALSE(panel->GetShade(2)->isVisible());

    cRotaryWidget* preGain2 = Knob(panel, cPanel::ROW_SECOND, 0);
    Click(preGain2);
    ASSERT_TRUE(preGain2->IsConnected());
    ASSERT_TRUE(TurnTouchAndTurnUntilChanged([&] { return Value(IFX_PARAM_TRANSIENT_PRE_GAIN, 1); }));
    const UWORD second = Value(IFX_PARAM_TRANSIENT_PRE_GAIN, 1);
    EXPECT_TRUE(RunUntilFX([&] { return PreGainWord(1) == GainWordOf(second); })) << std::hex << PreGainWord(1);
    EXPECT_EQ(PreGainWord(0), GainWordOf(Value(IFX_PARAM_TRANSIENT_PRE_GAIN, 0)));

    Click(panel->GetStereoLink());
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_TRANSIENT_STEREO_LINK) == 0x8010; }));
    Settle(4);
    EXPECT_TRUE(RowShown(panel, cPanel::ROW_LINKED));
    EXPECT_TRUE(RowHidden(panel, cPanel::ROW_SECOND));
    EXPECT_FALSE(preGain2->IsConnected()) << "a hidden knob lets the encoder go";
    EXPECT_FALSE(panel->GetShade(1)->isVisible());
    EXPECT_TRUE(panel->GetShade(2)->isVisible());

    cRotaryWidget* linkedPreGain = Knob(panel, cPanel::ROW_LINKED, 0);
    Click(linkedPreGain);
    ASSERT_TRUE(linkedPreGain->IsConnected());
    ASSERT_TRUE(TurnTouchAndTurnUntilChanged([&] { return Value(IFX_PARAM_TRANSIENT_PRE_GAIN, 0); }));
    const UWORD first = Value(IFX_PARAM_TRANSIENT_PRE_GAIN, 0);
    EXPECT_EQ(Value(IFX_PARAM_TRANSIENT_PRE_GAIN, 1), second) << "channel 2 keeps its own value";
    EXPECT_FLOAT_EQ(Knob(panel, cPanel::ROW_FIRST, 0)->GetPosition(), linkedPreGain->GetPosition());
    EXPECT_TRUE(RunUntilFX([&] { return PreGainWord(0) == GainWordOf(first); }));
    EXPECT_EQ(PreGainWord(1), GainWordOf(first));

    Click(panel->GetControl(cPanel::ROW_LINKED, cPanel::kPushSwitch));
    ASSERT_TRUE(RunUntilFX([&] { return Value(IFX_PARAM_TRANSIENT_TRANSIENT_CONTROL, 0) == 0x8010; }));
    Settle(4);
    EXPECT_FALSE(panel->GetShade(2)->isVisible());
    EXPECT_FALSE(panel->GetShade(0)->isVisible()) << "the first row's push switch is on the same parameter";

    Click(panel->GetStereoLink());
    ASSERT_TRUE(RunUntilFX([&] { return EngineValue(IFX_PARAM_TRANSIENT_STEREO_LINK) == 0x8000; }));
    Settle(4);
    EXPECT_TRUE(RowShown(panel, cPanel::ROW_SECOND));
    EXPECT_FALSE(linkedPreGain->IsConnected());
    EXPECT_TRUE(panel->GetShade(1)->isVisible());
    EXPECT_FALSE(panel->GetShade(2)->isVisible());
    EXPECT_TRUE(RunUntilFX([&] { return PreGainWord(1) == GainWordOf(second); }));
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}

// Values from another editor: both push switches on clear both shades; linked, push switch 2 going off changes no
// shade, and it dims the second row once the link is off again.
TEST_F(FXTransientPanelTest, ShadesFollowPushSwitchValuesFromTheEngine)
{
    ASSERT_TRUE(StartOnTheFXPage({}));
    auto* panel = Show<cPanel>(IFX_PROG_TRANSIENT, "Transient");
    ASSERT_NE(panel, nullptr);
    std::vector<UWORD> values(13, 0x8000);
    values[5] = 0x8010;
    values[11] = 0x8010;
    ASSERT_TRUE(Load(mPanelUnit, IFX_PROG_TRANSIENT, "Transient", values));
    ASSERT_TRUE(RunUntilFX([&] { return !panel->GetShade(0)->isVisible() && !panel->GetShade(1)->isVisible(); }));

    values[12] = 0x8010;
    values[11] = 0x8000;
    ASSERT_TRUE(Load(mPanelUnit, IFX_PROG_TRANSIENT, "Transient", values));
    ASSERT_TRUE(RunUntilFX([&] { return RowShown(panel, cPanel::ROW_LINKED); }));
    for (int shade = 0; shade < 3; ++shade)
    {
        EXPECT_FALSE(panel->GetShade(shade)->isVisible()) << shade;
    }

    values[12] = 0x8000;
    ASSERT_TRUE(Load(mPanelUnit, IFX_PROG_TRANSIENT, "Transient", values));
    EXPECT_TRUE(RunUntilFX([&] { return RowShown(panel, cPanel::ROW_SECOND) && panel->GetShade(1)->isVisible(); }));
    EXPECT_FALSE(panel->GetShade(0)->isVisible());
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
}
