/*
 * Keeps a switch state and the selected row of a list box in step, in both directions. Network
 * states and rotary deltas go through mState, which moves the list with the function from
 * Selector(); selections made in the list come back through ListSelectionIndexChanged().
 */
#include "Oru-Core/Components/Lists/ListboxSwitchDriverQObject.h"

#include "Oru-Core/Components/Binding/ListboxRotaryAttachment.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"

namespace
{
constexpr UWORD kDeltaParameter = PARAMETER_BASE + 1;
} // namespace

cListboxSwitchDriverQObject::cListboxSwitchDriverQObject(cListboxWidget* listbox, const char* name,
                                                         cExternalControllerInterface* manager)
    : QObject(listbox)
    , cSwitchBaseDriver(name)
    , mListbox(listbox)
    , mManager(manager)
{
    if (ListboxRotaryAttachment::AttachDriver(
            this, mManager, mListbox, name, [this] { return mNetObject ? mNetObject->GetName() : nullptr; },
            kDeltaParameter))
    {
        // Connected only when attaching succeeded; without it mState does not hear of rows picked
        // in the list.
        connect(mListbox, &cListboxWidget::SelectedItemChanged, this,
                &cListboxSwitchDriverQObject::ListSelectionIndexChanged);
    }
}

cListboxSwitchDriverQObject::~cListboxSwitchDriverQObject()
{
    ListboxRotaryAttachment::DetachDriver(mManager, mListbox);
}

cListboxSwitchState::tSelect cListboxSwitchDriverQObject::Selector()
{
    // SetSelectedIndex() emits SelectedItemChanged even for an unchanged row, so each selection
    // made here also comes back to ListSelectionIndexChanged().
    return [this](int row) { mListbox->SetSelectedIndex(row); };
}

UBYTE cListboxSwitchDriverQObject::GetState()
{
    return mState.GetIndex();
}

void cListboxSwitchDriverQObject::SetState(UBYTE state)
{
    if (!mListbox)
    {
        return;
    }
    const int rows = mListbox->GetItemCount();
    mState.SetState(state, rows, Selector());
    // The state starts at row 0 while the list shows no row yet: a first value of 0 is shown all the same.
    if (rows > 0 && mListbox->GetSelectedIndex() != mState.GetIndex())
    {
        mListbox->SetSelectedIndex(mState.GetIndex());
    }
}

void cListboxSwitchDriverQObject::ApplyDelta(SWORD delta)
{
    if (mListbox)
    {
        mState.ApplyDelta(delta, mListbox->GetItemCount(), Selector());
    }
}

void cListboxSwitchDriverQObject::ListSelectionIndexChanged()
{
    mState.SelectionChanged(mListbox->GetSelectedIndex());
}
