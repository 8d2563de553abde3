/*
 * Runs the start-up of a DSP board against a simulator. The constructor of cMardoDSPs loads the
 * FPGA, boots the 16 DSPs and writes their first data, and GetStatus tells how that ended. A test
 * therefore sets up any fault in the board before it builds the object, and afterwards checks the
 * status, log lines, pin changes and memories. The pauses and the INIT limit are static settings
 * that outlive a test, so the fixture saves them and puts them back.
 */
#include "BoardTestSupport.h"
#include "Common/Audio/BoardLink/DSPBoardImages.h"
#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/DSPTable.h"
#include "Common/Audio/BoardLink/FPGALoader.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "kit/LogCapture.h"
#include "kit/SimulatedBoard.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using sPinChange = cBoardSimulator::sPinChange;
constexpr auto X = cSimulatedDSPChain::MEMORY_X;
constexpr auto Y = cSimulatedDSPChain::MEMORY_Y;
constexpr auto P = cSimulatedDSPChain::MEMORY_P;

// The value of an equate by its index. Expectations built on it follow the equate table and need
// no fixed addresses.
ULONG E(int index)
{
    return cMardoDSPs::GetEquateValue(static_cast<UWORD>(index));
}

std::uint16_t A(ULONG address)
{
    return static_cast<std::uint16_t>(address);
}

// A DSP board simulator and its manager, with the start-up's pauses and the INIT wait cut short, and a
// fresh DSP table installed for the start-up to fill.
class DSPStartup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved ahead of the steps that can fail, because gtest runs TearDown after a failed SetUp
        // too, and TearDown restores these values.
        mPreviousTimings = cMardoDSPs::GetTimings();
        mPreviousInitLimit = cFPGALoader::GetInitWaitLimitMs();
        cMardoDSPs::SetTimings(sDSPStartupTimings{0, 0, 0, 0, 0, 0});
        cFPGALoader::SetInitWaitLimitMs(20);
        mManager = std::make_unique<cUSBManager>("/dev/kiv_usb_dsp");
        ASSERT_FALSE(mManager->IsFailed());
    }
    void TearDown() override
    {
        mManager.reset();
        cMardoDSPs::SetTimings(mPreviousTimings);
        cFPGALoader::SetInitWaitLimitMs(mPreviousInitLimit);
    }

    // Searches the whole history of changes, since the present level would not show a pin that was
    // set and then cleared.
    bool PinEverSet(UBYTE pin, bool level) const
    {
        for (const sPinChange& change : mBoard.PinChanges())
        {
            if (change.mPin == pin && change.mLevel == level)
            {
                return true;
            }
        }
        return false;
    }

    cDSPTable mTable;
    // Declared after mTable, which it refers to: members are destroyed in reverse, so the table is
    // still there when this one goes.
    cInstalledDSPTable mInstalledTable{mTable};
    cSimulatedBoard mBoard;
    std::unique_ptr<cUSBManager> mManager;
    sDSPStartupTimings mPreviousTimings;
    int mPreviousInitLimit = 0;
};

// The length is passed because image data may contain zero bytes, and without a length QByteArray
// would stop at the first of them.
QByteArray FPGAImageBytes(UBYTE variant)
{
    return QByteArray(reinterpret_cast<const char*>(cDSPBoardImages::FPGAImage(variant)),
                      static_cast<int>(cDSPBoardImages::kFPGAImageLength));
}
} // namespace

TEST_F(DSPStartup, LoadsTheFPGAAndEveryDSP)
{
    cLogCapture log;
    auto dsps = std::make_unique<cMardoDSPs>(mManager.get());
    EXPECT_EQ(dsps->GetStatus(), cMardoDSPs::STATUS_OK);
    EXPECT_EQ(log.Size(), 0u);
    EXPECT_EQ(cMardoDSPs::Instance(), dsps.get());

    const std::vector<sPinChange> pins = {
        {12, false}, {14, false}, {13, false}, {10, false}, {11, false}, // outputs low
        {5, false},  {5, true},                                          // FPGA PROG pulse
        {9, true},                                                       // line 9
        {15, false}, {15, true},                                         // DSP reset
        {10, true},                                                      // loaded
    };
    // The whole history is compared, so an additional change or another order fails as well.
    EXPECT_EQ(mBoard.PinChanges(), pins);
    EXPECT_TRUE(mBoard.FPGAConfigured());
    EXPECT_EQ(mBoard.FPGAImage(), FPGAImageBytes(cDSPBoardImages::kVariantH));

    for (int d = 0; d < 16; ++d)
    {
        SCOPED_TRACE(d);
        ASSERT_NE(cDSPM5637x::GetDSP(static_cast<UBYTE>(d)), nullptr);
        EXPECT_EQ(mBoard.DSPBootCount(d), 1);
        const int group = cDSPBoardImages::GroupOfDSP(static_cast<UBYTE>(d));
        const ULONG* code = cDSPBoardImages::CodeImage(group);
        const ULONG* initial = cDSPBoardImages::InitialData(group);
        for (std::uint16_t i = 0; i < 4096; i += 61)
        {
            ASSERT_EQ(mBoard.DSPMemory(d, P, i), code[i]);
        }
        // The initial data are 256 words: the first 128 go to X from 0 on, the others to Y from 11
        // on, so word 128 is at Y:11. X:92 is the exception and must hold 57 in place of its
        // initial word.
        for (std::uint16_t i = 0; i < 128; ++i)
        {
            ASSERT_EQ(mBoard.DSPMemory(d, X, i), i == 92 ? 57u : initial[i]) << i;
            ASSERT_EQ(mBoard.DSPMemory(d, Y, static_cast<std::uint16_t>(11 + i)), initial[128 + i]) << i;
        }
        EXPECT_EQ(mBoard.DSPMemory(d, Y, 300), 0x555555u);
    }

    // A sample of the initial writes of each DSP group.
    EXPECT_EQ(mBoard.DSPMemory(2, X, A(E(236) + 7)), E(68) + 7);
    EXPECT_EQ(mBoard.DSPMemory(2, X, A(E(238))), E(318));
    // Here the index moves on and each entry is an equate of its own, E(326 + 7). The first check
    // of DSP 2 above adds 7 to the value of a single equate, E(68) + 7.
    EXPECT_EQ(mBoard.DSPMemory(3, X, A(E(238) + 7)), E(326 + 7));
    EXPECT_EQ(mBoard.DSPMemory(5, X, A(E(240) + 31)), E(62));
    // Eight strides of E(253) go with seven steps of E(247), so the values start from E(246) one
    // stride in. That first place is the one checked for DSP 11 below.
    EXPECT_EQ(mBoard.DSPMemory(0, Y, A(E(250) - 1 + 8 * E(253))), E(246) + 7 * E(247));
    EXPECT_EQ(mBoard.DSPMemory(8, X, A(E(19))), E(73));
    EXPECT_EQ(mBoard.DSPMemory(7, X, A(E(19))), E(74));
    EXPECT_EQ(mBoard.DSPMemory(10, Y, A(E(136) + 7)), 0x7FFFFFu);
    EXPECT_EQ(mBoard.DSPMemory(11, Y, A(E(250) - 1 + E(253))), 0u); // DSP 11 takes no tap table
    EXPECT_EQ(mBoard.DSPMemory(11, X, A(E(238) + 3)), E(333));
    // The RTA bands: half c, half b, minus half a, 0, half a, as truncated 24-bit fractions.
    const ULONG firstBand[] = {0xC00EC9, 0x7FF11A, 0xFFF89C, 0, 0x000764};
    // Negative words are two's complement in 24 bits: 0x1000000 - 0x13D50C = 0xEC2AF4. Because the
    // fractions are cut toward zero, the third and fifth words are exact opposites; rounding down
    // would leave them one apart.
    const ULONG lastBand[] = {0xE7AA19, 0xB35D42, 0xEC2AF4, 0, 0x13D50C};
    for (std::uint16_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(mBoard.DSPMemory(11, Y, A(E(194) + i)), firstBand[i]);
        // A band takes five words, so offset 150 is band 30 counted from 0, the last of 31.
        EXPECT_EQ(mBoard.DSPMemory(11, Y, A(E(194) + 150 + i)), lastBand[i]);
    }
    EXPECT_EQ(mBoard.DSPMemory(12, X, A(E(112))), E(96));
    EXPECT_EQ(mBoard.DSPMemory(13, X, A(E(112))), E(96) + 8);
    EXPECT_EQ(mBoard.DSPMemory(15, X, A(E(27) + 13)), E(303));
    EXPECT_EQ(mBoard.DSPMemory(14, Y, A(E(118))), 0x7C28F5u);
    EXPECT_EQ(mBoard.DSPMemory(14, Y, A(E(119) + 14)), 0x7FFFFFu);

    // The start-up leaves pins 12, 13 and 14 low. EnableEngine raises them, pin 12 last.
    dsps->EnableEngine();
    std::vector<sPinChange> changes = mBoard.PinChanges();
    const std::vector<sPinChange> enable = {{14, true}, {13, true}, {12, true}};
    EXPECT_EQ(std::vector<sPinChange>(changes.end() - 3, changes.end()), enable);

    // The manager outlives the object, so destruction has to take back what the start-up left
    // behind: pin 12, the DSP table entries, the instance pointer and the drivers registered with
    // the manager.
    dsps.reset();
    EXPECT_FALSE(mBoard.PortPin(12));
    EXPECT_EQ(cDSPM5637x::GetDSP(0), nullptr);
    EXPECT_EQ(cMardoDSPs::Instance(), nullptr);
    EXPECT_EQ(mManager->GetDriverCount(), 0);
}

TEST_F(DSPStartup, BoardVariantChoosesTheFPGAImage)
{
    struct sCase
    {
        UBYTE mVariant;
        bool mImageSent;
    };
    // A variant without an image is no failure: for 0x5A no frame 0x03 goes out and the status is
    // still STATUS_OK.
    const sCase cases[] = {{0x48, true}, {0x49, true}, {0x5A, false}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mVariant);
        cSimulatedBoard board;
        // Set before the cMardoDSPs is built, because its constructor already picks the image.
        board.SetBoardVariant(c.mVariant);
        cUSBManager manager("/dev/kiv_usb_dsp");
        cMardoDSPs dsps(&manager);
        EXPECT_EQ(dsps.GetStatus(), cMardoDSPs::STATUS_OK);
        EXPECT_EQ(board.FPGAImage(), c.mImageSent ? FPGAImageBytes(c.mVariant) : QByteArray());
        EXPECT_EQ(board.FrameCount(0x03) > 0, c.mImageSent);
    }
}

TEST_F(DSPStartup, FPGAThatNeverFinishesGivesStatus4)
{
    mBoard.SetFPGAConfigurationFails(true);
    cLogCapture log;
    cMardoDSPs dsps(mManager.get());
    EXPECT_EQ(dsps.GetStatus(), cMardoDSPs::STATUS_FPGA_FAILED);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the line and ignores what follows the tab.
    EXPECT_EQ(lines[0].rfind("ERROR: FPGA - programming failed\t", 0), 0u);
    EXPECT_EQ(lines[1].rfind("ERROR: Vk FPGA Programming failed\t", 0), 0u);
    EXPECT_EQ(cDSPM5637x::GetDSP(0), nullptr);
    EXPECT_EQ(dsps.GetDSPDriver(), nullptr);
    // In a good start-up pin 9 rises right after the FPGA is programmed, so a pin 9 that was never
    // high shows that the start-up ended there.
    EXPECT_FALSE(PinEverSet(9, true));
}

TEST_F(DSPStartup, FPGAInitThatNeverRisesGivesStatus4WithinTheBound)
{
    mBoard.SetFPGAInitStuck(true);
    cLogCapture log;
    QElapsedTimer timer;
    timer.start();
    cMardoDSPs dsps(mManager.get());
    // SetUp cut the INIT wait to 20 ms; the bound of 2000 leaves ample room for a slow machine.
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_EQ(dsps.GetStatus(), cMardoDSPs::STATUS_FPGA_FAILED);
    EXPECT_EQ(log.Count("ERROR: FPGA - INIT not set\t"), 1);
    EXPECT_EQ(log.Count("ERROR: Vk FPGA Programming failed\t"), 1);
}

TEST_F(DSPStartup, DSPThatFailsOnceIsLoadedOnTheSecondAttempt)
{
    mBoard.FailDSPBoots(4, 1);
    cLogCapture log;
    cMardoDSPs dsps(mManager.get());
    EXPECT_EQ(dsps.GetStatus(), cMardoDSPs::STATUS_OK);
    EXPECT_EQ(log.Count("ERROR: DSP PLL 1\t"), 1);
    EXPECT_EQ(log.Size(), 1u);
    EXPECT_EQ(mBoard.DSPBootCount(4), 2);
    // DSP 0 started the first time and is loaded again all the same: a new attempt repeats the
    // load for more than the DSP that failed.
    EXPECT_EQ(mBoard.DSPBootCount(0), 2);
    EXPECT_TRUE(mBoard.PortPin(10));
}

TEST_F(DSPStartup, DSPsThatNeverRunGiveStatus6AfterFiveAttempts)
{
    // Five failures use up the five attempts. A sixth boot would succeed, so one attempt too many
    // would show in the count and in the status.
    mBoard.FailDSPBoots(9, 5);
    cLogCapture log;
    cMardoDSPs dsps(mManager.get());
    EXPECT_EQ(dsps.GetStatus(), cMardoDSPs::STATUS_DSP_FAILED);
    EXPECT_EQ(log.Count("ERROR: DSP Programming failed\t"), 1);
    EXPECT_EQ(mBoard.DSPBootCount(9), 5);
    EXPECT_FALSE(PinEverSet(10, true));
    // The DSP objects stay for the engine root to tear down.
    EXPECT_NE(cDSPM5637x::GetDSP(9), nullptr);
}

TEST_F(DSPStartup, BoardThatFallsSilentEndsInAFailureStatus)
{
    // The board falls silent after SetUp, so the manager opened normally and the start-up alone
    // meets the silence. The status expected is the one for the DSPs, not the one for the FPGA.
    mBoard.SetSilent(true);
    QElapsedTimer timer;
    timer.start();
    cMardoDSPs dsps(mManager.get());
    EXPECT_EQ(dsps.GetStatus(), cMardoDSPs::STATUS_DSP_FAILED);
    EXPECT_LT(timer.elapsed(), 10000);
}

TEST_F(DSPStartup, DSPsGoIntoTheTableTheyAreGivenAndLeaveItOnDestruction)
{
    cDSPTable engineTable;
    {
        // The inner block ends the life of dsps before that of engineTable, so that the table can
        // be looked at after the destructor has run.
        cMardoDSPs dsps(mManager.get(), &engineTable);
        ASSERT_EQ(dsps.GetStatus(), cMardoDSPs::STATUS_OK);
        for (int d = 0; d < cDSPM5637x::kDSPCount; ++d)
        {
            ASSERT_NE(engineTable.Get(static_cast<UBYTE>(d)), nullptr) << d;
            EXPECT_EQ(engineTable.Get(static_cast<UBYTE>(d))->GetDSPNumber(), d);
        }
        EXPECT_EQ(cDSPM5637x::GetDSP(0), nullptr) << "the installed table is not the one given";
    }
    for (int d = 0; d < cDSPM5637x::kDSPCount; ++d)
    {
        EXPECT_EQ(engineTable.Get(static_cast<UBYTE>(d)), nullptr) << d;
    }
}
