/*
 * Holds one atomic pointer to the installed check; each question loads it once, so test and call
 * agree.
 */
#include "Common/Surface/SurfacePermissions.h"

#include <atomic>

namespace
{
std::atomic<tSurfacePermissionCheck> gCheck{nullptr};
} // namespace

void SetSurfacePermissionCheck(tSurfacePermissionCheck check)
{
    gCheck.store(check);
}

bool SurfaceUserHasPermission(int permission)
{
    const tSurfacePermissionCheck check = gCheck.load();
    return check == nullptr || check(permission);
}
