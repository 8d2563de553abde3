#pragma once

#include <memory>
#include <string>
#include <vector>

// The control surface's copy/paste/reset objects (the manager and the interpreter of the copy, paste and reset
// keys), which live with the screens' channel model: the surface builds them in its second stage through the
// maker the application installs, giving the names of its bank switchers in bank order, and resets the manager
// (its queue, its copy buffer) when the mixer or input configuration changes. Without a maker the surface goes
// without them.
class cSurfaceCopyPasteReset
{
public:
    virtual ~cSurfaceCopyPasteReset() = default;
    virtual void Reset() = 0;
};

using tSurfaceCopyPasteResetMaker =
    std::unique_ptr<cSurfaceCopyPasteReset> (*)(const std::vector<std::string>& bankSwitchers);
void SetSurfaceCopyPasteResetMaker(tSurfaceCopyPasteResetMaker maker);
// Null when no maker is installed.
std::unique_ptr<cSurfaceCopyPasteReset> MakeSurfaceCopyPasteReset(const std::vector<std::string>& bankSwitchers);
