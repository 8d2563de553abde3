// The board simulator's peripherals of the engine's I/O: meters, the local pre-amps, the digital output
// transmitters, the clock source selector and the option card slot. The frame dispatch is in
// BoardSimulator.cpp; each handler here is one row of its tables.

#include "Platform/BoardSimulator.h"

#include <algorithm>
#include <chrono>

namespace
{
// The cast matters because QByteArray yields plain char, which may be signed. A byte of 0xF0 would
// then widen to a negative int, and OR-ing it in as the low half of a word would overwrite the
// high half with ones.
std::uint8_t PayloadByte(const QByteArray& bytes, int offset)
{
    return static_cast<std::uint8_t>(bytes[offset]);
}

constexpr std::uint8_t kOptionCardIdentityRead = 0x0C;
constexpr std::uint8_t kOptionCardRegisterRead = 0x10;
constexpr std::uint8_t kOptionCardRegisterWrite = 0x11;
constexpr std::uint8_t kOptionCardProg = 0x01;
constexpr std::uint8_t kOptionCardInit = 0x01;
constexpr std::uint8_t kOptionCardDone = 0x02;
} // namespace

sBoardAnswer cBoardSimulator::Meters(const QByteArray& frame)
{
    // A request of any other size is only counted; it leaves no entry in mExchangeTimes and gets
    // no reply.
    if (frame.size() != 3)
    {
        ++mMalformed;
        return sBoardAnswer();
    }
    if (mExchangeTimes.size() >= kExchangeTimesKept)
    {
        // Dropping the older half in one go keeps the costly erase at the front of the vector
        // rare. mExchangeTimesForgotten grows by the same number, so the position of an exchange
        // in the whole run stays known to ExchangeTimes.
        const std::size_t half = kExchangeTimesKept / 2;
        mExchangeTimes.erase(mExchangeTimes.begin(), mExchangeTimes.begin() + static_cast<std::ptrdiff_t>(half));
        mExchangeTimesForgotten += half;
    }
    mExchangeTimes.push_back(mRunStart);
    QByteArray reply(static_cast<int>(mMeterWords.size() * 4), '\0');
    // mMeterWords holds all words of one DSP together, but the reply interleaves them: word 0 of
    // every DSP, then word 1 of every DSP, and so on. SetMeterWord uses the same storage index, so
    // the two must change together.
    for (int r = 0; r < kMeterWordsPerDSP; ++r)
    {
        for (int d = 0; d < kMeterDSPs; ++d)
        {
            const std::uint32_t word = mMeterWords[static_cast<size_t>(d * kMeterWordsPerDSP + r)];
            const int offset = 4 * (kMeterDSPs * r + d);
            for (int b = 0; b < 4; ++b)
            {
                // Each word goes out low byte first: 0x11223344 becomes 44 33 22 11.
                reply[offset + b] = static_cast<char>(word >> (8 * b));
            }
        }
    }
    return Reply(reply);
}

sBoardAnswer cBoardSimulator::PreampFrame(const sDeviceTransfer& transfer)
{
    // Both the declared length and the bytes actually present must match, since the loop below
    // reads two bytes for each pre-amp without further checks.
    if (transfer.mLength != 2 * kPreamps || transfer.mPayload.size() != 2 * kPreamps)
    {
        ++mMalformed;
        return sBoardAnswer();
    }
    // The frame carries input 4 first.
    tPreampWords words{};
    for (int input = 0; input < kPreamps; ++input)
    {
        // Input 0 therefore sits in the last two bytes: with four pre-amps its offset is 2 * (4 -
        // 1 - 0) = 6. Within a word the high byte comes first, so 12 34 gives 0x1234.
        const int offset = 2 * (kPreamps - 1 - input);
        words[static_cast<size_t>(input)] = static_cast<std::uint16_t>((PayloadByte(transfer.mPayload, offset) << 8) |
                                                                       PayloadByte(transfer.mPayload, offset + 1));
    }
    mPreampFrames.push_back(words);
    return sBoardAnswer();
}

sBoardAnswer cBoardSimulator::DigitalOutputFrame(const sDeviceTransfer& transfer)
{
    // Payloads of any length are accepted. Frames of all devices share one list in order of
    // arrival, and the device number kept beside each lets DigitalOutputFrames pick them apart.
    mDigitalOutputFrames.emplace_back(transfer.mDevice, transfer.mPayload);
    return sBoardAnswer();
}

sBoardAnswer cBoardSimulator::ClockSourceFrame(const sDeviceTransfer& transfer)
{
    if (transfer.mLength != 4 || transfer.mPayload.size() != 4)
    {
        ++mMalformed;
        return sBoardAnswer();
    }
    // Only the last of the four bytes is kept as the clock code; the first three are not looked
    // at.
    mClockCodes.push_back(PayloadByte(transfer.mPayload, 3));
    return sBoardAnswer();
}

sBoardAnswer cBoardSimulator::OptionCardFrame(const sDeviceTransfer& transfer)
{
    // Refusing an empty payload here is what makes the index of the last byte below valid.
    if (transfer.mPayload.isEmpty() || static_cast<std::uint32_t>(transfer.mPayload.size()) != transfer.mLength)
    {
        ++mMalformed;
        return sBoardAnswer();
    }
    sBoardAnswer answer;
    // A configured card gets the first chance at every mode except the identity read, which the
    // switch answers in either state. When the card does not take the frame, the register handling
    // below still applies.
    if (transfer.mMode != kOptionCardIdentityRead && OptionCardExchange(transfer, &answer))
    {
        return answer;
    }
    const std::uint8_t last = PayloadByte(transfer.mPayload, transfer.mPayload.size() - 1);
    switch (transfer.mMode)
    {
    case kOptionCardIdentityRead:
    {
        ++mOptionCardIdentityReads;
        // The counter has already been raised for this read. With mOptionCardZeroReads at 2, the
        // first and second reads answer 0 and the third gives the identity. Without a card the
        // answer is 0 every time, but the read still counts.
        const bool answersZero = !mPins[kPinOptionCardPresent] || mOptionCardIdentityReads <= mOptionCardZeroReads;
        return Reply(QByteArray(1, static_cast<char>(answersZero ? 0 : mOptionCardIdentity)));
    }
    case kOptionCardRegisterWrite:
        // PROG is active low: a last byte of 0x00 resets the card's FPGA, while 0x01 changes
        // nothing.
        if ((last & kOptionCardProg) == 0)
        {
            // PROG held low clears the card's FPGA, which raises INIT at once.
            mOptionCardFPGADone = false;
            mOptionCardFPGAInit = true;
            mOptionCardFPGAImage.clear();
            // With an expected length of 0, OptionCardFPGAData cannot report completion until
            // OptionCardFPGAStart has given a new length.
            mOptionCardFPGAExpected = 0;
        }
        return sBoardAnswer();
    case kOptionCardRegisterRead:
    {
        QByteArray reply(transfer.mPayload.size(), '\0');
        // The reply is as long as the request, with the status in its last byte: 0x01 after a
        // reset, 0x03 once the image is complete as well.
        reply[reply.size() - 1] = static_cast<char>((mOptionCardFPGAInit ? kOptionCardInit : 0) |
                                                    (mOptionCardFPGADone ? kOptionCardDone : 0));
        return Reply(reply);
    }
    default:
        ++mUnhandled;
        return sBoardAnswer();
    }
}

// Offers the frame to the simulated card. False means that the card is absent, is not configured
// or did not take the frame; the answer is then untouched and the caller decides how to count or
// handle the frame.
bool cBoardSimulator::OptionCardExchange(const sDeviceTransfer& transfer, sBoardAnswer* answer)
{
    if (!mPins[kPinOptionCardPresent] || !mOptionCardFPGADone)
    {
        return false;
    }
    QByteArray reply;
    if (!mOptionCard.Exchange(mOptionCardIdentity, transfer.mDevice, transfer.mMode, transfer.mPayload, &reply))
    {
        return false;
    }
    *answer = transfer.WantsReply() ? Reply(reply) : sBoardAnswer();
    return true;
}

sBoardAnswer cBoardSimulator::OptionCardLinkFrame(const sDeviceTransfer& transfer)
{
    sBoardAnswer answer;
    // A wrong length and a frame the card does not take both count as unhandled. There is no
    // fallback to the registers as in OptionCardFrame.
    if (static_cast<std::uint32_t>(transfer.mPayload.size()) != transfer.mLength ||
        !OptionCardExchange(transfer, &answer))
    {
        ++mUnhandled;
        return sBoardAnswer();
    }
    return answer;
}

sBoardAnswer cBoardSimulator::OptionCardFPGAStart(const sDeviceTransfer& transfer)
{
    mOptionCardFPGAImage.clear();
    // The declared length covers the whole image, while the payload may be just its first part.
    // With a length of 1000 and a payload of 400 bytes, 600 more must come through
    // OptionCardFPGAData.
    mOptionCardFPGAExpected = transfer.mLength;
    OptionCardFPGAData(transfer.mPayload);
    return sBoardAnswer();
}

void cBoardSimulator::OptionCardFPGAData(const QByteArray& data)
{
    mOptionCardFPGAImage.append(data);
    // Bytes are collected in any case, but DONE also needs INIT and a length above 0. Surplus
    // bytes do not prevent completion, because the comparison is "at least".
    if (mOptionCardFPGAInit && mOptionCardFPGAExpected > 0 &&
        static_cast<std::uint32_t>(mOptionCardFPGAImage.size()) >= mOptionCardFPGAExpected)
    {
        mOptionCardFPGADone = true;
    }
}

// An index out of range is ignored. The lock is a plain std::mutex, so code that already holds
// mMutex must not call this or any other method here that takes it.
void cBoardSimulator::SetMeterWord(int dsp, int word, std::uint32_t value)
{
    if (dsp < 0 || dsp >= kMeterDSPs || word < 0 || word >= kMeterWordsPerDSP)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mMeterWords[static_cast<size_t>(dsp * kMeterWordsPerDSP + word)] = value;
}

void cBoardSimulator::SetOptionCard(std::uint8_t identity, int zeroReads)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPins[kPinOptionCardPresent] = true;
    mOptionCardIdentity = identity;
    mOptionCardZeroReads = zeroReads;
    // Starting the count again makes zeroReads apply to the reads that follow this call.
    mOptionCardIdentityReads = 0;
}

// Clearing the presence pin is enough to make OptionCardExchange refuse frames and identity reads
// answer 0. The number of reads so far is kept.
void cBoardSimulator::RemoveOptionCard()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPins[kPinOptionCardPresent] = false;
    mOptionCardIdentity = 0;
    mOptionCardZeroReads = 0;
}

// Returns a copy made under the lock, so the caller can walk through it while further frames
// arrive.
std::vector<cBoardSimulator::tPreampWords> cBoardSimulator::PreampFrames() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPreampFrames;
}

std::vector<std::uint8_t> cBoardSimulator::ClockCodes() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mClockCodes;
}

std::vector<QByteArray> cBoardSimulator::DigitalOutputFrames(std::uint8_t device) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<QByteArray> frames;
    for (const auto& frame : mDigitalOutputFrames)
    {
        if (frame.first == device)
        {
            frames.push_back(frame.second);
        }
    }
    return frames;
}

int cBoardSimulator::OptionCardIdentityReads() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mOptionCardIdentityReads;
}

bool cBoardSimulator::OptionCardFPGAConfigured() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mOptionCardFPGADone;
}

QByteArray cBoardSimulator::OptionCardFPGAImage() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mOptionCardFPGAImage;
}

sBoardAnswer cBoardSimulator::MIDIFrame(const QByteArray& frame)
{
    // The size test must come first, because byte 3 holds the number of MIDI bytes that follow. A
    // count of 3 requires a frame of exactly 7 bytes.
    if (frame.size() < 4 || frame.size() != 4 + static_cast<std::uint8_t>(frame[3]))
    {
        ++mMalformed;
        return sBoardAnswer();
    }
    mMIDIFrameCounts.push_back(static_cast<std::uint8_t>(frame[3]));
    for (int i = 4; i < frame.size(); ++i)
    {
        mMIDIOutput.push_back(static_cast<std::uint8_t>(frame[i]));
    }
    // The reply's first byte holds the count, so at most 255 bytes fit in one exchange. With 300
    // queued, 255 go out now and 45 wait for the next frame. The reply is 256 bytes long in every
    // case, padded with zeros.
    constexpr std::size_t kMaximumBytes = 255;
    const std::size_t count = std::min(kMaximumBytes, mMIDIInput.size());
    QByteArray reply(static_cast<int>(kMaximumBytes + 1), '\0');
    reply[0] = static_cast<char>(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        reply[static_cast<int>(1 + i)] = static_cast<char>(mMIDIInput[i]);
    }
    mMIDIInput.erase(mMIDIInput.begin(), mMIDIInput.begin() + static_cast<long>(count));
    return Reply(reply);
}

// New bytes go behind those not yet fetched, so MIDIFrame delivers them in the order queued.
void cBoardSimulator::QueueMIDIInput(const std::vector<std::uint8_t>& bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mMIDIInput.insert(mMIDIInput.end(), bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> cBoardSimulator::MIDIOutput() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mMIDIOutput;
}

std::vector<std::uint8_t> cBoardSimulator::MIDIFrameCounts() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mMIDIFrameCounts;
}

sBoardAnswer cBoardSimulator::MasterNodeControlFrame(const sDeviceTransfer& transfer)
{
    if (!mLinkFPGADone || static_cast<std::uint32_t>(transfer.mPayload.size()) != transfer.mLength)
    {
        ++mUnhandled;
        return sBoardAnswer();
    }
    // The control is carried out even when no reply is wanted; WantsReply decides only whether the
    // result is sent back.
    const QByteArray reply = mStageBoxLink.Control(transfer.mMode, transfer.mPayload);
    return transfer.WantsReply() ? Reply(reply) : sBoardAnswer();
}

sBoardAnswer cBoardSimulator::MasterNodeLinkFrame(const sDeviceTransfer& transfer)
{
    if (!mLinkFPGADone || static_cast<std::uint32_t>(transfer.mPayload.size()) != transfer.mLength)
    {
        ++mUnhandled;
        return sBoardAnswer();
    }
    const QByteArray reply = mStageBoxLink.Exchange(transfer.mPayload);
    return transfer.WantsReply() ? Reply(reply) : sBoardAnswer();
}

// Unlike the option card's image, the link FPGA's image is only counted, not stored. The
// transfer's length is the total to reach, and its payload already counts towards it.
sBoardAnswer cBoardSimulator::LinkFPGAStart(const sDeviceTransfer& transfer)
{
    mLinkFPGAExpected = transfer.mLength;
    mLinkFPGAReceived = 0;
    LinkFPGAData(transfer.mPayload);
    return sBoardAnswer();
}

void cBoardSimulator::LinkFPGAData(const QByteArray& data)
{
    mLinkFPGAReceived += static_cast<std::uint32_t>(data.size());
    if (mLinkFPGAInit && mLinkFPGAExpected > 0 && mLinkFPGAReceived >= mLinkFPGAExpected)
    {
        mLinkFPGADone = true;
    }
}

bool cBoardSimulator::LinkFPGAConfigured() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLinkFPGADone;
}

// The steady clock is not moved by changes of the system time. Its zero point is arbitrary, so
// only differences between two readings mean anything.
std::int64_t cBoardSimulator::SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void cBoardSimulator::SetClock(tClock clock)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Passing null brings back the steady clock, so mClock is never left null here.
    mClock = clock != nullptr ? clock : &cBoardSimulator::SteadyNanoseconds;
}

void cBoardSimulator::WatchDSPWord(int dsp, eMemory memory, std::uint16_t address)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A DSP number out of range turns watching off. The index then falls back to 0 so that the
    // memory read below still has a valid DSP.
    mWatching = dsp >= 0 && dsp < cSimulatedDSPChain::kDSPCount;
    mWatchedDSP = mWatching ? dsp : 0;
    mWatchedMemory = memory;
    mWatchedAddress = address;
    mWatchedValue = mDSPs.Memory(mWatchedDSP, memory, address);
    // Clearing the time keeps a change seen on an earlier watched word from being reported for
    // this one.
    mWatchedChangedAt = 0;
}

// Value and time are read under one lock, so they belong together. The pointer must not be null.
std::uint32_t cBoardSimulator::WatchedWord(std::int64_t* changedAt) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    *changedAt = mWatchedChangedAt;
    return mWatchedValue;
}

std::vector<std::int64_t> cBoardSimulator::ExchangeTimes(std::size_t from, std::size_t count, std::size_t* total) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    *total = mExchangeTimesForgotten + mExchangeTimes.size();
    // Positions count from the first exchange of the run, including those dropped. With 500
    // forgotten and 700 kept, the total is 1200; from = 600 starts at index 100, and from = 200
    // starts at index 0, the oldest kept. Taking the maximum first keeps the unsigned subtraction
    // from wrapping.
    const std::size_t first = std::max(from, mExchangeTimesForgotten) - mExchangeTimesForgotten;
    std::vector<std::int64_t> times;
    for (std::size_t i = first; i < mExchangeTimes.size() && times.size() < count; ++i)
    {
        times.push_back(mExchangeTimes[i]);
    }
    return times;
}
