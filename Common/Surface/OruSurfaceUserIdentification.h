#pragma once

#include "Common/Surface/UserIdentification.h"

#include <functional>
#include <memory>

class cBatteryBackedSRAMManager;

// The console's user identification, "Oru Surface User Identification" (13 parameters, profiles from "User
// Profile Manager"). It keeps the logged-in user in battery-backed memory for the next start, has the patch
// manager recall a user's scene (0x100C, linked both ways with "Patch Manager" 0x1000), logs every login and
// tells the surface, whose lower displays depend on the user's permissions.
class cOruSurfaceUserIdentification : public cUserIdentification
{
public:
    static constexpr UWORD kFirstValidityWord = 0xF21E;
    static constexpr UWORD kSecondValidityWord = 0xEFE0;

    cOruSurfaceUserIdentification(std::function<void()> surfaceUserChanged, cBatteryBackedSRAMManager* sram);
    ~cOruSurfaceUserIdentification() override;

protected:
    UWORD GetStoredUserID() override;
    void UserLoggedIn(UWORD id) override;
    void UserChanged(UWORD id, bool recallScene) override;

private:
    std::function<void()> mSurfaceUserChanged;
    UBYTE* mFirstValidity = nullptr;
    UBYTE* mStoredUser = nullptr;
    UBYTE* mSecondValidity = nullptr;
    std::unique_ptr<UBYTE[]> mUnkeptMemory;
};
