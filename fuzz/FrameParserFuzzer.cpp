// Fuzz target: the byte stream another unit sends, into the framing parser of a connection (network frames
// F0 ... F7, utility frames E0 ... E7, stray bytes, damaged frames and resynchronisation).
//
// Input: the first byte seeds the sizes of the chunks the stream arrives in (as TCP or UDP reads cut it); the
// rest is the stream. The stream goes to:
// - a recording parser, in those chunks, and another one all at once: both must deliver the same messages in
//   the same order, since a frame may be split anywhere;
// - each delivered network message, framed again, must parse back to itself;
// - a real TCP connection (its socket never connected) in the same chunks, which hands network messages to
//   the registry and reads the hello, hello acknowledge and goodbye of the connection layer.

#include "FuzzSupport.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/QT/ConnectionBase.h"
#include "KivNet/QT/TCPConnection.h"
#include "kit/EventCapture.h"
#include "kit/MessagePump.h"
#include "kit/TempSystemRoot.h"

#include <QTcpSocket>

#include <cstdint>
#include <vector>

namespace
{
typedef std::vector<UBYTE> tBytes;

// One delivery of a parser: a network message (kind 'N', header and data) or a utility message ('U', data).
struct sDelivery
{
    char mKind;
    UWORD mConnectionId;
    UWORD mDestination;
    UWORD mSource;
    UWORD mMethod;
    tBytes mData;

    bool operator==(const sDelivery& other) const
    {
        return mKind == other.mKind && mConnectionId == other.mConnectionId && mDestination == other.mDestination &&
               mSource == other.mSource && mMethod == other.mMethod && mData == other.mData;
    }
    bool operator!=(const sDelivery& other) const { return !(*this == other); }
};

// A parser without sockets that keeps what it delivers.
class cRecordingParser : public cConnectionBase
{
public:
    void SendKivNetMessage(const cKivNetMessage*) override {}
    void SendUtilMessage(const UBYTE*, UWORD) override {}

    std::vector<sDelivery> mDeliveries;

protected:
    void KivNetMessageReceived(cKivNetMessage* message) override
    {
        const UBYTE* data = message->GetDataPointer(0);
        const UWORD length = message->GetLength();
        if (length != 0 && !data)
        {
            FuzzSupport::Fail("a delivered network message has a length but no data");
        }
        mDeliveries.push_back({'N', message->mConnectionId, message->mDestination, message->mSource, message->mMethod,
                               data ? tBytes(data, data + length) : tBytes()});
    }
    void UtilMessageReceived(const UBYTE*, UWORD) override {}
    void UtilDataReceived(const UBYTE* data, UWORD length) override
    {
        mDeliveries.push_back({'U', 0, 0, 0, 0, tBytes(data, data + length)});
    }
};

// The chunk lengths of a stream: 1 to 64 bytes, from a small generator seeded by the input.
std::vector<size_t> ChunkLengths(UBYTE seed, size_t total)
{
    std::vector<size_t> lengths;
    std::uint32_t state = 0x9E3779B9u ^ seed;
    for (size_t done = 0; done < total;)
    {
        state = state * 1664525u + 1013904223u;
        const size_t length = std::min<size_t>(1 + (state >> 24) % 64, total - done);
        lengths.push_back(length);
        done += length;
    }
    return lengths;
}

void Feed(cConnectionBase& parser, const UBYTE* stream, const std::vector<size_t>& chunks)
{
    size_t position = 0;
    for (size_t length : chunks)
    {
        parser.MessageReceived(stream + position, static_cast<ULONG>(length));
        position += length;
    }
}

// A network message framed again parses back to the same message.
void CheckReframing(const sDelivery& delivery)
{
    cKivNetMessage message;
    message.mConnectionId = delivery.mConnectionId;
    message.mDestination = delivery.mDestination;
    message.mSource = delivery.mSource;
    message.mMethod = delivery.mMethod;
    message.SetLength(static_cast<UWORD>(delivery.mData.size()));
    for (size_t i = 0; i < delivery.mData.size(); ++i)
    {
        message.SetUBYTE(delivery.mData[i], static_cast<SLONG>(i));
    }
    tBytes frame(cConnectionBase::NetworkFrameLength(message));
    if (frame.empty() || cConnectionBase::BuildNetworkFrame(message, frame.data()) != frame.size())
    {
        FuzzSupport::Fail("a received network message cannot be framed again");
    }
    cRecordingParser parser;
    parser.MessageReceived(frame.data(), static_cast<ULONG>(frame.size()));
    if (parser.mDeliveries.size() != 1 || parser.mDeliveries.front() != delivery)
    {
        FuzzSupport::Fail("a network message framed again does not parse back to itself");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::StartCoreApplication(argc, argv);
    // Whatever a received message makes the unit write stays in a temporary root.
    static cTempSystemRoot root;
    CreateRegistry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    cEventCapture events;
    const UBYTE* stream = data + 1;
    const size_t length = size - 1;
    const std::vector<size_t> chunks = ChunkLengths(data[0], length);

    cRecordingParser chunked;
    Feed(chunked, stream, chunks);
    cRecordingParser whole;
    if (length != 0)
    {
        whole.MessageReceived(stream, static_cast<ULONG>(length));
    }
    if (chunked.mDeliveries != whole.mDeliveries)
    {
        FuzzSupport::Fail("the messages depend on how the stream was cut into chunks");
    }
    for (const sDelivery& delivery : whole.mDeliveries)
    {
        if (delivery.mKind == 'N')
        {
            CheckReframing(delivery);
        }
    }

    QTcpSocket socket;
    cTCPConnection connection(&socket, 1);
    Feed(connection, stream, chunks);
    if (!DrainMessages(1000000))
    {
        FuzzSupport::Fail("the message buffer did not drain");
    }
    return 0;
}
