// The channel ganging and the real mixers together: forming a gang copies the first member's mixing to the
// others, and later changes of a shared aspect follow through the ganging's own view of the gang.

#include "../Mixers/MixerTestSupport.h"
#include "Common/Audio/Engine/GainRamp.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Routing/ChannelGanging.h"
#include "kit/GangRecords.h"
#include "kit/TestInputConfiguration.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace MixerTest;

namespace
{
constexpr UWORD kFader = cInputMixer::FADER_BASE;
constexpr UWORD kMute = cInputMixer::MUTE_BASE;

class GangedMixersTest : public cDCAMixerFixture
{
protected:
    void SetUp() override
    {
        cDCAMixerFixture::SetUp();
        mConfiguration = TestMixerConfiguration(1, 1, 1, 1, 0, 0, MAIN_MIX_LR);
        mGanging = std::make_unique<cChannelGangingMaster>(mConfiguration, mSRAM.get());
        MakeDCA();
        mInputDriver = std::make_unique<cInputMixerDriver>(mSRAM.get(), mDCA.get(), mGanging.get(), mConfiguration,
                                                           mInputs.mSettings);
        mDCA->PushStateToMixers();
        Drain();
    }
    void DestroyMixers() override
    {
        mInputDriver.reset();
        mGanging.reset();
    }

    cInputMixer& Mixer() { return *mInputDriver->GetInputMixer(); }

    // Gang g of input channels, sharing the given aspects.
    void FormInputGang(UBYTE gang, std::vector<UBYTE> members, std::initializer_list<int> shared)
    {
        Send(*mGanging, static_cast<UWORD>(PARAMETER_BASE + gang), GangRecord(STRIP_INPUT, std::move(members), shared));
        LinkAll();
    }

    sMixerConfigurationSettings mConfiguration;
    cTestInputConfiguration mInputs;
    std::unique_ptr<cChannelGangingMaster> mGanging;
    std::unique_ptr<cInputMixerDriver> mInputDriver;
};
} // namespace

TEST_F(GangedMixersTest, FormingAGangCopiesTheFirstMemberAndSharedAspectsFollow)
{
    SendWord(Mixer(), kFader + 5, Wire(-1280));
    SendWord(Mixer(), kFader + 9, Wire(0));
    FormInputGang(2, {5, 9}, {GANG_FADER});
    EXPECT_EQ(Mixer().GetChannel(9).mFader.mCurrent, -1280) << "the first member's fader is copied";

    SendWord(Mixer(), kFader + 9, Wire(-256));
    EXPECT_EQ(Mixer().GetChannel(5).mFader.mCurrent, -256) << "a shared fader follows from any member";

    SendWord(Mixer(), kMute + 5, 0x0100);
    EXPECT_EQ(Mixer().GetChannel(9).mMute, 0) << "the mute is not shared";
}
