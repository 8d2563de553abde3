// The Setup pages on the whole console, made as the Setup screen makes them: a touched control of each page goes on
// the touch-and-turn encoder of the managers' holder the page was handed, whatever encoder the shell holds.

#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/Touches.h"

namespace
{
class SetupPagesEncoderTest : public cConsoleScreenFixture
{
protected:
    void TearDown() override
    {
        // The shell's encoder back to the holder's, before the stand-in goes.
        if (mHolder)
        {
            cFormShell::SetExternalControllerManager(mHolder->GetExternalControllerManager());
        }
        cConsoleScreenFixture::TearDown();
    }

    // Another encoder in the shell's install point while the pages are made.
    cExternalControllerManager mShellEncoder;
};

// Each page's control, touched, is on the holder's encoder and not on the shell's.
TEST_F(SetupPagesEncoderTest, ATouchedControlGoesOnTheHoldersEncoder)
{
    ASSERT_TRUE(StartConsole());
    cExternalControllerManager* encoder = mHolder->GetExternalControllerManager();
    ASSERT_NE(encoder, nullptr);
    cFormShell::SetExternalControllerManager(&mShellEncoder);
    const struct
    {
        eSetupPage mPage;
        const char* mControl;
    } kCases[] = {
        {SETUP_PAGE_DIMMER, "mTFTKnob"},           {SETUP_PAGE_DATE_TIME, "mHourField"},
        {SETUP_PAGE_MIDI, "mMIDIChannelValue"},    {SETUP_PAGE_PAFL, "mTrimValue"},
        {SETUP_PAGE_TALKBACK, "mTrimValue"},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.mControl);
        cFormBase* page = SetupPages::Row(c.mPage).mMake(mHolder);
        ASSERT_NE(page, nullptr);
        cFormHolder* shown = ShowForm(page);
        QWidget* control = nullptr;
        for (const cFormRows* rows : page->findChildren<cFormRows*>())
        {
            control = control ? control : rows->Widget(c.mControl);
        }
        ASSERT_NE(control, nullptr);
        Touches::Tap(control);
        Settle(2);
        EXPECT_EQ(encoder->GetConnectedWidget(), control);
        EXPECT_EQ(mShellEncoder.GetConnectedWidget(), nullptr);
        encoder->DisconnectCurrentWidget();
        delete shown;
        Settle();
    }
}
} // namespace
