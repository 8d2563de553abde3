#pragma once

#include <atomic>
#include <mutex>

class cSurfaceChannelMapper;

// The process-wide holder of the control surface's patch-bay mirror, through which the copy, paste and reset
// side asks for the sources of channels. The surface stores its mirror at its second stage and deletes the
// holder when it goes; until then (and with no surface) the holder holds nothing.
class cChannelMapperDiscoveryHolder
{
public:
    // Made on first use, under the holder's mutex.
    static cChannelMapperDiscoveryHolder* Instance();
    // Deletes the holder under the mutex; nothing when there is none.
    static void Delete();

    void Set(const cSurfaceChannelMapper* mapper) { mMapper.store(mapper, std::memory_order_release); }
    const cSurfaceChannelMapper* Get() const { return mMapper.load(std::memory_order_acquire); }

private:
    cChannelMapperDiscoveryHolder() = default;

    static std::mutex sMutex;
    static std::atomic<cChannelMapperDiscoveryHolder*> sInstance;
    std::atomic<const cSurfaceChannelMapper*> mMapper{nullptr};
};
