/*
 * Drives the monitor manager, the monitor mixer and the main PAFL gains with messages and checks
 * the DSP words, states and notices that follow. Selecting a source mutes the taps at once, while
 * the new pointers and gains land on the fourth tick, so the tests tick and flush before they read
 * a word. PAFL and monitor flags enter through the input mixer and come out as the monitor mixer's
 * mutes and trim. Gains have 256 steps to the dB and travel in messages as 0x8000 plus the gain,
 * so a raw 0 means off.
 */
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Mixers/MainPAFLGains.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "Common/Audio/Mixers/MonitorManager.h"
#include "Common/Audio/Mixers/MonitorMixer.h"
#include "MixerTestSupport.h"
#include "kit/ChannelMixers.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <array>

using namespace MixerTest;

namespace
{
// The listen path with every mixer it talks to.
class MonitorTest : public cMixerFixture
{
protected:
    // The DCA object must exist first because the monitor mixer and the channel mixers are built
    // with its raw pointer. The manager comes last because it is given pointers into those mixers.
    // Linking waits until all of them exist, and the final flush gets the start-up writes out
    // before a test reads the DSP.
    void SetUp() override
    {
        cMixerFixture::SetUp();
        mChannelMapper = std::make_unique<cRecordingListener>("Channel Mapper", 0x50);
        mConfiguration = TestMixerConfiguration(1, 0, 1, 0, 1, 0, MAIN_MIX_LR);
        mDCA = std::make_unique<cDCALevelsAndMutes>(mSRAM.get());
        mMonitorMixer = std::make_unique<cMonitorMixerDriver>(DSP(11), mSRAM.get(), mConfiguration, mDCA.get());
        mMixers.Build(mSRAM.get(), mDCA.get(), mConfiguration, mInputs);
        // These arrays only borrow; mMixers keeps ownership, so the pointers are good until
        // mMixers.Reset().
        for (UBYTE u = 0; u < 4; ++u)
        {
            mReturnPointers[u] = mMixers.mReturns[u].get();
            mSendPointers[u] = mMixers.mSends[u].get();
        }
        mManager = std::make_unique<cMonitorManagerDriver>(mMixers.mInput->GetInputMixer(), mReturnPointers.data(),
                                                           mMixers.mMix->GetMixMixer(), mSendPointers.data());
        mDCA->PushStateToMixers();
        LinkAll();
        FlushDSP();
    }
    // Destroys the users before what they point to: the manager, then the mixers, and the DCA
    // object after everything built on it.
    void TearDown() override
    {
        mManager.reset();
        mMixers.Reset();
        mMonitorMixer.reset();
        mDCA.reset();
        mChannelMapper.reset();
        Drain();
        cMixerFixture::TearDown();
    }

    cMonitorManager& Manager() { return *mManager->GetMonitorManager(); }
    cMonitorMixer& Monitor() { return *mMonitorMixer->GetMonitorMixer(); }
    cInputMixer& Input() { return *mMixers.mInput->GetInputMixer(); }
    // The first byte picks the kind of source and decides how many bytes must follow: {2, 0, 8, 8}
    // takes three more, {11, 3} one and {0} none.
    void Select(const std::vector<UBYTE>& selection) { Send(Manager(), 0x1000, selection); }
    ULONG TrimWord() { return DSPY(11, Equate(203)); }

    sMixerConfigurationSettings mConfiguration;
    sInputConfigurationSettings mInputs;
    std::unique_ptr<cRecordingListener> mChannelMapper;
    std::unique_ptr<cDCALevelsAndMutes> mDCA;
    std::unique_ptr<cMonitorMixerDriver> mMonitorMixer;
    sChannelMixers mMixers;
    std::array<cFXMixerDriver*, 4> mReturnPointers = {};
    std::array<cFXSendMixerDriver*, 4> mSendPointers = {};
    std::unique_ptr<cMonitorManagerDriver> mManager;
};

TEST_F(MonitorTest, SelectingAChannelTapSwitchesOnTheFourthTickWithTheTapsMutedMeanwhile)
{
    // Point 2 of input channel 9 as a mono source: channel and right-hand channel 8.
    DSP(1)->WriteULONGYMem(Equate(129), 0x111111);
    FlushDSP();
    Select({2, 0, 8, 8});
    FlushDSP();
    EXPECT_EQ(DSPY(1, Equate(129)), 0u) << "the new tap is muted while it switches";
    EXPECT_TRUE(Input().IsPAFLDisabled());
    EXPECT_TRUE(mMixers.mReturns[3]->GetMixer()->IsPAFLDisabled());
    for (int tick = 1; tick <= 3; ++tick)
    {
        Tick();
        FlushDSP();
        EXPECT_EQ(DSPX(1, Equate(241)), 0u) << tick;
    }
    Tick();
    FlushDSP();
    // Channel 8 is slot 0 of DSP 1, so the tap address has no offset. A mono source gives both
    // pointers the same address.
    EXPECT_EQ(DSPX(1, Equate(241)), Equate(56));
    EXPECT_EQ(DSPX(1, Equate(242)), Equate(56));
    // The gain, about -12 dB, replaces the mute only now that the pointers have moved.
    EXPECT_EQ(DSPY(1, Equate(129)), PlainWord(-3082));
    EXPECT_EQ(DSPY(1, Equate(130)), PlainWord(-3082));
    EXPECT_EQ(Manager().GetState(), cMonitorManager::STATE_IDLE);
}

TEST_F(MonitorTest, MixChannelTapsUseTheirSlotAndPointZeroReenablesPAFL)
{
    Select({9, 2, 5, 5});
    Ticks(4);
    FlushDSP();
    // Mix channel 5 is slot 1 of DSP 7.
    EXPECT_EQ(DSPX(7, Equate(241)), Equate(81) + 1);
    EXPECT_EQ(DSPY(7, Equate(141)), PlainWord(0));

    // The pointer is cleared by hand so that any later write for point 0 would show up in the last
    // check.
    DSP(7)->WriteULONGXMem(Equate(241), 0);
    FlushDSP();
    Select({0});
    FlushDSP();
    // Muting the old taps and enabling PAFL again both happen on the selection itself, before any
    // tick.
    EXPECT_EQ(DSPY(7, Equate(141)), 0u) << "the old taps go quiet";
    EXPECT_FALSE(Input().IsPAFLDisabled());
    Ticks(4);
    FlushDSP();
    EXPECT_EQ(DSPX(7, Equate(241)), 0u) << "point 0 writes no pointer";
}

TEST_F(MonitorTest, EffectTapsSwitchTheUnitsWords)
{
    Select({11, 3});
    Ticks(4);
    FlushDSP();
    // Unit 3 is found on DSP 13 at offset 1 and unit 4 on DSP 14 at offset 0, which fits two units
    // to a DSP. Types 11 and 10 use different base words.
    EXPECT_EQ(DSPY(13, Equate(190) + 1), 0x7FFFFFu);
    Select({10, 4});
    FlushDSP();
    EXPECT_EQ(DSPY(13, Equate(190) + 1), 0u) << "the previous unit's word is cleared";
    Ticks(4);
    FlushDSP();
    EXPECT_EQ(DSPY(14, Equate(189) + 0), 0x7FFFFFu);
}

// Six bad requests give six log entries: four out of range, one unknown type and one too short.
// None of them may start a switch, so the point stays 0 and the state idle.
TEST_F(MonitorTest, SourcesOutOfRangeAreLoggedAndIgnored)
{
    cLogCapture log;
    Select({2, 0, 48, 48});
    Select({2, 0, 8, 16});
    Select({2, 2, 20, 20});
    Select({12, 8});
    Select({14});
    Select({3, 0});
    EXPECT_EQ(log.Count("Monitor source out of range"), 4);
    EXPECT_EQ(log.Count("Unknown Monitor Select Type"), 1);
    EXPECT_EQ(log.Count("Message too short"), 1);
    EXPECT_EQ(Manager().GetSourcePoint(), 0);
    EXPECT_EQ(Manager().GetState(), cMonitorManager::STATE_IDLE);
}

TEST_F(MonitorTest, MonitorFlagsChooseTheLiveOutput)
{
    // Both mutes are linked before the flags change, so that a missing notice means no change
    // rather than no listener.
    Link(Monitor(), cMonitorMixer::PARAM_WEDGE_MUTE);
    Link(Monitor(), cMonitorMixer::PARAM_IEM_MUTE);
    SendByte(Input(), cInputMixer::IEM_FLAG_BASE + 0, 1);
    SendByte(Input(), cInputMixer::PAFL_BASE + 0, 1);
    FlushDSP();
    EXPECT_FALSE(Monitor().GetIEMMute());
    EXPECT_TRUE(Monitor().GetWedgeMute());
    EXPECT_EQ(LastData(cMonitorMixer::PARAM_WEDGE_MUTE), std::vector<UBYTE>{1});
    EXPECT_EQ(mListener->Count(cMonitorMixer::PARAM_IEM_MUTE), 0) << "an unchanged output is not told";
    EXPECT_EQ(DSPY(11, Equate(201)), 0u);
    EXPECT_EQ(DSPY(11, Equate(202)), MixWord(0));

    mListener->Clear();
    SendByte(Input(), cInputMixer::PAFL_BASE + 1, 1);
    EXPECT_EQ(mListener->Messages().size(), 0u) << "a channel without either flag changes nothing";

    // Channel 0's PAFL was never switched off by a message, yet the wedge takes over: the channel
    // whose PAFL was switched on last decides.
    SendByte(Input(), cInputMixer::WEDGE_FLAG_BASE + 2, 1);
    SendByte(Input(), cInputMixer::PAFL_BASE + 2, 1);
    EXPECT_FALSE(Monitor().GetWedgeMute());
    EXPECT_TRUE(Monitor().GetIEMMute());
}

TEST_F(MonitorTest, OutputLevelsAndMutes)
{
    SendWord(Monitor(), cMonitorMixer::PARAM_WEDGE_LEVEL, Wire(-512));
    FlushDSP();
    EXPECT_EQ(DSPY(11, Equate(201)), MixWord(-512));
    SendByte(Monitor(), cMonitorMixer::PARAM_WEDGE_MUTE, 1);
    // A level sent while muted is stored but leaves the word at 0; the unmute below then writes
    // this newer level, not the -2 dB sent earlier.
    SendWord(Monitor(), cMonitorMixer::PARAM_WEDGE_LEVEL, kUnity);
    FlushDSP();
    EXPECT_EQ(DSPY(11, Equate(201)), 0u);
    SendByte(Monitor(), cMonitorMixer::PARAM_WEDGE_MUTE, 0);
    FlushDSP();
    EXPECT_EQ(DSPY(11, Equate(201)), MixWord(0));
    // About -104 dB counts as off and gives a zero word.
    SendWord(Monitor(), cMonitorMixer::PARAM_IEM_LEVEL, Wire(-26604));
    FlushDSP();
    EXPECT_EQ(DSPY(11, Equate(202)), 0u);
}

TEST_F(MonitorTest, PFLTrimFollowsThePAFLStateAndTalkbackDim)
{
    SendWord(Monitor(), cMonitorMixer::PARAM_PFL_TRIM, Wire(-1000));
    FlushDSP();
    EXPECT_EQ(TrimWord(), PlainWord(0)) << "no PFL: 0 dB";
    SendByte(Input(), cInputMixer::PAFL_BASE + 0, 1);
    FlushDSP();
    EXPECT_EQ(TrimWord(), PlainWord(-1000));
    SendByte(*mDCA, cDCALevelsAndMutes::PARAM_INPUT_AFL, 1);
    FlushDSP();
    EXPECT_EQ(TrimWord(), PlainWord(0)) << "AFL is not trimmed";
    // This also takes the -1000 trim out of play, so the dim below reads -5120 (20 x 256) and not
    // -6120.
    SendByte(*mDCA, cDCALevelsAndMutes::PARAM_CLEAR_ALL_PAFL, 1);

    // Talkback dim while talkback is routed takes 20 dB off, even with no PFL.
    SendByte(Monitor(), cMonitorMixer::PARAM_TALKBACK_DIM, 1);
    FlushDSP();
    EXPECT_EQ(TrimWord(), PlainWord(0)) << "talkback not routed";
    // The message leaves from the mapper's own handle, as the real link would deliver it, so the
    // queue is drained here before the flush.
    mChannelMapper->Send(Monitor().GetHandle(), cMonitorMixer::PARAM_TALKBACK_ROUTED, {1});
    Drain();
    FlushDSP();
    EXPECT_EQ(TrimWord(), PlainWord(-5120));
}

TEST_F(MonitorTest, DimmedTrimThatIsOffStaysOff)
{
    // AFL is switched off explicitly because the trim applies to PFL alone.
    SendByte(*mDCA, cDCALevelsAndMutes::PARAM_INPUT_AFL, 0);
    SendByte(Input(), cInputMixer::PAFL_BASE + 0, 1);
    SendByte(Monitor(), cMonitorMixer::PARAM_TALKBACK_DIM, 1);
    SendByte(Monitor(), cMonitorMixer::PARAM_TALKBACK_ROUTED, 1);
    // This is the raw wire value 0, meaning off, and not Wire(0), which is 0 dB. The dim must not
    // turn it into a level.
    SendWord(Monitor(), cMonitorMixer::PARAM_PFL_TRIM, 0);
    FlushDSP();
    EXPECT_EQ(TrimWord(), 0u) << "off";
    // -28000 - 5120 = -33120 is below what a signed 16-bit gain can hold; wrapped round it would
    // come out as a large positive gain.
    SendWord(Monitor(), cMonitorMixer::PARAM_PFL_TRIM, Wire(-28000));
    FlushDSP();
    EXPECT_EQ(TrimWord(), 0u) << "near the bottom: off, not full level";
    // Here the sum fits: -2000 - 5120 = -7120.
    SendWord(Monitor(), cMonitorMixer::PARAM_PFL_TRIM, Wire(-2000));
    FlushDSP();
    EXPECT_EQ(TrimWord(), PlainWord(-7120));
}

TEST_F(MonitorTest, TalkbackRoutedComesFromTheChannelMapperLink)
{
    // The test links nothing itself, so the single entry comes from LinkAll in SetUp.
    EXPECT_EQ(mChannelMapper->GetNumberOfInformListItems(0x104D), 1);
}

TEST_F(MonitorTest, MainPAFLGainsStatusAndPersistence)
{
    // Parameters run through the three A gains and then the three B gains, so 0x1002 is A2 and
    // 0x1004 is B1. The status interleaves them after the version byte: A of main n starts at 1 +
    // 4n and B at 3 + 4n, which puts A2 at byte 9 and B1 at byte 7.
    SendWord(*mMixers.mMainPAFL, 0x1002, Wire(-10));
    SendWord(*mMixers.mMainPAFL, 0x1004, Wire(-20));
    Send(*mMixers.mMainPAFL, M_ALL_GET_CURRENT_STORE, {});
    const std::vector<UBYTE> status = LastData(M_REPLY_OK);
    ASSERT_EQ(status.size(), 13u);
    EXPECT_EQ(status[0], 1);
    EXPECT_EQ(status[9] << 8 | status[10], Wire(-10)) << "A2";
    EXPECT_EQ(status[7] << 8 | status[8], Wire(-20)) << "B1";
    // Per main: A, then B.
    EXPECT_EQ(status, (std::vector<UBYTE>{1, 0, 0, 0, 0, 0, 0, 0x7F, 0xEC, 0x7F, 0xF6, 0, 0}));

    std::vector<UBYTE> update(13, 0);
    update[0] = 1;
    // Bytes 1 and 2 become 0x8000, 0 dB for the first A gain; the other five gains are sent as
    // off.
    update[1] = 0x80;
    for (UWORD i = 0; i < 6; ++i)
    {
        Link(*mMixers.mMainPAFL, static_cast<UWORD>(0x1000 + i));
    }
    mListener->Clear();
    Send(*mMixers.mMainPAFL, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, update);
    // Gains that were already 0 are announced too, so the count does not depend on what changed.
    EXPECT_EQ(mListener->Messages().size(), 6u) << "all six told to every listener";
    EXPECT_EQ(mMixers.mMainPAFL->GetGain(0), kUnity);
    EXPECT_EQ(mMixers.mMainPAFL->GetGain(5), 0);

    cLogCapture log;
    update[0] = 2;
    Send(*mMixers.mMainPAFL, M_ALL_SET_CURRENT_STORE, update);
    EXPECT_EQ(log.Count("Version number mismatch"), 1);
    Send(*mMixers.mMainPAFL, M_ALL_SET_CURRENT_STORE, {1, 0, 0});
    EXPECT_EQ(log.Count("Message too short"), 1);
    EXPECT_EQ(mMixers.mMainPAFL->GetGain(0), kUnity);
}
} // namespace
