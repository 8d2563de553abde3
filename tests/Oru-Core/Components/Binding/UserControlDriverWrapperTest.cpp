// The continuous-control wrapper: one attachment that is its control's interpreter, one-way links, posted values and
// ranges, the texts of its interpreter, the touch-and-turn attachment and the refusals of the non-linear kind.

#include "Oru-Core/Components/Binding/NonLinearContCntr.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include "../ComponentsTestSupport.h"
#include "BindingTestSupport.h"

#include <memory>

namespace
{
// Puts continuous-control wrappers on plain controls and checks what passes between a control's
// position, the wrapper's router object and a recording listener named Target. Positions run from
// 0 to 1 and are scaled to the wrapper's range before they are sent. Changes need a Tick or a
// Drain to get through, and texts need the GUI thread's posted events as well. A recording manager
// takes the place of the external controller, so attachments can be compared as strings. The
// wrappers are children of their controls and are deleted with them.
constexpr UWORD kValue = PARAMETER_BASE + 0;
const sKivCCFormat kPlain{0, 0, 0};

class UserControlDriverWrapper : public cBindingRouterFixture
{
protected:
    void SetUp() override
    {
        cBindingRouterFixture::SetUp();
        mTarget = std::make_unique<cRecordingListener>("Target", 8);
    }
    void TearDown() override
    {
        // The control goes first and takes its wrapper along, so the wrapper's link to Target ends
        // while Target still exists. Target itself is then destroyed under the registry lock.
        mControl.reset();
        {
            cRegistryLocker lock;
            mTarget.reset();
        }
        cBindingRouterFixture::TearDown();
    }
    UWORD LastSent(UWORD method) const
    {
        const auto got = mTarget->WithMethod(method);
        // 0xFFFF means that nothing with this method has arrived. It lies outside the values these
        // tests expect, so a missing message fails the comparison.
        return got.empty() ? 0xFFFF : got.back().GetUWORD(0);
    }

    std::unique_ptr<cPlainUserControl> mControl = std::make_unique<cPlainUserControl>();
    std::unique_ptr<cRecordingListener> mTarget;
};

TEST_F(UserControlDriverWrapper, OneWayLinkSendsTheControlAndIgnoresTheTarget)
{
    auto* wrapper = new cUserControlDriverWrapper(kPlain, mControl.get(), "Send Level", 0, 100, 0, nullptr, LINEAR);
    // The position is stored and ticked before the link is made, so the 30 that arrives (0.3 x
    // 100) comes from linking and not from a later movement.
    mControl->StorePosition(0.3f);
    Tick();
    wrapper->LinkOneWay("Target", 0x1002, 0);
    LinkAll();
    Drain();
    EXPECT_EQ(LastSent(0x1002), 30) << "the target takes the control's value at once";
    // Target reports 80, which would be position 0.8 if the link worked both ways.
    mTarget->InformWord(0x1002, 80);
    Drain();
    EXPECT_EQ(mControl->GetPosition(), 0.3f) << "the control does not follow the target";
    mControl->SetPosition(0.5f);
    Tick();
    EXPECT_EQ(LastSent(0x1002), 50);
}

TEST_F(UserControlDriverWrapper, PostedValuesAndRangesMoveTheControlAndInformListeners)
{
    auto* wrapper = new cUserControlDriverWrapper(kPlain, mControl.get(), "Posted", 0, 200, 0, nullptr, DELTA);
    mTarget->ListenTo(*wrapper->GetNetObject(), kValue);
    Drain();
    Tick();
    // 250 lies above the maximum of 200, so the wrapper stores 200, the control goes to 1.0 and
    // the listener is told 200, not the posted number.
    wrapper->PostContinuousControllerValue(250);
    Drain();
    EXPECT_EQ(mControl->GetPosition(), 1.0f) << "clamped to the range";
    EXPECT_EQ(LastSent(kValue), 200);
    mTarget->Clear();
    Tick();
    EXPECT_EQ(mTarget->Count(kValue), 0) << "the recorded value is already 200";

    // Range and value change together: (150 - 100) / (300 - 100) = 0.25. Against the old range of
    // 0 to 200 the same value would have given 0.75.
    wrapper->PostContinuousControllerRangeAndValue(100, 300, 150);
    Drain();
    EXPECT_EQ(wrapper->GetMaximum(), 300);
    EXPECT_TRUE(SamePosition(mControl->GetPosition(), 0.25f));
}

TEST_F(UserControlDriverWrapper, TheInterpreterFollowsTheValueOnTheGuiThread)
{
    auto* wrapper = new cUserControlDriverWrapper(kPlain, mControl.get(), "Texts", 0, 100, 0, nullptr, LINEAR);
    QString text;
    QObject::connect(wrapper->GetDriverQObject(), &cValueInterpreterQObject::ValueTextChanged,
                     [&](const QString& t) { text = t; });
    Tick();
    mControl->SetPosition(0.42f);
    // The tick processes the new position, but the text signal waits for the posted events. Code
    // that reads the text straight after a tick still sees the old one.
    Tick();
    EXPECT_TRUE(text.isEmpty()) << "texts are made on the GUI thread's next turn";
    RunPostedEvents();
    EXPECT_EQ(text, "42");
}

TEST_F(UserControlDriverWrapper, TouchAndTurnAttachesTheDriversParametersByKind)
{
    // Declared before the controls so that it outlives them: a wrapper calls the manager once more
    // when its control is destroyed.
    cRecordingExternalController manager;
    const UWORD table[] = {1, 2, 3};
    const sNonLinearTable nonLinear{table, 2};
    cPlainUserControl linear;
    cPlainUserControl delta;
    cPlainUserControl stepped;
    new cUserControlDriverWrapper(kPlain, &linear, "Abs", 0, 10, 0, &manager, LINEAR);
    new cUserControlDriverWrapper(kPlain, &delta, "Rel", 0, 10, 0, &manager, DELTA);
    new cUserControlDriverWrapper(kPlain, &stepped, "Table", &nonLinear, &manager);
    EXPECT_TRUE(linear.IsPressTogglesConnection());
    linear.PublicToggleConnection();
    delta.PublicToggleConnection();
    stepped.PublicToggleConnection();
    // The method numbers depend on the kind. LINEAR attaches 4096 with 4098, DELTA attaches 4100
    // with no second method and a final 1, and NON_LINEAR attaches 4100 with 4101.
    EXPECT_EQ(manager.mCalls, (std::vector<std::string>{"connect Abs 4096 4098 0", "connect Rel 4100 0 1",
                                                        "connect Table 4100 4101 0"}));
    EXPECT_TRUE(linear.IsConnected());
    // The same request now finds the control connected, so it detaches instead of attaching again.
    linear.PublicToggleConnection();
    EXPECT_EQ(manager.mCalls.back(), "disconnect");
}

// Each kind is one Qt object on its control, its own interpreter, with nothing beside it; its driver and the
// touch-and-turn attachment go when the control announces its deletion, and the interpreter is no longer offered.
TEST_F(UserControlDriverWrapper, EachKindIsOneAttachmentThatInterpretsItsOwnValues)
{
    cRecordingExternalController manager;
    const UWORD table[] = {1, 2, 3};
    const sNonLinearTable nonLinear{table, 2};
    for (int kind : {LINEAR, DELTA, NON_LINEAR})
    {
        SCOPED_TRACE(kind);
        auto control = std::make_unique<cPlainUserControl>();
        auto* wrapper =
            kind == NON_LINEAR
                ? new cUserControlDriverWrapper(kPlain, control.get(), "One", &nonLinear, &manager)
                : new cUserControlDriverWrapper(kPlain, control.get(), "One", 0, 10, 0, &manager,
                                                static_cast<eUserControlDriverKind>(kind));
        // The wrapper is the control's single child, so deleting the control is enough to delete
        // it and no test deletes a wrapper itself.
        EXPECT_EQ(control->children(), QObjectList{wrapper});
        EXPECT_TRUE(wrapper->children().isEmpty());
        EXPECT_EQ(wrapper->GetDriverQObject(), wrapper);
        ASSERT_NE(Router()->FindObject("One"), nullptr);
        // Drops whatever was recorded during construction, so the final comparison sees the calls
        // made by the deletion alone.
        manager.mCalls.clear();
        bool released = false;
        // QObject emits destroyed before it deletes its children, so the wrapper can still be
        // called inside this lambda. By then its router object must be gone and its interpreter
        // withdrawn.
        QObject::connect(control.get(), &QObject::destroyed, [&] {
            released = Router()->FindObject("One") == nullptr && wrapper->GetDriverQObject() == nullptr;
        });
        control.reset();
        EXPECT_TRUE(released);
        EXPECT_EQ(manager.mCalls, std::vector<std::string>{"forget"}) << "once, with the driver";
    }
}

TEST_F(UserControlDriverWrapper, NonLinearRefusesRangesAndPostedValues)
{
    const UWORD table[] = {10, 20, 30};
    const sNonLinearTable nonLinear{table, 2};
    auto* wrapper = new cUserControlDriverWrapper(kPlain, mControl.get(), "Stepped", &nonLinear, nullptr);
    // Capturing begins after construction, so the messages found below come from the three refused
    // calls.
    cLogCapture log;
    wrapper->LinkRange("Target", 0x1002, 0);
    wrapper->PostContinuousControllerValue(20);
    wrapper->PostContinuousControllerRangeAndValue(10, 30, 20);
    EXPECT_TRUE(log.Contains("LinkRange called for NON_LINEAR"));
    EXPECT_TRUE(log.Contains("PostContinuousControllerValue called for NON_LINEAR"));
    EXPECT_TRUE(log.Contains("PostContinuousControllerRangeAndValue called for NON_LINEAR"));
    // The maximum is still 30, the table's last entry, so the refused range call has not touched
    // it.
    EXPECT_EQ(wrapper->GetMaximum(), 30);
}
} // namespace
