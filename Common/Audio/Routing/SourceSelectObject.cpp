#include "Common/Audio/Routing/SourceSelectObject.h"
#include "KivNet/Core/StatusMethods.h"

cSourceSelectObject::cSourceSelectObject(const char* name, cBatteryBackedSRAMManager* sram)
    : cNetObject(name, 1, false, false)
    , mRegions(sram, name)
    , mValidity(kFirstValidityValue, kSecondValidityValue)
{
}

cSourceSelectObject::~cSourceSelectObject()
{
    Unregister();
}

void cSourceSelectObject::SetSceneSafe(bool safe)
{
    if (mSafe)
    {
        *mSafe = safe ? 1 : 0;
    }
}

void cSourceSelectObject::InformAll()
{
    mNotifyMessage.mConnectionId = INVALID_CONNECTION;
    mNotifyMessage.mSource = INVALID_HANDLE;
    mNotifyMessage.mMethod = P_SOURCE;
    mNotifyMessage.SetLength(ParameterLength());
    WriteParameter(&mNotifyMessage);
    InformListeners(&mNotifyMessage);
}

void cSourceSelectObject::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this] { return IsSceneSafe() || IsRecallFiltered(); }, [this, message] { SetStatus(message); },
            [this, message] {
                const UWORD length = WriteStatus(&mControlMessage);
                SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, length);
            }))
    {
        return;
    }
    switch (message->mMethod)
    {
    case P_SOURCE:
        if (RequireLength(message, ParameterLength()))
        {
            HandleParameter(message);
            InformListeners(message);
        }
        break;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cSourceSelectObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter != P_SOURCE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    mControlMessage.SetLength(ParameterLength());
    WriteParameter(&mControlMessage);
    SendControlMessage(connectionId, handle, method, ParameterLength());
}
