/*
 * Simulates the DSP board in memory by decoding each request frame, changing the modelled state
 * and building the reply. HandleFrame checks the framing and picks a handler by command code; a
 * device transfer is dispatched once more by device address, and its row is remembered so that
 * continuation frames reach the same device. Pin writes drive the FPGA and DSP reset models, so a
 * PROG pulse has to come before an image can complete. One non-recursive mutex guards the state:
 * the public calls take it, and handlers and helpers run with it held and must not call the public
 * ones.
 */
#include "Platform/BoardSimulator.h"

#include "Platform/BoardFrameBytes.h"

namespace
{
// Two length bytes and the command code.
constexpr int kFrameHeader = 3;
// The frame header, then a 4-byte payload length, the device, the mode and the mode parameter.
constexpr int kTransferHeader = 10;

// The frame's bytes read in place: the simulator reads every DSP packet's header, so the reads stay plain
// loads (the callers have checked the frame's length).
const std::uint8_t* Bytes(const QByteArray& bytes)
{
    return reinterpret_cast<const std::uint8_t*>(bytes.constData());
}

// Reads four bytes without a bounds check, so the caller must know that offset + 4 lies within the
// frame.
std::uint32_t BigEndian32(const QByteArray& bytes, int offset)
{
    const std::uint8_t* at = Bytes(bytes) + offset;
    return (static_cast<std::uint32_t>(at[0]) << 24) | (static_cast<std::uint32_t>(at[1]) << 16) |
           (static_cast<std::uint32_t>(at[2]) << 8) | static_cast<std::uint32_t>(at[3]);
}

std::uint8_t Byte(const QByteArray& bytes, int offset)
{
    return Bytes(bytes)[offset];
}
} // namespace

// One row per command code the board understands.
const cBoardSimulator::sCommandRow cBoardSimulator::kCommands[] = {
    {0x01, &cBoardSimulator::Version},
    {0x02, &cBoardSimulator::DeviceTransfer},
    {0x03, &cBoardSimulator::TransferContinuation},
    {0x06, &cBoardSimulator::OutputEnable},
    {0x07, &cBoardSimulator::MIDIFrame},
    {0x08, &cBoardSimulator::Meters},
    {0x0A, &cBoardSimulator::ReadPortPin},
    {0x0B, &cBoardSimulator::SetPortPinFrame},
};

// One row per device on the board's bus.
const cBoardSimulator::sDeviceRow cBoardSimulator::kDevices[] = {
    {kDeviceDSPChain, &cBoardSimulator::DSPChainPacket, nullptr},
    {kDeviceIdentification, &cBoardSimulator::Identification, nullptr},
    {kDevicePreamps, &cBoardSimulator::PreampFrame, nullptr},
    {kDeviceDigitalOutputA, &cBoardSimulator::DigitalOutputFrame, nullptr},
    {kDeviceDigitalOutputB, &cBoardSimulator::DigitalOutputFrame, nullptr},
    {kDeviceClockSource, &cBoardSimulator::ClockSourceFrame, nullptr},
    {kDeviceAudioRouter, &cBoardSimulator::AudioRouterFrame, nullptr},
    {kDeviceFPGAConfiguration, &cBoardSimulator::FPGAConfigurationStart, &cBoardSimulator::FPGAConfigurationData},
    {kDeviceOptionCard, &cBoardSimulator::OptionCardFrame, nullptr},
    {kDeviceOptionCardFPGA, &cBoardSimulator::OptionCardFPGAStart, &cBoardSimulator::OptionCardFPGAData},
    {kDeviceOptionCardLink, &cBoardSimulator::OptionCardLinkFrame, nullptr},
    {kDeviceMasterNodeControl, &cBoardSimulator::MasterNodeControlFrame, nullptr},
    {kDeviceMasterNodeLink, &cBoardSimulator::MasterNodeLinkFrame, nullptr},
    {kDeviceLinkFPGA, &cBoardSimulator::LinkFPGAStart, &cBoardSimulator::LinkFPGAData},
};

cBoardSimulator::cBoardSimulator()
    : mVersionText("Version2.05")
{
    mPins[21] = true;
    // The board's PLL has locked to its clock, as on a working board; a test takes the lock away by setting pin 7.
    mPins[7] = true;
}

sBoardAnswer cBoardSimulator::Reply(const QByteArray& bytes)
{
    return BoardFrameBytes::Reply(bytes);
}

sBoardAnswer cBoardSimulator::HandleFrame(const QByteArray& frame)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The clock function runs with the mutex held, so one set by a test must not call back into
    // the simulator.
    const std::int64_t now = mClock();
    // Timing comes before any rejection, so refused and malformed frames also belong to a run.
    // With the 3 ms gap, frames at 10, 12 and 16 ms make two runs: 12 continues the first and 16
    // starts the second. A gap of exactly 3 ms still continues the run.
    if (now - mLastFrameAt > kExchangeGapNs)
    {
        mRunStart = now;
    }
    mLastFrameAt = now;
    // A refused write leaves no trace beyond the timing above: it is not recorded, counted or
    // carried out.
    if (mRejectWrites)
    {
        sBoardAnswer refused;
        refused.mWriteFailed = true;
        return refused;
    }
    // Recording comes before the length check, so malformed frames are kept as well.
    if (mRecordFrames)
    {
        mFrames.push_back(frame);
    }
    // The size test comes first, since it makes bytes 0 to 2 readable for this check and for the
    // command code below.
    if (frame.size() < kFrameHeader || ((Byte(frame, 0) << 8) | Byte(frame, 1)) != frame.size())
    {
        ++mMalformed;
        return sBoardAnswer();
    }
    const std::uint8_t code = Byte(frame, 2);
    // Counted before the lookup, so codes without a row have a count too.
    ++mFrameCounts[code];
    for (const sCommandRow& row : kCommands)
    {
        if (row.mCode == code)
        {
            // The handler runs even when the board is silent: the frame still takes effect and
            // only its reply is withheld.
            sBoardAnswer answer = (this->*row.mHandler)(frame);
            if (mSilent)
            {
                answer.mHasReply = false;
                answer.mReply.clear();
            }
            return answer;
        }
    }
    ++mUnhandled;
    return sBoardAnswer();
}

sBoardAnswer cBoardSimulator::Version(const QByteArray& frame)
{
    (void)frame;
    return Reply(mVersionText);
}

// The length field gives the whole transfer, while mPayload holds only what came in this frame.
// The two differ when continuation frames bring the rest, so each device handler decides which of
// them to check.
sBoardAnswer cBoardSimulator::DeviceTransfer(const QByteArray& frame)
{
    if (frame.size() < kTransferHeader)
    {
        ++mMalformed;
        return sBoardAnswer();
    }
    sDeviceTransfer transfer;
    transfer.mLength = BigEndian32(frame, 3);
    transfer.mDevice = Byte(frame, 7);
    transfer.mMode = Byte(frame, 8);
    transfer.mModeParameter = Byte(frame, 9);
    transfer.mPayload = frame.mid(kTransferHeader);
    // Stored before the null test on purpose of order: an unknown device clears the remembered
    // row, so continuation frames after it count as unhandled instead of reaching an earlier
    // device. A transfer too short for its header returns above and leaves the row unchanged. The
    // pointer stays valid because it points into a static table.
    mLastTransferDevice = FindDevice(transfer.mDevice);
    if (!mLastTransferDevice)
    {
        ++mUnhandled;
        return sBoardAnswer();
    }
    return (this->*mLastTransferDevice->mHandler)(transfer);
}

// A continuation frame names no device; it relies on the last transfer. It never gets a reply, and
// its data starts right after the 3-byte frame header.
sBoardAnswer cBoardSimulator::TransferContinuation(const QByteArray& frame)
{
    if (!mLastTransferDevice || !mLastTransferDevice->mContinuation)
    {
        ++mUnhandled;
        return sBoardAnswer();
    }
    (this->*mLastTransferDevice->mContinuation)(frame.mid(kFrameHeader));
    return sBoardAnswer();
}

sBoardAnswer cBoardSimulator::OutputEnable(const QByteArray& frame)
{
    if (frame.size() != 4)
    {
        ++mMalformed;
        return sBoardAnswer();
    }
    mOutputEnabled = Byte(frame, 3) != 0;
    return sBoardAnswer();
}

sBoardAnswer cBoardSimulator::ReadPortPin(const QByteArray& frame)
{
    if (frame.size() != 4)
    {
        ++mMalformed;
        return sBoardAnswer();
    }
    // Goes through PinLevel so that the FPGA status pins show the state of the model and not the
    // table.
    return Reply(QByteArray(1, static_cast<char>(PinLevel(Byte(frame, 3)) ? 1 : 0)));
}

sBoardAnswer cBoardSimulator::SetPortPinFrame(const QByteArray& frame)
{
    if (frame.size() != 5)
    {
        ++mMalformed;
        return sBoardAnswer();
    }
    HostSetsPin(Byte(frame, 3), Byte(frame, 4) != 0);
    return sBoardAnswer();
}

// A packet of any size but kPacketBytes is dropped before it reaches the chain, because Packet
// gets bare pointers without a length.
sBoardAnswer cBoardSimulator::DSPChainPacket(const sDeviceTransfer& transfer)
{
    if (transfer.mPayload.size() != cSimulatedDSPChain::kPacketBytes)
    {
        ++mMalformed;
        return sBoardAnswer();
    }
    ++mDSPPackets;
    // Most packets only write; the answer becomes a reply's bytes only when the host reads one.
    std::uint8_t answer[cSimulatedDSPChain::kPacketBytes];
    mDSPs.Packet(Bytes(transfer.mPayload), answer);
    // The watched word is compared after each packet. Writing the same value again does not move
    // the change time, and several changes within one packet count as one.
    if (mWatching)
    {
        const std::uint32_t value = mDSPs.Memory(mWatchedDSP, mWatchedMemory, mWatchedAddress);
        if (value != mWatchedValue)
        {
            mWatchedValue = value;
            mWatchedChangedAt = mClock();
        }
    }
    return transfer.WantsReply() ? Reply(QByteArray(reinterpret_cast<const char*>(answer), sizeof answer))
                                 : sBoardAnswer();
}

sBoardAnswer cBoardSimulator::Identification(const sDeviceTransfer& transfer)
{
    if (!transfer.WantsReply())
    {
        return sBoardAnswer();
    }
    return Reply(QByteArray(1, static_cast<char>(mBoardVariant)));
}

// Both words are packed numbers. Destination 67 is block 3 (67 mod 32), output 2 (67 / 32), stored
// at index 3 x 16 + 2 = 50. Source 1699 is 3 + 32 x 5 + 512 + 1024, which gives block 35, channel
// 5, inverted.
sBoardAnswer cBoardSimulator::AudioRouterFrame(const sDeviceTransfer& transfer)
{
    if (transfer.mLength != 4 || transfer.mPayload.size() != 4)
    {
        ++mMalformed;
        return sBoardAnswer();
    }
    ++mRouterFrames;
    const int destination = (Byte(transfer.mPayload, 0) << 8) | Byte(transfer.mPayload, 1);
    const int source = (Byte(transfer.mPayload, 2) << 8) | Byte(transfer.mPayload, 3);
    // The two remainders keep the index within the 512 entries whatever destination word arrives.
    sRouterOutput& output = mRouter[(destination % 32) * kRouterOutputs + (destination / 32) % kRouterOutputs];
    // Bits 5 to 8 hold the channel, so the block's sixth bit sits apart at bit 9 and is put back
    // here as 32.
    output.mSourceBlock = static_cast<std::uint8_t>((source % 32) + ((source & 512) != 0 ? 32 : 0));
    output.mSourceChannel = static_cast<std::uint8_t>((source / 32) % 16);
    output.mInverted = (source & 1024) != 0;
    output.mWritten = true;
    // The router never answers.
    return sBoardAnswer();
}

// The old image and the announced length must be replaced before the first bytes are handed on,
// because the data step tests for completion at once. An image that fits in one frame therefore
// completes here.
sBoardAnswer cBoardSimulator::FPGAConfigurationStart(const sDeviceTransfer& transfer)
{
    mFPGAImage.clear();
    mFPGAExpected = transfer.mLength;
    FPGAConfigurationData(transfer.mPayload);
    return sBoardAnswer();
}

void cBoardSimulator::FPGAConfigurationData(const QByteArray& data)
{
    mFPGAImage.append(data);
    // An announced 1200 bytes arriving as 512, 512 and 176 raise DONE with the third piece. While
    // INIT is low the bytes are still collected but cannot complete the configuration, and an
    // announced length of 0 never does.
    if (mFPGAInit && mFPGAExpected > 0 && static_cast<std::uint32_t>(mFPGAImage.size()) >= mFPGAExpected)
    {
        mFPGADone = !mFPGAConfigurationFails;
    }
}

// Returns null for an address without a row; the caller counts that as unhandled.
const cBoardSimulator::sDeviceRow* cBoardSimulator::FindDevice(std::uint8_t device) const
{
    for (const sDeviceRow& row : kDevices)
    {
        if (row.mDevice == device)
        {
            return &row;
        }
    }
    return nullptr;
}

// Carries out a pin write from the host with its side effects. The write is logged even when the
// level does not change, so PinChanges shows what was sent, not just the edges.
void cBoardSimulator::HostSetsPin(std::uint8_t pin, bool level)
{
    mPins[pin] = level;
    mPinChanges.push_back({pin, level});
    switch (pin)
    {
    // Low wipes the image, the expected length and DONE; high only raises INIT, unless it is
    // scripted as stuck. Writing high again leaves a finished configuration in place.
    case kPinFPGAProg:
        if (!level)
        {
            mFPGADone = false;
            mFPGAInit = false;
            mFPGAImage.clear();
            mFPGAExpected = 0;
        }
        else
        {
            mFPGAInit = !mFPGAInitStuck;
        }
        break;
    case kPinDSPReset:
        mDSPs.SetResetLine(level);
        break;
    case kPinLinkFPGAProg:
        // Low clears the link FPGA, and the boxes on the link lose the master node; the rise starts a
        // configuration (INIT up).
        if (!level)
        {
            mStageBoxLink.ResetLink();
        }
        // Unlike the main FPGA above, either level clears DONE and the byte counts, so writing
        // high again also restarts the configuration.
        mLinkFPGADone = false;
        mLinkFPGAInit = level;
        mLinkFPGAExpected = 0;
        mLinkFPGAReceived = 0;
        break;
    default:
        break;
    }
}

// INIT and DONE of both FPGAs come from their models, so levels written to the table for those
// four pins are never read back.
bool cBoardSimulator::PinLevel(std::uint8_t pin) const
{
    switch (pin)
    {
    case kPinFPGAInit:
        return mFPGAInit;
    case kPinFPGADone:
        return mFPGADone;
    case kPinLinkFPGAInit:
        return mLinkFPGAInit;
    case kPinLinkFPGADone:
        return mLinkFPGADone;
    default:
        return mPins[pin];
    }
}

void cBoardSimulator::SetVersionText(const QByteArray& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mVersionText = text;
}

void cBoardSimulator::SetSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSilent = silent;
}

void cBoardSimulator::SetRejectWrites(bool reject)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRejectWrites = reject;
}

// Sets an input level as the board's hardware would. It bypasses HostSetsPin, so nothing is logged
// and no side effect runs: setting the DSP reset pin here does not reset the DSPs.
void cBoardSimulator::SetPortPin(std::uint8_t pin, bool level)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPins[pin] = level;
}

void cBoardSimulator::SetBoardVariant(std::uint8_t letter)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mBoardVariant = letter;
}

// Turning this on drops INIT at once. Turning it off does not raise INIT again; that takes the
// host's next high write to PROG.
void cBoardSimulator::SetFPGAInitStuck(bool stuck)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFPGAInitStuck = stuck;
    if (stuck)
    {
        mFPGAInit = false;
    }
}

// Looked at when image data arrives, so a DONE that is already up stays up until then.
void cBoardSimulator::SetFPGAConfigurationFails(bool fails)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFPGAConfigurationFails = fails;
}

void cBoardSimulator::FailDSPBoots(int dsp, int count)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mDSPs.FailBoots(dsp, count);
}

void cBoardSimulator::SetDSPMemory(int dsp, eMemory memory, std::uint16_t address, std::uint32_t value)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mDSPs.SetMemory(dsp, memory, address, value);
}

// Switching recording off keeps the frames already stored; ClearFrames removes them.
void cBoardSimulator::SetRecordFrames(bool record)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRecordFrames = record;
}

std::uint32_t cBoardSimulator::DSPMemory(int dsp, eMemory memory, std::uint16_t address) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mDSPs.Memory(dsp, memory, address);
}

int cBoardSimulator::DSPBootCount(int dsp) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mDSPs.BootCount(dsp);
}

// Gives the level the host would read, including the live FPGA status pins.
bool cBoardSimulator::PortPin(std::uint8_t pin) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return PinLevel(pin);
}

// Holds the host's writes only; levels set through SetPortPin do not appear.
std::vector<cBoardSimulator::sPinChange> cBoardSimulator::PinChanges() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPinChanges;
}

bool cBoardSimulator::OutputEnabled() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mOutputEnabled;
}

bool cBoardSimulator::FPGAConfigured() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFPGADone;
}

// May be a partial image during a transfer. A low PROG or a new configuration transfer empties it.
QByteArray cBoardSimulator::FPGAImage() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFPGAImage;
}

std::vector<QByteArray> cBoardSimulator::Frames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFrames;
}

void cBoardSimulator::ClearFrames()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFrames.clear();
}

// Leaves out frames with a wrong length field or a refused write, but includes those that a
// handler then finds malformed.
std::uint64_t cBoardSimulator::FrameCount(std::uint8_t command) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFrameCounts[command];
}

std::uint64_t cBoardSimulator::DSPPacketCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mDSPPackets;
}

cBoardSimulator::sRouterOutput cBoardSimulator::RouterOutput(int block, int output) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // An output outside the router returns the default entry, which looks the same as one that was
    // never written.
    if (block < 0 || block >= kRouterBlocks || output < 0 || output >= kRouterOutputs)
    {
        return sRouterOutput();
    }
    return mRouter[static_cast<size_t>(block * kRouterOutputs + output)];
}

std::uint64_t cBoardSimulator::RouterFrameCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRouterFrames;
}

// Covers wrong length fields as well as payload sizes that a handler rejects.
std::uint64_t cBoardSimulator::MalformedFrameCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mMalformed;
}

// Covers unknown command codes, unknown devices, and continuation frames with no device to take
// them.
std::uint64_t cBoardSimulator::UnhandledFrameCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mUnhandled;
}
