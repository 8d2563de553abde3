#pragma once

#include <cstdint>
#include <vector>

// The chain of 16 DSPs on the simulated DSP board, as the host sees it through device 2: every packet
// carries one 24-bit word for each DSP, and a packet that asks for a reply gets back one word from each.
//
// A DSP is in one of these states:
// - taking commands (the start-up state, and after its program has loaded): a word with bit 20 set is a
//   command address word (bits 0-15 address, bit 19 P memory, bit 21 read, bit 22 X memory; neither 19
//   nor 22 is Y memory); a write takes the DSP's next word as its value; a read latches the word at the
//   address, which the DSP shifts out in the reply to the next packet; a word without bit 20 is idle;
// - held in reset while the reset line is low, ignoring its words;
// - booting, after the reset line rises: the boot loader takes a count word N (idle words 0 before it are
//   skipped) and a load address A, then N words into P memory from A; the code loaded that way takes N
//   further words behind them. Then the program runs and takes commands again.
// A running program keeps its status word at X:92 (57 when it runs properly); the test can make the next
// boots of a DSP come up with a bad status (56).
class cSimulatedDSPChain
{
public:
    static constexpr int kDSPCount = 16;
    static constexpr int kMemoryWords = 0x10000;
    static constexpr int kPacketBytes = 3 * kDSPCount;
    static constexpr std::uint16_t kStatusAddress = 92;
    static constexpr std::uint32_t kStatusRunning = 57;
    static constexpr std::uint32_t kStatusBadBoot = 56;

    enum eMemory
    {
        MEMORY_X,
        MEMORY_Y,
        MEMORY_P
    };

    cSimulatedDSPChain();

    // The DSP reset line: false holds every DSP in reset; the rise to true starts their boot loaders.
    void SetResetLine(bool level);

    // One packet: `words` holds the 16 words (48 bytes, 24-bit big-endian, DSP 0 first); `answer` receives
    // the 48 bytes the DSPs shift out meanwhile (the words latched by reads of the packet before).
    void Packet(const std::uint8_t* words, std::uint8_t* answer);

    std::uint32_t Memory(int dsp, eMemory memory, std::uint16_t address) const;
    void SetMemory(int dsp, eMemory memory, std::uint16_t address, std::uint32_t value);

    // The next `count` boots of the DSP come up with the bad status word.
    void FailBoots(int dsp, int count);
    // Programs loaded completely since the simulator started.
    int BootCount(int dsp) const;
    bool ProgramRunning(int dsp) const;

private:
    enum eState
    {
        STATE_COMMANDS,
        STATE_RESET,
        STATE_BOOT_COUNT,
        STATE_BOOT_ADDRESS,
        STATE_BOOT_CODE
    };

    struct sDSP
    {
        std::vector<std::uint32_t> mMemory[3];
        eState mState = STATE_COMMANDS;
        bool mExpectValue = false;       // a write's address went in; its value is the next word
        eMemory mWriteMemory = MEMORY_X;
        std::uint16_t mWriteAddress = 0;
        std::uint32_t mOutput = 0;       // the word shifted out with the next packet
        std::uint32_t mBootCount = 0;
        std::uint16_t mBootAddress = 0;
        std::uint32_t mWordsLoaded = 0;
        bool mProgramRunning = false;
        std::uint32_t mStatus = 0;
        int mBadBootsLeft = 0;
        int mBoots = 0;
    };

    void TakeWord(sDSP& dsp, std::uint32_t word);
    void TakeCommandWord(sDSP& dsp, std::uint32_t word);
    void FinishBoot(sDSP& dsp);

    std::vector<sDSP> mDSPs;
    bool mResetLine = true;
};
