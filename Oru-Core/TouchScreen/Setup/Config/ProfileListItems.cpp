/*
 * Draws the rows of the user list and the permission list and turns touches on their On or Off
 * icon into signals. Painting and pressing depend on each other: Paint passes the icon's place to
 * the shared base, and HandlePress tests later touches against it. A touch runs from HandlePress
 * through Toggled to a signal of the derived row, while a state set from outside goes through
 * SetActive, which repaints and reports nothing. That split keeps a row and its listener from
 * answering each other's updates.
 */
#include "Oru-Core/TouchScreen/Setup/Config/ProfileListItems.h"

#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"
#include "Oru-Core/Managers/UIUserProfileManager.h"

#include <QPainter>

namespace
{
constexpr int kTextInset = 8;
// The user rows' icon columns, from the right: active, scene, padlock.
constexpr int kActiveColumn = 40;
constexpr int kSceneColumn = 30;
constexpr int kPadlockColumn = 30;
// The permission rows: the name from 8 to 230 pixels, the icon right of it.
constexpr int kPermissionNameEnd = 230;

const cIconImages* Icons()
{
    return cImageManager::Instance()->mIconImages;
}

void DrawCentred(QPainter* painter, const QImage& image, int left, const QRect& row)
{
    painter->drawImage(left, row.top() + (row.height() - image.height()) / 2, image);
}
} // namespace

cToggleIconListItem::cToggleIconListItem(bool active)
    : cAbstractListItem(nullptr)
    , mActive(active)
{
}

void cToggleIconListItem::SetActive(bool active)
{
    if (active != mActive)
    {
        mActive = active;
        emit NeedsRepaint();
    }
}

void cToggleIconListItem::PaintToggleIcon(QPainter* painter, const QRect& row, int x)
{
    const QImage& icon = mActive ? Icons()->mOn_29x22 : Icons()->mOff_29x22;
    DrawCentred(painter, icon, x, row);
    // The range is kept relative to the row's left edge and includes both ends: an icon 29 pixels
    // wide drawn 236 pixels into the row is recorded as 236 to 264.
    mIconLeft = x - row.left();
    mIconRight = mIconLeft + icon.width() - 1;
}

bool cToggleIconListItem::HandlePress(int x)
{
    // Before the first paint the range is 0 to -1, so no touch can hit it. A false result leaves
    // the press to the caller.
    if (!mMayToggle || mIconRight < mIconLeft || x < mIconLeft || x > mIconRight)
    {
        return false;
    }
    // The state is inverted before Toggled runs because the derived rows report IsActive() from
    // there.
    mActive = !mActive;
    emit NeedsRepaint();
    Toggled();
    return true;
}

cUserProfileEditListItem::cUserProfileEditListItem(cUIUserProfileManager* profiles, UWORD userId,
                                                   const cUserProfile& profile, UWORD loggedInUser)
    : cToggleIconListItem(profile.IsActive())
    , mProfiles(profiles)
    , mUserId(userId)
{
    Load(profile);
    SetMayToggle(loggedInUser == kAdmin);
    if (mProfiles)
    {
        // Both connections have the row as receiver, so Qt drops them when the row is deleted.
        connect(mProfiles, &cUIUserProfileManager::UserProfileChanged, this,
                &cUserProfileEditListItem::UserProfileChanged);
        connect(mProfiles, &cUIUserProfileManager::CurrentUserChanged, this,
                &cUserProfileEditListItem::CurrentUserChanged);
    }
}

void cUserProfileEditListItem::Load(const cUserProfile& profile)
{
    mName = QString::fromLatin1(profile.GetName());
    SetActive(profile.IsActive());
    // The password itself is not known here: the row only compares the check value with the one
    // that stands for no password.
    mHasPassword = profile.GetPasswordCheckValue() != EmptyPasswordCheckValue();
    mHasScene = profile.GetUserScene() != 0;
    emit DescriptionChanged();
    emit NeedsRepaint();
}

void cUserProfileEditListItem::UserProfileChanged(UWORD UserID)
{
    if (UserID == mUserId && mProfiles)
    {
        Load(mProfiles->GetUserProfile(mUserId));
    }
}

void cUserProfileEditListItem::CurrentUserChanged(UWORD UserID)
{
    SetMayToggle(UserID == kAdmin);
}

bool cUserProfileEditListItem::HandlePress(int x)
{
    // The Admin is always active: its row has no icon to touch.
    return mUserId != kAdmin && cToggleIconListItem::HandlePress(x);
}

void cUserProfileEditListItem::Toggled()
{
    emit UserActiveChanged(mUserId, IsActive());
}

void cUserProfileEditListItem::Paint(QPainter* painter, const QRect& row)
{
    // With a row from 0 to 279 the columns start at 180, 210 and 240, and the name may run from 8
    // to 176; a longer one is elided.
    const int activeLeft = row.right() - kActiveColumn + 1;
    const int sceneLeft = activeLeft - kSceneColumn;
    const int padlockLeft = sceneLeft - kPadlockColumn;
    // The grey pen is for the separators only; restoring the painter gives the name the pen the
    // caller had set.
    painter->save();
    painter->setPen(QColor(90, 90, 90));
    for (int x : {padlockLeft, sceneLeft, activeLeft})
    {
        painter->drawLine(x, row.top() + 4, x, row.bottom() - 4);
    }
    painter->restore();
    if (mUserId != kAdmin)
    {
        PaintToggleIcon(painter, row, activeLeft + (kActiveColumn - Icons()->mOn_29x22.width()) / 2);
    }
    if (mHasScene)
    {
        DrawCentred(painter, Icons()->mScene_16x20, sceneLeft + (kSceneColumn - Icons()->mScene_16x20.width()) / 2, row);
    }
    if (mHasPassword)
    {
        DrawCentred(painter, Icons()->mPadlock_17x20,
                    padlockLeft + (kPadlockColumn - Icons()->mPadlock_17x20.width()) / 2, row);
    }
    const QRect text(QPoint(row.left() + kTextInset, row.top()), QPoint(padlockLeft - 4, row.bottom()));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(mName, Qt::ElideRight, text.width()));
}

cPermissionListItem::cPermissionListItem(eUserPermissions permission, bool active, bool modificationsEnabled)
    : cToggleIconListItem(active)
    , mPermission(permission)
{
    SetMayToggle(modificationsEnabled);
}

QString cPermissionListItem::GetDescription() const
{
    return cOruUIUtility::GetUserPermissionName(mPermission);
}

void cPermissionListItem::Paint(QPainter* painter, const QRect& row)
{
    const QRect text(QPoint(row.left() + kTextInset, row.top()), QPoint(row.left() + kPermissionNameEnd, row.bottom()));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(GetDescription(), Qt::ElideRight, text.width()));
    PaintToggleIcon(painter, row, row.left() + kPermissionNameEnd + 6);
}

void cPermissionListItem::Toggled()
{
    emit UserChangedPermission(mPermission, IsActive());
}

void cPermissionListItem::PermissionStateChanged(eUserPermissions Permission, bool Active)
{
    // Each row of the shown group receives the signal for every changed permission and picks out
    // its own.
    if (Permission == mPermission)
    {
        SetActive(Active);
    }
}

void cPermissionListItem::ModificationsEnabledChanged(bool Enabled)
{
    SetMayToggle(Enabled);
}
