#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/MIDI/MIDIDriver.h"
#include "Common/Audio/MIDI/USBMIDISendReceiver.h"
#include "kit/LogCapture.h"
#include "kit/SimulatedBoard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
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
    std::atomic<bool> written{false};
    std::thread writer([&] {
        mPort->WriteMIDIBytes(burst.data(), static_cast<UWORD>(burst.size()));
        written = true;
    });
    // The writer fills the ring (255 bytes) and waits for room; one tick takes those, and the writer puts
    // the other 45 in and returns; the next tick takes them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mDriver->GetSendBytesWaiting() < cMIDIDriver::kMaximumBytesPerFrame &&
           std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(written);
    mManager->ServicePeriodicDrivers();
    writer.join();
    mManager->ServicePeriodicDrivers();
    EXPECT_TRUE(written);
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

// A port nobody services (no action tick): the first write that finds the ring full waits its limit and
// drops the rest, later writes drop at once instead of holding the dispatch thread each time; once a frame
// has gone out, a writer waits for room again.
TEST_F(USBMIDIPortTest, AStalledPortCostsOneWaitNotOneAMessage)
{
    cLogCapture log;
    const Bytes full(cMIDIDriver::kMaximumBytesPerFrame, 0xF8);
    mPort->WriteMIDIBytes(full.data(), static_cast<UWORD>(full.size()));
    const Bytes more{0xB0, 0x07, 0x40};
    const auto first = std::chrono::steady_clock::now();
    mPort->WriteMIDIBytes(more.data(), 3);
    EXPECT_GE(std::chrono::steady_clock::now() - first,
              std::chrono::milliseconds(cUSBMIDISendReceiver::kWriteWaitLimitMs));
    EXPECT_EQ(log.Count("MIDI Tx overflow, 3 bytes dropped"), 1);
    const auto second = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i)
    {
        mPort->WriteMIDIBytes(more.data(), 3);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - second,
              std::chrono::milliseconds(cUSBMIDISendReceiver::kWriteWaitLimitMs));
    EXPECT_EQ(log.Count("MIDI Tx overflow"), 1);

    // The action tick comes back: one frame drains the ring, and a writer that fills it waits for the next.
    mManager->ServicePeriodicDrivers();
    std::atomic<bool> written{false};
    std::thread writer([&] {
        mPort->WriteMIDIBytes(full.data(), static_cast<UWORD>(full.size()));
        mPort->WriteMIDIBytes(more.data(), 3);
        written = true;
    });
    while (mDriver->GetSendBytesWaiting() < cMIDIDriver::kMaximumBytesPerFrame)
    {
        std::this_thread::yield();
    }
    mManager->ServicePeriodicDrivers();
    writer.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(mDriver->GetSendBytesWaiting(), 3) << "the three bytes waited for room instead of being dropped";
    EXPECT_EQ(log.Count("MIDI Tx overflow"), 1);
}
