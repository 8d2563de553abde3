/*
 * Keeps one lazily created cDiscovery per process and lets it own one discovery object, whose
 * atomic pointer is set and cleared under the registry lock but read without it.
 */
#include "Oru-Core/UIModel/Model/Discovery.h"

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/UIModel/Model/LazyInstance.h"

#include <mutex>

namespace
{
tLazyInstance<cDiscovery> gInstance;
} // namespace

cDiscovery* cDiscovery::Instance()
{
    return gInstance.Get([] { return new cDiscovery; });
}

void cDiscovery::Destroy()
{
    delete gInstance.Take();
}

cDiscovery::cDiscovery()
    : QObject(nullptr)
{
}

cDiscovery::~cDiscovery()
{
    cRegistryLocker lock;
    // The exchange clears the pointer before the delete, so a later read gets null, not a freed
    // address.
    delete mUnitDiscoveryObject.exchange(nullptr, std::memory_order_acq_rel);
}

void cDiscovery::CreateUnitStageBoxDiscoveryObject(const char* unitPath, IcDiscoveryApplication* application)
{
    cRegistryLocker lock;
    if (mUnitDiscoveryObject.load(std::memory_order_acquire))
    {
        LOG_ERROR("%s already exists", cUnitStageBoxDiscoveryObject::kObjectName);
        return;
    }
    // The release store pairs with the getter's acquire load: a reader that sees the pointer sees
    // the finished object.
    mUnitDiscoveryObject.store(
        new cUnitStageBoxDiscoveryObject(cUnitStageBoxDiscoveryObject::kObjectName, unitPath, application),
        std::memory_order_release);
}
