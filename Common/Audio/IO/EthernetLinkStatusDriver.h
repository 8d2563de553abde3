#pragma once

#include "KivNet/Core/SwitchObject.h"

#include <QString>

class cUSBManager;

// "Ethernet Link Status": follows the operating system's marker file of a live Ethernet link (the home
// folder's ".eth_up") and drives the link indicator, port pin 18 (0 while the link is up). The file is
// looked at once every 25 ticks (a second); the state is reported on every tick of the switch object. A
// state written to it is ignored.
class cEthernetLinkStatusDriver : public cSwitchBaseDriver
{
public:
    static constexpr UBYTE kPinIndicator = 18;
    static constexpr UBYTE kTicksPerLook = 25;

    // Takes the state from the file at once and sets the indicator.
    explicit cEthernetLinkStatusDriver(cUSBManager* manager);
    ~cEthernetLinkStatusDriver() override;

    UBYTE GetState() override;
    void SetState(UBYTE state) override;

private:
    void SetIndicator();

    cUSBManager* mUSBManager;
    QString mMarkerFile;
    UBYTE mCountdown = kTicksPerLook;
    bool mLinkUp = false;
};
