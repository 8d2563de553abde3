/*
 * Creates the manager that shows or hides one shelf band's frequency, width and gain controls,
 * together with the named driver that works it, and returns both.
 */
#include "Oru-Core/TouchScreen/Forms/PEQShelfVisibility.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/ControlVisibility.h"
#include "Oru-Core/Components/Binding/EQUserControlVisibility.h"

sShelfVisibility MakeShelfVisibility(const char* driverName, cUserControl* frequency, cUserControl* width,
                                     cUserControl* gain)
{
    sShelfVisibility shelf;
    shelf.mManager = new cEQUserControlVisibilityManager(nullptr);
    shelf.mManager->SetUserControls(frequency, width, gain);
    {
        // The locker covers only the driver's construction.
        cRegistryLocker lock;
        shelf.mDriver = new cUserControlVisibilityDriver(shelf.mManager, driverName);
    }
    return shelf;
}
