#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"

// Stands in the engine's metering driver's place (priority 17, due on every action tick) until the metering
// driver exists: it asks nothing of the board itself, but being due on every tick it makes the DSP board's
// driver table run every tick, and with the table the DSP command driver, which empties the 16 DSP command
// rings. The engine starts it (Register) once the application's action tick runs; it leaves the table when
// it is destroyed.
class cMeteringPollDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 17;
    static constexpr UBYTE kPeriod = 1;

    explicit cMeteringPollDriver(cUSBManager* manager);
    ~cMeteringPollDriver() override;

    // Enters the manager's table as due on every action tick (once).
    void Register();
    bool IsRegistered() const { return mRegistered; }

    // Takes the pending flag and sends nothing.
    bool USBSetup() override;

private:
    bool mRegistered = false;
};
