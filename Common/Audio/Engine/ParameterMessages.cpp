/*
 * Builds parameter messages in one reused message object and either fans them out to the owner's
 * listeners or posts them to a single object. The typed methods set the length and data, then
 * InformMessage or SendMessage fills in the addressing.
 */
#include "Common/Audio/Engine/ParameterMessages.h"

#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"

// The owner is held as a plain pointer and used at each send, so it must outlive this object.
cParameterMessages::cParameterMessages(cNetObject* owner)
    : mOwner(owner)
{
}

void cParameterMessages::InformUBYTE(UWORD method, UBYTE value)
{
    mMessage.SetLength(1);
    mMessage.SetUBYTE(value, 0);
    InformMessage(method);
}

void cParameterMessages::InformUWORD(UWORD method, UWORD value)
{
    mMessage.SetLength(2);
    mMessage.SetUWORD(value, 0);
    InformMessage(method);
}

// Leaves length and data untouched, so both must be in place before the call.
void cParameterMessages::InformMessage(UWORD method)
{
    // No listener sits on connection 0xFFFF, so the fan-out leaves nobody out.
    mMessage.mConnectionId = INVALID_CONNECTION;
    mMessage.mDestination = INVALID_HANDLE;
    mMessage.mSource = mOwner->GetHandle();
    mMessage.mMethod = method;
    mOwner->InformListeners(&mMessage);
}

void cParameterMessages::SendUBYTE(UWORD connectionId, UWORD handle, UWORD method, UBYTE value)
{
    mMessage.SetLength(1);
    mMessage.SetUBYTE(value, 0);
    SendMessage(connectionId, handle, method);
}

void cParameterMessages::SendUWORD(UWORD connectionId, UWORD handle, UWORD method, UWORD value)
{
    mMessage.SetLength(2);
    mMessage.SetUWORD(value, 0);
    SendMessage(connectionId, handle, method);
}

void cParameterMessages::SendMessage(UWORD connectionId, UWORD handle, UWORD method)
{
    mMessage.mConnectionId = connectionId;
    mMessage.mDestination = handle;
    mMessage.mSource = mOwner->GetHandle();
    mMessage.mMethod = method;
    PostNetMessage(&mMessage);
}
