/*
 * Stores one flag per input channel in battery-backed memory and keeps the surface's control links
 * and the listeners in step with it. A single flag arrives through the parameter table and ends in
 * ChangeFlag, while the two commands for all channels are caught in EntrypointMessage before the
 * table sees them and go through SetAll. ChangeFlag itself informs nobody: the table passes a
 * received flag on, and SetAll informs for itself.
 */
#include "Common/Audio/IO/PreAmpOptionManager.h"

#include "Common/AddressBook/EngineObjectNames.h"

#include "KivNet/Core/ValueConversions.h"

const cPreAmpOptionManager::tRow cPreAmpOptionManager::kParameterRows[] = {
    tRow::Calls<&cPreAmpOptionManager::ChangeFlagMessage, &cPreAmpOptionManager::FlagValue>(kTrimOnSurface,
                                                                                             PARAMETER_PASSED_ON),
};
const cParameterTable<cPreAmpOptionManager> cPreAmpOptionManager::kParameters(cPreAmpOptionManager::kParameterRows);

cPreAmpOptionManager::cPreAmpOptionManager(cBatteryBackedSRAMManager* sram)
    : cNetObject(ObjectName(OBJECT_PREAMP_OPTION_MANAGER), kParameters.NumberOfParameters(), false, false)
    , mRegions(sram, ObjectName(OBJECT_PREAMP_OPTION_MANAGER))
    , mValidity(kFirstValidityWord, kSecondValidityWord)
{
    UseParameterTable(kParameters);
    // The flags are taken between the two validity words; the reset handed over with the second
    // word puts all 48 flags to 0.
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
    // The links are removed while the old flag is still stored and created once the new one is, so
    // a selector that reads the flag finds the matching value in both calls.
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
        // Channels that already have the wanted flag are skipped, so their links are not rebuilt
        // and their listeners hear nothing.
        if (GetFlag(n) != flag)
        {
            ChangeFlag(n, flag);
            kParameters.Inform(*this, kTrimOnSurface.Method(n));
        }
    }
}

void cPreAmpOptionManager::ClearPair(UBYTE inputChannel)
{
    // The sum is computed as int, so 255 cannot wrap to 0. Channel 46 passes (47 is below 48); 47
    // is odd and 48 is too high.
    if (inputChannel % 2 != 0 || inputChannel + 1 >= kInputChannels)
    {
        return;
    }
    for (UBYTE n = inputChannel; n <= inputChannel + 1; ++n)
    {
        mFlags.Set(n, 0);
        kParameters.Inform(*this, kTrimOnSurface.Method(n));
    }
}

void cPreAmpOptionManager::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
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
