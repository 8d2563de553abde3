/*
 * Holds the installed maker in one atomic pointer, so installing it and making mappers may happen
 * on different threads.
 */
#include "Common/Shared/Discovery/SurfaceChannelMapper.h"

#include <atomic>

namespace
{
std::atomic<tSurfaceChannelMapperMaker> gMaker{nullptr};
} // namespace

void SetSurfaceChannelMapperMaker(tSurfaceChannelMapperMaker maker)
{
    gMaker.store(maker);
}

std::unique_ptr<cSurfaceChannelMapper> MakeSurfaceChannelMapper(const char* name,
                                                                const cStageBoxDiscoveryObjectBase* unit)
{
    // Loaded once, so the pointer tested is also the one called.
    const tSurfaceChannelMapperMaker maker = gMaker.load();
    return maker ? maker(name, unit) : nullptr;
}
