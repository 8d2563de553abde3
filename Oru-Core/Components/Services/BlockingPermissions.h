#pragma once

#include "Common/Shared/UserProfile.h"

#include <functional>

class QObject;

// Where the permission-blocking overlays learn the logged-in user's permissions. The user-interface manager
// holder installs its user-profile manager here once the manager exists: the manager answers whether the
// logged-in user has a permission and emits PermissionChanged(bool,eUserPermissions) whenever an answer
// changes. While none is installed no user is known, so every permission counts as missing. The installed notifier
// is also the rights watch's source: its changes of user and of rights close what was opened before them. GUI
// thread.
class cBlockingPermissions
{
public:
    using tPermissionCheck = std::function<bool(eUserPermissions)>;

    cBlockingPermissions() = delete;

    // notifier: the object that emits PermissionChanged(bool,eUserPermissions); one without that signal is
    // logged and not installed.
    static void Install(QObject* notifier, tPermissionCheck check);
    // Only the installed notifier uninstalls itself.
    static void Uninstall(const QObject* notifier);
    static QObject* GetNotifier();
    static bool CurrentUserHasPermission(eUserPermissions permission);
};
