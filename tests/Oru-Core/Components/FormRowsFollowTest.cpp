// Rows that follow a selection, against the whole engine on the simulated board: each is linked where the form's
// follower names for the selection now, one call links them all anew (the old links undone, a stereo partner
// driven one way, with its value at once or not), a row without a target now is linked to nothing; rows bind a
// widget the form made itself, a widgetless state, or only lend a list to the touch-and-turn encoder. The binding
// check of the test kit finds them linked after every change, and finds what a missed unlink or a link to nothing
// leaves behind, made by a row or by hand.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/SwitchControl.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "kit/FormBindings.h"
#include "kit/LogCapture.h"
#include "kit/RecordingListener.h"

#include "ComponentsTestSupport.h"
#include "ScreenEngineTestSupport.h"

#include <memory>

namespace
{
constexpr UWORD kIn = sCompressorParameters::P_IN;
constexpr UWORD kType = sCompressorParameters::P_TYPE;
constexpr UWORD kParallel = sCompressorParameters::P_PARALLEL;
const char* const kItems[] = {"A", "B", "C", nullptr};

constexpr sFormRowBinding Compressor(const char* driver, UWORD parameter, UBYTE follow)
{
    return {FORM_DRIVER_SWITCH, driver, "Compressor, Input Channel %02d", parameter, FORM_LINK_BOTH_WAYS, true, {},
            0, 0, 0, 0, PARAMETER_BASE, follow};
}

// The selected input's compressor in and type (each also driving the stereo partner's, the type only from its next
// change on), a probe that follows the selected input's parallel switch; a state and a widget of the form's own on
// input 1; a list that only lends itself to the encoder.
const sFormRow kRows[] = {
    {"mIn", FORM_ROW_SWITCH, nullptr, 0, 0, 40, 30, 33, nullptr, nullptr, 0,
     Compressor("%s In %d", kIn, FORM_FOLLOW_CHANNEL | FORM_FOLLOW_PARTNER), nullptr},
    {"mType", FORM_ROW_SWITCH, nullptr, 0, 40, 40, 30, 33, nullptr, nullptr, 0,
     Compressor("%s Type %d", kType, FORM_FOLLOW_CHANNEL | FORM_FOLLOW_PARTNER | FORM_FOLLOW_PARTNER_QUIET), nullptr},
    LinkRow("mParallelLink", nullptr, "Follow Probe", kParallel, "Compressor, Input Channel %02d", kParallel,
            FORM_LINK_FROM_TARGET, true, FORM_FOLLOW_CHANNEL),
    {"mState", FORM_ROW_STATE, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     {FORM_DRIVER_SWITCH, "%s State %d", "Compressor, Input Channel 01", kIn, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0,
      0},
     nullptr},
    BindRow("mOwnSwitch", {FORM_DRIVER_SWITCH, "%s Own %d", "Compressor, Input Channel 01", kType,
                           FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0}),
    {"mList", FORM_ROW_LIST, nullptr, 50, 0, 100, 90, 0, nullptr, kItems, 0,
     {FORM_DRIVER_LIST, "%s List %d", nullptr, 0, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0}, nullptr},
};
const sFormRowTable kTable = {"Follow Form", "cFollowForm", kRows, sizeof kRows / sizeof kRows[0]};

class FormRowsFollow : public cScreenEngineFixture
{
protected:
    void SetUp() override
    {
        cScreenEngineFixture::SetUp();
        {
            cRegistryLocker lock;
            mProbe = std::make_unique<cRecordingListener>("Follow Probe", 16);
        }
        mForm = std::make_unique<QWidget>();
        auto* own = new cSwitchWidget(mForm.get());
        own->setObjectName(QStringLiteral("mOwnSwitch"));
        sFormRowContext context;
        context.mPrefix = "Follow";
        context.mNumber = 1;
        context.mFollower = [this](const cFormRows& rows, const sFormRow& row, sFormRowTarget& target) {
            if (mSelected == 0)
            {
                return false;
            }
            target.mObject = rows.FilledObject(row, mSelected);
            if (mStereo)
            {
                target.mPartner = rows.FilledObject(row, mSelected + 1);
                target.mPartnerParameter = target.mParameter;
            }
            return true;
        };
        mRows = new cFormRows(kTable, mForm.get(), context);
        Settle();
    }
    void TearDown() override
    {
        mForm.reset();
        {
            cRegistryLocker lock;
            mProbe.reset();
        }
        cScreenEngineFixture::TearDown();
    }
    void Select(int input, bool stereo)
    {
        mSelected = input;
        mStereo = stereo;
        mRows->Follow(FORM_FOLLOW_CHANNEL);
        Settle();
    }
    static std::string Compressor(int input) { return ObjectName(OBJECT_INPUT_COMPRESSOR, input - 1); }
    void Press(cSwitchWidget* button)
    {
        SendMouse(button, QEvent::MouseButtonPress, QPoint(10, 10));
        SendMouse(button, QEvent::MouseButtonRelease, QPoint(10, 10));
        Settle();
    }

    std::unique_ptr<QWidget> mForm;
    std::unique_ptr<cRecordingListener> mProbe;
    cFormRows* mRows = nullptr;
    int mSelected = 0;
    bool mStereo = false;
};
} // namespace

TEST_F(FormRowsFollow, RowsFollowTheSelectionAndUndoTheirOldLinks)
{
    auto* in = mRows->Get<cSwitchWidget>("mIn");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>()) << "nothing selected: nothing linked";
    EXPECT_EQ(FormBindings::Rows().front(), "Follow Form mIn ->");

    Send(Compressor(2), kIn, {1});
    Send(Compressor(3), kType, {0});
    Send(Compressor(2), kType, {1});
    Select(2, true);
    EXPECT_EQ(in->GetCurrentState(), 1) << "the selected input's value at once";
    EXPECT_EQ(Heard(Compressor(3), kIn), std::vector<UBYTE>{1}) << "the partner takes it at once";
    EXPECT_EQ(Heard(Compressor(3), kType), std::vector<UBYTE>{0}) << "a quiet partner waits for a change";
    Send(Compressor(3), kIn, {0});
    EXPECT_EQ(in->GetCurrentState(), 1) << "the partner does not drive the control";
    Press(in);
    EXPECT_EQ(Heard(Compressor(2), kIn), std::vector<UBYTE>{0});
    EXPECT_EQ(Heard(Compressor(3), kIn), std::vector<UBYTE>{0});
    Send(Compressor(2), kParallel, {1});
    EXPECT_EQ(mProbe->WithMethod(kParallel).size(), 2u) << "the link row heard input 2 at once and its change";
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    EXPECT_EQ(FormBindings::Rows().front(), "Follow Form mIn -> Compressor, Input Channel 02 4103");

    // Another input, mono: input 2 and its partner are left alone.
    Send(Compressor(5), kIn, {0});
    Select(5, false);
    EXPECT_EQ(in->GetCurrentState(), 0);
    Send(Compressor(2), kIn, {1});
    EXPECT_EQ(in->GetCurrentState(), 0) << "the old input no longer moves the control";
    Press(in);
    EXPECT_EQ(Heard(Compressor(5), kIn), std::vector<UBYTE>{1});
    EXPECT_EQ(Heard(Compressor(2), kIn), std::vector<UBYTE>{1}) << "nor hears it";
    EXPECT_EQ(Heard(Compressor(6), kIn), std::vector<UBYTE>{0}) << "no partner";
    mProbe->Clear();
    Send(Compressor(2), kParallel, {0});
    EXPECT_EQ(mProbe->Count(kParallel), 0);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());

    // A selection the rows were not told of.
    mSelected = 6;
    EXPECT_EQ(FormBindings::Problems().front(),
              "Follow Form mIn: follows Compressor, Input Channel 06 parameter 4103 now but is linked to Compressor, "
              "Input Channel 05 parameter 4103 (a missed Follow)");
    Select(0, false);
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    Press(in);
    EXPECT_EQ(Heard(Compressor(5), kIn), std::vector<UBYTE>{1}) << "linked to nothing";
}

TEST_F(FormRowsFollow, RowsBindTheFormsOwnWidgetsStatesAndLendAListToTheEncoder)
{
    auto* own = mForm->findChild<cSwitchWidget*>();
    auto* state = mRows->Get<cSwitchState>("mState");
    auto* list = mRows->Get<cListboxWidget>("mList");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(state, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(own->parentWidget(), mForm.get()) << "a bound widget stays where the form put it";
    EXPECT_EQ(mRows->Widget("mState"), nullptr) << "a state is not a widget";
    EXPECT_NE(Router()->FindObject("Follow List 1"), nullptr);

    auto* driver = dynamic_cast<cSwitchControlDriverWrapper*>(mRows->Binding("mState"));
    ASSERT_NE(driver, nullptr);
    std::vector<UBYTE> pressed;
    QObject::connect(driver, &cSwitchControlDriverWrapper::Pressed, [&](UBYTE state) { pressed.push_back(state); });
    state->SetState(1);
    Settle();
    EXPECT_EQ(Heard(Compressor(1), kIn), std::vector<UBYTE>{1}) << "the form's state goes out on the tick";
    Send(Compressor(1), kIn, {0});
    EXPECT_EQ(state->GetCurrentState(), 0);
    EXPECT_EQ(pressed, std::vector<UBYTE>{0}) << "the engine's state reaches the form";

    Press(own);
    EXPECT_EQ(Heard(Compressor(1), kType), std::vector<UBYTE>{own->GetCurrentState()});
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());

    cLogCapture log;
    const sFormRow missing[] = {BindRow("mNoSuchWidget", {FORM_DRIVER_SWITCH, "Nothing", "Compressor, Input Channel 01",
                                                           kIn, FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0})};
    const sFormRowTable table = {"Missing Form", "cMissingForm", missing, 1};
    cFormRows rows(table, mForm.get(), sFormRowContext());
    EXPECT_EQ(log.Count("Form Missing Form row mNoSuchWidget: no widget mNoSuchWidget to bind"), 1);
}

// What a missed unlink leaves, whoever made the link: a control linked both ways to two targets (a row's still to
// an earlier one), an unlink of a link never made, a listener linked past the vocabulary; and a link to an object
// the engine lacks or to a parameter its target does not have.
TEST_F(FormRowsFollow, TheCheckFindsMissedUnlinksAndLinksToNothing)
{
    Select(2, false);
    auto* in = dynamic_cast<cSwitchControlDriverWrapper*>(mRows->Binding("mIn"));
    ASSERT_NE(in, nullptr);
    const QByteArray old = QByteArray::fromStdString(Compressor(4));
    in->Link(old.constData(), kIn, 0);
    Settle();
    EXPECT_EQ(FormBindings::Problems(),
              std::vector<std::string>{"Switch Follow In 1: linked both ways to Compressor, Input Channel 02 and "
                                       "Compressor, Input Channel 04 at once (a missed unlink)"});
    in->Link(old.constData(), kIn, 1);
    Settle();
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());

    auto* plain = new cSwitchWidget(mForm.get());
    auto* byHand = new cSwitchControlDriverWrapper(plain, "By Hand");
    {
        cLogCapture log;
        byHand->Link(Compressor(7).c_str(), kIn, 1);
        EXPECT_EQ(log.Count("Switch By Hand: unlink of Compressor, Input Channel 07 parameter 4103, which it had not "
                            "linked"),
                  1);
    }
    byHand->LinkOneWay(Compressor(8).c_str(), 0x17FF, 0);
    AddParameterLink("By Hand", PARAMETER_BASE, Compressor(9).c_str(), kType, false, false, false);
    Settle();
    // The builder seeks a missing object for ever.
    byHand->Link("No Such Object", kIn, 0);
    for (int i = 0; i < 4; ++i)
    {
        Tick();
    }
    EXPECT_EQ(FormBindings::Problems(),
              (std::vector<std::string>{
                  "Switch By Hand: unlinked Compressor, Input Channel 07 parameter 4103, which it had not linked (a "
                  "missed unlink)",
                  "Switch By Hand: linked to Compressor, Input Channel 08 parameter 6143: Compressor, Input Channel 08 "
                  "has no parameter 6143",
                  "Switch By Hand: linked to No Such Object parameter 4103: the engine has no such object",
                  "Switch By Hand: still linked to Compressor, Input Channel 09 parameter 4104 (a missed unlink)"}));
    delete plain;
    GetSystemBuilder()->ForgetObject("No Such Object");
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>()) << "a control that went is linked to nothing";
}
