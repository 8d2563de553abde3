// Fuzz target: messages from any sender to the network object of every kind of touch-control driver (the
// continuous drivers LINEAR, DELTA and NON_LINEAR on value and pan widgets, an LED, an endless rotary as a
// continuous control and as a receiver of deltas, a three-state switch, an EQ type switch and a radio group), with
// action ticks, drags and controls deleted and made again between them: ranges, values, deltas, indexes, states
// and framework methods of any length and content.
//
// The input: a list of steps, each a byte choosing what happens (modulo 4): 0 a message (a driver byte, a method
// kind byte and value word as the shared message steps read them, kinds 1 and 2 a parameter 0x1000 + value
// modulo 8, then a length-counted data run), 1 an action tick, 2 a drag (a driver byte and a position byte, 0 to
// 255 over the range), 3 the driver's control deleted and made again (a driver byte).
//
// Besides the sanitizers, the run checks after every step that every continuous control's position lies in 0 to
// 1, that a non-linear driver's index lies in its table and its value within the table's span, that the switch's
// state and the radio group's selection are ones they have, and that a deleted control's driver object has left
// the registry.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/ControlBinding.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/InfiniteDeltaDriverQObject.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryCCWithDeltaDriver.h"
#include "Oru-Core/Components/Meters/LEDWidgetDriver.h"
#include "Oru-Core/Components/Binding/NonLinearContCntr.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"
#include "Oru-Core/Components/Controls/PanWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "kit/BoundControls.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <QApplication>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace
{
constexpr int kMaximumSteps = 64;
constexpr int kDrivers = 9;
const char* const kNames[kDrivers] = {"Fuzz Linear", "Fuzz Delta",  "Fuzz Table",   "Fuzz LED",  "Fuzz Rotary",
                                      "Fuzz Switch", "Fuzz EQ Type", "Fuzz Deltas", "Fuzz Radio"};
constexpr int kSwitchStates = 3;
const UWORD kValues[] = {3, 40, 41, 900, 0xFFF0};
const sNonLinearTable kTable{kValues, 4};
const sKivCCFormat kFormat{0, 1, 0};

// One control and its binding; the binding is a child of the control and goes with it.
struct sBound
{
    std::unique_ptr<QObject> control;
    cControlAttachment* binding = nullptr;
};

cSwitchWidget* ThreeStateSwitch()
{
    auto* button = new cSwitchWidget(nullptr);
    button->SetNumberOfStates(kSwitchStates);
    button->resize(40, 20);
    return button;
}

sBound Make(int which)
{
    sBound bound;
    switch (which)
    {
    case 0:
    case 2:
    {
        auto* widget = new cValueWidget(SharedTextStyle(TEXT_STYLE_ARIAL_12_WHITE), cValueWidget::LAYOUT_VALUE_BAR,
                                        nullptr);
        bound.control.reset(widget);
        auto* wrapper = which == 0
                            ? new cUserControlDriverWrapper(kFormat, widget, kNames[which], 10, 1000, 1, nullptr, LINEAR)
                            : new cUserControlDriverWrapper(kFormat, widget, kNames[which], &kTable, nullptr);
        widget->ConnectTextToDriver(wrapper->GetDriverQObject());
        bound.binding = wrapper;
        break;
    }
    case 1:
    {
        auto* pan = new cPanWidget(nullptr);
        pan->Setup();
        bound.control.reset(pan);
        bound.binding = new cUserControlDriverWrapper(kFormat, pan, kNames[which], 0, 74, 0, nullptr, DELTA);
        break;
    }
    case 3:
    {
        auto* led = new cLEDWidget(nullptr);
        bound.control.reset(led);
        auto* binding = new tDriverBinding<cLEDWidgetDriver>(led);
        binding->Bind([&] { return new cLEDWidgetDriver(led, kNames[which]); });
        bound.binding = binding;
        break;
    }
    case 5:
    case 6:
    {
        cSwitchWidget* button = ThreeStateSwitch();
        bound.control.reset(button);
        bound.binding = which == 5 ? new cSwitchControlDriverWrapper(button, kNames[which])
                                   : new cSwitchControlDriverWrapper(button, kNames[which], 0);
        return bound;
    }
    case 7:
    {
        auto* knob = new cInfiniteRotaryWidget(&TestKnobImages(), true);
        bound.control.reset(knob);
        bound.binding = BindInfiniteDeltaDriver(knob, kNames[which], nullptr);
        return bound;
    }
    case 8:
    {
        auto* group = new cThreeButtonRadioGroup;
        bound.control.reset(group);
        bound.binding = new cSwitchControlDriverWrapper(group, kNames[which]);
        return bound;
    }
    default:
    {
        auto* knob = new cInfiniteRotaryWidget(nullptr);
        bound.control.reset(knob);
        auto* binding = new tDriverBinding<cInfiniteRotaryCCWithDeltaDriver>(knob);
        binding->Bind([&] { return new cInfiniteRotaryCCWithDeltaDriver(knob, kNames[which]); });
        bound.binding = binding;
        break;
    }
    }
    static_cast<QWidget*>(bound.control.get())->resize(100, 40);
    return bound;
}

void Check(const std::array<sBound, kDrivers>& bound)
{
    for (int which : {0, 1, 2})
    {
        const float position = static_cast<cUserControl*>(bound[which].control.get())->GetPosition();
        if (!(position >= 0.0f && position <= 1.0f))
        {
            FuzzSupport::Fail("a control's position outside 0 ... 1");
        }
    }
    auto* wrapper = static_cast<cUserControlDriverWrapper*>(bound[2].binding);
    const cNonLinearContCntrDriver* table = wrapper->GetNonLinearDriver();
    if (table && (table->GetIndex() > kTable.LastIndex || table->GetValue() < kValues[0] ||
                  table->GetValue() > kValues[kTable.LastIndex]))
    {
        FuzzSupport::Fail("a non-linear driver outside its table");
    }
    for (int which : {5, 6})
    {
        if (static_cast<cSwitchWidget*>(bound[which].control.get())->GetCurrentState() >= kSwitchStates)
        {
            FuzzSupport::Fail("a switch in a state it does not have");
        }
    }
    const auto* group = static_cast<const cThreeButtonRadioGroup*>(bound[8].control.get());
    if (group->GetCurrentState() >= group->GetNumberOfButtons())
    {
        FuzzSupport::Fail("a radio group's selection outside its buttons");
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::WIDGETS | FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    {
        FuzzSupport::tLockedListener sender = FuzzSupport::MakeLockedListener("Fuzz Control Sender");
        std::array<sBound, kDrivers> bound;
        for (int i = 0; i < kDrivers; ++i)
        {
            bound[i] = Make(i);
        }
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            const UBYTE what = input.Byte() % 4;
            const int which = what == 1 ? 0 : input.Byte() % kDrivers;
            if (what == 0)
            {
                const cNetObject* object = bound[which].binding->GetNetObject();
                const UBYTE kind = input.Byte();
                const UWORD value = input.Word();
                const UWORD method = kind % 6 == 1 || kind % 6 == 2 ? static_cast<UWORD>(PARAMETER_BASE + value % 8)
                                                                    : FuzzSupport::SharedMethod(kind, value, object);
                FuzzSupport::SendAndDrain(*sender, object->GetHandle(), method, input.Counted());
            }
            else if (what == 1)
            {
                PostActionTick();
                FuzzSupport::Drain();
            }
            else if (what == 2)
            {
                const float position = input.Byte() / 255.0f;
                if (auto* control = qobject_cast<cUserControl*>(bound[which].control.get()))
                {
                    control->SetPosition(position);
                }
            }
            else
            {
                bound[which].control.reset();
                if (GetRegistryRouter()->FindObject(kNames[which]))
                {
                    FuzzSupport::Fail("a driver object outlived its control");
                }
                bound[which] = Make(which);
            }
            QApplication::sendPostedEvents();
            Check(bound);
        }
        for (sBound& b : bound)
        {
            b.control.reset();
        }
        sender.reset();
    }
    FuzzSupport::ForgetRun();
}
