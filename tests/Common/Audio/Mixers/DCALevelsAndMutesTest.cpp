/*
 * Drives the DCA object through the messages a control surface sends and checks what comes out:
 * echoes to linked listeners, MIDI events, DSP words, status bytes and calls on the mixers. Two
 * fixtures split the work. The first pairs the DCA object with a real input mixer on shared SRAM,
 * so a level, mute or PAFL can be followed into a channel. The second registers members that only
 * log, which makes the order of calls visible. In both, the DCA object must exist before mixers
 * are attached to it.
 */
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "MixerTestSupport.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

using namespace MixerTest;

namespace
{
using DCA = cDCALevelsAndMutes;

// Runs the DCA object with a real input mixer behind it. Build is kept apart from SetUp so that a
// test can tear everything down and start again on the same stored state.
class DCALevelsAndMutesTest : public cDCAMixerFixture
{
protected:
    void SetUp() override
    {
        cDCAMixerFixture::SetUp();
        mOther = std::make_unique<cRecordingListener>("Other Listener");
        // Must be filled in before Build, which hands it to the input mixer driver.
        mConfiguration = TestMixerConfiguration(1, 0, 0, 0, 0, 0, MAIN_MIX_LR);
        Build();
    }
    void TearDown() override
    {
        mOther.reset();
        cDCAMixerFixture::TearDown();
    }
    void Build()
    {
        // The DCA object comes first because the driver is given a raw pointer to it.
        // PushStateToMixers comes last: the mixer has to exist before it can take over the levels
        // and mutes the DCA object holds.
        MakeDCA();
        mDCA->SetMIDIManager(&mMIDI);
        mInputDriver = std::make_unique<cInputMixerDriver>(mSRAM.get(), mDCA.get(), nullptr, mConfiguration, mInputs);
        mDCA->PushStateToMixers();
        Drain();
    }
    // The driver was built with raw pointers to the SRAM and the DCA object, so it is released
    // through this hook instead of being left to the fixture's destructor.
    void DestroyMixers() override { mInputDriver.reset(); }
    cInputMixer& Mixer() { return *mInputDriver->GetInputMixer(); }

    sMixerConfigurationSettings mConfiguration;
    sInputConfigurationSettings mInputs;
    cMIDIRecorder mMIDI;
    std::unique_ptr<cInputMixerDriver> mInputDriver;
    std::unique_ptr<cRecordingListener> mOther;
};

TEST_F(DCALevelsAndMutesTest, ALockedDCAEchoesUnityToEveryListenerTheSenderIncluded)
{
    Link(*mDCA, DCA::PARAM_LEVEL + 3);
    Link(*mDCA, DCA::PARAM_LEVEL + 3, false, mOther.get());
    SendByte(*mDCA, DCA::PARAM_LEVEL_LOCK + 3, 1);
    // Drops what linking and locking produced, so that the counts below cover the level message
    // alone.
    mListener->Clear();
    mOther->Clear();

    // The level is already 0 and stays 0, yet both listeners get unity back. A control that was
    // moved to -700 is thereby returned to the real value.
    SendWord(*mDCA, DCA::PARAM_LEVEL + 3, Wire(-700));
    EXPECT_EQ(mListener->Count(DCA::PARAM_LEVEL + 3), 1);
    EXPECT_EQ(LastWord(DCA::PARAM_LEVEL + 3), kUnity);
    EXPECT_EQ(LastWord(DCA::PARAM_LEVEL + 3, mOther.get()), kUnity);
    EXPECT_EQ(mDCA->GetLevel(3), 0);

    mListener->Clear();
    mOther->Clear();
    SendWord(*mDCA, DCA::PARAM_LEVEL + 3, kUnity);
    EXPECT_EQ(mListener->Messages().size(), 0u) << "0 dB on a locked DCA is taken silently";
    EXPECT_EQ(mOther->Messages().size(), 0u);

    // MIDI comes in by a direct call and not as a message, so the lock has to hold on this path as
    // well.
    mDCA->SetLevelFromMIDI(3, Wire(-100));
    EXPECT_EQ(mDCA->GetLevel(3), 0) << "MIDI cannot move a locked DCA";
}

TEST_F(DCALevelsAndMutesTest, LockingAMovedDCASetsItToUnityEverywhere)
{
    SendWord(*mDCA, DCA::PARAM_LEVEL + 2, Wire(-512));
    Link(*mDCA, DCA::PARAM_LEVEL + 2);
    // The level change above has logged a MIDI event of its own. With that removed, the exact
    // comparison below proves that locking sends one event and no more.
    mMIDI.mEvents.clear();
    SendByte(*mDCA, DCA::PARAM_LEVEL_LOCK + 2, 1);
    EXPECT_EQ(mDCA->GetLevel(2), 0);
    EXPECT_EQ(LastWord(DCA::PARAM_LEVEL + 2), kUnity);
    EXPECT_EQ(mMIDI.mEvents, std::vector<std::string>{"DCALevel 2 32768"});
}

TEST_F(DCALevelsAndMutesTest, LevelsAndMutesActOnTheMemberChannels)
{
    // Fader at unity and buss assigned, so the DCA is the only thing that lowers the channel: 0 +
    // (-1000) gives the -1000 expected in the DSP word.
    SendWord(Mixer(), cInputMixer::FADER_BASE + 0, kUnity);
    SendByte(Mixer(), cInputMixer::BUSS_ASSIGN_BASE + 0, 1);
    SendByte(Mixer(), cInputMixer::DCA_ASSIGN_BASE + 5, 1);
    SendWord(*mDCA, DCA::PARAM_LEVEL + 5, Wire(-1000));
    FlushDSP();
    EXPECT_EQ(DSPY(0, Equate(128)), MixWord(-1000));
    EXPECT_EQ(mMIDI.mEvents.back(), "DCALevel 5 " + std::to_string(Wire(-1000)));

    Link(Mixer(), cInputMixer::DCA_MUTED_BASE + 0);
    // A muted DCA brings the member's DSP word to 0, whatever its level, and the channel reports
    // the mute to its own listeners.
    SendByte(*mDCA, DCA::PARAM_MUTE + 5, 1);
    FlushDSP();
    EXPECT_EQ(DSPY(0, Equate(128)), 0u);
    EXPECT_EQ(LastData(cInputMixer::DCA_MUTED_BASE + 0), std::vector<UBYTE>{1});
    EXPECT_EQ(mMIDI.mEvents.back(), "DCAMute 5 1");
}

TEST_F(DCALevelsAndMutesTest, ExclusivePAFLClearsEveryOtherPAFLFirst)
{
    Link(Mixer(), cInputMixer::PAFL_BASE + 0);
    Link(*mDCA, DCA::PARAM_PAFL + 1);
    Link(*mDCA, DCA::PARAM_PAFL_STATE);
    SendByte(Mixer(), cInputMixer::PAFL_BASE + 0, 1);
    // No mode has been set, so this also shows that exclusive PAFL is the starting mode.
    SendByte(Mixer(), cInputMixer::PAFL_BASE + 1, 1);
    EXPECT_EQ(Mixer().GetChannel(0).mPAFL, 0) << "channel 0 gave way to channel 1";
    EXPECT_EQ(LastData(cInputMixer::PAFL_BASE + 0), std::vector<UBYTE>{0});
    // The first state byte is 1 while an input channel has PAFL on. It falls back to 0 further
    // down, when the only PAFL left is on a DCA without members.
    EXPECT_EQ(LastData(DCA::PARAM_PAFL_STATE), (std::vector<UBYTE>{1, 0, 0, 0}));

    // Exclusivity crosses over between kinds: a DCA clears a channel here, and the next message
    // has one DCA clear another.
    SendByte(*mDCA, DCA::PARAM_PAFL + 1, 1);
    EXPECT_EQ(Mixer().GetChannel(1).mPAFL, 0);
    SendByte(*mDCA, DCA::PARAM_PAFL + 3, 1);
    EXPECT_FALSE(mDCA->GetPAFL(1));
    EXPECT_TRUE(mDCA->GetPAFL(3));
    EXPECT_EQ(LastData(DCA::PARAM_PAFL + 1), std::vector<UBYTE>{0});
    EXPECT_EQ(LastData(DCA::PARAM_PAFL_STATE), (std::vector<UBYTE>{0, 0, 0, 0})) << "DCA 3 has no members";

    // Switching a PAFL off clears nothing else; additive mode keeps the others.
    SendByte(*mDCA, DCA::PARAM_PAFL_ADDITIVE, 1);
    SendByte(Mixer(), cInputMixer::PAFL_BASE + 2, 1);
    SendByte(Mixer(), cInputMixer::PAFL_BASE + 4, 1);
    SendByte(Mixer(), cInputMixer::PAFL_BASE + 4, 0);
    EXPECT_TRUE(mDCA->GetPAFL(3));
    EXPECT_EQ(Mixer().GetChannel(2).mPAFL, 1);
    // Reaches DCAs and channels alike, also in additive mode: DCA 3 and channel 2 were both still
    // on.
    SendByte(*mDCA, DCA::PARAM_CLEAR_ALL_PAFL, 1);
    EXPECT_FALSE(mDCA->GetPAFL(3));
    EXPECT_EQ(Mixer().GetChannel(2).mPAFL, 0);
    EXPECT_FALSE(mDCA->IsInputSidePAFLActive());
}

TEST_F(DCALevelsAndMutesTest, AMemberOfAPAFLedDCAIsHeardOnThePAFLBuses)
{
    // Assignments are numbered 16 to a channel: 16 * 4 + 9 puts channel 4 into DCA 9. The channel
    // gets no PAFL message of its own, so what is heard comes from the DCA.
    SendByte(Mixer(), cInputMixer::DCA_ASSIGN_BASE + 16 * 4 + 9, 1);
    SendByte(*mDCA, DCA::PARAM_PAFL + 9, 1);
    FlushDSP();
    EXPECT_EQ(DSPY(0, Equate(128) + 8 * 30 + 4), MixWord(0));
    EXPECT_TRUE(mDCA->IsInputSidePAFLActive());
    EXPECT_TRUE(mDCA->IsPFLActive());
}

TEST_F(DCALevelsAndMutesTest, StatusRoundTripVersionOneAndSafes)
{
    SendWord(*mDCA, DCA::PARAM_LEVEL + 0, Wire(-300));
    SendByte(*mDCA, DCA::PARAM_MUTE + 1, 1);
    SendByte(*mDCA, DCA::PARAM_LEVEL_LOCK + 2, 1);
    Send(*mDCA, M_ALL_GET_CURRENT_STORE, {});
    const std::vector<UBYTE> status = LastData(M_REPLY_OK);
    // One version byte and 16 DCAs of 4 bytes make 65. This is an ASSERT because the lines below
    // index into the reply and would read past the end of a shorter one.
    ASSERT_EQ(status.size(), 65u);
    EXPECT_EQ(status[0], 2);
    // The record of DCA n starts at byte 1 + 4n. DCA 0 has its level in bytes 3 and 4, high byte
    // first, as a signed number: 0xFED4 is -300. The mute of DCA 1 is byte 5 and the lock of DCA 2
    // is byte 10.
    EXPECT_EQ(status[3], 0xFE);
    EXPECT_EQ(status[4], 0xD4);
    EXPECT_EQ(status[5], 1);
    EXPECT_EQ(status[10], 1);

    // Version 1: three bytes a DCA; level locks become false except where the level is safe.
    std::vector<UBYTE> version1(49, 0);
    version1[0] = 1;
    SendByte(*mDCA, DCA::PARAM_LEVEL_LOCK + 3, 1);
    mSceneSafes.mDCAs[3].mFlags[sDCASafeRecord::LEVEL] = 1;
    mRecallFilters.mDCAs[1].mFlags[sDCASafeRecord::MUTE] = 1;
    // This recall respects scene safes and recall filters. DCA 2 loses its lock, DCA 3 keeps its
    // lock because its level is safed, and DCA 1 stays muted through the filter.
    Send(*mDCA, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, version1);
    EXPECT_FALSE(mDCA->IsLevelLocked(2));
    EXPECT_TRUE(mDCA->IsLevelLocked(3));
    EXPECT_EQ(mDCA->GetLevel(0), 0);
    EXPECT_TRUE(mDCA->GetMute(1)) << "the recall filter keeps it";
    Send(*mDCA, M_ALL_SET_CURRENT_STORE, version1);
    EXPECT_FALSE(mDCA->GetMute(1)) << "a status set looks at the scene safes alone";

    cLogCapture log;
    // The first message has an unknown version, the second a known version but only 3 of its 65
    // bytes. Each is logged under its own reason.
    Send(*mDCA, M_ALL_SET_CURRENT_STORE, {3});
    Send(*mDCA, M_ALL_SET_CURRENT_STORE, {2, 0, 0});
    EXPECT_EQ(log.Count("Version number mismatch, Version  = 3"), 1);
    EXPECT_EQ(log.Count("Message too short"), 1);
}

TEST_F(DCALevelsAndMutesTest, StatusGoldenBytes)
{
    SendWord(*mDCA, DCA::PARAM_LEVEL + 0, Wire(-300));
    SendByte(*mDCA, DCA::PARAM_MUTE + 1, 1);
    SendByte(*mDCA, DCA::PARAM_LEVEL_LOCK + 2, 1);
    // The last DCA fills bytes 63 and 64, so a record of the wrong size or a swapped byte order
    // shows at the end of the block.
    SendWord(*mDCA, DCA::PARAM_LEVEL + 15, Wire(0x1234));
    // Per DCA: mute, level lock, level.
    const std::vector<UBYTE> golden = {
        2,
        0, 0, 0xFE, 0xD4,  1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 0, 0,
        0, 0, 0, 0,        0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,
        0, 0, 0, 0,        0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,
        0, 0, 0, 0,        0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0x12, 0x34,
    };
    Send(*mDCA, M_ALL_GET_CURRENT_STORE, {});
    // Compares the whole block, so any change to the stored layout fails here even if writing and
    // reading still agree with each other.
    EXPECT_EQ(LastData(M_REPLY_OK), golden);
}

TEST_F(DCALevelsAndMutesTest, ARecallWithCrossfadeMovesTheLevelsEveryFourthTick)
{
    std::vector<UBYTE> status(65, 0);
    status[0] = 2;
    // 0xF600 read as a signed word is 62976 - 65536 = -2560.
    status[3] = 0xF6; // DCA 0 to -2560
    status[4] = 0x00;
    SendWord(*mDCA, DCA::PARAM_LEVEL + 0, kUnity);
    mContext.SetRampLengthTicks(50);
    Send(*mDCA, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    // With a ramp length set, the recall only starts the movement; the level itself changes on
    // later ticks.
    EXPECT_EQ(mDCA->GetLevel(0), 0);
    Ticks(3);
    EXPECT_EQ(mDCA->GetLevel(0), 0);
    Tick();
    // Integer division comes first: -2560 / 50 is -51 a tick, so the first step of four ticks
    // gives -204, not -205.
    EXPECT_EQ(mDCA->GetLevel(0), -2560 / 50 * 4);
    // Twelve steps reach -2448 and a full thirteenth would give -2652. The level must therefore
    // stop on the target and stay there for the remaining ticks.
    Ticks(4 * 13);
    EXPECT_EQ(mDCA->GetLevel(0), -2560);

    mContext.SetRampLengthTicks(0);
    status[3] = 0;
    Send(*mDCA, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(mDCA->GetLevel(0), 0) << "no crossfade: at once";
}

TEST_F(DCALevelsAndMutesTest, MIDINumbersAreRangeChecked)
{
    cLogCapture log;
    // DCAs run from 0 to 15, so 16 is the first number that must be refused. Both bad calls are
    // logged.
    mDCA->SetLevelFromMIDI(16, kUnity);
    mDCA->SetMuteFromMIDI(200, true);
    EXPECT_EQ(log.Count("DCA number from MIDI out of range"), 2);
    Link(*mDCA, DCA::PARAM_MUTE + 4);
    mDCA->SetMuteFromMIDI(4, true);
    Drain();
    EXPECT_TRUE(mDCA->GetMute(4));
    EXPECT_EQ(LastData(DCA::PARAM_MUTE + 4), std::vector<UBYTE>{1});
}

TEST_F(DCALevelsAndMutesTest, StateSurvivesARestartWithDefaultsOnFirstStart)
{
    // Read before anything is sent, so these are the defaults: AFL for the outputs, not for the
    // inputs.
    EXPECT_TRUE(mDCA->IsOutputAFL());
    EXPECT_FALSE(mDCA->IsInputAFL());
    SendWord(*mDCA, DCA::PARAM_LEVEL + 7, Wire(-64));
    SendByte(*mDCA, DCA::PARAM_OUTPUT_AFL, 0);
    // Ends the objects but not the stored state. Build then makes a new DCA object, which can know
    // -64 and the AFL setting only from the SRAM.
    Destroy();
    OpenSRAM();
    Build();
    EXPECT_EQ(mDCA->GetLevel(7), -64);
    EXPECT_FALSE(mDCA->IsOutputAFL());
}
} // namespace

namespace
{
// A mixer with DCA members that writes down every call of the DCA object, in one log shared by all of them.
class cRecordingMember : public cDCAMember
{
public:
    // The log is held by reference and must outlive the member.
    cRecordingMember(std::string name, std::vector<std::string>& log)
        : mName(std::move(name))
        , mLog(log)
    {
    }

    void SetDCALevel(UBYTE dca, GAIN level) override
    {
        // The level arrives already decoded: Wire(-10) in a message is logged as -10.
        Add("Level " + std::to_string(dca) + " " + std::to_string(level));
    }
    void SetDCAMute(UBYTE dca, bool mute) override { Add("Mute " + std::to_string(dca) + " " + std::to_string(mute)); }
    void SetDCAPAFL(UBYTE dca, bool on) override { Add("PAFL " + std::to_string(dca) + " " + std::to_string(on)); }
    void ClearAllPAFL() override { Add("ClearAllPAFL"); }
    // The byte is widened to int for the comparison, so the initial -1 matches no DCA.
    bool IsAnyChannelInDCA(UBYTE dca) const override { return dca == mMemberOf; }
    bool IsAnyInputSidePAFLActive() const override { return mInputSidePAFL; }
    bool IsAnyMixSidePAFLActive() const override { return false; }
    void SetInputAFL(bool afl) override { Add("InputAFL " + std::to_string(afl)); }
    void SetOutputAFL(bool afl) override { Add("OutputAFL " + std::to_string(afl)); }
    void InputPAFLHoldBegan() override { Add("HoldBegan"); }
    void InputPAFLHoldEnded() override { Add("HoldEnded"); }
    void SetMainsToPAFL(bool on) override { Add("MainsToPAFL " + std::to_string(on)); }

    int mMemberOf = -1;
    bool mInputSidePAFL = false;

private:
    void Add(const std::string& call) { mLog.push_back(mName + ": " + call); }

    std::string mName;
    std::vector<std::string>& mLog;
};

// The DCA object with recording members in every place: it knows its mixers only as DCA members.
class DCAMemberOrderTest : public cMixerFixture
{
protected:
    void SetUp() override
    {
        cMixerFixture::SetUp();
        mDCA = std::make_unique<DCA>(mSRAM.get());
        // The position in this list is the index into mMembers: input 0, returns 1 to 4, sends 5
        // to 8, mix 9. The registration below and the tests rely on it.
        const char* names[] = {"input", "return 0", "return 1", "return 2", "return 3",
                               "send 0",  "send 1",   "send 2",   "send 3",   "mix"};
        for (const char* name : names)
        {
            mMembers.push_back(std::make_unique<cRecordingMember>(name, mLog));
        }
        mDCA->RegisterInputMixer(mMembers[0].get());
        for (UBYTE u = 0; u < 4; ++u)
        {
            mDCA->RegisterFXReturnMixer(u, mMembers[1 + u].get());
            mDCA->RegisterFXSendMixer(u, mMembers[5 + u].get());
        }
        mDCA->RegisterMixMixer(mMembers[9].get());
    }
    void TearDown() override
    {
        // The DCA object holds raw pointers to the members and was built on the SRAM, so it goes
        // first, while both still exist.
        mDCA.reset();
        Drain();
        cMixerFixture::TearDown();
    }
    // The calls logged since the last look.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        // Swapping with an empty vector also clears the log, so the next look starts from nothing.
        calls.swap(mLog);
        return calls;
    }

    // The order of these three fields matters: they are destroyed in reverse, the DCA object
    // before its members and the members before the log they refer to.
    std::vector<std::string> mLog;
    std::vector<std::unique_ptr<cRecordingMember>> mMembers;
    std::unique_ptr<DCA> mDCA;
};

TEST_F(DCAMemberOrderTest, PropagationReachesTheInputReturnSendAndMixMixersInThatOrder)
{
    SendWord(*mDCA, DCA::PARAM_LEVEL + 4, Wire(-10));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"input: Level 4 -10", "return 0: Level 4 -10",
                                                 "return 1: Level 4 -10", "return 2: Level 4 -10",
                                                 "return 3: Level 4 -10", "send 0: Level 4 -10", "send 1: Level 4 -10",
                                                 "send 2: Level 4 -10", "send 3: Level 4 -10", "mix: Level 4 -10"}));
    // Members 2 and 6 are "return 1" and "send 1". Unregistering takes the pointer alone, and the
    // others keep their places in the order.
    mDCA->UnregisterMixer(mMembers[2].get());
    mDCA->UnregisterMixer(mMembers[6].get());
    SendByte(*mDCA, DCA::PARAM_OUTPUT_AFL, 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"input: OutputAFL 0", "return 0: OutputAFL 0", "return 2: OutputAFL 0",
                                                 "return 3: OutputAFL 0", "send 0: OutputAFL 0", "send 2: OutputAFL 0",
                                                 "send 3: OutputAFL 0", "mix: OutputAFL 0"}))
        << "a member that left is skipped";
}

TEST_F(DCAMemberOrderTest, TheInputPAFLHoldGoesToTheMixMixerFirstThenTheFXSends)
{
    // DCA 7 has a member on the input side: its PAFL begins the hold, then the exclusive PAFL clears the others.
    mMembers[3]->mMemberOf = 7;
    // Set by hand before the message, since a recording member only logs SetDCAPAFL and does not
    // change its answer.
    mMembers[3]->mInputSidePAFL = true;
    SendByte(*mDCA, DCA::PARAM_PAFL + 7, 1);
    std::vector<std::string> calls = Calls();
    const std::vector<std::string> began(calls.begin(), calls.begin() + 5);
    EXPECT_EQ(began, (std::vector<std::string>{"mix: HoldBegan", "send 0: HoldBegan", "send 1: HoldBegan",
                                               "send 2: HoldBegan", "send 3: HoldBegan"}));
    // The five hold calls take positions 0 to 4. Clearing then goes through all ten mixers in the
    // usual order, from the input at 5 to the mix at 14, so the hold begins before any PAFL is
    // cleared.
    EXPECT_EQ(calls[5], "input: ClearAllPAFL");
    EXPECT_EQ(calls[14], "mix: ClearAllPAFL");
    EXPECT_TRUE(mDCA->IsInputPAFLHeld());

    // No input-side PAFL is left: the hold ends in the same order, then only the mix mixer feeds the mains.
    mMembers[3]->mInputSidePAFL = false;
    SendByte(*mDCA, DCA::PARAM_PAFL + 7, 0);
    calls = Calls();
    // Counted from the end, because only the closing six calls matter here and not what the
    // switch-off sends before them.
    const std::vector<std::string> tail(calls.end() - 6, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"mix: HoldEnded", "send 0: HoldEnded", "send 1: HoldEnded",
                                              "send 2: HoldEnded", "send 3: HoldEnded", "mix: MainsToPAFL 1"}));
    EXPECT_FALSE(mDCA->IsInputPAFLHeld());
}
} // namespace
