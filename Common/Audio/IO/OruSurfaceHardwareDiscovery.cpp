#include "Common/Audio/IO/OruSurfaceHardwareDiscovery.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
struct sHardwareId
{
    UBYTE mLetter;
    ULONG mConsoleId;
};
const sHardwareId kHardwareIds[] = {
    {'J', cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact},
    {'K', cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact},
    {'U', cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact},
    {'V', cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide},
};
} // namespace

cOruSurfaceHardwareDiscovery::cOruSurfaceHardwareDiscovery(cUSBManager* manager)
    : cUSBDriverBase(manager)
{
    if (!manager)
    {
        mHardwareId = 'U';
        SetConsoleID(kConsoleIdCompact);
        return;
    }
    AddDriver(kDriverPriority, 0);
    USBStart();
    RemoveDriver();
    for (const sHardwareId& row : kHardwareIds)
    {
        if (row.mLetter == mHardwareId)
        {
            SetConsoleID(row.mConsoleId);
            return;
        }
    }
    LOG_ERROR("Unknown Hardware ID = 0x%X", mHardwareId);
}

cOruSurfaceHardwareDiscovery::~cOruSurfaceHardwareDiscovery() = default;

bool cOruSurfaceHardwareDiscovery::USBSetup()
{
    if (mReceived)
    {
        return false;
    }
    // Total length 11, device transfer, one payload byte, the identification device, the hardware-id
    // operation, then the payload byte 0.
    const UBYTE request[] = {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, kIdentificationDevice, kHardwareIdOperation,
                             0x00, 0x00};
    if (!WriteFrame(request, sizeof request))
    {
        // No reply comes to a request that did not go out: the id stays unknown.
        mReceived = true;
        return false;
    }
    return true;
}

void cOruSurfaceHardwareDiscovery::USBReturn()
{
    ReadReply(&mHardwareId, 1);
    mReceived = true;
}
