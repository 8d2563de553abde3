#pragma once

#include "Platform/BoardDevice.h"
#include "Platform/SimulatedDSPChain.h"
#include "Platform/SimulatedOptionCard.h"
#include "Platform/SimulatedStageBoxLink.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

// The board simulator: stands in for the DSP board behind "/dev/kiv_usb_dsp" and answers the board frame
// protocol as the board does. Tests attach it in-process to a node path (cBoardAttachment); the program
// tools/board-sim serves it on the node's SOCK_SEQPACKET socket in the sandbox.
//
// Frames: bytes 0-1 the total length (big-endian), byte 2 the command code, then the payload. A frame whose
// length field does not match its size is counted as malformed and ignored. Commands are dispatched through
// kCommands (one row per command code); command 2, the device transfer, through kDevices (one row per
// device address on the board's bus). To teach the simulator a new frame, add a handler and a row.
//
// What it answers now:
//   1      version: the 11-byte version text (settable)
//   2      device transfer, 10-byte header (length, 2, payload length 32-bit, device, mode, mode parameter);
//          the board replies only when bit 0 of the mode is clear:
//            device 2     the chain of 16 DSPs (cSimulatedDSPChain); 48-byte packets, 48-byte replies
//            device 0x0A  board identification: one byte, the board variant letter (settable, 'H')
//            device 0x0B  the four local pre-amps: 8-byte payload, the control words of inputs 4, 3, 2, 1
//                         (big-endian); every frame is kept
//            device 0x0C  digital output transmitters (0x0C and 0x0D): their configuration payload, kept
//            device 0x10  clock source selector: 4-byte payload, the clock code in the last byte; every
//                         code is kept
//            device 0x11  audio router: 4-byte payload, the destination word (block + 32 x output) and
//                         the source word (block mod 32 + 32 x channel, + 512 for blocks 32 and above,
//                         + 1024 inverted), both big-endian; kept in a 32 x 16 router image
//            device 0x12  configuration port of the FPGA: the first 512 bytes of the image, whose whole
//                         length is in the payload length field
//            device 0x13  the stage-box link's master node, control port (SimulatedStageBoxLink.h)
//            device 0x14  the stage-box link's messages (SimulatedStageBoxLink.h)
//            device 0x15  configuration port of the link FPGA, as device 0x12 (pins: PROG 6, INIT 2, DONE 4)
//            device 0x16  the option card slot: mode 0x0C reads the card's identity (one byte; settable,
//                         with a number of reads that answer 0 first); mode 0x11 writes and mode 0x10 reads
//                         the card FPGA's control register (last payload byte: bit 0 PROG, written low to
//                         clear the FPGA; read back bit 0 INIT, bit 1 DONE)
//                         (first payload byte 0); other transfers go to the fitted card (SimulatedOptionCard.h)
//            device 0x17  the Pallo card's own device (SimulatedOptionCard.h)
//            device 0x19  configuration port of the card's FPGA, as device 0x12
//   3      transfer continuation: further bytes for the device of the last device transfer
//   6      output enable
//   7      MIDI: the count byte n and n bytes for the board's MIDI output (kept); the reply is always
//          256 bytes, a count byte and up to 255 bytes the board's MIDI input received (queued by tests)
//   8      engine meters: 1408 words of 32 bits, little-endian, word 16 r + d being meter word r of DSP d
//          (88 words per DSP; settable, all 0 at the start)
//   0x0A   read port pin: one byte, the level
//   0x0B   set port pin
// Port pins: a table of 256 levels, all 0 except pins 21 and 7 (1); tests may set any. Pins with a board
// function: 1 FPGA INIT and 3 FPGA DONE (read from the FPGA, not the table), 5 FPGA PROG (0 clears the
// FPGA, the rise to 1 raises INIT), 15 DSP reset (0 holds the DSPs in reset, the rise boots them), 16
// option card present (set with the card's identity), 7 PLL lock (an input like any other, locked at the start).
// The FPGA counts as configured (DONE 1) once all the announced image bytes arrived after a PROG pulse.
//
// Scripted failures: silence (no replies at all), refused writes, a wrong version text, INIT that never
// rises, an FPGA configuration that fails, DSP boots that come up with a bad status.
//
// Every call is safe from any thread.
class cBoardSimulator : public cBoardEndpoint
{
public:
    using eMemory = cSimulatedDSPChain::eMemory;

    static constexpr std::uint8_t kDeviceDSPChain = 0x02;
    static constexpr std::uint8_t kDeviceIdentification = 0x0A;
    static constexpr std::uint8_t kDeviceAudioRouter = 0x11;
    static constexpr std::uint8_t kDeviceFPGAConfiguration = 0x12;
    static constexpr std::uint8_t kDevicePreamps = 0x0B;
    static constexpr std::uint8_t kDeviceDigitalOutputA = 0x0C;
    static constexpr std::uint8_t kDeviceDigitalOutputB = 0x0D;
    static constexpr std::uint8_t kDeviceClockSource = 0x10;
    static constexpr std::uint8_t kDeviceOptionCard = 0x16;
    static constexpr std::uint8_t kDeviceOptionCardFPGA = 0x19;
    static constexpr std::uint8_t kDeviceOptionCardLink = 0x17;
    static constexpr std::uint8_t kDeviceMasterNodeControl = 0x13;
    static constexpr std::uint8_t kDeviceMasterNodeLink = 0x14;
    static constexpr std::uint8_t kDeviceLinkFPGA = 0x15;
    static constexpr std::uint8_t kPinLinkFPGAInit = 2;
    static constexpr std::uint8_t kPinLinkFPGADone = 4;
    static constexpr std::uint8_t kPinLinkFPGAProg = 6;
    static constexpr int kMeterDSPs = 16;
    static constexpr int kMeterWordsPerDSP = 88;
    static constexpr int kPreamps = 4;
    static constexpr int kRouterBlocks = 32;
    static constexpr int kRouterOutputs = 16;
    static constexpr std::uint8_t kPinFPGAInit = 1;
    static constexpr std::uint8_t kPinFPGADone = 3;
    static constexpr std::uint8_t kPinFPGAProg = 5;
    static constexpr std::uint8_t kPinDSPReset = 15;
    static constexpr std::uint8_t kPinOptionCardPresent = 16;

    // A port pin set by the host, in order.
    struct sPinChange
    {
        std::uint8_t mPin;
        bool mLevel;
        bool operator==(const sPinChange& other) const { return mPin == other.mPin && mLevel == other.mLevel; }
    };

    // One output of the audio router as the board last received it.
    struct sRouterOutput
    {
        std::uint8_t mSourceBlock = 0;
        std::uint8_t mSourceChannel = 0;
        bool mInverted = false;
        bool mWritten = false; // false until a frame for this output arrived
    };

    // The control words of one pre-amp frame, input 1 first.
    typedef std::array<std::uint16_t, kPreamps> tPreampWords;

    cBoardSimulator();

    sBoardAnswer HandleFrame(const QByteArray& frame) override;

    // Scripting.
    void SetVersionText(const QByteArray& text);
    void SetSilent(bool silent);
    void SetRejectWrites(bool reject);
    void SetPortPin(std::uint8_t pin, bool level);
    void SetBoardVariant(std::uint8_t letter);
    void SetFPGAInitStuck(bool stuck);
    void SetFPGAConfigurationFails(bool fails);
    void FailDSPBoots(int dsp, int count);
    void SetDSPMemory(int dsp, eMemory memory, std::uint16_t address, std::uint32_t value);
    // Keeps a copy of every frame received (off by default: long runs would grow without end).
    void SetRecordFrames(bool record);
    // Meter word 0-87 of a DSP, as the next meter reads report it.
    void SetMeterWord(int dsp, int word, std::uint32_t value);
    // Fits an option card: pin 16 reads 1 and identity reads answer the identity, after answering 0 for
    // the first zeroReads reads (an identity of 0 answers 0 for ever). RemoveOptionCard empties the slot.
    void SetOptionCard(std::uint8_t identity, int zeroReads = 0);
    void RemoveOptionCard();
    // The fitted card's side of its exchanges (scripting and inspection).
    cSimulatedOptionCard& OptionCardModel() { return mOptionCard; }
    // The stage-box link and its boxes (scripting and inspection).
    cSimulatedStageBoxLink& StageBoxLink() { return mStageBoxLink; }
    bool LinkFPGAConfigured() const;
    // Bytes arriving at the board's MIDI input; they reach the host in the replies to command 7.
    void QueueMIDIInput(const std::vector<std::uint8_t>& bytes);

    // Inspection.
    std::uint32_t DSPMemory(int dsp, eMemory memory, std::uint16_t address) const;
    int DSPBootCount(int dsp) const;
    bool PortPin(std::uint8_t pin) const;
    std::vector<sPinChange> PinChanges() const;
    bool OutputEnabled() const;
    bool FPGAConfigured() const;
    QByteArray FPGAImage() const;
    std::vector<QByteArray> Frames() const;
    void ClearFrames();
    std::uint64_t FrameCount(std::uint8_t command) const;
    std::uint64_t DSPPacketCount() const;
    sRouterOutput RouterOutput(int block, int output) const;
    std::uint64_t RouterFrameCount() const;
    std::uint64_t MalformedFrameCount() const;
    // Every pre-amp frame received, in order.
    std::vector<tPreampWords> PreampFrames() const;
    // Every clock code received, in order.
    std::vector<std::uint8_t> ClockCodes() const;
    // The payload of every frame a digital output transmitter (0x0C or 0x0D) received, in order.
    std::vector<QByteArray> DigitalOutputFrames(std::uint8_t device) const;
    int OptionCardIdentityReads() const;
    bool OptionCardFPGAConfigured() const;
    QByteArray OptionCardFPGAImage() const;
    std::uint64_t UnhandledFrameCount() const;
    // Every byte the host sent to the board's MIDI output, in order.
    std::vector<std::uint8_t> MIDIOutput() const;
    // The count byte of every MIDI frame received, in order.
    std::vector<std::uint8_t> MIDIFrameCounts() const;

    // Timing, for benchmarks. Times are nanoseconds of std::chrono::steady_clock (the machine's monotonic
    // clock, the same in every process). The console reads the meters once in every action tick's board
    // exchange: each meter read notes the start of its exchange, the first frame of the run of frames (none
    // more than kExchangeGapNs after the one before) that holds the read. A watched DSP word notes when it last
    // changed.
    static constexpr std::int64_t kExchangeGapNs = 3000000;
    static std::int64_t SteadyNanoseconds();
    // The clock the frames are timed by (SteadyNanoseconds unless a test sets its own, so that the runs it
    // builds do not depend on how the machine schedules it).
    using tClock = std::int64_t (*)();
    void SetClock(tClock clock);
    void WatchDSPWord(int dsp, eMemory memory, std::uint16_t address);
    // The watched word, and the time of its last change (0 when it has not changed since the watch began).
    std::uint32_t WatchedWord(std::int64_t* changedAt) const;
    // The start times of at most `count` exchanges from exchange number `from` on; `total` receives the number
    // of exchanges so far. The oldest times are forgotten beyond kExchangeTimesKept.
    static constexpr std::size_t kExchangeTimesKept = 1u << 17;
    std::vector<std::int64_t> ExchangeTimes(std::size_t from, std::size_t count, std::size_t* total) const;

private:
    struct sDeviceTransfer
    {
        std::uint32_t mLength;   // the payload length field
        std::uint8_t mDevice;
        std::uint8_t mMode;
        std::uint8_t mModeParameter;
        QByteArray mPayload;     // the bytes behind the header in this frame
        bool WantsReply() const { return (mMode & 1) == 0; }
    };

    typedef sBoardAnswer (cBoardSimulator::*tCommandHandler)(const QByteArray& frame);
    typedef sBoardAnswer (cBoardSimulator::*tDeviceHandler)(const sDeviceTransfer& transfer);
    typedef void (cBoardSimulator::*tContinuationHandler)(const QByteArray& data);

    struct sCommandRow
    {
        std::uint8_t mCode;
        tCommandHandler mHandler;
    };
    struct sDeviceRow
    {
        std::uint8_t mDevice;
        tDeviceHandler mHandler;
        tContinuationHandler mContinuation; // null: the device takes no continuation frames
    };
    static const sCommandRow kCommands[];
    static const sDeviceRow kDevices[];

    // Command handlers (mutex held).
    sBoardAnswer Version(const QByteArray& frame);
    sBoardAnswer DeviceTransfer(const QByteArray& frame);
    sBoardAnswer TransferContinuation(const QByteArray& frame);
    sBoardAnswer OutputEnable(const QByteArray& frame);
    sBoardAnswer ReadPortPin(const QByteArray& frame);
    sBoardAnswer SetPortPinFrame(const QByteArray& frame);
    sBoardAnswer Meters(const QByteArray& frame);
    sBoardAnswer MIDIFrame(const QByteArray& frame);

    // Device handlers (mutex held).
    sBoardAnswer DSPChainPacket(const sDeviceTransfer& transfer);
    sBoardAnswer Identification(const sDeviceTransfer& transfer);
    sBoardAnswer AudioRouterFrame(const sDeviceTransfer& transfer);
    sBoardAnswer FPGAConfigurationStart(const sDeviceTransfer& transfer);
    void FPGAConfigurationData(const QByteArray& data);
    sBoardAnswer PreampFrame(const sDeviceTransfer& transfer);
    sBoardAnswer DigitalOutputFrame(const sDeviceTransfer& transfer);
    sBoardAnswer ClockSourceFrame(const sDeviceTransfer& transfer);
    sBoardAnswer OptionCardFrame(const sDeviceTransfer& transfer);
    sBoardAnswer OptionCardFPGAStart(const sDeviceTransfer& transfer);
    sBoardAnswer OptionCardLinkFrame(const sDeviceTransfer& transfer);
    sBoardAnswer MasterNodeControlFrame(const sDeviceTransfer& transfer);
    sBoardAnswer MasterNodeLinkFrame(const sDeviceTransfer& transfer);
    sBoardAnswer LinkFPGAStart(const sDeviceTransfer& transfer);
    void LinkFPGAData(const QByteArray& data);
    bool OptionCardExchange(const sDeviceTransfer& transfer, sBoardAnswer* answer);
    void OptionCardFPGAData(const QByteArray& data);

    const sDeviceRow* FindDevice(std::uint8_t device) const;
    void HostSetsPin(std::uint8_t pin, bool level);
    bool PinLevel(std::uint8_t pin) const;
    static sBoardAnswer Reply(const QByteArray& bytes);

    mutable std::mutex mMutex;
    cSimulatedDSPChain mDSPs;
    QByteArray mVersionText;
    bool mSilent = false;
    bool mRejectWrites = false;
    std::array<bool, 256> mPins{};
    std::vector<sPinChange> mPinChanges;
    bool mOutputEnabled = false;
    std::uint8_t mBoardVariant = 'H';

    // FPGA.
    bool mFPGAInit = true;
    bool mFPGADone = false;
    bool mFPGAInitStuck = false;
    bool mFPGAConfigurationFails = false;
    QByteArray mFPGAImage;
    std::uint32_t mFPGAExpected = 0;

    const sDeviceRow* mLastTransferDevice = nullptr;
    bool mRecordFrames = false;
    std::vector<QByteArray> mFrames;
    std::array<std::uint64_t, 256> mFrameCounts{};
    std::uint64_t mDSPPackets = 0;
    std::array<sRouterOutput, kRouterBlocks * kRouterOutputs> mRouter{};
    std::uint64_t mRouterFrames = 0;
    std::uint64_t mMalformed = 0;
    std::uint64_t mUnhandled = 0;

    // MIDI.
    std::vector<std::uint8_t> mMIDIOutput;
    std::vector<std::uint8_t> mMIDIFrameCounts;
    std::vector<std::uint8_t> mMIDIInput;

    // Meters, pre-amps, clock, digital outputs.
    std::array<std::uint32_t, kMeterDSPs * kMeterWordsPerDSP> mMeterWords{};
    std::vector<std::int64_t> mExchangeTimes;
    std::size_t mExchangeTimesForgotten = 0;
    tClock mClock = &cBoardSimulator::SteadyNanoseconds;
    std::int64_t mLastFrameAt = 0;
    std::int64_t mRunStart = 0;
    bool mWatching = false;
    int mWatchedDSP = 0;
    eMemory mWatchedMemory = eMemory::MEMORY_X;
    std::uint16_t mWatchedAddress = 0;
    std::uint32_t mWatchedValue = 0;
    std::int64_t mWatchedChangedAt = 0;
    std::vector<tPreampWords> mPreampFrames;
    std::vector<std::uint8_t> mClockCodes;
    std::vector<std::pair<std::uint8_t, QByteArray>> mDigitalOutputFrames;

    // The option card.
    std::uint8_t mOptionCardIdentity = 0;
    int mOptionCardZeroReads = 0;
    int mOptionCardIdentityReads = 0;
    bool mOptionCardFPGAInit = false;
    bool mOptionCardFPGADone = false;
    QByteArray mOptionCardFPGAImage;
    std::uint32_t mOptionCardFPGAExpected = 0;
    cSimulatedOptionCard mOptionCard;

    // The stage-box link.
    bool mLinkFPGAInit = true;
    bool mLinkFPGADone = false;
    std::uint32_t mLinkFPGAExpected = 0;
    std::uint32_t mLinkFPGAReceived = 0;
    cSimulatedStageBoxLink mStageBoxLink;
};
