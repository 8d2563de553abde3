#include "Common/Audio/IO/PreAmpOptionManager.h"

#include "Common/AddressBook/EngineObjectNames.h"

#include "KivNet/Core/ValueConversions.h"

cPreAmpOptionManager::cPreAmpOptionManager(cBatteryBackedSRAMManager* sram)
    : cNetObject(ObjectName(OBJECT_PREAMP_OPTION_MANAGER), kInputChannels, false, false)
    , mRegions(sram, ObjectName(OBJECT_PREAMP_OPTION_MANAGER))
    , mValidity(kFirstValidityWord, kSecondValidityWord)
    , mMessages(this)
{
    mValidity.TakeFirst(mRegions);
    mFlags.Take(mRegions, kInputChannels);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        for (UBYTE n = 0; n < kInputChannels; ++n)
        {
            mFlags.Set(n, 0);
        }
    });
}

cPreAmpOptionManager::~cPreAmpOptionManager()
{
    Unregister();
}

bool cPreAmpOptionManager::GetFlag(UBYTE inputChannel) const
{
    return inputChannel < kInputChannels && mFlags.Get(inputChannel) != 0;
}

void cPreAmpOptionManager::ChangeFlag(UBYTE inputChannel, bool flag)
{
    if (mChannelSelector)
    {
        mChannelSelector->CreateInputStageBoxPreAmpAssignments(inputChannel, true);
    }
    mFlags.Set(inputChannel, BoolToUBYTE(flag));
    if (mChannelSelector)
    {
        mChannelSelector->CreateInputStageBoxPreAmpAssignments(inputChannel, false);
    }
}

void cPreAmpOptionManager::SetAll(bool flag)
{
    for (UBYTE n = 0; n < kInputChannels; ++n)
    {
        if (GetFlag(n) != flag)
        {
            ChangeFlag(n, flag);
            mMessages.InformBool(static_cast<UWORD>(P_FIRST_CHANNEL + n), flag);
        }
    }
}

void cPreAmpOptionManager::ClearPair(UBYTE inputChannel)
{
    if (inputChannel % 2 != 0 || inputChannel + 1 >= kInputChannels)
    {
        return;
    }
    for (UBYTE n = inputChannel; n <= inputChannel + 1; ++n)
    {
        mFlags.Set(n, 0);
        mMessages.InformBool(static_cast<UWORD>(P_FIRST_CHANNEL + n), false);
    }
}

void cPreAmpOptionManager::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method >= P_FIRST_CHANNEL && method < P_FIRST_CHANNEL + kInputChannels)
    {
        if (RequireLength(message, 1))
        {
            ChangeFlag(static_cast<UBYTE>(method - P_FIRST_CHANNEL), UBYTEToBool(message->GetUBYTE(0)));
            InformListeners(message);
        }
        return;
    }
    if (method == M_ALL_TRIM_ON_SURFACE || method == M_ALL_PREAMP_ON_SURFACE)
    {
        if (RequireLength(message, 1) && message->GetUBYTE(0) != 0)
        {
            SetAll(method == M_ALL_TRIM_ON_SURFACE);
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cPreAmpOptionManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter >= P_FIRST_CHANNEL && parameter < P_FIRST_CHANNEL + kInputChannels)
    {
        mMessages.SendUBYTE(connectionId, handle, method, mFlags.Get(parameter - P_FIRST_CHANNEL));
        return;
    }
    cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
}
