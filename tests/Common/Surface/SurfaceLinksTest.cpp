/*
 * Checks that the mono main's meter and peak links are fixed numbers in L R mode but offsets from
 * a base in L C R mode.
 */
#include "Common/Surface/SurfaceLinks.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

TEST(SurfaceLinks, TheMonoMainMeterFollowsTheMainMode)
{
    sMixerConfigurationSettings mixer = TestMixerConfiguration(2, 0, 0, 0, 3, 0, MAIN_MIX_LR);
    EXPECT_EQ(SurfaceLinks::MonoMainMeter(mixer), 0x1458);
    EXPECT_EQ(SurfaceLinks::MonoMainPeak(mixer), 0x1459);
    // L C R: the mono main is mix channel groups + auxes + 2 = 7.
    mixer.mMainMixMode = MAIN_MIX_LCR;
    EXPECT_EQ(SurfaceLinks::MonoMainMeter(mixer), 0x1295 + 7);
    EXPECT_EQ(SurfaceLinks::MonoMainPeak(mixer), 0x142E + 7);
    // Without a main mix the meter keeps the L R number.
    mixer.mMainMixMode = MAIN_MIX_NONE;
    EXPECT_EQ(SurfaceLinks::MonoMainMeter(mixer), 0x1458);
}
