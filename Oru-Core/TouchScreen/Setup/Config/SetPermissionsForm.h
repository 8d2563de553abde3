#pragma once

#include "Common/Shared/UserPermissionGroups.h"
#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

class cFormBase;
class cFormRows;
class cListboxWidget;
class cOruUIManagerHolder;
class cPermissionListItem;
class cSwitchWidget;
class cTab;
class cTabBar;
class cTextDisplay;

// The permissions popup of the user profiles page: one user's 40 permissions in eight tabs of groups, with the
// selected permission's description, its state button, Enable All and Disable All for the shown group, and Apply
// and Cancel. It edits a working copy of the profile and never writes it: Apply emits Applied() and the page takes
// the copy's permissions. Viewers other than the Admin see it read-only (Close in place of Cancel, no Apply). It
// lies on its owner's local layer; a touch beside it does not close it. GUI thread.
class cSetPermissionsForm : public QWidget
{
    Q_OBJECT

public:
    cSetPermissionsForm(cOruUIManagerHolder* holder, const cUserProfile& profile, QWidget* parent);
    ~cSetPermissionsForm() override;

    void SetOwner(cFormBase* owner) { mOwner = owner; }
    void SetPopupRect(const QRect& rect) { mPopupRect = rect; }
    const QRect& GetPopupRect() const { return mPopupRect; }
    void SetModificationsEnabled(bool enabled);
    bool AreModificationsEnabled() const { return mModificationsEnabled; }
    // Takes the profile as the working copy; the rows and the state button follow it.
    void LoadProfile(const cUserProfile& profile);
    const cUserProfile& GetWorkingProfile() const { return mWorking; }

    cTabBar* GetTabBar() const;
    cListboxWidget* GetList() const;
    cSwitchWidget* GetActiveButton() const;
    cSwitchWidget* GetEnableAllButton() const;
    cSwitchWidget* GetDisableAllButton() const;
    cSwitchWidget* GetApplyButton() const;
    cSwitchWidget* GetCancelButton() const;
    cTextDisplay* GetDetails() const;
    eUserPermissionGroups GetCurrentGroup() const { return mGroup; }
    // The selected row's permission, NUMBER_OF_USER_PERMISSIONS when none.
    eUserPermissions GetSelectedPermission() const;

signals:
    void Applied();
    void Cancelled();
    void PermissionStateChanged(eUserPermissions Permission, bool Active);
    void ModificationsEnabledChanged(bool Enabled);

public slots:
    void PermissionSelectionChanged();
    void ApplyButtonPressed();
    void CancelButtonPressed();
    void ExternalCloseRequest(QPoint Pos);
    void TabChanged(UBYTE TabIndex);
    void UserChangedPermission(eUserPermissions Permission, bool Active);
    void ActiveButtonStateChanged(UBYTE State);
    void EnableAllPressed();
    void DisableAllPressed();

private:
    void SetAllShown(bool granted);
    void ApplyModificationsLook();

    cFormRows* mRows = nullptr;
    QList<cTab*> mTabs;
    cUserProfile mWorking;
    cPermissionListItem* mSelectedRow = nullptr;
    eUserPermissions mSelected = NUMBER_OF_USER_PERMISSIONS;
    eUserPermissionGroups mGroup = USER_PERMISSION_GROUP_SETUP;
    cFormBase* mOwner = nullptr;
    QRect mPopupRect;
    bool mModificationsEnabled = true;
};
