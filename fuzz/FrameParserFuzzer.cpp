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

#include "FuzzMessages.h"
#include "FuzzNetwork.h"
#include "FuzzTarget.h"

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
typedef cFrameCollector::sFrame sDelivery;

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
    FuzzSupport::SetMessageData(message, delivery.mData);
    QByteArray frame(static_cast<int>(cConnectionBase::NetworkFrameLength(message)), '\0');
    if (frame.isEmpty() ||
        cConnectionBase::BuildNetworkFrame(message, reinterpret_cast<UBYTE*>(frame.data())) !=
            static_cast<ULONG>(frame.size()))
    {
        FuzzSupport::Fail("a received network message cannot be framed again");
    }
    cFrameCollector parser;
    parser.Feed(frame);
    if (parser.mFrames.size() != 1 || parser.mFrames.front() != delivery)
    {
        FuzzSupport::Fail("a network message framed again does not parse back to itself");
    }
}

void StartProcess(int* argc, char*** argv)
{
    FuzzSupport::StartCoreApplication(argc, argv);
    // Whatever a received message makes the unit write stays in a temporary root.
    static cTempSystemRoot root;
    CreateRegistry();
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &StartProcess;

void FuzzTarget::Run(cFuzzInput& input)
{
    if (input.AtEnd())
    {
        return;
    }
    cEventCapture events;
    const UBYTE cuts = input.Byte();
    const QByteArray rest = input.Rest();
    const UBYTE* stream = reinterpret_cast<const UBYTE*>(rest.constData());
    const size_t length = static_cast<size_t>(rest.size());
    const std::vector<size_t> chunks = ChunkLengths(cuts, length);

    cFrameCollector chunked;
    Feed(chunked, stream, chunks);
    cFrameCollector whole;
    if (length != 0)
    {
        whole.MessageReceived(stream, static_cast<ULONG>(length));
    }
    if (chunked.mFrames != whole.mFrames)
    {
        FuzzSupport::Fail("the messages depend on how the stream was cut into chunks");
    }
    for (const sDelivery& delivery : whole.mFrames)
    {
        if (delivery.mNetwork)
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
}
