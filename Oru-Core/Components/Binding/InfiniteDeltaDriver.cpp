/*
 * Hands signed deltas from network messages straight to the driver's DeltaReceived; the network
 * object keeps no value and only holds a pointer to its driver.
 */
#include "Oru-Core/Components/Binding/InfiniteDeltaDriver.h"

cInfiniteDeltaNetObject::cInfiniteDeltaNetObject(const char* name, cInfiniteDeltaDriver* driver)
    : cNetObject(name, 1, false, false)
    , mDriver(driver)
{
}

cInfiniteDeltaNetObject::~cInfiniteDeltaNetObject()
{
    Unregister();
}

void cInfiniteDeltaNetObject::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod != M_DELTA)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // A delta fills two bytes, so a shorter message ends here, before GetSWORD.
    if (!RequireLength(message, 2))
    {
        return;
    }
    mDriver->DeltaReceived(message->GetSWORD(0));
}

cInfiniteDeltaDriver::cInfiniteDeltaDriver(const char* name)
{
    mNetObject = new cInfiniteDeltaNetObject(name, this);
}

cInfiniteDeltaDriver::~cInfiniteDeltaDriver()
{
    DeleteNetObject();
}
