#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/ParameterTable.h"

#include <QString>

// The engine side's keeper of the ten user profiles, "User Profile Manager": it loads the profile files at
// start, puts back a default for every missing one, writes a file whenever a profile message
// arrives on kProfile.Method(id) from one of the objects linked to that profile (the screens' copies of this and other
// units; anything else is logged and ignored), and gives each new listener of a profile its stored value. A file
// that is not read whole (a version-3 file of another number of lines than a profile has, its last line cut, a
// version this console does not read) is kept as it was beside it, named in the log and written again only by that profile's next message; the
// profile takes what was read (a permission whose line is missing from a version-3 file is not granted), or the
// default when nothing could be read.
// Runs on the dispatch thread only.
class cUserProfileManager : public cNetObject, public sUserProfileManagerParameters
{
public:
    static constexpr UWORD kNumberOfUsers = kProfiles;
    static constexpr const char* kObjectName = "User Profile Manager";

    // resetProfiles: remove every stored profile first, so that the defaults come back.
    explicit cUserProfileManager(bool resetProfiles);
    ~cUserProfileManager() override;

    cUserProfile GetUserProfile(UWORD id) const;
    // Id 0 takes only the check value, the user scene and the description; its name, active flag and
    // permissions stay.
    void SetUserProfile(const cUserProfile& profile, UWORD id);

    // A profile from an object not linked to it is logged and ignored in front of the table.
    void EntrypointMessage(cKivNetMessage* message) override;

    // The default profile of an id: the administrator for 0, "User %1" inactive for the others.
    static cUserProfile DefaultProfile(UWORD id);
    // All permissions, empty name, inactive, empty-password check value.
    static cUserProfile BlankProfile();
    // "Admin.prof" or "User 002.prof" .. "User 010.prof" in the user-profile folder.
    static QString ProfileFileName(UWORD id);
    // The lines a profile file of the current version has.
    static constexpr int kFileLines = 6 + NUMBER_OF_USER_PERMISSIONS;
    // Reads a profile file: false when it could not be read at all. *problem (when given) says why a file that
    // exists was not read whole, empty when it was.
    static bool ReadUserProfile(const QString& fileName, cUserProfile& profile, QString* problem = nullptr);
    static bool WriteUserProfileFile(const QString& fileName, const cUserProfile& profile);

private:
    // A profile is read whole, stored and passed on as it came (one too short for a whole profile is logged and
    // dropped); a new listener hears the profile as it is kept.
    using tRow = sParameterRow<cUserProfileManager>;
    static const tRow kParameterRows[];
    static const cParameterTable<cUserProfileManager> kParameters;

    bool TakeProfile(UWORD id, const cKivNetMessage& message);

    cUserProfile mProfiles[kNumberOfUsers];
};
