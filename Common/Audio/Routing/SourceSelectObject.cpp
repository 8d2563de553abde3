/*
 * Sorts incoming messages for the select objects: status methods go to the subclass's SetStatus()
 * and WriteStatus(), the defaults method to LoadDefaults(), and the rest to the network object
 * base.
 */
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
    // Null until the subclass's constructor has taken its regions; until then the flag cannot be
    // set and reads as clear.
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
    if (WriteParameterValue(P_SOURCE, &mNotifyMessage))
    {
        InformListeners(&mNotifyMessage);
    }
}

void cSourceSelectObject::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this] { return IsSceneSafe() || IsRecallFiltered(); }, [this, message] { SetStatus(message); },
            [this, message] {
                // The length WriteStatus() returns must match what it put into mControlMessage,
                // since it is sent as the reply's length.
                const UWORD length = WriteStatus(&mControlMessage);
                SendControlMessage(message->mConnectionId, message->mSource, M_REPLY_OK, length);
            }))
    {
        return;
    }
    if (message->mMethod == M_ALL_COPY_DEFAULT_TO_CURRENT_STORE)
    {
        LoadDefaults();
        return;
    }
    cNetObject::EntrypointMessage(message);
}
