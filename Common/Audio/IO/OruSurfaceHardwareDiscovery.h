#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"
#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"

// Asks the surface processing board once, at construction, for its hardware id and turns it into the
// console id: "J", "K" and "U" are the compact model, "V" the wide model; any other id is logged and leaves
// the console unknown. Without a USB manager (no surface device node) the id is "U". The exchange runs
// on the constructing thread while the driver is alone in the board's driver table; each wait for the
// board is bounded by the manager's reply time-out.
class cOruSurfaceHardwareDiscovery : public cOruSurfaceHardwareDiscoveryBase, public cUSBDriverBase
{
public:
    static constexpr UBYTE kDriverPriority = 32;
    static constexpr UBYTE kIdentificationDevice = 0x0A;
    static constexpr UBYTE kHardwareIdOperation = 0x10;

    explicit cOruSurfaceHardwareDiscovery(cUSBManager* manager);
    ~cOruSurfaceHardwareDiscovery() override;

    // Writes the hardware-id request unless the id was received. True when a request went out.
    bool USBSetup() override;
    // Reads the one-byte hardware id.
    void USBReturn() override;

    UBYTE GetHardwareId() const { return mHardwareId; }

private:
    UBYTE mHardwareId = 0;
    bool mReceived = false;
};
