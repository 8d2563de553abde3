/*
 * Looks the name up anew on each call, so a missing router or an unregistered name gives false, as
 * does any connection but the local one.
 */
#include "Oru-Core/Managers/LinkedSender.h"

#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"

namespace
{
constexpr UWORD kLocalConnection = 0;
}

bool IsMessageFromObject(const cKivNetMessage* message, const char* objectName)
{
    cRegistryRouter* router = GetRegistryRouter();
    if (!router || message->mConnectionId != kLocalConnection)
    {
        return false;
    }
    const cNetObject* object = router->FindObject(objectName);
    return object && object->GetHandle() == message->mSource;
}
