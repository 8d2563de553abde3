#include "kit/MessagePump.h"

#include "KivNet/Core/RegistryRouter.h"

bool DrainMessages(int limit)
{
    for (int i = 0; i < limit; ++i)
    {
        if (!GetRegistryRouter()->DispatchOneMessage())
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
