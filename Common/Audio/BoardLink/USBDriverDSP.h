#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"
#include "Platform/InheritingMutex.h"

#include <array>
#include <cstdint>
#include <list>
#include <mutex>
#include <unordered_map>

// The driver of the chain of 16 DSPs on the DSP board (device 2). Commands for each DSP wait in that DSP's
// ring; whenever the board's driver table runs, the rings are packed into 58-byte packets carrying one
// 24-bit word for every DSP, until all rings are empty. A write is two words on its DSP's stream (address
// word, value), a read one address word, whose value comes back in the reply to the next packet.
// At start-up the same driver sends the DSP code images.
//
// A ring that is full keeps what comes behind it waiting, in order, until the ring has room again: while it waits a
// later write of the same word replaces the earlier one (it moves to the back, where its last write is), and a
// later load of the same coefficient block through the mailbox replaces the earlier load, so a burst larger than the
// rings (a flood of fader moves) costs intermediate values only and every word ends with the last value written to
// it.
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

    // Most commands one group holds: a coefficient-mailbox load, its five words and the word that hands them over.
    static constexpr int kMostGroupCommands = 6;

    struct sCommand
    {
        ULONG mAddressWord;
        ULONG mValue;
    };

    // Appends one command to the DSP's ring. A write that finds the ring full (or writes waiting behind it) waits
    // behind it, replacing a waiting write of the same word; "DSP CB Overflow, DSP - %d" is logged when the
    // waiting begins. A read that finds the ring full is refused (false) and logged the same way.
    bool SetDSPCommand(ULONG addressWord, ULONG value, UBYTE dsp);
    // Appends writes that go together, in order and never apart (a coefficient-mailbox load, whose last write hands
    // the others over); when they must wait, a later group of the same last write replaces them. False when the
    // group holds more than kMostGroupCommands or a read.
    bool SetDSPCommands(const sCommand* commands, int count, UBYTE dsp);

    // Sends one half of the code images (0: count word, address word, words 0-2047; 1: words 2048-4095)
    // and returns when it has gone out.
    void StartCodeLoad(UBYTE half);

    // The last value read from the DSP; 0 for a number above 15.
    ULONG GetReadValue(UBYTE dsp);

    // Commands waiting to go to the DSP, in its ring and behind it (tests and diagnostics).
    int GetQueuedCommands(UBYTE dsp);

private:
    // Writes waiting behind a full ring: one write, or one group, each under the key a later one replaces it by.
    struct sWaiting
    {
        std::uint64_t mKey;
        std::array<sCommand, kMostGroupCommands> mCommands;
        int mCount;
    };
    struct sBacklog
    {
        std::list<sWaiting> mEntries;
        std::unordered_map<std::uint64_t, std::list<sWaiting>::iterator> mByKey;
        int mCommands = 0;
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

    static int FreeSlots(const sRing& ring) { return (ring.mReadIndex - ring.mWriteIndex - 1 + kRingSize) % kRingSize; }
    // Appends commands that fit to the ring.
    void PushToRing(sRing& ring, const sCommand* commands, int count);
    // Puts writes behind the ring of a DSP (which is full, or has writes waiting already) under their key.
    void Wait(UBYTE dsp, std::uint64_t key, const sCommand* commands, int count);
    // Moves what waits behind the ring into it, in order, as far as the ring has room.
    void MoveWaitingIntoRing(UBYTE dsp);
    bool CheckDSPCommandBuffers();
    bool LoadDSPCode();
    void CodeLoadReturn();
    void CommandReturn();
    bool WritePacket(const ULONG* words, bool wantReply);
    static UWORD Next(UWORD index) { return static_cast<UWORD>((index + 1) % kRingSize); }

    cInheritingRecursiveMutex mMutex;
    sRing mRings[kDSPCount];
    sBacklog mBacklogs[kDSPCount];
    bool mAnyRead = false;

    // Code load.
    bool mLoading = false;
    bool mCountWordSent = false;
    bool mAddressWordSent = false;
    UBYTE mHalf = 0;
    UWORD mWordCounter = 0;
};
