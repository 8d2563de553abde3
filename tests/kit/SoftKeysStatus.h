#pragma once

// Header only: tests that include it link CommonSurface.

#include "Common/Surface/SoftSetting.h"
#include "KivNet/Core/KivNetMessage.h"

#include <vector>

// A status of "Surface Soft Controls" (version 2) with one switch and one LED, both given the setting: applied,
// it sets user key 1 and leaves every other key unused.
inline std::vector<UBYTE> OneKeySoftControlsStatus(const cSoftSetting& setting)
{
    cKivNetMessage packed;
    setting.PackMessage(&packed);
    std::vector<UBYTE> status = {2, 0, 1, 0, 1};
    for (int copy = 0; copy < 2; ++copy)
    {
        for (UWORD i = 0; i < packed.GetLength(); ++i)
        {
            status.push_back(packed.GetUBYTE(i));
        }
    }
    return status;
}
