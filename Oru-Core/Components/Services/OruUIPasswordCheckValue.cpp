#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Services/OruUIUtility.h"

bool cOruUIUtility::IsPasswordAcceptable(const QString& password)
{
    return password.size() <= kMaximumPasswordLength;
}

bool cOruUIUtility::EncryptPassword(const QString& password, ULONG& checkValue)
{
    if (!IsPasswordAcceptable(password))
    {
        LOG_ERROR("Password is too long!");
        return false;
    }
    const QByteArray padded = password.leftJustified(kMaximumPasswordLength, QLatin1Char(' ')).toLatin1();
    char characters[kMaximumPasswordLength];
    for (int i = 0; i < kMaximumPasswordLength; ++i)
    {
        characters[i] = padded.at(i);
    }
    checkValue = HashUserPassword(characters);
    return true;
}
