#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/IO/RivloMasterNodeDriver.h"
#include "Common/Audio/Routing/ChannelMapper.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"

#include <vector>

// The stage-box link in the running engine: the personal-monitor devices get the names of the sources that feed
// the 40 personal-monitor channels, from the patch bay's link-output table and the audio core's strip names.
namespace
{
class StageBoxNamesTest : public cEngineRootFixture
{
};
} // namespace

TEST_F(StageBoxNamesTest, ThePersonalMonitorChannelsGetTheirSourcesNames)
{
    mBoard->StageBoxLink().SetPortUp(1, true);
    cSimulatedStageBoxLink::sStageBox box;
    box.mMAC = {0x61, 0x22, 0x33, 0x44, 0xC1, 0x00};
    box.mBoardId = 0;
    const int index = mBoard->StageBoxLink().AddBox(box);
    BuildEngine();
    ASSERT_EQ(mEngine->GetStatus(), cMardoBox::STATUS_STARTED);
    LinkAll(200);
    cAudioCoreDM* core = mEngine->GetAudioCore();
    core->SetChannelName(1, 0, "Kick");
    // Personal-monitor channel 0 (link output 20) fed by input 1's direct output.
    std::vector<UBYTE> table(128, 0);
    table[2 * 20] = 3;
    table[2 * 20 + 1] = 0;
    cRecordingListener patch("Patch Page");
    patch.Send(core->GetChannelMapper()->GetHandle(), PARAMETER_BASE + cChannelMapper::P_RIVLO_OUTPUTS, table);
    Drain();
    // One name a tick once the box is configured: every channel within a few seconds of ticks.
    for (int tick = 0; tick < 150; ++tick)
    {
        Tick();
        mEngine->ServiceUSB();
    }
    Drain();
    const cSimulatedStageBoxLink::sStageBox seen = mBoard->StageBoxLink().Box(index);
    ASSERT_EQ(seen.mId, 0);
    ASSERT_EQ(seen.mChannelNames.size(), 40u);
    const cAudioSourceTable& outputs = core->GetChannelMapper()->GetRivloOutputs();
    for (int i = 0; i < 40; ++i)
    {
        SCOPED_TRACE(i);
        const QByteArray entry = seen.mChannelNames.at(static_cast<std::uint8_t>(i));
        ASSERT_EQ(entry.size(), 11);
        const sAudioSource source = outputs.Get(static_cast<UBYTE>(20 + i));
        // Eight name bytes, the stereo-link bit, then the source's type and number as the table holds them.
        EXPECT_EQ(static_cast<UBYTE>(entry[9]), static_cast<UBYTE>(source.mSourceType));
        EXPECT_EQ(static_cast<UBYTE>(entry[10]), source.mSourceNumber);
    }
    EXPECT_EQ(static_cast<UBYTE>(seen.mChannelNames.at(0)[9]), 3);
    EXPECT_EQ(seen.mChannelNames.at(0).left(5), QByteArray("Kick\0", 5)) << "input 1's name";
}
