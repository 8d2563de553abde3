#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <string>

// The console's ten user profiles, as the profile manager publishes them (parameters 0x1002 to 0x100B, linked
// from its 0x1000 to 0x1009), and the user logged in at the surface (parameter 0x1000: a login with the user id;
// 0x1001 the previous user). It answers the permission questions of the surface and the touch screen.
//
// Logins and profiles are taken only from the local objects linked to them: a login from an object linked to
// 0x1000 on this unit, a profile from the profile manager itself; anything else is logged and refused.
class cUserIdentification : public cNetObject, public sUserIdentificationParameters
{
public:
    static constexpr UWORD kNoUser = 0xFFFF;
    static constexpr int kUsers = 10;
    static constexpr UWORD kCurrentUser = kCurrentUserID;
    static constexpr UWORD kPreviousUser = kPreviousUserID;
    static constexpr UWORD kFirstProfile = kUserProfile;
    static constexpr UWORD kSceneRecall = kUserSceneRecall;

    cUserIdentification(const char* name, const char* profileManagerName, UWORD numberOfParameters);
    ~cUserIdentification() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    // Takes the stored user as the previous one and links to the profile manager.
    void Start();
    void LinkToProfileManager();
    bool CurrentUserHasPermission(UBYTE permission) const;
    void UpdateCurrentUserID(UWORD id);

    UWORD GetCurrentUserID() const { return mCurrentUser; }
    UWORD GetPreviousUserID() const { return mPreviousUser; }
    bool AreAllProfilesReceived() const { return mAllProfilesReceived; }
    const cUserProfile& GetProfile(int user) const { return mProfiles[user]; }

protected:
    virtual UWORD GetStoredUserID();
    virtual void UserLoggedIn(UWORD id);
    // A user was logged in. recallScene is false when the login only repeats or restores the user that was
    // there before: the display is refreshed and the login logged all the same, but the user's scene is not
    // recalled again.
    virtual void UserChanged(UWORD id, bool recallScene);
    virtual void AllProfilesReceived();

private:
    // A login goes to UpdateCurrentUserID and on to the listeners as it came, whether it was taken or not; a
    // profile is read whole. A new listener hears the current or the previous user.
    using tRow = sParameterRow<cUserIdentification>;
    static const tRow kParameterRows[];
    static const cParameterTable<cUserIdentification> kParameters;

    bool TakeProfile(UWORD user, const cKivNetMessage& message);
    bool FromLinkedLocalObject(const cKivNetMessage* message) const;

    std::string mProfileManagerName;
    UWORD mCurrentUser = kNoUser;
    UWORD mPreviousUser = kNoUser;
    UWORD mStoredUser = 0;
    bool mReceived[kUsers] = {};
    bool mAllProfilesReceived = false;
    cUserProfile mProfiles[kUsers];
};
