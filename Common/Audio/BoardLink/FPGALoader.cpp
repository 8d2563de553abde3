/*
 * Loads an FPGA image over USB, in one of two ways, entirely within the loader's constructor. In
 * pin mode, ConfigureByPortPins drives PROG and reads INIT and DONE directly, and the driver run
 * carries only the data. In register mode the same signals travel as control frames: USBSetup
 * sends what the current state needs and USBReturn evaluates the answer and moves the state on.
 * The board loader at the end first asks the board for its variant, then picks the image and uses
 * pin mode.
 */
#include "Common/Audio/BoardLink/FPGALoader.h"

#include "Common/Audio/BoardLink/DSPBoardImages.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "KivNet/Core/LogRoutines.h"
#include "Platform/BoardDevice.h"

#include <algorithm>
#include <mutex>

std::atomic<int> cFPGALoader::sInitWaitLimitMs{2000};

namespace
{
constexpr UBYTE kTransferHeader = 10;
constexpr UBYTE kContinuationHeader = 3;
constexpr UBYTE kModeData = 0x25;
constexpr UBYTE kModeRegisterRead = 0x10;
constexpr UBYTE kModeRegisterWrite = 0x11;

// The 10-byte header of a device transfer (command 2) in front of `payloadLength` bytes; `lengthField` is
// what the 32-bit length field announces.
void FillTransferHeader(UBYTE* frame, ULONG payloadLength, ULONG lengthField, UBYTE device, UBYTE mode)
{
    // The first two bytes count header and payload, high byte first: 100 payload bytes give 110,
    // sent as 00 6E. The length field is separate, so 235820 goes out as 00 03 99 2C whatever this
    // frame holds.
    const ULONG total = payloadLength + kTransferHeader;
    frame[0] = static_cast<UBYTE>(total >> 8);
    frame[1] = static_cast<UBYTE>(total);
    frame[2] = 0x02;
    frame[3] = static_cast<UBYTE>(lengthField >> 24);
    frame[4] = static_cast<UBYTE>(lengthField >> 16);
    frame[5] = static_cast<UBYTE>(lengthField >> 8);
    frame[6] = static_cast<UBYTE>(lengthField);
    frame[7] = device;
    frame[8] = mode;
    frame[9] = 0;
}
} // namespace

// A null image counts as zero bytes, so it is never dereferenced. The control length is capped at
// 245, which with the 10-byte header just fills the 255-byte control frame. The image is not
// copied and must stay valid until the constructor returns.
cFPGALoader::cFPGALoader(cUSBManager* manager, UBYTE dataDevice, const UBYTE* image, ULONG imageLength, bool mode,
                         UBYTE controlDevice, UBYTE controlLength, UBYTE prog, UBYTE init, UBYTE done,
                         UBYTE controlRegister)
    : cUSBDriverBase(manager)
    , mDataDevice(dataDevice)
    , mImage(image)
    , mBytesLeft(image ? imageLength : 0)
    , mMode(mode)
    , mControlDevice(controlDevice)
    , mControlLength(std::min<UBYTE>(controlLength, 255 - kTransferHeader))
    , mProg(prog)
    , mInit(init)
    , mDone(done)
    , mControlRegister(controlRegister)
{
    AddDriver(kPriority, 0);
    if (!mUSBManager)
    {
        return;
    }
    if (mMode)
    {
        // USBSetup acts on the state, so it must be set before the run. Setting STATE_FINISHED
        // afterwards makes any later USBSetup call send nothing.
        mState = STATE_PROG;
        USBStart();
        mState = STATE_FINISHED;
    }
    else
    {
        ConfigureByPortPins();
    }
}

cFPGALoader::~cFPGALoader()
{
    RemoveDriver();
}

void cFPGALoader::ConfigureByPortPins()
{
    // PROG is pulsed low, then high, and data may follow only once INIT reads high. DONE is read
    // after the data run and alone decides the result.
    mUSBManager->USBSetPortPin(mProg, false);
    mUSBManager->USBSetPortPin(mProg, true);
    if (!WaitForInitPin())
    {
        LOG_ERROR("FPGA - INIT not set");
        LOG_ERROR("FPGA - programming failed");
        mState = STATE_FINISHED;
        return;
    }
    mState = STATE_DATA;
    USBStart();
    mState = STATE_FINISHED;
    mResult = mUSBManager->USBGetPortPin(mDone);
    if (!mResult)
    {
        LOG_ERROR("FPGA - programming failed");
    }
}

bool cFPGALoader::WaitForInitPin()
{
    mInitWaitStart = std::chrono::steady_clock::now();
    for (;;)
    {
        // The pin is tested before the time limit, so it is read at least once, even with a limit
        // of 0.
        if (mUSBManager->USBGetPortPin(mInit))
        {
            return true;
        }
        if (InitWaitExpired())
        {
            return false;
        }
        SleepMs(1);
    }
}

bool cFPGALoader::InitWaitExpired() const
{
    // The steady clock keeps changes of the system time out of the wait. Both modes use this test,
    // and each must set mInitWaitStart first.
    return std::chrono::steady_clock::now() - mInitWaitStart >= std::chrono::milliseconds(GetInitWaitLimitMs());
}

bool cFPGALoader::USBSetup()
{
    switch (mState)
    {
    case STATE_PROG:
        // The complement clears just the PROG bits and leaves the others set: a mask of 0x04 sends
        // 0xFB.
        return mMode && SendControlFrame(kModeRegisterWrite, static_cast<UBYTE>(~mProg));
    case STATE_WAIT_INIT:
    case STATE_WAIT_DONE:
        return mMode && SendControlFrame(kModeRegisterRead, 0xFF);
    case STATE_DATA:
        if (mBytesLeft > 0)
        {
            SendDataFrame();
            return true;
        }
        // With no bytes left, pin mode returns false and has no more to send. Register mode
        // returns true without a frame, as USBReturn still has to move the state on to
        // STATE_WAIT_DONE.
        return mMode;
    case STATE_FINISHED:
        return false;
    default:
        LOG_ERROR("Unknown state");
        return false;
    }
}

void cFPGALoader::USBReturn()
{
    // In pin mode ConfigureByPortPins sets the states itself.
    if (!mMode)
    {
        return;
    }
    switch (mState)
    {
    case STATE_PROG:
        mState = STATE_WAIT_INIT;
        mInitWaitStart = std::chrono::steady_clock::now();
        break;
    case STATE_WAIT_INIT:
        // While INIT is clear and time remains, the state stays as it is, so the next USBSetup
        // asks for the register again.
        if (ReadControlReply() & mInit)
        {
            mState = STATE_DATA;
        }
        else if (InitWaitExpired())
        {
            LOG_ERROR("FPGA - INIT not set");
            mState = STATE_FINISHED;
        }
        break;
    case STATE_DATA:
        if (mBytesLeft == 0)
        {
            mState = STATE_WAIT_DONE;
        }
        break;
    case STATE_WAIT_DONE:
        // DONE is sampled once: a clear bit ends the load as failed, with no second read.
        mResult = (ReadControlReply() & mDone) != 0;
        mState = STATE_FINISHED;
        break;
    case STATE_FINISHED:
        break;
    default:
        LOG_ERROR("Unknown state");
        break;
    }
}

bool cFPGALoader::SendControlFrame(UBYTE mode, UBYTE lastByte)
{
    UBYTE frame[255] = {};
    FillTransferHeader(frame, mControlLength, mControlLength, mControlDevice, mode);
    if (mControlLength > 0)
    {
        // The register number leads the payload and the value ends it, with zeros between. For a
        // length of 3 they land in bytes 10 and 12; for a length of 1 both share byte 10 and the
        // value wins.
        frame[kTransferHeader] = mControlRegister;
        frame[kTransferHeader + mControlLength - 1] = lastByte;
    }
    WriteFrame(frame, kTransferHeader + mControlLength);
    return true;
}

UBYTE cFPGALoader::ReadControlReply()
{
    UBYTE reply[255] = {};
    ReadReply(reply, mControlLength);
    return mControlLength > 0 ? reply[mControlLength - 1] : 0;
}

bool cFPGALoader::SendDataFrame()
{
    UBYTE frame[kTransferHeader + kFrameData];
    const ULONG count = std::min(mBytesLeft, kFrameData);
    ULONG length;
    if (mFirstFrame)
    {
        // Only the first frame announces the size of the whole image, so mBytesLeft must be passed
        // before it is reduced below. Later frames carry a 3-byte header holding just their own
        // length: 100 data bytes give 103, sent as 00 67.
        FillTransferHeader(frame, count, mBytesLeft, mDataDevice, kModeData);
        std::copy(mImage + mOffset, mImage + mOffset + count, frame + kTransferHeader);
        length = kTransferHeader + count;
        mFirstFrame = false;
    }
    else
    {
        length = kContinuationHeader + count;
        frame[0] = static_cast<UBYTE>(length >> 8);
        frame[1] = static_cast<UBYTE>(length);
        frame[2] = 0x03;
        std::copy(mImage + mOffset, mImage + mOffset + count, frame + kContinuationHeader);
    }
    mOffset += count;
    mBytesLeft -= count;
    return WriteFrame(frame, length);
}

cDSPBoardVkFPGALoader::cDSPBoardVkFPGALoader(cUSBManager* manager)
    : cUSBDriverBase(manager)
{
    if (!mUSBManager)
    {
        return;
    }
    {
        // The lock spans request and reply, so no other holder of this mutex can slip a transfer
        // in between. It is released before the image load starts.
        std::lock_guard<cInheritingRecursiveMutex> lock(mUSBManager->GetMutex());
        // A register read in the layout of FillTransferHeader: 0x000B is 11 bytes in all, 10 of
        // header and 1 of payload, and the length field is 1.
        const UBYTE request[] = {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, kIdentificationDevice, kModeRegisterRead,
                                 0x00, 0x00};
        WriteFrame(request, sizeof request);
        if (mDevice)
        {
            mDevice->Flush();
        }
        ReadReply(&mBoardVariant, 1);
    }
    const UBYTE* image = cDSPBoardImages::FPGAImage(mBoardVariant);
    if (!image)
    {
        // A board of this variant brings its FPGA up by itself.
        mResult = true;
        return;
    }
    cFPGALoader loader(mUSBManager, kConfigurationDevice, image, cDSPBoardImages::kFPGAImageLength, false, 0, 0,
                       kPinProg, kPinInit, kPinDone, 0);
    // The load has already ended when the loader's constructor returns, so the result can be taken
    // at once.
    mResult = loader.GetResult();
}
