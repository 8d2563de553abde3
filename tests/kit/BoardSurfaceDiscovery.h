#pragma once

// The surface's hardware discovery as the console makes it, asking the surface processing board (the simulated one
// in a test) for the console model: a maker to hand to cOruSurface. Header only.

#include "Common/Audio/IO/OruSurfaceHardwareDiscovery.h"

#include <memory>

inline std::unique_ptr<cOruSurfaceHardwareDiscoveryBase> MakeBoardSurfaceDiscovery(cUSBManager* manager)
{
    return std::make_unique<cOruSurfaceHardwareDiscovery>(manager);
}
