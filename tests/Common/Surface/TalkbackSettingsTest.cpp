/*
 * Checks that the latching flag of the talkback settings is kept in memory and reaches the talk
 * switch. A message to 0x1000 turns the flag off, and a new settings object made after the memory
 * is opened again must still read it as off. Then the second of the two validity words is spoiled,
 * and latching must return.
 */
#include "Common/Surface/SurfaceMemory.h"
#include "Common/Surface/SwitchLEDObjects.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "Common/Surface/TalkbackSettings.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/RecordingListener.h"
#include "kit/SurfaceBoardsFixture.h"

#include <gtest/gtest.h>

namespace
{
using TalkbackSettingsTest = cSurfaceBoardsFixture;
}

TEST_F(TalkbackSettingsTest, TheLatchingFlagIsKeptAndAppliedToTheTalkKey)
{
    cSwitchLEDUSBDriver leds(&mCompact, mProcessingManager.get());
    {
        cTalkbackSettings talkback("Talkback Settings", leds.GetTalkSwitch(), mMemory.get());
        EXPECT_TRUE(talkback.IsLatching());
        EXPECT_TRUE(leds.GetTalkSwitch()->IsLatching());
        cRecordingListener listener("Listener");
        listener.Send(talkback.GetHandle(), 0x1000, {0});
        Drain();
        EXPECT_FALSE(leds.GetTalkSwitch()->IsLatching());
        listener.Unregister();
    }
    // The first settings object is already destroyed, so the false read below can only come from
    // memory.
    OpenMemory();
    {
        const cTalkbackSettings talkback("Talkback Settings", leds.GetTalkSwitch(), mMemory.get());
        EXPECT_FALSE(talkback.IsLatching());
    }
    // One bad validity word: back to latching, both words written again.
    UBYTE* second = mMemory->GetStartAddress() + 3;
    PutValidityWord(second, 0x1234);
    OpenMemory();
    const cTalkbackSettings talkback("Talkback Settings", leds.GetTalkSwitch(), mMemory.get());
    EXPECT_TRUE(talkback.IsLatching());
    EXPECT_EQ(GetValidityWord(mMemory->GetStartAddress() + 3), cTalkbackSettings::kSecondValidityWord);
}
