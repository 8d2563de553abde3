#include "Common/Audio/IO/OptionCardNetObject.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "KivNet/Core/LogRoutines.h"

cOptionCardNetObject::cOptionCardNetObject(UBYTE identity)
    : cNetObject(ObjectName(OBJECT_OPTION_CARD_NET_OBJECT), 1, false, false)
    , mIdentity(identity)
{
}

cOptionCardNetObject::~cOptionCardNetObject()
{
    Unregister();
}

void cOptionCardNetObject::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod == P_IDENTITY)
    {
        LOG_ERROR("Option Card ID cannot be set");
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cOptionCardNetObject::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter != P_IDENTITY)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    SendOwnUBYTE(connectionId, handle, method, mIdentity);
}
