/*
 * Keeps the selected strip and two EQ types as they arrive by message and hands the whole set to
 * the surface's visibility rules each time. EntrypointMessage stores the values, ChannelTypeOf
 * derives the channel type from a table, and Update applies the rules. A strip message is not
 * passed to the listeners, while EQ and refresh messages are.
 */
#include "Oru-Core/Managers/ProcessingSimSurfaceVisibility.h"

#include "Common/Surface/ProcessingSurfaceVisibility.h"

namespace
{
constexpr UBYTE kNoStrip = 255;
// The channel type of strip types 1 to 15.
constexpr UBYTE kChannelTypes[15] = {0, 2, 2, 2, 2, 5, 5, 2, 2, 2, 2, 1, 5, 4, 4};
} // namespace

cProcessingSimSurfaceVisibilityManager::cProcessingSimSurfaceVisibilityManager(
    const char* name, cProcessingSurfaceVisibilityActuatorInterface* actuator, const IcProcessingSourceQuery* sources)
    : cNetObject(name, kNumberOfParameters, false, false)
{
    if (actuator && sources)
    {
        mSurfaceVisibilityManager = std::make_unique<cProcessingSurfaceVisibilityManager>(actuator, sources);
    }
}

cProcessingSimSurfaceVisibilityManager::~cProcessingSimSurfaceVisibilityManager()
{
    Unregister();
}

UBYTE cProcessingSimSurfaceVisibilityManager::ChannelTypeOf(UBYTE stripType, UBYTE stripNumber)
{
    // The range check also guards the table, where type t sits at index t - 1: type 12 reads index
    // 11 and gives 1, while number 255 gives 5 for every type.
    if (stripNumber == kNoStrip || stripType < 1 || stripType > 15)
    {
        return kNoChannelType;
    }
    return kChannelTypes[stripType - 1];
}

void cProcessingSimSurfaceVisibilityManager::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case P_STRIP:
        if (RequireLength(message, 3))
        {
            mStripType = static_cast<eChannelStripType>(message->GetUBYTE(0));
            mStripNumber = message->GetUBYTE(2);
            // Derived before Update, because the rules take the channel type together with the
            // strip.
            mChannelType = ChannelTypeOf(mStripType, mStripNumber);
            Update();
        }
        break;
    case P_FIRST_EQ_TYPE:
    case P_SECOND_EQ_TYPE:
        // A message without its byte changes nothing and is not passed on.
        if (!RequireLength(message, 1))
        {
            break;
        }
        (message->mMethod == P_FIRST_EQ_TYPE ? mFirstEQType : mSecondEQType) = message->GetUBYTE(0);
        Update();
        InformListeners(message);
        break;
    case P_REFRESH:
        Update();
        InformListeners(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cProcessingSimSurfaceVisibilityManager::Update()
{
    if (mSurfaceVisibilityManager)
    {
        mSurfaceVisibilityManager->UpdateSurfaceControls(mChannelType, mStripType, mStripNumber, mFirstEQType,
                                                         mSecondEQType);
    }
}
