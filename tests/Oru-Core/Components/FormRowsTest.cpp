// A form built from rows of a table against the whole engine on the simulated board: the widgets are made,
// placed and named, the bound rows reach their engine parameters both ways, and the binding check of the test kit
// finds every row linked, or names the row that is not.

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/FormBindings.h"
#include "kit/LogCapture.h"

#include "ComponentsTestSupport.h"
#include "ScreenEngineTestSupport.h"

#include <QCoreApplication>

#include <memory>

namespace
{
// The null entry ends the list, since no count goes with it: five entries here give the four items
// the first test counts, and index 2 is "VCA".
const char* const kTypes[] = {"Classic", "Opto", "VCA", "Tube", nullptr};

// Input channel n's delay, compressor switch and type, for any n: the form's number picks the channel.
const sFormRow kRows[] = {
    {"mPanel", FORM_ROW_PANEL, nullptr, 0, 0, 300, 200, 3, nullptr, nullptr, 0, {}, nullptr},
    {"mTitle", FORM_ROW_TEXT, "mPanel", 10, 5, 280, 20, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, "Delay", nullptr,
     FORM_ROW_ALIGN_LEFT, {}, nullptr},
    {"mDelayLabelled", FORM_ROW_LABELLED, "mPanel", 10, 30, 120, 60, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE,
     "Time", nullptr, 0, {}, nullptr},
    {"mDelay", FORM_ROW_VALUE, "mDelayLabelled", 0, 0, 120, 40, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, nullptr,
     nullptr, 0,
     {FORM_DRIVER_LINEAR, "%s Delay %d", "Delay, Input Channel %02d", sDelayParameters::P_DELAY, FORM_LINK_BOTH_WAYS,
      true, {9, 1, 0}, 0, 4800, 0, 0},
     nullptr},
    {"mCompIn", FORM_ROW_SWITCH, "mPanel", 140, 30, 80, 30, 33, "In", nullptr, 0,
     {FORM_DRIVER_SWITCH, "%s Comp In %d", "Compressor, Input Channel %02d", sCompressorParameters::P_IN,
      FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
     nullptr},
    {"mCompType", FORM_ROW_LIST, "mPanel", 140, 70, 150, 120, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, nullptr, kTypes,
     FORM_ROW_FIXED_SIZE,
     {FORM_DRIVER_LIST, "%s Comp Type %d", "Compressor, Input Channel %02d", sCompressorParameters::P_TYPE,
      FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
     nullptr},
};
// The row count is worked out from the array, so a new row needs no other change. The table's
// address also matters: the form registry is asked for it by pointer.
const sFormRowTable kTable = {"Rows Test Form", "cRowsTestForm", kRows, sizeof kRows / sizeof kRows[0]};

// A row with a parameter its object refuses, and one whose object the engine does not have.
const sFormRow kStrayRows[] = {
    {"mWrong", FORM_ROW_SWITCH, nullptr, 0, 0, 40, 30, 33, nullptr, nullptr, 0,
     {FORM_DRIVER_SWITCH, "Wrong Switch", "Delay Settings", 0x10FF, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0},
     nullptr},
    {"mStray", FORM_ROW_SWITCH, nullptr, 0, 0, 40, 30, 33, nullptr, nullptr, 0,
     {FORM_DRIVER_SWITCH, "Stray Switch", "Compressor, Input Channel 99", sCompressorParameters::P_IN,
      FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0},
     nullptr},
};
// The count is written by hand and must stay equal to the number of rows above.
const sFormRowTable kStrayTable = {"Stray Form", "cStrayForm", kStrayRows, 2};

// A switch linked both ways without the target's value: it starts released whatever the engine holds.
const sFormRow kNoValueRows[] = {
    {"mCompIn", FORM_ROW_SWITCH, nullptr, 0, 0, 80, 30, 33, "In", nullptr, 0,
     {FORM_DRIVER_SWITCH, "%s Comp In %d", "Compressor, Input Channel %02d", sCompressorParameters::P_IN,
      FORM_LINK_BOTH_WAYS_NO_VALUE, true, {}, 0, 0, 0, 0},
     nullptr},
};
// Apart from having no parent, the row matches mCompIn of kTable except for the link mode, so a
// different start state comes from that mode.
const sFormRowTable kNoValueTable = {"No Value Form", "cNoValueForm", kNoValueRows, 1};

// A switch with two link rows on its driver: the compressor's type drives it too, and it drives the parallel
// switch without giving it its value at once; a link row whose object was never made.
const sFormRow kLinkRows[] = {
    {"mCompIn", FORM_ROW_SWITCH, nullptr, 0, 0, 80, 30, 33, "In", nullptr, 0,
     {FORM_DRIVER_SWITCH, "%s Comp In %d", "Compressor, Input Channel %02d", sCompressorParameters::P_IN,
      FORM_LINK_BOTH_WAYS, true, {}, 0, 0, 0, 0},
     nullptr},
    {"mTypeLink", FORM_ROW_LINK, "mCompIn", 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     {FORM_DRIVER_OBJECT, "%s Comp In %d", "Compressor, Input Channel %02d", sCompressorParameters::P_TYPE,
      FORM_LINK_FROM_TARGET, true, {}, 0, 0, 0, 0, PARAMETER_BASE},
     nullptr},
    {"mParallelLink", FORM_ROW_LINK, "mCompIn", 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     {FORM_DRIVER_OBJECT, "%s Comp In %d", "Compressor, Input Channel %02d", sCompressorParameters::P_PARALLEL,
      FORM_LINK_ONE_WAY_NO_VALUE, true, {}, 0, 0, 0, 0, PARAMETER_BASE},
     nullptr},
};
// The link rows name their driver with the same pattern as mCompIn. With prefix "Link" and number
// 3 all three fill to "Link Comp In 3", so the links land on the switch's driver. mCompIn has to
// stand first, because a link row needs its object to exist when it is bound.
const sFormRowTable kLinkTable = {"Link Form", "cLinkForm", kLinkRows, 3};
const sFormRow kMissingLinkRows[] = {
    {"mGraphLink", FORM_ROW_LINK, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, 0,
     {FORM_DRIVER_OBJECT, "No Such Graph", "Compressor, Input Channel 01", sCompressorParameters::P_IN,
      FORM_LINK_FROM_TARGET, false, {}, 0, 0, 0, 0, PARAMETER_BASE},
     nullptr},
};
// The object name has no conversions, so prefix and number do not change it, and no row here makes
// an object of that name.
const sFormRowTable kMissingLinkTable = {"Missing Link Form", "cMissingLinkForm", kMissingLinkRows, 1};

// Input channel n's direct-output level through the fader law up to 0 dB (position 196), and a row whose top lies
// past the law's last position.
const sFormRow kFaderLawRows[] = {
    {"mLevel", FORM_ROW_VALUE, nullptr, 0, 0, 80, 40, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, nullptr, nullptr, 0,
     {FORM_DRIVER_FADER_LAW, "%s Direct Out Level %d", "Direct Output, Input Channel %02d",
      sDirectOutputParameters::P_LEVEL, FORM_LINK_BOTH_WAYS, true, {1, 1, 0}, 0, 196, 0, 0},
     nullptr},
};
// The 196 in the row is a position of the law, not a gain; the driver turns it into the gain
// 0x8000 as its maximum.
const sFormRowTable kFaderLawTable = {"Fader Law Form", "cFaderLawForm", kFaderLawRows, 1};
const sFormRow kPastTopRows[] = {
    {"mLevel", FORM_ROW_VALUE, nullptr, 0, 0, 80, 40, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, nullptr, nullptr, 0,
     {FORM_DRIVER_FADER_LAW, "%s Direct Out Level %d", "Direct Output, Input Channel %02d",
      sDirectOutputParameters::P_LEVEL, FORM_LINK_BOTH_WAYS, true, {1, 1, 0}, 0, 300, 0, 0},
     nullptr},
};
// 300 lies beyond 255, the last breakpoint in LawGain, so the row should be logged and end at the
// gain of 255.
const sFormRowTable kPastTopTable = {"Past Top Form", "cPastTopForm", kPastTopRows, 1};

// The fader law's gain of a position from its breakpoints: linear between them, cut to a whole unit.
UWORD LawGain(int position)
{
    // Positions must rise from entry to entry, because the search below takes neighbours as the
    // two ends of a segment and divides by their distance.
    const struct
    {
        int mPosition;
        int mGain;
    } breakpoints[] = {{1, 0x1D00},    {2, 0x2298},    {8, 0x3B00},    {16, 0x4E00},
                       {31, 0x5800},   {124, 0x7600},  {157, 0x7B00},  {196, 0x8000},
                       {231, 0x8500},  {232, 0x8577},  {255, 0x8A00}};
    // The loop stops one entry early so that i + 1 stays inside the array: eleven breakpoints make
    // ten segments.
    for (size_t i = 0; i + 1 < sizeof breakpoints / sizeof breakpoints[0]; ++i)
    {
        const auto& from = breakpoints[i];
        const auto& to = breakpoints[i + 1];
        // Both ends count as inside, so an inner breakpoint belongs to two segments. The first one
        // wins, and the second would give the same gain: position 8 is 0x3B00 either way.
        if (position >= from.mPosition && position <= to.mPosition)
        {
            // Multiplying before dividing keeps the fraction until the last step. Position 100
            // lies between 31 and 124: 0x5800 + 7680 * 69 / 93 = 22528 + 5698 = 28226, or 0x6E42.
            // Dividing first would give 82 * 69 = 5658 and miss the expected gain.
            return static_cast<UWORD>(from.mGain + (to.mGain - from.mGain) * (position - from.mPosition) /
                                                       (to.mPosition - from.mPosition));
        }
    }
    // A position above 255 would also end up here and give 0, not the gain of the law's end, so
    // callers must stay within 0 to 255.
    return 0; // position 0: off
}

std::vector<UBYTE> Bytes(UWORD value)
{
    // High byte first, the order in which the tests send and hear two-byte values: 0x7600 becomes
    // 0x76, 0x00.
    return {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value & 0xFF)};
}

// Keeps the forms a test builds, in the order they were built, so that a test can take one down
// while the others and the engine go on.
class FormRows : public cScreenEngineFixture
{
protected:
    void TearDown() override
    {
        // The forms go before the base fixture is torn down, so their drivers do not outlive what
        // it set up.
        mForms.clear();
        cScreenEngineFixture::TearDown();
    }

    // Without linkable, the links are left to retry (their objects do not exist).
    cFormRows* Build(const sFormRowTable& table, const char* prefix, int number, bool linkable = true)
    {
        // The list owns the form. Tests rely on the newest form being last when they drop it with
        // pop_back.
        mForms.push_back(std::make_unique<QWidget>());
        mForms.back()->resize(300, 200);
        sFormRowContext context;
        context.mPrefix = prefix;
        context.mEnginePrefix = mEnginePrefix;
        context.mNumber = number;
        // No one here deletes the rows: they go with the form widget given as their parent, so the
        // returned pointer is good only while that form is in mForms.
        auto* rows = new cFormRows(table, mForms.back().get(), context);
        if (linkable)
        {
            Settle();
        }
        else
        {
            // A fixed number of ticks, because the search for a missing object has no end to wait
            // for. It gives the links time to be tried and fail.
            for (int i = 0; i < 4; ++i)
            {
                Tick();
            }
        }
        return rows;
    }

    // No test here sets it, so the contexts get the default value.
    QByteArray mEnginePrefix;
    std::vector<std::unique_ptr<QWidget>> mForms;
};
} // namespace

TEST_F(FormRows, TheRowsBecomeWidgetsInPlaceWithTheirLooksAndTexts)
{
    cFormRows* rows = Build(kTable, "Input", 3);
    auto* panel = rows->Get<cStyledPanel>("mPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetStyle(), 3);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 300, 200));

    auto* title = rows->Get<cTextDisplay>("mTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->parentWidget(), panel);
    EXPECT_EQ(title->GetText(), "Delay");
    // The row asks just for left; centring in height is added when the row is built.
    EXPECT_EQ(title->GetAlignment(), Qt::AlignLeft | Qt::AlignVCenter);

    auto* delay = rows->Get<cValueWidget>("mDelay");
    auto* labelled = rows->Get<cLabeledComponent>("mDelayLabelled");
    ASSERT_NE(delay, nullptr);
    ASSERT_NE(labelled, nullptr);
    // The row names mDelayLabelled as its parent, so the value sits inside the labelled frame and
    // not directly on the panel.
    EXPECT_EQ(delay->parentWidget(), labelled);
    const auto* label = labelled->findChild<cTextDisplay*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Time");

    auto* list = rows->Get<cListboxWidget>("mCompType");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(1), "Opto");
    EXPECT_EQ(list->minimumSize(), QSize(150, 120)) << "a fixed size";

    // Two different failures, both giving null: mPanel exists but is a cStyledPanel, while
    // mNothing is in no row. Each must be logged once.
    cLogCapture log;
    EXPECT_EQ(rows->Get<cSwitchWidget>("mPanel"), nullptr);
    EXPECT_EQ(rows->Get<cSwitchWidget>("mNothing"), nullptr);
    EXPECT_EQ(log.Count("Form Rows Test Form: widget mPanel is of another class"), 1);
    EXPECT_EQ(log.Count("Form Rows Test Form has no widget mNothing"), 1);
}

TEST_F(FormRows, BoundRowsFollowTheEngineAndSendTouchesToIt)
{
    cFormRows* rows = Build(kTable, "Input", 3);
    // The index counts from 0 while the names and the form's number count from 1, so index 2
    // belongs to the form built with 3.
    const std::string compressor = ObjectName(OBJECT_INPUT_COMPRESSOR, 2);
    EXPECT_EQ(compressor, "Compressor, Input Channel 03");

    // The engine's values at once, then its changes.
    Send(compressor, sCompressorParameters::P_TYPE, {2});
    // 0x04B0 is 1200, high byte first, a quarter of the row's range of 0 to 4800.
    Send(ObjectName(OBJECT_INPUT_DELAY, 2), sDelayParameters::P_DELAY, {0x04, 0xB0});
    Settle();
    EXPECT_EQ(rows->Get<cListboxWidget>("mCompType")->GetSelectedIndex(), 2);
    EXPECT_EQ(rows->Get<cValueWidget>("mDelay")->GetText(), "25.0  ms") << "1200 samples at 48 kHz, in ms";

    // A touch goes out on the next tick.
    auto* in = rows->Get<cSwitchWidget>("mCompIn");
    // Read before the touch, since the expected value is its opposite; the test then holds
    // whichever state the engine starts in.
    const UBYTE before = in->GetCurrentState();
    SendMouse(in, QEvent::MouseButtonPress, QPoint(10, 10));
    SendMouse(in, QEvent::MouseButtonRelease, QPoint(10, 10));
    Tick();
    Drain();
    EXPECT_EQ(Heard(compressor, sCompressorParameters::P_IN), std::vector<UBYTE>{static_cast<UBYTE>(!before)});

    EXPECT_TRUE(FormBindings::Problems().empty());
    // Rows without a binding, such as mPanel and mTitle, are not listed. The others come in table
    // order with the parameter in decimal.
    EXPECT_EQ(FormBindings::Rows(),
              (std::vector<std::string>{
                  "Rows Test Form mDelay -> Delay, Input Channel 03 4096",
                  "Rows Test Form mCompIn -> Compressor, Input Channel 03 4103",
                  "Rows Test Form mCompType -> Compressor, Input Channel 03 4104",
              }));
    EXPECT_NE(Router()->FindObject("Input Comp In 3"), nullptr) << "the driver is named from the patterns";
}

TEST_F(FormRows, TheCheckNamesEveryRowThatIsNotLinked)
{
    // Two instances of one table side by side, each with its own drivers; a form that goes leaves the list.
    Build(kTable, "Mix", 1);
    // Prefix and number both differ, so the two forms' drivers get different names, such as "Mix
    // Comp In 1" and "Gang Comp In 2".
    Build(kTable, "Gang", 2);
    EXPECT_EQ(cFormRows::LiveForms().size(), 2);
    EXPECT_EQ(cFormRows::BuiltTables().count(&kTable), 1);
    EXPECT_TRUE(FormBindings::Problems().empty());
    mForms.erase(mForms.begin());
    EXPECT_EQ(cFormRows::LiveForms().size(), 1);

    {
        cLogCapture log;
        Build(kStrayTable, "", 0, false);
    }
    // mWrong's object exists but refuses 0x10FF, which is 4351 in decimal; mStray's object is not
    // there at all. The Gang form is still up and adds no problem.
    EXPECT_EQ(FormBindings::Problems(),
              (std::vector<std::string>{"Stray Form mWrong: Delay Settings has no parameter 4351",
                                        "Stray Form mStray: no object Compressor, Input Channel 99"}));
    // The builder would seek the missing object for ever.
    mForms.pop_back();
    GetSystemBuilder()->ForgetObject("Compressor, Input Channel 99");
    EXPECT_TRUE(FormBindings::Problems().empty());
}

TEST_F(FormRows, ALinkWithoutValueLeavesTheSwitchUntilTheTargetChanges)
{
    const std::string compressor = ObjectName(OBJECT_INPUT_COMPRESSOR, 2);
    // The engine holds 1 before the form exists, so a switch that asked for the value would start
    // at 1, not 0.
    Send(compressor, sCompressorParameters::P_IN, {1});
    Settle();
    cFormRows* rows = Build(kNoValueTable, "Listen", 3);
    auto* in = rows->Get<cSwitchWidget>("mCompIn");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetCurrentState(), 0) << "the target was not asked for its value";
    EXPECT_TRUE(FormBindings::Problems().empty()) << "linked both ways";

    // The engine already holds 1, so 0 goes first to make the following 1 a real change.
    Send(compressor, sCompressorParameters::P_IN, {0});
    Send(compressor, sCompressorParameters::P_IN, {1});
    Settle();
    EXPECT_EQ(in->GetCurrentState(), 1) << "a change of the target still arrives";
}

TEST_F(FormRows, LinkRowsLinkAnObjectMadeBeforeThemTheirWay)
{
    const std::string compressor = ObjectName(OBJECT_INPUT_COMPRESSOR, 2);
    // Set before the form is built, so that a released switch giving its value on linking would
    // show up as 0.
    Send(compressor, sCompressorParameters::P_PARALLEL, {1});
    Settle();
    cFormRows* rows = Build(kLinkTable, "Link", 3);
    auto* in = rows->Get<cSwitchWidget>("mCompIn");
    ASSERT_NE(in, nullptr);
    // The switch's own binding and the two link rows count separately, though they share one
    // driver.
    EXPECT_EQ(rows->GetBindings().size(), 3);
    EXPECT_EQ(Heard(compressor, sCompressorParameters::P_PARALLEL), std::vector<UBYTE>{1})
        << "the switch's value is not given at once";
    EXPECT_TRUE(FormBindings::Problems().empty());

    // Going up and back down shows that the driver follows both changes and does not just keep its
    // first value.
    for (UBYTE type : {0, 1, 0})
    {
        Send(compressor, sCompressorParameters::P_TYPE, {type});
        Settle();
        EXPECT_EQ(in->GetCurrentState(), type) << "the type reaches the switch's driver";
    }

    {
        cLogCapture log;
        Build(kMissingLinkTable, "", 0, false);
        EXPECT_TRUE(log.Contains("Form Missing Link Form row mGraphLink: No Such Graph is linked before it is made"))
            << "a link row whose object is not made yet is named when it is bound";
    }
    EXPECT_EQ(FormBindings::Problems(),
              std::vector<std::string>{"Missing Link Form mGraphLink: no object No Such Graph"});
    // The form goes first, so that no row still wants the object when the builder is told to
    // forget it.
    mForms.pop_back();
    GetSystemBuilder()->ForgetObject("No Such Graph");
}

TEST(FormRowPatterns, FillTheFormsPrefixAndNumber)
{
    sFormRowContext context;
    context.mPrefix = "PAFL";
    context.mNumber = 7;
    struct sCase
    {
        const char* mPattern;
        const char* mFilled;
    } cases[] = {
        {"%s Delay Mix Units Combo", "PAFL Delay Mix Units Combo"},
        {"FX Manager %02d", "FX Manager 07"},
        {"Unit %d of %s", "Unit 7 of PAFL"},
        {"Meter %3d", "Meter   7"},
        {"100%% %s", "100% PAFL"},
        {"plain", "plain"},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(cFormRows::Fill(c.mPattern, context), QByteArray(c.mFilled)) << c.mPattern;
    }
    cLogCapture log;
    // An unknown conversion leaves the pattern as it was, and the log names it.
    EXPECT_EQ(cFormRows::Fill("bad %x", context), QByteArray("bad %x"));
    EXPECT_EQ(log.Count("Form row pattern with an unknown conversion: bad %x"), 1);
}

// A fader-law row steps its control through the law's gains from off up to its highest position: it takes the
// target's value at once, a position goes out as the law's gain of the nearest step, a value from the engine moves
// the control to its step, and the check finds it linked. A top past the law is logged and held at the law's end.
TEST_F(FormRows, AFaderLawRowStepsThroughTheLawUpToItsTop)
{
    const std::string directOut = ObjectName(OBJECT_INPUT_DIRECT_OUTPUT, 2);
    // Checks the helper itself at a breakpoint before the expectations below lean on it.
    ASSERT_EQ(LawGain(124), 0x7600);
    Send(directOut, sDirectOutputParameters::P_LEVEL, Bytes(LawGain(124)));
    Settle();
    cFormRows* rows = Build(kFaderLawTable, "Input", 3);
    auto* level = rows->Get<cValueWidget>("mLevel");
    ASSERT_NE(level, nullptr);
    auto* driver = dynamic_cast<cUserControlDriverWrapper*>(rows->Binding("mLevel"));
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->GetKind(), NON_LINEAR);
    EXPECT_EQ(driver->GetMaximum(), LawGain(196)) << "0 dB is the top";
    // The control's position is the share of steps, 124 of 196 or about 0.63. The share of gain,
    // 0x7600 of 0x8000, would be about 0.92.
    EXPECT_FLOAT_EQ(level->GetPosition(), 124.0f / 196) << "the engine's value at once";
    EXPECT_FALSE(level->GetText().isEmpty()) << "the value is shown";

    // 100 falls between breakpoints and tests the interpolation, 196 is the top, 0 is off and 1 is
    // the first step, 0x1D00. Neighbours differ, so each step sends a new value.
    for (int position : {100, 196, 0, 1})
    {
        SCOPED_TRACE(position);
        level->SetPosition(static_cast<float>(position) / 196);
        Settle();
        EXPECT_EQ(Heard(directOut, sDirectOutputParameters::P_LEVEL), Bytes(LawGain(position)));
    }
    Send(directOut, sDirectOutputParameters::P_LEVEL, Bytes(LawGain(157)));
    Settle();
    EXPECT_FLOAT_EQ(level->GetPosition(), 157.0f / 196);

    EXPECT_TRUE(FormBindings::Problems().empty());
    EXPECT_EQ(FormBindings::Rows(),
              std::vector<std::string>{"Fader Law Form mLevel -> Direct Output, Input Channel 03 4097"});
    EXPECT_NE(Router()->FindObject("Input Direct Out Level 3"), nullptr);

    mForms.clear();
    cLogCapture log;
    cFormRows* past = Build(kPastTopTable, "Past", 4);
    EXPECT_EQ(log.Count("Form Past Top Form row mLevel: fader position 300 past the law's top"), 1);
    auto* pastDriver = dynamic_cast<cUserControlDriverWrapper*>(past->Binding("mLevel"));
    ASSERT_NE(pastDriver, nullptr);
    // Held at position 255, the maximum is 0x8A00.
    EXPECT_EQ(pastDriver->GetMaximum(), LawGain(255));
}
