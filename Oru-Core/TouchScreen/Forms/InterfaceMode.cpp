/*
 * The qobject_cast gives null for a dialog of another class too, so that case also yields 0.
 */
#include "Oru-Core/TouchScreen/Forms/InterfaceMode.h"

#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"

int UserInterfaceMode(const cOruUIManagerHolder* holder)
{
    const auto* window = holder ? qobject_cast<const cFormWindow*>(holder->GetUserInterfaceDialog()) : nullptr;
    return window ? window->GetMode() : 0;
}
