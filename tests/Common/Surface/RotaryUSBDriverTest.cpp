/*
 * Follows turns of the surface's rotaries from the simulated board to the values that listeners
 * receive. Turn() puts detents on a board slot and services the surface, the rotary driver turns
 * them into steps of the selected function, and the ring LEDs show the position. Whether a turn
 * counts depends on its section being enabled, the surface being unlocked and the function being
 * selected. Listen() records a parameter on a numbered channel, and Words() reads that channel
 * back.
 */
#include "Common/Surface/MultiContinuousControllerDriver.h"
#include "Common/Surface/RotaryStep.h"
#include "Common/Surface/RotaryUSBDriver.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/RecordingListener.h"
#include "kit/SurfaceBoardsFixture.h"

#include <gtest/gtest.h>

namespace
{
class RotaryUSBDriverTest : public cSurfaceBoardsFixture
{
protected:
    // The rotary driver is given the LED driver, so that one is made first and, in TearDown(),
    // destroyed last. Linking comes after all three exist.
    void Make(const cOruSurfaceHardwareDiscoveryBase& model)
    {
        mLEDs = std::make_unique<cSwitchLEDUSBDriver>(&model, mProcessingManager.get());
        mRotaries = std::make_unique<cRotaryUSBDriver>(&model, mProcessingManager.get(), mLEDs.get());
        mListener = std::make_unique<cRecordingListener>("Listener", 64);
        LinkAll();
        Service();
    }
    void TearDown() override
    {
        mListener.reset();
        mRotaries.reset();
        mLEDs.reset();
        cSurfaceBoardsFixture::TearDown();
    }
    // Records a parameter of the named object on the listener's method 0x1000 + channel.
    void Listen(const char* name, UWORD method, int channel, bool unlink = false)
    {
        AddParameterLink(name, method, "Listener", static_cast<UWORD>(0x1000 + channel), false, unlink, false);
        LinkAll();
    }
    std::vector<UWORD> Words(int channel) const
    {
        std::vector<UWORD> words;
        for (const cKivNetMessage& m : mListener->WithMethod(static_cast<UWORD>(0x1000 + channel)))
        {
            // Single-byte parameters are widened, so flags and 16-bit values can be compared in
            // the same way.
            words.push_back(m.GetLength() >= 2 ? m.GetUWORD(0) : m.GetUBYTE(0));
        }
        return words;
    }
    void Turn(int slot, int detents)
    {
        mProcessingBoard.TurnRotary(slot, detents);
        Service();
    }
    void Select(const char* selector, UBYTE index)
    {
        // The index counts from 0. The named object must be registered, as its handle is taken
        // directly from the search result.
        mListener->Send(Router()->FindObject(selector)->GetHandle(), 0x1000, {index});
        Drain();
    }

    std::unique_ptr<cSwitchLEDUSBDriver> mLEDs;
    std::unique_ptr<cRotaryUSBDriver> mRotaries;
    std::unique_ptr<cRecordingListener> mListener;
};
} // namespace

TEST(SurfaceRotaryStep, AFullSweepTakesAboutEightyFiveDetents)
{
    for (const UWORD steps : {UWORD(14080), UWORD(74), UWORD(1), UWORD(65535), UWORD(30615), UWORD(6272)})
    {
        // S x 3 / 256 to the nearest integer, within 1 and 256.
        const double exact = steps * 3.0 / 256.0;
        // 14080 steps give 165, and 14080 / 165 is about 85 detents. 6272 gives 73.5, rounded up
        // to 74. The limits apply at the ends: 1 step gives 0, raised to 1, and 65535 gives 768,
        // cut to 256, so such a wide range needs more detents.
        const int expected = std::max(1, std::min(256, static_cast<int>(exact + 0.5)));
        EXPECT_EQ(SurfaceRotaryStep(steps), expected) << steps;
    }
    EXPECT_EQ(SurfaceRotaryStep(14080), 165);
}

TEST_F(RotaryUSBDriverTest, TurnsMoveAProcessingRotaryOnlyWhileItsSectionIsOn)
{
    Make(mCompact);
    Listen("Control Surface Preamp Gain Rotary", 0x1000, 0);
    // Disabled at start: turns are lost.
    Turn(20, 5);
    Service();
    EXPECT_TRUE(Words(0).empty());

    mRotaries->SetPreampRotaryEnabled(true);
    Turn(20, 10);
    Service();
    ASSERT_EQ(Words(0).size(), 1u);
    EXPECT_EQ(Words(0).back(), 0x8500 + 10 * 165);
    // The ring shows the position: 15 / 14080 x 1650 = 1 (truncated), bit 5 of byte 72.
    EXPECT_TRUE(mProcessingBoard.IsLEDLit(72, 0x20));

    // 127 detents of 165 are 20955, more than the whole range of 14080, so the value stops at its
    // maximum 0x8500 + 14080 = 0xBC00.
    Turn(20, 127);
    Turn(20, 127);
    Service();
    EXPECT_EQ(Words(0).back(), 0xBC00);
    EXPECT_TRUE(mProcessingBoard.IsLEDLit(71, 0x01)); // position 15 shows as 14

    // Turns made while the section is off are dropped, also across re-enabling.
    mRotaries->SetPreampRotaryEnabled(false);
    Service();
    EXPECT_FALSE(mProcessingBoard.IsLEDLit(71, 0x01));
    // Turned downwards because at the maximum an upward turn would change nothing. If these three
    // detents got through, the value would be 0xBC00 - 3 x 165 = 0xBA11.
    mProcessingBoard.TurnRotary(20, -3);
    // Services the periodic drivers alone, so the section is enabled again directly after the turn
    // was polled.
    mProcessingManager->ServicePeriodicDrivers();
    mRotaries->SetPreampRotaryEnabled(true);
    Service(2);
    EXPECT_EQ(Words(0).back(), 0xBC00);

    // A locked surface loses its turns.
    mRotaries->SetLocked(true);
    Turn(20, -4);
    // Unlocked before the check to show that the turns were dropped and not held back until now.
    mRotaries->SetLocked(false);
    Service(2);
    EXPECT_EQ(Words(0).back(), 0xBC00);
}

TEST_F(RotaryUSBDriverTest, AStripRotaryTurnsOnlyItsSelectedFunction)
{
    Make(mCompact);
    const int slot = cRotaryUSBDriver::kStripSlots[4];
    Listen("Control Surface Channel Rotary 05 - Child 02", 0x1000, 0);
    Listen("Control Surface Channel Rotary 05 - Child 03", 0x1000, 1);
    // Indices count from 0 and the children from 01, so index 1 selects Child 02 and index 2
    // selects Child 03.
    Select("Control Surface Encoder Function Switch Manager", 1);
    Turn(slot, 40);
    Service();
    ASSERT_FALSE(Words(0).empty());
    EXPECT_EQ(Words(0).back(), 40);
    EXPECT_TRUE(Words(1).empty());

    Select("Control Surface Encoder Function Switch Manager", 2);
    Turn(slot, 20);
    Turn(slot, -1);
    Service();
    EXPECT_EQ(Words(0).back(), 40);
    // Function 3 reports its value, and 0 at its minimum (minimum is off).
    const UWORD step3 = SurfaceRotaryStep(0x8A00 - 0x5800);
    ASSERT_FALSE(Words(1).empty());
    EXPECT_EQ(Words(1).back(), 0x5800 + 19 * step3);
    Turn(slot, -100);
    Service();
    // The turn stops at the minimum 0x5800, but 0 is what is reported there.
    EXPECT_EQ(Words(1).back(), 0);
    // This model has no strip rotary 20, and asking for one gives null.
    EXPECT_EQ(mRotaries->GetChannelRotary(20), nullptr);
}

TEST_F(RotaryUSBDriverTest, ADisabledWidthIsDarkAndTakesNoTurns)
{
    Make(mCompact);
    cMultiContinuousControllerDriver* lf = nullptr;
    ASSERT_NE(Router()->FindObject("Control Surface PEQ LF Freq Width Rotary"), nullptr);
    lf = static_cast<cMultiContinuousControllerDriver*>(
        Router()->FindObject("Control Surface PEQ LF Freq Width Rotary"));
    // Child 1 is the width. It has to be enabled, and then selected with the shift switch, before
    // turns of slot 32 reach it.
    lf->SetChildEnabled(1, true);
    Select("PEQ LF Shift Switch", 1);
    Turn(32, 10);
    Service();
    EXPECT_EQ(lf->GetChild(1)->GetStoredValue(), 10 * SurfaceRotaryStep(6272));
    mRotaries->SetPEQLFWidthEnabled(false);
    // A set bit is a dark LED, so bits 1 to 7 being set means that this part of the ring is out.
    EXPECT_EQ(mLEDs->GetLEDImage()[70] & 0xFE, 0xFE);
    Turn(32, 10);
    Service();
    // The value is still 10 x 74 = 740: disabling neither resets it nor lets the second turn add
    // to it.
    EXPECT_EQ(lf->GetChild(1)->GetStoredValue(), 10 * SurfaceRotaryStep(6272));
}

TEST_F(RotaryUSBDriverTest, TheTouchAndTurnRotaryReportsDeltasAndWhetherAnybodyListens)
{
    Make(mWide);
    EXPECT_NE(mRotaries->GetChannelRotary(27), nullptr);
    Listen("Control Surface TFT Rotary", 0x1005, 0);
    Listen("Control Surface TFT Rotary", 0x1004, 1);
    Service();
    // The listener of 0x1004 counts already.
    ASSERT_EQ(Words(0), std::vector<UWORD>{1});
    Turn(39, -3);
    Service();
    // The words are read as unsigned, so -3 arrives as 0xFFFD and needs the signed cast. It is the
    // movement itself, not a position.
    EXPECT_EQ(static_cast<SWORD>(Words(1).back()), -3);
    // Removes the link to 0x1004, its last listener here, which 0x1005 then reports as 0.
    Listen("Control Surface TFT Rotary", 0x1004, 1, true);
    Service(2);
    EXPECT_EQ(Words(0), (std::vector<UWORD>{1, 0}));
}
