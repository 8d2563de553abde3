/*
 * Keeps a single entry in the USB manager's driver table, made at most once by Register and
 * removed on destruction only if made.
 */
#include "Common/Audio/Core/MeteringPollDriver.h"

cMeteringPollDriver::cMeteringPollDriver(cUSBManager* manager)
    : cUSBDriverBase(manager)
{
}

cMeteringPollDriver::~cMeteringPollDriver()
{
    if (mRegistered)
    {
        RemoveDriver();
    }
}

void cMeteringPollDriver::Register()
{
    if (!mRegistered)
    {
        AddDriver(kPriority, kPeriod);
        mRegistered = true;
    }
}

bool cMeteringPollDriver::USBSetup()
{
    SetPending(false);
    return false;
}
