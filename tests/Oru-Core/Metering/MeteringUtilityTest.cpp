#include "Common/Shared/MeteringUtility.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

// The table of meter points: one case per row, the expected method computed from the row's formula.
TEST(MeteringUtility, EveryMeterTypeMapsByItsRow)
{
    struct sCase
    {
        int mType;
        int mNumber;
        int mMethod;
    };
    const sCase cases[] = {
        {1, 0, 0x100D},
        {1, 47, 0x100D + 47},
        {5, 4, 0x100D + 48 * 4 + 4},
        {11, 47, 0x11ED + 47},
        {12, 0, 0x121D},
        {18, 1, 0x121D + 20 * 6 + 1},
        {22, 19, 0x121D + 20 * 10 + 19},
        {23, 19, 0x121D + 20 * 11 + 19},
        {24, 0, 0x130D},
        {29, 0, 0x130D + 5},
        {31, 3, 0x131D + 20 * 1 + 3 * 1},
        {32, 6, 0x131E + 20 * 3},
        {33, 7, 0x131F + 20 * 3 + 3},
        {35, 5, 0x1324 + 20 * 2 + 2},
        {37, 1, 0x1328 + 2},
        {38, 2, 0x132B + 20},
        {40, 7, 0x132F + 20 * 3 + 1},
        {41, 7, 0x13AD + 16 * 3 + 8},
        {48, 0, 0x13AD + 7},
        {49, 30, 0x136E + 30},
        {50, 0, 0x138D},
        {51, 0, 0x13ED},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(MakeMeterPoint(c.mType, c.mNumber).GetParamPoint(), c.mMethod) << c.mType << " " << c.mNumber;
    }
    EXPECT_EQ(cMeteringUtility::GetParamPoint(METER_FX_SEND_LEFT, 3), 0x1334);
    // 0x13AD + 0 + 16 * 3 + 8 * 1 = 0x13E5; the last FX unit meter (type 48, unit 7) is 0x13EC, the end of the
    // 64 the repeater republishes from 0x13AD.
    EXPECT_EQ(cMeteringUtility::GetParamPoint(METER_FX_UNIT_METER_1, 7), 0x13E5);
    EXPECT_EQ(cMeteringUtility::GetParamPoint(METER_FX_UNIT_METER_8, 7), 0x13EC);
    EXPECT_EQ(sMeterPoint().GetParamPoint(), 0);
}

TEST(MeteringUtility, OutOfRangePointsAreLogged)
{
    cLogCapture log;
    EXPECT_EQ(cMeteringUtility::GetParamPoint(METER_MIX_POST_DIGITAL_ATTEN, 20), 0x121D);
    EXPECT_EQ(log.Count("TypeNumber out of range, eMeterType:12,  TypeNumber:20,  Max:20"), 1);
    EXPECT_EQ(cMeteringUtility::GetParamPoint(static_cast<eMeterType>(52), 1), 0);
    EXPECT_EQ(log.Count("TypeNumber out of range, eMeterType:52,  TypeNumber:1,  Max:0"), 1);
    EXPECT_EQ(log.Count("Unhandled eMeterType:52, TypeNumber:1"), 1);
    EXPECT_EQ(cMeteringUtility::GetParamPoint(METER_WEDGE, 1), 0x130D + 2);
    EXPECT_EQ(log.Count("Max:1"), 1);
}

TEST(MeteringUtility, BallisticsStepTowardTheTarget)
{
    struct sCase
    {
        GAIN mCurrent, mTarget, mAttack, mRelease, mNext;
    };
    const sCase cases[] = {
        {-5000, 0, 0x7FFF, -100, 0},           // attack 0x7FFF jumps
        {-5000, 0, 1000, -100, -4000},         // one attack step
        {-500, 0, 1000, -100, 0},              // not past the target
        {0, -5000, 1000, -32767, -5000},       // release -32767 falls at once
        {0, -5000, 1000, -256, -256},          // one release step
        {-32767, -32767, 1000, -256, -32767},  // at the target: stays
        {-32700, -32767, 1000, -256, -32767},  // the sum is formed in 32 bits and held at the target
        {32000, 32767, 1000, -256, 32767},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cMeteringUtility::GetNextMeterValue(c.mCurrent, c.mTarget, c.mAttack, c.mRelease), c.mNext)
            << c.mCurrent << " -> " << c.mTarget;
    }
}
