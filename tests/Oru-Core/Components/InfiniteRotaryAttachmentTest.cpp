// An endless rotary attached to the console's real touch-and-turn control (on the simulated processing board)
// through the external-controller manager: turning the control turns the knob while it is attached.

#include "Oru-Core/Components/Controls/InfiniteDeltaDriverQObject.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Services/InfiniteRotaryControllerAttachment.h"

#include "Common/Surface/RotaryUSBDriver.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "ComponentsTestSupport.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/SurfaceBoardsFixture.h"

#include <memory>

namespace
{
constexpr int kTouchAndTurnSlot = 39;
constexpr UWORD kDegreesPerStep = 5;

// Joins the knob, its driver and the attachment to the simulated board. The knob receives the
// address of mImages and the attachment that of mManager, so both must outlive their users;
// mManager is therefore declared before mAttachment.
class InfiniteRotaryAttachmentTest : public cSurfaceBoardsFixture
{
protected:
    void SetUp() override
    {
        cSurfaceBoardsFixture::SetUp();
        mLEDs = std::make_unique<cSwitchLEDUSBDriver>(&mWide, mProcessingManager.get());
        mRotaries = std::make_unique<cRotaryUSBDriver>(&mWide, mProcessingManager.get(), mLEDs.get());
        mImages.mBaseImage = QImage(40, 40, QImage::Format_ARGB32);
        mImages.mBaseImage.fill(Qt::gray);
        mImages.mDegreesPerStep = kDegreesPerStep;
        // The query captures this fixture, so TearDown replaces it with an empty one before the
        // fixture goes away.
        cComponentManagers::SetExternalControllerQuery([this] { return mManager.HasExternalController(); });
        mKnob = new cInfiniteRotaryWidget(&mImages, true);
        // The registry lock is held while the driver is created and again while it is destroyed
        // with the knob.
        cRegistryLocker lock;
        mDriver = new cInfiniteDeltaDriverQObject(mKnob, "FX Rate Rotary", &mAttachment);
        LinkAll();
        Service();
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            delete mKnob; // its driver with it (nothing when a test deleted it)
        }
        cComponentManagers::SetExternalControllerQuery({});
        // The rotary driver was built with a pointer to the LED driver, so it is destroyed first.
        mRotaries.reset();
        mLEDs.reset();
        cSurfaceBoardsFixture::TearDown();
    }
    // Clicks the middle of the 40 x 40 knob, then links and services the boards so that the
    // requested attachment or release has taken effect when the call returns.
    void Press()
    {
        SendMouse(mKnob, QEvent::MouseButtonPress, QPoint(20, 20));
        SendMouse(mKnob, QEvent::MouseButtonRelease, QPoint(20, 20));
        LinkAll();
        Service();
    }
    // Turns the simulated control by signed detents and services the boards, so that the knob's
    // angle can be checked straight afterwards.
    void Turn(int detents)
    {
        mProcessingBoard.TurnRotary(kTouchAndTurnSlot, detents);
        Service(2);
    }

    std::unique_ptr<cSwitchLEDUSBDriver> mLEDs;
    std::unique_ptr<cRotaryUSBDriver> mRotaries;
    cExternalControllerManager mManager;
    cInfiniteRotaryControllerAttachment mAttachment{&mManager};
    sRotaryImageSet mImages;
    cInfiniteRotaryWidget* mKnob = nullptr;
    cInfiniteDeltaDriverQObject* mDriver = nullptr;
};
} // namespace

TEST_F(InfiniteRotaryAttachmentTest, APressAttachesTheKnobToTheTouchAndTurnControlAndAnotherReleasesIt)
{
    EXPECT_EQ(mKnob->objectName(), "FX Rate Rotary");
    EXPECT_TRUE(mKnob->DoesPressToggleConnection());
    EXPECT_EQ(mDriver->parent(), mKnob);
    Turn(2);
    EXPECT_EQ(mKnob->GetAngle(), 0) << "not attached yet";

    Press();
    ASSERT_TRUE(mKnob->IsAttachedToExternalControl());
    EXPECT_EQ(mManager.GetConnectedWidget(), mKnob);
    EXPECT_FALSE(mKnob->IsDragging()) << "the press only attached";
    Turn(3);
    Turn(-1);
    // Three detents forward and one back leave 2, which at 5 degrees per step is an angle of 10.
    EXPECT_EQ(mKnob->GetAngle(), (3 - 1) * kDegreesPerStep);

    Press();
    EXPECT_FALSE(mKnob->IsAttachedToExternalControl());
    EXPECT_EQ(mManager.GetConnectedWidget(), nullptr);
    Turn(4);
    // The 4 detents after the release are ignored, so the angle is still 10.
    EXPECT_EQ(mKnob->GetAngle(), 2 * kDegreesPerStep);
}

TEST_F(InfiniteRotaryAttachmentTest, BlockingOrDestroyingTheKnobReleasesTheControl)
{
    mKnob->RequestConnection();
    LinkAll();
    ASSERT_TRUE(mKnob->IsAttachedToExternalControl());
    mKnob->SetExternalControlBlocked(true);
    LinkAll();
    EXPECT_FALSE(mKnob->IsAttachedToExternalControl());
    EXPECT_EQ(mManager.GetConnectedWidget(), nullptr);

    mKnob->SetExternalControlBlocked(false);
    mKnob->RequestConnection();
    LinkAll();
    // The knob is attached again so that it is destroyed while the manager still refers to it.
    ASSERT_EQ(mManager.GetConnectedWidget(), mKnob);
    {
        cRegistryLocker lock;
        delete mKnob;
        // Cleared so that TearDown's delete does nothing. mDriver went with the knob and must not
        // be used after this.
        mKnob = nullptr;
    }
    EXPECT_EQ(mManager.GetConnectedWidget(), nullptr);
    EXPECT_EQ(Router()->FindObject("FX Rate Rotary"), nullptr);
}
