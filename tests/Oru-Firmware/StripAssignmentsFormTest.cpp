// The strip assignments page against the whole console in this process (the simulated surface is the compact
// model: a left bank of 12 faders and a right bank of 8): its source tabs and bank editors, drops applied through
// the bank-switcher manager, changes made elsewhere, the layer buttons with and without the surface's layer, and
// the undo list. The drops are the consumer's steps of a drag (the platform's drag itself is tried on an X server).

#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/OruSurface.h"
#include "Oru-Core/Components/ChannelStrips/ChannelStripWidget.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutManager.h"
#include "Oru-Core/Components/ChannelStrips/StripLayoutRow.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/Tab.h"
#include "Oru-Core/Components/Frames/TabMetaWidget.h"
#include "Oru-Core/Components/Frames/TabWidget.h"
#include "Oru-Core/Managers/UIBankSwitcherManager.h"
#include "Oru-Core/TouchScreen/Setup/Control/StripAssignmentsForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"
#include "kit/LogCapture.h"
#include "kit/ShellFixture.h"
#include "kit/StripKey.h"
#include "kit/Touches.h"

namespace
{
using tLayout = QList<QList<sChannelStripKey>>;

constexpr int kLayerSwitchByte = 9;
constexpr std::uint8_t kLayerCMask = 0x10;

class StripAssignmentsFormTest : public cShellFixture
{
protected:
    cStripAssignmentsForm* Open()
    {
        if (!StartConsole())
        {
            return nullptr;
        }
        Settle();
        cOruUIManagerHolder::Instance()->PressTFTSwitch(TFT_SWITCH_SETUP);
        Settle(4);
        auto* setup = mDialog->GetCurrentPage()->findChild<cSetupForm*>();
        if (!setup || !Touches::TapTab(setup->GetMetaTabWidget(), setup->GetMetaTab(SETUP_GROUP_CONTROL)) ||
            !Touches::TapTab(setup->GetTabWidget(), setup->GetPageTab(SETUP_PAGE_STRIP_ASSIGN)))
        {
            return nullptr;
        }
        Settle(4);
        mForm = qobject_cast<cStripAssignmentsForm*>(setup->GetPage(SETUP_PAGE_STRIP_ASSIGN));
        return mForm;
    }
    cUIBankSwitcherManager* Manager() const { return cOruUIManagerHolder::Instance()->GetBankSwitcherManager(); }
    cStripLayoutManager* Left() const { return mForm->GetStripLayoutManagerForBank(BANK_LEFT); }
    cBankSwitcher* SurfaceBank(eBank bank) const
    {
        return mApplication->GetSurface()->GetBankSwitcherManager()->GetBankSwitcher(bank);
    }
    // A drop of keys onto a place of the shown layer of the left bank, as the drag's last steps give it.
    void DropOnLeft(int place, const QList<sChannelStripKey>& keys)
    {
        cStripLayoutManager* left = Left();
        cStripLayoutRow* row = left->GetRows().at(left->GetFocusedRowIndex());
        row->layout()->activate();
        left->HandleDragEnter(row, row->StripAt(place)->geometry().center().x(), 20, true,
                              static_cast<UBYTE>(keys.size()));
        left->DropStrips(keys);
        Settle(4);
    }

    cStripAssignmentsForm* mForm = nullptr;
};
} // namespace

TEST_F(StripAssignmentsFormTest, TheCompactSurfaceHasTwoBanksOfFourLayers)
{
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(mForm->GetBanks(), (QList<eBank>{BANK_LEFT, BANK_RIGHT}));
    const QList<cTab*> tabs = mForm->GetDestinationTabWidget()->GetShownTabGroup()->GetTabs();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[0]->GetLabel(), "Bank 1");
    EXPECT_EQ(tabs[1]->GetLabel(), "Bank 2");
    const tLayout left = Left()->GetStripLayout();
    ASSERT_EQ(left.size(), 4);
    EXPECT_EQ(left[0].size(), 12);
    EXPECT_EQ(mForm->GetStripLayoutManagerForBank(BANK_RIGHT)->GetStripLayout()[3].size(), 8);
    EXPECT_EQ(left[1][0], Manager()->GetAssignedChannelStripKey(BANK_LEFT, 1, 0));
    EXPECT_EQ(mForm->GetCurrentBank(), BANK_LEFT);
    EXPECT_EQ(Left()->GetFocusedRowIndex(), 0);

    cLogCapture log;
    EXPECT_EQ(mForm->GetStripLayoutManagerForBank(BANK_MIDDLE), nullptr);
    EXPECT_TRUE(log.Contains("No Index Bank 1"));
    EXPECT_TRUE(log.Contains("No Strip Layout Manager for Bank 1"));

    // Sixteen strips to a row of the source frames.
    const QList<cChannelStripWidget*> inputs = mForm->GetSourceFrame(0)->GetSourceStrips();
    ASSERT_GT(inputs.size(), 16);
    EXPECT_EQ(inputs[16]->pos(), QPoint(0, inputs[0]->height() + 5));
    EXPECT_EQ(inputs[1]->pos(), QPoint(inputs[0]->width() + 2, 0));
    EXPECT_EQ(mForm->GetSourceFrame(5)->GetSourceStrips().size(), 32) << "the MIDI strips";
}

// A drop is applied at once and reaches the surface's bank; the same strip dropped again on its place changes
// nothing, and the undo list is then empty. Undo twice is no change.
TEST_F(StripAssignmentsFormTest, ADropIsAppliedAtOnceWithItsUndo)
{
    ASSERT_NE(Open(), nullptr);
    const sChannelStripKey before = Manager()->GetAssignedChannelStripKey(BANK_LEFT, 0, 3);
    DropOnLeft(3, {Key(STRIP_DCA, 5)});
    EXPECT_EQ(Manager()->GetAssignedChannelStripKey(BANK_LEFT, 0, 3), Key(STRIP_DCA, 5));
    EXPECT_EQ(SurfaceBank(BANK_LEFT)->GetRecordType(0, 3), STRIP_DCA);
    EXPECT_EQ(SurfaceBank(BANK_LEFT)->GetRecordNumber(0, 3), 5);
    ASSERT_EQ(mForm->GetUndoList().size(), 1);
    EXPECT_EQ(mForm->GetUndoList()[0].mKey, before);

    DropOnLeft(3, {Key(STRIP_DCA, 5)});
    EXPECT_TRUE(mForm->GetUndoList().isEmpty());
    DropOnLeft(3, {Key(STRIP_DCA, 6)});
    mForm->UndoStripAssignments();
    Settle(4);
    EXPECT_EQ(Manager()->GetAssignedChannelStripKey(BANK_LEFT, 0, 3), Key(STRIP_DCA, 5));
    EXPECT_EQ(Left()->GetStripLayout()[0][3], Key(STRIP_DCA, 5)) << "the form hears its own undo";
    mForm->UndoStripAssignments();
    Settle(4);
    EXPECT_EQ(Manager()->GetAssignedChannelStripKey(BANK_LEFT, 0, 3), Key(STRIP_DCA, 6));
}

// Changes made elsewhere (another view of the layout, the surface) show on the page; a drop signal from an editor
// other than the current bank's is refused.
TEST_F(StripAssignmentsFormTest, ChangesMadeElsewhereShowOnThePage)
{
    ASSERT_NE(Open(), nullptr);
    sUIStripAssignmentEvent event;
    event.mBank = BANK_RIGHT;
    event.mLayer = 2;
    event.mStrip = 7;
    event.mKey = Key(STRIP_MIDI_STRIP, 9);
    Manager()->PerformStripAssignTasks({event}, nullptr);
    Settle(4);
    EXPECT_EQ(mForm->GetStripLayoutManagerForBank(BANK_RIGHT)->GetStripLayout()[2][7], Key(STRIP_MIDI_STRIP, 9));

    cLogCapture log;
    emit mForm->GetStripLayoutManagerForBank(BANK_RIGHT)->DropOperationChangedInternalState();
    EXPECT_TRUE(log.Contains("Received FormStripAssignmentsChanged from unknown bank"));
}

// With the layers synchronised the layer buttons follow the surface's left bank and move it; without, they only
// choose the row shown.
TEST_F(StripAssignmentsFormTest, TheLayerButtonsFollowTheSurfaceOnlyWhenSynchronised)
{
    ASSERT_NE(Open(), nullptr);
    Touches::Tap(mForm->GetSyncSwitch());
    Settle(4);
    const bool synced = mForm->IsSyncedWithSurface();
    EXPECT_EQ(cOruUIManagerHolder::Instance()->GetPreferencesManager()->GetSyncStripAssignsLayersWithSurface(), synced);
    if (!synced)
    {
        Touches::Tap(mForm->GetSyncSwitch());
        Settle(4);
    }
    ASSERT_TRUE(mForm->IsSyncedWithSurface());
    PressSurfaceKey(kLayerSwitchByte, kLayerCMask);
    Settle(10);
    EXPECT_EQ(SurfaceBank(BANK_LEFT)->GetLayer(), 2);
    EXPECT_EQ(mForm->GetLayerRadio()->GetCurrentState(), 2);
    EXPECT_EQ(Left()->GetFocusedRowIndex(), 2);
    Touches::Tap(mForm->GetLayerButton(0));
    Settle(10);
    EXPECT_EQ(SurfaceBank(BANK_LEFT)->GetLayer(), 0) << "the button moves the surface";

    Touches::Tap(mForm->GetSyncSwitch());
    Settle(10);
    EXPECT_FALSE(mForm->IsSyncedWithSurface());
    Touches::Tap(mForm->GetLayerButton(3));
    Settle(10);
    EXPECT_EQ(Left()->GetFocusedRowIndex(), 3);
    EXPECT_EQ(SurfaceBank(BANK_LEFT)->GetLayer(), 0) << "without sync the surface keeps its layer";
}

// A new mixer configuration reloads every bank, each keeping its shown layer.
TEST_F(StripAssignmentsFormTest, AConfigurationChangeReloadsEveryBank)
{
    ASSERT_NE(Open(), nullptr);
    Touches::Tap(mForm->GetLayerButton(2));
    sUIStripAssignmentEvent event;
    event.mBank = BANK_LEFT;
    event.mLayer = 2;
    event.mStrip = 0;
    event.mKey = Key(STRIP_MONO_AUX, 4);
    {
        // A change the page does not hear (its listener taken away for the moment).
        Manager()->RemoveBankConfigurationChangeListener(mForm);
        Manager()->PerformStripAssignTasks({event}, nullptr);
        Manager()->AddBankConfigurationChangeListener(mForm);
    }
    Settle(4);
    EXPECT_NE(Left()->GetStripLayout()[2][0], Key(STRIP_MONO_AUX, 4));
    cOruUIManagerHolder::Instance()->HandleMixerConfigurationChanged(false);
    Settle(4);
    EXPECT_EQ(Left()->GetStripLayout()[2][0], Key(STRIP_MONO_AUX, 4));
    EXPECT_EQ(Left()->GetFocusedRowIndex(), 2);
}
