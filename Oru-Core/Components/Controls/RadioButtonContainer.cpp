/*
 * Keeps a set of switches in step with one selected index. Touches arrive through a connection per
 * button at RadioButtonInteraction, while drivers and forms call SetState or the selection
 * methods; they all meet in SetSelectedButtonIndex, which checks the range, asks the listener,
 * sets the switches and emits the signals. A button's index is its place in mButtons, so the order
 * of the AddButton calls decides which state selects which button.
 */
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"

cRadioButtonContainer::cRadioButtonContainer(QObject* parent) : cSwitchControlObject(parent)
{
}

cRadioButtonContainer::~cRadioButtonContainer()
{
    emit AboutToBeDeleted();
    for (const sMember& member : mButtons)
    {
        // The connection leads to a lambda, which can only be disconnected through the handle kept
        // with the member.
        disconnect(member.mTouch);
    }
}

int cRadioButtonContainer::IndexOf(const cSwitchWidget* button) const
{
    for (int i = 0; i < mButtons.size(); ++i)
    {
        if (mButtons[i].mButton == button)
        {
            return i;
        }
    }
    return -1;
}

void cRadioButtonContainer::AddButton(cSwitchWidget* button)
{
    if (!button || button->GetNumberOfStates() != 2 || IndexOf(button) >= 0)
    {
        return;
    }
    button->SetTouchOnlySwitchesOn(true);
    button->SetStateControlledExternally(true);
    // Compared before the append, when the size is still the index this button is about to get.
    if (mButtons.size() == GetCurrentState())
    {
        button->SetState(1);
    }
    auto touched = [this, button] { RadioButtonInteraction(button); };
    // The trigger is chosen once, on joining, so the switch's press or release mode must be set
    // before it is added.
    const QMetaObject::Connection touch = button->IsChangeStateOnPress()
                                              ? connect(button, &cSwitchWidget::Pressed, this, touched)
                                              : connect(button, &cSwitchWidget::Released, this, touched);
    mButtons.append({button, touch});
}

void cRadioButtonContainer::RemoveButton(cSwitchWidget* button)
{
    const int index = IndexOf(button);
    if (index < 0)
    {
        return;
    }
    disconnect(mButtons[index].mTouch);
    mButtons.remove(index);
}

bool cRadioButtonContainer::SetSelectedButtonIndex(UBYTE index)
{
    const UBYTE current = GetCurrentState();
    if (index >= mButtons.size())
    {
        LOG_ERROR("Index %d out of range. Number of buttons is %d", index, mButtons.size());
        return index == current;
    }
    if (index == current)
    {
        return true;
    }
    // Asked only for a real change to an existing button. A state from a driver also passes here,
    // so the listener can hold back a network change as well as a touch.
    if (mChangeListener && !mChangeListener->AllowButtonChange())
    {
        mBlockedIndex = index;
        return false;
    }
    for (const sMember& member : mButtons)
    {
        member.mButton->SetState(0);
    }
    mButtons[index].mButton->SetState(1);
    // Stored before the signals go out, so a slot that calls GetSelectedButton already sees the
    // new button.
    mCurrentState.store(index);
    emit SelectedButtonChanged(index);
    emit SelectedButtonChanged(mButtons[index].mButton);
    return true;
}

void cRadioButtonContainer::SetSelectedButton(cSwitchWidget* button)
{
    const int index = IndexOf(button);
    if (index < 0)
    {
        LOG_ERROR("Cannot set selected button to a button not in the radio container");
        return;
    }
    SetSelectedButtonIndex(static_cast<UBYTE>(index));
}

cSwitchWidget* cRadioButtonContainer::GetSelectedButton() const
{
    const int index = GetCurrentState();
    // Null when the state points past the buttons, as in a group that is still empty.
    return index < mButtons.size() ? mButtons[index].mButton : nullptr;
}

void cRadioButtonContainer::RadioButtonInteraction(cSwitchWidget* button)
{
    const int index = IndexOf(button);
    if (index < 0)
    {
        LOG_ERROR("Unknown button linked to radio button container");
        return;
    }
    if (index == GetCurrentState())
    {
        button->SetState(1);
    }
    // Also true for a touch on the button already selected, so UserButtonSelection is emitted then
    // although SelectedButtonChanged is not.
    if (SetSelectedButtonIndex(static_cast<UBYTE>(index)))
    {
        emit UserButtonSelection(GetCurrentState());
        emit UserButtonSelection(mButtons[GetCurrentState()].mButton);
    }
}

void cRadioButtonContainer::PerformBlockedButtonChange()
{
    if (mBlockedIndex == -1)
    {
        LOG_ERROR("PerformBlockedButtonChange when button change was not blocked");
        return;
    }
    // Takes the ordinary path, so SelectedButtonChanged is emitted on success, but
    // UserButtonSelection is not.
    SetSelectedButtonIndex(static_cast<UBYTE>(mBlockedIndex));
    mBlockedIndex = -1;
}
