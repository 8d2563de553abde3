/*
 * Sends one fixed configuration frame: the constructor joins the board's table and runs it at
 * once, and the sent flag keeps later runs from repeating the frame.
 */
#include "Common/Audio/IO/DigitalOutput.h"

cDigitalOutput::cDigitalOutput(cUSBManager* manager, UBYTE device)
    : cUSBDriverBase(manager)
    , mDevice(device)
{
    AddDriver(kPriority, 0);
    USBStart();
}

cDigitalOutput::~cDigitalOutput()
{
    RemoveDriver();
}

bool cDigitalOutput::USBSetup()
{
    if (mSent)
    {
        return false;
    }
    mSent = true;
    const UBYTE frame[kFrameLength] = {0x00, kFrameLength, 0x02, 0x00, 0x00, 0x00,
                                       0x02, mDevice,      0x11, 0x00, 0xE0, 0x8B};
    WriteFrame(frame, kFrameLength, false);
    return true;
}
