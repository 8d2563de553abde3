#pragma once

#include "Common/Shared/UserProfile.h"
#include "Oru-Core/Components/Frames/BlockingWidget.h"

// A blocking overlay that follows one user permission: it blocks whenever the logged-in user lacks it, and
// follows logins and profile edits for as long as it lives (through the permission source installed by the
// user-interface manager holder). Pages switch the check off while the controls it guards are hidden; with the
// check off the overlay never blocks. GUI thread.
class cPermissionBlockingWidget : public cBlockingWidget
{
    Q_OBJECT

public:
    cPermissionBlockingWidget(QWidget* blocked, cFormBase* form, eUserPermissions permission);
    // The blocked widget is itself the form.
    cPermissionBlockingWidget(QWidget* blocked, eUserPermissions permission);

    bool IsBlockingActive() const override;

    // Watches this permission from now on, with the logged-in user's answer; one outside 0 to 39 is logged
    // and dropped.
    void SetPermission(eUserPermissions permission);
    eUserPermissions GetPermission() const { return mPermission; }
    bool IsPermitted() const { return mPermitted; }
    void SetPermissionCheckEnabled(bool enabled);
    bool IsPermissionCheckEnabled() const { return mCheckEnabled; }

public slots:
    // Another permission than the watched one is ignored.
    void PermissionChanged(bool Permitted, eUserPermissions Permission);

private:
    void Connect(eUserPermissions permission);
    void Reevaluate();

    eUserPermissions mPermission = NUMBER_OF_USER_PERMISSIONS;
    bool mPermitted = false;
    bool mCheckEnabled = true;
};
