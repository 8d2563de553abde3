// Fuzz target: the bytes the DSP board's USB MIDI port hands up in its replies to command 7, read by the MIDI
// driver on the action tick (cMIDIDriver::USBReturn) and taken on the dispatch side through the USB MIDI
// transport, with outgoing bytes queued between the ticks.
//
// The input is a list of steps; a step's first byte modulo 4 chooses:
//   0  a tick: the board's driver table runs once (the driver sends its frame and reads the reply);
//   1  a reply: a counted run of bytes the board answers to the next MIDI frame instead of a quiet reply (a
//      count byte and the bytes, any length; a short reply reads as zeros, a long one is cut);
//   2  a read: the dispatch side takes what the receive ring holds through the transport;
//   3  a send: a counted run of bytes queued for the board's MIDI output (through the transport while they fit,
//      else byte by byte into the ring, which refuses what does not fit).
// A last tick and read end the run.
//
// Besides the sanitizers, the run checks the driver against a model of its two rings: the bytes read are those
// the replies announced, in order, up to a full ring (which refuses the rest of a reply); every frame carries the
// bytes queued since the last one, at most 255.

#include "FuzzBoard.h"
#include "FuzzGround.h"
#include "FuzzTarget.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/MIDI/MIDIDriver.h"
#include "Common/Audio/MIDI/USBMIDISendReceiver.h"
#include "kit/EventCapture.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>

namespace
{
constexpr int kMaximumSteps = 200;
constexpr int kRingCapacity = cMIDIDriver::kRingSize - 1;

bool IsMIDIFrame(const QByteArray& frame)
{
    return cScriptedBoard::Command(frame) == cMIDIDriver::kCommand;
}

// The board when no scripted reply is left: its version, and MIDI replies that carry no bytes (a quiet MIDI
// input). Far smaller than the board simulator, whose DSP memories would be most of a run.
class cQuietMIDIBoard : public cBoardEndpoint
{
public:
    sBoardAnswer HandleFrame(const QByteArray& frame) override
    {
        sBoardAnswer answer;
        answer.mHasReply = true;
        answer.mReply = cScriptedBoard::Command(frame) == 0x01 ? QByteArray("Version2.05")
                                                                : QByteArray(cMIDIDriver::kReplySize, '\0');
        return answer;
    }
};

class cMIDIRig
{
public:
    cMIDIRig()
        : mBoard(&mQuietBoard, &IsMIDIFrame)
        , mAttachment(QStringLiteral("/dev/kiv_usb_dsp"), &mBoard)
        , mManager("/dev/kiv_usb_dsp")
    {
        FuzzSupport::RequireOpen(mManager);
        mDriver = std::make_unique<cMIDIDriver>(&mManager);
        mTransport = std::make_unique<cUSBMIDISendReceiver>(mDriver.get());
    }

    ~cMIDIRig()
    {
        mTransport.reset();
        mDriver.reset();
    }

    void Tick()
    {
        // The reply this frame gets, as the driver will read it: 256 bytes, zeros past what came.
        QByteArray reply;
        const bool scripted = !mBoard.mAnswers.empty();
        if (scripted)
        {
            reply = mBoard.mAnswers.front().mReply.left(cMIDIDriver::kReplySize);
        }
        mBoard.mFrames.clear();
        mManager.ServicePeriodicDrivers();
        CheckFrame();
        if (!scripted)
        {
            // The quiet board's replies carry no bytes.
            return;
        }
        reply.append(QByteArray(cMIDIDriver::kReplySize - reply.size(), '\0'));
        const int count = static_cast<unsigned char>(reply[0]);
        for (int i = 0; i < count; ++i)
        {
            if (static_cast<int>(mReceived.size()) == kRingCapacity)
            {
                break;
            }
            mReceived.push_back(static_cast<UBYTE>(reply[1 + i]));
        }
    }

    void Reply(const QByteArray& bytes) { mBoard.PushReply(bytes); }

    void Read()
    {
        UBYTE buffer[cMIDIDriver::kMaximumBytesPerFrame];
        const UWORD count = mTransport->ReadMIDIBytes(buffer);
        if (count > mReceived.size() || !std::equal(buffer, buffer + count, mReceived.begin()))
        {
            FuzzSupport::Fail("the bytes read are not the bytes the replies announced");
        }
        mReceived.erase(mReceived.begin(), mReceived.begin() + count);
        if (!mReceived.empty())
        {
            FuzzSupport::Fail("a read left bytes in the receive ring");
        }
    }

    void Send(const QByteArray& bytes)
    {
        const int room = kRingCapacity - static_cast<int>(mSent.size());
        if (bytes.size() <= room)
        {
            mTransport->WriteMIDIBytes(reinterpret_cast<const UBYTE*>(bytes.constData()),
                                       static_cast<UWORD>(bytes.size()));
            mSent.insert(mSent.end(), bytes.begin(), bytes.end());
            return;
        }
        for (const char byte : bytes)
        {
            const bool fits = static_cast<int>(mSent.size()) < kRingCapacity;
            if (mDriver->PutSendByte(static_cast<UBYTE>(byte)) != fits)
            {
                FuzzSupport::Fail("the send ring took a byte past its room or refused one within it");
            }
            if (fits)
            {
                mSent.push_back(static_cast<UBYTE>(byte));
            }
        }
    }

private:
    // The tick's one MIDI frame carries the bytes queued since the last one.
    void CheckFrame()
    {
        if (mBoard.mFrames.size() != 1 || !IsMIDIFrame(mBoard.mFrames[0]))
        {
            FuzzSupport::Fail("a tick did not send exactly one MIDI frame");
        }
        const QByteArray& frame = mBoard.mFrames[0];
        if (frame.size() != 4 + static_cast<int>(mSent.size()) || static_cast<unsigned char>(frame[3]) != mSent.size() ||
            !std::equal(mSent.begin(), mSent.end(), frame.begin() + 4, [](UBYTE a, char b) {
                return a == static_cast<UBYTE>(b);
            }))
        {
            FuzzSupport::Fail("a MIDI frame does not carry the bytes queued for it");
        }
        if (mDriver->GetSendBytesWaiting() != 0)
        {
            FuzzSupport::Fail("a frame left bytes in the send ring");
        }
        mSent.clear();
    }

    cQuietMIDIBoard mQuietBoard;
    cScriptedBoard mBoard;
    cBoardAttachment mAttachment;
    cUSBManager mManager;
    std::unique_ptr<cMIDIDriver> mDriver;
    std::unique_ptr<cUSBMIDISendReceiver> mTransport;
    std::deque<UBYTE> mReceived;
    std::deque<UBYTE> mSent;
};
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::SHORT_BOARD_WAITS>;

void FuzzTarget::Run(cFuzzInput& input)
{
    cEventCapture events;
    cMIDIRig rig;
    for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
    {
        switch (input.Byte() % 4)
        {
        case 0:
            rig.Tick();
            break;
        case 1:
            rig.Reply(input.Counted());
            break;
        case 2:
            rig.Read();
            break;
        default:
            rig.Send(input.Counted());
            break;
        }
    }
    rig.Tick();
    rig.Read();
}
