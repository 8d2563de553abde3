#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/MIDI/MIDIDriver.h"
#include "Common/Audio/MIDI/USBMIDISendReceiver.h"
#include "kit/LogCapture.h"
#include "kit/SimulatedBoard.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Bytes = std::vector<UBYTE>;

class USBMIDIPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mBoard.SetRecordFrames(true);
        mManager = std::make_unique<cUSBManager>("/dev/kiv_usb_dsp");
        mDriver = std::make_unique<cMIDIDriver>(mManager.get());
        mPort = std::make_unique<cUSBMIDISendReceiver>(mDriver.get());
        mBoard.ClearFrames();
    }
    void TearDown() override
    {
        mPort.reset();
        mDriver.reset();
        mManager.reset();
    }
    Bytes Read()
    {
        UBYTE buffer[cAbstractMIDISendReceiver::kReadBufferSize];
        const UWORD count = mPort->ReadMIDIBytes(buffer);
        return Bytes(buffer, buffer + count);
    }

    cSimulatedBoard mBoard;
    std::unique_ptr<cUSBManager> mManager;
    std::unique_ptr<cMIDIDriver> mDriver;
    std::unique_ptr<cUSBMIDISendReceiver> mPort;
};

TEST_F(USBMIDIPortTest, EveryTickExchangesAFrameEvenWithNothingToSend)
{
    mManager->ServicePeriodicDrivers();
    const auto frames = mBoard.Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], QByteArray::fromHex("00040700"));

    mBoard.QueueMIDIInput({0x90, 0x3C, 0x7F});
    mManager->ServicePeriodicDrivers();
    EXPECT_EQ(Read(), (Bytes{0x90, 0x3C, 0x7F}));
    EXPECT_TRUE(Read().empty());

    mPort->WriteMIDIBytes(Bytes{0xB0, 0x00, 0x01}.data(), 3);
    mManager->ServicePeriodicDrivers();
    EXPECT_EQ(mBoard.Frames().back(), QByteArray::fromHex("00070703b00001"));
}

TEST_F(USBMIDIPortTest, ABurstOf300BytesLeaves255OnOneTickAndTheRestOnTheNext)
{
    Bytes burst(300);
    for (size_t i = 0; i < burst.size(); ++i)
    {
        burst[i] = static_cast<UBYTE>(i & 0x7F);
    }
    // The write returns at once: the ring takes 255 bytes, the other 45 wait behind it.
    mPort->WriteMIDIBytes(burst.data(), static_cast<UWORD>(burst.size()));
    EXPECT_EQ(mDriver->GetSendBytesWaiting(), cMIDIDriver::kMaximumBytesPerFrame);
    EXPECT_EQ(mPort->GetBacklogSize(), 45);
    mManager->ServicePeriodicDrivers();
    // The manager's read on the tick moves them into the ring; the next frame takes them.
    EXPECT_TRUE(Read().empty());
    EXPECT_EQ(mPort->GetBacklogSize(), 0);
    mManager->ServicePeriodicDrivers();
    EXPECT_EQ(mBoard.MIDIOutput(), burst);
    Bytes counts;
    for (UBYTE count : mBoard.MIDIFrameCounts())
    {
        if (count != 0)
        {
            counts.push_back(count);
        }
    }
    EXPECT_EQ(counts, (Bytes{255, 45}));
}

// A scene recall's echo of many changes, written with no tick between (a write that waited for room would give
// up and drop here): every byte leaves in order at a full frame a tick, later writes queued behind the earlier.
TEST_F(USBMIDIPortTest, ALongRunOfWritesLeavesWholeAndInOrderWithoutWaiting)
{
    Bytes all;
    for (int fader = 0; fader < 200; ++fader)
    {
        const Bytes nrpn{0xB0, 0x63, static_cast<UBYTE>(fader & 0x7F), 0x62, 0x17, 0x06, 0x40, 0x26, 0x00};
        mPort->WriteMIDIBytes(nrpn.data(), static_cast<UWORD>(nrpn.size()));
        all.insert(all.end(), nrpn.begin(), nrpn.end());
    }
    int frames = 0;
    while (mBoard.MIDIOutput().size() < all.size() && frames < 20)
    {
        mManager->ServicePeriodicDrivers();
        Read();
        ++frames;
    }
    EXPECT_EQ(mBoard.MIDIOutput(), all);
    // 1800 bytes at 255 a frame.
    EXPECT_EQ(frames, static_cast<int>((all.size() + cMIDIDriver::kMaximumBytesPerFrame - 1) /
                                       cMIDIDriver::kMaximumBytesPerFrame));
}

TEST_F(USBMIDIPortTest, AFullReceiveRingRefusesNewBytesAndKeepsTheOldOnes)
{
    cLogCapture log;
    Bytes first(200, 0x11);
    Bytes second(100, 0x22);
    mBoard.QueueMIDIInput(first);
    mManager->ServicePeriodicDrivers();
    mBoard.QueueMIDIInput(second);
    mManager->ServicePeriodicDrivers();
    EXPECT_TRUE(log.Contains("MIDI Rx overflow!"));
    Bytes expected = first;
    expected.insert(expected.end(), 55, 0x22);
    EXPECT_EQ(Read(), expected);
}
} // namespace

// A port nobody services (no action tick): the ring, the backlog and then what is held behind it fill, the bytes
// past them are dropped with one log line, later drops are not logged again until a frame has gone out; nothing
// ever waits.
TEST_F(USBMIDIPortTest, AStalledPortDropsPastItsBacklogWithOneLineAndNoWait)
{
    cLogCapture log;
    const Bytes full(cMIDIDriver::kMaximumBytesPerFrame, 0xF8);
    mPort->WriteMIDIBytes(full.data(), static_cast<UWORD>(full.size()));
    const Bytes backlog(cUSBMIDISendReceiver::kBacklogLimit, 0xFE);
    for (int twice = 0; twice < 2; ++twice)
    {
        mPort->WriteMIDIBytes(backlog.data(), 0xFFFF);
        mPort->WriteMIDIBytes(backlog.data(), static_cast<UWORD>(cUSBMIDISendReceiver::kBacklogLimit - 0xFFFF));
    }
    EXPECT_EQ(mPort->GetBacklogSize(), 2 * cUSBMIDISendReceiver::kBacklogLimit);
    EXPECT_EQ(log.Count("MIDI Tx overflow"), 0);

    const Bytes more{0xB0, 0x07, 0x40};
    mPort->WriteMIDIBytes(more.data(), 3);
    EXPECT_EQ(log.Count("MIDI Tx overflow, 3 bytes dropped"), 1);
    for (int i = 0; i < 100; ++i)
    {
        mPort->WriteMIDIBytes(more.data(), 3);
    }
    EXPECT_EQ(log.Count("MIDI Tx overflow"), 1);

    // The action tick comes back: a frame drains the ring and the backlog refills it.
    mManager->ServicePeriodicDrivers();
    Read();
    EXPECT_EQ(mDriver->GetSendBytesWaiting(), cMIDIDriver::kMaximumBytesPerFrame);
    EXPECT_EQ(mPort->GetBacklogSize(), 2 * cUSBMIDISendReceiver::kBacklogLimit - cMIDIDriver::kMaximumBytesPerFrame);
    // Still full behind the backlog: a drop after a frame has gone out is logged again.
    mPort->WriteMIDIBytes(more.data(), 3);
    EXPECT_EQ(log.Count("MIDI Tx overflow"), 2);
}

// Behind a full backlog a setting's value is never dropped: a later message of the same key replaces the one held
// and takes its place at the end, other bytes keep their order, and bytes that continue a running status get their
// status byte again when other bytes now go out before them. Once the port drains, its last bytes are those.
TEST_F(USBMIDIPortTest, HeldValuesKeepTheirLastAndRunningStatusIsRestated)
{
    cLogCapture log;
    // The ring, the backlog and a few bytes held behind it.
    const Bytes backlog(cUSBMIDISendReceiver::kBacklogLimit, 0xF8);
    mPort->WriteMIDIBytes(backlog.data(), 0xFFFF);
    mPort->WriteMIDIBytes(backlog.data(), static_cast<UWORD>(cUSBMIDISendReceiver::kBacklogLimit - 0xFFFF +
                                                             cMIDIDriver::kMaximumBytesPerFrame + 10));
    const int filled = mPort->GetBacklogSize();
    // Fader 2's value, a note, fader 1's value, bytes that continue fader 1's running status, and fader 1 again,
    // which takes the place of its first value at the end: the bytes in between then follow the note, and get
    // their status byte again.
    const Bytes fader2{0xB0, 99, 2, 98, 0x17, 6, 20};
    const Bytes note{0x90, 0x3C, 0x7F};
    const Bytes fader1{0xB0, 99, 1, 98, 0x17, 6, 10};
    const Bytes running{0x07, 0x41};
    const Bytes fader1Again{0xB0, 99, 1, 98, 0x17, 6, 11};
    mPort->WriteMIDIValue(2, fader2.data(), 7);
    mPort->WriteMIDIBytes(note.data(), 3);
    mPort->WriteMIDIValue(1, fader1.data(), 7);
    mPort->WriteMIDIBytes(running.data(), 2);
    mPort->WriteMIDIValue(1, fader1Again.data(), 7);
    EXPECT_EQ(mPort->GetBacklogSize(), filled + 7 + 3 + 2 + 7);
    EXPECT_EQ(log.Size(), 0u);

    for (int frame = 0; frame < 1000 && (mPort->GetBacklogSize() > 0 || mDriver->GetSendBytesWaiting() > 0); ++frame)
    {
        mManager->ServicePeriodicDrivers();
        Read();
    }
    const std::vector<std::uint8_t> out = mBoard.MIDIOutput();
    const Bytes tail(out.end() - (7 + 3 + 3 + 7), out.end());
    Bytes expected;
    for (const Bytes& part : {fader2, note, Bytes{0xB0, 0x07, 0x41}, fader1Again})
    {
        for (UBYTE byte : part)
        {
            expected.push_back(byte);
        }
    }
    EXPECT_EQ(tail, expected);
}
