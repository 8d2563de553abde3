#include "Common/Shared/Discovery/ChannelMapperDiscoveryHolder.h"

std::mutex cChannelMapperDiscoveryHolder::sMutex;
std::atomic<cChannelMapperDiscoveryHolder*> cChannelMapperDiscoveryHolder::sInstance{nullptr};

cChannelMapperDiscoveryHolder* cChannelMapperDiscoveryHolder::Instance()
{
    cChannelMapperDiscoveryHolder* instance = sInstance.load(std::memory_order_acquire);
    if (!instance)
    {
        std::lock_guard<std::mutex> lock(sMutex);
        instance = sInstance.load(std::memory_order_relaxed);
        if (!instance)
        {
            instance = new cChannelMapperDiscoveryHolder;
            sInstance.store(instance, std::memory_order_release);
        }
    }
    return instance;
}

void cChannelMapperDiscoveryHolder::Delete()
{
    std::lock_guard<std::mutex> lock(sMutex);
    delete sInstance.exchange(nullptr, std::memory_order_acq_rel);
}
