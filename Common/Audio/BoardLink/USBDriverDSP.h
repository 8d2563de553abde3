#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"
#include "Platform/InheritingMutex.h"

#include <mutex>

// The driver of the chain of 16 DSPs on the DSP board (device 2). Commands for each DSP wait in that DSP's
// ring; whenever the board's driver table runs, the rings are packed into 58-byte packets carrying one
// 24-bit word for every DSP, until all rings are empty. A write is two words on its DSP's stream (address
// word, value), a read one address word, whose value comes back in the reply to the next packet.
// At start-up the same driver sends the DSP code images.
//
// Writers queue from any thread (dispatch, action tick, start-up); packets go out on whichever thread runs
// the table. One recursive mutex (priority-inheriting, as the manager's) guards the rings, the flags and the
// building of a packet; it is taken after the manager's mutex, never before it.
class cUSBDriverDSP : public cUSBDriverBase
{
public:
    static constexpr int kDSPCount = 16;
    static constexpr int kRingSize = 4096;
    static constexpr int kPacketLength = 58;
    static constexpr int kReplyLength = 48;
    static constexpr int kCodeHalfWords = 2048;
    static constexpr UBYTE kPriority = 16;

    // Command address words: bit 20 marks a command, 21 a read, 22 X memory, 19 P memory.
    static constexpr ULONG kWriteX = 0x500000;
    static constexpr ULONG kWriteY = 0x100000;
    static constexpr ULONG kWriteP = 0x180000;
    static constexpr ULONG kReadX = 0x700000;
    static constexpr ULONG kReadY = 0x300000;
    static constexpr ULONG kReadP = 0x380000;

    explicit cUSBDriverDSP(cUSBManager* manager);
    ~cUSBDriverDSP() override;

    bool USBSetup() override;
    void USBReturn() override;

    // Appends one command to the DSP's ring. A full ring refuses the command and logs
    // "DSP CB Overflow, DSP - %d": the commands already queued stay intact. False when refused.
    bool SetDSPCommand(ULONG addressWord, ULONG value, UBYTE dsp);

    // Sends one half of the code images (0: count word, address word, words 0-2047; 1: words 2048-4095)
    // and returns when it has gone out.
    void StartCodeLoad(UBYTE half);

    // The last value read from the DSP; 0 for a number above 15.
    ULONG GetReadValue(UBYTE dsp);

    // Commands waiting in the DSP's ring (tests and diagnostics).
    int GetQueuedCommands(UBYTE dsp);

private:
    struct sCommand
    {
        ULONG mAddressWord;
        ULONG mValue;
    };

    struct sRing
    {
        sCommand mCommands[kRingSize];
        UWORD mWriteIndex = 0;
        UWORD mReadIndex = 0;
        bool mSent = false;
        bool mValuePending = false;
        bool mReadOutstanding = false;
        ULONG mReadValue = 0;

        bool IsEmpty() const { return mWriteIndex == mReadIndex; }
    };

    bool CheckDSPCommandBuffers();
    bool LoadDSPCode();
    void CodeLoadReturn();
    void CommandReturn();
    bool WritePacket(const ULONG* words, bool wantReply);
    static UWORD Next(UWORD index) { return static_cast<UWORD>((index + 1) % kRingSize); }

    cInheritingRecursiveMutex mMutex;
    sRing mRings[kDSPCount];
    bool mAnyRead = false;

    // Code load.
    bool mLoading = false;
    bool mCountWordSent = false;
    bool mAddressWordSent = false;
    UBYTE mHalf = 0;
    UWORD mWordCounter = 0;
};
