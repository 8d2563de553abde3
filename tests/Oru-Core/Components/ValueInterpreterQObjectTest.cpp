/*
 * Checks an interpreter that turns a raw UWORD into a value text, a units text and a change
 * notice, and that carries a control's attachment requests to an external controller. Setting a
 * value, format or exponent only queues the work; the signals come out when RunPostedEvents runs
 * on the GUI thread. The text tests therefore make their changes, run the events and compare the
 * whole sequence that sReceivedTexts recorded. The last test runs no events, because attachment
 * requests take effect inside the call.
 */
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"

#include "ComponentsTestSupport.h"
#include "Oru-Core/Components/Binding/UserControl.h"

#include <QThread>

#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr UWORD kZeroDecibels = 0x8000;
// One decibel is 256 steps, so 384 steps above zero are 384 / 256 = 1.5 dB.
constexpr UWORD kPlusOneAndAHalf = kZeroDecibels + 384;
// Gives one decimal and a spaced unit: kPlusOneAndAHalf comes out as "1.5" and " dB".
const sKivCCFormat kDecibels{1, 1, 0};

// Everything an interpreter sends, in order, with a note of any text that arrived off the GUI thread.
struct sReceivedTexts
{
    std::vector<std::string> mEvents;
    int mOffGuiThread = 0;

    explicit sReceivedTexts(cKivCCValueInterpreterQObject& interpreter)
    {
        // A lambda connected without a context object runs in the thread that emits the signal.
        // Note can therefore tell from its own thread where the interpreter sent the text.
        QObject::connect(&interpreter, &cValueInterpreterQObject::ValueTextChanged,
                         [this](const QString& text) { Note("value " + text.toStdString()); });
        // No space is added after "units", so a leading space in the text itself stays visible: "
        // dB" is noted as "units dB", but "dB" as "unitsdB".
        QObject::connect(&interpreter, &cValueInterpreterQObject::UnitsTextChanged,
                         [this](const QString& text) { Note("units" + text.toStdString()); });
        QObject::connect(&interpreter, &cValueInterpreterQObject::ValueChanged, [this] { Note("changed"); });
    }
    void Note(const std::string& event)
    {
        mEvents.push_back(event);
        if (QThread::currentThread() != qApp->thread())
        {
            ++mOffGuiThread;
        }
    }
};

// A control whose press is a left-button press as the dragging controls make it.
class cPressableControl : public cUserControl
{
public:
    cPressableControl()
        : cUserControl(nullptr)
    {
    }
    void SetPosition(float position) override { StorePosition(position); }
    void StorePosition(float position) override { StorePositionValue(position); }
    // True when the press started a drag, false when it toggled the attachment.
    bool Press()
    {
        const bool dragging = BeginLeftButtonPress();
        // The press is ended whether it dragged or toggled, so that the next Press starts from a
        // released button.
        EndLeftButtonPress();
        return dragging;
    }
};

using ValueInterpreterObject = cComponentsTest;
} // namespace

TEST_F(ValueInterpreterObject, TextsSetFromTheDispatchThreadArriveOnTheGuiThread)
{
    cKivCCValueInterpreterQObject interpreter(kZeroDecibels, kDecibels, nullptr);
    sReceivedTexts received(interpreter);
    RunPostedEvents();
    EXPECT_TRUE(received.mEvents.empty()) << "nothing is sent before the first change";

    std::thread dispatch([&] {
        interpreter.SetValue(kPlusOneAndAHalf);
        // The repeat leaves no trace: three calls give two groups of three events, one for 1.5 and
        // one for 0, which reads as "-Inf".
        interpreter.SetValue(kPlusOneAndAHalf);
        interpreter.SetValue(0);
    });
    // Once joined, all three calls have surely been made, so the empty list below shows queueing
    // and not a slow thread.
    dispatch.join();
    EXPECT_TRUE(received.mEvents.empty()) << "the texts wait for the GUI thread";
    RunPostedEvents();
    EXPECT_EQ(received.mEvents, (std::vector<std::string>{"value 1.5", "units dB", "changed", "value -Inf",
                                                           "units dB", "changed"}));
    EXPECT_EQ(received.mOffGuiThread, 0);
    EXPECT_EQ(interpreter.GetValue(), 0);
}

TEST_F(ValueInterpreterObject, ARepeatedValueIsNotRequestedAgainButEveryChangeIsInterpretedInTurn)
{
    cKivCCValueInterpreterQObject interpreter(kZeroDecibels, kDecibels, nullptr);
    sReceivedTexts received(interpreter);
    int requests = 0;
    // This lambda counts during SetValue itself, so the requests can be checked before any posted
    // event has run.
    QObject::connect(&interpreter, &cKivCCValueInterpreterQObject::RequestInterpretedValue, [&] { ++requests; });
    interpreter.SetValue(kZeroDecibels); // the initial value: no request
    interpreter.SetValue(kPlusOneAndAHalf);
    interpreter.SetValue(kZeroDecibels);
    // A value is compared with the one just before it, not with those still waiting. This second
    // 1.5 therefore counts as a change, and the waiting requests are not merged into one.
    interpreter.SetValue(kPlusOneAndAHalf);
    EXPECT_EQ(requests, 3);
    RunPostedEvents();
    EXPECT_EQ(received.mEvents, (std::vector<std::string>{"value 1.5", "units dB", "changed", "value 0.0", "units dB",
                                                           "changed", "value 1.5", "units dB", "changed"}));

}

TEST_F(ValueInterpreterObject, FormatAndExponentChangesReinterpretOnlyWhenTheyDiffer)
{
    cKivCCValueInterpreterQObject interpreter(kPlusOneAndAHalf, {2, 1, 0}, nullptr);
    sReceivedTexts received(interpreter);
    interpreter.SetExponent(1.0);     // the exponent at construction
    interpreter.SetFormat({2, 1, 0}); // the same format
    RunPostedEvents();
    EXPECT_TRUE(received.mEvents.empty());

    // At 256 steps per decibel, -5120 is -20 dB, and 1.5 - 20 gives the -18.5 expected below.
    interpreter.SetExponent(-5120.0); // a 20 dB pad
    // Both changes are made before the events run, yet the first group still has the spaced unit.
    // Each request is interpreted with the settings of its own call.
    interpreter.SetFormat({2, 1, 1}); // compact units
    RunPostedEvents();
    EXPECT_EQ(received.mEvents, (std::vector<std::string>{"value -18.5", "units dB", "changed", "value -18.5",
                                                           "unitsdB", "changed"}));

    // Type 15 sends no texts, only the change notice.
    received.mEvents.clear();
    interpreter.SetFormat({15, 0, 0});
    interpreter.SetValue(kZeroDecibels);
    RunPostedEvents();
    EXPECT_EQ(received.mEvents, (std::vector<std::string>{"changed", "changed"}));
}

TEST_F(ValueInterpreterObject, AttachmentRequestsGoToTheManagerUnderTheDriversName)
{
    cPressableControl control;
    auto* interpreter = new cKivCCValueInterpreterQObject(0, kDecibels, &control);
    // Without a manager the requests do nothing and a press drags.
    emit control.ToggleConnection();
    emit control.ConnectionRequested();
    EXPECT_FALSE(control.IsConnected());
    EXPECT_TRUE(control.Press());

    cRecordingExternalController manager;
    // The controller is told the name, 0x1004 (4100 in decimal), 0 and the relative mode, which is
    // recorded as 1.
    interpreter->SetUserControl(&control, "Input 1 Gain Driver", &manager, 0x1004, 0,
                                cExternalControllerInterface::CONTROL_RELATIVE);
    EXPECT_FALSE(control.Press()) << "with an encoder a press toggles the attachment";
    EXPECT_TRUE(control.IsConnected());
    emit control.ConnectionRequested(); // already attached: nothing
    emit control.ToggleConnection();
    emit control.DisconnectionRequested(); // already released: nothing
    EXPECT_FALSE(control.IsConnected());
    // Deleted by hand while the manager still exists, because this is what makes the interpreter
    // send "forget". The manager is declared after the control and so would be gone before the
    // control is destroyed.
    delete interpreter;
    EXPECT_EQ(manager.mCalls,
              (std::vector<std::string>{"connect Input 1 Gain Driver 4100 0 1", "disconnect", "forget"}));
}
