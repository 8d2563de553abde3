#pragma once

#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"

// A console model fixed by its console id (2 compact, 3 wide), without asking a board.
class cFixedSurfaceDiscovery : public cOruSurfaceHardwareDiscoveryBase
{
public:
    explicit cFixedSurfaceDiscovery(ULONG consoleId) { SetConsoleID(consoleId); }
};
