#pragma once

#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/NetObject.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>

// Told whether a login succeeded; the login form implements it.
class cUserLoginListener
{
public:
    virtual ~cUserLoginListener() = default;
    virtual void LoginResult(UWORD userId, bool success) = 0;
};

// The screens' copy of the ten user profiles and the current user, "UI User Profile Manager". It checks
// logins and permissions and keeps the profiles and the current user in step with the engine's "User Profile
// Manager" and the surface's "Oru Surface User Identification". Logins and edits come from the event loop's
// thread; messages and the tick from the dispatch thread. Changes are sent on the next tick, the send mutex
// taken only by try-lock; signals are emitted with no mutex held.
//
// Parameters: 0x1000 current user id, 0x1001 previous user id (as the surface reports it), 0x1002 + id the
// profile of user id. Values are taken only from the objects they are linked to; anything else is logged
// and ignored.
//
// PermissionChanged follows every change of what the logged-in user may do: a change of user, and an edit of the
// logged-in user's profile (from the screens or from the engine), for each permission whose grant it changed.
class cUIUserProfileManager : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr UWORD kNumberOfUsers = 10;
    static constexpr UWORD kNoUser = 0xFFFF;
    static constexpr const char* kObjectName = "UI User Profile Manager";
    static constexpr const char* kSurfaceUserObjectName = "Oru Surface User Identification";
    static constexpr const char* kEngineProfilesObjectName = "User Profile Manager";

    // unitPathPrefix: put in front of the engine profile manager's name (empty on the console itself).
    explicit cUIUserProfileManager(const QString& unitPathPrefix);
    ~cUIUserProfileManager() override;

    cUserProfile GetUserProfile(UWORD id) const;
    cUserProfile GetCurrentUserProfile() const;
    UWORD GetCurrentUserID() const;
    // The user the surface reports as the one before the current (0xFFFF: none).
    UWORD GetPreviousUserID() const;
    bool IsNoUserLoggedIn() const;
    // Whether the user id and all ten profiles have arrived (UserProfileInquiryComplete was emitted).
    bool IsUserProfileInquiryComplete() const;
    bool CurrentUserHasPermission(eUserPermissions permission) const;
    bool LoginUser(UWORD id, ULONG checkValue, cUserLoginListener* listener);
    // The login form's entry: a password longer than 16 characters is refused before any check value is
    // formed (the listener hears failure).
    bool LoginUserWithPassword(UWORD id, const QString& password, cUserLoginListener* listener);
    void SetUserProfile(UWORD id, const cUserProfile& profile);
    bool IsUserSceneRecallDue(UWORD id) const;
    void SignalCurrentUserIDChangesToNetwork(UWORD id);
    void SignalUserProfileChangesToNetwork(UWORD id);

    void ActionTick() override;
    void EntrypointMessage(cKivNetMessage* message) override;

signals:
    void UserProfileChanged(UWORD UserID);
    void NumberOfActiveUsersChanged();
    void UserLogin(UWORD UserID);
    void CurrentUserChanged(UWORD UserID);
    void PermissionChanged(bool Granted, eUserPermissions Permission);
    void InitialLogin();
    // The user id and all ten profiles have arrived; emitted once per run (the application's
    // UserProfileInquiryComplete hangs on it).
    void UserProfileInquiryComplete();

private:
    const cUserProfile& ProfileLocked(UWORD id) const;
    void ReportUserChange(UWORD previousId);
    // PermissionChanged for every permission the logged-in user's edited profile grants otherwise than before.
    void ReportPermissionChanges(const cUserProfile& before, const cUserProfile& now);
    void NewUserIDMessage(cKivNetMessage* message);
    void NewUserProfileMessage(cKivNetMessage* message, UWORD id);
    void SendUserIDMessage();
    void SendUserProfileMessage(UWORD id);
    void CheckInquiryComplete();
    void QueueLocked(bool userId, int profileId);

    QByteArray mEngineProfilesName;
    mutable std::mutex mDataMutex;
    std::mutex mSendMutex;
    cUserProfile mProfiles[kNumberOfUsers];
    cUserProfile mNoUserProfile;
    UWORD mCurrentUser = kNoUser;
    UWORD mPreviousUser = kNoUser;
    std::atomic<bool> mPending{false};
    bool mSendUserId = false;
    bool mSendProfile[kNumberOfUsers] = {};
    bool mUserIdReceived = false;
    bool mProfileReceived[kNumberOfUsers] = {};
    bool mInquiryCompleteReported = false;
};

Q_DECLARE_METATYPE(eUserPermissions)
