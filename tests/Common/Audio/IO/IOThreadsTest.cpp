/*
 * A second thread services the periodic drivers in a loop while the test's own thread changes
 * gains, the clock source and DSP memory. Once that thread is joined, the values set last must be
 * the ones on the board.
 */
#include "Common/Audio/IO/ClockSourceSelector.h"
#include "Common/Audio/IO/MardoMeteringDriver.h"
#include "Common/Audio/IO/MardoMeteringSources.h"
#include "Common/Audio/IO/OruSurfaceMicPreDriver.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "kit/EngineFixture.h"

#include <atomic>
#include <memory>
#include <thread>

namespace
{
class IOThreadsTest : public cEngineFixture
{
};
} // namespace

// The action-tick thread runs the board's table (meters every tick, pre-amp and clock frames when changed)
// while the dispatch thread changes settings and publishes the meters, as in the running console.
TEST_F(IOThreadsTest, TickThreadAndDispatchThreadShareTheDrivers)
{
    auto metering = std::make_unique<cMardoMeteringDriver>(ObjectName(OBJECT_METERING_SOURCES), mManager.get());
    auto preamps = std::make_unique<cOruSurfaceMicPreDriver>(mManager.get(), mSRAM.get());
    auto clock = std::make_unique<cClockSourceSelectorDriver>(mManager.get(), mSRAM.get(), 3);
    metering->Register();
    // Word 0 of DSP 0 is meter entry 0, and 0x200000 converts to level 0; a meter never read would
    // not give that.
    mBoard.SetMeterWord(0, 0, 0x200000);

    std::atomic<bool> stop{false};
    std::atomic<int> runs{0};
    std::thread tickThread([&] {
        while (!stop.load())
        {
            mManager->ServicePeriodicDrivers();
            runs.fetch_add(1);
        }
    });
    for (int i = 0; i < 200; ++i)
    {
        // The last round, i = 199, sets input 199 % 4 = 3 to gain 256 * 16, which the pre-amp
        // check below reads.
        preamps->SetInputGain(static_cast<UBYTE>(i % 4), static_cast<GAIN>(256 * (i % 61)));
        clock->SetClockSource(static_cast<ULONG>(i % 2));
        DSP(1)->WriteULONGYMem(0x400 + static_cast<ULONG>(i), static_cast<ULONG>(i));
        Tick();
    }
    // The 200 changes may end before the other thread has run at all, so its progress is awaited.
    while (runs.load() < 10)
    {
        std::this_thread::yield();
    }
    stop.store(true);
    tickThread.join();
    mManager->USBStart();
    Tick();

    EXPECT_EQ(metering->GetSources()->GetLevel(0), 0);
    EXPECT_EQ(mBoard.PreampFrames().back()[3], cAnalogueInputDriverBase::GainCode(256 * (199 % 61)));
    EXPECT_EQ(mBoard.ClockCodes().back(), 3);
    EXPECT_EQ(DSPY(1, 0x400 + 199), 199u);
}
