#pragma once

#include <memory>

// The control surface's copy/paste/reset manager, which lives with the screens' channel model: the surface
// builds it in its second stage through the maker the application installs, and resets it (its queue, its copy
// buffer) when the mixer or input configuration changes. Without a maker the surface goes without one.
class cSurfaceCopyPasteReset
{
public:
    virtual ~cSurfaceCopyPasteReset() = default;
    virtual void Reset() = 0;
};

using tSurfaceCopyPasteResetMaker = std::unique_ptr<cSurfaceCopyPasteReset> (*)();
void SetSurfaceCopyPasteResetMaker(tSurfaceCopyPasteResetMaker maker);
// Null when no maker is installed.
std::unique_ptr<cSurfaceCopyPasteReset> MakeSurfaceCopyPasteReset();
