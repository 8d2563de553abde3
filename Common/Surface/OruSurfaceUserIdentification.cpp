/*
 * Keeps the logged-in user's id in the surface's memory and reacts to a change of user. The id
 * lies between two validity words that tell whether the stored value can be used; a change may
 * recall the user's scene and then informs the surface through a callback.
 */
#include "Common/Surface/OruSurfaceUserIdentification.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Surface/SurfaceMemory.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

cOruSurfaceUserIdentification::cOruSurfaceUserIdentification(std::function<void()> surfaceUserChanged,
                                                             cBatteryBackedSRAMManager* sram)
    : cUserIdentification("Oru Surface User Identification", "User Profile Manager", 13)
    , mSurfaceUserChanged(std::move(surfaceUserChanged))
{
    const sSurfaceMemoryRegions regions(sram, "cOruSurfaceUserIdentification", &mUnkeptMemory, {2, 2, 2});
    mFirstValidity = regions.Region(0);
    mStoredUser = regions.Region(1);
    mSecondValidity = regions.Region(2);
    // If the marks do not hold, the id becomes 0. It is written before the marks, so they never
    // vouch for an id not yet set.
    if (!ValidityWordsHold(mFirstValidity, kFirstValidityWord, mSecondValidity, kSecondValidityWord))
    {
        PutValidityWord(mStoredUser, 0);
        PutValidityWord(mFirstValidity, kFirstValidityWord);
        PutValidityWord(mSecondValidity, kSecondValidityWord);
    }
    // Ties kSceneRecall to the patch manager's current scene; UserChanged sends through it.
    AddParameterLink(ObjectName(OBJECT_PATCH_MANAGER), sPatchManagerParameters::kCurrentScene, GetName(), kSceneRecall,
                     true, false, false);
}

cOruSurfaceUserIdentification::~cOruSurfaceUserIdentification() = default;

UWORD cOruSurfaceUserIdentification::GetStoredUserID()
{
    return GetValidityWord(mStoredUser);
}

void cOruSurfaceUserIdentification::UserLoggedIn(UWORD id)
{
    PutValidityWord(mStoredUser, id);
}

void cOruSurfaceUserIdentification::UserChanged(UWORD id, bool recallScene)
{
    const cUserProfile& profile = GetProfile(id);
    // Scene 0 means the profile has no scene to recall.
    if (recallScene && profile.GetUserScene() != 0)
    {
        InformOwnUWORD(kSceneRecall, profile.GetUserScene());
    }
    LOG_EVENT("%s logged in", profile.GetName());
    if (mSurfaceUserChanged)
    {
        mSurfaceUserChanged();
    }
}
