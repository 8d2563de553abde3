// Fuzz target: the surface processing board's answer to the hardware-id request (device 0x0A, operation 0x10)
// with any bytes, or no answer, or a request that cannot be written, read by the console-model discovery
// (cOruSurfaceHardwareDiscovery) as the surface is built, and the whole surface then built on the model it
// learnt: its board drivers (stage 1), its strips and bank switchers (stage 2) and a few action ticks.
//
// The input: a byte choosing the answer (modulo 3: the bytes that follow, none, a failed write), a byte
// choosing stage 2 (bit 0) and its mixer configuration (bit 1: groups, auxes and matrices, else none), then the
// answer's bytes (the rest of the input).
//
// Besides the sanitizers, the run checks that the console id is the one the first answer byte names ("J", "K"
// and "U" the compact model, "V" the wide one, anything else unknown) and that the surface came up.

#include "FuzzGround.h"
#include "FuzzTarget.h"
#include "SurfaceFuzzRig.h"

#include "kit/EventCapture.h"
#include "kit/TempSystemRoot.h"

#include <cstdint>

namespace
{
bool IsHardwareIdRequest(const QByteArray& frame)
{
    return cScriptedBoard::Command(frame) == 0x02 && frame.size() >= 9 &&
           static_cast<UBYTE>(frame[7]) == cOruSurfaceHardwareDiscovery::kIdentificationDevice &&
           static_cast<UBYTE>(frame[8]) == cOruSurfaceHardwareDiscovery::kHardwareIdOperation;
}

ULONG ExpectedConsole(UBYTE id)
{
    switch (id)
    {
    case 'J':
    case 'K':
    case 'U':
        return cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact;
    case 'V':
        return cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide;
    default:
        return cOruSurfaceHardwareDiscoveryBase::kConsoleIdUnknown;
    }
}

} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::REGISTRY | FuzzGround::SHORT_BOARD_WAITS>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cTempSystemRoot root;
    cEventCapture events;
    const UBYTE answer = input.Byte() % 3;
    const UBYTE stage = input.Byte();
    const QByteArray reply = input.Rest();
    cSurfaceFuzzRig rig(&IsHardwareIdRequest);
    if (answer == 0)
    {
        rig.mProcessingBoard.PushReply(reply);
    }
    else if (answer == 1)
    {
        rig.mProcessingBoard.PushSilence();
    }
    else
    {
        rig.mProcessingBoard.PushWriteFailure();
    }
    cOruSurface& surface = rig.Build();
    const UBYTE id = answer == 0 && !reply.isEmpty() ? static_cast<UBYTE>(reply[0]) : 0;
    if (surface.GetStatus() != 0)
    {
        FuzzSupport::Fail("the surface did not come up");
    }
    if (!surface.GetHardwareDiscovery() || surface.GetHardwareDiscovery()->GetConsoleID() != ExpectedConsole(id))
    {
        FuzzSupport::Fail("the console id is not the one the hardware id names");
    }
    if (stage & 0x01)
    {
        rig.Complete((stage & 0x02) ? SurfaceFuzzMixer() : sMixerConfigurationSettings(), 3);
    }
    else
    {
        rig.Service(2);
    }
}
