/*
 * Blocks while the check is on and the last answer for the watched permission was no. The
 * constructor asks for the first answer, and later ones arrive through the notifier's signal.
 * Changes to the answer or the check end in Reevaluate, which sets the blocking state from both.
 */
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Services/BlockingPermissions.h"

cPermissionBlockingWidget::cPermissionBlockingWidget(QWidget* blocked, cFormBase* form, eUserPermissions permission)
    : cBlockingWidget(blocked, form)
{
    Connect(permission);
}

cPermissionBlockingWidget::cPermissionBlockingWidget(QWidget* blocked, eUserPermissions permission)
    : cBlockingWidget(blocked)
{
    Connect(permission);
}

void cPermissionBlockingWidget::Connect(eUserPermissions permission)
{
    SetPermission(permission);
    QObject* const notifier = cBlockingPermissions::GetNotifier();
    if (!notifier)
    {
        // No user is known: the permission counts as missing until the overlay is made again.
        LOG_ERROR("No permission source installed; permission %d counts as missing", static_cast<int>(permission));
        return;
    }
    // The notifier is a plain QObject, so Qt matches signal and slot by their text at run time: a
    // changed signature would still compile but no longer connect.
    connect(notifier, SIGNAL(PermissionChanged(bool, eUserPermissions)), this,
            SLOT(PermissionChanged(bool, eUserPermissions)));
}

bool cPermissionBlockingWidget::IsBlockingActive() const
{
    return IsBlocking() && mCheckEnabled;
}

void cPermissionBlockingWidget::SetPermission(eUserPermissions permission)
{
    const int value = static_cast<int>(permission);
    if (value < 0 || value >= NUMBER_OF_USER_PERMISSIONS)
    {
        LOG_ERROR("Request to watch permission %d, outside 0 to %d", value, NUMBER_OF_USER_PERMISSIONS - 1);
        // The permission watched before stays in force. From the constructor there is none yet, so
        // mPermitted is false and the overlay blocks.
        Reevaluate();
        return;
    }
    // Stored first, because PermissionChanged drops an answer for any permission but the watched
    // one.
    mPermission = permission;
    PermissionChanged(cBlockingPermissions::CurrentUserHasPermission(permission), permission);
}

void cPermissionBlockingWidget::SetPermissionCheckEnabled(bool enabled)
{
    if (enabled == mCheckEnabled)
    {
        return;
    }
    mCheckEnabled = enabled;
    Reevaluate();
}

void cPermissionBlockingWidget::PermissionChanged(bool Permitted, eUserPermissions Permission)
{
    if (Permission != mPermission)
    {
        return;
    }
    mPermitted = Permitted;
    Reevaluate();
}

void cPermissionBlockingWidget::Reevaluate()
{
    SetBlocking(mCheckEnabled && !mPermitted);
}
