/*
 * Tracks which user is logged in, with permissions taken from profiles that a linked manager
 * object sends. Start has to follow construction: it loads the stored user and links one parameter
 * per user. Incoming logins and profiles are filtered by sender before the parameter table handles
 * them. Once every profile has arrived the stored user may be logged in automatically, through the
 * same UpdateCurrentUserID that serves received logins.
 */
#include "Common/Surface/UserIdentification.h"

#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

using tIdentification = cUserIdentification;
const tIdentification::tRow tIdentification::kParameterRows[] = {
    tRow::Calls<&tIdentification::UpdateCurrentUserID, &tIdentification::GetCurrentUserID>(kCurrentUserID,
                                                                                             PARAMETER_PASSED_ON),
    tRow::Calls<nullptr, &tIdentification::GetPreviousUserID>(kPreviousUserID),
    tRow::Bytes(kUserProfile, 0,
                [](tIdentification& object, UWORD user, const cKivNetMessage& message) {
                    return object.TakeProfile(user, message);
                }),
};
const cParameterTable<tIdentification> tIdentification::kParameters(tIdentification::kParameterRows);

cUserIdentification::cUserIdentification(const char* name, const char* profileManagerName, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters)
    , mProfileManagerName(profileManagerName ? profileManagerName : "")
{
    // Until real profiles arrive, each entry grants everything but is inactive, so no login can
    // succeed on it and CurrentUserHasPermission answers false anyway.
    for (cUserProfile& profile : mProfiles)
    {
        bool all[NUMBER_OF_USER_PERMISSIONS];
        for (bool& granted : all)
        {
            granted = true;
        }
        profile.SetPermissions(all);
        profile.SetActive(false);
        profile.SetPasswordCheckValue(EmptyPasswordCheckValue());
    }
    UseParameterTable(kParameters);
}

cUserIdentification::~cUserIdentification()
{
    Unregister();
}

void cUserIdentification::Start()
{
    mStoredUser = GetStoredUserID();
    mPreviousUser = mStoredUser;
    LinkToProfileManager();
}

void cUserIdentification::LinkToProfileManager()
{
    for (int i = 0; i < kUsers; ++i)
    {
        const UWORD profile = static_cast<UWORD>(sUserProfileManagerParameters::P_FIRST_PROFILE + i);
        AddParameterLink(mProfileManagerName.c_str(), profile, GetName(),
                         static_cast<UWORD>(kFirstProfile + i), false, false, true);
    }
}

bool cUserIdentification::FromLinkedLocalObject(const cKivNetMessage* message) const
{
    if (message->mConnectionId != 0)
    {
        return false;
    }
    // A current user id is accepted from a member of the inform list, a profile just from the
    // object registered under the manager's name; if none is registered, the profile is refused.
    if (message->mMethod == kCurrentUser)
    {
        return IsFromInformListMember(message);
    }
    const cNetObject* manager = GetRegistryRouter()->FindObject(mProfileManagerName.c_str());
    return manager && manager->GetHandle() == message->mSource;
}

void cUserIdentification::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    // The recall of a user's scene is only told; one that comes back is not taken.
    if (method == kSceneRecall)
    {
        return;
    }
    if (kCurrentUserID.Holds(method) || kUserProfile.Holds(method))
    {
        if (!FromLinkedLocalObject(message))
        {
            LOG_ERROR("User identification method 0x%X from connection %d, handle %d refused", method,
                      message->mConnectionId, message->mSource);
            return;
        }
    }
    cNetObject::EntrypointMessage(message);
}

bool cUserIdentification::TakeProfile(UWORD user, const cKivNetMessage& message)
{
    mProfiles[user] = cUserProfile::ReadFromMessage(&message);
    mReceived[user] = true;
    if (mAllProfilesReceived)
    {
        return true;
    }
    // A profile sent twice sets the same flag again, so completion depends on distinct users;
    // later updates leave through the return above and do not repeat the automatic login.
    for (const bool received : mReceived)
    {
        if (!received)
        {
            return true;
        }
    }
    // Set before the call, because a login made inside it may ask for permissions, which are
    // denied while this is false.
    mAllProfilesReceived = true;
    AllProfilesReceived();
    return true;
}

bool cUserIdentification::CurrentUserHasPermission(UBYTE permission) const
{
    if (!mAllProfilesReceived || mCurrentUser >= kUsers)
    {
        return false;
    }
    return mProfiles[mCurrentUser].HasPermission(static_cast<eUserPermissions>(permission));
}

void cUserIdentification::AllProfilesReceived()
{
    // A stored user whose check value differs from that of an empty password is not restored here
    // and has to log in.
    if (mStoredUser < kUsers && mProfiles[mStoredUser].IsActive() &&
        mProfiles[mStoredUser].GetPasswordCheckValue() == EmptyPasswordCheckValue())
    {
        UpdateCurrentUserID(mStoredUser);
    }
}

void cUserIdentification::UpdateCurrentUserID(UWORD id)
{
    if (id >= kUsers)
    {
        LOG_ERROR("User ID %d is not valid", id);
        return;
    }
    if (!mProfiles[id].IsActive())
    {
        LOG_ERROR("User ID %d Profile is not active", id);
        return;
    }
    const UWORD old = mCurrentUser;
    const UWORD previous = mPreviousUser;
    mCurrentUser = id;
    mStoredUser = id;
    mPreviousUser = old;
    UserLoggedIn(id);
    // The scene of a user is recalled only on a real change: not when the same user logs in again, and not
    // when the user from before the restart comes back.
    const bool repeated = id == old || (old == kNoUser && (previous == kNoUser || id == previous));
    UserChanged(id, !repeated);
}

UWORD cUserIdentification::GetStoredUserID()
{
    return 0;
}

void cUserIdentification::UserLoggedIn(UWORD id)
{
    (void)id;
}

// Called last in a login, when the current, stored and previous ids already hold their new values;
// recallScene is false for a repeated login.
void cUserIdentification::UserChanged(UWORD id, bool recallScene)
{
    (void)id;
    (void)recallScene;
}
