/*
 * Tests the small objects that tie a driver to the message bus: controller, encoder, switch, LED
 * and meter. The fake drivers keep their state in open members. A test either changes a member and
 * calls Tick, so that the object reads it and informs its listeners, or sends a message and looks
 * at what reached the driver. Links are made by queued messages too, so a test must Drain after
 * Link before it counts on them.
 */
#include "KivNet/Core/ContinuousController.h"
#include "KivNet/Core/LEDObject.h"
#include "KivNet/Core/MeterNet.h"
#include "KivNet/Core/SwitchObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "TestObjects.h"
#include "kit/LogCapture.h"
#include "kit/MessageBytes.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

namespace
{
using cLeafObjectsTest = cRouterFixture;

class cFakeFader : public cContinuousControllerDriver
{
public:
    cFakeFader(const char* name, UWORD minimum, UWORD maximum)
        : cContinuousControllerDriver(name, minimum, maximum, false, true)
    {
    }
    UBYTE IsTouched() override { return mTouched; }
    UWORD GetValue() override { return mValue; }
    void SetValue(UWORD value) override
    {
        mValue = value;
        ++mSets;
    }
    UWORD mValue = 0;
    UBYTE mTouched = 0;
    int mSets = 0;
};

class cFakeEncoder : public cContinuousControllerWithDeltaDriver
{
public:
    cFakeEncoder()
        : cContinuousControllerWithDeltaDriver("encoder", 0, 100, false, true)
    {
    }
    UBYTE IsTouched() override { return 0; }
    UWORD GetValue() override { return 0; }
    void SetValue(UWORD) override {}
    // Reading takes the delta away, so one movement is reported once, however many ticks follow.
    SWORD GetDelta() override
    {
        const SWORD delta = mPending;
        mPending = 0;
        return delta;
    }
    // Summed apart from mPending, so a delta that came in by message is not read back as a new
    // movement.
    void ApplyDelta(SWORD delta) override { mApplied += delta; }
    SWORD mPending = 0;
    int mApplied = 0;
};

class cFakeSwitch : public cSwitchBaseDriver
{
public:
    cFakeSwitch()
        : cSwitchBaseDriver("switch")
    {
    }
    UBYTE GetState() override { return mState; }
    void SetState(UBYTE state) override { mState = state; }
    UBYTE mState = 0;
};

class cFakeLED : public cLEDBaseDriver
{
public:
    cFakeLED()
        : cLEDBaseDriver("led")
    {
    }
    // Keeps every call in order, repeats included, so a test can also see a set that changed
    // nothing.
    void SetState(UBYTE state) override { mShown.push_back(state); }
    std::vector<UBYTE> mShown;
};

class cFakeMeter : public cMeterDisplayDriverBase
{
public:
    cFakeMeter(SWORD rise, SWORD fall)
        : cMeterDisplayDriverBase("meter", rise, fall)
    {
    }
    void ShowLevel(GAIN level) override { mShown.push_back(level); }
    std::vector<GAIN> mShown;
};

// Subscribes listener to one method of source, to be heard under listenerMethod. Mind the order in
// the call below: the listener's handle and method come before the source's method. With informNow
// the listener also gets the present state without waiting for a change.
void Link(cNetObject& source, UWORD method, cNetObject& listener, UWORD listenerMethod, bool informNow = false)
{
    SendListMessage(M_OBJECT_ADD_TO_INFORM_LIST, source.GetHandle(), 0, listener.GetHandle(), listenerMethod, method, false,
                    informNow);
}

} // namespace

TEST_F(cLeafObjectsTest, ControllerSendsTheLatestValueOncePerTickAndNothingOnTheFirst)
{
    cFakeFader fader("fader", 0, 1000);
    fader.mValue = 300;
    cRecordingListener listener("listener");
    Link(*fader.GetController(), M_CONTINUOUS_CONTROLLER_VALUE, listener, 0x1000);
    Link(*fader.GetController(), M_CONTINUOUS_CONTROLLER_TOUCHED, listener, 0x1001);
    Drain();
    // The first tick only takes 300 as the starting point and sends nothing.
    Tick();
    EXPECT_EQ(listener.Count(0x1000), 0);
    // The driver is polled, so 310 is overwritten before any tick can see it.
    fader.mValue = 310;
    fader.mValue = 320;
    fader.mTouched = 1;
    Tick();
    ASSERT_EQ(listener.Count(0x1000), 1);
    EXPECT_EQ(listener.WithMethod(0x1000)[0].GetUWORD(0), 320);
    ASSERT_EQ(listener.Count(0x1001), 1);
    EXPECT_EQ(listener.WithMethod(0x1001)[0].GetUBYTE(0), 1);
    // Nothing has moved since the last tick, so the count must stay at one.
    Tick();
    EXPECT_EQ(listener.Count(0x1000), 1);
}

TEST_F(cLeafObjectsTest, ControllerMessagesSetTheDriverAndPassOnToOthers)
{
    cLogCapture log;
    cFakeFader fader("fader", 0, 1000);
    cRecordingListener a("a"), b("b");
    Link(*fader.GetController(), M_CONTINUOUS_CONTROLLER_VALUE, a, 0x1000);
    Link(*fader.GetController(), M_CONTINUOUS_CONTROLLER_VALUE, b, 0x1000);
    Drain();
    // Here a is both sender and listener. It is not told of its own change, while b is.
    a.Send(fader.GetController()->GetHandle(), M_CONTINUOUS_CONTROLLER_VALUE, WordBytes(640));
    Drain();
    EXPECT_EQ(fader.mValue, 640);
    EXPECT_EQ(a.Count(0x1000), 0);
    EXPECT_EQ(b.Count(0x1000), 1);

    a.Send(fader.GetController()->GetHandle(), M_CONTINUOUS_CONTROLLER_TOUCHED, {1});
    Drain();
    EXPECT_EQ(log.Count("M_CONTINUOUS_CONTROLLER_TOUCHED - is read only"), 1);
    EXPECT_EQ(b.Count(0x1000), 1);

    // A range that excludes the value moves it to the nearer end; an inverted range changes nothing.
    a.Send(fader.GetController()->GetHandle(), M_CONTINUOUS_CONTROLLER_RANGE, {0, 0, 0x01, 0xF4, 0});
    Drain();
    EXPECT_EQ(fader.GetMaximum(), 500);
    EXPECT_EQ(fader.mValue, 500);
    // Lower end 50, upper end 10: the whole message is refused and the range stays 0 to 500.
    a.Send(fader.GetController()->GetHandle(), M_CONTINUOUS_CONTROLLER_RANGE, {0, 50, 0, 10, 0});
    Drain();
    EXPECT_EQ(fader.GetMaximum(), 500);
    EXPECT_EQ(log.Count("ControllerRangeUpper = 10, is lower than ControllerRangeLower = 50"), 1);
    // Two more bytes carry a new value. The range becomes 0 to 1000 (0x03E8), 0xFF turns
    // minimum-off on, and the value is set to 7.
    a.Send(fader.GetController()->GetHandle(), M_CONTINUOUS_CONTROLLER_RANGE, {0, 0, 0x03, 0xE8, 0xFF, 0x00, 0x07});
    Drain();
    EXPECT_EQ(fader.mValue, 7);
    EXPECT_TRUE(fader.IsMinimumOff());
}

TEST_F(cLeafObjectsTest, PostedValuesAreClampedAndNewListenersSyncUp)
{
    cLogCapture log;
    cFakeFader fader("fader", 0, 100);
    fader.PostValue(200);
    Drain();
    EXPECT_EQ(log.Count("PostContinuousControllerValue provided out of range value. Min:0, Max:100, Val:200"), 1);
    EXPECT_EQ(fader.mValue, 100);

    // 5 fits the old range of 0 to 100 but not the new one, so the value must be clamped against
    // the new range and ends at 10.
    fader.PostRangeAndValue(10, 20, 5);
    Drain();
    EXPECT_EQ(fader.GetMinimum(), 10);
    EXPECT_EQ(fader.mValue, 10);

    cRecordingListener listener("listener");
    Link(*fader.GetController(), M_CONTINUOUS_CONTROLLER_RANGE, listener, 0x1005, true);
    Drain();
    ASSERT_EQ(listener.Count(0x1005), 1);
    const cKivNetMessage range = listener.WithMethod(0x1005)[0];
    // Two words and the flag byte; the two bytes for a value are not sent here.
    EXPECT_EQ(range.GetLength(), 5);
    EXPECT_EQ(range.GetUWORD(0), 10);
    EXPECT_EQ(range.GetUWORD(2), 20);
}

TEST_F(cLeafObjectsTest, EncoderDeltasTravelOnTheFifthParameter)
{
    cFakeEncoder encoder;
    cRecordingListener listener("listener");
    Link(*encoder.GetController(), M_CONTINUOUS_CONTROLLER_DELTA, listener, 0x1000);
    Drain();
    encoder.mPending = -3;
    Tick();
    ASSERT_EQ(listener.Count(0x1000), 1);
    EXPECT_EQ(listener.WithMethod(0x1000)[0].GetSWORD(0), -3);
    // The cast keeps the bits: -5 travels as 0xFFFB and is read back as a signed word.
    listener.Send(encoder.GetController()->GetHandle(), M_CONTINUOUS_CONTROLLER_DELTA, WordBytes(static_cast<UWORD>(-5)));
    Drain();
    EXPECT_EQ(encoder.mApplied, -5);
}

TEST_F(cLeafObjectsTest, SwitchFollowsItsDriverAndSyncsNewListeners)
{
    cFakeSwitch button;
    button.mState = 1;
    cRecordingListener listener("listener");
    // A listener added before the first tick still gets the driver's current state.
    Link(*button.GetSwitchObject(), PARAMETER_BASE, listener, 0x1003, true);
    Drain();
    ASSERT_EQ(listener.Count(0x1003), 1);
    EXPECT_EQ(listener.WithMethod(0x1003)[0].GetUBYTE(0), 1);
    // The driver is still at 1, which the listener has already heard, so this tick adds no
    // message.
    Tick();
    EXPECT_EQ(listener.Count(0x1003), 1);
    button.mState = 0;
    Tick();
    EXPECT_EQ(listener.Count(0x1003), 2);
    listener.Send(button.GetSwitchObject()->GetHandle(), PARAMETER_BASE, {1});
    Drain();
    EXPECT_EQ(button.mState, 1);
    EXPECT_EQ(listener.Count(0x1003), 2); // not echoed to the sender
}

TEST_F(cLeafObjectsTest, LedPassesOnOnlyChangesButAlwaysSetsTheDriver)
{
    cFakeLED led;
    cRecordingListener sender("sender"), other("other");
    Link(*led.GetLEDObject(), PARAMETER_BASE, other, 0x1000);
    Drain();
    sender.Send(led.GetLEDObject()->GetHandle(), PARAMETER_BASE, {1});
    sender.Send(led.GetLEDObject()->GetHandle(), PARAMETER_BASE, {1});
    Drain();
    // Both messages reach the driver, but the second changes nothing, so the other listener hears
    // only the first.
    EXPECT_EQ(led.mShown, (std::vector<UBYTE>{1, 1}));
    EXPECT_EQ(other.Count(0x1000), 1);
}

TEST_F(cLeafObjectsTest, MeterMovesOneStepPerReadingUnlessToldToJump)
{
    cFakeMeter slow(512, -256);
    cRecordingListener feeder("feeder");
    const UWORD meter = slow.GetNetObject()->GetHandle();
    // The meter starts at -32767. Two rise steps of 512 towards 0 give -32255 and -31743; the
    // third message has its last byte set and shows 0 at once.
    feeder.Send(meter, PARAMETER_BASE, {0, 0, 0});
    feeder.Send(meter, PARAMETER_BASE, {0, 0, 0});
    feeder.Send(meter, PARAMETER_BASE, {0, 0, 1});
    feeder.Send(meter, PARAMETER_BASE, {0xFF, 0x00, 0}); // -256 from 0: one fall step
    feeder.Send(meter, PARAMETER_BASE, {0xF0, 0x00, 0}); // -4096: one more step
    Drain();
    EXPECT_EQ(slow.mShown, (std::vector<GAIN>{-32255, -31743, 0, -256, -512}));
}

TEST_F(cLeafObjectsTest, MeterWithInstantStepsFollowsAtOnce)
{
    // Steps this large are not simply added. From -32767 a rise of 32767 would only reach 0, yet
    // 512 is shown at once. Likewise 0x8001 is -32767, and a plain fall from 512 would stop at
    // -32255.
    cFakeMeter fast(0x7FFF, -32767);
    cRecordingListener feeder("feeder");
    const UWORD meter = fast.GetNetObject()->GetHandle();
    feeder.Send(meter, PARAMETER_BASE, {0x02, 0x00, 0});
    feeder.Send(meter, PARAMETER_BASE, {0x80, 0x01, 0});
    Drain();
    EXPECT_EQ(fast.mShown, (std::vector<GAIN>{512, -32767}));
}
