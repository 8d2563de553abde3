#include "Oru-Core/Components/Lists/ListboxSwitchDriverQObject.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/ListboxRotaryAttachment.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Managers/ValueInterpreterExternalController.h"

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
    if (!mListbox)
    {
        LOG_ERROR("List box driver %s without a list box", name);
        return;
    }
    mListbox->SetControlName(QString::fromLatin1(name));
    connect(mListbox, &cListboxWidget::SelectedItemChanged, this,
            &cListboxSwitchDriverQObject::ListSelectionIndexChanged);
    ListboxRotaryAttachment::FollowRequests(
        this, mManager, mListbox, [this] { return mNetObject ? mNetObject->GetName() : nullptr; }, kDeltaParameter);
}

cListboxSwitchDriverQObject::~cListboxSwitchDriverQObject()
{
    if (mManager && mListbox)
    {
        mManager->ForgetWidget(mListbox);
    }
}

cListboxSwitchState::tSelect cListboxSwitchDriverQObject::Selector()
{
    return [this](int row) { mListbox->SetSelectedIndex(row); };
}

UBYTE cListboxSwitchDriverQObject::GetState()
{
    return mState.GetIndex();
}

void cListboxSwitchDriverQObject::SetState(UBYTE state)
{
    if (mListbox)
    {
        mState.SetState(state, mListbox->GetItemCount(), Selector());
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
