#pragma once

// User profiles as the console's engine reads them at its start: the check value the login compares a typed
// password with, and the administrator's profile with a password written into a sandboxed console's profiles
// folder. Header only: tests that include it link the engine's core (the user-profile manager).

#include "Common/Audio/Core/UserProfileManager.h"
#include "Common/Shared/FileLocations.h"
#include "Common/Shared/UserProfile.h"
#include "kit/ConsoleSandbox.h"

#include <QDir>
#include <QFileInfo>

namespace ProfileFiles
{
// The password padded with blanks to its 16 characters, hashed.
inline ULONG CheckValueOf(const char* password)
{
    char padded[16];
    for (int i = 0; i < 16; ++i)
    {
        padded[i] = ' ';
    }
    for (int i = 0; password[i] != '\0' && i < 16; ++i)
    {
        padded[i] = password[i];
    }
    return HashUserPassword(padded);
}

// The default administrator (profile 0) with the password, in the sandbox's profiles folder; whether it was written.
inline bool StoreAdministratorPassword(const cConsoleSandbox& sandbox, const char* password)
{
    cUserProfile admin = cUserProfileManager::DefaultProfile(0);
    admin.SetPasswordCheckValue(CheckValueOf(password));
    const QString file = sandbox.Path(GetUserProfilesDirectory().mid(sandbox.Root().size())) +
                         QFileInfo(cUserProfileManager::ProfileFileName(0)).fileName();
    QDir().mkpath(QFileInfo(file).path());
    return cUserProfileManager::WriteUserProfileFile(file, admin);
}
} // namespace ProfileFiles
