// Touch controls beside the control surface, both on the whole engine with every board simulated: a motor fader
// moved on the motor board moves the touch-screen fader bound to the same "Input Mixer" level, which does not send
// it back; a DELTA knob attached through the external-controller manager to the surface's touch-and-turn control
// steps the input's delay as the control's detents arrive, by the small-range rule of units per step.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Processing/Delay.h"
#include "Common/Shared/FaderLaw.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "kit/EngineProbes.h"
#include "kit/SurfaceEngineFixture.h"

#include "../ComponentsTestSupport.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The fader's range as wire gains: -96 dB to +10 dB, the minimum meaning off.
constexpr UWORD kFaderMinimum = 0x2000;
constexpr UWORD kFaderMaximum = 0x8A00;
constexpr int kTouchAndTurnSlot = 39;
const sKivCCFormat kPlain{0, 0, 0};

class ControlsSurface : public cSurfaceEngineFixture
{
protected:
    void SetUp() override
    {
        cSurfaceEngineFixture::SetUp();
        cComponentManagers::SetExternalControllerQuery([this] { return mManager.HasExternalController(); });
    }
    void TearDown() override
    {
        mForm.reset();
        cComponentManagers::SetExternalControllerQuery({});
        cSurfaceEngineFixture::TearDown();
    }
    void Pass(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            Service();
            RunPostedEvents();
        }
    }
    // The delay line word of input 1: the delay in samples + 1.
    ULONG DelayWord() { return EngineProbes::InputDelayWord(*mEngine, *mBoard); }

    cExternalControllerManager mManager;
    std::unique_ptr<QWidget> mForm = std::make_unique<QWidget>();
};

TEST_F(ControlsSurface, AMotorFaderMovesTheBoundTouchFaderWhichDoesNotSendItBack)
{
    auto* fader = new cFaderWidget(mForm.get());
    fader->resize(40, 240);
    fader->SetTravelGeometry(40, 5, 10, 10);
    fader->UpdatePixmaps();
    auto* wrapper = new cUserControlDriverWrapper(kPlain, fader, "Touch Input 1 Fader", kFaderMinimum, kFaderMaximum,
                                                  1, nullptr, LINEAR);
    wrapper->Link("Input Mixer", cInputMixer::FADER_BASE + 0, 0);
    LinkAll(200);
    Pass(3);
    cRecordingListener sent("Touch Fader Listener", 8);
    sent.ListenTo(*wrapper->GetNetObject(), M_CONTINUOUS_CONTROLLER_VALUE);
    Drain();

    mMotorBoard.MoveFader(0, 196);
    Pass(3);
    const UWORD level = InputLevel(0);
    ASSERT_EQ(level, 0x8000) << "the motor fader's 196 is 0 dB";
    const double expected = static_cast<double>(level - kFaderMinimum) / (kFaderMaximum - kFaderMinimum);
    EXPECT_FLOAT_EQ(fader->GetPosition(), static_cast<float>(expected)) << "the touch fader follows the surface";

    sent.Clear();
    Pass(5);
    EXPECT_EQ(sent.Count(M_CONTINUOUS_CONTROLLER_VALUE), 0) << "and never sends the surface's level back";
    EXPECT_EQ(InputLevel(0), level);
    EXPECT_EQ(mMotorBoard.Position(0), 196);

    // The other way: a level the form sets on the touch fader moves the motor fader to the law's place for it.
    wrapper->PostContinuousControllerValue(0x7600);
    Pass(4);
    EXPECT_EQ(InputLevel(0), 0x7600);
    EXPECT_EQ(mMotorBoard.Position(0), FaderLaw::PositionOfGain(0x7600));
}

TEST_F(ControlsSurface, ADeltaKnobOnTheTouchAndTurnControlGathersUnitsPerStep)
{
    constexpr UWORD kRange = 60;
    auto* knob = new cRotaryWidget(mForm.get());
    knob->resize(40, 40);
    const std::string delay = ObjectName(OBJECT_INPUT_DELAY, 0);
    auto* wrapper =
        new cUserControlDriverWrapper(kPlain, knob, "Delay Knob", 0, kRange, 0, &mManager, DELTA);
    wrapper->Link(delay.c_str(), cDelay::P_DELAY, 0);
    LinkAll(200);
    Pass(2);
    mProcessingBoard.TurnRotary(kTouchAndTurnSlot, 4);
    Pass(3);
    EXPECT_EQ(EngineWord(delay.c_str(), cDelay::P_DELAY), 0) << "not attached yet";

    SendMouse(knob, QEvent::MouseButtonPress, QPoint(20, 20));
    SendMouse(knob, QEvent::MouseButtonRelease, QPoint(20, 20));
    LinkAll(200);
    Pass(2);
    ASSERT_TRUE(knob->IsConnected()) << "a press attaches the knob to the touch-and-turn control";
    EXPECT_EQ(mManager.GetConnectedWidget(), knob);

    // A range below 256 steps gathers the detents' units: 256 / range of them a step, at most 10.
    const int unitsPerStep = std::min(256 / kRange, 10);
    ASSERT_EQ(unitsPerStep, 4);
    int accumulator = 0;
    int value = 0;
    for (int detents : {1, 2, 1, 5, -3, -4, 7})
    {
        mProcessingBoard.TurnRotary(kTouchAndTurnSlot, detents);
        Pass(5);
        accumulator += detents;
        const int steps = accumulator >= 0 ? accumulator / unitsPerStep : -((-accumulator) / unitsPerStep);
        accumulator -= steps * unitsPerStep;
        value = std::clamp(value + steps, 0, static_cast<int>(kRange));
        ASSERT_EQ(EngineWord(delay.c_str(), cDelay::P_DELAY), value) << "after " << detents;
        EXPECT_EQ(DelayWord(), static_cast<ULONG>(value) + 1);
        EXPECT_FLOAT_EQ(knob->GetPosition(), static_cast<float>(value) / kRange);
    }
    EXPECT_EQ(value, 2);

    SendMouse(knob, QEvent::MouseButtonPress, QPoint(20, 20));
    SendMouse(knob, QEvent::MouseButtonRelease, QPoint(20, 20));
    LinkAll(200);
    EXPECT_FALSE(knob->IsConnected());
    mProcessingBoard.TurnRotary(kTouchAndTurnSlot, 8);
    Pass(3);
    EXPECT_EQ(EngineWord(delay.c_str(), cDelay::P_DELAY), value) << "detached, the control no longer reaches it";
}
} // namespace
