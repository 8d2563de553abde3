#pragma once

#include "KivNet/Core/KivNetTypes.h"

class cExternalControllerInterface;
class cUserControl;

// The list box drivers' side of touch-and-turn: a list box is attached to the rotary as a delta control of its
// driver's object (that parameter, no range), detached, or toggled by its connected flag. Nothing happens
// without a manager or a list box. GUI thread.
namespace ListboxRotaryAttachment
{
void Connect(cExternalControllerInterface* manager, cUserControl* listbox, const char* objectName, UWORD parameter);
void Disconnect(cExternalControllerInterface* manager, cUserControl* listbox);
void Toggle(cExternalControllerInterface* manager, cUserControl* listbox, const char* objectName, UWORD parameter);
} // namespace ListboxRotaryAttachment
