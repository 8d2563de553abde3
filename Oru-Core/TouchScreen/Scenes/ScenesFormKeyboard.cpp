// The scene manager page's keyboard: a touch on the name or the description edit opens it on the selected scene's
// text, and Apply gives the scene the new text.

#include "Oru-Core/TouchScreen/Scenes/ScenesForm.h"

#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/TouchScreen/Scenes/ScenesFormCommon.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"

#include <QEvent>
#include <QLineEdit>
#include <QTextEdit>

namespace
{
using namespace ScenesFormCommon;

// Built from two corners, and QRect counts the bottom right one as inside: the width is 773 - 40 +
// 1 = 734 and the height 481 - 155 + 1 = 327.
const QRect kKeyboardRect(QPoint(40, 155), QPoint(773, 481));
} // namespace

void cScenesForm::OpenKeyboard(eKeyboardPurpose purpose)
{
    // With the controls off the selection isn't asked for at all, which avoids GetSelectedScene's
    // error log; kNoScene then fails IsScene. A keyboard that is already open is left alone, so
    // its purpose and text can't change while the user types.
    const UWORD scene = mControlsEnabled ? GetSelectedScene() : kNoScene;
    cPatchIntermediate* scenes = Scenes();
    if (!scenes || !IsScene(scene) || mKeyboard->IsOpen())
    {
        return;
    }
    DetachList();
    // KeyboardResult reads the purpose to decide which text it applies, so it is set before the
    // keyboard opens.
    mKeyboardPurpose = purpose;
    const bool name = purpose == KEYBOARD_NAME;
    // The limit, 14 for a name or 299 for a description, is set before the text goes in. The text
    // comes from the scene intermediate and not from the edit.
    mKeyboard->SetMaxLength(name ? kNameLength : kDescriptionLength);
    mKeyboard->SetText(name ? scenes->GetPatchName(scene) : scenes->GetPatchDescription(scene));
    mKeyboard->Open(kKeyboardRect, this, false);
}

void cScenesForm::NameButtonPressed()
{
    OpenKeyboard(KEYBOARD_NAME);
}

void cScenesForm::DescriptionButtonPressed()
{
    OpenKeyboard(KEYBOARD_DESCRIPTION);
}

// Ends what OpenKeyboard began. Only a positive result with the edit right still held writes
// anything; every result from this page's keyboard closes it if still open and gives the rotary
// back to the list.
void cScenesForm::KeyboardResult(cKeyboardForm* Source, eMessageResult Result)
{
    if (Source != mKeyboard)
    {
        return;
    }
    const UWORD scene = GetSelectedScene();
    cPatchIntermediate* scenes = Scenes();
    if (Result == MESSAGE_RESULT_POSITIVE && scenes && IsScene(scene) && MayApply(mHolder, kSceneEdit, "edit"))
    {
        const QString text = mKeyboard->GetText();
        if (mKeyboardPurpose == KEYBOARD_NAME)
        {
            scenes->SetPatchName(scene, text);
            // The edit shows the new text at once, without waiting for PatchNameChanged.
            GetNameEdit()->setText(text);
        }
        else if (mKeyboardPurpose == KEYBOARD_DESCRIPTION)
        {
            scenes->SetPatchDescription(scene, text);
            GetDescriptionEdit()->setPlainText(text);
        }
    }
    if (mKeyboard->IsOpen())
    {
        mKeyboard->Close();
    }
    AttachList();
}

bool cScenesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && mControlsEnabled)
    {
        if (watched == GetNameEdit())
        {
            NameButtonPressed();
            return true;
        }
        // A QTextEdit receives its mouse events on its viewport, so both objects are compared; the
        // line edit has no such inner widget. Returning true consumes the release even if
        // OpenKeyboard declined to open.
        if (watched == GetDescriptionEdit() || watched == GetDescriptionEdit()->viewport())
        {
            DescriptionButtonPressed();
            return true;
        }
    }
    return cFormBase::eventFilter(watched, event);
}
