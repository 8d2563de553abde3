/*
 * Builds the set of surface strips straight from a factory, with a null first argument and no
 * running engine, and checks which strips exist, how they are named and which mixer each one links
 * to. The strips follow from a mixer configuration and an input configuration, so each test
 * creates them from chosen settings and then looks them up by type and number. A later input
 * configuration is applied as a change from the previous one, which adds or removes single input
 * strips.
 */
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/SurfaceChannels.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/LogCapture.h"
#include "kit/RouterFixture.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using SurfaceChannelsTest = cRouterFixture;
} // namespace

TEST_F(SurfaceChannelsTest, EveryConfigurationGetsItsStrips)
{
    struct sCase
    {
        sMixerConfigurationSettings mMixer;
        // A stereo mix counts as one strip here although it takes two mix channels. The second
        // case adds 4 + 2 groups, 2 + 2 FX sends, 6 + 2 auxes, 1 main and 1 + 2 matrices, which
        // makes 22.
        int mMixStrips;
        bool mStereoMain;
        bool mMonoMain;
    };
    const sCase cases[] = {
        {TestMixerConfiguration(0, 0, 0, 0, 0, 0, MAIN_MIX_NONE, 0, 0), 0, false, false},
        {TestMixerConfiguration(4, 2, 2, 2, 6, 2, MAIN_MIX_LR, 1, 2), 4 + 2 + 2 + 2 + 6 + 2 + 1 + 1 + 2, true, false},
        {TestMixerConfiguration(2, 0, 4, 0, 8, 0, MAIN_MIX_LR_MSUM, 0, 4), 2 + 4 + 8 + 2 + 4, true, true},
        {TestMixerConfiguration(0, 4, 0, 4, 0, 4, MAIN_MIX_LR_M, 2, 0), 4 + 4 + 4 + 2 + 2, true, true},
        {TestMixerConfiguration(8, 0, 0, 0, 8, 0, MAIN_MIX_LCR, 0, 0), 8 + 8 + 2, true, true},
    };
    for (const sCase& c : cases)
    {
        // The main mode is enough to tell a failing case, as no two cases share one.
        SCOPED_TRACE(static_cast<int>(c.mMixer.mMainMixMode));
        cSurfaceChannels factory(nullptr, "");
        factory.CreateChannels(c.mMixer, sInputConfigurationSettings());
        EXPECT_EQ(static_cast<int>(factory.GetMixStrips().size()), c.mMixStrips);
        // 48 inputs, 8 FX returns, 16 DCAs, the mixes, the wedge and the IEM.
        EXPECT_EQ(static_cast<int>(factory.GetAllStrips().size()), 48 + 8 + 16 + c.mMixStrips + 2);
        EXPECT_EQ(factory.GetChannel(STRIP_STEREO_MAIN, 7) != nullptr, c.mStereoMain) << "the number is ignored";
        EXPECT_EQ(factory.GetChannel(STRIP_MONO_MAIN, 0) != nullptr, c.mMonoMain);
        // Without a mono main the lookup gives null, so its number and name can be read only in
        // this branch.
        if (c.mMonoMain)
        {
            // The number counts main channels and the name counts main strips: the stereo main
            // takes channels 0 and 1, so the mono main is number 2 but is named 02 as the second
            // strip.
            EXPECT_EQ(factory.GetChannel(STRIP_MONO_MAIN, 0)->GetNumber(), 2);
            EXPECT_STREQ(factory.GetChannel(STRIP_MONO_MAIN, 0)->GetName(), "Surface Strip, Mix Channel Main 02");
        }
        // One past the last mono group; with no mono groups this asks for number 0, which must be
        // null too.
        EXPECT_EQ(factory.GetChannel(STRIP_MONO_GROUP, c.mMixer.mMonoGroups), nullptr);
        EXPECT_NE(factory.GetChannel(STRIP_MIDI_STRIP, 31), nullptr);
        EXPECT_EQ(factory.GetChannel(STRIP_MIDI_STRIP, 32), nullptr);
        EXPECT_NE(factory.GetChannel(STRIP_STEREO_IEM, 5), nullptr);
        factory.DeleteChannels();
        EXPECT_TRUE(factory.GetAllStrips().empty());
        EXPECT_NE(factory.GetChannel(STRIP_MIDI_STRIP, 0), nullptr) << "the MIDI strips stay";
        Drain();
    }
}

TEST_F(SurfaceChannelsTest, NamesNumbersAndTheMixersTheStripsLinkTo)
{
    cSurfaceChannels factory(nullptr, "Engine/");
    factory.CreateChannels(TestMixerConfiguration(2, 1, 1, 2, 2, 1, MAIN_MIX_LCR, 1, 1), sInputConfigurationSettings());
    struct sName
    {
        eChannelStripType mType;
        UBYTE mNumber;
        const char* mName;
        const char* mMixer;
        // For the mix strips this is 0x1280 plus the first mix channel: stereo matrix 1 starts at
        // channel 13, which gives 0x128D.
        UWORD mLevel;
    };
    // Mix channels: mono groups 0, 1; stereo group 2-3; mono auxes 4, 5; stereo aux 6-7; mains 8-11; mono
    // matrix 12; stereo matrix 13-14.
    const sName names[] = {
        {STRIP_INPUT, 4, "Surface Strip, Input Channel 05", "Engine/Input Mixer", 0x1604},
        {STRIP_STEREO_GROUP, 0, "Surface Strip, Mix Channel Stereo Group 01", "Engine/Mix Mixer", 0x1282},
        {STRIP_MONO_AUX, 1, "Surface Strip, Mix Channel Mono Aux 02", "Engine/Mix Mixer", 0x1285},
        {STRIP_STEREO_MAIN, 0, "Surface Strip, Mix Channel Main 01", "Engine/Mix Mixer", 0x1288},
        {STRIP_MONO_MAIN, 2, "Surface Strip, Mix Channel Main 02", "Engine/Mix Mixer", 0x128A},
        {STRIP_STEREO_MATRIX, 0, "Surface Strip, Mix Channel Stereo Matrix 01", "Engine/Mix Mixer", 0x128D},
        {STRIP_MONO_FX_SEND, 0, "Surface Strip, FX Send Mono Channel 01", "Engine/FX Send Mixer 01", 0x1000},
        {STRIP_STEREO_FX_SEND, 1, "Surface Strip, FX Send Stereo Channel 02", "Engine/FX Send Mixer 02", 0x1000},
        {STRIP_FX_RETURN, 3, "Surface Strip, FX Return Channel 04", "Engine/FX Return Mixer 02", 0x1082},
        {STRIP_DCA, 15, "Surface Strip, DCA Group 16", "Engine/DCA Levels and Mutes", 0x100F},
        {STRIP_MONO_WEDGE, 0, "Surface Strip, Mix Channel Mono Wedge 01", "Engine/Monitor Mixer", 0x1000},
        {STRIP_MIDI_STRIP, 0, "Surface Strip, MIDI 01", "", 0},
    };
    for (const sName& n : names)
    {
        const cChannelStripControl* strip = factory.GetChannel(n.mType, n.mNumber);
        // Stops the test on a missing strip, because the lines below dereference it.
        ASSERT_NE(strip, nullptr) << n.mName;
        EXPECT_STREQ(strip->GetName(), n.mName);
        EXPECT_EQ(strip->GetMixerLinks().mMixer, n.mMixer) << n.mName;
        EXPECT_EQ(strip->GetMixerLinks().mLevel, n.mLevel) << n.mName;
    }
    EXPECT_STREQ(factory.GetChannel(STRIP_NONE, 9)->GetName(), "Surface Strip, Unused Channel");
    // Opened after the lookups above, so the count covers only the unknown type; 17 is logged in
    // hex as 0x11.
    cLogCapture log;
    EXPECT_EQ(factory.GetChannel(static_cast<eChannelStripType>(17), 0), nullptr);
    EXPECT_EQ(log.Count("Unknown eChannelStripType 0x11"), 1);
    Drain();
}

TEST_F(SurfaceChannelsTest, LinkingAPairDeletesItsRightStripAndUnlinkingMakesItAgain)
{
    cSurfaceChannels factory(nullptr, "");
    sInputConfigurationSettings linked;
    // Taken by reference so that the loop writes into the settings and not into a copy.
    for (bool& pair : linked.mStereoLinked)
    {
        pair = true;
    }
    factory.CreateChannels(sMixerConfigurationSettings(), linked);
    EXPECT_EQ(factory.GetChannel(STRIP_INPUT, 1), nullptr);
    // Input 46 is the left side of the last pair, so it stays when linked and keeps its own number
    // in the name.
    EXPECT_STREQ(factory.GetChannel(STRIP_INPUT, 46)->GetName(), "Surface Strip, Input Channel 47");
    sInputConfigurationSettings now = linked;
    // Pair 3 is inputs 6 and 7, so unlinking it brings back strip 7, named 08.
    now.mStereoLinked[3] = false;
    factory.NewInputConfiguration(linked, now);
    EXPECT_STREQ(factory.GetChannel(STRIP_INPUT, 7)->GetName(), "Surface Strip, Input Channel 08");
    // The previous settings come first and the new ones second, so swapping the two links the pair
    // again.
    factory.NewInputConfiguration(now, linked);
    EXPECT_EQ(factory.GetChannel(STRIP_INPUT, 7), nullptr);
    Drain();
}
