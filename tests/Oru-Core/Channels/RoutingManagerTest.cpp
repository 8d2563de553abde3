#include "ChannelModelFixture.h"
#include "Oru-Core/UIModel/Channels/Channel.h"
#include "Oru-Core/UIModel/Channels/RoutingManager.h"
#include "kit/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The channel model on the patch bay with main mix mode 3 (left, right and a mono main).
class RoutingManagerTest : public cChannelModelFixture
{
protected:
    void SetUp() override
    {
        cChannelModelFixture::SetUp();
        mConfiguration.mMainMixMode = MAIN_MIX_LR_M;
        mConfiguration.mMonoMatrices = 2;
        StartModel();
        mRouting.UpdateMainMixMode();
    }
    const cChannel* Channel(eChannelStripType type, int number) const
    {
        const cChannel* channel = mChannels->GetChannel(type, static_cast<UBYTE>(number));
        EXPECT_NE(channel, nullptr) << type << " " << number;
        return channel;
    }

    cRoutingManager mRouting;
};
} // namespace

// Input 6 to an aux and to a group, in the input mixer; the offset computed from rule 0 (count of the
// destination times the source index plus the destination index), whichever channel is given as the mix.
TEST_F(RoutingManagerTest, AnInputToAnAuxAndToAGroup)
{
    const cChannel* input6 = Channel(STRIP_INPUT, 5);
    const cChannel* aux = Channel(STRIP_MONO_AUX, 1);
    const cChannel* group = Channel(STRIP_STEREO_GROUP, 0);
    ASSERT_EQ(group->GetMixChannelNumber(), 2);

    const sRoutingParams toAux = mRouting.GetRoutingParams(input6, aux);
    EXPECT_EQ(toAux.mAssignParam, 0x1CC0);
    EXPECT_EQ(toAux.mLevelParam, 0x2800);
    EXPECT_EQ(toAux.mPrePostParam, 0x2260);
    EXPECT_EQ(toAux.mPanParam, 0x2DA0);
    char name[cRoutingManager::kNameSize];
    EXPECT_EQ(toAux.GetParamOffset(input6, aux, name), 30 * 5 + aux->GetBusNumber());
    EXPECT_STREQ(name, "Input Mixer");

    for (int order = 0; order < 2; ++order)
    {
        const cChannel* first = order == 0 ? input6 : group;
        const cChannel* second = order == 0 ? group : input6;
        const sRoutingParams toGroup = mRouting.GetRoutingParams(first, second);
        EXPECT_EQ(toGroup.mAssignParam, 0x1720) << order;
        EXPECT_EQ(toGroup.mLevelParam, 0) << order;
        char groupName[cRoutingManager::kNameSize] = "x";
        EXPECT_EQ(toGroup.GetParamOffset(first, second, groupName), 152) << order;
        EXPECT_STREQ(groupName, "Input Mixer") << order;
    }
}

// The rules of the other entries, each against its formula.
TEST_F(RoutingManagerTest, OffsetsOfMixesDCAsAndMonitorMixes)
{
    struct sCase
    {
        const cChannel* mChannel;
        const cChannel* mMix;
        UWORD mAssign;
        int mOffset;
    };
    const cChannel* group2 = Channel(STRIP_MONO_GROUP, 1);
    const cChannel* aux1 = Channel(STRIP_MONO_AUX, 0);
    const cChannel* matrix2 = Channel(STRIP_MONO_MATRIX, 1);
    const cChannel* dca3 = Channel(STRIP_DCA, 2);
    const cChannel* input9 = Channel(STRIP_INPUT, 8);
    const cChannel* wedge = Channel(STRIP_MONO_WEDGE, 0);
    const cChannel* iem = Channel(STRIP_STEREO_IEM, 0);
    const cChannel* fxReturn6 = Channel(STRIP_FX_RETURN, 5);
    const cChannel* fxSend = Channel(STRIP_MONO_FX_SEND, 1);
    const sCase cases[] = {
        // Rule 2: 20 x the group's mix index + the aux's mix index.
        {group2, aux1, 0x12F8, 20 * group2->GetMixChannelNumber() + aux1->GetMixChannelNumber()},
        // Rule 4: 20 x the group's index + the matrix's index.
        {group2, matrix2, 0x1938, 20 * group2->GetIndex() + matrix2->GetIndex()},
        // Rule 5: 20 x the DCA's index + the mix index of the mix.
        {aux1, dca3, 0x1F8C, 20 * dca3->GetIndex() + aux1->GetMixChannelNumber()},
        // Rule 0 on DCAs: 16 x the input's index + the DCA's index.
        {input9, dca3, 0x3340, 16 * 8 + dca3->GetIndex()},
        // Rule 1: the monitor side (1 for the IEM) x 48 + the input's index.
        {input9, wedge, 0x3670, 0 * 48 + 8},
        {input9, iem, 0x3670, 1 * 48 + 8},
        // FX returns count in fours.
        {fxReturn6, aux1, 0x1110, 30 * (fxReturn6->GetIndex() % 4) + aux1->GetBusNumber()},
        // Rule 6: 2 x the DCA's index + ((FX send index / 2) mod 2).
        {fxSend, dca3, 0x1006, 2 * dca3->GetIndex() + (fxSend->GetIndex() / 2) % 2},
    };
    for (const sCase& c : cases)
    {
        const sRoutingParams entry = mRouting.GetRoutingParams(c.mChannel, c.mMix);
        EXPECT_EQ(entry.mAssignParam, c.mAssign) << c.mChannel->GetChannelStripType() << "/" << c.mMix->GetChannelStripType();
        EXPECT_EQ(entry.GetParamOffset(c.mChannel, c.mMix, nullptr), c.mOffset)
            << c.mChannel->GetChannelStripType() << "/" << c.mMix->GetChannelStripType();
    }
}

// In mode 3 a mono main uses its own assignment (inputs 0x1660, FX returns 0x1088, groups 0x12D0); the stereo
// main, or any main in another mode, the common one.
TEST_F(RoutingManagerTest, AMonoMainInModeThreeUsesItsOwnEntries)
{
    const cChannel* monoMain = Channel(STRIP_MONO_MAIN, 0);
    const cChannel* stereoMain = Channel(STRIP_STEREO_MAIN, 0);
    ASSERT_FALSE(monoMain->IsStereo());
    ASSERT_TRUE(stereoMain->IsStereo());
    struct sCase
    {
        const cChannel* mChannel;
        UWORD mMono;
        UWORD mCommon;
    };
    const sCase cases[] = {
        {Channel(STRIP_INPUT, 0), 0x1660, 0x1630},
        {Channel(STRIP_FX_RETURN, 0), 0x1088, 0x1084},
        {Channel(STRIP_MONO_GROUP, 0), 0x12D0, 0x12BC},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(mRouting.GetRoutingParams(c.mChannel, monoMain).mAssignParam, c.mMono);
        EXPECT_EQ(mRouting.GetRoutingParams(c.mChannel, stereoMain).mAssignParam, c.mCommon);
    }
    const sRoutingParams mono = mRouting.GetRoutingParams(Channel(STRIP_INPUT, 0), monoMain);
    EXPECT_EQ(mono.mLevelParam, 0x1600);
    EXPECT_EQ(mono.mPanParam, 0x16C0);
    EXPECT_EQ(mono.mMonoMainParams, nullptr);
    // Mains as destination count one.
    EXPECT_EQ(mono.GetParamOffset(Channel(STRIP_INPUT, 7), monoMain, nullptr), 7);

    mRouting.SetMainMixMode(MAIN_MIX_LCR);
    for (const sCase& c : cases)
    {
        EXPECT_EQ(mRouting.GetRoutingParams(c.mChannel, monoMain).mAssignParam, c.mCommon);
    }
}

// Pairs without routing give the empty entry; copies of the entries that own a mono-main entry own none, and
// the manager keeps its own.
TEST_F(RoutingManagerTest, EmptyEntriesAndCopies)
{
    const sRoutingParams none[] = {
        mRouting.GetRoutingParams(Channel(STRIP_INPUT, 0), Channel(STRIP_INPUT, 1)),
        mRouting.GetRoutingParams(Channel(STRIP_DCA, 0), Channel(STRIP_MONO_WEDGE, 0)),
        mRouting.GetRoutingParams(Channel(STRIP_INPUT, 0), Channel(STRIP_MONO_MATRIX, 0)),
    };
    for (const sRoutingParams& entry : none)
    {
        EXPECT_EQ(entry.mAssignParam + entry.mLevelParam + entry.mPrePostParam + entry.mPanParam, 0);
    }
    for (int e : {22, 23, 24})
    {
        ASSERT_NE(mRouting.GetEntry(e).mMonoMainParams, nullptr) << e;
        {
            const sRoutingParams copy(mRouting.GetEntry(e));
            EXPECT_EQ(copy.mMonoMainParams, nullptr);
            EXPECT_EQ(copy.mAssignParam, mRouting.GetEntry(e).mAssignParam);
        }
        EXPECT_NE(mRouting.GetEntry(e).mMonoMainParams, nullptr) << e;
    }
    const UBYTE* row = mRouting.GetRoutingTableRow(8);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row[6], 28);
    cLogCapture log;
    EXPECT_EQ(mRouting.GetRoutingTableRow(9), nullptr);
    EXPECT_EQ(cRoutingManager::GetRoutingChannelIndex(static_cast<eChannelStripType>(16)), ROUTING_NONE);
    EXPECT_EQ(cRoutingManager::GetRoutingChannelIndex(STRIP_STEREO_IEM), ROUTING_MONITOR_MIXES);
}
