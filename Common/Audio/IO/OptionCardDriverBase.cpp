#include "Common/Audio/IO/OptionCardDriverBase.h"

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
