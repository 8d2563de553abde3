/*
 * Writes words for two DSPs, flushes them and reads them back from the board, then reopens the
 * SRAM image and finds its stored byte again.
 */
#include "kit/EngineFixture.h"

namespace
{
using cEngineFixtureTest = cEngineFixture;
}

TEST_F(cEngineFixtureTest, WordsReachTheBoardAndTheImageSurvivesARestart)
{
    DSP(3)->WriteULONGYMem(0x0123, 0x7EF011);
    DSP(11)->WriteULONGXMem(0x0456, 0x000024);
    FlushDSP();
    EXPECT_EQ(DSPY(3, 0x0123), 0x7EF011u);
    EXPECT_EQ(DSPX(11, 0x0456), 0x000024u);

    auto* region = static_cast<UBYTE*>(mSRAM->AllocateBBSRAM(4));
    region[0] = 0x5A;
    OpenSRAM();
    EXPECT_EQ(static_cast<UBYTE*>(mSRAM->AllocateBBSRAM(4))[0], 0x5A);
}
