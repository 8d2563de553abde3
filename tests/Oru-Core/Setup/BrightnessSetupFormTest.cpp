// The brightness page on the whole engine with the surface's brightness object on a simulated surface processing
// board: knobs dragged with the mouse set the board's light groups within their limits, a change made elsewhere
// shows on a page made later, and opening the page directly hands the touch-and-turn control to the touch-screen knob.

#include "KivNet/Core/ContinuousController.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Setup/Control/BrightnessSetupForm.h"
#include "kit/FormBindings.h"
#include "kit/RecordingListener.h"
#include "kit/ScreensEngineFixture.h"
#include "kit/SurfaceBrightnessRig.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace
{
class BrightnessSetupFormTest : public cScreensEngineFixture
{
protected:
    void SetUp() override
    {
        cScreensEngineFixture::SetUp();
        mBrightness = std::make_unique<cSurfaceBrightnessRig>();
        ShowPage();
    }
    void TearDown() override
    {
        mPageWindow.reset();
        mBrightness.reset();
        cScreensEngineFixture::TearDown();
    }
    void ShowPage()
    {
        mPage = new cBrightnessSetupForm(mHolder);
        mPageWindow = std::make_unique<cFormWindow>();
        ShowOnGround(mPageWindow.get(), mPage);
        ASSERT_TRUE(Settle());
    }
    // A finger's drag on the knob by dy pixels (upward raises it): press, moves with the button held, release;
    // then the board is served.
    void Drag(QWidget* knob, int dy)
    {
        const QPoint centre = knob->rect().center();
        auto send = [knob](QEvent::Type type, const QPoint& at) {
            QMouseEvent event(type, at, knob->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(knob, &event);
        };
        send(QEvent::MouseButtonPress, centre);
        for (int step = 1; step <= 10; ++step)
        {
            send(QEvent::MouseMove, centre + QPoint(0, -dy * step / 10));
        }
        send(QEvent::MouseButtonRelease, centre + QPoint(0, -dy));
        Settle();
        Settle();
        mBrightness->Send();
    }
    UWORD ControllerValue(cUserControlDriverWrapper* driver) const
    {
        cRegistryLocker lock;
        return driver->GetContinuousDriver()->GetController()->GetValue();
    }

    std::unique_ptr<cSurfaceBrightnessRig> mBrightness;
    cBrightnessSetupForm* mPage = nullptr;
    std::unique_ptr<cFormWindow> mPageWindow;
};
} // namespace

// The knobs start at the stored 50; a long drag down stops the LED knob at 1 and the screen's at 5, a long drag up
// both at 99; the LED knob drives all three LED groups, the screen's knob group 3, which the board gets as 100
// minus the value.
TEST_F(BrightnessSetupFormTest, DraggedKnobsSetTheBoardsLightGroupsWithinTheirLimits)
{
    EXPECT_TRUE(FormBindings::Problems().empty()) << FormBindings::Problems().front();
    EXPECT_EQ(mPage->GetHelpTag(), "Brightness");
    EXPECT_EQ(ControllerValue(mPage->GetLEDLCDDriver()), 50);
    EXPECT_EQ(ControllerValue(mPage->GetTFTDriver()), 50);

    struct sCase
    {
        int mDrag;
        int mLED;
        int mScreen;
    };
    for (const sCase& c : {sCase{-600, 1, 5}, sCase{600, 99, 99}})
    {
        const int frames = mBrightness->Board().BrightnessFrames();
        Drag(mPage->GetLEDLCDKnob(), c.mDrag);
        Drag(mPage->GetTFTKnob(), c.mDrag);
        EXPECT_GT(mBrightness->Board().BrightnessFrames(), frames);
        for (int group = 0; group < 3; ++group)
        {
            EXPECT_EQ(mBrightness->Board().Brightness(group), c.mLED) << group;
        }
        EXPECT_EQ(mBrightness->Board().Brightness(3), 100 - c.mScreen);
        EXPECT_EQ(ControllerValue(mPage->GetTFTDriver()), c.mScreen);
    }
}

// A page made later shows what the surface keeps: the LED knob group 1's value, the screen's knob group 3's.
TEST_F(BrightnessSetupFormTest, ANewPageShowsTheKeptBrightness)
{
    mPageWindow.reset();
    cRecordingListener other("Other", 4);
    other.Send(mBrightness->Handle(), 0x1001, {0, 30});
    other.Send(mBrightness->Handle(), 0x1003, {0, 70});
    Drain();
    ShowPage();
    EXPECT_EQ(ControllerValue(mPage->GetLEDLCDDriver()), 30);
    EXPECT_EQ(ControllerValue(mPage->GetTFTDriver()), 70);
    EXPECT_NEAR(mPage->GetTFTKnob()->GetPosition(), (70.0f - 5.0f) / (99.0f - 5.0f), 0.02f);
    cRegistryLocker lock;
    other.Unregister();
}

TEST_F(BrightnessSetupFormTest, OpeningThePageDirectlyAttachesTheTouchAndTurnToTheScreensKnob)
{
    cExternalControllerManager* encoder = mHolder->GetExternalControllerManager();
    ASSERT_NE(encoder, nullptr);
    mPage->FocusTouchscreenBrightness();
    Settle();
    EXPECT_EQ(encoder->GetConnectedWidget(), mPage->GetTFTKnob());
    mPage->FocusTouchscreenBrightness();
    Settle();
    EXPECT_EQ(encoder->GetConnectedWidget(), mPage->GetTFTKnob()) << "asked again, it stays attached";
}
