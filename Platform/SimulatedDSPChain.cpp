/*
 * Plays the DSPs of the board packet by packet: each one gives up the word it latched earlier,
 * then takes its new word according to its own state. SetResetLine moves the DSPs into reset and
 * on to the boot loader, TakeWord carries a load through to FinishBoot, and from then on
 * TakeCommandWord serves memory reads and writes. Nothing here locks, so calls from several
 * threads need a lock outside.
 */
#include "Platform/SimulatedDSPChain.h"

namespace
{
constexpr std::uint32_t kWordMask = 0xFFFFFF;
constexpr std::uint32_t kCommandBit = 1u << 20;
constexpr std::uint32_t kReadBit = 1u << 21;
constexpr std::uint32_t kXMemoryBit = 1u << 22;
constexpr std::uint32_t kPMemoryBit = 1u << 19;
} // namespace

cSimulatedDSPChain::cSimulatedDSPChain()
    : mDSPs(kDSPCount)
{
    for (sDSP& dsp : mDSPs)
    {
        for (auto& memory : dsp.mMemory)
        {
            // With 0x10000 words, every 16-bit address is a valid index and needs no range check.
            memory.assign(kMemoryWords, 0);
        }
    }
}

void cSimulatedDSPChain::SetResetLine(bool level)
{
    // The loader starts on the edge, not the level: setting true again leaves a load in progress
    // alone. The line starts high, so it has to go low before the first load.
    const bool rising = level && !mResetLine;
    mResetLine = level;
    for (sDSP& dsp : mDSPs)
    {
        if (!level)
        {
            dsp.mState = STATE_RESET;
            dsp.mProgramRunning = false;
            dsp.mExpectValue = false;
            dsp.mOutput = 0;
        }
        else if (rising)
        {
            dsp.mState = STATE_BOOT_COUNT;
        }
    }
}

void cSimulatedDSPChain::Packet(const std::uint8_t* words, std::uint8_t* answer)
{
    for (int d = 0; d < kDSPCount; ++d)
    {
        sDSP& dsp = mDSPs[static_cast<std::size_t>(d)];
        // The old output goes out before the new word is handled, which is what delays a read's
        // reply by one packet. Clearing it afterwards sends each latched word once.
        answer[3 * d] = static_cast<std::uint8_t>(dsp.mOutput >> 16);
        answer[3 * d + 1] = static_cast<std::uint8_t>(dsp.mOutput >> 8);
        answer[3 * d + 2] = static_cast<std::uint8_t>(dsp.mOutput);
        dsp.mOutput = 0;
        const std::uint32_t word = (static_cast<std::uint32_t>(words[3 * d]) << 16) |
                                   (static_cast<std::uint32_t>(words[3 * d + 1]) << 8) | words[3 * d + 2];
        TakeWord(dsp, word);
        if (dsp.mProgramRunning)
        {
            // The status is put back after every packet, so a host write to this address does not
            // last.
            dsp.mMemory[MEMORY_X][kStatusAddress] = dsp.mStatus;
        }
    }
}

void cSimulatedDSPChain::TakeWord(sDSP& dsp, std::uint32_t word)
{
    switch (dsp.mState)
    {
    case STATE_COMMANDS:
        TakeCommandWord(dsp, word);
        break;
    case STATE_RESET:
        break;
    case STATE_BOOT_COUNT:
        // The boot loader waits for a count; the idle word 0 is none.
        if (word != 0)
        {
            dsp.mBootCount = word;
            dsp.mState = STATE_BOOT_ADDRESS;
        }
        break;
    case STATE_BOOT_ADDRESS:
        dsp.mBootAddress = static_cast<std::uint16_t>(word);
        dsp.mWordsLoaded = 0;
        dsp.mState = STATE_BOOT_CODE;
        break;
    case STATE_BOOT_CODE:
        dsp.mMemory[MEMORY_P][static_cast<std::uint16_t>(dsp.mBootAddress + dsp.mWordsLoaded)] = word;
        // A count of 3 ends the load after six words. A zero count does not get this far, so the
        // equality is reached.
        if (++dsp.mWordsLoaded == 2 * dsp.mBootCount)
        {
            FinishBoot(dsp);
        }
        break;
    }
}

void cSimulatedDSPChain::TakeCommandWord(sDSP& dsp, std::uint32_t word)
{
    // This test has to come before the command bit's: a value such as 0x100000 has bit 20 set and
    // would otherwise be taken as an address word.
    if (dsp.mExpectValue)
    {
        dsp.mMemory[dsp.mWriteMemory][dsp.mWriteAddress] = word & kWordMask;
        dsp.mExpectValue = false;
        return;
    }
    if ((word & kCommandBit) == 0)
    {
        return;
    }
    // X wins when both memory bits are set. For example 0x50005C writes X:92 and 0x70005C reads
    // it.
    const eMemory memory = (word & kXMemoryBit) ? MEMORY_X : (word & kPMemoryBit) ? MEMORY_P : MEMORY_Y;
    const std::uint16_t address = static_cast<std::uint16_t>(word);
    if (word & kReadBit)
    {
        dsp.mOutput = dsp.mMemory[memory][address];
    }
    else
    {
        dsp.mExpectValue = true;
        dsp.mWriteMemory = memory;
        dsp.mWriteAddress = address;
    }
}

void cSimulatedDSPChain::FinishBoot(sDSP& dsp)
{
    dsp.mState = STATE_COMMANDS;
    dsp.mExpectValue = false;
    dsp.mProgramRunning = true;
    ++dsp.mBoots;
    // A bad boot still counts and runs; just the status differs. After FailBoots(d, 2) the next
    // three boots give 56, 56 and 57.
    if (dsp.mBadBootsLeft > 0)
    {
        --dsp.mBadBootsLeft;
        dsp.mStatus = kStatusBadBoot;
    }
    else
    {
        dsp.mStatus = kStatusRunning;
    }
    dsp.mMemory[MEMORY_X][kStatusAddress] = dsp.mStatus;
}

std::uint32_t cSimulatedDSPChain::Memory(int dsp, eMemory memory, std::uint16_t address) const
{
    if (dsp < 0 || dsp >= kDSPCount)
    {
        return 0;
    }
    return mDSPs[static_cast<std::size_t>(dsp)].mMemory[memory][address];
}

void cSimulatedDSPChain::SetMemory(int dsp, eMemory memory, std::uint16_t address, std::uint32_t value)
{
    if (dsp >= 0 && dsp < kDSPCount)
    {
        mDSPs[static_cast<std::size_t>(dsp)].mMemory[memory][address] = value & kWordMask;
    }
}

void cSimulatedDSPChain::FailBoots(int dsp, int count)
{
    if (dsp >= 0 && dsp < kDSPCount)
    {
        mDSPs[static_cast<std::size_t>(dsp)].mBadBootsLeft = count;
    }
}

int cSimulatedDSPChain::BootCount(int dsp) const
{
    return dsp >= 0 && dsp < kDSPCount ? mDSPs[static_cast<std::size_t>(dsp)].mBoots : 0;
}

bool cSimulatedDSPChain::ProgramRunning(int dsp) const
{
    return dsp >= 0 && dsp < kDSPCount && mDSPs[static_cast<std::size_t>(dsp)].mProgramRunning;
}
