/*
 * Checks that a pad switch shifts the value text of an interpreter by choosing between two
 * exponents. The preamp listener sends the switch state over a one-way link to the switcher, which
 * sets the interpreter's exponent, and each new text is collected in mTexts. Texts are read only
 * after the router is drained and posted events have run.
 */
#include "Oru-Core/Components/Binding/ExponentSwitcher.h"

#include "ComponentsTestSupport.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"
#include "kit/RouterFixture.h"

#include <string>
#include <vector>

namespace
{
constexpr UWORD kPadSwitch = 0x1003;
constexpr UWORD kState = 0x1000;

// A preamp gain text beside its pad switch, as the preamp form builds it.
class ExponentSwitcher : public cRouterFixture
{
protected:
    void SetUp() override
    {
        cRouterFixture::SetUp();
        mPreamp = new cRecordingListener("Preamp 01", 8);
        mInterpreter = new cKivCCValueInterpreterQObject(0x8000 + 2560, {2, 1, 0}, nullptr); // +10 dB
        QObject::connect(mInterpreter, &cValueInterpreterQObject::ValueTextChanged,
                         [this](const QString& text) { mTexts.push_back(text.toStdString()); });
    }
    void TearDown() override
    {
        // The switcher holds a pointer to the interpreter, so a test deletes its switcher before
        // this runs.
        delete mInterpreter;
        delete mPreamp;
        cRouterFixture::TearDown();
    }

    cRecordingListener* mPreamp = nullptr;
    cKivCCValueInterpreterQObject* mInterpreter = nullptr;
    std::vector<std::string> mTexts;
};
} // namespace

TEST_F(ExponentSwitcher, ThePadStateMovesTheInterpreterBetweenItsTwoExponents)
{
    // The value 2560 shows as 10.0, so 256 units make 1 dB and the second exponent of -5120 is -20
    // dB: state 1 gives 10 - 20 = -10.0.
    auto* switcher = new cKivCCExponentSwitcher("Input Preamp Pad Exponent Switcher", mInterpreter, 0.0, -5120.0,
                                                nullptr);
    EXPECT_EQ(Router()->FindObject("Input Preamp Pad Exponent Switcher"), switcher);
    EXPECT_EQ(switcher->GetNumberOfParameters(), 2);
    RunPostedEvents();
    EXPECT_EQ(mTexts, std::vector<std::string>{"10.0"}) << "the state-0 exponent is set at once";

    switcher->Link("Preamp 01", kPadSwitch, false);
    LinkAll();
    // The repeated 1 must add no text, so three states give only two new entries.
    for (UBYTE state : {1, 1, 0})
    {
        mPreamp->InformByte(kPadSwitch, state);
        Drain();
        RunPostedEvents();
    }
    EXPECT_EQ(mTexts, (std::vector<std::string>{"10.0", "-10.0", "10.0"}));
    EXPECT_EQ(mPreamp->Count(kPadSwitch), 0) << "linked one way: nothing goes back to the switch";

    // A short state is logged and dropped.
    cLogCapture log;
    // Sent straight to the switcher's handle, bypassing the link, because InformByte would supply
    // the missing byte.
    mPreamp->Send(switcher->GetHandle(), kState, {});
    Drain();
    EXPECT_EQ(log.Count("Message too short"), 1);
    delete switcher;
    EXPECT_EQ(Router()->FindObject("Input Preamp Pad Exponent Switcher"), nullptr);
}
