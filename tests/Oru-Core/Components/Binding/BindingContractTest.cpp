// The rules every binding of a touch control shares, proved once for every driver kind: the driver's object
// carries the control's name; Link makes a two-way link on the driver's value with the target's value at once;
// a value from the target moves the control and is not sent back; a change on the control goes out on the
// tick; unlink stops both; LinkRange works where the kind has a range and is refused (logged) elsewhere; the
// driver's object leaves the registry before its control is freed.

#include "Oru-Core/Components/Binding/NonLinearContCntr.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Graphs/CompressorGraphDriver.h"
#include "Oru-Core/Components/Graphs/CompressorGraphWidget.h"
#include "Oru-Core/Components/Graphs/GateGraphDriver.h"
#include "Oru-Core/Components/Graphs/GateGraphWidget.h"
#include "Oru-Core/Components/Controls/ComboBoxSwitchDriverQObject.h"
#include "Oru-Core/Components/Controls/ComboBoxWidget.h"
#include "Oru-Core/Components/Controls/InfiniteDeltaDriverQObject.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryCCWithDeltaDriver.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Meters/LEDWidgetDriver.h"
#include "Oru-Core/Components/Lists/ListboxControlDriverWrapper.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Binding/SwitchControl.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "kit/BoundControls.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/WaitUntil.h"

#include "../ComponentsTestSupport.h"
#include "BindingTestSupport.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr UWORD kTargetParameter = 0x1006;
// The driver's own value parameter, the near end of the link; the number of listeners on it shows
// whether the link still exists.
constexpr UWORD kValue = PARAMETER_BASE + 0;

// A switch control that only keeps its state.
class cPlainSwitch : public cSwitchControlWidget
{
public:
    // No parent, so the test that creates the switch has to delete it.
    cPlainSwitch() : cSwitchControlWidget(nullptr) {}
    // Announces the end from the most derived destructor, while the SetState override is still in
    // place; once this destructor is done, a virtual call would reach the base class.
    ~cPlainSwitch() override { EmitAboutToBeDeleted(); }
    // Stores the state and does nothing else, so a change made here reaches the target through the
    // tick.
    void SetState(UBYTE state) override { mCurrentState.store(state); }
};

// One kind of binding: how it is made on its control, what a value from the target looks like on the control,
// and how the user changes the control (null for kinds that never send).
struct sKind
{
    // Becomes part of the driver's name, "Bound " plus this text, and marks the failures of this
    // kind in the test output.
    std::string name;
    // Makes the control and binds it under the given driver name.
    std::function<std::pair<QObject*, cControlAttachment*>(const char*)> bind;
    // Chooses the message that carries the target's value: a byte if true, a word if false.
    bool byteValue;
    // In the target's terms, which need not be those of the control: the EQ type switch receives 4
    // and shows state 2.
    UWORD fromTarget;
    // Also gets the attachment, for kinds whose value is read from the driver and not from the
    // control.
    std::function<bool(QObject*, cControlAttachment*)> shows;
    // Has to leave the control at another value than fromTarget did, or there would be no change
    // to send.
    std::function<void(QObject*)> touch;
    bool hasRange;
    // The text expected in the log when LinkRange is refused; empty for kinds that have a range.
    QString rangeError;
};

// Five entries with a last index of 4, so an entry's place divided by 4 is its position: 800 is
// entry 3 and shows as 0.75.
const UWORD kTable[] = {100, 200, 400, 800, 1600};
const sNonLinearTable kNonLinear{kTable, 4};
const sKivCCFormat kFormat{0, 0, 0};

// The cast is unchecked, so the caller must name the class the kind really created.
template <class tControl>
float PositionOf(QObject* widget)
{
    return static_cast<tControl*>(widget)->GetPosition();
}

// Describes the kinds without making any control; each call of bind creates a new control and its
// binding, and the caller deletes the control.
std::vector<sKind> Kinds()
{
    // The kind is captured by value because the returned function outlives this call. With a range
    // of 0 to 1000, the target's 250 lands at position 0.25.
    auto continuous = [](eUserControlDriverKind kind) {
        return [kind](const char* name) -> std::pair<QObject*, cControlAttachment*> {
            auto* control = new cPlainUserControl;
            return {control, new cUserControlDriverWrapper(kFormat, control, name, 0, 1000, 0, nullptr, kind)};
        };
    };
    auto atPosition = [](float expected) {
        return [expected](QObject* w, cControlAttachment*) { return SamePosition(PositionOf<cPlainUserControl>(w), expected); };
    };
    // 0.9 differs from both 0.25 and 0.75, the positions the target sets, so the drag is a real
    // change for each continuous kind.
    auto drag = [](QObject* w) { static_cast<cPlainUserControl*>(w)->SetPosition(0.9f); };
    // The rows are added before the driver is made. In the switch kind the value is the row index,
    // so 3 selects the fourth row; the delta kind treats the value as a position out of 65535.
    auto list = [](int kind) {
        return [kind](const char* name) -> std::pair<QObject*, cControlAttachment*> {
            auto* listbox = new cListboxWidget(nullptr);
            listbox->resize(200, 300);
            listbox->AddTextItems({"0", "1", "2", "3", "4", "5"});
            return {listbox, new cListboxControlDriverWrapper(listbox, name, nullptr, kind)};
        };
    };
    return {
        {"linear", continuous(LINEAR), false, 250, atPosition(0.25f), drag, true, {}},
        {"delta", continuous(DELTA), false, 250, atPosition(0.25f), drag, true, {}},
        {"non-linear",
         [](const char* name) -> std::pair<QObject*, cControlAttachment*> {
             auto* control = new cPlainUserControl;
             return {control, new cUserControlDriverWrapper(kFormat, control, name, &kNonLinear, nullptr)};
         },
         false, 800, atPosition(0.75f), drag, false, "LinkRange called for NON_LINEAR"},
        {"switch",
         [](const char* name) -> std::pair<QObject*, cControlAttachment*> {
             auto* control = new cPlainSwitch;
             return {control, new cSwitchControlDriverWrapper(control, name)};
         },
         true, 1, [](QObject* w, cControlAttachment*) { return static_cast<cPlainSwitch*>(w)->GetCurrentState() == 1; },
         [](QObject* w) { static_cast<cPlainSwitch*>(w)->SetState(2); }, false, "LinkRange called for Switch"},
        {"EQ type switch",
         [](const char* name) -> std::pair<QObject*, cControlAttachment*> {
             auto* control = new cPlainSwitch;
             // The extra argument gives this driver its own mapping between values and states: 4
             // from the target shows as state 2, where the plain switch above shows the value as
             // it came.
             return {control, new cSwitchControlDriverWrapper(control, name, 0)};
         },
         true, 4, [](QObject* w, cControlAttachment*) { return static_cast<cPlainSwitch*>(w)->GetCurrentState() == 2; },
         [](QObject* w) { static_cast<cPlainSwitch*>(w)->SetState(1); }, false, "LinkRange called for Switch"},
        {"list box switch", list(cListboxControlDriverWrapper::KIND_SWITCH), true, 3,
         [](QObject* w, cControlAttachment*) { return static_cast<cListboxWidget*>(w)->GetSelectedIndex() == 3; },
         [](QObject* w) { static_cast<cListboxWidget*>(w)->ClickRow(1); }, false, "LinkRange called for List box"},
        {"list box delta", list(cListboxControlDriverWrapper::KIND_DELTA), false, 0x8000,
         [](QObject* w, cControlAttachment*) { return SamePosition(PositionOf<cListboxWidget>(w), 0x8000 / 65535.0f); },
         [](QObject* w) { static_cast<cListboxWidget*>(w)->StorePosition(0.1f); }, true, {}},
        {"LED",
         [](const char* name) -> std::pair<QObject*, cControlAttachment*> {
             auto* led = new cLEDWidget(nullptr);
             auto* binding = new tDriverBinding<cLEDWidgetDriver>(led);
             // Bind takes a function that makes the driver, not a finished driver. The LED has no
             // touch function because it displays a value and never sends one.
             binding->Bind([&] { return new cLEDWidgetDriver(led, name); });
             return {led, binding};
         },
         true, 1, [](QObject* w, cControlAttachment*) { return static_cast<cLEDWidget*>(w)->GetState(); }, nullptr,
         false, "LinkRange called for Control"},
        {"endless rotary",
         [](const char* name) -> std::pair<QObject*, cControlAttachment*> {
             auto* knob = new cInfiniteRotaryWidget(nullptr);
             auto* binding = new tDriverBinding<cInfiniteRotaryCCWithDeltaDriver>(knob);
             binding->Bind([&] { return new cInfiniteRotaryCCWithDeltaDriver(knob, name); });
             return {knob, binding};
         },
         false, 300,
         [](QObject*, cControlAttachment* b) {
             // Read from the driver, which holds the clamped value: 300 becomes 255. The cast
             // cannot give null, since the binding was made as this type a few lines above.
             return dynamic_cast<tDriverBinding<cInfiniteRotaryCCWithDeltaDriver>*>(b)->GetDriver()->GetCurrentValue() ==
                    255; // clamped to its range
         },
         nullptr, true, {}}, // the knob's own tests drag it
        {"endless rotary deltas",
         [](const char* name) -> std::pair<QObject*, cControlAttachment*> {
             // For this kind the target's value is a number of steps and not a position: 3 leaves
             // the knob at angle 15.
             auto* knob = new cInfiniteRotaryWidget(&TestKnobImages(), true);
             return {knob, BindInfiniteDeltaDriver(knob, name, nullptr)};
         },
         false, 3, [](QObject* w, cControlAttachment*) { return static_cast<cInfiniteRotaryWidget*>(w)->GetAngle() == 15; },
         nullptr, false, "LinkRange called for Control"},
        {"combo box",
         [](const char* name) -> std::pair<QObject*, cControlAttachment*> {
             auto* combo = new cComboBoxWidget(nullptr);
             // The items come before the binding, so the indexes 2 and 3 used below exist when
             // values arrive.
             combo->addItems({"Sine", "White Noise", "Pink Noise", "Band Pass Noise"});
             return {combo, BindComboBox(combo, name, nullptr)};
         },
         true, 2, [](QObject* w, cControlAttachment*) { return static_cast<cComboBoxWidget*>(w)->currentIndex() == 2; },
         [](QObject* w) { static_cast<cComboBoxWidget*>(w)->setCurrentIndex(3); }, false,
         "LinkRange called for Control"},
        {"radio group",
         [](const char* name) -> std::pair<QObject*, cControlAttachment*> {
             auto* group = new cThreeButtonRadioGroup;
             return {group, new cSwitchControlDriverWrapper(group, name)};
         },
         true, 2,
         [](QObject* w, cControlAttachment*) { return static_cast<cThreeButtonRadioGroup*>(w)->GetCurrentState() == 2; },
         [](QObject* w) {
             // Goes through real mouse events on a child button, since the user changes the group
             // by its buttons. Button 1 differs from state 2, which the target has just set.
             cSwitchWidget* button = static_cast<cThreeButtonRadioGroup*>(w)->Button(1);
             SendMouse(button, QEvent::MouseButtonPress, QPoint(5, 5));
             SendMouse(button, QEvent::MouseButtonRelease, QPoint(5, 5));
         }, false, "LinkRange called for Switch"},
        {"compressor graph",
         [](const char* name) -> std::pair<QObject*, cControlAttachment*> {
             auto* graph = new cCompressorGraphWidget(nullptr);
             // Setup makes the binding inside the graph, so it is fetched as a child object; null
             // here would be caught by the first assertion of the test.
             graph->Setup(name);
             return {graph, graph->findChild<cControlBinding*>()};
         },
         true, 0, [](QObject* w, cControlAttachment*) { return static_cast<cCompressorGraphWidget*>(w)->GetDriver() != nullptr; },
         nullptr, false, "LinkRange called for Control"},
        {"gate graph",
         [](const char* name) -> std::pair<QObject*, cControlAttachment*> {
             auto* graph = new cGateGraphWidget(nullptr);
             graph->Setup(name);
             return {graph, graph->findChild<cControlBinding*>()};
         },
         true, 1, [](QObject* w, cControlAttachment*) { return static_cast<cGateGraphWidget*>(w)->GetDriver() != nullptr; },
         nullptr, false, "LinkRange called for Control"},
    };
}

// Adds a recording listener that plays the far end of each link.
class BindingContract : public cBindingRouterFixture
{
protected:
    void SetUp() override
    {
        cBindingRouterFixture::SetUp();
        // Made after the base SetUp, and under the name that the Link calls use to find it.
        mTarget = std::make_unique<cRecordingListener>("Target", 8);
    }
    void TearDown() override
    {
        {
            // The listener leaves the registry under its lock. The inner block releases the lock
            // before the base TearDown runs.
            cRegistryLocker lock;
            mTarget.reset();
        }
        cBindingRouterFixture::TearDown();
    }
    // A value changed elsewhere: the target tells its listeners.
    void TargetChanges(const sKind& kind, UWORD value)
    {
        if (kind.byteValue)
        {
            mTarget->InformByte(kTargetParameter, static_cast<UBYTE>(value));
        }
        else
        {
            mTarget->InformWord(kTargetParameter, value);
        }
        // The order matters: Drain lets the message reach the driver first, then RunPostedEvents
        // runs what was queued for the GUI thread.
        Drain();
        RunPostedEvents();
    }

    std::unique_ptr<cRecordingListener> mTarget;
};

TEST_F(BindingContract, EveryKindKeepsTheSharedRules)
{
    // All kinds share one target, so each round has to end with the control gone and the target's
    // record empty.
    for (const sKind& kind : Kinds())
    {
        SCOPED_TRACE(kind.name);
        const std::string name = "Bound " + kind.name;
        auto [control, binding] = kind.bind(name.c_str());
        // A failure here ends the whole test and not just this kind, because everything below uses
        // the binding.
        ASSERT_NE(binding, nullptr);
        ASSERT_NE(binding->GetNetObject(), nullptr);
        EXPECT_EQ(Router()->FindObject(name.c_str()), binding->GetNetObject());
        EXPECT_EQ(control->objectName().toStdString(), name);
        // This parentage is what makes deleting the control also delete its attachment, on which
        // the end of the round depends.
        EXPECT_EQ(binding->AttachmentObject()->parent(), control) << "the attachment is a child of its control";

        // The last argument is 0 to link and 1 to unlink, as the second call below shows.
        binding->Link("Target", kTargetParameter, 0);
        LinkAll();
        Tick();
        // Drops what arrived while the link was being made, so the counts below start at zero.
        mTarget->Clear();
        TargetChanges(kind, kind.fromTarget);
        Tick();
        // A second tick gives an echo that comes late the chance to show up before the count is
        // taken.
        Tick();
        EXPECT_TRUE(kind.shows(control, binding)) << "a value from the target moves the control";
        EXPECT_EQ(mTarget->Count(kTargetParameter), 0) << "and is not sent back";

        if (kind.touch)
        {
            kind.touch(control);
            // Runs events the control may have queued, so the tick afterwards finds the finished
            // change. Exactly one message must then go out, even if the touch was made of several
            // events.
            RunPostedEvents();
            Tick();
            EXPECT_EQ(mTarget->Count(kTargetParameter), 1) << "a change on the control goes out on the tick";
        }

        binding->Link("Target", kTargetParameter, 1);
        LinkAll();
        // Counted on the driver's side: with no listeners left on its value, later changes have
        // nobody to go to.
        EXPECT_EQ(binding->GetNetObject()->GetNumberOfInformListItems(kValue), 0) << "unlinked";

        {
            cLogCapture log;
            // Uses the next parameter, which no earlier link touched, so its listener count shows
            // the effect of LinkRange alone.
            binding->LinkRange("Target", kTargetParameter + 1, 0);
            LinkAll();
            if (kind.hasRange)
            {
                EXPECT_EQ(mTarget->GetNumberOfInformListItems(kTargetParameter + 1), 1);
            }
            else
            {
                EXPECT_TRUE(log.Contains(kind.rangeError.toStdString())) << kind.rangeError.toStdString();
                // The refusal must leave no trace: besides the log message, no listener may have
                // been added, even after LinkAll.
                EXPECT_EQ(mTarget->GetNumberOfInformListItems(kTargetParameter + 1), 0);
            }
        }

        // The control's Qt object announces its end before it deletes its children, the attachment among them.
        bool releasedWhileWhole = false;
        bool attachmentThen = false;
        // Qt emits destroyed from the QObject destructor, before the children are deleted. The
        // binding pointer is copied into the lambda since C++17 cannot capture a structured
        // binding directly, and it is compared with the live attachments without being
        // dereferenced.
        QObject::connect(control, &QObject::destroyed, [&, name = name, binding = binding] {
            // The driver must be out of the registry at a moment when its attachment still exists,
            // so it cannot have been the attachment's own destructor that removed it.
            releasedWhileWhole = Router()->FindObject(name.c_str()) == nullptr;
            const auto live = cControlAttachment::LiveAttachments();
            attachmentThen = std::find(live.begin(), live.end(), binding) != live.end();
        });
        delete control;
        EXPECT_TRUE(attachmentThen);
        EXPECT_TRUE(releasedWhileWhole) << "the driver went while the control was being deleted";
        EXPECT_EQ(Router()->FindObject(name.c_str()), nullptr);
        // One more tick with the driver gone, then the record is cleared for the next kind.
        Tick();
        mTarget->Clear();
    }
}

TEST_F(BindingContract, HandToGuiRunsQueuedAndIsDroppedWithTheBinding)
{
    auto* control = new cPlainUserControl;
    auto* binding = new cUserControlDriverWrapper(kFormat, control, "Handed", 0, 10, 0, nullptr, LINEAR);
    int runs = 0;
    binding->HandToGui([&] { ++runs; });
    // Checked before any posted event has run; a call executed on the spot would already have
    // counted 1.
    EXPECT_EQ(runs, 0) << "queued, never run inside the caller";
    RunPostedEvents();
    EXPECT_EQ(runs, 1);
    binding->HandToGui([&] { ++runs; });
    // The call is still queued when the control takes its binding along. It must be dropped, so
    // the count stays at 1.
    delete control;
    RunPostedEvents();
    EXPECT_EQ(runs, 1);
}

// Calls handed from the dispatch thread run on the GUI thread in the order handed, and each sees what that thread
// wrote before handing it over. They run before the thread is joined, so only the hand-over itself orders the
// thread's writes before the calls (the thread checker reports the hand-over of Qt's queue alone).
TEST_F(BindingContract, HandToGuiFromTheDispatchThreadCarriesWhatThatThreadWrote)
{
    auto* control = new cPlainUserControl;
    auto* binding = new cUserControlDriverWrapper(kFormat, control, "Handed", 0, 10, 0, nullptr, LINEAR);
    constexpr int kCalls = 20;
    // Plain ints without atomics or a lock: each slot is written once by the thread before the
    // call that reads it is handed over.
    std::vector<int> written(kCalls, 0);
    std::vector<int> seen;
    std::thread dispatch([&] {
        for (int i = 0; i < kCalls; ++i)
        {
            written[static_cast<size_t>(i)] = i + 1;
            // The index is captured by value because the loop moves on before the call runs. The
            // vectors are captured by reference and outlive the calls; seen is touched on the GUI
            // thread alone.
            binding->HandToGui([&seen, &written, i] { seen.push_back(written[static_cast<size_t>(i)]); });
        }
    });
    // Waits on the GUI thread, where the calls have to run, and does so before the join, which
    // would otherwise order the writes by itself.
    const bool ran = WaitUntil([&] { return seen.size() == static_cast<size_t>(kCalls); }, 10000);
    // Must come before the assertion: leaving the test with the thread still joinable would
    // terminate the program.
    dispatch.join();
    ASSERT_TRUE(ran) << seen.size() << " calls ran";
    std::vector<int> expected;
    for (int i = 0; i < kCalls; ++i)
    {
        expected.push_back(i + 1);
    }
    // Comparing whole vectors checks the order, the count and the values: 1 to 20, with no 0 from
    // a slot read too early.
    EXPECT_EQ(seen, expected);
    // Not before the join, since the thread calls the binding that goes with the control.
    delete control;
}
} // namespace
