#pragma once

#include "Common/Shared/Discovery/DiscoveryObjectBase.h"

// The discovery object of a control surface ("Oru Surface Identification"): the identification ends with
// the status reply, whatever the status.
//
// Own parameters (2): 0x1000 MIDI channel, 0x1001 unit name.
class cSurfaceDiscoveryObjectBase : public cDiscoveryObjectBase
{
public:
    static constexpr UWORD kNumberOfParameters = 2;

    cSurfaceDiscoveryObjectBase(const char* name, const char* unitPath, bool tick, bool start);
    ~cSurfaceDiscoveryObjectBase() override;

protected:
    virtual void DiscoveryComplete() = 0;

    void StoreStatusAndFinish(const cKivNetMessage* message) override;
};
