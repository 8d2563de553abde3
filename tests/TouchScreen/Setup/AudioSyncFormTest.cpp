// The audio sync page on the whole console with a Pallo card in the slot: the clock source chosen by touch
// reaches the engine's clock source selector and the clock code the DSP board receives, a source set elsewhere
// moves the list, the LED follows the board's PLL lock pin, and a user without "Audio Settings" finds the page
// covered.

#include "Common/Audio/IO/ClockSourceSelector.h"
#include "Common/Audio/IO/PLLStatusDriver.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/TouchScreen/Forms/UnitStatus.h"
#include "Oru-Core/TouchScreen/Setup/Audio/AudioSyncForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/DropDowns.h"
#include "kit/FormBindings.h"
#include "kit/RecordingListener.h"

namespace
{
constexpr UBYTE kPalloIdentity = 3;
// The clock code the board is sent for the option card's clock when a Pallo card is fitted.
constexpr UBYTE kPalloClockCode = 3;

class AudioSyncFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        mBoard->SetOptionCard(kPalloIdentity);
        ASSERT_TRUE(StartConsole());
        mSelector = dynamic_cast<cClockSourceSelector*>(
            Router()->FindObject((UnitObjectPrefix() + "Audio Clock Source").constData()));
        ASSERT_NE(mSelector, nullptr);
        mForm = dynamic_cast<cAudioSyncForm*>(SetupPages::Row(SETUP_PAGE_AUDIO_SYNC).mMake(Managers()));
        ASSERT_NE(mForm, nullptr);
        ShowForm(mForm);
        LinkAll(200);
        Settle();
    }

    cClockSourceSelector* mSelector = nullptr;
    cAudioSyncForm* mForm = nullptr;
};
} // namespace

TEST_F(AudioSyncFormTest, TheSourceChosenReachesTheBoardAndASourceSetElsewhereMovesTheList)
{
    cListSelectionWidget* list = mForm->GetClockSourceList();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetSelectedItemText(), "Internal");
    EXPECT_EQ(mSelector->GetSource(), 0u);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());

    DropDowns::Pick(list, 1, [this] { Settle(4); });
    EXPECT_EQ(list->GetSelectedItemText(), "Slave Option Card");
    ASSERT_TRUE(SettleUntil([&] { return mSelector->GetSource() == 1u; }));
    ASSERT_TRUE(SettleUntil([&] { return !mBoard->ClockCodes().empty() && mBoard->ClockCodes().back() == kPalloClockCode; }));

    // A show recall or another unit puts the console back on its own clock.
    cRecordingListener other("Another Unit");
    other.Send(mSelector->GetHandle(), 0x1000, {0});
    EXPECT_TRUE(SettleUntil([&] { return list->GetSelectedItemText() == "Internal"; }));
    EXPECT_TRUE(SettleUntil([&] { return mBoard->ClockCodes().back() == 0; }));
}

TEST_F(AudioSyncFormTest, TheLEDFollowsThePLLLock)
{
    cLEDWidget* led = mForm->GetLockLED();
    for (bool locked : {true, false, true})
    {
        mBoard->SetPortPin(cPLLStatusDriver::kPinLock, locked);
        EXPECT_TRUE(SettleUntil([&] { return led->GetState() == locked; })) << locked;
    }
}

TEST_F(AudioSyncFormTest, AUserWithoutAudioSettingsFindsThePageCovered)
{
    EXPECT_FALSE(mForm->GetBlocker()->IsBlockingActive());
    ASSERT_TRUE(LogInWithout(static_cast<eUserPermissions>(0)));
    EXPECT_TRUE(mForm->GetBlocker()->IsBlockingActive());
}
