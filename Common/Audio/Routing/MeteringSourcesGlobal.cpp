#include "Common/Audio/Routing/MeteringSourcesGlobal.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/StatusMethods.h"

cMeteringSourcesGlobal::cMeteringSourcesGlobal(cBatteryBackedSRAMManager* sram)
    : cNetObject(ObjectName(OBJECT_GLOBAL_METERING_SOURCES), 2, false, false)
    , mRegions(sram, ObjectName(OBJECT_GLOBAL_METERING_SOURCES))
    , mValidity(kFirstValidityValue, kSecondValidityValue)
{
    mValidity.TakeFirst(mRegions);
    mPoints[0].Take(mRegions);
    mPoints[1].Take(mRegions);
    mValidity.TakeSecondOrReset(mRegions, [&] {
        SetPoint(0, kDefaultInputPoint);
        SetPoint(1, kDefaultMixPoint);
    });
}

cMeteringSourcesGlobal::~cMeteringSourcesGlobal()
{
    Unregister();
}

void cMeteringSourcesGlobal::EntrypointMessage(cKivNetMessage* message)
{
    // A recall sets the points whatever the safes.
    if (HandleStatusMethods(
            message, [this, message](bool) { SetStatus(message); },
            [this, message] {
                mControlMessage.SetLength(3);
                mControlMessage.SetUBYTE(kStatusVersion, 0);
                mControlMessage.SetUBYTE(GetInputPoint(), 1);
                mControlMessage.SetUBYTE(GetMixPoint(), 2);
                SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, 3);
            }))
    {
        return;
    }
    switch (message->mMethod)
    {
    case P_INPUT_POINT:
    case P_MIX_POINT:
        if (RequireLength(message, 1))
        {
            SetPoint(message->mMethod - P_INPUT_POINT, message->GetUBYTE(0));
            InformListeners(message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cMeteringSourcesGlobal::SetStatus(const cKivNetMessage* message)
{
    if (AcceptStatus(message, {{kStatusVersion, 3}}, "Metering sources global version mismatch") < 0)
    {
        return;
    }
    for (int index = 0; index < 2; ++index)
    {
        const UBYTE point = message->GetUBYTE(1 + index);
        if (point == GetPoint(index))
        {
            continue;
        }
        SetPoint(index, point);
        mNotifyMessage.mConnectionId = INVALID_CONNECTION;
        mNotifyMessage.mSource = INVALID_HANDLE;
        mNotifyMessage.mMethod = static_cast<UWORD>(P_INPUT_POINT + index);
        mNotifyMessage.SetLength(1);
        mNotifyMessage.SetUBYTE(point, 0);
        InformListeners(&mNotifyMessage);
    }
}

void cMeteringSourcesGlobal::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter != P_INPUT_POINT && parameter != P_MIX_POINT)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    SendOwnUBYTE(connectionId, handle, method, GetPoint(parameter - P_INPUT_POINT));
}
