/*
 * Checks the gain and plain ramps from their start to their last value. A test sets the ramp
 * length in its own engine context, fills in current and target, calls StartGainRamp or StartRamp
 * to work out the step, and lets Run advance until the target is reached. The ramp length must be
 * set before the start, because the step is derived from it.
 */
#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Audio/Engine/GainRamp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class GainRampTest : public ::testing::Test
{
protected:

    // Runs a started ramp to its end with one of the step operations; returns every value it passed through.
    static std::vector<SWORD> Run(sGainRamp& ramp, void (*step)(sGainRamp&))
    {
        std::vector<SWORD> values;
        // The limit ends a ramp that fails to arrive, so the test fails instead of hanging.
        for (int limit = 100000; ramp.mCurrent != ramp.mTarget && limit > 0; --limit)
        {
            step(ramp);
            values.push_back(ramp.mCurrent);
        }
        return values;
    }
    static std::vector<SWORD> RunGain(sGainRamp& ramp) { return Run(ramp, StepGainRamp); }
    static std::vector<SWORD> RunUnsigned(sGainRamp& ramp) { return Run(ramp, StepUnsignedRamp); }

    // A fresh engine context per test: the ramp length starts at 0.
    cEngineContext mContext;
    // Declared after mContext, so it is destroyed first and the context is uninstalled while it
    // still exists.
    cInstalledEngineContext mInstalledContext{mContext};
};
} // namespace

TEST_F(GainRampTest, FromOffStartsAtTheFloorAndRisesInEvenSteps)
{
    mContext.SetRampLengthTicks(100);
    sGainRamp ramp{GAIN_OFF, 0, 0};
    StartGainRamp(ramp);
    EXPECT_EQ(ramp.mCurrent, kGainRampFloor);
    EXPECT_EQ(ramp.mCurrent, -18432);
    // The distance is divided before it is multiplied: 18432 / 100 = 184, times 4 is 736.
    // Multiplying first would give 737.
    EXPECT_EQ(ramp.mStep, 736);
    const std::vector<SWORD> values = RunGain(ramp);
    ASSERT_EQ(values.size(), 26u); // 25 full steps reach -32, the 26th lands on 0 exactly
    EXPECT_EQ(values[0], -18432 + 736);
    EXPECT_EQ(values[24], -32);
    EXPECT_EQ(values.back(), 0);
}

TEST_F(GainRampTest, TowardOffHeadsForTheFloorThenEndsAtOffExactly)
{
    mContext.SetRampLengthTicks(50);
    sGainRamp ramp{0, GAIN_OFF, 0};
    StartGainRamp(ramp);
    EXPECT_EQ(ramp.mStep, -1472);
    const std::vector<SWORD> values = RunGain(ramp);
    ASSERT_EQ(values.size(), 13u);
    // Twelve steps of 1472 reach -17664. The next would pass the floor at -18432, so it goes to
    // off instead.
    EXPECT_EQ(values[11], -17664);
    EXPECT_EQ(values.back(), GAIN_OFF);
}

TEST_F(GainRampTest, StepsAreNeverZeroAndNeverPassTheTarget)
{
    mContext.SetRampLengthTicks(250);
    sGainRamp small{100, 103, 0};
    StartGainRamp(small);
    // 3 / 250 is 0 in whole numbers; a step of 0 would never arrive, so it becomes 1 in the
    // direction of the target.
    EXPECT_EQ(small.mStep, 1);
    sGainRamp down{103, 100, 0};
    StartRamp(down);
    EXPECT_EQ(down.mStep, -1);

    mContext.SetRampLengthTicks(3);
    sGainRamp up{-1000, 0, 0};
    StartGainRamp(up);
    EXPECT_EQ(up.mStep, 1332);
    EXPECT_EQ(RunGain(up), std::vector<SWORD>{0});

    // Below the floor but not off: the ramp stops at the target and never turns off.
    mContext.SetRampLengthTicks(10);
    sGainRamp deep{0, -20000, 0};
    StartGainRamp(deep);
    EXPECT_EQ(RunGain(deep), (std::vector<SWORD>{-8000, -16000, -20000}));

    sGainRamp idle{-600, -600, 77};
    StartGainRamp(idle);
    // The old step of 77 must be cleared when there is nothing to ramp.
    EXPECT_EQ(idle.mStep, 0);
}

TEST_F(GainRampTest, ShortCrossfadeOverALargeDistanceMovesTheRightWay)
{
    // One tick from -16000 to 0: (16000 / 1) x 4 does not fit 16 bits. The step must still rise.
    mContext.SetRampLengthTicks(1);
    sGainRamp up{-16000, 0, 0};
    StartGainRamp(up);
    // 16000 x 4 = 64000 would read as -1536 in 16 signed bits and send the ramp downwards.
    EXPECT_GT(up.mStep, 0);
    EXPECT_EQ(RunGain(up), std::vector<SWORD>{0});

    sGainRamp down{0, -16000, 0};
    StartGainRamp(down);
    EXPECT_LT(down.mStep, 0);
    EXPECT_EQ(RunGain(down), std::vector<SWORD>{-16000});

    sGainRamp pan{0x0100, 0x7F00, 0};
    StartRamp(pan);
    EXPECT_GT(pan.mStep, 0);
    EXPECT_EQ(RunUnsigned(pan), std::vector<SWORD>{0x7F00});
}

TEST_F(GainRampTest, UnsignedRampEndsExactlyOnItsTarget)
{
    mContext.SetRampLengthTicks(4);
    sGainRamp left{10, 0, 0};
    StartRamp(left);
    // 10 / 4 = 2, times 4 is 8: the ramp goes to 2, and the next step is cut short at 0.
    EXPECT_EQ(left.mStep, -8);
    EXPECT_EQ(RunUnsigned(left), (std::vector<SWORD>{2, 0}));

    sGainRamp right{0x3000, 0x7FFF, 0};
    StartRamp(right);
    // The step is 20476, so the first advance reaches 32764 and the second must stop at 32767, the
    // 16-bit maximum.
    const std::vector<SWORD> values = RunUnsigned(right);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(values.back(), 0x7FFF);
}

TEST_F(GainRampTest, WithoutACrossfadeTheNextAdvanceLandsOnTheTarget)
{
    // A length of 0 must not be used as a divisor; the ramp completes in one advance.
    mContext.SetRampLengthTicks(0);
    sGainRamp up{GAIN_OFF, 256, 0};
    StartGainRamp(up);
    EXPECT_EQ(RunGain(up), std::vector<SWORD>{256});
    sGainRamp down{256, GAIN_OFF, 0};
    StartGainRamp(down);
    EXPECT_EQ(RunGain(down), std::vector<SWORD>{GAIN_OFF});
}
