/*
 * Builds complete input and mix channels on the simulated DSPs and checks their block names, DSP
 * addresses, safe and filter records, defaults and stored settings. Messages from mScreen reach a
 * block through the router, and Send() drains them before it returns. What a block writes is read
 * back with DSPX() or DSPY() after FlushDSP(); delays and insert returns also need some ticks
 * first. Expected addresses are a symbol's value from Equate() plus an offset for the slot. The
 * settings live in mSRAM, which lets a channel built again with the same number find them.
 */
#include "Common/Audio/Channels/InputChannel.h"
#include "Common/Audio/Channels/MixChannel.h"
#include "Common/Audio/Engine/CoeffLookup.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/NameColourManager.h"
#include "Common/Audio/Processing/Compressor.h"
#include "Common/Audio/Processing/Delay.h"
#include "Common/Audio/Processing/DigitalAttenuator.h"
#include "Common/Audio/Processing/DirectOutput.h"
#include "Common/Audio/Processing/Gate.h"
#include "Common/Audio/Processing/GraphicEQ.h"
#include "Common/Audio/Processing/HighPassFilter.h"
#include "Common/Audio/Processing/Insert.h"
#include "Common/Audio/Processing/ParametricEQ.h"
#include "Common/Audio/Routing/SideChainSelect.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/EngineFixture.h"
#include "kit/RecordingListener.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
ULONG Equate(UWORD symbol)
{
    return cMardoDSPs::GetEquateValue(symbol);
}
// The attenuator word of a gain for offset O: the coefficient of g - O - 3082, 24 bits.
ULONG AttenuatorWord(GAIN gain, GAIN offset)
{
    // Gain 0 with offset 6164 looks up 0 - 6164 - 3082 = -9246. The mask keeps the 24 bits that a
    // DSP word has, which matters for negative coefficients.
    return static_cast<ULONG>(gCoeffLookup.GetCoefficient(static_cast<GAIN>(gain - offset - 3082), false, false)) &
           0xFFFFFF;
}

// The tests that load this band check only which address it is sent to, not the coefficients.
const SLONG kFlatBand[5] = {0x400000, 0, 0, 0, 0};

class ChannelsTest : public cEngineFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown(), so the listener exists only
        // while the engine does.
        cEngineFixture::SetUp();
        mScreen = std::make_unique<cRecordingListener>("Screen");
        // Two mono groups take mix channels 0 and 1, and the two stereo groups take the pairs 2/3
        // and 4/5. The tests below choose their channel numbers to match.
        mConfiguration.mMonoGroups = 2;
        mConfiguration.mStereoGroups = 2;
        mConfiguration.mMainMixMode = MAIN_MIX_LR;
    }
    void TearDown() override
    {
        mScreen.reset();
        cEngineFixture::TearDown();
    }

    static std::vector<std::string> Names(const std::vector<cAudioDriver*>& drivers)
    {
        std::vector<std::string> names;
        for (cAudioDriver* driver : drivers)
        {
            names.push_back(driver->GetNetObject()->GetName());
        }
        return names;
    }
    // The order is that of the expected name list in the test below, so the two must be changed
    // together. The list also contains the two side-chain sources, which are not cProcessingBlock
    // objects.
    static std::vector<cAudioDriver*> Blocks(const cInputChannel& c)
    {
        return {c.GetDigitalAttenuator(),
                c.GetHighPassFilter(),
                c.GetGateSideChainFilter(),
                c.GetGate(),
                c.GetParametricEQ(),
                c.GetCompressorSideChainFilter(),
                c.GetCompressor(),
                c.GetDirectOutput(),
                c.GetInsert(),
                c.GetGateSideChainSource(),
                c.GetCompressorSideChainSource(),
                c.GetDelay()};
    }
    static std::vector<cAudioDriver*> Blocks(const cMixChannel& c)
    {
        return {c.GetDigitalAttenuator(),
                c.GetParametricEQ(),
                c.GetGraphicEQ(),
                c.GetCompressorSideChainFilter(),
                c.GetCompressor(),
                c.GetCompressorSideChainSource(),
                c.GetInsert(),
                c.GetDelay()};
    }
    void Send(const cNetObject* object, UWORD method, const std::vector<UBYTE>& data)
    {
        // Sending only queues the message; Drain() has it handled, so the block has its new
        // setting when Send() returns. DSP memory still needs FlushDSP() after it.
        mScreen->Send(object->GetHandle(), method, data);
        Drain();
    }
    static bool SceneSafe(cAudioDriver* driver)
    {
        // The cast is unchecked and holds only for blocks whose net object is a cProcessingBlock.
        // Side-chain sources have a cSideChainSelect there and must be kept out by the caller.
        return static_cast<cProcessingBlock*>(driver->GetNetObject())->IsSceneSafe();
    }
    static bool RecallFiltered(cAudioDriver* driver)
    {
        return static_cast<cProcessingBlock*>(driver->GetNetObject())->IsRecallFiltered();
    }

    // Mix channels get a pointer to this, so it belongs to the fixture and outlives them.
    sMixerConfigurationSettings mConfiguration;
    std::unique_ptr<cRecordingListener> mScreen;
};
} // namespace

TEST_F(ChannelsTest, InputChannelOwnsItsNamedChainOnItsDSPSlot)
{
    // Eight input channels share a DSP: 9 = 1 * 8 + 1 gives DSP 1, slot 1. Names count from 1,
    // hence Input Channel 10. The channel is held by pointer so that the test can destroy it
    // early.
    auto channel = std::make_unique<cInputChannel>(9, mSRAM.get());
    EXPECT_EQ(channel->GetDSP(), DSP(1));
    EXPECT_EQ(channel->GetSlot(), 1);
    const std::vector<std::string> expected = {"Digital Attenuator Input Channel 10",
                                               "Highpass Filter Input Channel 10",
                                               "SCF Gate, Input Channel 10",
                                               "Gate, Input Channel 10",
                                               "Parametric EQ, Input Channel 10",
                                               "SCF Comp, Input Channel 10",
                                               "Compressor, Input Channel 10",
                                               "Direct Output, Input Channel 10",
                                               "Insert, Input Channel 10",
                                               "Gate side chain source, Input Channel 10",
                                               "Compressor side chain source, Input Channel 10",
                                               "Delay, Input Channel 10"};
    EXPECT_EQ(Names(Blocks(*channel)), expected);
    for (const std::string& name : expected)
    {
        EXPECT_NE(Router()->FindObject(name.c_str()), nullptr) << name;
    }

    // Each block works at its own addresses on DSP 1, slot 1 (the delay writes over the next ticks).
    Tick();
    Tick();
    FlushDSP();
    EXPECT_EQ(DSPY(1, Equate(124) + 1), AttenuatorWord(0, 3082));
    EXPECT_EQ(DSPY(1, Equate(250) + 25), 0x7EF011u);     // the compressor's constant word A + 0
    EXPECT_EQ(DSPX(1, Equate(235) + 1), Equate(68) + 1); // direct output after the gate
    EXPECT_EQ(DSPX(1, Equate(233) + 2), Equate(66) + 1); // the gate keys from its own channel
    EXPECT_EQ(DSPX(1, Equate(234) + 3), Equate(59) + 1); // the compressor after the parametric EQ
    EXPECT_EQ(DSPX(1, Equate(239) + 1), 1u);             // no delay (samples + 1)
    channel->GetParametricEQ()->LoadBand(2, kFlatBand);
    FlushDSP();
    // The word at symbol 206 holds the address of the band just loaded. The parametric EQ has 20
    // words per slot and 5 per band: slot 1 adds 20 and band 2 adds 10.
    EXPECT_EQ(DSPX(1, Equate(206)), Equate(179) + 20 + 10);
    channel->GetCompressorSideChainFilter()->LoadBand(1, kFlatBand);
    FlushDSP();
    // The side-chain filter has 10 words per slot, so slot 1 adds 10 and band 1 adds 5. It uses
    // the same word at symbol 206, which is why the first load is flushed and checked before the
    // second.
    EXPECT_EQ(DSPX(1, Equate(206)), Equate(178) + 10 + 5);

    // The insert return: the channel continues from it four ticks after it is patched.
    channel->SetInsertReturn(true);
    for (int i = 0; i < 4; ++i)
    {
        Tick();
    }
    FlushDSP();
    EXPECT_EQ(DSPX(1, Equate(237) + 1), Equate(57) + 1);

    channel.reset();
    // Destroying the channel must take all twelve names out of the router, or a later lookup would
    // find objects that are gone.
    for (const std::string& name : expected)
    {
        EXPECT_EQ(Router()->FindObject(name.c_str()), nullptr) << name;
    }
}

TEST_F(ChannelsTest, MixChannelOwnsItsNamedChainOnItsDSPSlot)
{
    cNameColourManager names("Stereo Group Channel Name Colour Manager", 10, 4, "", mSRAM.get(), 1);
    // Mix channel 6 (m = 5) is the right side of the second stereo group: DSP 7, slot 1.
    auto channel = std::make_unique<cMixChannel>(5, &names, mSRAM.get(), 1, "Stereo Group", "Right", &mConfiguration);
    // Four mix channels share a DSP, starting at DSP 6: 5 = 1 * 4 + 1 gives DSP 7, slot 1.
    EXPECT_EQ(channel->GetDSP(), DSP(7));
    EXPECT_EQ(channel->GetSlot(), 1);
    // The group number comes from the index 1 passed in and is shown as 02. Only the side-chain
    // source is named after the mix channel, 5 + 1 = 06.
    EXPECT_EQ(Names(Blocks(*channel)),
              (std::vector<std::string>{
                  "Digital Attenuator, Stereo Group Channel 02 Right", "Parametric EQ, Stereo Group Channel 02 Right",
                  "Graphic EQ, Stereo Group Channel 02 Right", "SCF Comp, Stereo Group Channel 02 Right",
                  "Compressor, Stereo Group Channel 02 Right", "Compressor side chain source, Mix Channel 06",
                  "Insert, Stereo Group Channel 02 Right", "Mix Delay, Stereo Group Channel 02 Right"}));
    FlushDSP();
    // Mix attenuators are offset by 6164, twice the 3082 of the input channels.
    EXPECT_EQ(DSPY(7, Equate(134) + 1), AttenuatorWord(0, 6164));
    EXPECT_EQ(DSPY(7, Equate(250) + 25), 0x7EF011u);
    // A stereo key starts at the pair's left side (mix channel 4, slot 0).
    EXPECT_EQ(DSPX(7, Equate(234) + 2), Equate(80) + 0);
    // There are two key words per slot, so slot 1 has words 2 and 3. The second one points to the
    // right side, which is this channel itself.
    EXPECT_EQ(DSPX(7, Equate(234) + 3), Equate(80) + 1);
    channel->GetGraphicEQ()->LoadBand(3, kFlatBand);
    FlushDSP();
    // The graphic EQ has 140 words per slot, so slot 1 adds 140 and band 3 adds 3 * 5 = 15.
    EXPECT_EQ(DSPX(7, Equate(206)), Equate(184) + 140 + 15);

    // On DSPs 7 and 9 the insert return is found through symbol 76.
    channel->SetInsertReturn(true);
    for (int i = 0; i < 4; ++i)
    {
        Tick();
    }
    FlushDSP();
    EXPECT_EQ(DSPX(7, Equate(237) + 1), Equate(76) + 1);

    // The attenuator can be overridden without touching its settings, and comes back.
    channel->OverrideAttenuator(static_cast<GAIN>(0xC000));
    FlushDSP();
    EXPECT_EQ(DSPY(7, Equate(134) + 1), AttenuatorWord(static_cast<GAIN>(0xC000), 6164));
    channel->RestoreAttenuator();
    FlushDSP();
    // The gain of 0 was never changed, so the word must be the same as before the override.
    EXPECT_EQ(DSPY(7, Equate(134) + 1), AttenuatorWord(0, 6164));
}

TEST_F(ChannelsTest, MixChannelOnAnotherDSPFindsItsReturnThroughSymbol75)
{
    cMixChannel channel(0, nullptr, mSRAM.get(), 0, "Mono Group", "", &mConfiguration);
    // The side is empty here, but the space in front of it stays, so the name ends in a blank.
    EXPECT_STREQ(channel.GetInsert()->GetNetObject()->GetName(), "Insert, Mono Group Channel 01 ");
    channel.SetInsertReturn(true);
    for (int i = 0; i < 4; ++i)
    {
        Tick();
    }
    FlushDSP();
    // Mix channel 0 is slot 0 of DSP 6, so neither address has an offset added.
    EXPECT_EQ(DSPX(6, Equate(237)), Equate(75));
}

TEST_F(ChannelsTest, UnusedMixChannelHasEveryBlockAndIgnoresTheNameByte)
{
    cMixChannel channel(19, nullptr, mSRAM.get(), 19, "Unused", "", &mConfiguration);
    for (cAudioDriver* block : Blocks(channel))
    {
        // ASSERT and not EXPECT, because the blocks are dereferenced below.
        ASSERT_NE(block, nullptr);
    }
    EXPECT_STREQ(channel.GetDigitalAttenuator()->GetNetObject()->GetName(), "Digital Attenuator, Unused Channel 20 ");
    EXPECT_EQ(channel.GetDSP(), DSP(10));
    UBYTE record[12] = {};
    // Byte 11 belongs to the channel's name. This channel was given no name manager, so the byte
    // must neither be passed on nor end up as the flag of some block.
    record[11] = 1;
    channel.SetSceneSafes(record);
    for (cAudioDriver* block : Blocks(channel))
    {
        // SceneSafe() would cast the source's net object to the wrong type.
        if (block != channel.GetCompressorSideChainSource())
        {
            EXPECT_FALSE(SceneSafe(block));
        }
    }
}

TEST_F(ChannelsTest, SafeRecordsReachTheRightBlocks)
{
    cInputChannel input(0, mSRAM.get());
    UBYTE inputRecord[13] = {};
    inputRecord[10] = 1; // gate and compressor with their side-chain filters and sources
    inputRecord[12] = 1; // direct output
    input.SetSceneSafes(inputRecord);
    const std::vector<cAudioDriver*> safe = {input.GetGateSideChainFilter(), input.GetGate(),
                                             input.GetCompressorSideChainFilter(), input.GetCompressor(),
                                             input.GetDirectOutput()};
    for (cAudioDriver* block : Blocks(input))
    {
        if (block == input.GetGateSideChainSource() || block == input.GetCompressorSideChainSource())
        {
            // Sources are checked through their own type. Byte 10 covers them together with the
            // gate, the compressor and both side-chain filters.
            EXPECT_TRUE(static_cast<cSideChainSelect*>(block->GetNetObject())->IsSceneSafe());
            continue;
        }
        const bool expected = std::find(safe.begin(), safe.end(), block) != safe.end();
        // Blocks outside the list must stay unsafe, so a record byte read from the wrong place is
        // noticed.
        EXPECT_EQ(SceneSafe(block), expected) << block->GetNetObject()->GetName();
        // A scene safe must not set the recall filter as well; the two are separate flags.
        EXPECT_FALSE(RecallFiltered(block)) << block->GetNetObject()->GetName();
    }
    // A second record, all zero but for two bytes, so the results below cannot come from the first
    // one.
    UBYTE filters[13] = {};
    filters[6] = 1;
    filters[11] = 1;
    input.SetRecallFilters(filters);
    EXPECT_TRUE(RecallFiltered(input.GetDigitalAttenuator()));
    EXPECT_TRUE(RecallFiltered(input.GetDelay()));
    EXPECT_FALSE(RecallFiltered(input.GetInsert()));

    cNameColourManager names("Mono Group Channel Name Colour Manager", 30, 4, "", mSRAM.get(), 1);
    // Index 1 is the second mono group, so its name byte concerns entry 1 of the name manager.
    cMixChannel mix(1, &names, mSRAM.get(), 1, "Mono Group", "", &mConfiguration);
    UBYTE mixRecord[12] = {};
    mixRecord[1] = 1;  // insert
    mixRecord[4] = 1;  // graphic EQ
    mixRecord[11] = 1; // name of mono group 2
    mix.SetRecallFilters(mixRecord);
    EXPECT_TRUE(RecallFiltered(mix.GetInsert()));
    EXPECT_TRUE(RecallFiltered(mix.GetGraphicEQ()));
    EXPECT_FALSE(RecallFiltered(mix.GetCompressor()));
    EXPECT_FALSE(RecallFiltered(mix.GetDelay()));
    // The name of mono group 2 now keeps out of recalls; mono group 1's does not.
    std::vector<UBYTE> status(1 + 30 * 10, 0);
    status[0] = 2;
    for (int c = 0; c < 30; ++c)
    {
        // Names start at byte 1 and lie 9 bytes apart: entry 0 at byte 1, entry 1 at byte 10. The
        // zeros that follow end each name after the X.
        status[1 + 9 * c] = 'X';
    }
    Send(&names, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_STREQ(names.GetName(0), "X");
    // Entry 1 keeps the name it had before the message, its own number.
    EXPECT_STREQ(names.GetName(1), "2");
}

TEST_F(ChannelsTest, ResetLoadsEveryBlocksDefaultsButTheInputKeys)
{
    cInputChannel input(3, mSRAM.get());
    cMixChannel mix(2, nullptr, mSRAM.get(), 0, "Stereo Group", "Left", &mConfiguration);
    Send(input.GetDigitalAttenuator()->GetNetObject(), PARAMETER_BASE + 2, {1}); // mute
    Send(input.GetGateSideChainSource()->GetNetObject(), PARAMETER_BASE, {2, 0});
    Send(mix.GetCompressorSideChainSource()->GetNetObject(), PARAMETER_BASE, {1, 0});
    // The delay is sent high byte first: {0, 48} is 48.
    Send(mix.GetDelay()->GetNetObject(), PARAMETER_BASE, {0, 48});
    FlushDSP();
    // Shows that the mute has reached the DSP, so the value after the reset is a real change.
    // Input channel 3 is slot 3 of DSP 0.
    EXPECT_EQ(DSPY(0, Equate(124) + 3), 0u);

    input.ResetToDefaults();
    mix.ResetToDefaults();
    FlushDSP();
    EXPECT_EQ(DSPY(0, Equate(124) + 3), AttenuatorWord(0, 3082));
    // ResetToDefaults() leaves an input channel's key as it was set, while the mix channel's key
    // returns to its own channel.
    EXPECT_EQ(input.GetGateSideChainSource()->GetSelect()->GetSource(), 2);
    EXPECT_EQ(mix.GetCompressorSideChainSource()->GetSelect()->GetSource(), cSideChainSelect::kOwnChannel);
    EXPECT_EQ(mix.GetDelay()->GetDelay()->GetDelay(), 0);
}

TEST_F(ChannelsTest, ChainsKeepTheirSettingsAcrossARestart)
{
    {
        // The inner block destroys this channel before the memory is opened again, because the
        // channel works on the raw pointer taken from mSRAM.
        cInputChannel input(12, mSRAM.get());
        Send(input.GetCompressorSideChainSource()->GetNetObject(), PARAMETER_BASE, {6, 1});
        Send(input.GetDelay()->GetNetObject(), PARAMETER_BASE, {0, 96});
    }
    // Taken after the first channel has claimed its space, which stays claimed when the channel is
    // destroyed.
    const size_t used = mSRAM->GetNextFreePosition();
    OpenSRAM();
    cInputChannel input(12, mSRAM.get());
    // The new channel must find the existing records and not claim new ones; otherwise the
    // position would move on and the settings would be the defaults.
    EXPECT_EQ(mSRAM->GetNextFreePosition(), used);
    EXPECT_EQ(input.GetCompressorSideChainSource()->GetSelect()->GetSource(), 6);
    EXPECT_EQ(input.GetDelay()->GetDelay()->GetDelay(), 96);
}
