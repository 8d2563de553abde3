#pragma once

#include "KivNet/Core/KivNetTypes.h"

class cKivNetMessage;

// The 40 user permissions; their meanings and names belong to the permission pages of the user interface.
enum eUserPermissions : int
{
    NUMBER_OF_USER_PERMISSIONS = 40,
};

// The password check value: the password as ASCII codes padded on the right with blanks to exactly 16
// bytes (the user-interface side refuses longer passwords). Passwords are never stored, only this value.
// Profile files and other units hold values made by this function, so it must never change; neither the
// value nor the password is ever logged.
ULONG HashUserPassword(const char password[16]);
// The check value of the empty password (16 blanks), fixed before main() runs: every default profile has it.
ULONG EmptyPasswordCheckValue();

// One user account: permission flags, name, password check value, active flag, comment and the user scene.
// A plain value, copied by whoever holds it.
class cUserProfile
{
public:
    static constexpr int kMaximumNameLength = 16;
    static constexpr int kMaximumCommentLength = 154;

    // The default profile: every permission, name "Admin", the empty password, active, no comment, no scene.
    cUserProfile();

    // Permissions 0 to 39; any other is logged ("Unknown permission %d"), changes nothing and reads false.
    void SetPermission(bool granted, eUserPermissions permission);
    bool HasPermission(eUserPermissions permission) const;
    void SetPermissions(const bool permissions[NUMBER_OF_USER_PERMISSIONS]);

    const char* GetName() const { return mName; }
    // At most 16 characters are kept.
    void SetName(const char* name);
    ULONG GetPasswordCheckValue() const { return mPasswordCheckValue; }
    void SetPasswordCheckValue(ULONG checkValue) { mPasswordCheckValue = checkValue; }
    bool IsActive() const { return mActive; }
    void SetActive(bool active) { mActive = active; }
    const char* GetComment() const { return mComment; }
    // At most 154 characters are kept.
    void SetComment(const char* comment);
    // 0 "No Scene", 1 to 500 the first to the 500th scene.
    UWORD GetUserScene() const { return mUserScene; }
    void SetUserScene(UWORD scene) { mUserScene = scene; }

    // Message form: name and NUL, check value (4 bytes), active (1), comment and NUL, user scene (2), the
    // 40 permission bytes; length = name + comment + 49.
    void WriteToMessage(cKivNetMessage* message) const;
    // Reads the message form; names and comments are cut to their maximum and terminated, and the items
    // after them are found from the lengths as stored. A message too short for its items is logged and
    // gives a locked profile (inactive, no permissions), never a half-read one.
    static cUserProfile ReadFromMessage(const cKivNetMessage* message);
    // The same into profile: false when the message was too short (logged; profile is then the locked one).
    static bool ReadWholeFromMessage(const cKivNetMessage* message, cUserProfile& profile);

    bool operator==(const cUserProfile& other) const;
    bool operator!=(const cUserProfile& other) const { return !(*this == other); }

private:
    static bool IsKnownPermission(eUserPermissions permission);

    bool mPermissions[NUMBER_OF_USER_PERMISSIONS];
    char mName[kMaximumNameLength + 1];
    ULONG mPasswordCheckValue;
    bool mActive;
    char mComment[kMaximumCommentLength + 1];
    UWORD mUserScene;
};
