#pragma once

#include "Common/Shared/SurfaceCopyPasteReset.h"
#include "Oru-Core/UIModel/Channels/CopyPasteResetManager.h"

// The surface's copy/paste/reset objects as the application makes them: the copy/paste/reset manager (asking
// the logged-in user's permissions through the check), the manager of the strips' mix assignments and the
// interpreter of the copy, paste and reset keys, made in this order.
std::unique_ptr<cSurfaceCopyPasteReset> MakeSurfaceCopyPasteResetObjects(
    cCopyPasteResetManager::tPermissionCheck permissions, const std::vector<std::string>& bankSwitchers,
    cMixAssignmentStrips* strips, const sInputConfigurationSettings& inputs);
