/*
 * Sends messages to the send source and side chain selects and checks the X memory words that
 * result on the DSPs. A driver writes its current choice when it is built and again when its
 * select takes a message, so a test flushes the DSP link before it reads a word back. The selects
 * keep their settings in the fixture's SRAM, while the side chain drivers also depend on the mixer
 * configuration and the input stereo links. Drivers are locals of each test and so are gone before
 * the fixture takes the engine down.
 */
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Routing/SendSourceSelect.h"
#include "Common/Audio/Routing/SideChainSelect.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "kit/EngineFixture.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/TestInputConfiguration.h"

#include <memory>

namespace
{
ULONG Equate(UWORD symbol)
{
    // The result serves both as an X memory address to read and as the tap value expected there.
    return cMardoDSPs::GetEquateValue(symbol);
}

class SourceSelectsTest : public cEngineFixture
{
protected:
    void SetUp() override
    {
        cEngineFixture::SetUp();
        mTester = std::make_unique<cRecordingListener>("Select Tester");
    }
    void TearDown() override
    {
        // The tester is made after the engine and goes before it, so it never outlives the engine
        // it sends through.
        mTester.reset();
        cEngineFixture::TearDown();
    }

    void Send(cNetObject* object, UWORD method, const std::vector<UBYTE>& data)
    {
        mTester->Send(object->GetHandle(), method, data);
        // Drain comes first, since handling the message is what causes the DSP writes that
        // FlushDSP then pushes out.
        Drain();
        FlushDSP();
    }
    std::vector<UBYTE> Status(cNetObject* object)
    {
        // Old replies are dropped so that at(0) is the answer to this request; with no answer
        // at(0) throws and the test fails.
        mTester->Clear();
        Send(object, M_ALL_GET_CURRENT_STORE, {});
        const cKivNetMessage reply = mTester->WithMethod(M_REPLY_OK).at(0);
        std::vector<UBYTE> bytes;
        for (UWORD i = 0; i < reply.GetLength(); ++i)
        {
            bytes.push_back(reply.GetUBYTE(i));
        }
        return bytes;
    }
    // Input channel 13's gate key: own index 5 of the block starting at channel 8, on DSP 1.
    std::unique_ptr<cSideChainSelectDriver> GateOfChannel13()
    {
        // Both taps are symbol 66 here, so the tap choice does not alter the address written for a
        // gate.
        return std::make_unique<cSideChainSelectDriver>("Gate side chain source, Input Channel 14", DSP(1), 5, 8,
                                                        MARDO_INPUT_CHANNEL, 233, 66, 66, mSRAM.get(), &mMixer);
    }

    // Drivers get this by address, so changes made in a test reach them without a new pointer.
    sMixerConfigurationSettings mMixer;
    cTestInputConfiguration mInputs;
    std::unique_ptr<cRecordingListener> mTester;
};
} // namespace

TEST_F(SourceSelectsTest, FreshUnitTapsEveryUsedBusAfterTheDelay)
{
    // The bus index picks the symbol: bus 0 uses 240 + 0, bus 29 uses 240 + 29 = 269.
    cSendSourceSelectDriver used("Send Source Select, Mono Group 01 ", 0, mSRAM.get(), false);
    cSendSourceSelectDriver unused("Send Source Select, Unused 30 ", 29, mSRAM.get(), true);
    FlushDSP();
    for (int dsp = 0; dsp < 6; ++dsp)
    {
        EXPECT_EQ(DSPX(dsp, Equate(240)), Equate(62)) << dsp;
        EXPECT_EQ(DSPX(dsp, Equate(269)), 0u) << dsp;
    }
    EXPECT_EQ(DSPX(6, Equate(240)), 0u);
    EXPECT_EQ(used.GetSelect()->GetSource(), SOURCE_POST_DELAY);
    EXPECT_EQ(unused.GetSelect()->GetSource(), SOURCE_POST_DELAY);

    // A change of the unused bus is kept and reported, never written.
    Send(unused.GetSelect(), PARAMETER_BASE, {SOURCE_POST_PEQ});
    // Status is the version, 1, followed by the source.
    EXPECT_EQ(Status(unused.GetSelect()), (std::vector<UBYTE>{1, 4}));
    EXPECT_EQ(DSPX(0, Equate(269)), 0u);
}

TEST_F(SourceSelectsTest, SendSourceFollowsParametersStatusAndRestarts)
{
    {
        cLogCapture log;
        cSendSourceSelectDriver select("Send Source Select, Mono Aux 01 ", 6, mSRAM.get(), false);
        Send(select.GetSelect(), PARAMETER_BASE, {SOURCE_POST_PREAMP});
        EXPECT_EQ(DSPX(5, Equate(246)), Equate(58));
        Send(select.GetSelect(), PARAMETER_BASE, {9});
        EXPECT_EQ(log.Count("Unknown Aux Send Source"), 1);
        // An unknown source falls back to the post-delay tap on the DSP, while the status goes on
        // reporting the 9 it was given.
        EXPECT_EQ(DSPX(5, Equate(246)), Equate(62));
        EXPECT_EQ(Status(select.GetSelect()), (std::vector<UBYTE>{1, 9}));

        Send(select.GetSelect(), M_ALL_SET_CURRENT_STORE, {2, SOURCE_POST_GATE});
        EXPECT_EQ(log.Count("SetStatus - version mismatch"), 1);
        Send(select.GetSelect(), M_ALL_SET_CURRENT_STORE, {1, SOURCE_POST_GATE});
        EXPECT_EQ(DSPX(2, Equate(246)), Equate(68));
    }
    // The stored point is written again at the next start.
    DSP(0)->WriteULONGXMem(Equate(246), 0);
    // The zero must be in DSP memory before the new driver starts, or the last check could pass on
    // the value the first driver left.
    FlushDSP();
    OpenSRAM();
    cSendSourceSelectDriver again("Send Source Select, Mono Aux 01 ", 6, mSRAM.get(), false);
    FlushDSP();
    EXPECT_EQ(DSPX(0, Equate(246)), Equate(68));
}

TEST_F(SourceSelectsTest, GateKeyFollowsTheInputStereoLink)
{
    std::unique_ptr<cSideChainSelectDriver> gate = GateOfChannel13();
    FlushDSP();
    // Each channel has two words, so own index 5 lands at offsets 2 * 5 = 10 and 11.
    EXPECT_EQ(DSPX(1, Equate(233) + 10), Equate(66) + 5);
    EXPECT_EQ(DSPX(1, Equate(233) + 11), Equate(66) + 5);

    mInputs.mSettings.mStereoLinked[6] = true; // channels 12 and 13
    // The link flag is set directly, with no message to the select, so the select has to be told
    // to work out its words again.
    gate->GetSelect()->RefreshSource();
    FlushDSP();
    // Linked, the first word takes the even channel of the pair, 12 - 8 = index 4, and the second
    // the odd one, index 5.
    EXPECT_EQ(DSPX(1, Equate(233) + 10), Equate(66) + 4);
    EXPECT_EQ(DSPX(1, Equate(233) + 11), Equate(66) + 5);

    // Keyed from channel 10 (index 2 of the block), which is not linked.
    Send(gate->GetSelect(), PARAMETER_BASE, {2, 0});
    EXPECT_EQ(DSPX(1, Equate(233) + 10), Equate(66) + 2);
    EXPECT_EQ(DSPX(1, Equate(233) + 11), Equate(66) + 2);

    cLogCapture log;
    Send(gate->GetSelect(), PARAMETER_BASE, {9, 0});
    EXPECT_EQ(log.Count("cSideChainSelect::RefreshSource: Out of range source index 9"), 1);
    EXPECT_EQ(DSPX(1, Equate(233) + 10), Equate(66) + 9);
}

TEST_F(SourceSelectsTest, CompressorKeyTapsAfterTheEQOrAfterTheInsert)
{
    cSideChainSelectDriver input("Compressor side chain source, Input Channel 01", DSP(0), 0, 0, MARDO_INPUT_CHANNEL,
                                 234, 67, 59, mSRAM.get(), &mMixer);
    FlushDSP();
    EXPECT_EQ(DSPX(0, Equate(234)), Equate(59)); // default: the alternate tap, after the parametric EQ
    // Source 255 means the own channel; the second byte 0 picks the main tap, symbol 67, in place
    // of the alternate one.
    Send(input.GetSelect(), PARAMETER_BASE, {255, 0});
    EXPECT_EQ(DSPX(0, Equate(234)), Equate(67));
    EXPECT_EQ(Status(input.GetSelect()), (std::vector<UBYTE>{1, 255, 0}));

    // A mix channel's key: mix channel 5 is the right side of a stereo group (MG 2, SG 2).
    mMixer.mMonoGroups = 2;
    // Mix channels 0-1 are then mono groups and 2-3 and 4-5 stereo pairs. In the block starting at
    // 4, channel 5 has own index 1, so its words are at offsets 2 and 3 and take indexes 0 and 1.
    mMixer.mStereoGroups = 2;
    mMixer.mMainMixMode = MAIN_MIX_LR;
    cSideChainSelectDriver mix("Compressor side chain source, Mix Channel 06", DSP(7), 1, 4, MARDO_MIX_CHANNEL, 234, 80,
                               80, mSRAM.get(), &mMixer);
    FlushDSP();
    EXPECT_EQ(DSPX(7, Equate(234) + 2), Equate(80) + 0);
    EXPECT_EQ(DSPX(7, Equate(234) + 3), Equate(80) + 1);
}

TEST_F(SourceSelectsTest, RecallLeavesSafeSelectsAlone)
{
    std::unique_ptr<cSideChainSelectDriver> gate = GateOfChannel13();
    cSendSourceSelectDriver send("Send Source Select, Mono Group 01 ", 0, mSRAM.get(), false);
    gate->GetSelect()->SetRecallFilter(true);
    send.GetSelect()->SetRecallFilter(true);
    // The bytes are version 1, source 3 and tap 0, all valid, so only the filter can hold them
    // back.
    Send(gate->GetSelect(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {1, 3, 0});
    Send(send.GetSelect(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {1, 1});
    EXPECT_EQ(gate->GetSelect()->GetSource(), 255);
    EXPECT_EQ(send.GetSelect()->GetSource(), SOURCE_POST_DELAY);

    // The scene-safe flag does the same and is kept in battery-backed memory; a status set still applies.
    gate->GetSelect()->SetRecallFilter(false);
    // The recall filter is off by now, so this flag alone has to stop the recall.
    gate->GetSelect()->SetSceneSafe(true);
    Send(gate->GetSelect(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, {1, 3, 0});
    EXPECT_EQ(gate->GetSelect()->GetSource(), 255);
    Send(gate->GetSelect(), M_ALL_SET_CURRENT_STORE, {1, 3, 0});
    EXPECT_EQ(gate->GetSelect()->GetSource(), 3);
    EXPECT_FALSE(gate->GetSelect()->IsAlternateTap());

    // A reset clears the flags and keys from the own channel again.
    gate->GetSelect()->Reset();
    EXPECT_FALSE(gate->GetSelect()->IsSceneSafe());
    EXPECT_EQ(gate->GetSelect()->GetSource(), 255);
    EXPECT_TRUE(gate->GetSelect()->IsAlternateTap());
}
