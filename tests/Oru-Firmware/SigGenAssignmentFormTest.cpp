// The signal generator's assignment page against the whole console in this process: its tiles per panel and
// place, each switch bound to the generator's assignment of its mix's first mix channel in the engine's patch bay
// (both ways), the panels rebuilt for a new mixer configuration, and the tiles covered for a user without the
// "Audio Settings" permission.

#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWithAssignmentSwitch.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/TouchScreen/Forms/SigGenSettingsForm.h"
#include "Oru-Core/TouchScreen/Setup/Audio/SigGenAssignmentForm.h"
#include "kit/AssignmentTiles.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

namespace
{
// The tiles of Busy().
const sExpectedTile kBusyMixes[] = {
    {"SigGen Assign Switch Grp 0", 0, 0, 0},     {"SigGen Assign Switch Grp 1", 0, 1, 1},
    {"SigGen Assign Switch Grp 2", 0, 2, 2},     {"SigGen Assign Switch Grp 3", 0, 3, 3},
    {"SigGen Assign Switch Grp 4", 0, 4, 4},     {"SigGen Assign Switch St Grp 0", 0, 5, 5, true},
    {"SigGen Assign Switch St Grp 1", 0, 6, 7, true},  {"SigGen Assign Switch Aux 0", 0, 7, 9},
    {"SigGen Assign Switch Aux 1", 1, 0, 10},    {"SigGen Assign Switch St Aux 0", 1, 1, 11, true},
    {"SigGen Assign Switch Mtx 0", 1, 2, 17},    {"SigGen Assign Switch St Mtx 0", 1, 3, 18, true},
};
const sExpectedTile kBusyMains[] = {
    {"SigGen Assign Switch Main 0", 0, 0, 13, true},
    {"SigGen Assign Switch Main 2", 0, 1, 15},
};

class SigGenAssignmentFormTest : public cAssignmentPageFixture
{
protected:
    void Open()
    {
        mForm = new cSigGenAssignmentForm(mHolder);
        ShowForm(mForm);
        LinkAll(200);
        Settle();
    }

    bool Assigned(UBYTE mixChannel) const override { return mMapper->IsSignalGeneratorAssigned(mixChannel); }
    template <size_t kCount>
    void ExpectTiles(const cStyledPanel* panel, const sExpectedTile (&expected)[kCount])
    {
        cAssignmentPageFixture::ExpectTiles(panel, mForm->GetTiles(panel), expected);
    }

    cSigGenAssignmentForm* mForm = nullptr;
};
} // namespace

TEST_F(SigGenAssignmentFormTest, EveryMixHasOneSwitchOnItsFirstMixChannel)
{
    Configure(Busy());
    Open();
    EXPECT_NE(Router()->FindObject("SetupScreen SigGen Level TextField"), nullptr) << "the settings' own names";
    ExpectTiles(mForm->GetMixesPanel(), kBusyMixes);
    ExpectTiles(mForm->GetMainsPanel(), kBusyMains);

    // An assignment made elsewhere shows on its switch.
    cRecordingListener other("Another Unit");
    other.Send(mMapper->GetHandle(), static_cast<UWORD>(0x104F + 11), {1});
    cChannelStripWithAssignmentSwitch* stereoAux = mForm->GetTiles(mForm->GetMixesPanel()).at(9);
    EXPECT_TRUE(SettleUntil([&] { return stereoAux->GetSwitch()->GetCurrentState() != 0; }));
}

// A new configuration rebuilds both panels: the old drivers go with their tiles and the new switches are bound to
// the mixes' new mix channels.
TEST_F(SigGenAssignmentFormTest, ANewConfigurationRebuildsThePanels)
{
    Configure(Busy());
    Open();
    QPointer<cStyledPanel> before = mForm->GetMixesPanel();
    Configure(TestMixerConfiguration(0, 1, 0, 0, 10, 0, MAIN_MIX_LR));
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(Router()->FindObject("SigGen Assign Switch Grp 4"), nullptr);
    EXPECT_EQ(Router()->FindObject("SigGen Assign Switch Main 2"), nullptr);
    LinkAll(200);
    Settle();
    const sExpectedTile mixes[] = {
        {"SigGen Assign Switch St Grp 0", 0, 0, 0, true}, {"SigGen Assign Switch Aux 0", 0, 1, 2},
        {"SigGen Assign Switch Aux 1", 0, 2, 3},    {"SigGen Assign Switch Aux 2", 0, 3, 4},
        {"SigGen Assign Switch Aux 3", 0, 4, 5},    {"SigGen Assign Switch Aux 4", 0, 5, 6},
        {"SigGen Assign Switch Aux 5", 0, 6, 7},    {"SigGen Assign Switch Aux 6", 0, 7, 8},
        {"SigGen Assign Switch Aux 7", 1, 0, 9},    {"SigGen Assign Switch Aux 8", 1, 1, 10},
        {"SigGen Assign Switch Aux 9", 1, 2, 11},
    };
    const sExpectedTile mains[] = {{"SigGen Assign Switch Main 0", 0, 0, 12, true}};
    ExpectTiles(mForm->GetMixesPanel(), mixes);
    ExpectTiles(mForm->GetMainsPanel(), mains);
}

TEST_F(SigGenAssignmentFormTest, AUserWithoutAudioSettingsFindsEveryTileCovered)
{
    Open();
    auto blocked = [this] {
        return Covered(mForm->GetTiles(mForm->GetMixesPanel())) + Covered(mForm->GetTiles(mForm->GetMainsPanel()));
    };
    const QList<bool> open = blocked();
    ASSERT_FALSE(open.isEmpty());
    EXPECT_FALSE(open.contains(true)) << "nobody logged in has every permission";

    LogInWithoutAudioSettings();
    EXPECT_FALSE(blocked().contains(false));
    EXPECT_TRUE(mForm->GetSettingsPanel()->GetBlocker()->IsBlockingActive());
}
