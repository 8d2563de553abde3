#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/USBDriverBase.h"
#include "Common/Audio/BoardLink/USBDriverDSP.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "KivNet/Core/LogRoutines.h"
#include "kit/SimulatedBoard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{
// Stands for the metering driver: due on every tick, so every tick runs the board's table.
class cEveryTickDriver : public cUSBDriverBase
{
public:
    explicit cEveryTickDriver(cUSBManager* manager)
        : cUSBDriverBase(manager)
    {
        AddDriver(17, 1);
    }
    ~cEveryTickDriver() override { RemoveDriver(); }

    bool USBSetup() override
    {
        if (IsPending())
        {
            SetPending(false);
            mTicks.fetch_add(1);
        }
        return false;
    }

    std::atomic<int> mTicks{0};
};

constexpr ULONG kValueBase = 0x010000;
} // namespace

// The action tick drains the rings while writers on other threads queue commands and a reader waits for
// words, as the tick thread, the dispatch thread and the start-up thread do.
TEST(DSPCommandThreads, TickThreadDrainsRingsFilledByOtherThreads)
{
    cSimulatedBoard board;
    board.SetDSPMemory(10, cSimulatedDSPChain::MEMORY_Y, 0x3000, 0xC0FFEE);
    cUSBManager manager("/dev/kiv_usb_dsp");
    ASSERT_FALSE(manager.IsFailed());
    auto ownedDriver = std::make_unique<cUSBDriverDSP>(&manager); // the rings are too big for a stack
    cUSBDriverDSP& driver = *ownedDriver;
    cEveryTickDriver ticker(&manager);
    std::vector<std::unique_ptr<cDSPM5637x>> dsps;
    for (int d = 0; d < 16; ++d)
    {
        dsps.push_back(std::make_unique<cDSPM5637x>(static_cast<UBYTE>(d), &driver));
    }

    std::atomic<bool> stop{false};
    std::thread tick([&] {
        while (!stop.load())
        {
            manager.ServicePeriodicDrivers();
            SleepMs(1);
        }
    });

    // Each writer owns its DSPs and rewrites a set of addresses several times; the last pass wins.
    constexpr int kPasses = 6;
    constexpr ULONG kAddresses = 700;
    auto writer = [&](int firstDSP, int lastDSP) {
        for (int pass = 0; pass < kPasses; ++pass)
        {
            for (ULONG address = 0; address < kAddresses; ++address)
            {
                for (int d = firstDSP; d <= lastDSP; ++d)
                {
                    while (driver.GetQueuedCommands(static_cast<UBYTE>(d)) > 3000)
                    {
                        std::this_thread::yield();
                    }
                    const ULONG value = kValueBase * static_cast<ULONG>(pass + 1) + address;
                    if (d % 2 == 0)
                    {
                        dsps[static_cast<size_t>(d)]->WriteULONGXMem(address, value);
                    }
                    else
                    {
                        dsps[static_cast<size_t>(d)]->WriteULONGYMem(address, value);
                    }
                }
            }
        }
    };
    std::atomic<int> badReads{0};
    std::thread dispatch(writer, 0, 4);
    std::thread startup(writer, 5, 9);
    std::thread reader([&] {
        for (int i = 0; i < 200; ++i)
        {
            if (dsps[10]->ReadULONGYMem(0x3000) != 0xC0FFEE)
            {
                badReads.fetch_add(1);
            }
        }
    });
    dispatch.join();
    startup.join();
    reader.join();
    stop.store(true);
    tick.join();
    manager.USBStart();

    EXPECT_EQ(badReads.load(), 0);
    EXPECT_GT(ticker.mTicks.load(), 0);
    for (int d = 0; d < 10; ++d)
    {
        const auto memory = d % 2 == 0 ? cSimulatedDSPChain::MEMORY_X : cSimulatedDSPChain::MEMORY_Y;
        for (ULONG address = 0; address < kAddresses; ++address)
        {
            ASSERT_EQ(board.DSPMemory(d, memory, static_cast<std::uint16_t>(address)),
                      kValueBase * kPasses + address)
                << "DSP " << d << " address " << address;
        }
        EXPECT_EQ(driver.GetQueuedCommands(static_cast<UBYTE>(d)), 0);
    }
}
