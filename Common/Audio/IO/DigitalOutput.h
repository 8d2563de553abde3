#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"

// One of the DSP board's two digital output transmitters (devices 12 and 13): writes its configuration once,
// before the constructor returns: 00 0C 02 00 00 00 02 device 11 00 E0 8B. The board does not answer. The
// engine root creates both while it builds the engine and destroys them at the end of that build.
class cDigitalOutput : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 21;
    static constexpr ULONG kFrameLength = 12;

    cDigitalOutput(cUSBManager* manager, UBYTE device);
    ~cDigitalOutput() override;

    bool USBSetup() override;

    bool IsSent() const { return mSent; }

private:
    UBYTE mDevice;
    bool mSent = false;
};
