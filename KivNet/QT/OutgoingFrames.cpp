/*
 * Holds one connection's outgoing frames in a ring where several threads can reserve room without
 * a lock and one reader empties it. An appender reserves its place by a compare-exchange on mWord,
 * writes the frame behind its first byte and puts that byte in last, which makes the frame
 * visible. The reader alternates Visible and Taken, and calls Wait before it sleeps. Places not
 * yet written must read as zero, so sent bytes are zeroed before their room is handed out again.
 * Appends are accepted only between Open and Close.
 */
#include "KivNet/QT/OutgoingFrames.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/QT/ConnectionBase.h"

#include <cstring>

#include <sys/mman.h>

// The waiting count reaches kCapacity itself when the ring is full, one more than the largest
// offset handed out.
static_assert(cOutgoingFrames::kCapacity <= (size_t(1) << 22), "offsets and counts fit their bits in the word");

cOutgoingFrames::cOutgoingFrames() = default;

// The mapping outlives Close and Release and goes only here, so no appender or reader may still be
// at work.
cOutgoingFrames::~cOutgoingFrames()
{
    if (mRing)
    {
        munmap(mRing, kCapacity);
    }
}

// The acquire pairs with the exchange in Mark: whoever sees a start byte here also sees the rest
// of that frame, including what FrameLengthAt reads.
UBYTE cOutgoingFrames::FirstByteAt(size_t offset) const
{
    return __atomic_load_n(mRing + offset, __ATOMIC_ACQUIRE);
}

// Publishes a place and returns true when the reader had left kAwaitedMark there, so that this
// appender owes it a wake-up. Being one exchange, it cannot slip past the compare-exchange in
// Wait: one of the two sides sees the other's byte.
bool cOutgoingFrames::Mark(size_t offset, UBYTE value)
{
    return __atomic_exchange_n(mRing + offset, value, __ATOMIC_ACQ_REL) == kAwaitedMark;
}

template <typename tBuild>
cOutgoingFrames::eAppended cOutgoingFrames::Append(size_t length, UBYTE start, tBuild buildAfterStart)
{
    uint64_t word = mWord.load(std::memory_order_acquire);
    size_t fill;
    size_t at;
    for (;;)
    {
        if (!(word & kOpenBit))
        {
            return NOT_OPEN;
        }
        if (word & kOverflowedBit)
        {
            return DROPPED;
        }
        // With 10 bytes left before the ring's end and a frame of 30, fill is 10, at is 0, next is
        // 30 and the waiting count grows by 40.
        const size_t offset = OffsetOf(word);
        const size_t waiting = WaitingOf(word);
        // A frame that would pass the ring's end goes to its start; the rest of the ring is filled.
        fill = offset + length > kCapacity ? kCapacity - offset : 0;
        if (waiting + fill + length > kCapacity)
        {
            // Only the appender whose exchange sets the bit reports the overflow; later ones get
            // DROPPED until Open or Release stores a new word.
            if (mWord.compare_exchange_weak(word, word | kOverflowedBit, std::memory_order_acq_rel,
                                            std::memory_order_acquire))
            {
                ReportOverflow(waiting);
                return OVERFLOWED;
            }
            continue;
        }
        at = fill != 0 ? 0 : offset;
        const size_t next = at + length == kCapacity ? 0 : at + length;
        if (mWord.compare_exchange_weak(word, With(word & ~kReaderWaitsBit, next, waiting + fill + length),
                                        std::memory_order_acq_rel, std::memory_order_acquire))
        {
            break;
        }
    }
    // After the exchange, word still holds the old value: its offset is where the fill begins, and
    // its waiting bit, now cleared in mWord, leaves the wake-up to this appender alone.
    bool wake = (word & kReaderWaitsBit) != 0;
    if (fill != 0)
    {
        wake = Mark(OffsetOf(word), kFillMark) || wake;
    }
    buildAfterStart(mRing + at);
    wake = Mark(at, start) || wake;
    if (wake)
    {
        Wake();
    }
    return APPENDED;
}

cOutgoingFrames::eAppended cOutgoingFrames::AppendNetworkFrame(const cKivNetMessage& message)
{
    const ULONG length = cConnectionBase::NetworkFrameLength(message);
    if (length == 0)
    {
        LOG_ERROR("Message too long to frame: Length %d, Method 0x%X", message.GetLength(), message.mMethod);
        return DROPPED;
    }
    return Append(length, cConnectionBase::kNetworkStart,
                  [&message](UBYTE* out) { cConnectionBase::BuildNetworkFrameAfterStart(message, out); });
}

cOutgoingFrames::eAppended cOutgoingFrames::AppendUtilFrame(const UBYTE* data, UWORD length)
{
    return Append(cConnectionBase::UtilFrameLength(length), cConnectionBase::kUtilStart,
                  [data, length](UBYTE* out) { cConnectionBase::BuildUtilFrameAfterStart(data, length, out); });
}

// The reader is called under mReaderMutex, so Release cannot return during a call and none follows
// it. FramesWaiting and FramesOverflowed must therefore not call Open or Release, which lock the
// same mutex.
void cOutgoingFrames::Wake()
{
    std::lock_guard<std::mutex> lock(mReaderMutex);
    if (mReader)
    {
        mReader->FramesWaiting();
    }
}

void cOutgoingFrames::ReportOverflow(size_t waiting)
{
    UWORD connectionId;
    {
        std::lock_guard<std::mutex> lock(mReaderMutex);
        connectionId = mConnectionId;
        if (mReader)
        {
            mReader->FramesOverflowed();
        }
    }
    LOG_ERROR("Connection %d does not read what it is sent: %lu bytes wait, connection closed", connectionId,
              static_cast<unsigned long>(waiting));
}

// The word is stored last, with release, so an appender that sees the open bit also sees the
// mapped ring. On failure the ring stays closed and a later Open tries the mapping again.
bool cOutgoingFrames::Open(cOutgoingFramesReader* reader, UWORD connectionId)
{
    Close();
    std::lock_guard<std::mutex> lock(mReaderMutex);
    if (!mRing)
    {
        // Pages are taken from the system as frames first reach them, and read as zeros (no place visible).
        void* ring = mmap(nullptr, kCapacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (ring == MAP_FAILED)
        {
            LOG_ERROR("Connection %d has no room for its outgoing frames", connectionId);
            return false;
        }
        mRing = static_cast<UBYTE*>(ring);
    }
    else if (mReader)
    {
        // Taken over from the connection object before: what it left goes.
        Clear();
    }
    mReader = reader;
    mConnectionId = connectionId;
    mWrites.store(0, std::memory_order_relaxed);
    mBytesWritten.store(0, std::memory_order_relaxed);
    mRead = 0;
    mScan = 0;
    // The reader waits for the first frame.
    mWord.store(kOpenBit | kReaderWaitsBit, std::memory_order_release);
    return true;
}

// Stops new reservations, then waits until every place already handed out is written, so that the
// ring can be cleared under no one. With 100 bytes waiting, mRead at 40 and mScan at 70, 30 are
// known visible and 70 are walked. It uses mScan and mRead without a lock, so the reader must not
// be moving them.
void cOutgoingFrames::Close()
{
    const uint64_t word = mWord.fetch_and(~kOpenBit, std::memory_order_acq_rel);
    if (!mRing)
    {
        return;
    }
    // The bytes handed out beyond what the reader knows visible; no more are handed out now.
    size_t remaining = WaitingOf(word) - (mScan - mRead);
    size_t at = mScan;
    while (remaining != 0)
    {
        if (at == kCapacity)
        {
            at = 0;
            continue;
        }
        const UBYTE first = FirstByteAt(at);
        if (first == kFillMark)
        {
            remaining -= kCapacity - at;
            at = 0;
        }
        else if (first == cConnectionBase::kNetworkStart || first == cConnectionBase::kUtilStart)
        {
            const ULONG length = cConnectionBase::FrameLengthAt(mRing + at);
            remaining -= length;
            at += length;
        }
        else
        {
            // An appender is writing its frame: a few bytes, unless it was preempted meanwhile.
            SleepMs(1);
        }
    }
}

void cOutgoingFrames::Release(cOutgoingFramesReader* reader)
{
    {
        // A connection whose slot another reader has taken over must not close the new one's ring.
        std::lock_guard<std::mutex> lock(mReaderMutex);
        if (mReader != reader)
        {
            return;
        }
    }
    Close();
    std::lock_guard<std::mutex> lock(mReaderMutex);
    mReader = nullptr;
    Clear();
    mRead = 0;
    mScan = 0;
    mWord.store(0, std::memory_order_release);
}

void cOutgoingFrames::Clear()
{
    // Dropping the pages of a private anonymous mapping makes them read as zeros again and returns
    // their memory; memset gives the same zeros when that fails.
    if (mRing && madvise(mRing, kCapacity, MADV_DONTNEED) != 0)
    {
        memset(mRing, 0, kCapacity);
    }
}

bool cOutgoingFrames::IsOpen() const
{
    return (mWord.load(std::memory_order_acquire) & kOpenBit) != 0;
}

// Counts filled ring ends and places still being written, so it can exceed what Visible returns.
size_t cOutgoingFrames::Waiting() const
{
    return WaitingOf(mWord.load(std::memory_order_acquire));
}

// Returns one unbroken run of whole frames from mRead, including those seen earlier but not taken,
// while frames counts only the ones found by this call. It stops at the ring's end or at a place
// not yet written.
size_t cOutgoingFrames::Visible(const UBYTE** data, ULONG* frames)
{
    *frames = 0;
    *data = mRing;
    if (!mRing)
    {
        return 0;
    }
    *data = mRing + mRead;
    for (;;)
    {
        if (mScan == kCapacity)
        {
            // The frames ended at the ring's end: the next one is at its start, once these are written.
            if (mRead != mScan)
            {
                break;
            }
            mRead = 0;
            mScan = 0;
            *data = mRing;
        }
        const UBYTE first = FirstByteAt(mScan);
        if (first == kFillMark)
        {
            if (mRead != mScan)
            {
                break;
            }
            // Nothing to write in the rest of the ring: its room is given back at once.
            mRing[mScan] = 0;
            // The fill was reserved together with the frame at the ring's start, so bytes remain
            // waiting and the ring does not become empty here.
            GiveBack(kCapacity - mScan);
            mRead = 0;
            mScan = 0;
            *data = mRing;
            continue;
        }
        const ULONG length = first == cConnectionBase::kNetworkStart || first == cConnectionBase::kUtilStart
                                 ? cConnectionBase::FrameLengthAt(mRing + mScan)
                                 : 0;
        if (length == 0)
        {
            break;
        }
        mScan += length;
        ++*frames;
    }
    return mScan - mRead;
}

// The count may end inside a frame, since scanning goes on from mScan. Zeroing comes first: a
// stale start byte would pass for a finished frame.
void cOutgoingFrames::Taken(size_t count)
{
    memset(mRing + mRead, 0, count);
    GiveBack(count);
}

// Load and store are separate steps, so only one thread at a time may count.
void cOutgoingFrames::CountWrite(size_t bytes)
{
    mWrites.store(mWrites.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    mBytesWritten.store(mBytesWritten.load(std::memory_order_relaxed) + bytes, std::memory_order_relaxed);
}

void cOutgoingFrames::GiveBack(size_t count)
{
    uint64_t word = mWord.load(std::memory_order_relaxed);
    bool empty;
    for (;;)
    {
        const size_t waiting = WaitingOf(word) - count;
        empty = waiting == 0;
        // An empty ring hands out places from its start again.
        const uint64_t next = With(word, empty ? 0 : OffsetOf(word), waiting);
        // A failed exchange means the word changed, perhaps by a new reservation, so whether the
        // ring is empty is worked out again.
        if (mWord.compare_exchange_weak(word, next, std::memory_order_release, std::memory_order_relaxed))
        {
            break;
        }
    }
    mRead += count;
    if (empty)
    {
        mRead = 0;
        mScan = 0;
    }
}

// True means the reader may sleep, as an appender will wake it; false means it should call Visible
// again. Everything Visible returned must have been taken first, else mScan may lie at a place not
// handed out yet.
bool cOutgoingFrames::Wait()
{
    if (!mRing)
    {
        return true;
    }
    uint64_t word = mWord.load(std::memory_order_acquire);
    while (WaitingOf(word) == 0)
    {
        // No place handed out: the next appender finds the reader waiting in the word.
        if (mWord.compare_exchange_weak(word, word | kReaderWaitsBit, std::memory_order_acq_rel,
                                        std::memory_order_acquire))
        {
            return true;
        }
    }
    if (mScan == kCapacity)
    {
        return false;
    }
    // A place is handed out at mScan and its appender is writing it: it finds the reader waiting there.
    UBYTE expected = 0;
    if (__atomic_compare_exchange_n(mRing + mScan, &expected, kAwaitedMark, false, __ATOMIC_ACQ_REL,
                                    __ATOMIC_ACQUIRE))
    {
        return true;
    }
    // The failed exchange left the byte found in expected: the reader's own mark from an earlier
    // Wait still stands, while a start or fill mark means there is something to read.
    return expected == kAwaitedMark;
}
