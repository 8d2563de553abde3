#include "Common/Audio/Effects/FXChannelsTypes.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/ValueConversions.h"

cFXChannelsTypes::cFXChannelsTypes(cFXChannelsTypesDevices* devices)
    : cNetObject(ObjectName(OBJECT_FX_CHANNELS_TYPES), kNumberOfParameters, false, false)
    , mDevices(devices)
{
}

cFXChannelsTypes::~cFXChannelsTypes()
{
    Unregister();
}

void cFXChannelsTypes::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (!IsFlagMethod(method))
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, 1))
    {
        return;
    }
    const bool flag = UBYTEToBool(message->GetUBYTE(0));
    const int index = method - P_FIRST_RETURN;
    mFlags[index] = flag;
    const UBYTE unit = static_cast<UBYTE>(index % kUnits);
    if (mDevices)
    {
        if (method < P_FIRST_SEND)
        {
            mDevices->SetFXReturnEnabled(unit, flag);
        }
        else if (method < P_FIRST_UNIT)
        {
            mDevices->SetFXSendEnabled(unit, flag);
        }
        else
        {
            mDevices->SetFXUnitEnabled(unit, flag);
        }
    }
    InformListeners(message);
}

void cFXChannelsTypes::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (!IsFlagMethod(parameter))
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    SendOwnUBYTE(connectionId, handle, method, BoolToUBYTE(mFlags[parameter - P_FIRST_RETURN]));
}
