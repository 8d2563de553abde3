#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Effects/FXCodeImages.h"
#include "FXFixture.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
ULONG E(UWORD equate)
{
    return cMardoDSPs::GetEquateValue(equate);
}

class FXDriverTest : public cFXFixture
{
};
} // namespace

// Unit 5 runs in slot B of DSP 14: every word it writes lands at the equates of that slot.
TEST_F(FXDriverTest, Unit5WritesAtTheEquatesOfSlotBOnDSP14)
{
    MakeUnits(0, 5);
    const int dsp = 14;
    EXPECT_EQ(Driver(5).GetDSP(), DSP(dsp));
    // Construction: disabled (wet off, dry at unity); the 12 PEQ bands, band 11 last, through the mailbox.
    EXPECT_EQ(DSPY(dsp, E(169)), 0u);
    EXPECT_EQ(DSPY(dsp, E(170)), 0x7FFFFFu);
    EXPECT_EQ(DSPX(dsp, E(206)), E(192) + 5 * 11);

    // A load of "Bypass" (image 1, routine 1).
    mBoard.SetDSPMemory(dsp, cBoardSimulator::eMemory::MEMORY_X, static_cast<std::uint16_t>(E(15)), 0x1234);
    mBoard.SetDSPMemory(dsp, cBoardSimulator::eMemory::MEMORY_Y, static_cast<std::uint16_t>(E(190) + 3), 0x1234);
    mBoard.SetDSPMemory(dsp, cBoardSimulator::eMemory::MEMORY_X, static_cast<std::uint16_t>(E(192) + 191), 0x1234);
    mBoard.SetDSPMemory(dsp, cBoardSimulator::eMemory::MEMORY_X, static_cast<std::uint16_t>(E(192) + 192), 0x1234);
    Send(Unit(5), M_ALL_SET_CURRENT_STORE, StatusBytes(2, IFX_PROG_BYPASS, "Bypass", {}));
    TickOnce();
    EXPECT_EQ(DSPY(dsp, E(157)), 0u); // muted
    Ticks(3);
    EXPECT_EQ(DSPX(dsp, E(111)), 1u);   // slot B's run bit cleared, slot A's kept
    EXPECT_EQ(DSPX(dsp, E(29)), E(308)); // the program start word at the first delay memory
    EXPECT_EQ(DSPY(dsp, E(190) + 3), 0u);
    EXPECT_EQ(DSPX(dsp, E(192) + 191), 0u);
    EXPECT_EQ(DSPX(dsp, E(192) + 192), 0x1234u); // the cleared length ends there
    Ticks(2);
    EXPECT_EQ(DSPP(dsp, E(13)), cFXCodeImages::Image(1)[0]);
    EXPECT_EQ(DSPP(dsp, E(13) + 1023), cFXCodeImages::Image(1)[1023]);
    EXPECT_EQ(DSPX(dsp, E(15)), 0u); // routine 1 resets the program
    EXPECT_EQ(DSPY(dsp, E(157)), 0x7FFFFFu);
    EXPECT_EQ(DSPX(dsp, E(111)), 3u);

    // The standard pointer table of slot B.
    Driver(5).WriteStandardPointerTable();
    FlushDSP();
    EXPECT_EQ(DSPX(dsp, E(114)), 1u);
    EXPECT_EQ(DSPX(dsp, E(114) + 1), E(192));
    const UWORD kBuffers[7] = {297, 298, 299, 210, 212, 302, 303};
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(DSPX(dsp, E(114) + 2 + i), E(kBuffers[i])) << i;
    }
    EXPECT_EQ(DSPX(dsp, E(114) + 12), 0u);
    // The areas the conversions write by letter.
    Driver(5).WriteY(FX_AREA_P, 21, 0x12345);
    Driver(5).WriteY(FX_AREA_K, 3, 0x54321);
    FlushDSP();
    EXPECT_EQ(DSPY(dsp, E(116) + 21), 0x12345u);
    EXPECT_EQ(DSPY(dsp, E(151) + 3), 0x54321u);
    EXPECT_EQ(Driver(5).Address(FX_AREA_E2), E(309));
}

TEST_F(FXDriverTest, DisablingWritesWetOffAndDryAtUnityEnablingTheStoredLaw)
{
    MakeUnits(0, 0);
    SendWord(Unit(0), 0x1062, 0);
    Driver(0).SetDisabled(false);
    FlushDSP();
    EXPECT_EQ(Y(0, FX_AREA_WET), 0x7FFFFFu);
    EXPECT_EQ(Y(0, FX_AREA_DRY), 0u);
    Driver(0).SetDisabled(true);
    FlushDSP();
    EXPECT_EQ(Y(0, FX_AREA_WET), 0u);
    EXPECT_EQ(Y(0, FX_AREA_DRY), 0x7FFFFFu);
}

TEST_F(FXDriverTest, AUnitWithoutItsDSPWritesNothing)
{
    cLogCapture log;
    cFXManagerDriver driver(nullptr, 3, mTapTempo.get(), mSRAM.get());
    EXPECT_EQ(log.Count("FX Manager 04: no DSP, nothing will be written"), 1);
    driver.StopSlot();
    driver.WriteCodeImage(40);
    EXPECT_EQ(driver.ReadRunFlags(), 0u);
}
