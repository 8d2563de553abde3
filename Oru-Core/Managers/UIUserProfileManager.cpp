/*
 * Mirrors the user profiles and the current user id between the screens and two linked network
 * objects. A local login or edit changes the mirror under mDataMutex and raises send flags through
 * QueueLocked; ActionTick later drains the flags and sends whatever the mirror holds by then. An
 * incoming current-user id or profile passes a sender check in EntrypointMessage, overwrites the
 * mirror and goes on to the listeners without raising a flag. Both paths take their copies under
 * the lock and emit after releasing it, so a directly connected slot can call the getters without
 * deadlock.
 */
#include "Oru-Core/Managers/UIUserProfileManager.h"

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Managers/LinkedSender.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"

namespace
{
constexpr UWORD kUserIdParameter = 0x1000;
constexpr UWORD kPreviousUserParameter = 0x1001;
// Ten users fill 0x1002 to 0x100B; user 3, for example, is 0x1005.
constexpr UWORD kFirstProfileParameter = 0x1002;

cUserProfile BlankProfile()
{
    cUserProfile profile;
    profile.SetName("");
    profile.SetActive(false);
    return profile;
}
} // namespace

cUIUserProfileManager::cUIUserProfileManager(const QString& unitPathPrefix)
    : QObject(nullptr)
    , cNetObject(kObjectName, 12, true, false)
    , mEngineProfilesName((unitPathPrefix + QLatin1String(kEngineProfilesObjectName)).toLatin1())
{
    // Qt needs these names to queue a signal's arguments to a receiver on another thread;
    // unregistered, such a queued emission would be dropped.
    qRegisterMetaType<eUserPermissions>("eUserPermissions");
    qRegisterMetaType<UWORD>("UWORD");
    mNoUserProfile = BlankProfile();
    // Starts at 1: slot 0 stays as cUserProfile's constructor leaves it until an edit or a message
    // fills it.
    for (UWORD id = 1; id < kNumberOfUsers; ++id)
    {
        mProfiles[id] = BlankProfile();
    }
    AddParameterLink(kSurfaceUserObjectName, kUserIdParameter, kObjectName, kUserIdParameter, true, false, true);
    AddParameterLink(kSurfaceUserObjectName, kPreviousUserParameter, kObjectName, kPreviousUserParameter, false,
                     false, true);
    for (UWORD id = 0; id < kNumberOfUsers; ++id)
    {
        AddParameterLink(mEngineProfilesName.constData(), sUserProfileManagerParameters::kProfile.Method(id),
                         kObjectName, static_cast<UWORD>(kFirstProfileParameter + id), true, false, true);
    }
}

cUIUserProfileManager::~cUIUserProfileManager()
{
    Unregister();
}

// The caller holds mDataMutex and copies the result before letting go, since the reference points
// into the live table. 0xFFFF gives the blank profile; another id outside 0 to 9, such as 10, is
// logged and answered with user 0's profile.
const cUserProfile& cUIUserProfileManager::ProfileLocked(UWORD id) const
{
    if (id < kNumberOfUsers)
    {
        return mProfiles[id];
    }
    if (id == kNoUser)
    {
        return mNoUserProfile;
    }
    LOG_ERROR("Unknown User ID %d", id);
    return mProfiles[0];
}

cUserProfile cUIUserProfileManager::GetUserProfile(UWORD id) const
{
    std::lock_guard<std::mutex> lock(mDataMutex);
    // The returned copy is made before the guard unlocks.
    return ProfileLocked(id);
}

cUserProfile cUIUserProfileManager::GetCurrentUserProfile() const
{
    std::lock_guard<std::mutex> lock(mDataMutex);
    return ProfileLocked(mCurrentUser);
}

UWORD cUIUserProfileManager::GetCurrentUserID() const
{
    std::lock_guard<std::mutex> lock(mDataMutex);
    return mCurrentUser;
}

UWORD cUIUserProfileManager::GetPreviousUserID() const
{
    std::lock_guard<std::mutex> lock(mDataMutex);
    return mPreviousUser;
}

bool cUIUserProfileManager::IsUserProfileInquiryComplete() const
{
    std::lock_guard<std::mutex> lock(mDataMutex);
    return mInquiryCompleteReported;
}

bool cUIUserProfileManager::IsNoUserLoggedIn() const
{
    return GetCurrentUserID() == kNoUser;
}

bool cUIUserProfileManager::CurrentUserHasPermission(eUserPermissions permission) const
{
    return GetCurrentUserProfile().HasPermission(permission);
}

bool cUIUserProfileManager::LoginUserWithPassword(UWORD id, const QString& password, cUserLoginListener* listener)
{
    ULONG checkValue = 0;
    if (!cOruUIUtility::EncryptPassword(password, checkValue))
    {
        // LoginUser is not reached on this path, so the refusal is reported here; either way the
        // listener hears one result.
        if (listener)
        {
            listener->LoginResult(id, false);
        }
        return false;
    }
    return LoginUser(id, checkValue, listener);
}

// Checks the id, the active flag and the check value, then makes id the current user. A first
// login as user 3 emits InitialLogin, UserLogin(3) and CurrentUserChanged(3), in that order.
// Logging in again as the current user emits only UserLogin and sends nothing.
bool cUIUserProfileManager::LoginUser(UWORD id, ULONG checkValue, cUserLoginListener* listener)
{
    bool success = false;
    // This also turns away 0xFFFF, so a login cannot clear the current user; only a message from
    // the surface does that.
    if (id >= kNumberOfUsers)
    {
        LOG_ERROR("Unknown User ID %d", id);
    }
    else
    {
        const cUserProfile profile = GetUserProfile(id);
        success = profile.IsActive() && profile.GetPasswordCheckValue() == checkValue;
    }
    if (listener)
    {
        // Called with no mutex held and before the switch, so a listener that asks for the current
        // user still gets the old one.
        listener->LoginResult(id, success);
    }
    if (!success)
    {
        return false;
    }
    UWORD previous = kNoUser;
    UWORD current = kNoUser;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        previous = mCurrentUser;
        if (id != mCurrentUser)
        {
            mCurrentUser = id;
            // Taken inside mDataMutex, which sets the lock order: data mutex first, send mutex
            // second.
            QueueLocked(true, -1);
        }
        current = mCurrentUser;
    }
    if (previous == kNoUser)
    {
        emit InitialLogin();
    }
    emit UserLogin(current);
    ReportUserChange(previous);
    return true;
}

// Call after mCurrentUser has changed, with no mutex held. It compares the permissions of the old
// and new user and returns silently if they are the same user.
void cUIUserProfileManager::ReportUserChange(UWORD previousId)
{
    UWORD current = kNoUser;
    cUserProfile now;
    cUserProfile before;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        current = mCurrentUser;
        if (previousId == current)
        {
            return;
        }
        now = ProfileLocked(current);
        if (previousId < kNumberOfUsers)
        {
            before = mProfiles[previousId];
        }
    }
    emit CurrentUserChanged(current);
    for (int i = 0; i < NUMBER_OF_USER_PERMISSIONS; ++i)
    {
        const auto permission = static_cast<eUserPermissions>(i);
        const bool newState = now.HasPermission(permission);
        // With no previous user the old state is taken as the opposite of the new one, so each
        // permission is reported once, granted or not. From user 2 to user 5 only the differences
        // are.
        const bool oldState = previousId < kNumberOfUsers ? before.HasPermission(permission) : !newState;
        if (newState != oldState)
        {
            emit PermissionChanged(newState, permission);
        }
    }
}

void cUIUserProfileManager::SetUserProfile(UWORD id, const cUserProfile& profile)
{
    if (id >= kNumberOfUsers)
    {
        LOG_ERROR("Unknown User ID %d", id);
        return;
    }
    bool activeChanged = false;
    bool current = false;
    cUserProfile before;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        cUserProfile given = profile;
        if (id == 0)
        {
            // User 0 is kept active. Forcing this before the comparison means an edit that only
            // switches an active user 0 off counts as no change and is neither stored nor sent.
            given.SetActive(true);
        }
        if (given == mProfiles[id])
        {
            return;
        }
        activeChanged = given.IsActive() != mProfiles[id].IsActive();
        current = id == mCurrentUser;
        before = mProfiles[id];
        mProfiles[id] = given;
        QueueLocked(false, id);
    }
    emit UserProfileChanged(id);
    if (activeChanged)
    {
        emit NumberOfActiveUsersChanged();
    }
    if (current)
    {
        // Only the logged-in user's edit can change what the screens may do now.
        ReportPermissionChanges(before, GetUserProfile(id));
    }
}

void cUIUserProfileManager::ReportPermissionChanges(const cUserProfile& before, const cUserProfile& now)
{
    for (int i = 0; i < NUMBER_OF_USER_PERMISSIONS; ++i)
    {
        const auto permission = static_cast<eUserPermissions>(i);
        const bool newState = now.HasPermission(permission);
        if (newState != before.HasPermission(permission))
        {
            emit PermissionChanged(newState, permission);
        }
    }
}

// Ask before the login: once id is the current user the answer is false. With nobody logged in and
// user 3 as previous, user 3 returning gives false, while user 4 gives true if that profile's
// scene is not 0.
bool cUIUserProfileManager::IsUserSceneRecallDue(UWORD id) const
{
    std::lock_guard<std::mutex> lock(mDataMutex);
    if (mCurrentUser != kNoUser && id == mCurrentUser)
    {
        return false;
    }
    if (mCurrentUser == kNoUser && (mPreviousUser == kNoUser || mPreviousUser == id))
    {
        return false;
    }
    return id < kNumberOfUsers && mProfiles[id].GetUserScene() != 0;
}

// The caller must not hold mSendMutex; a profileId of -1 means no profile. Flags carry no values,
// so several edits before a tick merge into one message with the latest state.
void cUIUserProfileManager::QueueLocked(bool userId, int profileId)
{
    std::lock_guard<std::mutex> lock(mSendMutex);
    if (userId)
    {
        mSendUserId = true;
    }
    if (profileId >= 0)
    {
        mSendProfile[profileId] = true;
    }
    // Set under the same mutex in which the tick clears it, so a change queued beside a tick is
    // not lost.
    mPending.store(true);
}

// The id is only checked, not sent: the message carries the user current at the tick. Passing 4
// while user 2 is logged in sends 2.
void cUIUserProfileManager::SignalCurrentUserIDChangesToNetwork(UWORD id)
{
    if (id >= kNumberOfUsers && id != kNoUser)
    {
        LOG_ERROR("Unknown User ID %d", id);
        return;
    }
    QueueLocked(true, -1);
}

void cUIUserProfileManager::SignalUserProfileChangesToNetwork(UWORD id)
{
    if (id >= kNumberOfUsers)
    {
        LOG_ERROR("Unknown User ID %d", id);
        return;
    }
    QueueLocked(false, id);
}

void cUIUserProfileManager::ActionTick()
{
    // Spares the idle tick the mutex.
    if (!mPending.load())
    {
        return;
    }
    bool sendUserId = false;
    bool sendProfile[kNumberOfUsers] = {};
    {
        std::unique_lock<std::mutex> lock(mSendMutex, std::try_to_lock);
        if (!lock.owns_lock())
        {
            // The flags and mPending stay set, so the next tick tries again.
            return;
        }
        sendUserId = mSendUserId;
        mSendUserId = false;
        for (UWORD id = 0; id < kNumberOfUsers; ++id)
        {
            sendProfile[id] = mSendProfile[id];
            mSendProfile[id] = false;
        }
        // The mutex is released before anything is sent, because the senders take mDataMutex.
        // Holding it would reverse the order used by LoginUser and SetUserProfile and could
        // deadlock.
        mPending.store(false);
    }
    if (sendUserId)
    {
        SendUserIDMessage();
    }
    for (UWORD id = 0; id < kNumberOfUsers; ++id)
    {
        if (sendProfile[id])
        {
            SendUserProfileMessage(id);
        }
    }
}

void cUIUserProfileManager::SendUserIDMessage()
{
    InformOwnUWORD(kUserIdParameter, GetCurrentUserID());
}

void cUIUserProfileManager::SendUserProfileMessage(UWORD id)
{
    cKivNetMessage& message = StartOwnChange(static_cast<UWORD>(kFirstProfileParameter + id), 0);
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        // Only the copy into the message needs the lock; the listeners are informed after it is
        // released.
        mProfiles[id].WriteToMessage(&message);
    }
    InformListeners(&message);
}

// Checks the sender first, and for the two user ids the length as well, before any payload is
// read. Methods outside both ranges go to the base class.
void cUIUserProfileManager::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method == kUserIdParameter || method == kPreviousUserParameter)
    {
        if (!IsMessageFromObject(message, kSurfaceUserObjectName))
        {
            LOG_ERROR("User id from an unlinked sender 0x%X on connection 0x%X ignored", message->mSource,
                      message->mConnectionId);
            return;
        }
        if (!RequireLength(message, 2))
        {
            return;
        }
        if (method == kUserIdParameter)
        {
            NewUserIDMessage(message);
        }
        else
        {
            std::lock_guard<std::mutex> lock(mDataMutex);
            // Stored without a signal and not passed on; IsUserSceneRecallDue reads it when nobody
            // is logged in.
            mPreviousUser = message->GetUWORD(0);
        }
        return;
    }
    if (method >= kFirstProfileParameter && method < kFirstProfileParameter + kNumberOfUsers)
    {
        if (!IsMessageFromObject(message, mEngineProfilesName.constData()))
        {
            LOG_ERROR("User profile from an unlinked sender 0x%X on connection 0x%X ignored", message->mSource,
                      message->mConnectionId);
            return;
        }
        NewUserProfileMessage(message, static_cast<UWORD>(method - kFirstProfileParameter));
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cUIUserProfileManager::NewUserIDMessage(cKivNetMessage* message)
{
    const UWORD id = message->GetUWORD(0);
    if (id >= kNumberOfUsers && id != kNoUser)
    {
        // The current user stays as it was, but the message still counts as the answer to the
        // inquiry below.
        LOG_ERROR("Unknown User ID %d", id);
    }
    else
    {
        UWORD previous = kNoUser;
        {
            std::lock_guard<std::mutex> lock(mDataMutex);
            previous = mCurrentUser;
            mCurrentUser = id;
        }
        // 0xFFFF is a logout: no UserLogin, but ReportUserChange still announces the change and
        // the permissions lost with it.
        if (id != kNoUser)
        {
            emit UserLogin(id);
        }
        ReportUserChange(previous);
        InformListeners(message);
    }
    mUserIdReceived = true;
    CheckInquiryComplete();
}

// Stores the received profile and emits only for real differences, whereas the listeners are
// informed and the receipt is noted even when nothing changed.
void cUIUserProfileManager::NewUserProfileMessage(cKivNetMessage* message, UWORD id)
{
    const cUserProfile profile = cUserProfile::ReadFromMessage(message);
    bool changed = false;
    bool activeChanged = false;
    bool current = false;
    cUserProfile before;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        changed = profile != mProfiles[id];
        activeChanged = profile.IsActive() != mProfiles[id].IsActive();
        current = id == mCurrentUser;
        before = mProfiles[id];
        mProfiles[id] = profile;
    }
    if (changed)
    {
        emit UserProfileChanged(id);
    }
    if (activeChanged)
    {
        emit NumberOfActiveUsersChanged();
    }
    if (changed && current)
    {
        ReportPermissionChanges(before, profile);
    }
    InformListeners(message);
    mProfileReceived[id] = true;
    CheckInquiryComplete();
}

// Runs after each current-user id or profile message, so the order of arrival does not matter: the
// user id and nine profiles emit nothing, and the tenth completes the set.
void cUIUserProfileManager::CheckInquiryComplete()
{
    if (mInquiryCompleteReported || !mUserIdReceived)
    {
        return;
    }
    for (bool received : mProfileReceived)
    {
        if (!received)
        {
            return;
        }
    }
    // Set before the signal, so a slot that asks IsUserProfileInquiryComplete gets true and later
    // messages do not emit it again.
    mInquiryCompleteReported = true;
    emit UserProfileInquiryComplete();
}
