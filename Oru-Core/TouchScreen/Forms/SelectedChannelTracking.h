#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"

#include <type_traits>

class cChannel;

// A form that shows the selected channel: its slot gets every change of the selection and, at once, the channel
// selected now. Without the managers' holder (none handed, or nothing made yet) it gets neither. A page that tracks it edits the
// selected channel: its popups, keyboards and questions close when the channel changes.
template <class tForm, class tSlotOwner>
void TrackSelectedChannel(cOruUIManagerHolder* holder, tForm* form, void (tSlotOwner::*slot)(cChannel*))
{
    if constexpr (std::is_base_of<cFormBase, tForm>::value)
    {
        form->SetFollowsSelectedChannel(true);
    }
    if (holder)
    {
        QObject::connect(holder, &cOruUIManagerHolder::ChannelChanged, form, slot);
        (form->*slot)(holder->GetSelectedChannel());
    }
}
