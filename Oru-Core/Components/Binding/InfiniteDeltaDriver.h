#pragma once

#include "KivNet/Core/AudioDriver.h"
#include "KivNet/Core/NetObject.h"

class cInfiniteDeltaDriver;

// The network side of a delta driver: one parameter, on neither the tick nor the tock list. A message on 0x1000
// carries a signed 16-bit delta (big-endian, offset 0) that goes to the driver; it is neither stored nor passed
// on. Every other method goes to the framework's handler.
class cInfiniteDeltaNetObject : public cNetObject
{
public:
    static constexpr UWORD M_DELTA = PARAMETER_BASE + 0;

    cInfiniteDeltaNetObject(const char* name, cInfiniteDeltaDriver* driver);
    ~cInfiniteDeltaNetObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;

private:
    cInfiniteDeltaDriver* mDriver;
};

// Receives deltas from the network (the surface's touch-and-turn control, once attached) through its own
// network object of the driver's name. Create and delete it under the registry lock; DeltaReceived runs on the
// dispatch thread.
class cInfiniteDeltaDriver : public cAudioDriver
{
public:
    explicit cInfiniteDeltaDriver(const char* name);
    ~cInfiniteDeltaDriver() override;

    virtual void DeltaReceived(SWORD delta) = 0;

    cInfiniteDeltaNetObject* GetDeltaNetObject() const { return static_cast<cInfiniteDeltaNetObject*>(mNetObject); }
};
