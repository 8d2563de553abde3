#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QString>

// The check value that user profiles store in place of a password.
class cPasswordCheckValue
{
public:
    static constexpr int kMaximumPasswordLength = 16;

    cPasswordCheckValue() = delete;

    // Whether the screens may take the password at all: at most 16 characters.
    static bool IsAcceptable(const QString& password);
    // The password padded with blanks to 16 characters, as 8-bit text, through the profile check routine. A
    // longer password is refused (logged "Password is too long!", false) and no value is given: there is no
    // error value that could be stored or compared. Neither the password nor the value is ever logged.
    static bool EncryptPassword(const QString& password, ULONG& checkValue);
};
