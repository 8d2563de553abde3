/*
 * Drives the mix mixer with parameter messages sent from a listener and checks the gains it works
 * out, the words that reach the DSP memories, and the notifications and status bytes it sends
 * back. The fixture builds the DCA object, the main PAFL gains and the mixer's driver over one
 * SRAM, with a gang stub beside them. A message is delivered as soon as it is sent, but DSP words
 * wait in a queue, so FlushDSP has to come before DSP memory is read, while computed gains and
 * records can be read at once. A second fixture, with its own configuration, covers the status
 * message: its byte layout, older versions, safes and a ramped recall.
 */
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MainPAFLGains.h"
#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "MixerTestSupport.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"

#include <gtest/gtest.h>

using namespace MixerTest;

namespace
{
using MM = cMixMixer;
// Turns a parameter number into the method number that both sets it and reports it. The parameter
// blocks are flat arrays: matrix gains sit at 32 * mix + input, sends at 20 * source +
// destination, and DCA memberships at 20 * DCA + mix channel, so DCA 4 of mix channel 3 is offset
// 83.
UWORD P(UWORD parameter)
{
    return static_cast<UWORD>(0x1000 + parameter);
}

// Gains count 256 to the dB, so -1536 is 6 dB down. In this default configuration there are no FX
// sends, so a source's bus number equals its record number and the tests use one index for both.
class MixMixerTest : public cDCAMixerFixture
{
protected:
    void SetUp() override
    {
        cDCAMixerFixture::SetUp();
        // Records: 0 mono group, 1-2 stereo group, 3 mono aux, 4-5 stereo aux, 6-7 stereo main, 8 mono main,
        // 9 the fourth main, 10 mono matrix, 11-12 stereo matrix. Buses: 0, 1-2, 3, 4-5, 6-9.
        mConfiguration = TestMixerConfiguration(1, 1, 0, 0, 1, 1, MAIN_MIX_LR_M, 1, 1);
        Build();
    }
    // Builds the objects in dependency order: the driver is handed the DCA object and the gangs,
    // so both must be ready before it. It is also called again after Destroy to play a restart on
    // the same SRAM.
    void Build()
    {
        mGangs.mConfiguration = mConfiguration;
        MakeDCA();
        mMainPAFL = std::make_unique<cMainPAFLGains>(mSRAM.get());
        mMixDriver = std::make_unique<cMixMixerDriver>(mSRAM.get(), mDCA.get(), &mGangs, mConfiguration);
        mDCA->PushStateToMixers();
        LinkAll();
        FlushDSP();
    }
    // Releases in the reverse order of Build; the DCA object goes last, in Destroy, because the
    // mixers are built on it.
    void DestroyMixers() override
    {
        mMixDriver.reset();
        mMainPAFL.reset();
    }
    // ApplyMixerConfiguration takes no argument, so the new settings must be in place before the
    // call. The gang stub needs its copy as well, because it translates mix channels to strip
    // types with it. Passing the current configuration is also useful: it puts the records back to
    // their defaults.
    void Reconfigure(const sMixerConfigurationSettings& configuration)
    {
        mConfiguration = configuration;
        mGangs.mConfiguration = configuration;
        mMixDriver->ApplyMixerConfiguration();
        Drain();
        FlushDSP();
    }

    MM& Mixer() { return *mMixDriver->GetMixMixer(); }
    // Takes gains in wire form (0x8000 is 0 dB) and pans or balances as plain positions, where 0
    // is hard left and 37 is the centre.
    void Set(UWORD parameter, UWORD value) { SendWord(Mixer(), P(parameter), value); }
    void SetFlag(UWORD parameter, bool value) { SendByte(Mixer(), P(parameter), value ? 1 : 0); }
    // Four mix channels share a DSP, starting at DSP 6: mix channel 9 is on DSP 6 + 9 / 4 = 8, in
    // slot 9 % 4 = 1.
    static int DSPOf(int m) { return 6 + m / 4; }
    // Each slot has a row of 32 input gains, so input 5 of mix channel 9 lies at 5 + 32 * 1 = 37
    // from the base.
    ULONG MatrixWord(int input, int m) { return DSPY(DSPOf(m), Equate(138) + input + 32 * (m % 4)); }
    ULONG OutputWord(int m) { return DSPY(DSPOf(m), Equate(139) + m % 4); }
    // The four slots of side 0 come first, then the four of side 1.
    ULONG PAFLWord(int m, int side) { return DSPY(DSPOf(m), Equate(140) + m % 4 + 4 * side); }
    // The first index is the source's bus and the second the destination mix channel. The value is
    // the computed gain before headroom, so it needs no FlushDSP.
    GAIN Gain(int input, int m) { return Mixer().GetMatrixGain(static_cast<UBYTE>(input), static_cast<UBYTE>(m)); }

    cKivNetMessage Status() { return StatusOf(Mixer()); }
    static std::vector<UBYTE> Bytes(const cKivNetMessage& message) { return MessageBytes(message); }

    sMixerConfigurationSettings mConfiguration;
    cGangsStub mGangs;
    cMIDIRecorder mMIDI;
    std::unique_ptr<cMainPAFLGains> mMainPAFL;
    std::unique_ptr<cMixMixerDriver> mMixDriver;
};

// Checks the source addresses per slot, then the raw matrix and tap words. The two FX sends take
// buses 2 and 3 but no mix records, which is why records and buses drift apart from slot 2 on.
TEST_F(MixMixerTest, DriverAddressesAndSlots)
{
    Reconfigure(TestMixerConfiguration(2, 0, 2, 0, 1, 0, MAIN_MIX_LR, 0, 1));
    // Slots 0 and 1 read buses 0 and 1 as groups; slot 2 bus 4 (the aux after two mono FX sends); slots 3 and 4
    // the mains on buses 5 and 6; the rest, the matrix included, are silent.
    const ULONG e72 = Equate(72);
    EXPECT_EQ(DSPX(6, Equate(244) + 0), e72 + 0);
    // The base of this second address depends on the kind of slot (group, aux or silent), and the
    // slot number is added to it.
    EXPECT_EQ(DSPX(6, Equate(245) + 1), Equate(87) + 1);
    EXPECT_EQ(DSPX(6, Equate(244) + 2), e72 + 4);
    EXPECT_EQ(DSPX(6, Equate(245) + 2), Equate(81) + 2);
    EXPECT_EQ(DSPY(6, Equate(135) + 2), 0x80000u);
    EXPECT_EQ(DSPX(6, Equate(135) + 2), 0x80000u);
    EXPECT_EQ(DSPX(6, Equate(244) + 3), e72 + 5);
    EXPECT_EQ(DSPX(7, Equate(244) + 0), e72 + 6);
    // Record 5, the first after the mains, is slot 1 of DSP 7. A silent slot points at one fixed
    // source address and has a zero gain word.
    EXPECT_EQ(DSPX(7, Equate(244) + 1), Equate(33));
    EXPECT_EQ(DSPX(7, Equate(245) + 1), Equate(82) + 1);
    EXPECT_EQ(DSPY(7, Equate(135) + 1), 0u);
    EXPECT_EQ(DSPX(10, Equate(244) + 3), Equate(33));

    // Mix channel 9 is slot 1 of DSP 8.
    Set(32 * 9 + 5, kUnity);
    Set(MM::PARAM_FADER + 9, Wire(-100));
    FlushDSP();
    // The matrix word carries 6164 of headroom, so 0 dB is stored as the coefficient of -6164.
    EXPECT_EQ(DSPY(8, Equate(138) + 37), PlainWord(-6164));
    EXPECT_EQ(DSPY(8, Equate(139) + 1), MixWord(-100));
    // One step below the lowest gain that still has a coefficient, -26603, so the word becomes
    // zero.
    Set(32 * 9 + 5, Wire(-26604));
    Mixer().SetMonitorTapGains(9, -3082, GAIN_OFF);
    FlushDSP();
    EXPECT_EQ(DSPY(8, Equate(138) + 37), 0u);
    // The tap gains are stored without the headroom, and at their base addresses with no slot
    // offset.
    EXPECT_EQ(DSPY(8, Equate(141)), PlainWord(-3082));
    EXPECT_EQ(DSPY(8, Equate(142)), 0u);
}

// The pan stands at its centre, which puts each side 4 dB (1024) down. The mute must clear both
// the contribution to the mains and the group's own output word.
TEST_F(MixMixerTest, AMonoGroupFeedsTheMainsThroughThePanAndNothingWhenMuted)
{
    Set(MM::PARAM_FADER + 0, kUnity);
    SetFlag(MM::PARAM_MAIN_ASSIGN + 0, true);
    FlushDSP();
    EXPECT_EQ(MatrixWord(0, 6), MixWord(-1024));
    EXPECT_EQ(MatrixWord(0, 7), MixWord(-1024));
    EXPECT_EQ(Gain(0, 8), GAIN_OFF) << "not mono-assigned";
    EXPECT_EQ(OutputWord(0), MixWord(0));
    SetFlag(MM::PARAM_MUTE + 0, true);
    FlushDSP();
    EXPECT_EQ(MatrixWord(0, 6), 0u);
    EXPECT_EQ(MatrixWord(0, 7), 0u);
    EXPECT_EQ(OutputWord(0), 0u);
}

// A pair is summed into one channel, so each side is cut by 6 dB: -200 - 1536 = -1736. A mono
// source has nothing to sum and keeps -200. Setting the left record's fader and assign is enough
// for the right one to follow.
TEST_F(MixMixerTest, MonoMainTakesAStereoGroup6dBDownAndAMonoGroupAtItsLevel)
{
    Set(MM::PARAM_FADER + 0, Wire(-200));
    Set(MM::PARAM_FADER + 1, Wire(-200));
    SetFlag(MM::PARAM_MONO_ASSIGN + 0, true);
    SetFlag(MM::PARAM_MONO_ASSIGN + 1, true);
    EXPECT_EQ(Gain(0, 8), -200);
    EXPECT_EQ(Gain(1, 8), -1736);
    EXPECT_EQ(Gain(2, 8), -1736);
    EXPECT_EQ(Gain(1, 6), GAIN_OFF) << "not main-assigned";
}

// The destination decides the cut here: a mono aux takes both sides of a stereo group at full
// level, while a mono matrix takes them 6 dB down.
TEST_F(MixMixerTest, StereoGroupSendsAndMutedPreFaderSends)
{
    Set(MM::PARAM_FADER + 1, kUnity);
    Set(MM::PARAM_AUX_SEND_LEVEL + 20 * 1 + 3, kUnity);
    Set(MM::PARAM_MATRIX_SEND_LEVEL + 20 * 1 + 10, kUnity);
    EXPECT_EQ(Gain(1, 3), 0) << "a stereo group into a mono aux is not attenuated";
    EXPECT_EQ(Gain(2, 3), 0);
    EXPECT_EQ(Gain(1, 10), -1536) << "into a mono matrix, 6 dB less each side";
    EXPECT_EQ(Gain(2, 10), -1536);

    // A muted aux's pre-fader matrix send still carries its level (the aux's bus is 3).
    Set(MM::PARAM_MATRIX_SEND_LEVEL + 20 * 3 + 10, Wire(-256));
    SetFlag(MM::PARAM_MATRIX_SEND_PRE + 20 * 3 + 10, true);
    SetFlag(MM::PARAM_MUTE + 3, true);
    EXPECT_EQ(Gain(3, 10), -256);
    // A muted group's pre-fader aux send carries nothing.
    Set(MM::PARAM_AUX_SEND_LEVEL + 20 * 0 + 3, Wire(-256));
    SetFlag(MM::PARAM_AUX_SEND_PRE + 20 * 0 + 3, true);
    EXPECT_EQ(Gain(0, 3), -256);
    SetFlag(MM::PARAM_MUTE + 0, true);
    EXPECT_EQ(Gain(0, 3), GAIN_OFF);
    FlushDSP();
    EXPECT_EQ(MatrixWord(3, 10), MixWord(-256));
}

// A mono source is panned across the pair, 4 dB down on each side at the centre and 0 dB on one
// side when hard left. A stereo source is balanced instead: left feeds left and right feeds right,
// and the crossed gains stay off whatever the level.
TEST_F(MixMixerTest, StereoSendsSplitByPanAndBalance)
{
    Set(MM::PARAM_FADER + 0, kUnity);
    Set(MM::PARAM_AUX_SEND_LEVEL + 4, kUnity);
    EXPECT_EQ(Gain(0, 4), -1024) << "a mono group into a stereo aux at the centre";
    EXPECT_EQ(Gain(0, 5), -1024);
    Set(MM::PARAM_AUX_SEND_PAN + 4, 0);
    EXPECT_EQ(Gain(0, 4), 0);
    EXPECT_EQ(Gain(0, 5), GAIN_OFF);

    Set(MM::PARAM_FADER + 1, kUnity);
    Set(MM::PARAM_AUX_SEND_LEVEL + 20 * 1 + 4, kUnity);
    Set(MM::PARAM_AUX_SEND_PAN + 20 * 1 + 4, 37);
    EXPECT_EQ(Gain(1, 4), 0) << "a stereo group into a stereo aux by balance";
    EXPECT_EQ(Gain(2, 5), 0);
    EXPECT_EQ(Gain(1, 5), GAIN_OFF);
    EXPECT_EQ(Gain(2, 4), GAIN_OFF);
}

// At the centre position a mono group goes to the centre channel alone at 0 dB, with left and
// right off. One step to the left, at 36, it begins to fade in on the left at -7202 while the
// centre loses only 12. The stereo group bypasses the centre.
TEST_F(MixMixerTest, LCRFeedsTheCentreFromAMonoGroupAndNeverFromAPair)
{
    Reconfigure(TestMixerConfiguration(1, 1, 0, 0, 0, 0, MAIN_MIX_LCR));
    // Records 3 main left, 4 main right, 5 centre.
    Set(MM::PARAM_FADER + 0, kUnity);
    Set(MM::PARAM_FADER + 1, kUnity);
    SetFlag(MM::PARAM_MAIN_ASSIGN + 0, true);
    SetFlag(MM::PARAM_MAIN_ASSIGN + 1, true);
    EXPECT_EQ(Gain(0, 5), 0);
    EXPECT_EQ(Gain(0, 3), GAIN_OFF);
    EXPECT_EQ(Gain(0, 4), GAIN_OFF);
    EXPECT_EQ(Gain(1, 3), 0);
    EXPECT_EQ(Gain(2, 4), 0);
    EXPECT_EQ(Gain(1, 5), GAIN_OFF);
    EXPECT_EQ(Gain(2, 5), GAIN_OFF);
    Set(MM::PARAM_MAIN_PAN + 0, 36);
    EXPECT_EQ(Gain(0, 3), -7202);
    EXPECT_EQ(Gain(0, 5), -12);
}

// For PAFL a group belongs to the input side and an aux to the mix side, so the input AFL switch
// governs the group. PFL gives 0 dB although the fader is at -512; AFL follows that fader.
TEST_F(MixMixerTest, PAFLOfAGroupIsUnityForPFLAndFollowsTheLevelForAFL)
{
    Link(Mixer(), P(MM::PARAM_PAFL + 0));
    Set(MM::PARAM_FADER + 0, Wire(-512));
    SetFlag(MM::PARAM_PAFL + 0, true);
    FlushDSP();
    EXPECT_EQ(PAFLWord(0, 0), MixWord(0));
    EXPECT_EQ(PAFLWord(0, 1), MixWord(0));
    EXPECT_TRUE(mDCA->IsInputSidePAFLActive());

    SendByte(*mDCA, cDCALevelsAndMutes::PARAM_INPUT_AFL, 1);
    SetFlag(MM::PARAM_MUTE + 0, true);
    FlushDSP();
    EXPECT_EQ(PAFLWord(0, 0), MixWord(-512)) << "AFL is not cut by the mute";

    // An aux PAFL ends the group's.
    SetFlag(MM::PARAM_PAFL + 3, true);
    EXPECT_EQ(Mixer().GetMixChannel(0).mPAFL, 0);
    EXPECT_EQ(LastData(P(MM::PARAM_PAFL + 0)), std::vector<UBYTE>{0});
    EXPECT_EQ(Mixer().GetMixChannel(3).mPAFL, 1);
    EXPECT_TRUE(mDCA->IsMixSidePAFLActive());
    FlushDSP();
    EXPECT_EQ(PAFLWord(0, 0), 0u);
}

// The main's level and its PAFL gain add up: -100 - 300 = -400 on side 0 and -100 - 400 = -500 on
// side 1. Methods 0x1000 and 0x1003 set those two gains, and 0x1005 sets the mono main's on side
// 1.
TEST_F(MixMixerTest, WithNoPAFLTheMainsFeedThePAFLBuses)
{
    Set(MM::PARAM_FADER + 6, Wire(-100));
    Set(MM::PARAM_FADER + 8, kUnity);
    Set(MM::PARAM_FADER + 9, kUnity);
    SendWord(*mMainPAFL, 0x1000, Wire(-300));
    SendWord(*mMainPAFL, 0x1003, Wire(-400));
    SendWord(*mMainPAFL, 0x1005, kUnity);
    FlushDSP();
    EXPECT_EQ(PAFLWord(6, 0), MixWord(-400));
    EXPECT_EQ(PAFLWord(6, 1), MixWord(-500)) << "A0 and B0 both belong to the stereo main's left record";
    EXPECT_EQ(Mixer().GetPAFLGain(8, 1), 0);
    EXPECT_EQ(Mixer().GetPAFLGain(9, 0), GAIN_OFF) << "the fourth main feeds nothing";
    // Unlike the AFL of a group, this default feed does follow the mute.
    SetFlag(MM::PARAM_MUTE + 6, true);
    EXPECT_EQ(Mixer().GetPAFLGain(6, 0), GAIN_OFF);
    // A PAFL anywhere takes the mains off the PAFL buses.
    SetFlag(MM::PARAM_PAFL + 10, true);
    EXPECT_EQ(Mixer().GetPAFLGain(8, 1), GAIN_OFF);
}

// Balance lowers only the side it moves away from and leaves the other at full level. Positions
// mirror around 37, so 10 cuts the right side by as much as 74 - 10 = 64 would cut the left.
TEST_F(MixMixerTest, BalanceOfAPairMovesBothOutputsAndTheLastRecordIsRefused)
{
    Set(MM::PARAM_FADER + 6, kUnity);
    Set(MM::PARAM_BALANCE + 6, 55);
    FlushDSP();
    EXPECT_EQ(OutputWord(6), MixWord(-2080));
    EXPECT_EQ(OutputWord(7), MixWord(0));
    Set(MM::PARAM_BALANCE + 6, 10);
    FlushDSP();
    EXPECT_EQ(OutputWord(6), MixWord(0));
    EXPECT_EQ(OutputWord(7), MixWord(-4480)) << "balance law at 64";

    cLogCapture log;
    // Record 19 is the last one and has no right neighbour to balance against, so the set is
    // logged and the centre value stays.
    Set(MM::PARAM_BALANCE + 19, 60);
    EXPECT_EQ(log.Count("Balance of mix channel 19"), 1);
    EXPECT_EQ(Mixer().GetMixChannel(19).mBalance, 37);
}

// Destroying and rebuilding the objects over reopened SRAM stands for a power cycle.
TEST_F(MixMixerTest, RecordsSurviveARestartAndAreWrittenAtPowerUp)
{
    Set(MM::PARAM_FADER + 3, Wire(-320));
    SetFlag(MM::PARAM_MUTE + 4, true);
    Destroy();
    // Spoils the stored output word first, so finding the right value later proves that start-up
    // wrote it again and did not just leave the old one.
    DSP(6)->WriteULONGYMem(Equate(139) + 3, 0x123456);
    FlushDSP();
    OpenSRAM();
    Build();
    EXPECT_EQ(Mixer().GetMixChannel(3).mFader.mCurrent, -320);
    EXPECT_EQ(Mixer().GetMixChannel(5).mMute, 1) << "the pair's right record too";
    EXPECT_EQ(OutputWord(3), MixWord(-320));
}

TEST_F(MixMixerTest, TheSameFaderValueTwiceWritesNothingMore)
{
    Set(MM::PARAM_FADER + 3, kUnity);
    FlushDSP();
    // The queue was emptied just before, so a count of zero shows that an unchanged word is not
    // sent again.
    Set(MM::PARAM_FADER + 3, kUnity);
    EXPECT_EQ(Queued(6), 0);
}

// Gang members are numbered within their strip type, not by mix channel, and may sit in scattered
// places of the member list.
TEST_F(MixMixerTest, GangsAndAllGroupCommands)
{
    Reconfigure(TestMixerConfiguration(2, 1, 0, 0, 0, 1, MAIN_MIX_LR, 0, 1));
    Mixer().SetMIDIManager(&mMIDI);
    // Records: 0-1 mono groups, 2-3 stereo group, 4-5 stereo aux, 6-7 main, 8 matrix.
    mGangs.mGangs[2].mStripType = STRIP_MONO_GROUP;
    mGangs.mGangs[2].mMembers[0] = 1;
    mGangs.mGangs[2].mMembers[3] = 0;
    mGangs.mGangs[2].mShared[sMixerGangView::FADER] = true;
    Link(Mixer(), P(MM::PARAM_FADER + 1));
    Set(MM::PARAM_FADER + 0, Wire(-64));
    EXPECT_EQ(Mixer().GetMixChannel(1).mFader.mCurrent, -64);
    EXPECT_EQ(LastWord(P(MM::PARAM_FADER + 1)), Wire(-64));
    // The ganged channel changes and informs its listeners, but MIDI hears only about the channel
    // that was actually moved.
    EXPECT_EQ(mMIDI.mEvents, std::vector<std::string>{"MixFader 0 " + std::to_string(Wire(-64))});

    // Source 1 is switched off beforehand, so the all-groups command finds nothing to change there
    // and must stay quiet about it.
    SetFlag(MM::PARAM_AUX_SEND_ON + 20 * 1 + 4, false);
    for (UWORD s = 0; s < 4; ++s)
    {
        Link(Mixer(), P(static_cast<UWORD>(MM::PARAM_AUX_SEND_ON + 20 * s + 4)));
    }
    mListener->Clear();
    // Only real changes are told: source 0 and the stereo group report once each. The group
    // reports through its left record 2, while record 3 changes silently, its send to the right
    // aux 5 included.
    SetFlag(MM::PARAM_ALL_AUX_SEND_ON + 4, false);
    EXPECT_EQ(mListener->Count(P(MM::PARAM_AUX_SEND_ON + 4)), 1);
    EXPECT_EQ(mListener->Count(P(MM::PARAM_AUX_SEND_ON + 20 + 4)), 0);
    EXPECT_EQ(mListener->Count(P(MM::PARAM_AUX_SEND_ON + 40 + 4)), 1);
    EXPECT_EQ(mListener->Count(P(MM::PARAM_AUX_SEND_ON + 60 + 4)), 0);
    EXPECT_EQ(Mixer().GetMixChannel(3).mAuxSendOn[5], 0);
}

// Entry 6/0 is on before the change and entry 0/29 is not, which separates the two cases. An off
// gain is 0 in wire form; LastWord would give 0xFFFF had nothing arrived. The same record numbers
// then get new types: four mono auxes, the mains from 4, and the matrices from 6.
TEST_F(MixMixerTest, AConfigurationChangeTurnsEveryUsedEntryOff)
{
    Set(MM::PARAM_FADER + 0, kUnity);
    SetFlag(MM::PARAM_MAIN_ASSIGN + 0, true);
    Link(Mixer(), P(32 * 6 + 0));
    Link(Mixer(), P(32 * 0 + 29));
    mListener->Clear();
    Reconfigure(TestMixerConfiguration(0, 0, 0, 0, 4, 0, MAIN_MIX_LR));
    EXPECT_EQ(mListener->Count(P(32 * 6 + 0)), 1);
    EXPECT_EQ(LastWord(P(32 * 6 + 0)), 0);
    EXPECT_EQ(mListener->Count(P(32 * 0 + 29)), 0) << "an entry that was off is not told again";
    EXPECT_EQ(MatrixWord(0, 6), 0u);
    EXPECT_EQ(Mixer().GetMixChannel(0).mType, MM::MIX_MONO_AUX);
    EXPECT_EQ(Mixer().GetMixChannel(0).mFader.mCurrent, GAIN_OFF);
    EXPECT_EQ(Mixer().GetFirstMainRecord(), 4);
    EXPECT_EQ(Mixer().GetFirstMatrixRecord(), 6);
}

// These calls come from MIDI rather than from a message, so the mixer itself has to inform the
// linked parameter; Drain delivers that notification.
TEST_F(MixMixerTest, MIDIOperationsInformTheirParameter)
{
    Link(Mixer(), P(MM::PARAM_DCA_ASSIGN + 20 * 4 + 3));
    Mixer().SetMixDCAAssignAndInform(4, 3, true);
    Drain();
    EXPECT_EQ(Mixer().GetMixChannel(3).mDCAMember[4], 1);
    EXPECT_EQ(LastData(P(MM::PARAM_DCA_ASSIGN + 83)), std::vector<UBYTE>{1});
    cLogCapture log;
    // DCA 16 and mix channel 20 are each one past the end, so each call is refused with one log
    // line.
    Mixer().SetMixDCAAssignAndInform(16, 3, true);
    Mixer().SetMixFaderLevelAndInform(20, kUnity);
    EXPECT_EQ(log.Size(), 2u);
}

// The status message ------------------------------------------------------------------------------------------

class MixMixerStatusTest : public MixMixerTest
{
protected:
    // Skips the parent's SetUp on purpose, because that would build the mixers once with the wrong
    // configuration.
    void SetUp() override
    {
        cMixerFixture::SetUp();
        // Records: 0-1 mono groups, 2-3 stereo group, 4-5 stereo aux, 6-7 main, 8 mono matrix.
        mConfiguration = TestMixerConfiguration(2, 1, 0, 0, 0, 1, MAIN_MIX_LR, 0, 1);
        Build();
    }

    // The same message in an older version: version 3 drops mono assign, version 2 the balance too.
    static std::vector<UBYTE> Downgrade(const std::vector<UBYTE>& status, UBYTE version)
    {
        // Starts from the 8 header bytes, of which only the version changes. The entries must then
        // be walked one by one, since their length depends on how many 5-byte send blocks stand
        // before the 25-byte tail.
        std::vector<UBYTE> result(status.begin(), status.begin() + 8);
        result[0] = version;
        size_t offset = 8;
        // Entries: three groups with two blocks, the aux and the main with one, the matrix with none.
        const int blocks[] = {2, 2, 2, 1, 1, 0};
        for (int entry : blocks)
        {
            const size_t tail = offset + 5 * static_cast<size_t>(entry);
            result.insert(result.end(), status.begin() + static_cast<long>(offset), status.begin() + static_cast<long>(tail));
            for (size_t i = 0; i < 25; ++i)
            {
                // Tail byte 1 is the mono assign and byte 6 the balance. With six entries, version
                // 3 comes to 198 - 6 = 192 bytes and version 2 to 186.
                if ((i == 1) || (version == 2 && i == 6))
                {
                    continue;
                }
                result.push_back(status[tail + i]);
            }
            offset = tail + 25;
        }
        return result;
    }
};

// A stereo pair shares one entry, which gives 6 entries: 8 header bytes + 8 send blocks * 5 + 6
// tails * 25 = 198.
TEST_F(MixMixerStatusTest, Is198BytesForTheExampleConfiguration)
{
    const std::vector<UBYTE> status = Bytes(Status());
    ASSERT_EQ(status.size(), 198u);
    const std::vector<UBYTE> header = {4, 2, 1, 0, 1, 1, 0, 1};
    EXPECT_EQ(std::vector<UBYTE>(status.begin(), status.begin() + 8), header);
}

// The status holds gains as signed values, high byte first, not in wire form: -100 is FF 9C, 0 dB
// is 00 00, and off is 80 01.
TEST_F(MixMixerStatusTest, GoldenBytesAndAFullRoundTrip)
{
    SetFlag(MM::PARAM_MAIN_ASSIGN + 0, true);
    Set(MM::PARAM_MAIN_PAN + 0, 10);
    SetFlag(MM::PARAM_AUX_SEND_PRE + 20 * 0 + 4, true);
    SetFlag(MM::PARAM_MONO_ASSIGN + 1, true);
    SetFlag(MM::PARAM_MUTE + 1, true);
    Set(MM::PARAM_FADER + 2, Wire(-100));
    Set(MM::PARAM_AUX_SEND_LEVEL + 20 * 2 + 4, Wire(-200));
    Set(MM::PARAM_AUX_SEND_PAN + 20 * 2 + 4, 20);
    SetFlag(MM::PARAM_MATRIX_SEND_ON + 20 * 4 + 8, false);
    SetFlag(MM::PARAM_IEM_FLAG + 4, true);
    Set(MM::PARAM_MATRIX_SEND_LEVEL + 20 * 6 + 8, Wire(-300));
    SetFlag(MM::PARAM_DCA_ASSIGN + 20 * 5 + 6, true);
    Set(MM::PARAM_BALANCE + 6, 50);
    Set(MM::PARAM_FADER + 6, kUnity);
    SetFlag(MM::PARAM_WEDGE_FLAG + 8, true);
    // Send blocks: on, pre, level, pan position. Tails: main, mono, mute, fader, main pan, balance, wedge, IEM,
    // the 16 DCA memberships.
    const std::vector<UBYTE> golden = {
        4, 2, 1, 0, 1, 1, 0, 1,                                                  // header
        1, 1, 0x80, 0x01, 37,  1, 0, 0x80, 0x01, 37,                             // group 0: aux, matrix
        1, 0, 0, 0x80, 0x01, 10, 37, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        1, 0, 0x80, 0x01, 37,  1, 0, 0x80, 0x01, 37,                             // group 1
        0, 1, 1, 0x80, 0x01, 37, 37, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        1, 0, 0xFF, 0x38, 20,  1, 0, 0x80, 0x01, 37,                             // stereo group
        0, 0, 0, 0xFF, 0x9C, 37, 37, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0x80, 0x01, 37,                                                    // stereo aux: matrix
        0, 0, 0, 0x80, 0x01, 37, 37, 0, 1,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        1, 0, 0xFE, 0xD4, 37,                                                    // main: matrix
        0, 0, 0, 0x00, 0x00, 37, 50, 0, 0,  0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0x80, 0x01, 37, 37, 1, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // matrix
    };
    ASSERT_EQ(Bytes(Status()), golden);

    // Every record back to its defaults, then the golden bytes applied: the same bytes come back.
    Reconfigure(mConfiguration);
    // Guards the round trip: if the reset had changed nothing, the final comparison would pass
    // without the message being applied.
    ASSERT_NE(Bytes(Status()), golden);
    Send(Mixer(), M_ALL_SET_CURRENT_STORE, golden);
    EXPECT_EQ(Bytes(Status()), golden);
}

// The conditional store obeys the recall filter and the plain store does not, so the same bytes
// are sent twice to tell them apart.
TEST_F(MixMixerStatusTest, RoundTripWithSafes)
{
    Set(MM::PARAM_FADER + 2, Wire(-100));
    Set(MM::PARAM_AUX_SEND_LEVEL + 20 * 2 + 4, Wire(-200));
    Set(MM::PARAM_AUX_SEND_PAN + 20 * 2 + 4, 20);
    Set(MM::PARAM_MATRIX_SEND_LEVEL + 20 * 6 + 8, Wire(-300));
    SetFlag(MM::PARAM_DCA_ASSIGN + 20 * 5 + 6, true);
    Set(MM::PARAM_BALANCE + 6, 50);
    Set(MM::PARAM_FADER + 6, kUnity);
    const std::vector<UBYTE> status = Bytes(Status());
    // The same configuration again: every record back to its defaults.
    Reconfigure(mConfiguration);
    EXPECT_EQ(Mixer().GetMixChannel(6).mBalance, 37);

    // Protects only the level of mix 2; its sends and pans must still come through.
    mRecallFilters.mMixes[2].mFlags[sMixSafeRecord::LEVEL] = 1;
    Send(Mixer(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, status);
    EXPECT_EQ(Mixer().GetMixChannel(2).mFader.mCurrent, GAIN_OFF) << "the recall filter keeps the group's fader";
    EXPECT_EQ(Mixer().GetMixChannel(2).mAuxSendLevel[4].mCurrent, -200);
    EXPECT_EQ(Mixer().GetMixChannel(3).mAuxSendLevel[5].mCurrent, -200) << "both sides, both places";
    // Pans are kept in 1/256 of a position, so 20 is stored as 5120.
    EXPECT_EQ(Mixer().GetMixChannel(2).mAuxSendPan[4].mCurrent, 20 * 256);
    EXPECT_EQ(Mixer().GetMixChannel(6).mMatrixSendLevel[8].mCurrent, -300);
    EXPECT_EQ(Mixer().GetMixChannel(7).mDCAMember[5], 1);
    EXPECT_EQ(Mixer().GetMixChannel(6).mBalance, 50);
    Send(Mixer(), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(Mixer().GetMixChannel(2).mFader.mCurrent, -100) << "a status set looks at the scene safes alone";
    EXPECT_EQ(Gain(6, 8), -300 - 1536) << "the stereo main into the mono matrix";
}

// A field missing from an older message goes to its default rather than keeping its present value:
// mono assign falls from 1 to 0, and the balance to 37.
TEST_F(MixMixerStatusTest, OlderVersionsLackMonoAssignAndBalance)
{
    SetFlag(MM::PARAM_MONO_ASSIGN + 0, true);
    Set(MM::PARAM_BALANCE + 6, 55);
    const std::vector<UBYTE> status = Bytes(Status());
    // Moves the balance away from 55, so that reading 55 afterwards can only come from the
    // message.
    Set(MM::PARAM_BALANCE + 6, 30);

    Send(Mixer(), M_ALL_SET_CURRENT_STORE, Downgrade(status, 3));
    EXPECT_EQ(Mixer().GetMixChannel(0).mMonoAssign, 0);
    EXPECT_EQ(Mixer().GetMixChannel(6).mBalance, 55);
    Send(Mixer(), M_ALL_SET_CURRENT_STORE, Downgrade(status, 2));
    EXPECT_EQ(Mixer().GetMixChannel(6).mBalance, 37);

    cLogCapture log;
    // A higher version number and a message cut to 100 of its 198 bytes are both refused, each
    // with its own log line.
    std::vector<UBYTE> other = status;
    other[0] = 5;
    Send(Mixer(), M_ALL_SET_CURRENT_STORE, other);
    EXPECT_EQ(log.Count("Version number mismatch"), 1);
    other[0] = 4;
    other.resize(100);
    Send(Mixer(), M_ALL_SET_CURRENT_STORE, other);
    EXPECT_EQ(log.Count("too short"), 1);
}

// The saved third group has no place in the new configuration, yet its 2 * 5 + 25 = 35 bytes must
// be stepped over, or the aux and main entries after it would be read from the wrong offset. The
// main moves from record 8 to record 6 and still gets -88.
TEST_F(MixMixerStatusTest, ThreeStereoGroupsIntoTwoReadsTheThirdPast)
{
    Reconfigure(TestMixerConfiguration(0, 3, 0, 0, 0, 1, MAIN_MIX_LR, 0, 1));
    Set(MM::PARAM_FADER + 4, Wire(-44));
    Set(MM::PARAM_FADER + 8, Wire(-88));
    const std::vector<UBYTE> status = Bytes(Status());
    Reconfigure(TestMixerConfiguration(0, 2, 0, 0, 0, 1, MAIN_MIX_LR, 0, 1));
    Send(Mixer(), M_ALL_SET_CURRENT_STORE, status);
    // Now: 0-1, 2-3 stereo groups, 4-5 aux, 6-7 main.
    EXPECT_EQ(Mixer().GetMixChannel(4).mFader.mCurrent, GAIN_OFF) << "the third group landed nowhere";
    EXPECT_EQ(Mixer().GetMixChannel(6).mFader.mCurrent, -88) << "the main still found its entry";
}

TEST_F(MixMixerStatusTest, ARecallRampMovesEveryFourthTickAndReportsThePan)
{
    SetFlag(MM::PARAM_MAIN_ASSIGN + 0, true);
    std::vector<UBYTE> status = Bytes(Status());
    // Group 0's fader to 0 dB and its pan hard left, over 8 ticks.
    const size_t tail = 8 + 5 * 2;
    status[tail + 3] = 0;
    status[tail + 4] = 0;
    status[tail + 5] = 0;
    Link(Mixer(), P(MM::PARAM_MAIN_PAN + 0));
    Link(Mixer(), P(MM::PARAM_FADER + 0));
    mContext.SetRampLengthTicks(8);
    Send(Mixer(), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(LastWord(P(MM::PARAM_FADER + 0)), kUnity) << "the parameter shows the target at once";
    // A ramp from off starts at -18432, that is -72 dB, not at the off value. Over 8 ticks it
    // takes two steps, at ticks 4 and 8: -18432, -9216, 0.
    EXPECT_EQ(Mixer().GetMixChannel(0).mFader.mCurrent, -18432);
    Ticks(3);
    EXPECT_EQ(Mixer().GetMixChannel(0).mFader.mCurrent, -18432);
    const int before = mListener->Count(P(MM::PARAM_MAIN_PAN + 0));
    Tick();
    EXPECT_EQ(Mixer().GetMixChannel(0).mFader.mCurrent, -9216);
    EXPECT_EQ(mListener->Count(P(MM::PARAM_MAIN_PAN + 0)), before + 1) << "each pan step is reported";
    // Runs four ticks beyond the end of the ramp, so the values must also stay at their targets.
    Ticks(8);
    EXPECT_EQ(Mixer().GetMixChannel(0).mFader.mCurrent, 0);
    EXPECT_EQ(Mixer().GetMixChannel(0).mMainPan.mCurrent, 0);
    EXPECT_EQ(LastWord(P(MM::PARAM_MAIN_PAN + 0)), 0);
    EXPECT_EQ(Gain(0, 6), 0) << "hard left at 0 dB";
}
} // namespace
