/*
 * Turns a password into the fixed 16 characters that the profile hash reads, and refuses a longer
 * one before anything is computed.
 */
#include "Oru-Core/Managers/PasswordCheckValue.h"

#include "Common/Shared/UserProfile.h"
#include "KivNet/Core/LogRoutines.h"

bool cPasswordCheckValue::IsAcceptable(const QString& password)
{
    return password.size() <= kMaximumPasswordLength;
}

bool cPasswordCheckValue::EncryptPassword(const QString& password, ULONG& checkValue)
{
    if (!IsAcceptable(password))
    {
        LOG_ERROR("Password is too long!");
        return false;
    }
    // Latin-1 gives one byte per QChar, so the padded text fills indexes 0 to 15 exactly; no
    // terminating zero is added.
    const QByteArray padded = password.leftJustified(kMaximumPasswordLength, QLatin1Char(' ')).toLatin1();
    char characters[kMaximumPasswordLength];
    for (int i = 0; i < kMaximumPasswordLength; ++i)
    {
        characters[i] = padded.at(i);
    }
    checkValue = HashUserPassword(characters);
    return true;
}
