/*
 * Creates the drivers of cards that need at most an FPGA configuration, which happens entirely
 * inside the constructor. The Dante and Waves drivers differ only in the image they pass on.
 */
#include "Common/Audio/IO/SimpleOptionCardDrivers.h"

#include "Common/Audio/BoardLink/FPGALoader.h"
#include "Common/Audio/IO/OptionCardImages.h"

namespace
{
// PROG, INIT and DONE are masks, not bit numbers: 1 is bit 0 and 2 is bit 1.
constexpr UBYTE kControlLength = 2;
constexpr UBYTE kProg = 1;
constexpr UBYTE kInit = 1;
constexpr UBYTE kDone = 2;
constexpr UBYTE kControlRegister = 0;
} // namespace

cFPGAOptionCardDriver::cFPGAOptionCardDriver(cUSBManager* manager, const UBYTE* image, ULONG imageLength)
    : cOptionCardDriverBase(manager, 0)
{
    // The loader is a local object: it does its work while being constructed and is gone when this
    // constructor returns.
    cFPGALoader loader(manager, kDataDevice, image, imageLength, true, kControlDevice, kControlLength, kProg, kInit,
                       kDone, kControlRegister);
}

cDanteOptionCardDriver::cDanteOptionCardDriver(cUSBManager* manager)
    : cFPGAOptionCardDriver(manager, cOptionCardImages::DanteFPGAImage(), cOptionCardImages::kFPGAImageLength)
{
}

cWavesOptionCardDriver::cWavesOptionCardDriver(cUSBManager* manager)
    : cFPGAOptionCardDriver(manager, cOptionCardImages::WavesFPGAImage(), cOptionCardImages::kFPGAImageLength)
{
}

cEthersoundOptionCardDriver::cEthersoundOptionCardDriver(cUSBManager* manager)
    : cOptionCardDriverBase(manager, 0)
{
}
