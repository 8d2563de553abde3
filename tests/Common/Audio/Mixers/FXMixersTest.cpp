/*
 * Drives the FX return and FX send mixers with parameter messages, driver calls and MIDI calls,
 * then checks the gain words in DSP memory, what listeners and the MIDI recorder heard, and the
 * status bytes. The fixture builds the DCA object first and hands it, with the battery-backed
 * memory, to the drivers. Gain changes are queued for the DSP, so tests call FlushDSP before they
 * read a word. Restart tests run Destroy, OpenSRAM and Build in that order, which keeps the stored
 * records while the mixers are built anew.
 */
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "MixerTestSupport.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <array>

using namespace MixerTest;

namespace
{
// The four FX return mixers and four FX send mixers on DSPs 12 to 15, as the device manager builds them.
class FXMixersTest : public cDCAMixerFixture
{
protected:
    void SetUp() override
    {
        cDCAMixerFixture::SetUp();
        // Set before Build because the return drivers are constructed with it. One mono group, two
        // mono FX sends, one stereo FX send and left/right mains make 1 + 2 + 2 + 2 = 7 buses,
        // numbered 0 to 6.
        mConfiguration = TestMixerConfiguration(1, 0, 2, 1, 0, 0, MAIN_MIX_LR);
        Build();
    }
    void Build()
    {
        MakeDCA();
        for (UBYTE u = 0; u < 4; ++u)
        {
            const std::string name = ObjectName(OBJECT_FX_RETURN_MIXER, u);
            mReturns[u] = std::make_unique<cFXMixerDriver>(name.c_str(), mSRAM.get(), mDCA.get(), DSP(12 + u), u,
                                                           mConfiguration);
        }
        for (UBYTE u = 0; u < 4; ++u)
        {
            const std::string name = ObjectName(OBJECT_FX_SEND_MIXER, u);
            // Send mixer u shares DSP 12 + u with return mixer u. Their gains stay apart by base
            // address: Equate(154) for returns, Equate(155) and Equate(158) for sends.
            mSends[u] = std::make_unique<cFXSendMixerDriver>(name.c_str(), mSRAM.get(), mDCA.get(), DSP(12 + u), u);
        }
        // Pushed only once both sets of mixers exist, so that none misses the DCA state. The drain
        // and flush then clear what start-up queued.
        mDCA->PushStateToMixers();
        Drain();
        FlushDSP();
    }
    void DestroyMixers() override
    {
        // The drivers were given raw pointers to the memory and DCA objects, so they have to be
        // destroyed before those are.
        for (auto& driver : mSends)
        {
            driver.reset();
        }
        for (auto& driver : mReturns)
        {
            driver.reset();
        }
    }

    cFXMixer& Return(int u) { return *mReturns[u]->GetFXMixer(); }
    cFXSendMixer& FXSend(int u) { return *mSends[u]->GetFXSendMixer(); }
    // Gains lie bus by bus, four channels to a bus: channel 1 into bus 4 is at offset 4 * 4 + 1 =
    // 17.
    ULONG ReturnWord(int u, int channel, int bus) { return DSPY(12 + u, Equate(154) + 4 * bus + channel); }
    // Two words a send: send 0 has words 0 and 1, send 1 has words 2 and 3. The PAFL words follow
    // the same layout.
    ULONG SendWordOf(int u, int word) { return DSPY(12 + u, Equate(155) + word); }
    ULONG PAFLWordOf(int u, int word) { return DSPY(12 + u, Equate(158) + word); }

    // Declared ahead of the drivers, so it outlives them. ApplyMixerConfiguration takes no
    // argument and relies on the configuration given at construction.
    sMixerConfigurationSettings mConfiguration;
    cMIDIRecorder mMIDI;
    std::array<std::unique_ptr<cFXMixerDriver>, 4> mReturns;
    std::array<std::unique_ptr<cFXSendMixerDriver>, 4> mSends;
};

// FX return mixers -----------------------------------------------------------------------------------------

TEST_F(FXMixersTest, ReturnSendLevelAddressesItsDSP)
{
    // Buses: 0 mono group, 1-2 mono FX sends, 3-4 the stereo FX send, 5-6 the mains.
    SendWord(Return(0), cFXMixer::FADER_BASE + 0, kUnity);
    // Send parameters step by 30 a channel, so 30 * 1 + 4 is channel 1 into bus 4. Channel 1's
    // fader is up because the message to channel 0, the left of the pair, set both.
    SendWord(Return(0), cFXMixer::SEND_LEVEL_BASE + 30 * 1 + 4, Wire(-256));
    FlushDSP();
    EXPECT_EQ(DSPY(12, Equate(154) + 17), MixWord(-256)) << "channel 1 into the right bus of the stereo send";
    EXPECT_EQ(ReturnWord(0, 0, 4), 0u) << "the left channel does not reach a right bus";
    EXPECT_EQ(ReturnWord(0, 0, 5), MixWord(0)) << "main left";
}

// Even channels are the left of a pair, odd ones the right. A linked pair feeds left and right
// only, so the centre gain stays off even when the mixer is rebuilt under an LCR main mix.
TEST_F(FXMixersTest, ReturnPairsAreAlwaysLinked)
{
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_EQ(Return(2).GetChannel(static_cast<UBYTE>(c)).mLinked, 1);
        EXPECT_EQ(Return(2).GetChannel(static_cast<UBYTE>(c)).mLeft, c % 2 == 0 ? 1 : 0);
    }
    mConfiguration = TestMixerConfiguration(0, 0, 0, 0, 2, 0, MAIN_MIX_LCR);
    mReturns[2]->ApplyMixerConfiguration();
    Destroy();
    OpenSRAM();
    Build();
    EXPECT_EQ(Return(2).GetChannel(3).mLinked, 1);
    EXPECT_EQ(Return(2).GetChannel(3).mMainGainCentre, GAIN_OFF);
}

// SetReturnEnabled counts pairs, so 1 means channels 2 and 3. Disabling zeroes their words but
// keeps the fader setting, which is why enabling restores the gains without a new fader message.
TEST_F(FXMixersTest, DisabledReturnPairWritesZeroUntilEnabledAgain)
{
    SendWord(Return(1), cFXMixer::FADER_BASE + 2, kUnity);
    FlushDSP();
    EXPECT_EQ(ReturnWord(1, 2, 5), MixWord(0)) << "the left of the pair into main left";
    mReturns[1]->SetReturnEnabled(1, false);
    FlushDSP();
    for (int bus = 0; bus < 32; ++bus)
    {
        EXPECT_EQ(ReturnWord(1, 2, bus), 0u) << bus;
        EXPECT_EQ(ReturnWord(1, 3, bus), 0u) << bus;
    }
    mReturns[1]->SetReturnEnabled(1, true);
    FlushDSP();
    EXPECT_EQ(ReturnWord(1, 2, 5), MixWord(0));
    EXPECT_EQ(ReturnWord(1, 3, 6), MixWord(0)) << "main right";
}

// Two numberings meet here: the parameter names channel 3 of mixer 2, while MIDI gets the pair
// counted across the mixers, 2 * 2 + 1 = 5.
TEST_F(FXMixersTest, ReturnMuteInformsOnlyAChangeAndReportsTheReturnIndex)
{
    Return(2).SetMIDIManager(&mMIDI);
    Link(Return(2), cFXMixer::MUTE_BASE + 3);
    SendByte(Return(2), cFXMixer::MUTE_BASE + 3, 1);
    EXPECT_EQ(mListener->Count(0x108F), 1) << "told to everyone, the sender included";
    // The byte 2 also counts as muted, so listeners see no change. MIDI is told again all the
    // same, with the value brought to 1.
    SendByte(Return(2), cFXMixer::MUTE_BASE + 3, 2);
    EXPECT_EQ(mListener->Count(0x108F), 1);
    EXPECT_EQ(mMIDI.mEvents, (std::vector<std::string>{"ReturnMute 5 1", "ReturnMute 5 1"}));
}

TEST_F(FXMixersTest, ReturnMIDIFaderSetsTheLeftOfThePair)
{
    Link(Return(0), cFXMixer::FADER_BASE + 2);
    // Channel 3 is the right of its pair. The call is moved to channel 2, so both halves follow
    // and the listener on the left fader hears it.
    Return(0).SetFaderLevelAndInform(3, Wire(-50));
    Drain();
    EXPECT_EQ(Return(0).GetChannel(2).mFader.mCurrent, -50);
    EXPECT_EQ(Return(0).GetChannel(3).mFader.mCurrent, -50);
    EXPECT_EQ(LastWord(0x1082), Wire(-50));
}

TEST_F(FXMixersTest, ReturnSafesComeFromTheReturnChannelTable)
{
    Send(Return(1), M_ALL_GET_CURRENT_STORE, {});
    const std::vector<UBYTE> status = LastData(M_REPLY_OK);
    // MG 1, MFx 2, SFx 1: 1 + 8 + 5 + 24 bytes a channel.
    ASSERT_EQ(status.size(), 7u + 4 * 38);
    // The status was taken with the fader off, so -20 can survive only if the recall skips the
    // level.
    SendWord(Return(1), cFXMixer::FADER_BASE + 0, Wire(-20));
    // Safe records count channels, not pairs: mixer 1, channel 0 is 1 * 4 + 0 = 4.
    mRecallFilters.mFXReturns[4].mFlags[sFXReturnSafeRecord::LEVEL] = 1;
    Send(Return(1), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(Return(1).GetChannel(0).mFader.mCurrent, -20);
    Send(Return(1), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(Return(1).GetChannel(0).mFader.mCurrent, GAIN_OFF);
    EXPECT_EQ(Return(1).GetChannel(1).mFader.mCurrent, GAIN_OFF);
}

// FX send mixers -------------------------------------------------------------------------------------------

TEST_F(FXMixersTest, SendWordsFollowFaderMuteAndEnable)
{
    EXPECT_EQ(SendWordOf(2, 0), 0u) << "fader off";
    SendWord(FXSend(2), cFXSendMixer::FADER_BASE + 0, kUnity);
    SendWord(FXSend(2), cFXSendMixer::FADER_BASE + 1, kUnity);
    FlushDSP();
    EXPECT_EQ(SendWordOf(2, 0), MixWord(0));
    EXPECT_EQ(SendWordOf(2, 1), MixWord(0));
    // Gains are in 1/256 dB. This pins the scale of a mix word: a gain of 0 is written as the
    // plain word for -6164, about -24.1 dB.
    EXPECT_EQ(SendWordOf(2, 0), PlainWord(-6164));

    // Send 1 owns words 2 and 3. While disabled it is held at -9246, about -36.1 dB. The mute sent
    // meanwhile is remembered and takes hold once the send is enabled.
    mSends[2]->SetSendEnabled(1, false);
    SendByte(FXSend(2), cFXSendMixer::MUTE_BASE + 1, 1);
    FlushDSP();
    EXPECT_EQ(SendWordOf(2, 2), PlainWord(-9246));
    EXPECT_EQ(SendWordOf(2, 3), PlainWord(-9246)) << "a disabled send holds its fixed gain even muted";
    mSends[2]->SetSendEnabled(1, true);
    FlushDSP();
    EXPECT_EQ(SendWordOf(2, 2), 0u) << "enabled again, and muted";
}

TEST_F(FXMixersTest, PFLOfASendIsUnityWhateverTheFader)
{
    // With output AFL off, the solo is PFL: send 1 goes to unity although its fader was never
    // raised.
    SendByte(*mDCA, cDCALevelsAndMutes::PARAM_OUTPUT_AFL, 0);
    SendByte(FXSend(0), cFXSendMixer::PAFL_BASE + 1, 1);
    FlushDSP();
    EXPECT_EQ(PAFLWordOf(0, 2), MixWord(0));
    EXPECT_EQ(PAFLWordOf(0, 3), MixWord(0));
    EXPECT_EQ(PAFLWordOf(0, 0), 0u);
    EXPECT_TRUE(mDCA->IsMixSidePAFLActive());
    EXPECT_TRUE(mDCA->IsPFLActive());

    // AFL: the send's level, off when muted.
    SendByte(*mDCA, cDCALevelsAndMutes::PARAM_OUTPUT_AFL, 1);
    SendWord(FXSend(0), cFXSendMixer::FADER_BASE + 1, Wire(-400));
    FlushDSP();
    EXPECT_EQ(PAFLWordOf(0, 2), MixWord(-400));
    SendByte(FXSend(0), cFXSendMixer::MUTE_BASE + 1, 1);
    FlushDSP();
    EXPECT_EQ(PAFLWordOf(0, 2), 0u);
}

TEST_F(FXMixersTest, MutingADCAInformsAndSilencesItsMemberSendOnly)
{
    FXSend(1).SetMIDIManager(&mMIDI);
    SendWord(FXSend(1), cFXSendMixer::FADER_BASE + 0, kUnity);
    SendWord(FXSend(1), cFXSendMixer::FADER_BASE + 1, kUnity);
    // DCA assignments are laid out by DCA, two sends to each, so 2 * 3 + 0 puts send 0 into DCA 3.
    SendByte(FXSend(1), cFXSendMixer::DCA_ASSIGN_BASE + 2 * 3 + 0, 1);
    Link(FXSend(1), cFXSendMixer::DCA_MUTED_BASE + 0);
    Link(FXSend(1), cFXSendMixer::DCA_MUTED_BASE + 1);
    SendByte(*mDCA, cDCALevelsAndMutes::PARAM_MUTE + 3, 1);
    FlushDSP();
    EXPECT_EQ(LastData(0x1026), std::vector<UBYTE>{1});
    EXPECT_EQ(mListener->Count(0x1027), 0);
    EXPECT_EQ(SendWordOf(1, 0), 0u);
    EXPECT_EQ(SendWordOf(1, 2), MixWord(0));
    // MIDI counts sends across the mixers: mixer 1, send 0 is 1 * 2 + 0 = 2. The DCA's mute
    // reaches the member's listener but adds no MIDI event.
    EXPECT_EQ(mMIDI.mEvents, (std::vector<std::string>{"FXSendFader 2 32768", "FXSendFader 3 32768", "FXSendDCA 2 3 1"}));
}

TEST_F(FXMixersTest, ANewListenerOfASendHearsItsOwnValue)
{
    SendWord(FXSend(1), cFXSendMixer::FADER_BASE + 1, Wire(-1024));
    SendByte(FXSend(1), cFXSendMixer::DCA_ASSIGN_BASE + 2 * 5 + 1, 1);
    SendByte(FXSend(1), cFXSendMixer::WEDGE_FLAG_BASE + 0, 1);
    SendByte(FXSend(1), cFXSendMixer::PAFL_BASE + 1, 1);
    struct sCase
    {
        UWORD mParameter;
        std::vector<UBYTE> mHeard;
    };
    // Set values are mixed with neighbours left at their defaults, so an index slip shows. Levels
    // travel as the gain plus 0x8000, which makes -1024 into 0x7C00; off is sent as 0.
    const sCase cases[] = {
        {cFXSendMixer::FADER_BASE + 1, {0x7C, 0x00}},     {cFXSendMixer::FADER_BASE + 0, {0x00, 0x00}},
        {cFXSendMixer::DCA_ASSIGN_BASE + 2 * 5 + 1, {1}}, {cFXSendMixer::DCA_ASSIGN_BASE + 2 * 5 + 0, {0}},
        {cFXSendMixer::DCA_ASSIGN_BASE + 2 * 4 + 1, {0}}, {cFXSendMixer::WEDGE_FLAG_BASE + 0, {1}},
        {cFXSendMixer::IEM_FLAG_BASE + 0, {0}},           {cFXSendMixer::PAFL_BASE + 1, {1}},
        {cFXSendMixer::MUTE_BASE + 1, {0}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mParameter);
        Link(FXSend(1), c.mParameter, true);
        EXPECT_EQ(LastData(c.mParameter), c.mHeard);
    }
}

// A status is a version byte and 21 bytes a send, 1 + 2 * 21 = 43. Faders are plain signed words
// here, unlike in parameter messages: -1024 is 0xFC00 and off is 0x8001.
TEST_F(FXMixersTest, SendStatusGoldenBytesAndRoundTrip)
{
    SendWord(FXSend(1), cFXSendMixer::FADER_BASE + 0, Wire(-1024));
    SendByte(FXSend(1), cFXSendMixer::MUTE_BASE + 0, 1);
    SendByte(FXSend(1), cFXSendMixer::WEDGE_FLAG_BASE + 1, 1);
    SendByte(FXSend(1), cFXSendMixer::IEM_FLAG_BASE + 1, 1);
    SendByte(FXSend(1), cFXSendMixer::DCA_ASSIGN_BASE + 2 * 2 + 1, 1);
    // Per send: fader, mute, wedge, IEM, the 16 DCA memberships.
    const std::vector<UBYTE> golden = {
        2,
        0xFC, 0x00, 1, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x80, 0x01, 0, 1, 1,  0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    Send(FXSend(1), M_ALL_GET_CURRENT_STORE, {});
    ASSERT_EQ(LastData(M_REPLY_OK), golden);

    // Loaded into a different mixer, so equal bytes must come from the message and not from
    // settings already there.
    Send(FXSend(2), M_ALL_SET_CURRENT_STORE, golden);
    Send(FXSend(2), M_ALL_GET_CURRENT_STORE, {});
    EXPECT_EQ(LastData(M_REPLY_OK), golden);
    EXPECT_TRUE(FXSend(2).IsDCAMember(1, 2));
}

TEST_F(FXMixersTest, SendStatusKeepsASafeFaderAndStillAppliesTheMute)
{
    Send(FXSend(3), M_ALL_GET_CURRENT_STORE, {});
    std::vector<UBYTE> status = LastData(M_REPLY_OK);
    ASSERT_EQ(status.size(), 43u);
    status[1] = 0xFC; // send 0 fader -1024
    status[2] = 0x00;
    status[3] = 1; // muted
    // Scene safes count sends, two to a mixer: 3 * 2 + 0 = 6. LEVEL guards the fader alone, so the
    // mute in the same status still goes in.
    mSceneSafes.mFXSends[6].mFlags[sFXSendSafeRecord::LEVEL] = 1;
    Send(FXSend(3), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(FXSend(3).GetFader(0), GAIN_OFF);
    EXPECT_TRUE(FXSend(3).GetMute(0));

    cLogCapture log;
    status[0] = 1;
    Send(FXSend(3), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(log.Count("Mismatched version numbers"), 1);
    // The version is put right so that the length check does the refusing. Byte 3, now unmuted, is
    // within the 30 bytes kept, so the mute would clear if the status were applied as far as it
    // goes.
    status[0] = 2;
    status[3] = 0;
    status.resize(30);
    Send(FXSend(3), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(log.Count("Message too short"), 1);
    EXPECT_TRUE(FXSend(3).GetMute(0)) << "a short status changes nothing";
}

TEST_F(FXMixersTest, StoredSendsAreWrittenAtPowerUp)
{
    SendWord(FXSend(0), cFXSendMixer::FADER_BASE + 0, Wire(-128));
    Destroy();
    // Overwrites the word while no mixer exists, so the match at the end proves that start-up
    // writes the stored gain and did not just find the old word.
    DSP(12)->WriteULONGYMem(Equate(155), 0x123456);
    FlushDSP();
    OpenSRAM();
    Build();
    EXPECT_EQ(FXSend(0).GetFader(0), -128);
    EXPECT_EQ(SendWordOf(0, 0), MixWord(-128));
}
} // namespace
