#include "Common/Surface/ChannelSelectorLite.h"
#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include "NoActuator.h"

#include <gtest/gtest.h>

namespace
{
// Every channel has a source and a pre-amp here, so the option alone, set for input 5 (counted
// from 0), turns the rotary into a trim.
class cSources : public IcProcessingSourceQuery
{
public:
    bool HasPreAmpSource(UBYTE, UBYTE) const override { return true; }
    bool HasSource(UBYTE, UBYTE) const override { return true; }
    UBYTE GetPreAmpOption(UBYTE input) const override { return input == 5 ? 1 : 0; }
};

class ChannelSelectorLiteTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mRotary = std::make_unique<cRecordingListener>("Control Surface Preamp Gain Rotary", 8);
        mSelector = std::make_unique<cRecordingListener>("Channel Selector", 0x1100);
        mLite = std::make_unique<cChannelSelectorLite>("Control Surface Channel Selector Lite", &mActuator, &mSources,
                                                       "");
        // The trim LED is not here: its link is tried a few times.
        for (int i = 0; i < 5; ++i)
        {
            Tick();
        }
    }
    void TearDown() override
    {
        // The selector goes first: it holds pointers to the actuator and sources and is linked to
        // both recorders, and the router must outlive them all.
        mLite.reset();
        mSelector.reset();
        mRotary.reset();
        cRouterFixture::TearDown();
    }
    void Select(UBYTE type, UBYTE number)
    {
        mSelector->Send(mLite->GetHandle(), 0x1000, {type, number, number});
        Drain();
    }

    cNoActuator mActuator;
    cSources mSources;
    std::unique_ptr<cRecordingListener> mRotary;
    std::unique_ptr<cRecordingListener> mSelector;
    std::unique_ptr<cChannelSelectorLite> mLite;
};
} // namespace

TEST_F(ChannelSelectorLiteTest, TheRotarySetsThePreampGainOrTheTrim)
{
    EXPECT_EQ(cChannelSelectorLite::KindOf(STRIP_INPUT, 255), cChannelSelectorLite::kKindNone);
    EXPECT_EQ(cChannelSelectorLite::KindOf(STRIP_STEREO_MATRIX, 1), cChannelSelectorLite::kKindMixOutput);
    EXPECT_EQ(cChannelSelectorLite::KindOf(STRIP_DCA, 1), cChannelSelectorLite::kKindNone);

    Select(STRIP_INPUT, 2);
    EXPECT_TRUE(mLite->HasPreAmp());
    EXPECT_TRUE(mActuator.mSource);
    ASSERT_FALSE(mRotary->WithMethod(0x1002).empty());
    // The first word of the range tells which one was sent: 0x8500 for the pre-amp gain, 0x6800
    // for the trim.
    EXPECT_EQ(mRotary->WithMethod(0x1002).back().GetUWORD(0), 0x8500);
    // The rotary turned: the pre-amp gain goes to the selector, the trim stays.
    mSelector->Clear();
    // Words travel high byte first, so these bytes are 0x9000.
    mRotary->Send(mLite->GetHandle(), 0x1005, {0x90, 0x00});
    Drain();
    EXPECT_EQ(mLite->GetPreampGain(), 0x9000);
    EXPECT_EQ(mLite->GetTrim(), 0);
    ASSERT_EQ(mSelector->Count(0x1FF8), 1);
    EXPECT_EQ(mSelector->Count(0x1FF9), 0);

    // Input 6's pre-amp option is set: the rotary is its trim, with the trim LED on.
    Select(STRIP_INPUT, 5);
    EXPECT_FALSE(mLite->HasPreAmp());
    EXPECT_EQ(mRotary->WithMethod(0x1002).back().GetUWORD(0), 0x6800);
    mRotary->Send(mLite->GetHandle(), 0x1005, {0x80, 0x00});
    Drain();
    EXPECT_EQ(mLite->GetTrim(), 0x8000);
    EXPECT_EQ(mSelector->Count(0x1FF9), 1);
}
