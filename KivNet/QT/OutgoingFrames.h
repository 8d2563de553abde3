#pragma once

#include "KivNet/Core/KivNetMessage.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

// What cOutgoingFrames tells the connection that writes its frames out. Both are called on an appending thread,
// under the frames' own mutex: they only pass the word on to the connection's thread.
class cOutgoingFramesReader
{
public:
    virtual ~cOutgoingFramesReader() = default;
    // Frames were added while the reader waited for them: it looks again on its own thread.
    virtual void FramesWaiting() = 0;
    // A frame did not fit: the peer does not read what it is sent.
    virtual void FramesOverflowed() = 0;
};

// The frames waiting to be written on one connection's TCP socket: a ring of bytes that any number of threads
// append frames to without a lock, and that the connection's own thread writes out from where the frames lie,
// straight to the socket.
//
// Appending a frame takes its place with one compare-and-swap of one word (the offset of the next place, the bytes
// waiting, the state); the frame is written in place and made visible by its start byte, which is written last.
// Places are handed out in the order of the swaps, so each thread's frames, and any two frames of which one was
// added before the other was begun, go out in that order. The reader takes the frames visible from the oldest on
// in one piece, and clears their bytes once they are written. A frame that does not fit before the ring's end goes
// to its start, behind a mark that fills the rest. Whenever the ring is empty places are handed out from its start
// again, so a link that keeps up uses its first kilobytes only, which stay in the caches.
//
// The reader never looks for frames again and again: with nothing visible it says that it waits (in the word when
// no place is handed out, else in the first place handed out, which its appender is writing), and the appender that
// finds this wakes it once (FramesWaiting).
//
// At most kCapacity bytes wait: a frame that would pass them marks the frames overflowed (logged, and the reader
// told, which closes the connection: its peer does not read) and every later frame is dropped.
//
// A connection's frames live as long as its slot in the connection table, so that a sender needs no lock to reach
// them: one connection after another opens and releases them (Open, Close, Release); when the slot holds no open
// connection, frames are refused.
class cOutgoingFrames
{
public:
    static constexpr size_t kCapacity = 4 * 1024 * 1024;

    enum eAppended
    {
        APPENDED = 0,
        // No connection has the frames open: nothing was taken.
        NOT_OPEN = 1,
        // The frames overflowed before: dropped.
        DROPPED = 2,
        // This frame did not fit: the frames have overflowed now (logged, the reader told).
        OVERFLOWED = 3,
    };

    cOutgoingFrames();
    ~cOutgoingFrames();
    cOutgoingFrames(const cOutgoingFrames&) = delete;
    cOutgoingFrames& operator=(const cOutgoingFrames&) = delete;

    // Any thread. The message's frame, or a utility message's; a message too long to frame is logged and dropped.
    eAppended AppendNetworkFrame(const cKivNetMessage& message);
    eAppended AppendUtilFrame(const UBYTE* data, UWORD length);

    // The connection's thread. The reader takes the frames for the connection that opens now (any reader before it
    // loses them, and what it left is cleared); frames are taken from now until Close.
    bool Open(cOutgoingFramesReader* reader, UWORD connectionId);
    // No more frames are taken; returns once every frame whose place was handed out is written in it (an appender
    // takes a moment for that). What is visible stays for the reader to write out.
    void Close();
    // The reader lets go of the frames (unless another reader opened them since): they are closed and cleared.
    void Release(cOutgoingFramesReader* reader);
    bool IsOpen() const;
    // Bytes whose places are handed out and not yet given back (any thread).
    size_t Waiting() const;

    // The reader (the connection's thread, between Open and Release). The frames visible and not yet given back,
    // from the oldest on, in one piece at data (0 bytes: none); frames counts the frames that joined the piece in
    // this call.
    size_t Visible(const UBYTE** data, ULONG* frames);
    // The first count bytes of what Visible gave have been written (or handed to the socket's own buffer): their
    // room is given back.
    void Taken(size_t count);
    // Nothing is visible: true when the reader may stop looking (an appender will call FramesWaiting), false when a
    // frame has become visible meanwhile.
    bool Wait();
    // The reader handed the system (or the socket's buffer) one piece of that many bytes.
    void CountWrite(size_t bytes);
    // The pieces and their bytes since the frames were last opened (any thread; diagnostics).
    unsigned long long Writes() const { return mWrites.load(std::memory_order_relaxed); }
    unsigned long long BytesWritten() const { return mBytesWritten.load(std::memory_order_relaxed); }

private:
    // The word: bits 0-22 the offset of the next place, 23-45 the bytes waiting (places handed out and not given
    // back, filling marks included), then the state.
    static constexpr uint64_t kOffsetMask = (uint64_t(1) << 23) - 1;
    static constexpr int kWaitingShift = 23;
    static constexpr uint64_t kOpenBit = uint64_t(1) << 46;
    static constexpr uint64_t kReaderWaitsBit = uint64_t(1) << 47;
    static constexpr uint64_t kOverflowedBit = uint64_t(1) << 48;
    // First bytes of places that hold no frame (a frame's first byte is its start byte): a place the reader waits
    // for, and the mark that fills the ring from there to its end.
    static constexpr UBYTE kAwaitedMark = 0x01;
    static constexpr UBYTE kFillMark = 0x02;

    static size_t OffsetOf(uint64_t word) { return static_cast<size_t>(word & kOffsetMask); }
    static size_t WaitingOf(uint64_t word) { return static_cast<size_t>((word >> kWaitingShift) & kOffsetMask); }
    static uint64_t With(uint64_t word, size_t offset, size_t waiting)
    {
        return (word & ~((kOffsetMask << kWaitingShift) | kOffsetMask)) | (uint64_t(waiting) << kWaitingShift) |
               uint64_t(offset);
    }

    template <typename tBuild> eAppended Append(size_t length, UBYTE start, tBuild buildAfterStart);
    // Sets a place's first byte, which makes it visible; whether the reader waited for it.
    bool Mark(size_t offset, UBYTE value);
    UBYTE FirstByteAt(size_t offset) const;
    void Wake();
    void ReportOverflow(size_t waiting);
    // The reader: gives back count bytes from mRead on (cleared already).
    void GiveBack(size_t count);
    // The ring's pages are given back to the system, so that they read as zeros again.
    void Clear();

    UBYTE* mRing = nullptr;
    // The appenders swap the word; the reader's fields below are its own.
    alignas(64) std::atomic<uint64_t> mWord{0};
    alignas(64) size_t mRead = 0;
    // The end of what is known visible (mRead <= mScan: one piece).
    size_t mScan = 0;
    std::mutex mReaderMutex;
    cOutgoingFramesReader* mReader = nullptr;
    UWORD mConnectionId = 0;
    std::atomic<unsigned long long> mWrites{0};
    std::atomic<unsigned long long> mBytesWritten{0};
};
