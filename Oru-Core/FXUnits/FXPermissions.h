#pragma once

#include "Common/Shared/UserProfile.h"

// The user permissions that guard the effect rack's screens.
namespace FXPermissions
{
constexpr eUserPermissions kParameters = static_cast<eUserPermissions>(26);
constexpr eUserPermissions kOutputAndFXPatchbay = static_cast<eUserPermissions>(31);
constexpr eUserPermissions kLibraries = static_cast<eUserPermissions>(32);
} // namespace FXPermissions
