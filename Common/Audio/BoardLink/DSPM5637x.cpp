/*
 * Turns word accesses to a DSP's memories into commands for the USB driver. The public read and
 * write methods pick the flag for memory and direction, and the private Write and Read check the
 * address, add it to the flag and queue the command under this DSP's number. Block writes go
 * through the single-word writes, while a mailbox load hands over its own group of commands.
 */
#include "Common/Audio/BoardLink/DSPM5637x.h"

#include "Common/Audio/BoardLink/DSPTable.h"
#include "Common/Audio/BoardLink/USBDriverDSP.h"
#include "KivNet/Core/LogRoutines.h"

cDSPM5637x::cDSPM5637x(UBYTE dspNumber, cUSBDriverDSP* driver)
    : mDSPNumber(dspNumber)
    , mDriver(driver)
{
}

cDSPM5637x* cDSPM5637x::GetDSP(UBYTE dspNumber)
{
    const cDSPTable* table = cDSPTable::Installed();
    return table ? table->Get(dspNumber) : nullptr;
}

void cDSPM5637x::Write(ULONG flags, const char* memoryName, ULONG address, ULONG value)
{
    if (address > kMaximumAddress)
    {
        LOG_ERROR("%s - Address out-of-range, %X", memoryName, address);
        return;
    }
    mDriver->SetDSPCommand(flags + address, value, mDSPNumber);
}

ULONG cDSPM5637x::Read(ULONG flags, const char* memoryName, ULONG address)
{
    // An address above 16 bits would run into the flag bits and read another memory.
    if (address > kMaximumAddress)
    {
        LOG_ERROR("%s - Address out-of-range, %X", memoryName, address);
        return 0;
    }
    // The order matters: the read command has to be queued before the driver run, and the value is
    // fetched only after that run.
    mDriver->SetDSPCommand(flags + address, 0, mDSPNumber);
    mDriver->USBStart();
    return mDriver->GetReadValue(mDSPNumber);
}

void cDSPM5637x::WriteULONGXMem(ULONG address, ULONG value)
{
    Write(cUSBDriverDSP::kWriteX, "XMem", address, value);
}

void cDSPM5637x::WriteULONGYMem(ULONG address, ULONG value)
{
    Write(cUSBDriverDSP::kWriteY, "YMem", address, value);
}

void cDSPM5637x::WriteULONGPMem(ULONG address, ULONG value)
{
    Write(cUSBDriverDSP::kWriteP, "PMem", address, value);
}

ULONG cDSPM5637x::ReadULONGXMem(ULONG address)
{
    return Read(cUSBDriverDSP::kReadX, "XMem", address);
}

ULONG cDSPM5637x::ReadULONGYMem(ULONG address)
{
    return Read(cUSBDriverDSP::kReadY, "YMem", address);
}

ULONG cDSPM5637x::ReadULONGPMem(ULONG address)
{
    return Read(cUSBDriverDSP::kReadP, "PMem", address);
}

void cDSPM5637x::LoadXMemMailbox(ULONG mailbox, const ULONG words[kMailboxWords], ULONG target)
{
    // The highest address used is mailbox + 5, so 0xFFFA still passes, with its last word at
    // 0xFFFF. At 0xFFFB the whole load is dropped, never just a part.
    if (mailbox + kMailboxWords > kMaximumAddress)
    {
        LOG_ERROR("XMem - Address out-of-range, %X", mailbox + kMailboxWords);
        return;
    }
    cUSBDriverDSP::sCommand commands[kMailboxWords + 1];
    for (int i = 0; i < kMailboxWords; ++i)
    {
        commands[i] = {cUSBDriverDSP::kWriteX + mailbox + 1 + static_cast<ULONG>(i), words[i]};
    }
    // The target goes in the last slot because writing it triggers the takeover; placed earlier,
    // it would have the DSP take words not yet replaced.
    commands[kMailboxWords] = {cUSBDriverDSP::kWriteX + mailbox, target};
    mDriver->SetDSPCommands(commands, kMailboxWords + 1, mDSPNumber);
}

// Each word is checked on its own, so a block that crosses the end is written in part: four words
// from 0xFFFE queue two and log two errors. A count of 0 touches nothing.
void cDSPM5637x::WriteXMemBlock(const ULONG* values, ULONG firstAddress, UWORD count)
{
    for (UWORD i = 0; i < count; ++i)
    {
        WriteULONGXMem(firstAddress + i, values[i]);
    }
}

void cDSPM5637x::WriteYMemBlock(const ULONG* values, ULONG firstAddress, UWORD count)
{
    for (UWORD i = 0; i < count; ++i)
    {
        WriteULONGYMem(firstAddress + i, values[i]);
    }
}

void cDSPM5637x::WritePMemBlock(const ULONG* values, ULONG firstAddress, UWORD count)
{
    for (UWORD i = 0; i < count; ++i)
    {
        WriteULONGPMem(firstAddress + i, values[i]);
    }
}
