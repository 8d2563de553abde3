#pragma once

// A control surface without its boards whose hardware discovery reports a given console model (2 compact, 3 wide):
// what the screens read of the console's model (its fader banks and user soft keys) when no board simulators run.
// Header only: tests that include it link CommonSurface.

#include "Common/Surface/OruSurface.h"
#include "kit/FixedSurfaceDiscovery.h"

#include <memory>

inline std::unique_ptr<cOruSurface> MakeModelSurface(ULONG consoleId)
{
    return std::make_unique<cOruSurface>(
        [consoleId](cUSBManager*) { return std::make_unique<cFixedSurfaceDiscovery>(consoleId); });
}
