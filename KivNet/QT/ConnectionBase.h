#pragma once

#include "KivNet/Core/KivNetMessage.h"

#include <atomic>
#include <memory>

// The framer and parser that every connection to another unit contains. It turns a network message
// into the frame F0, connection id, destination, source, method, data length (all 16-bit big-endian),
// data, F7, and a utility message into E0, length, data, E7; and it turns any sequence of received
// byte chunks back into messages, skipping bytes outside frames and resynchronising on the next start
// byte after a damaged frame. It knows nothing of sockets: the connection classes feed it bytes and say
// what a parsed message becomes.
class cConnectionBase
{
public:
    static constexpr UBYTE kNetworkStart = 0xF0;
    static constexpr UBYTE kNetworkEnd = 0xF7;
    static constexpr UBYTE kUtilStart = 0xE0;
    static constexpr UBYTE kUtilEnd = 0xE7;
    static constexpr int kNetworkOverhead = 12;
    static constexpr int kUtilOverhead = 4;
    // Largest data length a network frame can carry (the frame length is a 16-bit count).
    static constexpr UWORD kMaximumNetworkData = 0xFFFF - kNetworkOverhead;

    // Utility message kinds (first data byte).
    static constexpr UBYTE kUtilHello = 1;
    static constexpr UBYTE kUtilHelloAck = 2;
    static constexpr UBYTE kUtilHeartbeat = 3;

    enum eReceivingMessageType
    {
        HUNTING = 0,
        NETWORK_MESSAGE = 1,
        UTIL_MESSAGE = 2,
    };

    cConnectionBase();
    virtual ~cConnectionBase();

    cConnectionBase(const cConnectionBase&) = delete;
    cConnectionBase& operator=(const cConnectionBase&) = delete;

    // Frames one network message and sends it.
    virtual void SendKivNetMessage(const cKivNetMessage* message) = 0;
    // Frames one utility message and sends it.
    virtual void SendUtilMessage(const UBYTE* data, UWORD length) = 0;

    // Feeds one received chunk of any length; a frame may be split over any number of chunks and a
    // chunk may hold any number of frames. Returns how many bytes were taken: all of them, unless the
    // connection class stopped the parser after a message (StopParsing), when the rest is left to feed
    // again later.
    ULONG MessageReceived(const UBYTE* data, ULONG count);

    // Frame bytes written to out, which holds at least NetworkFrameLength (or UtilFrameLength) bytes.
    // Return the frame length; 0 for a message too long to frame.
    static ULONG NetworkFrameLength(const cKivNetMessage& message);
    static ULONG BuildNetworkFrame(const cKivNetMessage& message, UBYTE* out);
    static ULONG UtilFrameLength(UWORD length) { return static_cast<ULONG>(length) + kUtilOverhead; }
    static ULONG BuildUtilFrame(const UBYTE* data, UWORD length, UBYTE* out);
    // The same frames without their start byte (out[0] is left as it is, for a writer that sets it last): the
    // message must fit a frame.
    static void BuildNetworkFrameAfterStart(const cKivNetMessage& message, UBYTE* out);
    static void BuildUtilFrameAfterStart(const UBYTE* data, UWORD length, UBYTE* out);
    // The length of the frame that a whole frame of this framer's begins at frame (0: no start byte there).
    static ULONG FrameLengthAt(const UBYTE* frame);

    UWORD GetConnectionId() const { return mConnectionId; }
    // When bytes last arrived from the peer (NowMs; the creation time before any came).
    long long LastReceivedMs() const { return mLastReceivedMs.load(std::memory_order_relaxed); }
    // Milliseconds of the steady clock.
    static long long NowMs();
    ULONG GetMessagesReceived() const { return mMessagesReceived.load(std::memory_order_relaxed); }
    ULONG GetMessagesSent() const { return mMessagesSent.load(std::memory_order_relaxed); }
    UWORD GetStrayBytes() const { return mStrayBytes; }
    int GetReceivingMessageType() const { return mReceivingMessageType; }

protected:
    // The parser has a complete network message (header fields and data as they came).
    virtual void KivNetMessageReceived(cKivNetMessage* message) = 0;
    // A utility message for the connection layer.
    virtual void UtilMessageReceived(const UBYTE* data, UWORD length) = 0;
    // The parser has a complete utility message; the connection class decides where it goes.
    virtual void UtilDataReceived(const UBYTE* data, UWORD length) = 0;
    // A utility frame begins: a connection class that keeps parsed network messages back to hand them on
    // together hands them on first, so that they keep their place before it. False stops the parser before the
    // frame (MessageReceived returns with its start byte not taken).
    virtual bool ReadyForUtilFrame() { return true; }
    // Where the next network frame is assembled: a connection class that keeps parsed messages in records of its
    // own gives the next record, so that a message is not copied there once more. The record is asked for as the
    // frame begins and must stay untouched until the frame is handed to KivNetMessageReceived or dropped.
    virtual cKivNetMessage* NextAssemblyRecord() { return &mMessageUnderAssembly; }

    // Builds a frame into the reused send buffers (callers serialise); returns the frame length, 0 when
    // the message cannot be framed.
    ULONG BuildNetworkFrameIntoSendBuffer(const cKivNetMessage& message);
    ULONG BuildUtilFrameIntoSendBuffer(const UBYTE* data, UWORD length);
    const UBYTE* NetworkSendBuffer() const { return mNetworkSendBuffer.get(); }
    const UBYTE* UtilSendBuffer() const { return mUtilSendBuffer.get(); }

    void CountMessagesSent(ULONG count = 1) { mMessagesSent.fetch_add(count, std::memory_order_relaxed); }
    // Called from KivNetMessageReceived: MessageReceived returns right after this message.
    void StopParsing() { mStopParsing = true; }
    // The peer counts as heard from now (its bytes were there, but this side did not read them).
    void MarkHeard() { mLastReceivedMs.store(NowMs(), std::memory_order_relaxed); }

    UWORD mConnectionId = 0xFFFF;
    std::atomic<bool> mClosed{false};
    std::atomic<bool> mClosing{false};
    std::atomic<bool> mClosedOnLoss{false};

private:
    // Each parser consumes bytes of the chunk from position and returns the new position.
    ULONG StoringKivNetMessage(const UBYTE* data, ULONG position, ULONG count);
    // The header of the message under assembly: all ten bytes at once, or the next byte of a header split
    // between reads.
    void StoreWholeHeader(const UBYTE* header);
    void StoreHeaderByte(UBYTE byte);
    ULONG StoringUtilMessage(const UBYTE* data, ULONG position, ULONG count);
    bool CreateSpaceForUtilMessData();
    static bool Grow(std::unique_ptr<UBYTE[]>& buffer, ULONG& capacity, ULONG needed);

    int mReceivingMessageType = HUNTING;
    ULONG mReceivePosition = 0;
    UWORD mReceivedLength = 0;
    cKivNetMessage mMessageUnderAssembly;
    cKivNetMessage* mAssembling = &mMessageUnderAssembly;
    std::unique_ptr<UBYTE[]> mNetworkSendBuffer;
    ULONG mNetworkSendCapacity = 0;
    std::unique_ptr<UBYTE[]> mUtilReceiveBuffer;
    ULONG mUtilReceiveCapacity = 0;
    UWORD mUtilLength = 0;
    std::atomic<ULONG> mMessagesReceived{0};
    UWORD mStrayBytes = 0;
    bool mStopParsing = false;
    std::unique_ptr<UBYTE[]> mUtilSendBuffer;
    ULONG mUtilSendCapacity = 0;
    std::atomic<ULONG> mMessagesSent{0};
    std::atomic<long long> mLastReceivedMs{NowMs()};
};
