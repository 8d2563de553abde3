#include "Common/Audio/IO/EthernetLinkStatusDriver.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Shared/FileLocations.h"

#include <QFileInfo>

cEthernetLinkStatusDriver::cEthernetLinkStatusDriver(cUSBManager* manager)
    : cSwitchBaseDriver("Ethernet Link Status")
    , mUSBManager(manager)
    , mMarkerFile(GetEthernetUpMarkerFile())
{
    mLinkUp = QFileInfo::exists(mMarkerFile);
    SetIndicator();
}

cEthernetLinkStatusDriver::~cEthernetLinkStatusDriver()
{
    DeleteNetObject();
}

void cEthernetLinkStatusDriver::SetIndicator()
{
    if (mUSBManager)
    {
        mUSBManager->USBSetPortPin(kPinIndicator, !mLinkUp);
    }
}

UBYTE cEthernetLinkStatusDriver::GetState()
{
    if (--mCountdown == 0)
    {
        mCountdown = kTicksPerLook;
        const bool linkUp = QFileInfo::exists(mMarkerFile);
        if (linkUp != mLinkUp)
        {
            mLinkUp = linkUp;
            SetIndicator();
        }
    }
    return mLinkUp ? 1 : 0;
}

void cEthernetLinkStatusDriver::SetState(UBYTE state)
{
    (void)state;
}
