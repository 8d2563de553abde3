// The scene manager page's actions on the selected scene: recall, store, paste and delete, each asked first where
// the page asks, and copy.

#include "Oru-Core/TouchScreen/Scenes/ScenesForm.h"

#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Forms/PopupRows.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesFormCommon.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/PreferencesManager.h"

namespace
{
using namespace ScenesFormCommon;

// One confirmation popup's text. Both strings are source texts for Translated, and the %1 in the
// message is filled in only after translation, so one translated sentence serves every scene
// number: for scene 12 the delete question reads "Delete scene 12."
struct sQuestion
{
    const char* mTitle;
    const char* mMessage;
};
// Indexed by eAction, so the entries must stay in the enum's order: delete, recall, store, paste.
// kActionRights below depends on the same order.
const sQuestion kQuestions[cScenesForm::NUMBER_OF_ACTIONS] = {
    {"Delete Scene?", "Delete scene %1.\nContinue?"},
    {"Recall Scene?", "Recall scene %1.\nContinue?"},
    {"Store Scene?", "Store scene %1.\nContinue?"},
    {"Paste Scene?", "Paste over scene %1.\nContinue?"},
};

// The right each action needs, by action.
const eUserPermissions kActionRights[cScenesForm::NUMBER_OF_ACTIONS] = {kSceneEdit, kSceneRecall, kSceneStore,
                                                                         kSceneEdit};
} // namespace

// Without a holder or its preferences manager this returns false, and Ask then performs the action
// at once.
bool cScenesForm::ConfirmationWanted() const
{
    const cPreferencesManager* preferences = mHolder ? mHolder->GetPreferencesManager() : nullptr;
    return preferences && preferences->GetSceneEditingConifmration();
}

// The single way in for the four button actions. It either calls Perform directly or shows a
// question whose answer arrives later in ActionPopupResult. The 0xFFFF that GetSelectedScene
// returns for no selection fails IsScene and ends here.
void cScenesForm::Ask(eAction action, UWORD scene, bool confirm)
{
    // Without a selected scene no action may change any scene.
    if (!IsScene(scene))
    {
        return;
    }
    if (!confirm)
    {
        Perform(action, scene);
        return;
    }
    // An answered popup stays in its slot until the same action is asked again, so at most one
    // exists per action and ActionPopupResult can recognise it by pointer. On the first use the
    // slot is null and the delete does nothing.
    delete mPopups[action];
    mPopups[action] = PopupRows::MakeOne(this, Translated(kQuestions[action].mTitle),
                                         Translated(kQuestions[action].mMessage).arg(scene), POPUP_BUTTONS_YES_NO,
                                         POPUP_ICON_QUESTION);
    // The rotary lets go of the list while the question is up; ActionPopupResult gives it back.
    DetachList();
    mPopups[action]->Display();
}

void cScenesForm::Perform(eAction action, UWORD scene)
{
    cPatchIntermediate* scenes = Scenes();
    // The order of these tests matters: the range test on action comes before kActionRights is
    // indexed with it. The right is checked here and not when the button is pressed, so it also
    // covers a popup answered after the user changed.
    if (!scenes || !IsScene(scene) || action >= NUMBER_OF_ACTIONS || !MayApply(mHolder, kActionRights[action], "action"))
    {
        return;
    }
    switch (action)
    {
    case ACTION_RECALL:
        scenes->RecallPatch(scene);
        break;
    case ACTION_STORE:
        // The scene keeps the recall filter it had: the filter page's manager holds that scene's filter first.
        scenes->RecallFilterPageForceLoadFilter(scene);
        scenes->StorePatch(scene);
        break;
    case ACTION_PASTE:
        scenes->PastePatch(scene);
        break;
    case ACTION_DELETE:
        scenes->DeletePatch(scene);
        break;
    case NUMBER_OF_ACTIONS:
        break;
    }
}

void cScenesForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    for (int action = 0; action < NUMBER_OF_ACTIONS; ++action)
    {
        // Slots of actions not yet asked are null, so without the test on source a null source
        // would match the first of them.
        if (source && source == mPopups[action])
        {
            if (result == MESSAGE_RESULT_POSITIVE)
            {
                Perform(static_cast<eAction>(action), GetSelectedScene());
            }
            // Reached for either answer, because Ask detached the list before showing the popup.
            AttachList();
            return;
        }
    }
}

void cScenesForm::RecallButtonPressed()
{
    Ask(ACTION_RECALL, GetSelectedScene(), ConfirmationWanted());
}

void cScenesForm::StoreButtonPressed()
{
    Ask(ACTION_STORE, GetSelectedScene(), ConfirmationWanted());
}

void cScenesForm::PasteButtonPressed()
{
    Ask(ACTION_PASTE, GetSelectedScene(), ConfirmationWanted());
}

void cScenesForm::DeleteButtonPressed()
{
    Ask(ACTION_DELETE, GetSelectedScene(), true);
}

// Copy has no question and no entry in the action tables, so it tests the scene and the "Scene
// Edit" right itself instead of going through Perform.
void cScenesForm::CopyButtonPressed()
{
    const UWORD scene = GetSelectedScene();
    cPatchIntermediate* scenes = Scenes();
    if (scenes && IsScene(scene) && MayApply(mHolder, kSceneEdit, "copy"))
    {
        scenes->CopyPatch(scene);
    }
}
