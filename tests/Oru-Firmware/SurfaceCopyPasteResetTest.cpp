// The surface's copy, paste and reset of mix assignments as the console runs it: the application's objects
// (the copy/paste/reset manager and the mix-assignment manager) on the surface's strips, the surface on the whole
// engine and both simulated boards; and the process-wide holder through which the copy/paste/reset side asks
// the surface's mirror of the engine's patch for channel sources.

#include "Common/Audio/Routing/ChannelMapperDiscovery.h"
#include "Common/Shared/Discovery/ChannelMapperDiscoveryHolder.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/ChannelStripControl.h"
#include "Common/Surface/SurfaceChannels.h"
#include "Common/Surface/TR4400ChannelMapperDiscovery.h"
#include "Oru-Core/Managers/MixAssignmentsCopyPasteResetManager.h"
#include "Oru-Core/UIModel/Channels/CopyPasteResetHelpers.h"
#include "Oru-Core/UIModel/Channels/CopyPasteResetSwitchInterpreter.h"
#include "Oru-Firmware/SurfaceCopyPasteResetObjects.h"
#include "kit/MessageBytes.h"
#include "kit/SurfaceEngineFixture.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<cSurfaceCopyPasteReset> MakeObjects(const std::vector<std::string>& bankSwitchers,
                                                    cMixAssignmentStrips* strips,
                                                    const sInputConfigurationSettings& inputs)
{
    return MakeSurfaceCopyPasteResetObjects(nullptr, bankSwitchers, strips, inputs);
}

class SurfaceCopyPasteResetTest : public cSurfaceEngineFixture
{
protected:
    void InstallMakers() override
    {
        SetSurfaceChannelMapperMaker(&MakeChannelMapperDiscovery);
        SetSurfaceCopyPasteResetMaker(&MakeObjects);
    }
    void RemoveMakers() override
    {
        SetSurfaceCopyPasteResetMaker(nullptr);
        SetSurfaceChannelMapperMaker(nullptr);
        cCopyPasteResetHelpers::Destroy();
    }

    cChannelStripControl* Input(UBYTE n)
    {
        return mSurface->GetBankSwitcherManager()->GetStripFactory()->GetChannel(STRIP_INPUT, n);
    }
    // A copy (0), paste (1) or reset (2) request to "Copy Paste Reset Manager", run to its end.
    void Request(UWORD parameter, eCopyPasteResetTarget target, eChannelStripType type, UBYTE number)
    {
        cNetObject* manager = Router()->FindObject("Copy Paste Reset Manager");
        ASSERT_NE(manager, nullptr);
        mEngineSide->Send(manager->GetHandle(), static_cast<UWORD>(PARAMETER_BASE + parameter), {target, type, number});
        Service(5);
    }
};
} // namespace

// Reset puts input 1's level, main assignment, pan and DCA assignments back; the engine's mixer and the fader
// follow. A copy of input 2 pasted onto input 1 brings input 2's assignments over.
TEST_F(SurfaceCopyPasteResetTest, MixAssignmentsAreResetAndPastedOnTheStripsTheEngineAndTheFaders)
{
    SetInputLevel(0, 0x7600);
    Service(3);
    ASSERT_EQ(mMotorBoard.Position(0), 124);
    cChannelStripControl* first = Input(0);
    ASSERT_NE(first, nullptr);
    first->SetDCAAssign(1, 3);
    first->SetMainPan(10);
    first->SetMainAssign(0);

    Request(2, CPR_TARGET_MIX_ASSIGNMENTS, STRIP_INPUT, 0);
    EXPECT_EQ(InputLevel(0), 0);
    EXPECT_EQ(mMotorBoard.Position(0), 0) << "the banks reconnect after a reset";
    EXPECT_EQ(first->GetDCAAssign(3), 0);
    EXPECT_EQ(first->GetPan(), cMixAssignmentsCopyPasteResetManager::kCentrePan);
    EXPECT_EQ(first->GetMainAssign(), 1);

    cChannelStripControl* second = Input(1);
    ASSERT_NE(second, nullptr);
    second->SetDCAAssign(1, 7);
    second->SetMainPan(60);
    Request(0, CPR_TARGET_MIX_ASSIGNMENTS, STRIP_INPUT, 1);
    Request(1, CPR_TARGET_MIX_ASSIGNMENTS, STRIP_INPUT, 0);
    EXPECT_EQ(first->GetDCAAssign(7), 1);
    EXPECT_EQ(first->GetPan(), 60);
    EXPECT_EQ(second->GetDCAAssign(7), 1) << "the source keeps its own";
}

// The copy/paste/reset side reads channel sources from the surface's mirror of the engine's patch, found in the
// process-wide holder; a patch change in the engine reaches it, and with the surface gone nothing is found.
TEST_F(SurfaceCopyPasteResetTest, TheHolderGivesTheSurfacesMirrorOfTheEnginesPatch)
{
    cChannelMapperDiscoveryHolder* holder = cChannelMapperDiscoveryHolder::Instance();
    ASSERT_NE(holder->Get(), nullptr);
    EXPECT_EQ(holder->Get(), mSurface->GetChannelMapper()->GetMirror());
    auto* mirror = dynamic_cast<cChannelMapperDiscovery*>(Router()->FindObject("Channel Mapper Discovery"));
    ASSERT_NE(mirror, nullptr);
    cCopyPasteResetHelpers* helpers = cCopyPasteResetHelpers::Instance();
    const sChannelStripKey input3{STRIP_INPUT, 2};

    // Patched to stage-box input 5 (with a pre-amp), then to stage-box input 50 (beyond the pre-amps), through
    // the engine's channel mapper and back.
    mirror->SetInputChannelSource(2, MakeAudioSource(SOURCE_RIVLO_INPUT, 5));
    Service(3);
    EXPECT_EQ(helpers->GetChannelAudioSource(input3), MakeAudioSource(SOURCE_RIVLO_INPUT, 5));
    EXPECT_TRUE(helpers->HasPreAmp(input3));
    mirror->SetInputChannelSource(2, MakeAudioSource(SOURCE_RIVLO_INPUT, 50));
    Service(3);
    EXPECT_EQ(helpers->GetChannelAudioSource(input3), MakeAudioSource(SOURCE_RIVLO_INPUT, 50));
    EXPECT_FALSE(helpers->HasPreAmp(input3));

    {
        cRegistryLocker lock;
        mSurface.reset();
    }
    EXPECT_EQ(cChannelMapperDiscoveryHolder::Instance()->Get(), nullptr);
    EXPECT_TRUE(helpers->GetChannelAudioSource(input3).IsNone());
}
