#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Audio/Engine/GainRamp.h"
#include "kit/TestInputConfiguration.h"

#include <gtest/gtest.h>

// The engine-wide state is reached through the installed context only: an installer puts back the context it
// replaced, and without any context the engine reads as not loaded (no DSPs, no ramps, every pair unlinked).
TEST(EngineContextTest, TheInstalledContextIsTheOneReadAndItsPredecessorComesBack)
{
    ASSERT_EQ(cEngineContext::Installed(), nullptr);
    const cCoeffLookup shortTable(8, static_cast<SWORD>(0x8000));
    cDSPM5637x dsp(3, nullptr);

    cEngineContext outer;
    outer.SetRampLengthTicks(50);
    outer.GetDSPTable().Set(3, &dsp);
    {
        cInstalledEngineContext installOuter(outer);
        cTestInputConfiguration inputs;
        inputs.mSettings.mStereoLinked[1] = true;
        EXPECT_EQ(cDSPM5637x::GetDSP(3), &dsp);
        EXPECT_EQ(RampLengthTicks(), 50);
        EXPECT_TRUE(cInputConfigurationSource::IsPairLinked(3));
        EXPECT_EQ(&EngineCoeffLookup(), &gCoeffLookup);
        {
            cEngineContext inner(shortTable);
            cInstalledEngineContext installInner(inner);
            EXPECT_EQ(cDSPM5637x::GetDSP(3), nullptr);
            EXPECT_EQ(RampLengthTicks(), 0);
            EXPECT_FALSE(cInputConfigurationSource::IsPairLinked(3));
            EXPECT_EQ(&EngineCoeffLookup(), &shortTable);
        }
        EXPECT_EQ(cDSPM5637x::GetDSP(3), &dsp);
        EXPECT_EQ(RampLengthTicks(), 50);
        EXPECT_TRUE(cInputConfigurationSource::IsPairLinked(3));
    }
    EXPECT_EQ(cEngineContext::Installed(), nullptr);
    EXPECT_EQ(cDSPTable::Installed(), nullptr);
    EXPECT_EQ(cDSPM5637x::GetDSP(3), nullptr);
    EXPECT_EQ(RampLengthTicks(), 0);
    EXPECT_EQ(&EngineCoeffLookup(), &gCoeffLookup);
    EXPECT_EQ(outer.GetInputConfigurationSource(), nullptr) << "the test source left the context it joined";
}
