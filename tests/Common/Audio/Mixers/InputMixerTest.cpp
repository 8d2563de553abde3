/*
 * Drives one 48-channel input mixer with parameter messages and direct calls, then checks its
 * channel records, the send words in DSP memory, listener and MIDI notifications, and the status
 * message. The fixture makes the DCA object first, then the driver, then pushes the DCA state into
 * the mixer. Tests alter the fixture's configuration, link and gang objects in place;
 * configuration and links take hold at an Apply call or a rebuild, gangs at the next message. DSP
 * writes are queued, so FlushDSP has to come before a word is read. The status tests use their own
 * bus layout, on which their byte offsets depend.
 */
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "MixerTestSupport.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"

#include <gtest/gtest.h>

using namespace MixerTest;

namespace
{
// Parameters are a base plus an index: faders, mutes and main pans add the channel, bus parameters
// add 30 * channel + bus, and DCA assignments add 16 * channel + DCA.
constexpr UWORD kFader = cInputMixer::FADER_BASE;
constexpr UWORD kMute = cInputMixer::MUTE_BASE;
constexpr UWORD kPan = cInputMixer::MAIN_PAN_BASE;
constexpr UWORD kPAFL = cInputMixer::PAFL_BASE;
constexpr UWORD kBussAssign = cInputMixer::BUSS_ASSIGN_BASE;
constexpr UWORD kSendLevel = cInputMixer::SEND_LEVEL_BASE;
constexpr UWORD kDCAAssign = cInputMixer::DCA_ASSIGN_BASE;
// One input mixer with its DCA object, built as the device manager builds them.
class InputMixerTest : public cDCAMixerFixture
{
protected:
    void SetUp() override
    {
        cDCAMixerFixture::SetUp();
        // Buses: 0 mono group, 1-2 stereo group, 3 mono FX send, 4-5 stereo FX send, 6-9 mains (L R M -).
        mConfiguration = TestMixerConfiguration(1, 1, 1, 1, 0, 0, MAIN_MIX_LR_M);
        // Links are kept by pair, so entry 1 joins channels 2 and 3. Set before Build because the
        // driver starts from these settings.
        mInputs.mStereoLinked[1] = true;
        Build();
    }
    void Build()
    {
        MakeDCA();
        // The driver works on the fixture's own gang and configuration objects, so a test can
        // change them after this and need not build a new mixer.
        mInputDriver = std::make_unique<cInputMixerDriver>(mSRAM.get(), mDCA.get(), &mGangs, mConfiguration, mInputs);
        mDCA->PushStateToMixers();
        Drain();
        FlushDSP();
    }
    void DestroyMixers() override { mInputDriver.reset(); }
    // Keeps the battery-backed image, so the new mixer starts from the records the old one left.
    // The mixer must be gone before the memory is opened again.
    void Restart()
    {
        Destroy();
        OpenSRAM();
        Build();
    }

    cInputMixer& Mixer() { return *mInputDriver->GetInputMixer(); }
    // The send word of a channel into a bus, as the board holds it.
    ULONG Word(int channel, int bus) { return DSPY(channel / 8, Equate(128) + 8 * bus + channel % 8); }
    void Set(UWORD method, UWORD value) { SendWord(Mixer(), method, value); }
    // Flags travel as one byte, while levels and pans go through Set as a word.
    void SetFlag(UWORD method, bool value) { SendByte(Mixer(), method, value ? 1 : 0); }

    // The objects the driver points to are declared before it, so they are destroyed after it.
    sMixerConfigurationSettings mConfiguration;
    sInputConfigurationSettings mInputs;
    cGangsStub mGangs;
    cMIDIRecorder mMIDI;
    std::unique_ptr<cInputMixerDriver> mInputDriver;
};

struct sBusCase
{
    // Used only in failure messages. It contains spaces and commas, which GoogleTest does not
    // accept in test names, so the suite names its cases by index instead.
    const char* mName;
    int mChannel;
    int mBus;
    int mGain; // GAIN_OFF for a silent bus
};

// Channel 0 is mono; channels 2 and 3 are a linked pair. Every channel at 0 dB, assigned to the mono and
// stereo groups, sending at 0 dB to the mono FX send.
class InputMixerBusTable : public InputMixerTest, public ::testing::WithParamInterface<sBusCase>
{
};

TEST_P(InputMixerBusTable, GainByBusCode)
{
    // Channel 3 is never addressed: it gets its fader and assignments from channel 2, the left of
    // the linked pair.
    for (UWORD c : {0, 2})
    {
        Set(kFader + c, kUnity);
        SetFlag(kBussAssign + 30 * c + 0, true);
        // Bus 1 is the left of the stereo group. Assigning it brings in the right side, bus 2, as
        // well.
        SetFlag(kBussAssign + 30 * c + 1, true);
        Set(kSendLevel + 30 * c + 3, kUnity);
    }
    FlushDSP();
    const sBusCase& c = GetParam();
    // Compares the DSP word and then the mixer's own gain, which tells a wrong write from a wrong
    // calculation.
    EXPECT_EQ(Word(c.mChannel, c.mBus), MixWord(c.mGain)) << c.mName;
    EXPECT_EQ(Mixer().GetSendGain(static_cast<UBYTE>(c.mChannel), static_cast<UBYTE>(c.mBus)), c.mGain) << c.mName;
}

// Gains are in 1/256 dB. A centred mono channel loses 1024 (4 dB) into a left or right bus. Half
// of a linked pair loses 1536 (6 dB) into a mono bus, goes at 0 into its own side and is off in
// the other.
INSTANTIATE_TEST_SUITE_P(
    Codes, InputMixerBusTable,
    ::testing::Values(sBusCase{"mono group", 0, 0, 0}, sBusCase{"stereo group left, centre pan", 0, 1, -1024},
                      sBusCase{"stereo group right, centre pan", 0, 2, -1024}, sBusCase{"mono send", 0, 3, 0},
                      sBusCase{"main left", 0, 6, -1024}, sBusCase{"main right", 0, 7, -1024},
                      sBusCase{"mono main", 0, 8, 0}, sBusCase{"fourth main", 0, 9, GAIN_OFF},
                      sBusCase{"linked mono group", 2, 0, -1536}, sBusCase{"linked mono send", 2, 3, -1536},
                      sBusCase{"linked mono main", 2, 8, -1536}, sBusCase{"linked left into left", 2, 1, 0},
                      sBusCase{"linked left into right", 2, 2, GAIN_OFF},
                      sBusCase{"linked right into left", 3, 1, GAIN_OFF}, sBusCase{"linked right into right", 3, 2, 0},
                      sBusCase{"linked left main", 2, 6, 0}, sBusCase{"linked left into main right", 2, 7, GAIN_OFF},
                      sBusCase{"linked right main", 3, 7, 0}, sBusCase{"unused", 0, 20, GAIN_OFF}),
    [](const ::testing::TestParamInfo<sBusCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(InputMixerTest, PFLIsUnityWhateverTheFaderAndAFLIsCutByTheMute)
{
    // Words 30 and 31 are the two PAFL sides. They come after the 30 buses that have assign and
    // level parameters.
    SetFlag(kPAFL + 0, true);
    FlushDSP();
    EXPECT_EQ(Word(0, 30), MixWord(0));
    EXPECT_EQ(Word(0, 31), MixWord(0));
    SetFlag(kMute + 0, true);
    FlushDSP();
    EXPECT_EQ(Word(0, 30), MixWord(0)) << "PFL ignores the channel's own mute";

    SendByte(*mDCA, cDCALevelsAndMutes::PARAM_INPUT_AFL, 1);
    FlushDSP();
    EXPECT_EQ(Word(0, 30), 0u) << "AFL of a muted channel";
    SetFlag(kMute + 0, false);
    Set(kFader + 0, Wire(-512));
    FlushDSP();
    // The fader's -512 and the centre pan's -1024 add up to -1536, or -6 dB.
    EXPECT_EQ(Word(0, 30), MixWord(-512 - 1024)) << "AFL: fader plus the pan gain";
    EXPECT_EQ(Word(0, 31), MixWord(-512 - 1024));
    Mixer().SetPAFLDisabled(true);
    FlushDSP();
    EXPECT_EQ(Word(0, 30), 0u);
}

TEST_F(InputMixerTest, PreFaderSendSurvivesTheFaderButNotAMute)
{
    Set(kSendLevel + 3, Wire(-256));
    SetFlag(cInputMixer::SEND_PRE_BASE + 3, true);
    FlushDSP();
    EXPECT_EQ(Word(0, 3), MixWord(-256)) << "fader off, pre-fader send still carries its level";
    // Pre-fader takes the send past the fader but not past a DCA mute. The channel has to join DCA
    // 2 first, since that DCA's mute reaches members only.
    SetFlag(kDCAAssign + 2, true);
    SendByte(*mDCA, cDCALevelsAndMutes::PARAM_MUTE + 2, 1);
    FlushDSP();
    EXPECT_EQ(Word(0, 3), 0u) << "member of a muted DCA";
}

TEST_F(InputMixerTest, TheSameFaderValueTwiceWritesOnce)
{
    SetFlag(kBussAssign + 0, true);
    Set(kFader + 0, kUnity);
    EXPECT_GT(Queued(0), 0);
    FlushDSP();
    // The flush has just emptied the queue, so a count of 0 means that the repeated value queued
    // no write at all.
    Set(kFader + 0, kUnity);
    EXPECT_EQ(Queued(0), 0);
}

// The link works one way for messages: the left sets both, the right sets itself alone. Code must
// therefore not assume that the two faders of a pair are equal.
TEST_F(InputMixerTest, SettingTheLeftOfAPairChangesBothTheRightOnlyItself)
{
    Set(kFader + 2, Wire(-300));
    EXPECT_EQ(Mixer().GetChannel(2).mFader.mCurrent, -300);
    EXPECT_EQ(Mixer().GetChannel(3).mFader.mCurrent, -300);
    Set(kFader + 3, Wire(-600));
    EXPECT_EQ(Mixer().GetChannel(2).mFader.mCurrent, -300);
    EXPECT_EQ(Mixer().GetChannel(3).mFader.mCurrent, -600);
}

TEST_F(InputMixerTest, AConfigurationChangeResetsAndInformsAll32Gains)
{
    for (UWORD bus = 0; bus < 32; ++bus)
    {
        // Gain parameters are 0x1000 + 32 * channel + bus, so these are the 32 gains of channel 0,
        // PAFL sides included.
        Link(Mixer(), static_cast<UWORD>(0x1000 + bus));
    }
    Link(Mixer(), kFader);
    Set(kFader + 0, kUnity);
    SetFlag(kBussAssign + 0, true);
    // Drops what the setting-up messages raised, so that the counts below belong to the
    // configuration change alone.
    mListener->Clear();

    // The new layout is mono groups 0 and 1, mono auxes 2 and 3, mains 4 and 5. An old assignment
    // would now name a different bus, so the channel settings go back to their defaults.
    mConfiguration = TestMixerConfiguration(2, 0, 0, 0, 2, 0, MAIN_MIX_LR);
    mInputDriver->ApplyMixerConfiguration();
    Drain();
    FlushDSP();
    for (UWORD bus = 0; bus < 32; ++bus)
    {
        // One message a bus, also for those that were off before and are still off.
        EXPECT_EQ(mListener->Count(static_cast<UWORD>(0x1000 + bus)), 1) << bus;
        EXPECT_EQ(LastWord(static_cast<UWORD>(0x1000 + bus)), 0) << bus;
        EXPECT_EQ(Word(0, bus), 0u) << bus;
    }
    EXPECT_EQ(LastWord(kFader), 0) << "the fader is back to off";
    EXPECT_EQ(Mixer().GetChannel(0).mBussAssign[0], 0);
    EXPECT_EQ(Mixer().GetChannel(2).mLinked, 1) << "the input links stay";
    EXPECT_EQ(Mixer().GetBusAttribute(2), cMixer::BUS_MONO_SEND);
    EXPECT_EQ(Mixer().GetBusAttribute(4), cMixer::BUS_MAIN_LEFT);
}

TEST_F(InputMixerTest, LCRPanFeedsCentreAtThirtySevenAndBothHalvesElsewhere)
{
    mConfiguration = TestMixerConfiguration(0, 0, 0, 0, 0, 0, MAIN_MIX_LCR);
    mInputDriver->ApplyMixerConfiguration();
    // The pan is still at its centre, 37, where an unlinked channel feeds the centre bus alone.
    Set(kFader + 0, kUnity);
    Set(kFader + 2, kUnity);
    FlushDSP();
    // Buses 0 left, 1 right, 2 centre.
    EXPECT_EQ(Word(0, 0), 0u);
    EXPECT_EQ(Word(0, 1), 0u);
    EXPECT_EQ(Word(0, 2), MixWord(0));
    // Each half of the pan is stretched over the whole gain table by doubling. Position 36 gives
    // index 2 * 36 = 72 on the left, about -28 dB, and the centre takes the mirrored index, 74 -
    // 72 = 2, which is almost full gain.
    Set(kPan + 0, 36);
    FlushDSP();
    EXPECT_EQ(Word(0, 0), MixWord(-7202)) << "left half at index 72";
    EXPECT_EQ(Word(0, 2), MixWord(-12)) << "centre from index 2";
    EXPECT_EQ(Word(0, 1), 0u);
    // 74 is the far right, twice the centre position, so the right bus is at full gain and the
    // centre has faded out.
    Set(kPan + 0, 74);
    FlushDSP();
    EXPECT_EQ(Word(0, 1), MixWord(0));
    EXPECT_EQ(Word(0, 2), 0u);
    EXPECT_EQ(Word(0, 0), 0u);
    // A linked pair feeds left and right by balance, never the centre.
    EXPECT_EQ(Word(2, 0), MixWord(0));
    EXPECT_EQ(Word(3, 1), MixWord(0));
    EXPECT_EQ(Word(2, 2), 0u);
    EXPECT_EQ(Word(3, 2), 0u);
}

TEST_F(InputMixerTest, RecordsSurviveARestartAndAFirstStartFollowsTheMode)
{
    Set(kFader + 5, Wire(-700));
    SetFlag(kBussAssign + 30 * 5 + 0, true);
    // The configuration changes without an Apply call, so nothing resets the records and the
    // restart meets them under a new bus layout.
    mConfiguration = TestMixerConfiguration(0, 0, 0, 0, 0, 0, MAIN_MIX_LCR);
    Restart();
    EXPECT_EQ(Mixer().GetChannel(5).mFader.mCurrent, -700) << "a valid image stays whatever the configuration says";
    EXPECT_EQ(Mixer().GetChannel(5).mBussAssign[0], 1);
    FlushDSP();
    // The -1024 is the centre-pan gain stored under the left/right mains. Worked out afresh for
    // LCR, a centred channel would be off on the left, so this shows that start-up uses the stored
    // gain as it is.
    EXPECT_EQ(Word(5, 0), MixWord(-700 - 1024)) << "bus 0 is now main left, rewritten from memory at start";

    // A first start (image cleared) resets each channel for the mode.
    Destroy();
    // Released first because the assignment below would otherwise construct the new manager while
    // the old one still held the same image.
    mSRAM.reset();
    mSRAM = std::make_unique<cBatteryBackedSRAMManager>(mRoot.Path("/home/ubuntu/Data/SRAM/Audio Core SRAM"),
                                                        kAudioCoreSRAMSize, true);
    Build();
    // With cleared memory the gains are worked out for LCR: a centred channel feeds the centre at
    // 0 and leaves the left off.
    EXPECT_EQ(Mixer().GetChannel(5).mMainGainLeft, GAIN_OFF);
    EXPECT_EQ(Mixer().GetChannel(5).mMainGainCentre, 0);
    mConfiguration = TestMixerConfiguration(0, 0, 0, 0, 0, 0, MAIN_MIX_NONE);
    Destroy();
    mSRAM.reset();
    mSRAM = std::make_unique<cBatteryBackedSRAMManager>(mRoot.Path("/home/ubuntu/Data/SRAM/Audio Core SRAM"),
                                                        kAudioCoreSRAMSize, true);
    Build();
    // With no main mix, a first start leaves the channel unassigned.
    EXPECT_EQ(Mixer().GetChannel(5).mMainAssign, 0);
}

TEST_F(InputMixerTest, LinkingAPairResetsItOnceAndUnlinkingResetsItAgain)
{
    Set(kFader + 6, Wire(-100));
    Set(kFader + 7, Wire(-200));
    // Entry 3 is channels 6 and 7. Their faders differ at this point, and linking resets both
    // instead of taking over either value.
    mInputs.mStereoLinked[3] = true;
    mInputDriver->ApplyInputConfiguration();
    EXPECT_EQ(Mixer().GetChannel(6).mFader.mCurrent, GAIN_OFF);
    EXPECT_EQ(Mixer().GetChannel(7).mLinked, 1);
    EXPECT_EQ(Mixer().GetChannel(6).mLeft, 1);
    Set(kFader + 6, Wire(-100));
    // The call does not say which pair has changed, so the mixer has to compare the links with
    // those it already has. Without that, changing one pair would reset the others too.
    mInputDriver->ApplyInputConfiguration();
    EXPECT_EQ(Mixer().GetChannel(7).mFader.mCurrent, -100) << "an unchanged link resets nothing";
    mInputs.mStereoLinked[3] = false;
    mInputDriver->ApplyInputConfiguration();
    EXPECT_EQ(Mixer().GetChannel(6).mFader.mCurrent, GAIN_OFF);
    EXPECT_EQ(Mixer().GetChannel(6).mLinked, 0);
}

TEST_F(InputMixerTest, SendGainMatrixWriteAddressesTheChannelsDSP)
{
    // Channel 9, bus 2. The fader is still off, so the word comes from the gain in the message
    // itself and not from the channel's settings.
    Set(static_cast<UWORD>(0x1000 + 32 * 9 + 2), kUnity);
    FlushDSP();
    EXPECT_EQ(DSPY(1, Equate(128) + 17), MixWord(0));
    // About -104 dB. A gain this low is written as an exact zero, not as a very small word.
    Set(static_cast<UWORD>(0x1000 + 32 * 9 + 2), Wire(-26604));
    FlushDSP();
    EXPECT_EQ(DSPY(1, Equate(128) + 17), 0u);
}

TEST_F(InputMixerTest, GangsCarryTheSharedAspectOnly)
{
    Mixer().SetMIDIManager(&mMIDI);
    // One gang of channels 3, 4 and 10 that shares the fader alone. It is written straight into
    // the object the mixer holds, with no call to announce it.
    mGangs.mGangs[0].mStripType = STRIP_INPUT;
    mGangs.mGangs[0].mMembers[0] = 3;
    mGangs.mGangs[0].mMembers[1] = 4;
    mGangs.mGangs[0].mMembers[2] = 10;
    mGangs.mGangs[0].mShared[sMixerGangView::FADER] = true;
    Link(Mixer(), kFader + 4);
    Link(Mixer(), kFader + 10);

    Set(kFader + 3, Wire(-400));
    EXPECT_EQ(Mixer().GetChannel(4).mFader.mCurrent, -400);
    EXPECT_EQ(Mixer().GetChannel(10).mFader.mCurrent, -400);
    EXPECT_EQ(LastWord(kFader + 4), Wire(-400));
    EXPECT_EQ(LastWord(kFader + 10), Wire(-400));
    // Listeners hear the ganged channels, but MIDI is told once, for the channel that was
    // addressed.
    EXPECT_EQ(mMIDI.mEvents, std::vector<std::string>{"InputFader 3 " + std::to_string(Wire(-400))});

    // Words go out high byte first, so 0x0100 starts with the byte 1, the flag value for on.
    Set(kMute + 3, 0x0100);
    EXPECT_EQ(Mixer().GetChannel(4).mMute, 0) << "mute is not shared";
    // Takes effect at the next message. The other members keep the last level the gang gave them.
    mGangs.mGangs[0].mShared[sMixerGangView::FADER] = false;
    Set(kFader + 3, kUnity);
    EXPECT_EQ(Mixer().GetChannel(4).mFader.mCurrent, -400);
}

TEST_F(InputMixerTest, AllChannelCommandInformsOnlyTheChannelsThatChange)
{
    // Channel 1 is assigned before the links are made, so the command below changes nothing there
    // and its count stays 0.
    SetFlag(kBussAssign + 30 * 1 + 5, true);
    for (UWORD c = 0; c < 3; ++c)
    {
        Link(Mixer(), static_cast<UWORD>(kBussAssign + 30 * c + 5));
    }
    // One parameter a bus, applied across the channels. Only the first three have listeners, so
    // the last one, 47, is checked by its record.
    SetFlag(cInputMixer::ALL_BUSS_ASSIGN_BASE + 5, true);
    EXPECT_EQ(mListener->Count(kBussAssign + 5), 1);
    EXPECT_EQ(mListener->Count(kBussAssign + 30 + 5), 0);
    EXPECT_EQ(mListener->Count(kBussAssign + 60 + 5), 1);
    EXPECT_EQ(Mixer().GetChannel(47).mBussAssign[5], 1);
}

TEST_F(InputMixerTest, MIDIDrivesTheLeftOfAPairAndRangeChecksItsNumbers)
{
    Mixer().SetMIDIManager(&mMIDI);
    mInputs.mStereoLinked[2] = true;
    mInputDriver->ApplyInputConfiguration();
    Link(Mixer(), kFader + 4);
    // Channel 5 is the right of the pair made above. The call acts on channel 4 instead, so both
    // faders move and the left one's listener is told, unlike a parameter message to the right.
    Mixer().SetFaderLevelAndInform(5, Wire(-900));
    Drain();
    EXPECT_EQ(Mixer().GetChannel(4).mFader.mCurrent, -900);
    EXPECT_EQ(Mixer().GetChannel(5).mFader.mCurrent, -900);
    EXPECT_EQ(LastWord(kFader + 4), Wire(-900));
    EXPECT_TRUE(mMIDI.mEvents.empty()) << "no report back to MIDI";

    cLogCapture log;
    // Each number is one past its range: channels end at 47, DCAs at 15 and buses at 29. Note the
    // argument order, with the DCA first in one call and the channel first in the other. A refused
    // call logs one line.
    Mixer().SetFaderLevelAndInform(48, kUnity);
    Mixer().SetDCAAssignAndInform(16, 0, true);
    Mixer().SetSendLevelAndInform(0, 30, kUnity);
    EXPECT_EQ(log.Size(), 3u);
}

TEST_F(InputMixerTest, MessageNotificationsReachMIDI)
{
    Mixer().SetMIDIManager(&mMIDI);
    SetFlag(kMute + 1, true);
    SetFlag(cInputMixer::MAIN_ASSIGN_BASE + 1, false);
    // 30 + 3 is channel 1, bus 3, and 16 + 7 below is channel 1, DCA 7. MIDI gets the two numbers
    // separately, channel first.
    Set(kSendLevel + 30 + 3, Wire(-10));
    SetFlag(kDCAAssign + 16 + 7, true);
    EXPECT_EQ(mMIDI.mEvents, (std::vector<std::string>{"InputMute 1 1", "InputMain 1 0",
                                                       "InputSend 1 3 " + std::to_string(Wire(-10)),
                                                       "InputDCA 1 7 1"}));
}

// The status message ------------------------------------------------------------------------------------------

class InputMixerStatusTest : public InputMixerTest
{
protected:
    void SetUp() override
    {
        // Goes past InputMixerTest::SetUp on purpose of layout: the mixer is built once, with the
        // buses below, and the link of channels 2 and 3 is not made.
        cMixerFixture::SetUp();
        mConfiguration = TestMixerConfiguration(2, 1, 1, 1, 1, 1, MAIN_MIX_LR);
        Build();
    }

    cKivNetMessage Status() { return StatusOf(Mixer()); }
    void Apply(const cKivNetMessage& status, UWORD method) { Send(Mixer(), method, MessageBytes(status)); }
};

TEST_F(InputMixerStatusTest, IsVersionTwoWith45BytesAChannel)
{
    Set(kFader + 1, Wire(-1234));
    const cKivNetMessage status = Status();
    // Seven header bytes and 48 channels of 45 make 7 + 2160 = 2167. The header is the version and
    // six bus counts: mono groups, stereo groups, mono FX, stereo FX, mono auxes, stereo auxes.
    ASSERT_EQ(status.GetLength(), 2167);
    EXPECT_EQ(status.GetUBYTE(0), 2);
    EXPECT_EQ(status.GetUBYTE(1), 2);
    EXPECT_EQ(status.GetUBYTE(6), 1);
    // Channel 1's block: 3 group bytes, 2 mono sends of 4, 2 stereo sends of 5, then the channel's own part.
    const int own = 7 + 45 + 3 + 8 + 10;
    EXPECT_EQ(status.GetUBYTE(own + 0), 1) << "main assign";
    EXPECT_EQ(status.GetSWORD(own + 3), -1234) << "fader";
    EXPECT_EQ(status.GetUBYTE(own + 5), 37) << "main pan position";
}

// The bytes of one channel block in this configuration: three group assigns (two mono groups, one stereo group);
// the mono FX send and the mono aux (on, pre, level); the stereo FX send and the stereo aux (on, pre, level,
// pan position); main assign, mono assign, mute, fader, main pan position, wedge, IEM, the 16 DCA memberships.
const std::vector<UBYTE> kDefaultChannelBlock = {
    0, 0, 0,                                          // group assigns
    1, 0, 0x80, 0x01, 1, 0, 0x80, 0x01,               // mono FX send, mono aux: on, off
    1, 0, 0x80, 0x01, 37, 1, 0, 0x80, 0x01, 37,       // stereo FX send, stereo aux: on, off, centre
    1, 1, 0, 0x80, 0x01, 37, 0, 0,                    // main, mono, mute, fader off, centre, wedge, IEM
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,   // DCAs
};

TEST_F(InputMixerStatusTest, GoldenBytesAndAFullRoundTrip)
{
    // Channel 1 and not 0, so that a wrong step from one channel block to the next would show.
    constexpr UWORD c = 1;
    Set(kFader + c, Wire(-1234));
    Set(kPan + c, 20);
    SetFlag(kBussAssign + 30 * c + 0, true);
    SetFlag(kBussAssign + 30 * c + 2, true);
    // Bus 4 is the mono FX send, 5 the mono aux, 6 the left of the stereo FX send and 8 the left
    // of the stereo aux. A stereo send has a single entry in the block, so its left bus is the one
    // set here.
    Set(kSendLevel + 30 * c + 4, Wire(-256));
    SetFlag(cInputMixer::SEND_PRE_BASE + 30 * c + 5, true);
    Set(kSendLevel + 30 * c + 6, Wire(-512));
    Set(cInputMixer::SEND_PAN_BASE + 30 * c + 6, 10);
    SetFlag(cInputMixer::SEND_ON_BASE + 30 * c + 8, false);
    SetFlag(kMute + c, true);
    SetFlag(cInputMixer::MONO_ASSIGN_BASE + c, false);
    SetFlag(cInputMixer::WEDGE_FLAG_BASE + c, true);
    SetFlag(kDCAAssign + 16 * c + 3, true);
    SetFlag(kDCAAssign + 16 * c + 15, true);
    const std::vector<UBYTE> block1 = {
        1, 0, 1,                                          // group 0 and the stereo group
        1, 0, 0xFF, 0x00, 1, 1, 0x80, 0x01,               // mono FX send -256; mono aux pre
        1, 0, 0xFE, 0x00, 10, 0, 0, 0x80, 0x01, 37,       // stereo FX send -512 at 10; stereo aux off
        1, 0, 1, 0xFB, 0x2E, 20, 1, 0,                    // no mono, muted, -1234, pan 20, wedge
        0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,   // DCAs 3 and 15
    };
    std::vector<UBYTE> golden = {2, 2, 1, 1, 1, 1, 1};
    for (int channel = 0; channel < 48; ++channel)
    {
        const std::vector<UBYTE>& block = channel == c ? block1 : kDefaultChannelBlock;
        golden.insert(golden.end(), block.begin(), block.end());
    }
    ASSERT_EQ(MessageBytes(Status()), golden);

    // Every channel back to its defaults, then the golden bytes applied: the same bytes come back.
    Mixer().SetMixerConfiguration(mConfiguration);
    Drain();
    std::vector<UBYTE> defaults = {2, 2, 1, 1, 1, 1, 1};
    for (int channel = 0; channel < 48; ++channel)
    {
        defaults.insert(defaults.end(), kDefaultChannelBlock.begin(), kDefaultChannelBlock.end());
    }
    // Proves that the settings are really gone. Otherwise the last comparison would pass even if
    // applying the golden bytes did nothing.
    ASSERT_EQ(MessageBytes(Status()), defaults);
    Send(Mixer(), M_ALL_SET_CURRENT_STORE, golden);
    EXPECT_EQ(MessageBytes(Status()), golden);
}

TEST_F(InputMixerStatusTest, RoundTripAndSafes)
{
    Set(kFader + 1, Wire(-1234));
    Set(kPan + 1, 20);
    const cKivNetMessage status = Status();
    Set(kFader + 1, kUnity);
    Set(kPan + 1, 50);

    // The filter covers the level only, so the recall must keep the fader at 0 and still bring the
    // pan back from 50 to 20.
    mRecallFilters.mInputs[1].mFlags[sInputSafeRecord::LEVEL] = 1;
    Apply(status, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED);
    EXPECT_EQ(Mixer().GetChannel(1).mFader.mCurrent, 0) << "a recall honours the recall filter";
    // Pan positions are held in 1/256 steps, so 20 is stored as 5120.
    EXPECT_EQ(Mixer().GetChannel(1).mMainPan.mCurrent, 20 * 256);
    Apply(status, M_ALL_SET_CURRENT_STORE);
    EXPECT_EQ(Mixer().GetChannel(1).mFader.mCurrent, -1234) << "a status set looks at the scene safes alone";
}

TEST_F(InputMixerStatusTest, RefusesOtherVersionsAndShortMessages)
{
    cKivNetMessage status = Status();
    cLogCapture log;
    // The value comes first and the offset second: this puts version 3 into byte 0. Version 1
    // follows, so both a newer and an older status are refused.
    status.SetUBYTE(3, 0);
    Apply(status, M_ALL_SET_CURRENT_STORE);
    status.SetUBYTE(1, 0);
    Apply(status, M_ALL_SET_CURRENT_STORE);
    EXPECT_EQ(log.Count("Version number mismatch"), 2);
    // The header is good but only 2 of the 2160 channel bytes follow, so the version check passes
    // and the length check refuses.
    Send(Mixer(), M_ALL_SET_CURRENT_STORE, {2, 2, 1, 1, 1, 1, 1, 0, 0});
    EXPECT_EQ(log.Count("too short"), 1);
}

TEST_F(InputMixerStatusTest, AStatusOfAnotherConfigurationAppliesTypeByType)
{
    // Stored with four mono auxes; the console has one: the first is taken, the other three read past.
    const std::vector<UBYTE> header = {2, 2, 1, 1, 1, 4, 1};
    // Three group bytes, five mono sends of 4, two stereo sends of 5 and the channel's own 24 make
    // 57 bytes, against 45 in the console's own layout.
    const int block = 3 + 4 * (1 + 4) + 5 * (1 + 1) + 24;
    std::vector<UBYTE> channel(block, 0);
    const int firstAux = 3 + 4;
    channel[firstAux + 0] = 1;
    channel[firstAux + 2] = 0xFF; // -256
    // Gives the second aux a level of its own. Bus 5 would show it if the wrong aux were taken.
    channel[firstAux + 4 + 2] = 0x12;
    // The stereo sends start after one mono FX send and four mono auxes: 3 + 4 * 5 = 23. A reader
    // that stepped over only the console's single aux would look 12 bytes too early.
    const int stereoFX = 3 + 4 * 5;
    channel[stereoFX + 2] = 0xFE; // -512
    channel[stereoFX + 4] = 37;
    // The main pan position is at offset 5 of the channel's own part, the last 24 bytes of the
    // block.
    channel[block - 24 + 5] = 37;
    std::vector<UBYTE> bytes = header;
    for (int c = 0; c < 48; ++c)
    {
        bytes.insert(bytes.end(), channel.begin(), channel.end());
    }
    Send(Mixer(), M_ALL_SET_CURRENT_STORE, bytes);
    // Buses: 0-1 mono groups, 2-3 stereo group, 4 mono FX, 5 mono aux, 6-7 stereo FX, 8-9 stereo aux.
    EXPECT_EQ(Mixer().GetChannel(0).mSendLevel[5].mCurrent, -256);
    EXPECT_EQ(Mixer().GetChannel(0).mSendLevel[6].mCurrent, -512) << "the stereo FX send came after the extras";
    EXPECT_EQ(Mixer().GetChannel(0).mSendLevel[7].mCurrent, -512);
}

TEST_F(InputMixerStatusTest, RampsMoveOnlyEveryFourthTick)
{
    // Assigned before the status is taken, so the status carries the assignment and does not clear
    // it when applied. Bus 0 is a mono group, so no pan gain enters the words below.
    SetFlag(kBussAssign + 0, true);
    cKivNetMessage status = Status();
    // Channel 0's fader to 0 dB over 8 ticks: from the -72 dB floor in steps of 9216.
    status.SetSWORD(0, 7 + 3 + 8 + 10 + 3);
    // Gains move on every fourth tick, so 8 ticks make two steps of 18432 / 2 = 9216. At 256 to
    // the dB the start, -18432, is -72 dB. The length has to be set before the status is applied.
    mContext.SetRampLengthTicks(8);
    Apply(status, M_ALL_SET_CURRENT_STORE);
    FlushDSP();
    EXPECT_EQ(Word(0, 0), MixWord(-18432));
    for (int tick = 1; tick <= 3; ++tick)
    {
        Tick();
        FlushDSP();
        EXPECT_EQ(Word(0, 0), MixWord(-18432)) << tick;
    }
    Tick();
    FlushDSP();
    EXPECT_EQ(Word(0, 0), MixWord(-9216));
    // Four more ticks bring the second step, -9216 + 9216 = 0, and the fader record ends exactly
    // on its target.
    Ticks(4);
    FlushDSP();
    EXPECT_EQ(Word(0, 0), MixWord(0));
    EXPECT_EQ(Mixer().GetChannel(0).mFader.mCurrent, 0);
}
} // namespace
