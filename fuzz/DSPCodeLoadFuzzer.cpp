// Fuzz target: the DSP board's replies to the loaders of its code: the board variant the FPGA loader asks for,
// the port pins it reads (INIT, DONE), the DSP chain's read-back of each DSP's status word after the code load,
// and the control-register reads of a loader configuring an FPGA through a device on the board's bus (as the
// option cards' loaders do).
//
// The input: a byte choosing the loader (bit 0: a device-mode FPGA load of a small image, else the whole DSP
// start-up, cMardoDSPs), then answers, one for each request that reads a reply, in order: a byte choosing the
// kind (modulo 4: 0 and 1 the counted bytes that follow, 2 no reply, 3 a failed write). Requests past the last
// answer are answered by the board simulator.
//
// Besides the sanitizers (and libFuzzer's time-out, which a loader that never gives up meets), the run checks
// that the start-up ends in one of its statuses (0, 4, 6) and that a start-up whose FPGA failed has left the
// DSPs out of the table.

#include "FuzzBoard.h"
#include "FuzzGround.h"
#include "FuzzTarget.h"

#include "Common/Audio/BoardLink/DSPTable.h"
#include "Common/Audio/BoardLink/FPGALoader.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Platform/BoardSimulator.h"
#include "kit/EventCapture.h"

#include <cstdint>
#include <vector>

namespace
{
constexpr int kMaximumAnswers = 256;
constexpr UBYTE kControlDevice = 0x16;
constexpr UBYTE kDataDevice = 0x19;
constexpr UBYTE kControlLength = 2;
constexpr UBYTE kProg = 0x01;
constexpr UBYTE kInit = 0x01;
constexpr UBYTE kDone = 0x02;

// The requests whose replies the loaders read: port-pin reads, the variant read, the DSP chain's packets that
// want a reply, and the control-register reads.
bool ReadsAReply(const QByteArray& frame)
{
    const int command = cScriptedBoard::Command(frame);
    if (command == 0x0A)
    {
        return true;
    }
    if (command != 0x02 || frame.size() < 9)
    {
        return false;
    }
    const auto device = static_cast<UBYTE>(frame[7]);
    const auto mode = static_cast<UBYTE>(frame[8]);
    return device == cBoardSimulator::kDeviceIdentification || (device == cBoardSimulator::kDeviceDSPChain && mode == 0x40) ||
           (device == kControlDevice && mode == 0x10);
}

void ReadAnswers(cFuzzInput& input, cScriptedBoard& board)
{
    for (int i = 0; i < kMaximumAnswers && !input.AtEnd(); ++i)
    {
        switch (input.Byte() % 4)
        {
        case 2:
            board.PushSilence();
            break;
        case 3:
            board.PushWriteFailure();
            break;
        default:
            board.PushReply(input.Counted());
            break;
        }
    }
}

void StartDSPs()
{
    cUSBManager manager("/dev/kiv_usb_dsp");
    FuzzSupport::RequireOpen(manager);
    cDSPTable table;
    {
        cMardoDSPs dsps(&manager, &table);
        const ULONG status = dsps.GetStatus();
        if (status != cMardoDSPs::STATUS_OK && status != cMardoDSPs::STATUS_FPGA_FAILED &&
            status != cMardoDSPs::STATUS_DSP_FAILED)
        {
            FuzzSupport::Fail("the DSP start-up ended in a status of its own");
        }
        if (status == cMardoDSPs::STATUS_FPGA_FAILED && table.Get(0) != nullptr)
        {
            FuzzSupport::Fail("a start-up whose FPGA failed published its DSPs");
        }
    }
}

void LoadDeviceModeFPGA(cScriptedBoard& board)
{
    cUSBManager manager("/dev/kiv_usb_dsp");
    FuzzSupport::RequireOpen(manager);
    const std::vector<UBYTE> image(1100, 0x5A);
    board.mFrames.clear();
    cFPGALoader loader(&manager, kDataDevice, image.data(), static_cast<ULONG>(image.size()), true, kControlDevice,
                       kControlLength, kProg, kInit, kDone, 0);
    (void)loader.GetResult();
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::SHORT_BOARD_WAITS>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    const UBYTE choice = input.Byte();
    cBoardSimulator simulator;
    cScriptedBoard board(&simulator, &ReadsAReply);
    cBoardAttachment attachment(QStringLiteral("/dev/kiv_usb_dsp"), &board);
    ReadAnswers(input, board);
    if (choice & 0x01)
    {
        LoadDeviceModeFPGA(board);
    }
    else
    {
        StartDSPs();
    }
}
