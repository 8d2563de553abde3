#include "Common/Audio/IO/MardoMeteringDriver.h"
#include "Common/Audio/IO/MardoMeteringSources.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "kit/EngineMeterWords.h"
#include "kit/LogCapture.h"
#include "MeteringRepeaterFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using cRepeater = cMardoMeteringRepeater;

class MeteringRepeaterTest : public cMeteringRepeaterFixture
{
};
} // namespace

// The engine's sources reach the repeater through the application's links: an engine meter comes out as the
// repeater's parameter of that meter point, with its level; with every parameter linked one cycle sends 384
// input meters, 88 + 80 + 80 + 56 + 80 mix and FX meters, 62 analyser bands, the peak band, the summary, 64 + 1
// FX unit meters, the two blocks passed on and the two end-of-cycle messages: 901.
TEST_F(MeteringRepeaterTest, AnEngineCycleRepublishesEveryMeterOnce)
{
    int dsp = 0;
    int word = 0;
    ASSERT_TRUE(FindMeterWord(5, &dsp, &word));
    mBoard->SetMeterWord(dsp, word, 0x100000);
    ListenToEverything();

    EngineCycle();

    auto* sources = static_cast<cMardoMeteringSources*>(
        Router()->FindObject(ObjectName(OBJECT_METERING_SOURCES)));
    ASSERT_NE(sources, nullptr);
    ASSERT_EQ(sources->GetLevel(5), -1531);
    EXPECT_EQ(Levels(0x100D + 5), std::vector<GAIN>{-1531});
    EXPECT_EQ(Bytes(0x100D + 5, 2), std::vector<int>{0});
    EXPECT_EQ(mMeters->Count(0x1459), 1);
    EXPECT_EQ(Levels(0x1458), std::vector<GAIN>{GAIN_OFF});
    EXPECT_EQ(Bytes(0x1458, 2), std::vector<int>{1});
    // Block 0x1003 feeds only the PAFL meters.
    EXPECT_EQ(mMeters->Count(0x1003), 0);
    const int expected = 4 * 96 + 88 + 80 + 80 + 56 + 80 + 62 + 1 + 1 + 64 + 1 + 2 + 2;
    EXPECT_EQ(static_cast<int>(mMeters->Messages().size()), expected);
    EXPECT_EQ(mRepeater->GetDroppedBlocks(), 0u);

    mMeters->Clear();
    EngineCycle();
    EXPECT_EQ(static_cast<int>(mMeters->Messages().size()), expected);
}

// An indicator lit once is on after that cycle and off exactly ten cycles later: two messages in all. A value
// of -768 does not light it; lighting it again while lit sends nothing more.
TEST_F(MeteringRepeaterTest, APeakIndicatorHoldsForTenCycles)
{
    const UWORD input2 = cRepeater::M_FIRST_INPUT_PEAK + 2;
    Listen({input2, cRepeater::M_FIRST_MIX_PEAK + 3});
    SendBlockWith(0x1000, {{50, -768}});
    EndCycle();
    EXPECT_EQ(mMeters->Count(input2), 0);

    SendBlockWith(0x1000, {{50, -767}}); // input 2 after gate and PEQ
    EndCycle();
    EXPECT_EQ(Bytes(input2, 0), std::vector<int>{1});
    for (int cycle = 2; cycle <= 9; ++cycle)
    {
        EndCycle();
    }
    EXPECT_TRUE(mRepeater->IsPeakLit(input2));
    EndCycle();
    EXPECT_FALSE(mRepeater->IsPeakLit(input2));
    EXPECT_EQ(Bytes(input2, 0), (std::vector<int>{1, 0}));

    // Lit again twice within its hold: one message on, and the hold restarts from the second.
    mMeters->Clear();
    SendBlockWith(0x1006, {{63, 0}}); // mix 3 (63 mod 20)
    EndCycle();
    SendBlockWith(0x1006, {{3, 0}});
    EndCycle();
    for (int cycle = 0; cycle < 9; ++cycle)
    {
        EndCycle();
    }
    EXPECT_EQ(Bytes(cRepeater::M_FIRST_MIX_PEAK + 3, 0), (std::vector<int>{1, 0}));
}

// A listener asking for an indicator's value learns whether it is lit.
TEST_F(MeteringRepeaterTest, ALinkToAnIndicatorLearnsItsState)
{
    SendBlockWith(0x1009, {{16, 0}}); // group 0, position 16: FX return of unit 1
    mMeters->ListenTo(*mRepeater, cRepeater::M_FIRST_FX_RETURN_PEAK + 1, true);
    mMeters->ListenTo(*mRepeater, cRepeater::M_FIRST_FX_RETURN_PEAK, true);
    Drain();
    EXPECT_EQ(Bytes(cRepeater::M_FIRST_FX_RETURN_PEAK + 1, 0), std::vector<int>{1});
    EXPECT_EQ(Bytes(cRepeater::M_FIRST_FX_RETURN_PEAK, 0), std::vector<int>{0});
}

// A history holds the last 300 readings, oldest first: the 301st pushes out the first.
TEST_F(MeteringRepeaterTest, AGainReductionHistoryWrapsAfterThreeHundredReadings)
{
    for (int k = 0; k < 300; ++k)
    {
        SendBlockWith(0x1004, {{3, static_cast<GAIN>(-k)}});
    }
    std::vector<GAIN> history = mRepeater->CopyMeteringCache(0x118D + 3);
    ASSERT_EQ(history.size(), 300u);
    EXPECT_EQ(history.front(), 0);
    EXPECT_EQ(history.back(), -299);

    SendBlockWith(0x1004, {{3, -300}});
    history = mRepeater->CopyMeteringCache(0x118D + 3);
    ASSERT_EQ(history.size(), 300u);
    EXPECT_EQ(history.front(), -1);
    EXPECT_EQ(history.back(), -300);
}

// The histories: 96 for the inputs' gate and compressor gain reduction, then 20 for the mixes' compressor
// (method 0x12E5 + m is history 96 + m; the mix block's first 20 values feed them).
TEST_F(MeteringRepeaterTest, TheMixCompressorHistoriesFollowTheInputOnes)
{
    struct sCase
    {
        UWORD mMethod;
        int mIndex;
    };
    const sCase cases[] = {{0x118D, 0}, {0x11EC, 95}, {0x12E5, 96}, {0x12E5 + 19, 96 + 19}};
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cRepeater::GetMeteringCacheIndex(c.mMethod), c.mIndex) << std::hex << c.mMethod;
    }
    cLogCapture log;
    EXPECT_EQ(cRepeater::GetMeteringCacheIndex(0x12F9), 0);
    EXPECT_EQ(log.Count("Metering Cache does not exist for this MeterPoint!"), 1);

    SendBlockWith(0x1008, {{5, -1000}, {25, -2000}});
    EXPECT_EQ(mRepeater->CopyMeteringCache(0x12E5 + 5), std::vector<GAIN>{-1000});
    EXPECT_EQ(mRepeater->CopyMeteringCache(0x12E5 + 6), std::vector<GAIN>{GAIN_OFF});
}

// A block that finds more than 1000 messages queued in the router is dropped whole and counted; at 1000 it is
// still taken. The indicators age at the end of the cycle all the same.
TEST_F(MeteringRepeaterTest, ABlockIsDroppedWhileMoreThanAThousandMessagesWait)
{
    Listen({0x100D, cRepeater::M_FIRST_INPUT_PEAK, 0x1459});
    SendBlockWith(0x1000, {{0, 0}});
    EndCycle();
    mMeters->Clear();

    cKivNetMessage filler;
    filler.mConnectionId = 0;
    filler.mDestination = mMeters->GetHandle();
    filler.mMethod = 0x1100;
    cKivNetMessage block;
    block.SetLength(2 * 96);
    block.mMethod = 0x1000;
    for (int i = 0; i < 96; ++i)
    {
        block.SetSWORD(GAIN_OFF, 2 * i);
    }
    {
        cRegistryLocker lock;
        for (int i = 0; i < 1000; ++i)
        {
            ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&filler));
        }
        mRepeater->EntrypointMessage(&block);
        EXPECT_EQ(mRepeater->GetDroppedBlocks(), 0u);
        ASSERT_TRUE(Router()->AddMessageToMessageBuffer(&filler));
        mRepeater->EntrypointMessage(&block);
        EXPECT_EQ(mRepeater->GetDroppedBlocks(), 1u);
        cKivNetMessage end;
        end.SetLength(2 * 127);
        end.mMethod = 0x100A;
        mRepeater->EntrypointMessage(&end);
        EXPECT_EQ(mRepeater->GetDroppedBlocks(), 2u);
    }
    Drain();
    // The first block went out, the second did not; the cycle still ended.
    EXPECT_EQ(mMeters->Count(0x100D), 1);
    EXPECT_EQ(mMeters->Count(0x1459), 1);
    // The indicator lit in the first cycle has aged by one more cycle for the dropped end block: 8 cycles left.
    for (int cycle = 0; cycle < 7; ++cycle)
    {
        EndCycle();
    }
    EXPECT_TRUE(mRepeater->IsPeakLit(cRepeater::M_FIRST_INPUT_PEAK));
    EndCycle();
    EXPECT_FALSE(mRepeater->IsPeakLit(cRepeater::M_FIRST_INPUT_PEAK));
}

// The analyser: each band's two sets go out, the larger into the summary; the peak band is the first band with
// the largest value (ties go to the lower band), also when every band is off.
TEST_F(MeteringRepeaterTest, TheAnalyserSummaryKeepsTheFirstOfEqualPeaks)
{
    Listen({cRepeater::M_RTA_SUMMARY, cRepeater::M_RTA_PEAK_BAND, 0x136E + 2, 0x138D + 2, 0x13AD, 0x13ED});
    EndCycle();
    EXPECT_EQ(Bytes(cRepeater::M_RTA_PEAK_BAND, 0), std::vector<int>{0});

    mMeters->Clear();
    SendBlockWith(0x100A, {{2, -3000}, {31 + 2, -2000}, {5, -500}, {31 + 9, -500}, {62, -7}, {126, -9}});
    EXPECT_EQ(Levels(0x136E + 2), std::vector<GAIN>{-3000});
    EXPECT_EQ(Levels(0x138D + 2), std::vector<GAIN>{-2000});
    EXPECT_EQ(Levels(0x13AD), std::vector<GAIN>{-7});
    EXPECT_EQ(Levels(0x13ED), std::vector<GAIN>{-9});
    EXPECT_EQ(Bytes(cRepeater::M_RTA_PEAK_BAND, 0), std::vector<int>{5});
    const std::vector<cKivNetMessage> summary = mMeters->WithMethod(cRepeater::M_RTA_SUMMARY);
    ASSERT_EQ(summary.size(), 1u);
    ASSERT_EQ(summary[0].GetLength(), 63);
    EXPECT_EQ(summary[0].GetSWORD(2 * 2), -2000);
    EXPECT_EQ(summary[0].GetSWORD(2 * 5), -500);
    EXPECT_EQ(summary[0].GetSWORD(2 * 9), -500);
    EXPECT_EQ(summary[0].GetSWORD(2 * 0), GAIN_OFF);
    EXPECT_EQ(summary[0].GetUBYTE(62), 5);
}

// Selecting a stereo input pair for PAFL resets the PAFL meters (flag 1) and clears the PAFL indicators; then
// the meters follow both inputs of the pair, the pair meters taking the larger value.
TEST_F(MeteringRepeaterTest, PAFLMetersFollowASelectedStereoInput)
{
    mRepeater->mStereoPairs = {2};
    Listen({0x13EE, 0x13EF, 0x13F0, 0x13F1, 0x13F2, 0x13F3, 0x13F4, 0x13F9, 0x13FA, cRepeater::M_FIRST_PAFL_PEAK + 2,
            cRepeater::M_FIRST_INPUT_PEAK + 5});
    mMeters->Send(mRepeater->GetHandle(), cRepeater::M_PAFL_SELECTION, {1, 0, 4});
    Drain();
    EXPECT_EQ(Levels(0x13EE), std::vector<GAIN>{0});
    EXPECT_EQ(Levels(0x13F0), std::vector<GAIN>{0});
    EXPECT_EQ(Levels(0x13F2), std::vector<GAIN>{static_cast<GAIN>(0xA000)});
    EXPECT_EQ(Bytes(0x13F2, 2), std::vector<int>{1});

    mMeters->Clear();
    SendBlockWith(0x1001, {{4, -2000}, {5, -700}});
    EXPECT_EQ(Levels(0x13F2), std::vector<GAIN>{-700});
    EXPECT_EQ(Levels(0x13F3), std::vector<GAIN>{-2000});
    EXPECT_EQ(Levels(0x13F4), std::vector<GAIN>{-700});
    SendBlockWith(0x1002, {{4, -100}});
    EndCycle();
    // The pair meter lit the third PAFL indicator; the input block lit the pair's second input.
    EXPECT_EQ(Bytes(cRepeater::M_FIRST_PAFL_PEAK + 2, 0), std::vector<int>{1});
    EXPECT_EQ(Bytes(cRepeater::M_FIRST_INPUT_PEAK + 5, 0), std::vector<int>{1});

    // A mono mix: its stereo-only meters stay silent.
    mMeters->Clear();
    mMeters->Send(mRepeater->GetHandle(), cRepeater::M_PAFL_SELECTION, {2, 0, 3});
    Drain();
    SendBlockWith(0x1006, {{43, -10}, {44, -5}});
    EXPECT_EQ(Levels(0x13F3), std::vector<GAIN>{-10});
    EXPECT_EQ(Levels(0x13F2), (std::vector<GAIN>{static_cast<GAIN>(0xA000), -10}));
    EXPECT_EQ(mMeters->Count(0x13F4), 0);
}

// Short messages are never read past their end: a short block is logged and counted as dropped, a short PAFL
// selection is logged and changes nothing.
TEST_F(MeteringRepeaterTest, ShortMessagesAreRefused)
{
    Listen({0x100D, 0x13EE});
    cLogCapture log;
    SendBlock(0x1000, std::vector<GAIN>(95, 0));
    EXPECT_EQ(mMeters->Count(0x100D), 0);
    EXPECT_EQ(mRepeater->GetDroppedBlocks(), 1u);
    EXPECT_EQ(log.Count("Meter block 0x1000 holds 190 bytes, 192 needed"), 1);
    mMeters->Send(mRepeater->GetHandle(), cRepeater::M_PAFL_SELECTION, {1, 0});
    Drain();
    EXPECT_EQ(mMeters->Count(0x13EE), 0);
    EXPECT_EQ(log.Count("PAFL selection of 2 bytes, 3 needed"), 1);
}

// A screen copies a history on its own thread while blocks arrive on the dispatch side: every copy is whole
// (the readings of one history in the order they came, none torn).
TEST_F(MeteringRepeaterTest, AHistoryIsCopiedWholeWhileBlocksArrive)
{
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread screen([&] {
        while (!done.load())
        {
            const std::vector<GAIN> history = mRepeater->CopyMeteringCache(0x118D + 7);
            for (size_t k = 1; k < history.size(); ++k)
            {
                torn += history[k] != history[k - 1] - 1 ? 1 : 0;
            }
        }
    });
    for (int k = 0; k < 400; ++k)
    {
        SendBlockWith(0x1004, {{7, static_cast<GAIN>(-k)}});
    }
    done = true;
    screen.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(mRepeater->CopyMeteringCache(0x118D + 7).front(), -100);
}
