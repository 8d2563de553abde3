// Fuzz target: the mini multi-out card's link chain codec under any replies the card hands back. The input is
// a list of replies, each a length byte and that many bytes (fewer at the end of the input), with a level
// change (channel and gain from the input) between them. Besides the sanitizers, the run checks that the chain
// never holds more than five devices, that every known device has a known type and that a request always fits
// the longest request the codec announces.

#include "FuzzTarget.h"

#include "Common/Audio/IO/MardoLink.h"

#include <set>

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzTarget::StartNothing;

void FuzzTarget::Run(cFuzzInput& input)
{
    static const std::set<UBYTE> kTypes = {0x4D, 0x5A, 0x7C, 0x83, 0xB2};
    cMardoLink link(0, 3);
    while (!input.AtEnd())
    {
        const QByteArray reply = input.Bytes(input.Byte());
        link.ParseReply(reinterpret_cast<const UBYTE*>(reply.constData()), static_cast<ULONG>(reply.size()));
        const UBYTE channel = input.Byte();
        const SLONG gain = -static_cast<SLONG>(input.Word());
        link.SetChannelLevel(channel % 10, gain);
        if (link.GetDeviceCount() > cMardoLink::kMaximumDevices)
        {
            FuzzSupport::Fail("more than five devices on a link");
        }
        for (int k = 0; k < link.GetDeviceCount(); ++k)
        {
            if (kTypes.count(link.GetDevice(k).mType) == 0)
            {
                FuzzSupport::Fail("a device of an unknown type in the chain");
            }
        }
        UBYTE request[cMardoLink::kLongestRequest + 16];
        if (link.BuildRequest(request) > cMardoLink::kLongestRequest)
        {
            FuzzSupport::Fail("a request longer than the longest announced");
        }
    }
}
