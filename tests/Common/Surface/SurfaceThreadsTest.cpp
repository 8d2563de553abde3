#include "Common/Surface/LEDBrightnessUSBManager.h"
#include "Common/Surface/MotorFaderUSBDriver.h"
#include "Common/Surface/OruDisplayADriver.h"
#include "Common/Surface/RotaryUSBDriver.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "kit/SurfaceBoardsFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using SurfaceThreadsTest = cSurfaceBoardsFixture;
}

// The action-tick thread exchanges the boards' frames while the dispatch thread reads keys and encoders, writes
// LEDs, displays, brightness and fader targets: the images both share (LED image, switch map, encoder counts,
// fader positions and masks, display picture, brightness) must stay free of data races, and no detent (of an
// encoder slot nobody else takes) may be lost or counted twice.
TEST_F(SurfaceThreadsTest, TheBoardsExchangeWhileTheDispatchSideWorks)
{
    cMotorFaderUSBDriver faders(&mCompact, mMotorManager.get(), mMemory.get());
    cSwitchLEDUSBDriver leds(&mCompact, mProcessingManager.get());
    cRotaryUSBDriver rotaries(&mCompact, mProcessingManager.get(), &leds);
    cOruDisplayADriver display(mProcessingManager.get(), 3);
    cLEDBrightnessUSBManager brightness(mProcessingManager.get(), mMemory.get());

    std::atomic<bool> stop{false};
    std::atomic<int> turned{0};
    // Detents not yet taken stay well below the 8-bit count's limit.
    std::atomic<int> outstanding{0};
    std::thread tick([&] {
        while (!stop.load())
        {
            if (outstanding.load() < 60)
            {
                mProcessingBoard.TurnRotary(23, 1);
                outstanding.fetch_add(1);
                turned.fetch_add(1);
            }
            mProcessingManager->ServicePeriodicDrivers();
            mMotorManager->ServicePeriodicDrivers();
        }
    });
    int taken = 0;
    for (int i = 0; i < 300; ++i)
    {
        faders.SetFaderPosition(static_cast<UBYTE>(i % 20), static_cast<UBYTE>(i));
        (void)faders.GetFaderPosition(static_cast<UBYTE>((i + 3) % 20));
        leds.WriteLED(static_cast<UBYTE>(i % 104), 0x10, (i & 1) != 0);
        leds.SetMeterLEDs(static_cast<UBYTE>(i % 27), static_cast<UBYTE>(i % 12));
        (void)leds.ReadSwitch(static_cast<UBYTE>(i % 33), 0x01);
        const int delta = rotaries.TakeDelta(23);
        taken += delta;
        outstanding.fetch_sub(delta);
        display.SetText(static_cast<UBYTE>(i % 4), static_cast<UBYTE>(i % 3), (i & 1) ? "Left" : "Right");
        display.SetStatusIconBlink(static_cast<UBYTE>(i % 4), (i & 2) != 0);
        brightness.SetBrightness(static_cast<UBYTE>(i % 3), static_cast<UBYTE>(1 + i % 99));
        mProcessingBoard.PressSwitch(i % 33, 0x01);
        Tick();
    }
    stop.store(true);
    tick.join();
    // What was turned after the last exchange is still on the board; one more exchange brings it in.
    mProcessingManager->ServicePeriodicDrivers();
    taken += rotaries.TakeDelta(23);
    EXPECT_EQ(taken, turned.load());
    display.SetText(0, 0, "Done");
    mProcessingManager->ServicePeriodicDrivers();
    EXPECT_EQ(mProcessingBoard.Display(3).Line(0).left(4), QByteArray("Done"));
}
