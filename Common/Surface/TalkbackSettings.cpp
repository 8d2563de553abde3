#include "Common/Surface/TalkbackSettings.h"

#include "Common/Surface/SurfaceMemory.h"
#include "Common/Surface/SwitchLEDObjects.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

cTalkbackSettings::cTalkbackSettings(const char* name, cSwitchDriver* talkSwitch, cBatteryBackedSRAMManager* sram)
    : cNetObject(name, 1)
    , mTalkSwitch(talkSwitch)
{
    const sSurfaceMemoryRegions regions(sram, "cTalkbackSettings", &mUnkeptMemory, {2, 1, 2});
    mFirstValidity = regions.Region(0);
    mLatching = regions.Region(1);
    mSecondValidity = regions.Region(2);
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

void cTalkbackSettings::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != 0x1000)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, 1))
    {
        return;
    }
    *mLatching = BoolToUBYTE(UBYTEToBool(message->GetUBYTE(0)));
    SetTalkBackSwitchLatchingState();
    InformListeners(message);
}

void cTalkbackSettings::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter != 0x1000)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    SendOwnUBYTE(connectionId, handle, method, BoolToUBYTE(*mLatching != 0));
}

void cTalkbackSettings::SetTalkBackSwitchLatchingState()
{
    if (!mTalkSwitch)
    {
        LOG_ERROR("TalkbackSwitchDriver is NULL");
        return;
    }
    mTalkSwitch->SetLatching(*mLatching != 0);
}
