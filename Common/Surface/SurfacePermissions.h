#pragma once

// The surface asks whether the logged-in user holds a permission (the values of eUserPermissions) through
// one check that the application installs at start-up; until then every permission is held. The check is
// called on the message-dispatch thread.
using tSurfacePermissionCheck = bool (*)(int permission);

void SetSurfacePermissionCheck(tSurfacePermissionCheck check);
bool SurfaceUserHasPermission(int permission);

// The permission values the surface tests.
enum eSurfacePermission : int
{
    PERMISSION_ENCODER_FUNCTION_SWITCHES = 6,
    PERMISSION_SELECT_KEYS = 7,
    PERMISSION_MIX_KEYS = 8,
    PERMISSION_PREAMP = 10,
    PERMISSION_GEQ_FADER_FLIP = 19,
    PERMISSION_CHANNEL_ROUTING = 27,
    PERMISSION_ASSIGNMENTS = 28,
};
