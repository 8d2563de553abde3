#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/IO/MardoMeteringSources.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/ChannelListener.h"
#include "Common/Shared/FaderLaw.h"
#include "Common/Surface/StripFXReturnChannel.h"
#include "Common/Surface/SurfacePermissions.h"
#include "kit/EngineMeterWords.h"
#include "kit/SurfaceConsoleFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
std::string Numbered(const char* format, int number)
{
    char text[64];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// The FX return strips against the running engine.
class StripFXReturnChannelTest : public cSurfaceConsoleFixture
{
protected:
    cStripFXReturnChannel* Return(UBYTE n) const
    {
        return static_cast<cStripFXReturnChannel*>(Strips()->GetChannel(STRIP_FX_RETURN, n));
    }
    // Every link of return n for a configuration, from the engine side: a value set on the engine parameter
    // the Part names reaches the strip (one row per link; the buses follow the configuration).
    void CheckLinks(const sMixerConfigurationSettings& mixer, UBYTE n)
    {
        SCOPED_TRACE(testing::Message() << "FX return " << int(n));
        cStripFXReturnChannel* strip = Return(n);
        ASSERT_NE(strip, nullptr);
        const std::string x = Numbered("FX Return Mixer %02d", n / 2 + 1);
        const int c = 2 * (n % 2);
        std::vector<sEngineLink> rows = {
            {x, 0x1080 + c, Word(0x7A00), [=] { return strip->GetLevel(); }, 0x7A00},
            {x, 0x1084 + c, {1}, [=] { return strip->GetMainAssign(); }, 1},
            {x, 0x1088 + c, {1}, [=] { return strip->GetMonoMainAssign(); }, 1},
            {x, 0x108C + c, {1}, [=] { return strip->GetMute(); }, 1},
            {x, 0x1090 + c, Word(12), [=] { return strip->GetPan(); }, 12},
            {x, 0x1094 + c, {1}, [=] { return strip->GetPAFL(); }, 1},
            {x, 0x1334 + c, {1}, [=] { return strip->GetWedgeAssign(); }, 1},
            {x, 0x1338 + c, {1}, [=] { return strip->GetIEMAssign(); }, 1},
            {"Scene safe manager", 0x12A8 + 2 * n, {1}, [=] { return strip->GetChannelSafe(); }, 1},
            {"FX Return Channel Name Colour Manager", 0x1008 + n, {5}, [=] { return strip->GetColour(); }, 5},
        };
        for (UBYTE d = 0; d < 16; d += 5)
        {
            rows.push_back({x, 0x12F0 + 16 * c + d, {1}, [=] { return strip->GetDCAAssign(d); }, 1});
        }
        // Buses: mono groups, stereo groups, mono FX sends, mono auxes, stereo FX sends, stereo auxes.
        int b = 0;
        for (int g = 0; g < mixer.mMonoGroups + mixer.mStereoGroups; ++g)
        {
            rows.push_back({x, 0x1098 + 30 * c + b, {1}, [=] { return strip->GetMixAssign(static_cast<UBYTE>(b)); }, 1});
            b += g < mixer.mMonoGroups ? 1 : 2;
        }
        const int monoSends = mixer.mMonoFXSends + mixer.mMonoAuxes;
        const int stereoSends = mixer.mStereoFXSends + mixer.mStereoAuxes;
        for (int s = 0; s < monoSends + stereoSends; ++s)
        {
            const UBYTE bus = static_cast<UBYTE>(b);
            const UWORD level = static_cast<UWORD>(0x6000 + bus);
            rows.push_back({x, 0x1200 + 30 * c + b, Word(level), [=] { return strip->GetMixSendLevel(bus); }, level});
            rows.push_back({x, 0x1110 + 30 * c + b, {1}, [=] { return strip->GetMixSendOn(bus); }, 1});
            rows.push_back({x, 0x1188 + 30 * c + b, {1}, [=] { return strip->GetMixSendPre(bus); }, 1});
            if (s >= monoSends)
            {
                rows.push_back({x, 0x1278 + 30 * c + b, Word(bus), [=] { return strip->GetMixSendPan(bus); }, bus});
            }
            b += s < monoSends ? 1 : 2;
        }
        CheckEngineLinks(rows);
        // The DCA-mute state comes from the mixer: muting DCA 1, of which the return is now a member.
        SetEngineValue("DCA Levels and Mutes", 0x1010, {1});
        EXPECT_EQ(strip->GetDCAMute(), 1);
        SetEngineValue("DCA Levels and Mutes", 0x1010, {0});
        EXPECT_EQ(strip->GetDCAMute(), 0);
        // A bus the configuration does not have is not linked.
        if (b < 30)
        {
            SetEngineValue(x, static_cast<UWORD>(0x1110 + 30 * c + b), {1});
            EXPECT_EQ(strip->GetMixSendOn(static_cast<UBYTE>(b)), 0);
        }
        // The name arrives as text.
        SetEngineValue("FX Return Channel Name Colour Manager", static_cast<UWORD>(0x1000 + n),
                       {'R', 'e', 'v', 'e', 'r', 'b', 0});
        EXPECT_STREQ(strip->GetDisplayName(), "Reverb");
    }
};
} // namespace

// Two contrasting configurations: groups of both widths with mono and stereo sends, and no groups with stereo
// FX sends and auxes only; returns on both channels of a mixer.
TEST_F(StripFXReturnChannelTest, LinksFollowTheConfiguration)
{
    const sMixerConfigurationSettings groups = TestMixerConfiguration(4, 2, 2, 1, 4, 1, MAIN_MIX_LR_M, 0, 2);
    ASSERT_TRUE(StartConsole(groups));
    CheckLinks(groups, 3);
    CheckLinks(groups, 6);
}

TEST_F(StripFXReturnChannelTest, LinksFollowASecondConfiguration)
{
    const sMixerConfigurationSettings sends = TestMixerConfiguration(0, 0, 0, 4, 2, 2, MAIN_MIX_LR, 2, 1);
    ASSERT_TRUE(StartConsole(sends));
    CheckLinks(sends, 0);
    CheckLinks(sends, 7);
}

// With an FX send selected the return's fader on the surface sets its send to that mix; with a stereo group
// selected the pan rotary sets the main pan and the assign switch the group assignment; with an input
// selected the assign switch toggles the main assignment; the mix-switch modes follow the selection.
TEST_F(StripFXReturnChannelTest, TheSelectedMixDecidesWhatTheControlsSet)
{
    const sMixerConfigurationSettings mixer = TestMixerConfiguration(4, 2, 2, 1, 4, 1, MAIN_MIX_LR_M, 0, 2);
    ASSERT_TRUE(StartConsole(mixer));
    cBankSwitcherManager* manager = mSurface->GetBankSwitcherManager();
    cBankSwitcher* right = manager->GetBankSwitcher(BANK_RIGHT);
    right->SetLayer(2); // FX returns 1 to 4 at positions 4 to 7
    // The first FX unit is in use (a program is loaded): its return is shown.
    mEngineSide->Send(right->GetHandle(), cBankSwitcher::kFXReturnInUse, {1});
    Service(3);
    cStripFXReturnChannel* strip = Return(0);
    cChannelListener* position = right->GetListener(4);
    ASSERT_EQ(position->GetStrip(), strip);
    const std::string x = "FX Return Mixer 01";

    // Mono FX send 1 is bus 8 (after 4 mono and 2 stereo groups).
    const UBYTE fxBus = mixer.GetBusNumberForMix(STRIP_MONO_FX_SEND, 0);
    ASSERT_EQ(fxBus, 8);
    manager->SetMixSelection(STRIP_MONO_FX_SEND, 0, fxBus);
    Drain();
    EXPECT_EQ(position->GetFirstMixSwitchMode(), 0);
    EXPECT_EQ(position->GetSecondMixSwitchMode(), 0);
    const UWORD ownLevel = EngineWord(x, 0x1080);
    mMotorBoard.MoveFader(12 + 4, 196);
    Service(3);
    EXPECT_EQ(EngineWord(x, 0x1200 + fxBus), 0x8000);
    EXPECT_EQ(EngineWord(x, 0x1080), ownLevel);
    // No pan to a mono FX send.
    const UWORD pan = EngineWord(x, 0x1090);
    strip->PanRotaryMoved(static_cast<UWORD>(pan + 5), position);
    Drain();
    EXPECT_EQ(EngineWord(x, 0x1090), pan);
    strip->TogglePre();
    Drain();
    EXPECT_EQ(EngineByte(x, 0x1188 + fxBus), 1);
    EXPECT_TRUE(position->GetPreIndicator());

    // Stereo group 1 is bus 4.
    manager->SetMixSelection(STRIP_STEREO_GROUP, 0, 4);
    Drain();
    EXPECT_EQ(position->GetSecondMixSwitchMode(), 2);
    strip->PanRotaryMoved(20, position);
    strip->ToggleMixAssign(position);
    Drain();
    EXPECT_EQ(EngineWord(x, 0x1090), 20);
    EXPECT_EQ(EngineByte(x, 0x1098 + 4), 1);
    EXPECT_TRUE(position->GetAssignIndicator());
    // The fader is the return's own again (once the surface has put it there).
    Service(3);
    EXPECT_EQ(mMotorBoard.Position(12 + 4), FaderLaw::PositionOfGain(strip->GetLevel()));
    mMotorBoard.MoveFader(12 + 4, 124);
    Service(3);
    EXPECT_EQ(EngineWord(x, 0x1080), 0x7600);

    // An input: the main assignment; the engine's change shows on the indicator.
    manager->SetMixSelection(STRIP_INPUT, 0, 0);
    Drain();
    const int main = EngineByte(x, 0x1084);
    strip->ToggleMixAssign(position);
    Drain();
    EXPECT_EQ(EngineByte(x, 0x1084), main == 0 ? 1 : 0);
    SetEngineValue(x, 0x1084, {static_cast<UBYTE>(main)});
    EXPECT_EQ(position->GetAssignIndicator(), main != 0);
}

// Without the routing permission the assign and pre switches change nothing.
TEST_F(StripFXReturnChannelTest, RoutingNeedsItsPermission)
{
    ASSERT_TRUE(StartConsole(TestMixerConfiguration(2, 0, 2, 0, 2, 0, MAIN_MIX_LR)));
    SetSurfacePermissionCheck([](int permission) { return permission != PERMISSION_CHANNEL_ROUTING; });
    cBankSwitcherManager* manager = mSurface->GetBankSwitcherManager();
    cStripFXReturnChannel* strip = Return(5);
    const std::string x = "FX Return Mixer 03";
    const UWORD parameters[] = {0x1110 + 60 + 5, 0x1188 + 60 + 5, 0x1098 + 60 + 0};
    std::vector<int> before;
    for (const UWORD parameter : parameters)
    {
        before.push_back(EngineByte(x, parameter));
    }
    manager->SetMixSelection(STRIP_MONO_AUX, 1, 5);
    strip->ToggleMixAssign(nullptr);
    strip->TogglePre();
    manager->SetMixSelection(STRIP_MONO_GROUP, 0, 0);
    strip->ToggleMixAssign(nullptr);
    Drain();
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_EQ(EngineByte(x, parameters[i]), before[i]) << i;
    }
    SetSurfacePermissionCheck(nullptr);
}

// The strip's meter follows the engine's meters of the return (left and right, the larger shown) and its
// peak lights from the repeater.
TEST_F(StripFXReturnChannelTest, MetersFollowTheEngine)
{
    ASSERT_TRUE(StartConsole(TestMixerConfiguration(0, 0, 0, 4, 2, 2, MAIN_MIX_LR, 2, 1)));
    const UBYTE n = 5;
    const int left = 784 + (0x132B + 2 * (n % 2) + 20 * (n / 2) - 0x131D);
    int dsp[2] = {};
    int word[2] = {};
    ASSERT_TRUE(FindMeterWord(left, &dsp[0], &word[0]));
    ASSERT_TRUE(FindMeterWord(left + 1, &dsp[1], &word[1]));
    mBoard->SetMeterWord(dsp[0], word[0], 0x080000);
    mBoard->SetMeterWord(dsp[1], word[1], 0x7F0000);
    MeteringCycle();
    auto* sources = static_cast<cMardoMeteringSources*>(Router()->FindObject(ObjectName(OBJECT_METERING_SOURCES)));
    ASSERT_NE(sources, nullptr);
    const GAIN louder = sources->GetLevel(left + 1);
    ASSERT_GT(louder, sources->GetLevel(left));
    cStripFXReturnChannel* strip = Return(n);
    EXPECT_EQ(strip->GetMeter(), louder);
    EXPECT_EQ(strip->GetPeak(), louder >= -767 ? 1 : 0);
}

// The mix-assignment copy, paste and reset reaches the return's group assignments and sends by bus.
TEST_F(StripFXReturnChannelTest, SendsServeTheMixAssignmentCopy)
{
    ASSERT_TRUE(StartConsole(TestMixerConfiguration(2, 0, 2, 0, 2, 0, MAIN_MIX_LR)));
    cStripFXReturnChannel* strip = Return(1);
    const std::string x = "FX Return Mixer 01";
    strip->SetSendAssignment(MIX_VALUE_MIX_ASSIGN, 1, 1);
    strip->SetSendAssignment(MIX_VALUE_MIX_SEND_LEVEL, 4, 0x6A00);
    Drain();
    EXPECT_EQ(EngineByte(x, 0x1098 + 60 + 1), 1);
    EXPECT_EQ(EngineWord(x, 0x1200 + 60 + 4), 0x6A00);
    EXPECT_EQ(strip->GetSendAssignment(MIX_VALUE_MIX_SEND_LEVEL, 4), 0x6A00);
    EXPECT_EQ(strip->GetSendAssignment(MIX_VALUE_INPUT_SEND_ON, 4), 0);
}
