#pragma once

#include "Common/Audio/IO/OptionCardDriverBase.h"

// The option cards that need no exchanges of their own once they run. None of them enters the manager's
// table, answers a scene or has a status object.

// A card whose FPGA the console configures when the driver is created, through the slot's devices: data
// device 0x19, control register 0 of device 0x16 (2-byte transfers; PROG bit 0, INIT bit 0, DONE bit 1).
// Whether the configuration succeeded is not used.
class cFPGAOptionCardDriver : public cOptionCardDriverBase
{
public:
    static constexpr UBYTE kDataDevice = 0x19;
    static constexpr UBYTE kControlDevice = 0x16;

    bool USBSetup() override { return false; }
    void SetSceneSafe(bool safe) override { (void)safe; }
    void SetRecallFilter(bool filtered) override { (void)filtered; }
    cNetObject* GetStatusObject() override { return nullptr; }

protected:
    cFPGAOptionCardDriver(cUSBManager* manager, const UBYTE* image, ULONG imageLength);
};

class cDanteOptionCardDriver : public cFPGAOptionCardDriver
{
public:
    explicit cDanteOptionCardDriver(cUSBManager* manager);
};

class cWavesOptionCardDriver : public cFPGAOptionCardDriver
{
public:
    explicit cWavesOptionCardDriver(cUSBManager* manager);
};

// The Ethersound card runs by itself: the driver only stands for it.
class cEthersoundOptionCardDriver : public cOptionCardDriverBase
{
public:
    explicit cEthersoundOptionCardDriver(cUSBManager* manager);

    bool USBSetup() override { return false; }
    void SetSceneSafe(bool safe) override { (void)safe; }
    void SetRecallFilter(bool filtered) override { (void)filtered; }
    cNetObject* GetStatusObject() override { return nullptr; }
};
