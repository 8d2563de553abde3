/*
 * Posts a marker message to itself and, when that is delivered, records its byte and signals it to
 * the receivers.
 */
#include "Oru-Core/UIModel/Storage/ShowFinishedNotifier.h"

#include "KivNet/Core/RegistryRouter.h"

cShowFinishedNotifier::cShowFinishedNotifier() : cNetObject(kObjectName, 1)
{
}

cShowFinishedNotifier::~cShowFinishedNotifier()
{
    Unregister();
}

void cShowFinishedNotifier::PostMarker()
{
    // Each call reuses mControlMessage, so it is filled and posted under one lock.
    cRegistryLocker lock;
    mControlMessage.SetLength(1);
    mControlMessage.SetUBYTE(1, 0);
    mControlMessage.mConnectionId = 0;
    mControlMessage.mDestination = GetHandle();
    mControlMessage.mSource = INVALID_HANDLE;
    mControlMessage.mMethod = PARAMETER_BASE;
    PostNetMessage(&mControlMessage);
}

void cShowFinishedNotifier::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod == PARAMETER_BASE)
    {
        if (RequireLength(message, 1))
        {
            // Stored before the signal, so that a receiver can read it back with GetState.
            mState = message->GetUBYTE(0);
            emit StateChangedSignal(mState);
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}
