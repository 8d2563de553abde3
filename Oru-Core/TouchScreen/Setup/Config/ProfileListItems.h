#pragma once

#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Lists/AbstractListItem.h"

#include <QString>

class QImage;
class cUIUserProfileManager;

// A row that shows an On or Off icon at a place of its own and toggles its state by a touch on that icon (when it
// may): the user list's rows and the permission list's rows share this. Painting records the icon's horizontal
// range; a press there, while toggling is allowed, inverts the state, repaints and reports it (and changes no
// selection of the list).
class cToggleIconListItem : public cAbstractListItem
{
    Q_OBJECT

public:
    explicit cToggleIconListItem(bool active);

    bool HandlePress(int x) override;
    bool IsActive() const { return mActive; }
    void SetActive(bool active);
    bool MayToggle() const { return mMayToggle; }
    void SetMayToggle(bool mayToggle) { mMayToggle = mayToggle; }
    // Empty until the first paint.
    int GetIconLeft() const { return mIconLeft; }
    int GetIconRight() const { return mIconRight; }

protected:
    // Draws the On or Off icon with its left edge at x, centred vertically, and records where it lies.
    void PaintToggleIcon(QPainter* painter, const QRect& row, int x);
    // Called after a touch inverted the state.
    virtual void Toggled() = 0;

private:
    bool mActive;
    bool mMayToggle = false;
    int mIconLeft = 0;
    int mIconRight = -1;
};

// One row of the user list: the user's name, and at the right end, in three columns separated by thin lines, the
// active icon (not in the Admin's row), a scene mark when the user has a scene and a padlock when the user has a
// password. It reloads itself whenever the profile manager it is handed reports its user's profile changed; its
// icon toggles only while the Admin is logged in.
class cUserProfileEditListItem : public cToggleIconListItem
{
    Q_OBJECT

public:
    static constexpr UWORD kAdmin = 0;

    // profiles: the manager whose changes the row follows (none: the row keeps what it is loaded with).
    cUserProfileEditListItem(cUIUserProfileManager* profiles, UWORD userId, const cUserProfile& profile,
                             UWORD loggedInUser);

    QString GetDescription() const override { return mName; }
    void Paint(QPainter* painter, const QRect& row) override;
    bool HandlePress(int x) override;

    UWORD GetUserId() const { return mUserId; }
    bool HasPassword() const { return mHasPassword; }
    bool HasScene() const { return mHasScene; }
    void Load(const cUserProfile& profile);

signals:
    void UserActiveChanged(UWORD UserID, bool Active);

public slots:
    void UserProfileChanged(UWORD UserID);
    void CurrentUserChanged(UWORD UserID);

protected:
    void Toggled() override;

private:
    cUIUserProfileManager* const mProfiles;
    UWORD mUserId;
    QString mName;
    bool mHasPassword = false;
    bool mHasScene = false;
};

// One row of the permission list: the permission's translated name and its On or Off icon, which toggles only
// while modifications are enabled.
class cPermissionListItem : public cToggleIconListItem
{
    Q_OBJECT

public:
    cPermissionListItem(eUserPermissions permission, bool active, bool modificationsEnabled);

    QString GetDescription() const override;
    void Paint(QPainter* painter, const QRect& row) override;
    eUserPermissions GetPermission() const { return mPermission; }

signals:
    void UserChangedPermission(eUserPermissions Permission, bool Active);

public slots:
    void PermissionStateChanged(eUserPermissions Permission, bool Active);
    void ModificationsEnabledChanged(bool Enabled);

protected:
    void Toggled() override;

private:
    eUserPermissions mPermission;
};
