#pragma once

#include "Oru-Core/Managers/Holder/OruUIManagerHolder.h"

class cChannel;

// A form that shows the selected channel: its slot gets every change of the selection and, at once, the channel
// selected now. Without the managers' holder (nothing made yet) it gets neither.
template <class tForm, class tSlotOwner>
void TrackSelectedChannel(tForm* form, void (tSlotOwner::*slot)(cChannel*))
{
    if (cOruUIManagerHolder* holder = cOruUIManagerHolder::ExistingInstance())
    {
        QObject::connect(holder, &cOruUIManagerHolder::ChannelChanged, form, slot);
        (form->*slot)(holder->GetSelectedChannel());
    }
}
