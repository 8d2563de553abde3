/*
 * Ties a list box to the rotary through the controller manager, with the list box's connected flag
 * deciding whether a request has any effect. AttachDriver names the list box and calls
 * FollowRequests, whose connections lead to Connect, Disconnect or Toggle; DetachDriver is the
 * matching end.
 */
#include "Oru-Core/Components/Binding/ListboxRotaryAttachment.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/UserControl.h"
#include "Oru-Core/Components/Services/ValueInterpreterExternalController.h"

namespace ListboxRotaryAttachment
{
void Connect(cExternalControllerInterface* manager, cUserControl* listbox, const char* objectName, UWORD parameter)
{
    if (manager && listbox && objectName && !listbox->IsConnected())
    {
        manager->ConnectWidget(listbox, objectName, parameter, 0, cExternalControllerInterface::CONTROL_RELATIVE);
    }
}

void Disconnect(cExternalControllerInterface* manager, cUserControl* listbox)
{
    if (manager && listbox && listbox->IsConnected())
    {
        manager->DisconnectWidget(listbox);
    }
}

void Toggle(cExternalControllerInterface* manager, cUserControl* listbox, const char* objectName, UWORD parameter)
{
    // A null list box falls through to Connect, which ignores it.
    if (listbox && listbox->IsConnected())
    {
        Disconnect(manager, listbox);
    }
    else
    {
        Connect(manager, listbox, objectName, parameter);
    }
}

void FollowRequests(QObject* driver, cExternalControllerInterface* manager, cUserControl* listbox,
                    const std::function<const char*()>& objectName, UWORD parameter)
{
    // The captures are copies, because the references passed in may not outlive this call. The
    // driver as context object ends the connections when it is destroyed, and calling objectName
    // on each request finds an object registered later.
    QObject::connect(listbox, &cUserControl::ToggleConnection, driver,
                     [=] { Toggle(manager, listbox, objectName(), parameter); });
    QObject::connect(listbox, &cUserControl::ConnectionRequested, driver,
                     [=] { Connect(manager, listbox, objectName(), parameter); });
    QObject::connect(listbox, &cUserControl::DisconnectionRequested, driver, [=] { Disconnect(manager, listbox); });
}

bool AttachDriver(QObject* driver, cExternalControllerInterface* manager, cUserControl* listbox, const char* name,
                  const std::function<const char*()>& objectName, UWORD parameter)
{
    if (!listbox)
    {
        LOG_ERROR("List box driver %s without a list box", name);
        return false;
    }
    listbox->SetControlName(QString::fromLatin1(name));
    FollowRequests(driver, manager, listbox, objectName, parameter);
    return true;
}

void DetachDriver(cExternalControllerInterface* manager, cUserControl* listbox)
{
    // Unlike Disconnect, this does not depend on the connected flag.
    if (manager && listbox)
    {
        manager->ForgetWidget(listbox);
    }
}
} // namespace ListboxRotaryAttachment
