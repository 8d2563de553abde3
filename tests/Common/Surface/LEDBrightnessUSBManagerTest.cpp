#include "Common/Surface/LEDBrightnessUSBManager.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/RecordingListener.h"
#include "kit/SurfaceBoardsFixture.h"

#include <gtest/gtest.h>

namespace
{
using LEDBrightnessUSBManagerTest = cSurfaceBoardsFixture;
}

TEST_F(LEDBrightnessUSBManagerTest, ValuesAreKeptSentAtStartAndOnlyWhenChanged)
{
    {
        cLEDBrightnessUSBManager brightness(mProcessingManager.get(), mMemory.get());
        for (int group = 0; group < 4; ++group)
        {
            EXPECT_EQ(mProcessingBoard.Brightness(group), 50);
        }
        cRecordingListener listener("Listener");
        const UWORD handle = Router()->FindObject("LED Brightness")->GetHandle();
        listener.Send(handle, 0x1000, {0, 0});
        listener.Send(handle, 0x1001, {0, 150});
        listener.Send(handle, 0x1003, {0, 30});
        Drain();
        // The entry is never due by itself: it sends when the table runs for another driver.
        mProcessingManager->USBStart();
        EXPECT_EQ(mProcessingBoard.Brightness(0), 1);
        EXPECT_EQ(mProcessingBoard.Brightness(1), 99);
        EXPECT_EQ(mProcessingBoard.Brightness(3), 70);
        // A new listener of 0x1003 reads back what was set.
        AddParameterLink("LED Brightness", 0x1003, "Listener", 0x1005, false, false, true);
        LinkAll();
        ASSERT_EQ(listener.Count(0x1005), 1);
        EXPECT_EQ(listener.WithMethod(0x1005)[0].GetUWORD(0), 30);

        const int frames = mProcessingBoard.BrightnessFrames();
        listener.Send(handle, 0x1003, {0, 30});
        Drain();
        mProcessingManager->USBStart();
        EXPECT_EQ(mProcessingBoard.BrightnessFrames(), frames);
        listener.Unregister();
    }
    // After a restart the kept values go out before any message.
    OpenMemory();
    const cLEDBrightnessUSBManager brightness(mProcessingManager.get(), mMemory.get());
    EXPECT_EQ(mProcessingBoard.Brightness(0), 1);
    EXPECT_EQ(mProcessingBoard.Brightness(2), 50);
    EXPECT_EQ(mProcessingBoard.Brightness(3), 70);
}
