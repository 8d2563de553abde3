#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"

#include <memory>
#include <string>
#include <vector>

class cMixAssignmentStrips;

// The control surface's copy/paste/reset objects (the manager, the mix-assignment manager and the interpreter
// of the copy, paste and reset keys), which live with the screens' channel model: the surface builds them in
// its second stage through the maker the application installs, giving the names of its bank switchers in bank
// order, its strips as the mix-assignment manager reaches them and its input configuration. It resets the
// manager (its queue, its copy buffer) when the mixer configuration changes, and when the input configuration
// changes also hands the mix-assignment manager the new configuration. Without a maker the surface goes
// without them.
class cSurfaceCopyPasteReset
{
public:
    virtual ~cSurfaceCopyPasteReset() = default;
    virtual void Reset() = 0;
    virtual void InputConfigurationChanged(const sInputConfigurationSettings& inputs) = 0;
};

using tSurfaceCopyPasteResetMaker = std::unique_ptr<cSurfaceCopyPasteReset> (*)(
    const std::vector<std::string>& bankSwitchers, cMixAssignmentStrips* strips,
    const sInputConfigurationSettings& inputs);
void SetSurfaceCopyPasteResetMaker(tSurfaceCopyPasteResetMaker maker);
// Null when no maker is installed.
std::unique_ptr<cSurfaceCopyPasteReset> MakeSurfaceCopyPasteReset(const std::vector<std::string>& bankSwitchers,
                                                                  cMixAssignmentStrips* strips,
                                                                  const sInputConfigurationSettings& inputs);
