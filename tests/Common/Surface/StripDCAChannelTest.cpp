#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/StripDCAChannel.h"
#include "kit/LogCapture.h"
#include "kit/SurfaceConsoleFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

namespace
{
// The DCA strips against the running engine.
class StripDCAChannelTest : public cSurfaceConsoleFixture
{
protected:
    cChannelStripControl* DCA(UBYTE n) const { return Strips()->GetChannel(STRIP_DCA, n); }
};
} // namespace

// DCA 1 and DCA 16: level, mute, PAFL, scene safe, name and colour from the engine objects the Part names.
TEST_F(StripDCAChannelTest, LinksReachTheEngineObjects)
{
    ASSERT_TRUE(StartConsole(TestMixerConfiguration(2, 1, 2, 1, 4, 1, MAIN_MIX_LR, 1, 1)));
    for (const UBYTE n : {0, 15})
    {
        SCOPED_TRACE(int(n));
        cChannelStripControl* strip = DCA(n);
        ASSERT_NE(strip, nullptr);
        CheckEngineLinks({
            {"DCA Levels and Mutes", 0x1000 + n, Word(0x7100), [=] { return strip->GetLevel(); }, 0x7100},
            {"DCA Levels and Mutes", 0x1010 + n, {1}, [=] { return strip->GetMute(); }, 1},
            {"DCA Levels and Mutes", 0x1020 + n, {1}, [=] { return strip->GetPAFL(); }, 1},
            {"Scene safe manager", 0x145C + n, {1}, [=] { return strip->GetChannelSafe(); }, 1},
            {"DCA Channel Name Colour Manager", 0x1010 + n, {3}, [=] { return strip->GetColour(); }, 3},
        });
        SetEngineValue("DCA Channel Name Colour Manager", static_cast<UWORD>(0x1000 + n), {'D', 'r', 'u', 'm', 's', 0});
        EXPECT_STREQ(strip->GetDisplayName(), "Drums");
        // The other way: the mute switch and PAFL reach the engine.
        strip->MuteSwitchChanged(0, nullptr);
        strip->PAFLSwitchChanged(0, nullptr);
        Drain();
        EXPECT_EQ(EngineByte("DCA Levels and Mutes", static_cast<UWORD>(0x1010 + n)), 0);
        EXPECT_EQ(EngineByte("DCA Levels and Mutes", static_cast<UWORD>(0x1020 + n)), 0);
    }
}

// A DCA fader on the surface sets the DCA's level in the engine whatever mix is selected; the DCA shows only
// its own level (both mix-switch modes 2, no assign or pre) and its assign, pre and rotaries do nothing.
TEST_F(StripDCAChannelTest, TheFaderMovesTheEngineWhateverMixIsSelected)
{
    ASSERT_TRUE(StartConsole(TestMixerConfiguration(2, 1, 2, 1, 4, 1, MAIN_MIX_LR, 1, 1)));
    cBankSwitcherManager* manager = mSurface->GetBankSwitcherManager();
    cBankSwitcher* right = manager->GetBankSwitcher(BANK_RIGHT);
    cChannelListener* position = right->GetListener(0);
    ASSERT_EQ(position->GetStrip(), DCA(0));

    mMotorBoard.MoveFader(12, 196);
    Service(3);
    EXPECT_EQ(EngineWord("DCA Levels and Mutes", 0x1000), 0x8000);

    manager->SetMixSelection(STRIP_MONO_AUX, 1, manager->GetMixerConfiguration().GetBusNumberForMix(STRIP_MONO_AUX, 1));
    Service(3);
    EXPECT_EQ(position->GetFirstMixSwitchMode(), 2);
    EXPECT_EQ(position->GetSecondMixSwitchMode(), 2);
    EXPECT_FALSE(position->GetAssignIndicator());
    EXPECT_FALSE(position->GetPreIndicator());
    EXPECT_EQ(position->GetLowerDisplayType(), cChannelListener::LOWER_BLANK);
    mMotorBoard.MoveFader(12, 124);
    Service(3);
    EXPECT_EQ(EngineWord("DCA Levels and Mutes", 0x1000), 0x7600);
    // The engine moves the fader.
    SetEngineValue("DCA Levels and Mutes", 0x1000, Word(0x8000));
    Service(3);
    EXPECT_EQ(mMotorBoard.Position(12), 196);

    const UWORD pan = position->GetPanRotaryValue();
    DCA(0)->ToggleMixAssign(position);
    DCA(0)->TogglePre();
    DCA(0)->PanRotaryMoved(static_cast<UWORD>(pan + 3), position);
    DCA(0)->GainRotaryMoved(0x9000, position);
    Drain();
    EXPECT_EQ(EngineWord("DCA Levels and Mutes", 0x1000), 0x8000);
    EXPECT_FALSE(position->GetAssignIndicator());
}

// While a DCA is the selected mix, another strip shows and toggles its own membership of it (here a mono
// group's, on "Mix Mixer"); a selected mix type beyond the strip types is logged.
TEST_F(StripDCAChannelTest, ADCASelectedShowsTheMembersOnTheirStrips)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(2, 1, 2, 1, 4, 1, MAIN_MIX_LR, 1, 1);
    ASSERT_TRUE(StartConsole(mixer));
    cBankSwitcherManager* manager = mSurface->GetBankSwitcherManager();
    cChannelStripControl* main = Strips()->GetChannel(STRIP_STEREO_MAIN, 0);
    const UBYTE m = mixer.GetNumberOfMixChannel(STRIP_STEREO_MAIN, 0);
    manager->SetMixSelection(STRIP_DCA, 3, 3);
    Drain();
    main->ToggleMixAssign(nullptr);
    Drain();
    EXPECT_EQ(EngineByte("Mix Mixer", static_cast<UWORD>(0x1F8C + m + 20 * 3)), 1);
    for (cChannelListener* position : main->GetListeners())
    {
        EXPECT_TRUE(position->GetAssignIndicator());
        EXPECT_EQ(position->GetFirstMixSwitchMode(), 0);
        EXPECT_EQ(position->GetSecondMixSwitchMode(), 2);
    }
    cLogCapture log;
    DCA(2)->SelectMixChannel(STRIP_MIDI_STRIP, 0, 0);
    EXPECT_EQ(log.Count("Unknown mCurrentMixChannelType"), 1);
}
