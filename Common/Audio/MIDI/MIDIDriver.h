#pragma once

#include "Common/Audio/BoardLink/USBDriverBase.h"

#include <array>
#include <atomic>

// The USB MIDI port of the DSP board, reached by command 7 of the board's frame protocol. On every action
// tick it writes one frame with the bytes waiting to go out (none is a frame too) and reads the board's
// reply with the bytes it received. Two rings of 256 bytes, each with one writing and one reading thread
// and no lock: the send ring (filled on the dispatch thread, drained here on the action-tick thread) and
// the receive ring (filled here, drained on the dispatch thread). A ring holds at most 255 bytes.
class cMIDIDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 21;
    static constexpr UBYTE kPeriod = 1;
    static constexpr UBYTE kCommand = 0x07;
    static constexpr int kRingSize = 256;
    static constexpr int kMaximumBytesPerFrame = kRingSize - 1;
    // The board's reply: a count byte and room for a full frame of bytes.
    static constexpr int kReplySize = 1 + kMaximumBytesPerFrame;

    explicit cMIDIDriver(cUSBManager* manager);
    ~cMIDIDriver() override;

    bool USBSetup() override;
    void USBReturn() override;

    // Dispatch thread: one byte into the send ring; false when the ring is full.
    bool PutSendByte(UBYTE byte);
    // Dispatch thread: everything in the receive ring into buffer (room for kMaximumBytesPerFrame bytes).
    UWORD TakeReceivedBytes(UBYTE* buffer);
    // The number of bytes waiting in the send ring (any thread).
    int GetSendBytesWaiting() const;
    // How many frames have gone out, each draining the send ring (any thread): a writer that finds it
    // unchanged knows the ring has not moved.
    ULONG GetFramesSent() const { return mFramesSent.load(std::memory_order_acquire); }

private:
    struct sRing
    {
        std::array<UBYTE, kRingSize> mBytes{};
        std::atomic<UBYTE> mWrite{0};
        std::atomic<UBYTE> mRead{0};

        // Writer side: false when full (the new byte is refused).
        bool Put(UBYTE byte);
        // Reader side: false when empty.
        bool Take(UBYTE& byte);
    };

    sRing mSendRing;
    sRing mReceiveRing;
    std::atomic<ULONG> mFramesSent{0};
};
