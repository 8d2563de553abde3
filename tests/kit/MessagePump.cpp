#include "kit/MessagePump.h"

#include "KivNet/Core/RegistryRouter.h"

bool DrainMessages(int limit)
{
    // Without a registry (a fixture whose set-up stopped before making it) there is nothing to deliver.
    cRegistryRouter* router = GetRegistryRouter();
    if (!router)
    {
        return true;
    }
    for (int i = 0; i < limit; ++i)
    {
        if (!router->DispatchOneMessage())
        {
            return true;
        }
    }
    return false;
}

void PostActionTick()
{
    cKivNetMessage tick;
    tick.mConnectionId = 0;
    tick.mDestination = 0;
    tick.mSource = 0xFFFF;
    tick.mMethod = M_REG_TICK;
    tick.SetLength(0);
    PostNetMessage(&tick);
}
