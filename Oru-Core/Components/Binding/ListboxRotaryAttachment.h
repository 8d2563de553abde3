#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <functional>

class cExternalControllerInterface;
class cUserControl;
class QObject;

// The list box drivers' side of touch-and-turn: a list box is attached to the rotary as a delta control of its
// driver's object (that parameter, no range), detached, or toggled by its connected flag. Nothing happens
// without a manager or a list box. GUI thread.
namespace ListboxRotaryAttachment
{
void Connect(cExternalControllerInterface* manager, cUserControl* listbox, const char* objectName, UWORD parameter);
void Disconnect(cExternalControllerInterface* manager, cUserControl* listbox);
void Toggle(cExternalControllerInterface* manager, cUserControl* listbox, const char* objectName, UWORD parameter);
// While the driver lives, the list box's toggle, connection and disconnection requests do the above for the
// object named at the time of the request (null: not yet registered).
void FollowRequests(QObject* driver, cExternalControllerInterface* manager, cUserControl* listbox,
                    const std::function<const char*()>& objectName, UWORD parameter);
// A list box driver's start: the list box takes the driver's name and follows the requests as FollowRequests says.
// False (logged, nothing done) without a list box.
bool AttachDriver(QObject* driver, cExternalControllerInterface* manager, cUserControl* listbox, const char* name,
                  const std::function<const char*()>& objectName, UWORD parameter);
// A list box driver's end: the manager, if any, forgets the list box.
void DetachDriver(cExternalControllerInterface* manager, cUserControl* listbox);
} // namespace ListboxRotaryAttachment
