#include "Common/Surface/RadioSwitchManager.h"

#include "Common/Surface/SurfacePermissions.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <cstdio>

cRadioSwitchManager::cRadioSwitchManager(const char* name, const char* switchFormat, UBYTE numberOfSwitches)
    : cNetObject(name, static_cast<UWORD>(numberOfSwitches + 3))
    , mNumberOfSwitches(numberOfSwitches)
{
    for (UBYTE i = 0; i < mNumberOfSwitches; ++i)
    {
        char switchName[64];
        std::snprintf(switchName, sizeof switchName, switchFormat, i + 1);
        AddParameterLink(GetName(), static_cast<UWORD>(kFirstSwitch + i), switchName, 0x1000, true, false, true);
    }
}

cRadioSwitchManager::~cRadioSwitchManager()
{
    Unregister();
}

void cRadioSwitchManager::SetSwitch(UBYTE index, bool on)
{
    InformOwnUBYTE(static_cast<UWORD>(kFirstSwitch + index), BoolToUBYTE(on));
}

void cRadioSwitchManager::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method == kIndex)
    {
        if (!RequireLength(message, 1))
        {
            return;
        }
        const UBYTE index = message->GetUBYTE(0);
        if (index >= mNumberOfSwitches)
        {
            LOG_ERROR("Radio Switch Out-of-range, %d", index);
            return;
        }
        if (index != mSelected)
        {
            const UBYTE old = mSelected;
            mSelected = index;
            if (!mDisabled)
            {
                SetSwitch(old, false);
                SetSwitch(index, true);
            }
        }
        InformListeners(message);
        return;
    }
    if (method == kDisabled)
    {
        if (!RequireLength(message, 1))
        {
            return;
        }
        mDisabled = UBYTEToBool(message->GetUBYTE(0));
        SetSwitch(mSelected, !mDisabled);
        InformListeners(message);
        return;
    }
    if (method >= kFirstSwitch && method < kFirstSwitch + mNumberOfSwitches)
    {
        if (!RequireLength(message, 1))
        {
            return;
        }
        if (message->GetUBYTE(0) != 0)
        {
            SwitchPressed(static_cast<UBYTE>(method - kFirstSwitch));
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cRadioSwitchManager::SwitchPressed(UBYTE index)
{
    if (!MayPress() || mDisabled)
    {
        SetSwitch(index, false);
        return;
    }
    if (index == mSelected)
    {
        return;
    }
    SetSwitch(mSelected, false);
    mSelected = index;
    InformOwnUBYTE(kIndex, mSelected);
}

void cRadioSwitchManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    UBYTE value;
    if (parameter == kIndex)
    {
        value = mSelected;
    }
    else if (parameter == kDisabled)
    {
        value = BoolToUBYTE(mDisabled);
    }
    else if (parameter >= kFirstSwitch && parameter < kFirstSwitch + mNumberOfSwitches)
    {
        value = BoolToUBYTE(parameter - kFirstSwitch == mSelected);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    SendOwnUBYTE(connectionId, handle, method, value);
}

bool cRotaryFnRadioSwitchMgr::MayPress() const
{
    return SurfaceUserHasPermission(PERMISSION_ENCODER_FUNCTION_SWITCHES);
}
