// The endless rotary's drivers on the bus: the knob published as a continuous control with deltas (on the
// fixture's ticks and on a tick thread of its own), and deltas from the network turning the knob.

#include "Oru-Core/Components/Binding/InfiniteDeltaDriver.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryCCWithDeltaDriver.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"

#include "ComponentsTestSupport.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/LogCapture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <QApplication>

#include <atomic>
#include <memory>
#include <thread>

namespace
{
// Method numbers of the driver's parameters on the bus. The plain delta driver in the later tests
// receives its delta under the first of them, 0x1000.
constexpr UWORD kValue = 0x1000;
constexpr UWORD kTouched = 0x1001;
constexpr UWORD kRange = 0x1002;
constexpr UWORD kDelta = 0x1004;

// The value of the knob over one turn from the reference angle:
// minimum + trunc(step count x (((angle - reference + 360) mod 360) / 360) + 0.5).
UWORD TurnValue(int minimum, int steps, int angle, int reference)
{
    // The remainder of a negative number is negative in C++, so 360 is added once more and the
    // remainder taken again. Angle 20 with reference 41 gives 339, and a negative reference works
    // too: angle 51 with reference -57 gives 108.
    const int offset = ((angle - reference + 360) % 360 + 360) % 360;
    // Adding 0.5 before the cast rounds to the nearest step. With 255 steps and an offset of 90
    // degrees, 63.75 becomes 64.
    return static_cast<UWORD>(minimum + static_cast<int>(steps * (offset / 360.0) + 0.5));
}

// With one degree per step, a drag of n pixels turns the knob by n degrees, so the tests can read
// pixels as degrees.
sRotaryImageSet OneDegreePerStep()
{
    sRotaryImageSet set;
    set.mBaseImage = QImage(40, 40, QImage::Format_ARGB32);
    set.mBaseImage.fill(Qt::gray);
    set.mDegreesPerStep = 1;
    return set;
}

// Puts a knob, its driver and a recording listener on the router. Mouse events turn the knob,
// ticks make the driver publish, and the listener both records those messages and sends its own
// back to the driver.
class InfiniteRotaryDriverTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mKnob = std::make_unique<cInfiniteRotaryWidget>(&mImages, true);
        // A blocked knob does not ask for an attachment, so a press starts a drag.
        mKnob->SetExternalControlBlocked(true);
        cRegistryLocker lock;
        mDriver = new cInfiniteRotaryCCWithDeltaDriver(mKnob.get(), "TFT Rotary Simulator");
        mListener = new cRecordingListener("Rotary Listener");
    }
    // The driver and the listener are removed under the registry lock, and the driver goes before
    // the knob it was built on.
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            delete mDriver;
            delete mListener;
        }
        mKnob.reset();
        cRouterFixture::TearDown();
    }

    // Subscribes to the value, touched and delta methods, but not to the range. Call it before a
    // drag whose messages are to be checked.
    void Listen()
    {
        for (UWORD method : {kValue, kTouched, kDelta})
        {
            mListener->ListenTo(*mDriver->GetNetObject(), method);
        }
        Drain();
        Tick(); // the controller's first tick only records
    }
    // A drag of dx pixels to the right, with a tick while the knob is held.
    void Drag(int dx)
    {
        SendMouse(mKnob.get(), QEvent::MouseButtonPress, QPoint(20, 20));
        SendMouse(mKnob.get(), QEvent::MouseMove, QPoint(20 + dx, 20));
        // Without a tick before the release, the held state would be over before the driver could
        // publish it.
        Tick();
        SendMouse(mKnob.get(), QEvent::MouseButtonRelease, QPoint(20 + dx, 20));
    }
    UWORD LastWord(UWORD method) const
    {
        const std::vector<cKivNetMessage> messages = mListener->WithMethod(method);
        // 0xFFFF stands for no message; it lies outside the value ranges used here, but read as a
        // signed delta it would be -1.
        return messages.empty() ? 0xFFFF : messages.back().GetUWORD(0);
    }
    // Takes raw bytes, with the high byte of each word first, so {0, 51} is the value 51.
    void SendWords(UWORD method, std::vector<UBYTE> bytes)
    {
        mListener->Send(mDriver->GetNetObject()->GetHandle(), method, bytes);
        Drain();
    }

    sRotaryImageSet mImages = OneDegreePerStep();
    std::unique_ptr<cInfiniteRotaryWidget> mKnob;
    cInfiniteRotaryCCWithDeltaDriver* mDriver = nullptr;
    cRecordingListener* mListener = nullptr;
};
} // namespace

// Follows the knob's angle and the reference angle through a chain of drags. Each step starts from
// the angle the last one left, so adding or changing a drag shifts the numbers after it.
TEST_F(InfiniteRotaryDriverTest, OneTurnSpansTheRangeAndTheEndsHold)
{
    EXPECT_EQ(mDriver->GetController()->GetNumberOfParameters(), 5);
    EXPECT_EQ(mDriver->GetMinimum(), 0);
    EXPECT_EQ(mDriver->GetMaximum(), 255);
    Listen();

    Drag(90);
    EXPECT_EQ(LastWord(kValue), TurnValue(0, 255, 90, 0));
    ASSERT_EQ(mListener->Count(kTouched), 1);
    EXPECT_EQ(mListener->WithMethod(kTouched)[0].GetUBYTE(0), 1) << "held while dragging";
    Tick();
    EXPECT_EQ(static_cast<SWORD>(LastWord(kDelta)), 90) << "the delta taken follows on the next tick";
    EXPECT_EQ(mListener->WithMethod(kTouched).back().GetUBYTE(0), 0);

    // Past the maximum: 300 more degrees reach angle 30, whose turn value lies below the current one.
    ASSERT_LT(TurnValue(0, 255, 30, 0), TurnValue(0, 255, 90, 0));
    Drag(300);
    EXPECT_EQ(LastWord(kValue), 255);
    // The knob stands at 30 and the reference is set one degree ahead, at 31. That puts the knob
    // 359 degrees into the turn, just below its end, so the next move down lowers the value
    // without first having to undo the excess.
    EXPECT_EQ(mDriver->GetReferenceAngle(), 31);
    Drag(10);
    EXPECT_EQ(mDriver->GetCurrentValue(), 255) << "turning further up keeps the maximum";
    EXPECT_EQ(mDriver->GetReferenceAngle(), 41);
    Drag(-20);
    // Angle 20 with reference 41 is 339 degrees into the turn, which gives 240.
    EXPECT_EQ(LastWord(kValue), TurnValue(0, 255, 20, 41)) << "turning down leaves the maximum at once";

    // A value from the network aligns the reference; at the minimum, turning down keeps it there.
    SendWords(kValue, {0, 0});
    // The value 0 belongs to an offset of 0, so the reference moves to the knob's present angle,
    // 20. The knob itself does not turn.
    EXPECT_EQ(mDriver->GetReferenceAngle(), 20);
    Drag(-10);
    EXPECT_EQ(mDriver->GetCurrentValue(), 0);
    EXPECT_EQ(mDriver->GetReferenceAngle(), 10);
    Drag(5);
    // The offset is 15 - 10 = 5 degrees, which gives 3.54 and rounds to 4.
    EXPECT_EQ(LastWord(kValue), TurnValue(0, 255, 15, 10)) << "turning up from the minimum raises it at once";
    EXPECT_GT(TurnValue(0, 255, 15, 10), 0);

    SendWords(kValue, {0, 51});
    // 51 of 255 is a fifth of the turn, 72 degrees, so the reference becomes 15 - 72 = -57. It is
    // expected as it is, not brought into 0..359.
    const int reference = 15 - static_cast<int>(51.0 / 255 * 360);
    EXPECT_EQ(mDriver->GetReferenceAngle(), reference);
    Drag(36);
    // Angle 51 is 108 degrees past the reference, which gives 76.5 and rounds to 77.
    EXPECT_EQ(LastWord(kValue), TurnValue(0, 255, 51, reference));
}

TEST_F(InfiniteRotaryDriverTest, WithMinimumOffTheMinimumReadsZero)
{
    Listen();
    // Range 10..100, minimum is off.
    SendWords(kRange, {0, 10, 0, 100, 0xFF});
    EXPECT_TRUE(mDriver->IsMinimumOff());
    SendWords(kValue, {0, 0});
    EXPECT_EQ(mDriver->GetCurrentValue(), 10) << "0 from the network sets the minimum";
    EXPECT_EQ(mDriver->GetController()->GetValue(), 0) << "and the minimum reads 0";
    Drag(-5);
    EXPECT_EQ(mDriver->GetCurrentValue(), 10) << "turning down keeps the minimum";
    EXPECT_EQ(mDriver->GetReferenceAngle(), 355);
    EXPECT_EQ(mListener->Count(kValue), 0) << "the minimum still reads 0";
    Drag(36);
    // From 355, 36 degrees up pass zero and end at 31. The offset of 36 is a tenth of the turn, so
    // the value is 10 + 9 = 19.
    EXPECT_EQ(LastWord(kValue), TurnValue(10, 90, 31, 355));
}

// Drags on the test's thread while another thread posts ticks and drains messages, so values are
// taken from the knob while it is moving. Only the end state is checked, since the values
// published on the way depend on timing.
TEST_F(InfiniteRotaryDriverTest, DragsReachTheLinkedParameterFromATickThread)
{
    mDriver->LinkValueTo("Rotary Listener", kValue + 8, false, false);
    LinkAll();
    Tick();
    std::atomic<bool> done{false};
    std::thread ticks([&] {
        while (!done)
        {
            PostActionTick();
            DrainMessages(100000);
        }
    });
    SendMouse(mKnob.get(), QEvent::MouseButtonPress, QPoint(0, 0));
    for (int x = 1; x <= 100; ++x)
    {
        SendMouse(mKnob.get(), QEvent::MouseMove, QPoint(x, 0));
        QApplication::processEvents();
    }
    SendMouse(mKnob.get(), QEvent::MouseButtonRelease, QPoint(100, 0));
    // The tick thread must be stopped and joined before the test ticks by itself. The two ticks
    // that follow publish whatever the thread had not yet sent.
    done = true;
    ticks.join();
    Tick();
    Tick();
    EXPECT_EQ(mKnob->GetAngle(), 100);
    // 100 degrees of a turn over 255 steps give 70.83, which rounds to 71.
    EXPECT_EQ(LastWord(kValue + 8), TurnValue(0, 255, 100, 0));
}

TEST_F(InfiniteRotaryDriverTest, DeltasFromTheNetworkTurnTheKnobAndAreNotPassedOn)
{
    struct cKnobDriver : cInfiniteDeltaDriver
    {
        cKnobDriver(cInfiniteRotaryWidget* knob) : cInfiniteDeltaDriver("Knob Delta"), mKnob(knob) {}
        void DeltaReceived(SWORD delta) override { mKnob->ApplyDelta(delta); }
        cInfiniteRotaryWidget* mKnob;
    };
    std::unique_ptr<cKnobDriver> driver;
    {
        cRegistryLocker lock;
        driver = std::make_unique<cKnobDriver>(mKnob.get());
    }
    cNetObject* object = driver->GetNetObject();
    ASSERT_EQ(Router()->FindObject("Knob Delta"), object);
    EXPECT_EQ(object->GetNumberOfParameters(), 1);
    mListener->ListenTo(*object, kValue);
    Drain();
    mListener->Send(object->GetHandle(), kValue, {0xFF, 0xFD}); // -3
    mListener->Send(object->GetHandle(), kValue, {0x00, 0x05});
    Drain();
    // The deltas -3 and 5 take the knob from 0 to 357 and then, past zero, to 2.
    EXPECT_EQ(mKnob->GetAngle(), 2);
    EXPECT_EQ(mListener->Count(kValue), 0) << "a delta is neither stored nor passed on";

    cLogCapture log;
    // One byte is too short for a delta word, so the message is logged and dropped before it
    // reaches the knob.
    mListener->Send(object->GetHandle(), kValue, {0x01});
    Drain();
    EXPECT_EQ(mKnob->GetAngle(), 2);
    EXPECT_TRUE(log.Contains("Message too short: Method: 0x1000 Length: 1, needs 2"));
    cRegistryLocker lock;
    // The driver is reset by hand because the lock, declared after it, would already be released
    // when the driver's own destructor ran at the end of the test.
    driver.reset();
    EXPECT_EQ(Router()->FindObject("Knob Delta"), nullptr);
}

// Deltas arrive on a second thread while this one processes events and paints the shown knob. The
// sum of the deltas heard shows that none was lost or counted twice, which the angle alone could
// not, as it wraps.
TEST_F(InfiniteRotaryDriverTest, DeltasFromTheDispatchThreadTurnAShownKnob)
{
    struct cKnobDriver : cInfiniteDeltaDriver
    {
        cKnobDriver(cInfiniteRotaryWidget* knob) : cInfiniteDeltaDriver("Shown Knob Delta"), mKnob(knob) {}
        void DeltaReceived(SWORD delta) override { mKnob->ApplyDelta(delta); }
        cInfiniteRotaryWidget* mKnob;
    };
    struct cSum : cDeltaChangeListener
    {
        void DeltaChanged(cInfiniteRotaryWidget*, SWORD delta) override { mSum += delta; }
        int mSum = 0;
    } sum;
    mKnob->AddListener(&sum);
    mKnob->show();
    std::unique_ptr<cKnobDriver> driver;
    {
        cRegistryLocker lock;
        driver = std::make_unique<cKnobDriver>(mKnob.get());
    }
    const UWORD handle = driver->GetNetObject()->GetHandle();
    std::atomic<bool> done{false};
    std::thread dispatch([&] {
        for (int i = 0; i < 100; ++i)
        {
            mListener->Send(handle, kValue, {0x00, 0x07});
            DrainMessages(100000);
        }
        done = true;
    });
    while (!done)
    {
        QApplication::processEvents();
        (void)mKnob->grab(); // paints while the knob turns
    }
    dispatch.join();
    // Delivers what the dispatch thread left in the event queue before the results are read.
    RunPostedEvents();
    // 100 deltas of 7 make 700 degrees, which is one full turn and 340.
    EXPECT_EQ(mKnob->GetAngle(), 700 % 360);
    EXPECT_EQ(sum.mSum, 700);
    // The knob lives until TearDown but the listener ends with this test, so it has to be removed
    // here.
    mKnob->RemoveListener(&sum);
    cRegistryLocker lock;
    driver.reset();
}
