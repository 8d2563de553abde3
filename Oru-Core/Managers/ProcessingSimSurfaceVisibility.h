#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "KivNet/Core/NetObject.h"

#include <memory>

class cProcessingSurfaceVisibilityActuatorInterface;
class cProcessingSurfaceVisibilityManager;
class IcProcessingSourceQuery;

// The simulated surface's follower of the selected channel: it takes the selected strip (0x1000: strip type in
// byte 0, strip number in byte 2) and the types of the channel's two outer EQ bands (0x1001, 0x1002; 0x1003
// refreshes alone) and lets the surface's processing-visibility rules switch the simulated processing controls.
// Without a source query (no surface) it keeps the values and passes the EQ messages on, and switches nothing.
// Dispatch thread; create and delete it under the registry lock.
class cProcessingSimSurfaceVisibilityManager : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 4;
    enum eParameter : UWORD
    {
        P_STRIP = PARAMETER_BASE + 0,
        P_FIRST_EQ_TYPE = PARAMETER_BASE + 1,
        P_SECOND_EQ_TYPE = PARAMETER_BASE + 2,
        P_REFRESH = PARAMETER_BASE + 3,
    };
    // The channel type of a strip without processing, of a strip type outside 1 to 15 and of no strip (255).
    static constexpr UBYTE kNoChannelType = 5;

    // The actuator and the query are not owned; either null means no rules are applied.
    cProcessingSimSurfaceVisibilityManager(const char* name, cProcessingSurfaceVisibilityActuatorInterface* actuator,
                                           const IcProcessingSourceQuery* sources);
    ~cProcessingSimSurfaceVisibilityManager() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    // The channel type of a strip type and number.
    static UBYTE ChannelTypeOf(UBYTE stripType, UBYTE stripNumber);
    UBYTE GetChannelType() const { return mChannelType; }
    bool HasSurfaceRules() const { return mSurfaceVisibilityManager != nullptr; }

private:
    void Update();

    std::unique_ptr<cProcessingSurfaceVisibilityManager> mSurfaceVisibilityManager;
    eChannelStripType mStripType = static_cast<eChannelStripType>(0);
    UBYTE mChannelType = kNoChannelType;
    UBYTE mStripNumber = 0;
    UBYTE mFirstEQType = 0;
    UBYTE mSecondEQType = 0;
};
