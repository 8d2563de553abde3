/*
 * Holds two process-wide pointers, to the external controller manager and the south toolbar, which
 * are null until set and not owned: setters only replace them.
 */
#include "Oru-Core/Common/FormShell.h"

#include "Oru-Core/Common/ExternalControllerManagerBase.h"

namespace
{
cExternalControllerManagerBase* gExternalControllerManager = nullptr;
cFormSouthToolbar* gSouthToolbar = nullptr;
} // namespace

void cFormShell::SetExternalControllerManager(cExternalControllerManagerBase* manager)
{
    gExternalControllerManager = manager;
}

cExternalControllerManagerBase* cFormShell::GetExternalControllerManager()
{
    return gExternalControllerManager;
}

void cFormShell::ReleaseExternalControl()
{
    // Without a manager the call does nothing, so it may come before one is set.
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
