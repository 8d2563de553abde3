/*
 * Keeps one process-wide discovery object, made on first use and deleted on request, which owns at
 * most one unit discovery object. An atomic pointer serves later lookups without a lock, while a
 * mutex puts creation and removal in turn. The unit object is made and deleted under the registry
 * lock.
 */
#include "Oru-Core/Common/Model/Discovery.h"

#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <mutex>

namespace
{
std::atomic<cDiscovery*> gInstance{nullptr};

std::mutex& InstanceMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

cDiscovery* cDiscovery::Instance()
{
    if (cDiscovery* instance = gInstance.load(std::memory_order_acquire))
    {
        return instance;
    }
    std::lock_guard<std::mutex> lock(InstanceMutex());
    // Two threads can both find null above; the one that gets the mutex second must see the first
    // one's object here, not make another.
    if (!gInstance.load(std::memory_order_relaxed))
    {
        gInstance.store(new cDiscovery, std::memory_order_release);
    }
    return gInstance.load(std::memory_order_relaxed);
}

void cDiscovery::Destroy()
{
    cDiscovery* instance = nullptr;
    {
        std::lock_guard<std::mutex> lock(InstanceMutex());
        // Clearing the pointer first means a later Instance() call makes a new object instead of
        // returning the one being deleted.
        instance = gInstance.exchange(nullptr, std::memory_order_acq_rel);
    }
    delete instance;
}

cDiscovery::cDiscovery()
    : QObject(nullptr)
{
}

cDiscovery::~cDiscovery()
{
    cRegistryLocker lock;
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
    mUnitDiscoveryObject.store(
        new cUnitStageBoxDiscoveryObject(cUnitStageBoxDiscoveryObject::kObjectName, unitPath, application),
        std::memory_order_release);
}
