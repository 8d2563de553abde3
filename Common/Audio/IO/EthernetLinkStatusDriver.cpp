/*
 * Turns the presence of a marker file into a switch state and an indicator pin, both taken from
 * one cached flag that GetState refreshes.
 */
#include "Common/Audio/IO/EthernetLinkStatusDriver.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Shared/FileLocations.h"

#include <QFileInfo>

cEthernetLinkStatusDriver::cEthernetLinkStatusDriver(cUSBManager* manager)
    : cSwitchBaseDriver(ObjectName(OBJECT_ETHERNET_LINK_STATUS))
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
    // The countdown starts at 25, so 24 calls return the cached state and the 25th looks at the
    // file.
    if (--mCountdown == 0)
    {
        mCountdown = kTicksPerLook;
        const bool linkUp = QFileInfo::exists(mMarkerFile);
        // The pin is written only when the state has changed.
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
