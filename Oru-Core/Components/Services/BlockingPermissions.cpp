/*
 * Holds one notifier and its permission check as a pair, set together by Install and dropped
 * together by Uninstall, and keeps the rights watch on that same notifier.
 */
#include "Oru-Core/Components/Services/BlockingPermissions.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Services/RightsWatch.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace
{
QObject* gNotifier = nullptr;
cBlockingPermissions::tPermissionCheck gCheck;
} // namespace

void cBlockingPermissions::Install(QObject* notifier, tPermissionCheck check)
{
    // A refused call returns before anything is changed, so an earlier notifier and its check stay
    // in force.
    if (!notifier || !check ||
        notifier->metaObject()->indexOfSignal("PermissionChanged(bool,eUserPermissions)") < 0)
    {
        LOG_ERROR("Request to install a permission source without a permission check or a PermissionChanged signal");
        return;
    }
    if (gNotifier && gNotifier != notifier)
    {
        cRightsWatch::Unwatch(gNotifier);
    }
    gNotifier = notifier;
    gCheck = std::move(check);
    cRightsWatch::WatchRights(notifier);
}

void cBlockingPermissions::Uninstall(const QObject* notifier)
{
    if (notifier && notifier == gNotifier)
    {
        cRightsWatch::Unwatch(gNotifier);
        gNotifier = nullptr;
        gCheck = nullptr;
    }
}

QObject* cBlockingPermissions::GetNotifier()
{
    return gNotifier;
}

bool cBlockingPermissions::CurrentUserHasPermission(eUserPermissions permission)
{
    return gCheck ? gCheck(permission) : false;
}
