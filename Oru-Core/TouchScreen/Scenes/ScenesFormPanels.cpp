// The scene manager page's panels: the recall filter page shown in place of the list and the controls, the
// embedded recall page, and the OPTIONS menu's confirmation preference and the right that holds them.

#include "Oru-Core/TouchScreen/Scenes/ScenesForm.h"

#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Scenes/EmbeddedPatchRecallForm.h"
#include "Oru-Core/TouchScreen/Scenes/SceneSafesForm.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesFormCommon.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"

using namespace ScenesFormCommon;

// Swaps the list and controls for the recall filter of the selected scene. The filter page is
// given its scene before it is shown, and RecallSafesClosing undoes the swap.
void cScenesForm::RecallSafesPressed()
{
    const UWORD scene = GetSelectedScene();
    if (!IsScene(scene))
    {
        return;
    }
    mRows->Widget("mListPanel")->hide();
    mRows->Widget("mControlsPanel")->hide();
    if (cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr)
    {
        // The rotary may hold the list that has just been hidden, so it is released from whatever
        // it is connected to.
        manager->DisconnectCurrentWidget();
    }
    mRecallFilterForm->ShowRecallFilter(scene);
    // rect() is the page's own area starting at 0, 0, so the filter page covers all of it; raise()
    // puts it above its siblings.
    mRecallFilterForm->setGeometry(rect());
    mRecallFilterForm->show();
    mRecallFilterForm->raise();
    SetHelpSubTag(QStringLiteral("RecallFilter"));
    // FormShown, MixerConfigurationChanged and PermissionChanged act on this flag, so it must
    // change together with the panels.
    mFilterPanelShown = true;
    RefreshShownHelp();
}

// Also called when the mixer configuration changes or the edit right is lost, not just when the
// filter page closes itself. The rotary is released first so that it doesn't keep hold of a
// control on the hidden page.
void cScenesForm::RecallSafesClosing()
{
    if (cExternalControllerManagerBase* manager = mHolder ? mHolder->GetExternalControllerManager() : nullptr)
    {
        manager->DisconnectCurrentWidget();
    }
    mRecallFilterForm->hide();
    SetHelpSubTag(QString());
    mFilterPanelShown = false;
    RefreshShownHelp();
    mRows->Widget("mListPanel")->show();
    mRows->Widget("mControlsPanel")->show();
}

void cScenesForm::MixerConfigurationChanged()
{
    // Without this test, closing would release the rotary from whatever it holds even when no
    // filter page is up.
    if (mFilterPanelShown)
    {
        RecallSafesClosing();
    }
}

void cScenesForm::EmbeddedPatchRecallButtonPressed()
{
    const UWORD scene = GetSelectedScene();
    if (!IsScene(scene))
    {
        return;
    }
    // One embedded recall page, made on first use with this page as its parent.
    if (!mEmbeddedRecallForm)
    {
        mEmbeddedRecallForm = new cEmbeddedPatchRecallForm(mHolder, this);
        // Connected once, together with the page's creation; connecting on each press would run
        // the slot several times per change.
        connect(mEmbeddedRecallForm, &cEmbeddedPatchRecallForm::DisplayingState, this,
                &cScenesForm::EmbeddedPatchRecallFormState);
    }
    // The scene is set on each press, before the page displays, because the one page serves all
    // scenes.
    mEmbeddedRecallForm->SetScene(scene);
    mEmbeddedRecallForm->Display();
    emit EmbeddedRecallRequested(scene);
}

void cScenesForm::EmbeddedPatchRecallFormState(bool Displaying)
{
    mEmbeddedRecallShown = Displaying;
    SetHelpSubTag(Displaying ? QStringLiteral("EmbeddedPatchRecall") : QString());
    RefreshShownHelp();
}

// Preferences and permissions.

void cScenesForm::SceneEditingConifmrationChange(UBYTE Value)
{
    // Any nonzero value becomes state 1. If the switch reports this change,
    // SceneEditingConfirmationSwitched finds it equal to the stored preference and stops.
    mConfirmationSwitch->SetState(Value ? 1 : 0);
}

void cScenesForm::SceneEditingConfirmationSwitched(UBYTE Value)
{
    cPreferencesManager* preferences = mHolder ? mHolder->GetPreferencesManager() : nullptr;
    // The preference's own change comes back through the switch: nothing to store.
    if (!preferences || (Value != 0) == static_cast<bool>(preferences->GetSceneEditingConifmration()))
    {
        return;
    }
    if (!MayApply(mHolder, kSceneEdit, "editing confirmation change"))
    {
        // Puts the switch back to the stored value. A report of that change matches the preference
        // and ends at the test above, so nothing is stored.
        mConfirmationSwitch->SetState(preferences->GetSceneEditingConifmration() ? 1 : 0);
        return;
    }
    preferences->SetSceneEditingConifmration(Value);
}

// Only "Scene Edit" matters here. Losing it closes an open recall filter page and disables the
// OPTIONS menu; gaining it enables the menu but reopens nothing.
void cScenesForm::PermissionChanged(bool Granted, eUserPermissions Permission)
{
    if (Permission != kSceneEdit)
    {
        return;
    }
    if (!Granted && mFilterPanelShown)
    {
        RecallSafesClosing();
    }
    SetSouthToolbarContextMenuEnabled(Granted);
}
