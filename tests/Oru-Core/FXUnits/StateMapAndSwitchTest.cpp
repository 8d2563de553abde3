// The state maps of multi-position controls and the effect panels' touch switch: lookups in both directions, the
// maps made from an effect parameter's range, and the switch's touches, labels and pictures, alone and bound to a
// parameter through a continuous-control driver.

#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include "../Components/ComponentsTestSupport.h"

#include <QThread>

#include <cmath>
#include <thread>

namespace
{
// Value-initialising the struct zeroes the fields not set here, so a test depends only on the
// range and the format it passes. The log test overrides the default format with 7.
sIFXDSPParameterType Type(UWORD minimum, UWORD maximum, ULONG format = 4)
{
    sIFXDSPParameterType type{};
    type.mType = IFX_PARAM_NULL;
    type.mMinimum = minimum;
    type.mMaximum = maximum;
    type.mFormat = format;
    return type;
}

// A set of solid pictures, one colour per state, for painting tests.
class cColourSwitchImages : public cSwitchImages
{
public:
    // Fills every pairing of state and display state, so a painting test can tell from one pixel
    // which picture was drawn. The state sets the red part and the display state the green.
    explicit cColourSwitchImages(UBYTE states) : cSwitchImages(states)
    {
        SetSize(20, 20);
        for (UBYTE s = 0; s < states; ++s)
        {
            for (int d = 0; d < kDisplayStates; ++d)
            {
                QPixmap pixmap(20, 20);
                pixmap.fill(Colour(s, static_cast<eDisplayState>(d)));
                SetPixmap(s, static_cast<eDisplayState>(d), pixmap);
            }
        }
    }
    // Both products must stay within 255 to give a valid colour: a state index up to 6 gives red
    // 240, and a display state up to 2 gives green 200.
    static QColor Colour(UBYTE state, eDisplayState display) { return QColor(40 * state, 100 * display, 30); }
};

class StateMapTest : public ::testing::Test
{
};

// The default point (5, 5) lies inside the smallest switch used here, 20 by 20. Tests that need a
// release away from the switch pass their own point.
class UserControlSwitchTest : public cComponentsTest
{
protected:
    void Press(QWidget* widget, QPoint at = QPoint(5, 5)) { SendMouse(widget, QEvent::MouseButtonPress, at); }
    void Release(QWidget* widget, QPoint at = QPoint(5, 5)) { SendMouse(widget, QEvent::MouseButtonRelease, at); }
};
} // namespace

TEST_F(StateMapTest, APositionBelongsToTheStateAtOrBelowIt)
{
    // Without a parameter the three states spread evenly over 0 to 1, at 0, 0.5 and 1. Positions
    // outside that range clamp to the nearest end, and NaN, which compares false with everything,
    // is expected in the last state.
    const cStateMapable map(3);
    const struct
    {
        float mPosition;
        UBYTE mState;
    } cases[] = {{0.49f, 0}, {0.5f, 1}, {0.99f, 1}, {1.0f, 2}, {1.5f, 2}, {-0.2f, 0}, {0.0f, 0}, {NAN, 2}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(map.GetStateForValue(c.mPosition), c.mState) << c.mPosition;
    }
    // A map without states still answers 0.
    EXPECT_EQ(cStateMapable(0).GetStateForValue(0.7f), 0);
}

// State k of a map made from an offset-step parameter is the raw value minimum + 16 k: its value is k / steps,
// steps = (maximum - 0x8000) / 16 - (minimum - 0x8000) / 16.
TEST_F(StateMapTest, ALinearOffsetMapPutsEachStateOnOneStepOfSixteen)
{
    // The last state need not sit at 1. For 0x8010 to 0x8140 the offsets are 1 and 20 sixteens, so
    // 19 steps, and state 2 of three is at 2/19. The 0x7FC0 case starts below the centre: 0 - (-4)
    // gives 4 steps, and its fifth state does reach 1.
    const struct
    {
        UWORD mStates;
        UWORD mMinimum;
        UWORD mMaximum;
        int mSteps;
    } cases[] = {{2, 0x8000, 0x8040, 4}, {3, 0x8010, 0x8140, 19}, {6, 0x8000, 0x8080, 8}, {5, 0x7FC0, 0x8000, 4}};
    for (const auto& c : cases)
    {
        cStateMapable map(c.mStates);
        map.SetStateMapForLinearOffsetParam(Type(c.mMinimum, c.mMaximum));
        for (UWORD k = 0; k < c.mStates; ++k)
        {
            EXPECT_FLOAT_EQ(map.GetStateValue(k), static_cast<float>(k) / static_cast<float>(c.mSteps))
                << c.mMinimum << " state " << k;
            // The raw value a linear driver over the range makes of the state's position.
            const double raw = c.mMinimum + map.GetStateValue(k) * (c.mMaximum - c.mMinimum);
            // Rounding absorbs the float error of the stored value. For 0x8010 to 0x8140 state 1
            // gives 304 / 19 = 16 above the minimum.
            EXPECT_EQ(std::lround(raw), c.mMinimum + 16 * k);
        }
    }
    // A raw value beyond the last state shows the last state: 0x8060 of 0x8000 to 0x8080 is at 0.75.
    cStateMapable six(6);
    // Six states on eight steps end at 5/8 = 0.625, so the three raw values below, at 0.75, 0.875
    // and 1, all lie past the last state.
    six.SetStateMapForLinearOffsetParam(Type(0x8000, 0x8080));
    for (UWORD raw : {0x8060, 0x8070, 0x8080})
    {
        EXPECT_EQ(six.GetStateForValue(static_cast<float>(raw - 0x8000) / 0x80), 5) << raw;
    }
}

TEST_F(StateMapTest, AnotherFormatIsLoggedAndMappedAllTheSame)
{
    cStateMapable map(2);
    cLogCapture log;
    sIFXDSPParameterType type = Type(0x8000, 0x8040, 7);
    type.mType = IFX_PARAM_NULL;
    map.SetStateMapForLinearOffsetParam(type);
    // The message carries both the format and the type number. It is only a report: the range of
    // 0x40 still gives four steps, so state 1 lands at 0.25.
    EXPECT_EQ(log.Count("SetStateMapForParam cannot handle eIFXDSPParamFormat: 7  for eIFXDSPParamType: 0"), 1);
    EXPECT_FLOAT_EQ(map.GetStateValue(1), 0.25f);
    // No step at all: logged, and the map stays as it was.
    map.SetStateMapForLinearOffsetParam(Type(0x8000, 0x8008));
    // A range of 8 is less than one step of sixteen, so the division gives zero steps and there is
    // nothing to divide by. The 0.25 is left from the call before.
    EXPECT_FLOAT_EQ(map.GetStateValue(1), 0.25f);
}

TEST_F(UserControlSwitchTest, SetStateMovesThePositionAndSignalsOnlyChanges)
{
    cUserControlSwitch control(3, nullptr);
    int changes = 0;
    // The count is raised inside the emitting call, because the lambda has no receiver object to
    // queue for. It can therefore be read straight after each call.
    QObject::connect(&control, &cUserControlSwitch::StateChangedSignal, [&changes] { ++changes; });
    control.SetState(2);
    EXPECT_EQ(control.GetState(), 2);
    EXPECT_FLOAT_EQ(control.GetPosition(), 1.0f);
    control.SetState(2);
    EXPECT_EQ(changes, 1);
    cLogCapture log;
    // States count from 0, so 3 is the first value out of range for three states. It is refused,
    // not clamped, and state 2 stays.
    control.SetState(3);
    EXPECT_EQ(log.Count("SwitchValue out of range (3)"), 1);
    EXPECT_EQ(control.GetState(), 2);
    // A driver's position between two states shows the lower one, and a position in the same state is no change.
    control.StorePosition(0.49f);
    // Called on the switch's own thread, StorePosition takes effect before it returns, so no
    // events need to run first.
    EXPECT_EQ(control.GetState(), 0);
    control.StorePosition(0.3f);
    // Two changes in all: 0 to 2 by SetState and 2 to 0 by the position 0.49. The position 0.3 is
    // still in state 0.
    EXPECT_EQ(changes, 2);
    // Three advances go 0, 1, 2 and wrap round to 0.
    control.AdvanceState();
    control.AdvanceState();
    control.AdvanceState();
    EXPECT_EQ(control.GetState(), 0);
}

TEST_F(UserControlSwitchTest, TouchesAdvanceHoldOrWaitAsTheSwitchIsSet)
{
    cUserControlSwitch control(3, nullptr);
    control.resize(40, 40);
    int pressed = 0;
    QObject::connect(&control, &cUserControlSwitch::Pressed, [&pressed] { ++pressed; });
    int released = 0;
    QObject::connect(&control, &cUserControlSwitch::Released, [&released] { ++released; });
    Press(&control);
    EXPECT_EQ(control.GetState(), 1);
    Release(&control);
    EXPECT_EQ(control.GetState(), 1);

    // From the first state only.
    control.SetAdvanceFromFirstStateOnly(true);
    // The switch is in state 1, so this touch does not advance it, yet Pressed is still emitted
    // and counts towards the total below.
    Press(&control);
    Release(&control);
    EXPECT_EQ(control.GetState(), 1);
    control.SetAdvanceFromFirstStateOnly(false);

    // On release, and only near the switch.
    control.SetAdvanceOnPress(false);
    Press(&control);
    EXPECT_EQ(control.GetState(), 1);
    Release(&control);
    EXPECT_EQ(control.GetState(), 2);
    Press(&control);
    // The point is far outside the 40 by 40 switch, so the touch is dropped: no advance, and no
    // Released either.
    Release(&control, QPoint(100, 100));
    EXPECT_EQ(control.GetState(), 2);
    // Four presses were signalled whether or not they advanced the switch, but only three
    // releases, as the one far away does not count.
    EXPECT_EQ(pressed, 4);
    EXPECT_EQ(released, 3);

    // Right button and disabled: nothing.
    SendMouse(&control, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
    control.setEnabled(false);
    Press(&control);
    EXPECT_EQ(pressed, 4);
}

TEST_F(UserControlSwitchTest, AMomentarySwitchHoldsStateOneWhileTouched)
{
    cUserControlSwitch control(2, nullptr);
    control.resize(40, 40);
    control.SetMomentary(true);
    int changes = 0;
    QObject::connect(&control, &cUserControlSwitch::StateChangedSignal, [&changes] { ++changes; });
    int released = 0;
    QObject::connect(&control, &cUserControlSwitch::Released, [&released] { ++released; });
    Press(&control);
    EXPECT_EQ(control.GetState(), 1);
    // The switch must fall back to state 0 even when the finger has slid off, or it would stay
    // held. Released is not emitted for such a release, so the two changes are the only sign of
    // it.
    Release(&control, QPoint(200, 5));
    EXPECT_EQ(control.GetState(), 0);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(released, 0);

    // With a single state an advance wraps onto the same state, so a key reports its touch through
    // Pressed and never through a state change.
    cUserControlSwitch key(1, nullptr);
    key.resize(40, 40);
    int keyPressed = 0;
    QObject::connect(&key, &cUserControlSwitch::Pressed, [&keyPressed] { ++keyPressed; });
    int keyChanges = 0;
    QObject::connect(&key, &cUserControlSwitch::StateChangedSignal, [&keyChanges] { ++keyChanges; });
    Press(&key);
    Release(&key);
    EXPECT_EQ(keyPressed, 1);
    EXPECT_EQ(keyChanges, 0);
}

TEST_F(UserControlSwitchTest, TheLabelShowsTheStatesTextInItsStyle)
{
    cUserControlSwitch control(2, nullptr);
    control.resize(80, 30);
    const sTextStyle* white = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    const sTextStyle* black = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK);
    control.SetLabel(QStringLiteral("Hard Knee"), QStringLiteral("Soft Knee"), white, black);
    ASSERT_NE(control.GetLabel(), nullptr);
    EXPECT_EQ(control.GetLabel()->GetText(), QStringLiteral("Hard Knee"));
    // The label fills the 80 by 30 switch less a margin of 2 at each side and 1 at top and bottom.
    EXPECT_EQ(control.GetLabel()->geometry(), QRect(2, 1, 76, 28));
    control.SetState(1);
    EXPECT_EQ(control.GetLabel()->GetText(), QStringLiteral("Soft Knee"));
    EXPECT_EQ(control.GetLabel()->GetStyle()->mColour, black->mColour);
    // Without a disabled style a disabled switch hides its label.
    control.setEnabled(false);
    RunPostedEvents();
    // The switch is never shown in this test, so isVisible would be false in any case; isHidden
    // tells that the label itself was hidden.
    EXPECT_TRUE(control.GetLabel()->isHidden());

    cUserControlSwitch unlabelled(2, nullptr);
    cLogCapture log;
    // The call is logged but the text is not lost: after the change to state 1 the label exists
    // and reads it.
    unlabelled.SetLabelText(QStringLiteral("In"));
    EXPECT_EQ(log.Count("Call to SetLabelText() for unconstructed label!"), 1);
    unlabelled.SetState(1);
    EXPECT_EQ(unlabelled.GetLabel()->GetText(), QStringLiteral("In"));
}

TEST_F(UserControlSwitchTest, ItPaintsTheStatesPictureForTheTouchAndTheEnabledState)
{
    // Declared before the switch, which is given a pointer to it, so that the pictures are
    // destroyed after the switch.
    const cColourSwitchImages images(3);
    cUserControlSwitch control(&images, nullptr);
    control.resize(20, 20);
    EXPECT_EQ(control.GetNumberOfStates(), 3);
    control.SetState(2);
    EXPECT_EQ(Rendered(control).pixelColor(10, 10), cColourSwitchImages::Colour(2, cSwitchImages::UP));
    control.SetShowNextState(true);
    // The state after the last one is the first, so state 2 shows the picture of state 0.
    EXPECT_EQ(Rendered(control).pixelColor(10, 10), cColourSwitchImages::Colour(0, cSwitchImages::UP));
    control.SetShowNextState(false);
    // With advance on press left on, the touch would move the switch to state 0, and the pressed
    // picture of state 2 could not be checked.
    control.SetAdvanceOnPress(false);
    Press(&control);
    EXPECT_EQ(Rendered(control).pixelColor(10, 10), cColourSwitchImages::Colour(2, cSwitchImages::DOWN));
    Release(&control, QPoint(200, 200));
    control.setEnabled(false);
    EXPECT_EQ(Rendered(control).pixelColor(10, 10), cColourSwitchImages::Colour(2, cSwitchImages::DISABLED));
}

TEST_F(UserControlSwitchTest, AStateFromTheDispatchThreadIsSignalledOnTheSwitchsThread)
{
    cUserControlSwitch control(2, nullptr);
    QThread* signalled = nullptr;
    // The direct connection runs the lambda on whichever thread emits, so it records the emitter.
    // A queued one would run on the switch's thread whatever thread had emitted.
    QObject::connect(&control, &cUserControlSwitch::StateChangedSignal, &control,
                     [&signalled] { signalled = QThread::currentThread(); }, Qt::DirectConnection);
    std::thread driver([&control] { control.StorePosition(1.0f); });
    driver.join();
    // The driver thread has finished and nothing has been signalled: the change waits as a posted
    // event until this thread handles its events.
    EXPECT_EQ(signalled, nullptr);
    RunPostedEvents();
    EXPECT_EQ(signalled, control.thread());
}

namespace
{
class SwitchBindingTest : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mTarget = std::make_unique<cRecordingListener>("Switch Target");
    }
    void TearDown() override
    {
        {
            // The switch and the listener are destroyed under the registry lock, and the inner
            // block releases it before the base class takes the router down.
            cRegistryLocker lock;
            mControl.reset();
            mTarget.reset();
        }
        cRouterFixture::TearDown();
    }
    std::unique_ptr<cRecordingListener> mTarget;
    std::unique_ptr<cUserControlSwitch> mControl;
};
} // namespace

// A two-state switch on a parameter of 20 steps (0x8000 to 0x8140): state 1 is at 1/20 and sends minimum + 16.
TEST_F(SwitchBindingTest, AStateSendsTheRawValueOfItsStep)
{
    mControl = std::make_unique<cUserControlSwitch>(2, nullptr);
    mControl->SetStateMapForLinearOffsetParam(Type(0x8000, 0x8140));
    EXPECT_FLOAT_EQ(mControl->GetStateValue(1), 0.05f);
    // The driver has the same range as the state map. That is what turns position 0.05 into 0.05 *
    // 0x140 = 16 above the minimum.
    auto* wrapper = new cUserControlDriverWrapper(sKivCCFormat{}, mControl.get(), "Switch Driver", 0x8000, 0x8140,
                                                  0, nullptr, LINEAR);
    wrapper->LinkOneWay("Switch Target", PARAMETER_BASE, 0);
    LinkAll();
    Tick();
    // Drops whatever linking and the first tick delivered, so the last message found below comes
    // from SetState.
    mTarget->Clear();
    mControl->SetState(1);
    Tick();
    Drain();
    ASSERT_FALSE(mTarget->WithMethod(PARAMETER_BASE).empty());
    EXPECT_EQ(mTarget->WithMethod(PARAMETER_BASE).back().GetUWORD(0), 0x8000 + 16);
    // A raw value from the engine two steps up shows the last state of the two.
    wrapper->PostContinuousControllerValue(0x8020);
    // 0x8020 is at 2/20 = 0.1, past state 1 at 0.05, so the switch stays in its last state.
    Drain();
    EXPECT_EQ(mControl->GetState(), 1);
}
