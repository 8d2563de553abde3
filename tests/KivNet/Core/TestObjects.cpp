/*
 * Packs a listener's address and the parameter it wants into one message and posts it, with the
 * listener's handle also as source.
 */
#include "TestObjects.h"

#include "KivNet/Core/RegistryRouter.h"

void SendListMessage(UWORD method, UWORD to, UWORD listenerConnection, UWORD listenerHandle, UWORD listenerMethod,
                     UWORD parameterMethod, bool udp, bool informNow)
{
    cKivNetMessage message;
    message.mConnectionId = 0;
    message.mDestination = to;
    message.mSource = listenerHandle;
    message.mMethod = method;
    // Four two-byte values at 0 to 6 and two flag bytes at 8 and 9 fill the ten bytes.
    message.SetLength(10);
    message.SetUWORD(listenerConnection, 0);
    message.SetUWORD(listenerHandle, 2);
    message.SetUWORD(listenerMethod, 4);
    message.SetUWORD(parameterMethod, 6);
    message.SetUBYTE(udp ? 1 : 0, 8);
    message.SetUBYTE(informNow ? 1 : 0, 9);
    PostNetMessage(&message);
}
