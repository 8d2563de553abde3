/*
 * Finishes a surface's discovery on its status reply, storing the status and marking the object
 * identified before DiscoveryComplete runs, so that the hook finds both in place.
 */
#include "Common/Shared/Discovery/SurfaceDiscoveryObjectBase.h"

cSurfaceDiscoveryObjectBase::cSurfaceDiscoveryObjectBase(const char* name, const char* unitPath, bool tick,
                                                         bool start)
    : cDiscoveryObjectBase(name, kNumberOfParameters, unitPath, kOruSurfaceIdentificationName, tick, start)
{
}

cSurfaceDiscoveryObjectBase::~cSurfaceDiscoveryObjectBase()
{
    Unregister();
}

void cSurfaceDiscoveryObjectBase::StoreStatusAndFinish(const cKivNetMessage* message)
{
    SetEngineStatus(message->GetUBYTE(0));
    SetIdentified();
    DiscoveryComplete();
}
