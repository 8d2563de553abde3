/*
 * Restores the talk key's latching flag from kept memory, or resets it, and hands it to the key's
 * driver at construction and again after a received parameter change.
 */
#include "Common/Surface/TalkbackSettings.h"

#include "Common/Surface/SurfaceMemory.h"
#include "Common/Surface/SwitchLEDObjects.h"
#include "KivNet/Core/LogRoutines.h"

const cTalkbackSettings::tRow cTalkbackSettings::kParameterRows[] = {
    tRow::Kept<&cTalkbackSettings::mLatching, &cTalkbackSettings::SetTalkBackSwitchLatchingState>(
        kLatching, PARAMETER_PASSED_ON),
};
const cParameterTable<cTalkbackSettings> cTalkbackSettings::kParameters(cTalkbackSettings::kParameterRows);

cTalkbackSettings::cTalkbackSettings(const char* name, cSwitchDriver* talkSwitch, cBatteryBackedSRAMManager* sram)
    : cNetObject(name, kParameters.NumberOfParameters())
    , mTalkSwitch(talkSwitch)
{
    UseParameterTable(kParameters);
    const sSurfaceMemoryRegions regions(sram, "cTalkbackSettings", &mUnkeptMemory, {2, 1, 2});
    mFirstValidity = regions.Region(0);
    mLatching = regions.Region(1);
    mSecondValidity = regions.Region(2);
    // The flag byte sits between two validity words; if they do not hold, its content cannot be
    // relied on, so it becomes 1 and both words are written anew.
    if (!ValidityWordsHold(mFirstValidity, kFirstValidityWord, mSecondValidity, kSecondValidityWord))
    {
        PutValidityWord(mFirstValidity, kFirstValidityWord);
        *mLatching = 1;
        PutValidityWord(mSecondValidity, kSecondValidityWord);
    }
    SetTalkBackSwitchLatchingState();
}

cTalkbackSettings::~cTalkbackSettings()
{
    Unregister();
}

void cTalkbackSettings::SetTalkBackSwitchLatchingState()
{
    // Without a driver the flag is still kept and still answers IsLatching; just the key is left
    // alone.
    if (!mTalkSwitch)
    {
        LOG_ERROR("TalkbackSwitchDriver is NULL");
        return;
    }
    mTalkSwitch->SetLatching(*mLatching != 0);
}
