#pragma once

#include "KivNet/Core/KivNetTypes.h"

class cUSBDriverDSP;

// One DSP of the engine (0 to 15). Every DSP-side driver writes the DSP's X, Y and P memories through it;
// the words wait in the DSP's command ring and reach the board on the next run of its driver table.
// The 16 objects live in the DSP table of the engine (cDSPTable), filled by cMardoDSPs, and are reached by number.
class cDSPM5637x
{
public:
    static constexpr int kDSPCount = 16;
    static constexpr ULONG kMaximumAddress = 0xFFFF;

    cDSPM5637x(UBYTE dspNumber, cUSBDriverDSP* driver);

    UBYTE GetDSPNumber() const { return mDSPNumber; }

    // Queue one word write; an address above 0xFFFF is logged ("XMem - Address out-of-range, %X" and its Y
    // and P forms) and nothing is queued.
    void WriteULONGXMem(ULONG address, ULONG value);
    void WriteULONGYMem(ULONG address, ULONG value);
    void WriteULONGPMem(ULONG address, ULONG value);

    // Queue a read, run the board's driver table and return the word read. An address above 0xFFFF is
    // logged as for a write and reads 0.
    ULONG ReadULONGXMem(ULONG address);
    ULONG ReadULONGYMem(ULONG address);
    ULONG ReadULONGPMem(ULONG address);

    // A coefficient-mailbox load: the five words to mailbox + 1 .. + 5 in that order, then the target block's
    // address to the mailbox, which makes the DSP take the five over. The six go as one group (cUSBDriverDSP): a
    // later load of the same target replaces one still waiting behind a full ring.
    static constexpr int kMailboxWords = 5;
    void LoadXMemMailbox(ULONG mailbox, const ULONG words[kMailboxWords], ULONG target);

    // One word write per value, to consecutive addresses from the first, in ascending order.
    void WriteXMemBlock(const ULONG* values, ULONG firstAddress, UWORD count);
    void WriteYMemBlock(const ULONG* values, ULONG firstAddress, UWORD count);
    void WritePMemBlock(const ULONG* values, ULONG firstAddress, UWORD count);

    // The DSP of a number in the installed DSP table (cDSPTable::Installed), or null when no table is
    // installed, the DSPs are not loaded or the number is above 15.
    static cDSPM5637x* GetDSP(UBYTE dspNumber);

private:
    void Write(ULONG flags, const char* memoryName, ULONG address, ULONG value);
    ULONG Read(ULONG flags, const char* memoryName, ULONG address);

    UBYTE mDSPNumber;
    cUSBDriverDSP* mDriver;
};
