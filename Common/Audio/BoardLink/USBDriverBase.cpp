#include "Common/Audio/BoardLink/USBDriverBase.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "KivNet/Core/LogRoutines.h"
#include "Platform/BoardDevice.h"
#include "Platform/StartupWatch.h"

#include <cstring>

cUSBDriverBase::cUSBDriverBase(cUSBManager* manager)
    : mDevice(manager ? manager->GetDevice() : nullptr)
    , mUSBManager(manager)
{
}

cUSBDriverBase::~cUSBDriverBase()
{
    // A driver whose destructor did not take it out of the table must not be left there for the next run.
    if (mUSBManager && mUSBManager->HasDriver(this))
    {
        mUSBManager->RemoveDriver(this);
    }
}

void cUSBDriverBase::USBReturn()
{
}

void cUSBDriverBase::AddDriver(UBYTE priority, UBYTE period)
{
    if (mUSBManager)
    {
        mUSBManager->AddDriver(this, priority, period);
    }
}

void cUSBDriverBase::RemoveDriver()
{
    if (mUSBManager)
    {
        mUSBManager->RemoveDriver(this);
    }
}

void cUSBDriverBase::USBStart()
{
    if (mUSBManager)
    {
        mUSBManager->USBStart();
    }
}

bool cUSBDriverBase::WriteFrame(const UBYTE* frame, ULONG length, bool withErrorText)
{
    if (!mDevice)
    {
        LOG_ERROR("Error Tx File");
        return false;
    }
    // A board that takes no frame would hold the start here: the start-up watchdog names it.
    const StartupWatch::cWait wait("the board to take a frame:", mUSBManager ? mUSBManager->GetDevicePath() : nullptr);
    if (mDevice->Write(frame, length) != static_cast<long>(length))
    {
        if (withErrorText)
        {
            LOG_ERROR("Error Tx File - %s", mDevice->ErrorText().toLocal8Bit().constData());
        }
        else
        {
            LOG_ERROR("Error Tx File");
        }
        return false;
    }
    return true;
}

ULONG cUSBDriverBase::ReadReply(UBYTE* buffer, ULONG length)
{
    if (!mUSBManager)
    {
        std::memset(buffer, 0, length);
        return 0;
    }
    return mUSBManager->ReadReply(buffer, length);
}
