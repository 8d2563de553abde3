// The soft-key page on the whole console (engine, surface on its simulated boards, the user-interface managers),
// touched with mouse events: a key set up on the page to mute input 5 mutes it when pressed on the simulated
// surface; pending changes hold the page on its key until the question is answered; a stored setting opens clean.

#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Surface/OruSurface.h"
#include "Common/Surface/SoftSetting.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Managers/UISoftControlManager.h"
#include "Oru-Core/TouchScreen/Forms/ChannelSelectForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeyFunctionForms.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeySetupForm.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/RecordingListener.h"
#include "kit/Touches.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr int kMuteEntry = 1;
constexpr int kLevelUpEntry = 12;

class SoftkeySetupFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        mPage = new cSoftkeySetupForm(mHolder);
        ShowForm(mPage);
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mProbe.reset();
        }
        cConsoleScreenFixture::TearDown();
    }
    // Taps the drop-down open and taps its row.
    void Choose(cListSelectionWidget* select, int row)
    {
        Touches::Tap(select);
        cListSelectionPopup* popup = select->GetPopup();
        ASSERT_TRUE(popup && popup->IsDisplayed());
        Settle(2);
        // A row below the drop-down's view is scrolled to first, as a finger would.
        cListboxWidget* list = popup->GetList();
        const int bottom = (row + 1) * list->GetRowHeight() + 2 * cListboxWidget::GetListPadding();
        if (bottom > list->height())
        {
            list->setProperty("mPixelsOffset", std::min(bottom - list->height(), list->GetMaxScrollOffset()));
        }
        Touches::TapRow(list, row);
        Settle(4);
        ASSERT_EQ(select->GetCurrentIndex(), row);
    }
    // The channel picker on a channel: its type tapped in the drop-down, its number turned to (as the touch-and-turn
    // control does).
    void ChooseChannel(cChannelSelectForm* picker, int typeRow, UWORD number)
    {
        Choose(picker->GetTypeSelect(), typeRow);
        picker->GetNumberRepresenter()->SetSelectedData(number);
        ASSERT_TRUE(SettleUntil([&] { return picker->GetSelectedChannelStripKey().mNumber == number; }));
        Settle(4);
    }
    // Input 5's mute in the engine, read through a listener of the input mixer.
    int InputFiveMute()
    {
        if (!mProbe)
        {
            cRegistryLocker lock;
            mProbe = std::make_unique<cRecordingListener>("Soft Key Mute Probe", 1);
        }
        mProbe->Clear();
        AddParameterLink("Input Mixer", 0x1694, "Soft Key Mute Probe", 0x1000, false, false, true);
        Settle(6);
        AddParameterLink("Input Mixer", 0x1694, "Soft Key Mute Probe", 0x1000, false, true, false);
        Settle(2);
        const auto got = mProbe->WithMethod(0x1000);
        return got.empty() ? -1 : got.back().GetUBYTE(0);
    }
    cUISoftControlManager* Manager() const { return mHolder->GetSoftControlManager(); }

    cSoftkeySetupForm* mPage = nullptr;
    std::unique_ptr<cRecordingListener> mProbe;
};
} // namespace

TEST_F(SoftkeySetupFormTest, AKeySetUpOnThePageToMuteInputFiveMutesItOnTheSurface)
{
    cListboxWidget* keys = mPage->GetSoftkeyList();
    // One row per user key of the console model the surface found (the compact console's ten).
    ASSERT_EQ(keys->GetItemCount(), 10);
    ASSERT_EQ(keys->GetItemCount(), mHolder->GetSurface()->GetHardwareDiscovery()->GetNumberOfUserSwitches());
    EXPECT_EQ(keys->GetItemText(0), "Soft 1");
    EXPECT_FALSE(mPage->GetApplyButton()->isEnabled()) << "a clean page";

    Choose(mPage->GetFunctionList(), kMuteEntry);
    EXPECT_TRUE(mPage->GetFrame(cSoftkeySetupForm::FRAME_CHANNEL)->isVisible());
    EXPECT_TRUE(mPage->GetFrame(cSoftkeySetupForm::FRAME_INVERT_LED)->isVisible());
    EXPECT_FALSE(mPage->GetFrame(cSoftkeySetupForm::FRAME_GAIN)->isVisible());
    // List A offers DCAs first, inputs second.
    ChooseChannel(mPage->GetChannelPicker(), 1, 4);
    EXPECT_TRUE(mPage->IsDirty());
    ASSERT_TRUE(mPage->GetApplyButton()->isEnabled());
    EXPECT_EQ(InputFiveMute(), 0);

    Touches::Tap(mPage->GetApplyButton());
    Settle(10);
    EXPECT_FALSE(mPage->IsDirty());
    const std::unique_ptr<cSoftSetting> stored = Manager()->GetSoftSwitchSetting(0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetFunction(), SOFT_FUNCTION_MUTE);

    // User key 1 on the simulated processing board.
    PressSurfaceKey(16, 0x01);
    EXPECT_TRUE(SettleUntil([this] { return InputFiveMute() == 1; }));
    PressSurfaceKey(16, 0x01);
    EXPECT_TRUE(SettleUntil([this] { return InputFiveMute() == 0; }));

    // Inverted LED stores function 1, and the key opens again clean on "Mute" with "Invert LED" on.
    Touches::Tap(mPage->GetInvertLEDForm()->GetSwitch());
    Touches::Tap(mPage->GetApplyButton());
    Settle(10);
    EXPECT_EQ(Manager()->GetSoftSwitchSetting(0)->GetFunction(), SOFT_FUNCTION_ON);
    Touches::TapRow(keys, 1);
    Settle(4);
    Touches::TapRow(keys, 0);
    Settle(4);
    EXPECT_EQ(mPage->GetFunctionList()->GetCurrentIndex(), kMuteEntry);
    EXPECT_TRUE(mPage->GetInvertLEDForm()->IsLEDInverted());
    EXPECT_FALSE(mPage->IsDirty());
}

TEST_F(SoftkeySetupFormTest, PendingChangesHoldThePageOnItsKeyUntilTheQuestionIsAnswered)
{
    cListboxWidget* keys = mPage->GetSoftkeyList();
    Choose(mPage->GetFunctionList(), kLevelUpEntry);
    ChooseChannel(mPage->GetChannelPicker(), 1, 2);
    ASSERT_TRUE(mPage->IsDirty());

    // Another key: the question; "Cancel" (the third button) keeps the old key and the changes.
    Touches::TapRow(keys, 3);
    ASSERT_TRUE(mPage->GetUnsavedChangesPopup()->IsDisplayed());
    Touches::Answer(mPage->GetUnsavedChangesPopup(), 2);
    EXPECT_EQ(keys->GetSelectedIndex(), 0);
    EXPECT_TRUE(mPage->IsDirty());
    EXPECT_EQ(mPage->GetEditedKey(), 0);

    // Again, "Apply": the changes go to key 1, then the page shows key 4.
    Touches::TapRow(keys, 3);
    ASSERT_TRUE(mPage->GetUnsavedChangesPopup()->IsDisplayed());
    Touches::Answer(mPage->GetUnsavedChangesPopup(), 0);
    Settle(10);
    EXPECT_EQ(mPage->GetEditedKey(), 3);
    const std::unique_ptr<cSoftSetting> first = Manager()->GetSoftSwitchSetting(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetFunction(), SOFT_FUNCTION_LEVEL_UP);
    // A minimum left at its bottom is stored as off.
    const auto* level = dynamic_cast<const cLevelSoftSetting*>(first.get());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetLowerLimit(), 0);
    EXPECT_EQ(level->GetUpperLimit(), cMinMaxGainForm::kTop);
    EXPECT_EQ(level->GetStrip().mType, STRIP_INPUT);
    EXPECT_EQ(level->GetStrip().mNumber, 2);

    // Changes on key 4, then "Discard" on the way to key 6: key 6's stored setting shows, the changes are gone.
    Choose(mPage->GetFunctionList(), kMuteEntry);
    ChooseChannel(mPage->GetChannelPicker(), 1, 7);
    ASSERT_TRUE(mPage->IsDirty());
    Touches::TapRow(keys, 5);
    ASSERT_TRUE(mPage->GetUnsavedChangesPopup()->IsDisplayed());
    Touches::Answer(mPage->GetUnsavedChangesPopup(), 1);
    Settle(4);
    EXPECT_EQ(mPage->GetEditedKey(), 5);
    EXPECT_FALSE(mPage->IsDirty());
    const std::unique_ptr<cSoftSetting> fourth = Manager()->GetSoftSwitchSetting(3);
    ASSERT_TRUE(fourth);
    EXPECT_NE(fourth->GetFunction(), SOFT_FUNCTION_MUTE);
}

TEST_F(SoftkeySetupFormTest, ASettingChangedElsewhereReplacesThePendingChanges)
{
    Choose(mPage->GetFunctionList(), kMuteEntry);
    ASSERT_TRUE(mPage->IsDirty() || mPage->GetFunctionList()->GetCurrentIndex() == kMuteEntry);
    const cSceneRecallSoftSetting recall(12);
    Manager()->SetSoftSwitchSetting(0, &recall);
    // The manager tells no one of a change the screens made themselves; the page hears it as from the surface.
    QMetaObject::invokeMethod(mPage, "SwitchSettingChanged", Qt::QueuedConnection, Q_ARG(UWORD, 0));
    Settle(4);
    EXPECT_EQ(cSoftkeySetupForm::FunctionOfEntry(mPage->GetFunctionList()->GetCurrentIndex()), SOFT_FUNCTION_SCENE_RECALL);
    EXPECT_TRUE(mPage->GetFrame(cSoftkeySetupForm::FRAME_PATCH)->isVisible());
    EXPECT_FALSE(mPage->IsDirty());
}

TEST_F(SoftkeySetupFormTest, AChannelTheConfigurationLacksOffersOnlyDiscardOrReturn)
{
    // The first type of list A whose first channel this mixer configuration does not have.
    const eChannelStripType listA[] = {STRIP_DCA,         STRIP_INPUT,         STRIP_MONO_GROUP,   STRIP_STEREO_GROUP,
                                       STRIP_MONO_AUX,    STRIP_STEREO_AUX,    STRIP_STEREO_MAIN,  STRIP_MONO_MAIN,
                                       STRIP_MONO_MATRIX, STRIP_STEREO_MATRIX, STRIP_MONO_FX_SEND, STRIP_STEREO_FX_SEND,
                                       STRIP_FX_RETURN};
    int missing = -1;
    for (int row = 0; row < 13 && missing < 0; ++row)
    {
        if (!cOruUIUtility::DoesChannelExist(sChannelStripKey{listA[row], 0}))
        {
            missing = row;
        }
    }
    if (missing < 0)
    {
        GTEST_SKIP() << "this configuration has every kind of channel";
    }
    cListboxWidget* keys = mPage->GetSoftkeyList();
    Choose(mPage->GetFunctionList(), kMuteEntry);
    Choose(mPage->GetChannelPicker()->GetTypeSelect(), missing);
    Settle(4);
    ASSERT_TRUE(mPage->IsDirty());
    EXPECT_FALSE(mPage->IsValid());
    EXPECT_FALSE(mPage->GetApplyButton()->isEnabled());
    EXPECT_TRUE(mPage->GetResetButton()->isEnabled());

    Touches::TapRow(keys, 2);
    EXPECT_FALSE(mPage->GetUnsavedChangesPopup()->IsDisplayed());
    ASSERT_TRUE(mPage->GetInvalidChangesPopup()->IsDisplayed());
    // "Return": back on key 1 with the changes.
    Touches::Answer(mPage->GetInvalidChangesPopup(), 1);
    EXPECT_EQ(keys->GetSelectedIndex(), 0);
    EXPECT_TRUE(mPage->IsDirty());
    // "Cancel" on the page reloads the stored setting.
    Touches::Tap(mPage->GetResetButton());
    Settle(4);
    EXPECT_FALSE(mPage->IsDirty());
    EXPECT_EQ(mPage->GetFunctionList()->GetCurrentIndex(), 0);
}
