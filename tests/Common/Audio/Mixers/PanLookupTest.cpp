/*
 * Checks the pan and balance laws at their ends, centre and edges, and that a position past the
 * end leaves the caller's gains alone. Valid positions run from 0 to 74.
 */
#include "Common/Audio/Mixers/PanLookup.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
struct sLawCase
{
    bool mBalance;
    UBYTE mPosition;
    GAIN mLeft;
    GAIN mRight;
};

class PanLookupTest : public ::testing::TestWithParam<sLawCase>
{
};

TEST_P(PanLookupTest, GivesTheLawsGains)
{
    const sLawCase& c = GetParam();
    cPanLookup lookup;
    // No expected gain is 1, so an output the lookup fails to write is caught.
    GAIN left = 1;
    GAIN right = 1;
    if (c.mBalance)
    {
        lookup.GetBalanceGains(left, right, c.mPosition);
    }
    else
    {
        lookup.GetPanGains(left, right, c.mPosition);
    }
    EXPECT_EQ(left, c.mLeft);
    EXPECT_EQ(right, c.mRight);
}

// Pan is 4 dB down on both sides (-1024 / 256) across the centre, 36 to 38. Balance is flat from
// 35 to 39, and one step further lowers one side by 85.
INSTANTIATE_TEST_SUITE_P(Positions, PanLookupTest,
                         ::testing::Values(sLawCase{false, 0, 0, -32767}, sLawCase{false, 36, -1024, -1024},
                                           sLawCase{false, 37, -1024, -1024}, sLawCase{false, 38, -1024, -1024},
                                           sLawCase{false, 72, -7202, -12}, sLawCase{false, 74, -32767, 0},
                                           sLawCase{true, 35, 0, 0}, sLawCase{true, 39, 0, 0},
                                           sLawCase{true, 40, -85, 0}, sLawCase{true, 34, 0, -85},
                                           sLawCase{true, 74, -32767, 0}, sLawCase{true, 0, 0, -32767}));

TEST(PanLookupRange, PositionPastTheLawIsLoggedAndChangesNothing)
{
    cLogCapture log;
    cPanLookup lookup;
    GAIN left = 5;
    GAIN right = 6;
    // 75 is the first position past the end.
    lookup.GetPanGains(left, right, 75);
    lookup.GetBalanceGains(left, right, 200);
    EXPECT_EQ(left, 5);
    EXPECT_EQ(right, 6);
    EXPECT_EQ(log.Count("Value Out of Range = 75"), 1);
    EXPECT_EQ(log.Count("Value Out of Range = 200"), 1);
}
} // namespace
