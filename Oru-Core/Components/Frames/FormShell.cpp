/*
 * Holds two process-wide pointers, the encoder's manager and the south toolbar, which the shell
 * sets and the forms read back. Both start null and nothing here deletes them, so whoever installs
 * an object must set null before it goes.
 */
#include "Oru-Core/Components/Frames/FormShell.h"

#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Frames/PopupMenuBase.h"

namespace
{
cExternalControllerManagerBase* gExternalControllerManager = nullptr;
cFormSouthToolbar* gSouthToolbar = nullptr;
} // namespace

void cFormShell::SetExternalControllerManager(cExternalControllerManagerBase* manager)
{
    // Stored before the release function is handed out, so that function finds the new manager
    // when called.
    gExternalControllerManager = manager;
    // The popup menus release the encoder as they start to move; they cannot reach the manager themselves.
    cPopupMenuBase::SetExternalControlRelease(manager ? std::function<void()>(&cFormShell::ReleaseExternalControl)
                                                      : std::function<void()>());
}

cExternalControllerManagerBase* cFormShell::GetExternalControllerManager()
{
    return gExternalControllerManager;
}

void cFormShell::ReleaseExternalControl()
{
    if (gExternalControllerManager)
    {
        gExternalControllerManager->DisconnectCurrentWidget();
    }
}

void cFormShell::SetSouthToolbar(cFormSouthToolbar* toolbar)
{
    gSouthToolbar = toolbar;
}

cFormSouthToolbar* cFormShell::GetSouthToolbar()
{
    return gSouthToolbar;
}
