/*
 * Runs the kept deleters newest first inside one registry lock, then empties the list so a
 * repeated Clear does nothing.
 */
#include "Oru-Core/Components/Binding/OwnedDrivers.h"

#include "KivNet/Core/RegistryRouter.h"

cOwnedDrivers::~cOwnedDrivers()
{
    Clear();
}

void cOwnedDrivers::Clear()
{
    if (mDeleters.empty())
    {
        return;
    }
    cRegistryLocker lock;
    for (auto deleter = mDeleters.rbegin(); deleter != mDeleters.rend(); ++deleter)
    {
        (*deleter)();
    }
    mDeleters.clear();
}
