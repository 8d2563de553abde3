/*
 * Gives the card drivers their shared transfer framing and empty defaults for the optional steps.
 * A derived driver calls WriteCardTransfer with its payload, and the frame goes out in one write.
 */
#include "Common/Audio/IO/OptionCardDriverBase.h"

#include "KivNet/Core/LogRoutines.h"
#include "Platform/BoardDevice.h"

#include <cstring>
#include <vector>

cOptionCardDriverBase::cOptionCardDriverBase(cUSBManager* manager, UBYTE value)
    : cUSBDriverBase(manager)
    , mValue(value)
{
}

void cOptionCardDriverBase::ServiceAtOnce()
{
}

void cOptionCardDriverBase::CreateStatusObject(cBatteryBackedSRAMManager& sram)
{
    (void)sram;
}

bool cOptionCardDriverBase::WriteCardTransfer(UBYTE device, UBYTE mode, const UBYTE* payload, ULONG length,
                                              const char* shortWriteText)
{
    constexpr ULONG kHeader = 10;
    const ULONG total = kHeader + length;
    // The zero fill also supplies byte 9, which is not set below. A 7-byte payload gives 00 11 02
    // 00 00 00 07, device, mode, 00, then the payload.
    std::vector<UBYTE> frame(total, 0);
    frame[0] = static_cast<UBYTE>(total >> 8);
    frame[1] = static_cast<UBYTE>(total);
    frame[2] = 0x02;
    frame[3] = static_cast<UBYTE>(length >> 24);
    frame[4] = static_cast<UBYTE>(length >> 16);
    frame[5] = static_cast<UBYTE>(length >> 8);
    frame[6] = static_cast<UBYTE>(length);
    frame[7] = device;
    frame[8] = mode;
    if (length > 0)
    {
        memcpy(frame.data() + kHeader, payload, length);
    }
    // A driver without a device is reported in the same way as a short write.
    if (!mDevice || mDevice->Write(frame.data(), total) != static_cast<long>(total))
    {
        LOG_ERROR("%s", shortWriteText);
        return false;
    }
    return true;
}
