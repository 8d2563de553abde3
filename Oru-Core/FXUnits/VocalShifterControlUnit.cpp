/*
 * Builds the vocal shifter panel from a static row table, then wires the widgets that the table
 * names. The getters find a widget by its row name, so everything after BuildParameterRows depends
 * on mRows being set. The left voice's controls and their linked copies are joined by MirrorKnob
 * for the knobs and by crossed signals for the octave switches, while the linked flatten button
 * posts to the left voice's drivers. A state change of the link switch reaches LinkPressed, which
 * swaps the right voice's controls for the copies or back.
 */
#include "Oru-Core/FXUnits/VocalShifterControlUnit.h"

#include "Common/Shared/SharedFonts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/RotaryValueWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXMirroredKnob.h"
#include "Oru-Core/FXUnits/FXPanelRowMakers.h"

namespace
{
constexpr QRgb kTitleGrey = 0xFF323232;
constexpr QRgb kValueGrey = 0xFF646464;
// The middle of the 16-bit range, 32768 of 65536; Flatten posts it to each parameter of a voice.
constexpr UWORD kNoShift = 0x8000;
// Semitones, cents and octave of the left and the right voice.
constexpr UWORD kVoiceParameters[2][3] = {{1, 0, 2}, {4, 3, 5}};
constexpr UWORD kWidthParameter = 6;
constexpr UWORD kLinkParameter = 7;

// These four name tables are indexed by eSide, and each string must equal a row name in
// kVocalShifterRows, because the getters look the widgets up by it.
const char* const kSemitonesRow[cVocalShifterControlUnit::SIDES] = {"mLeftSemitones", "mRightSemitones",
                                                                    "mLinkedSemitones"};
const char* const kCentsRow[cVocalShifterControlUnit::SIDES] = {"mLeftCents", "mRightCents", "mLinkedCents"};
const char* const kOctaveRow[cVocalShifterControlUnit::SIDES] = {"mLeftOctave", "mRightOctave", "mLinkedOctave"};
const char* const kFlattenRow[cVocalShifterControlUnit::SIDES] = {"mLeftFlatten", "mRightFlatten",
                                                                  "mLinkedFlatten"};

// A knob with its value and units texts, fitted to the encoder pictures at the row's corner.
QWidget* MakeValueKnob(QWidget* parent, const sFormRow& row)
{
    auto* knob = new cRotaryValueWidget(cFXControlUnitBase::PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_12, kValueGrey),
                                        parent);
    // Without a picture set the knob is still made and placed, only without encoder pictures.
    if (cFXImages* images = FXPanelRows::Images(parent))
    {
        knob->SetRotaryImages(images->GetVocalShiftEncoderImages(), true);
    }
    knob->move(row.mX, row.mY);
    return knob;
}

// The octave switch shows the picture of the state a touch gives.
QWidget* MakeOctaveSwitch(QWidget* parent, const sFormRow& row)
{
    // The cast is unchecked and relies on MakeSwitch having built a cUserControlSwitch.
    auto* control =
        static_cast<cUserControlSwitch*>(FXPanelRows::MakeSwitch<&cFXImages::GetVocalShiftButtonImages>(parent, row));
    // With two states, a switch in state 0 is drawn with the picture of state 1.
    control->SetShowNextState(true);
    return control;
}

// A flatten button: lit while held.
QWidget* MakeFlattenButton(QWidget* parent, const sFormRow&)
{
    auto* button = new cSwitchWidget(parent);
    if (cFXImages* images = FXPanelRows::Images(parent))
    {
        button->SetImages(const_cast<cSwitchImages*>(images->GetVocalShiftButtonImages()));
    }
    button->SetMomentary(true);
    return button;
}

// One row built by a maker function, with a binding of driver, index and number; in the bound rows
// number is index + 1, as 1 and 2 for mLeftSemitones.
#define VS_ROW(name, driver, index, number, x, y, w, h, flags, maker)                                                \
    {name, FORM_ROW_MADE, nullptr, x, y, w, h, 0, nullptr, nullptr, flags,                                          \
     FX_PANEL_BINDING_OF(driver, index, number), maker}
// Knobs give width and height as 0, since MakeValueKnob places the widget by x and y alone.
#define VS_KNOB(name, driver, index, number, x, y) VS_ROW(name, driver, index, number, x, y, 0, 0, 0, MakeValueKnob)
#define VS_SWITCH(name, driver, index, number, x, y, maker)                                                        \
    VS_ROW(name, driver, index, number, x, y, 51, 37, FORM_ROW_FIXED_SIZE, maker)
// A copy has no driver and starts hidden; the constructor ties it to the left voice instead.
#define VS_COPY(name, x, y, maker)                                                                                 \
    VS_ROW(name, FORM_DRIVER_NONE, 0, 0, x, y, 51, 37, FORM_ROW_FIXED_SIZE | FORM_ROW_HIDDEN, maker)

// In binding order: 1, 0, 2, 4, 3, 5, 7, 6; the unbound copies among them.
const sFormRow kVocalShifterRows[] = {
    VS_KNOB("mLeftSemitones", FORM_DRIVER_LINEAR, 1, 2, 69, 96),
    VS_KNOB("mLeftCents", FORM_DRIVER_DELTA, 0, 1, 236, 96),
    VS_ROW("mLinkedSemitones", FORM_DRIVER_NONE, 0, 0, 488, 96, 0, 0, FORM_ROW_HIDDEN, MakeValueKnob),
    VS_ROW("mLinkedCents", FORM_DRIVER_NONE, 0, 0, 655, 96, 0, 0, FORM_ROW_HIDDEN, MakeValueKnob),
    VS_KNOB("mRightSemitones", FORM_DRIVER_LINEAR, 4, 5, 488, 96),
    VS_KNOB("mRightCents", FORM_DRIVER_DELTA, 3, 4, 655, 96),
    {"mWidth", FORM_ROW_MADE, nullptr, 374, 149, 0, 0, 0, nullptr, nullptr, 0, FX_PANEL_BINDING(6, 7),
     FXPanelRows::MakeFittedKnob<&cFXImages::GetVocalShiftSmallEncoderImages>},
    VS_SWITCH("mLeftOctave", FORM_DRIVER_LINEAR, 2, 3, 75, 203, MakeOctaveSwitch),
    VS_SWITCH("mRightOctave", FORM_DRIVER_LINEAR, 5, 6, 496, 203, MakeOctaveSwitch),
    VS_COPY("mLinkedOctave", 496, 203, MakeOctaveSwitch),
    VS_SWITCH("mLeftFlatten", FORM_DRIVER_NONE, 0, 0, 243, 203, MakeFlattenButton),
    VS_SWITCH("mRightFlatten", FORM_DRIVER_NONE, 0, 0, 660, 203, MakeFlattenButton),
    VS_COPY("mLinkedFlatten", 660, 203, MakeFlattenButton),
    VS_SWITCH("mLink", FORM_DRIVER_LINEAR, 7, 8, 369, 38, FXPanelRows::MakeSwitch<&cFXImages::GetVocalShiftButtonImages>),
};
#undef VS_COPY
#undef VS_SWITCH
#undef VS_KNOB
#undef VS_ROW

const sFormRowTable kVocalShifterTable = {"Vocal Shifter Panel", "cVocalShifterControlUnit", kVocalShifterRows,
                                          sizeof kVocalShifterRows / sizeof kVocalShifterRows[0]};
} // namespace

cVocalShifterControlUnit::cVocalShifterControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                   QWidget* parent, cFXUnit* unit)
    : cFXControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_VOCAL_SHIFT)
{
    SetHelpTag(QStringLiteral("FXVocalShifter"));
    SetBackgroundImage(FXPanelRows::Picture<&cFXImages::GetVocalShiftBackground>(context));
    const sTextStyle* titleStyle = PanelTextStyle(FONT_ARIAL_NARROW_12_BOLD, kTitleGrey);
    CreateTitle(titleStyle)->setGeometry(539, 21, 134, 28);
    // The scroller overlaps the title's lower edge and lies above it.
    CreateLibraryScroller(titleStyle)->setGeometry(539, 41, 134, 28);

    // Must precede every getter and GetDriver call below, since they search mRows.
    mRows = BuildParameterRows(kVocalShifterTable);

    // The copies stand for the left voice's controls.
    MirrorKnob(GetSemitones(SIDE_LEFT), GetSemitones(SIDE_LINKED), context.mEncoder);
    MirrorKnob(GetCents(SIDE_LEFT), GetCents(SIDE_LINKED), context.mEncoder);
    // The two connections form a ring that ends by itself: the left switch going to 1 sets the
    // copy to 1, the copy's signal calls SetState(1) on the left switch, and that returns because
    // its state is unchanged.
    connect(GetOctave(SIDE_LEFT), &cUserControlSwitch::StateChangedSignal, GetOctave(SIDE_LINKED),
            &cUserControlSwitch::SetState);
    connect(GetOctave(SIDE_LINKED), &cUserControlSwitch::StateChangedSignal, GetOctave(SIDE_LEFT),
            &cUserControlSwitch::SetState);
    connect(GetFlatten(SIDE_LEFT), &cSwitchWidget::StateChangedSignal, this, &cVocalShifterControlUnit::FlattenLeft);
    connect(GetFlatten(SIDE_RIGHT), &cSwitchWidget::StateChangedSignal, this,
            &cVocalShifterControlUnit::FlattenRight);
    // The copy calls the left voice's slot, because it edits the left voice although it stands on
    // the right.
    connect(GetFlatten(SIDE_LINKED), &cSwitchWidget::StateChangedSignal, this,
            &cVocalShifterControlUnit::FlattenLeft);

    for (int voice = 0; voice < 2; ++voice)
    {
        // Voices 0 and 1 equal SIDE_LEFT and SIDE_RIGHT, so one index serves both the parameter
        // table and the getters.
        const auto side = static_cast<eSide>(voice);
        for (UWORD parameter : kVoiceParameters[voice])
        {
            ApplyFixedParameter(parameter, GetDriver(parameter), false);
        }
        cRotaryValueWidget* knobs[2] = {GetSemitones(side), GetCents(side)};
        for (int knob = 0; knob < 2; ++knob)
        {
            // Columns 0 and 1 of kVoiceParameters are semitones and cents, in the same order as
            // knobs; for the left voice this fetches the drivers of parameters 1 and 0.
            if (cUserControlDriverWrapper* driver = GetDriver(kVoiceParameters[voice][knob]))
            {
                knobs[knob]->ConnectTextToDriver(driver->GetDriverQObject());
                // The linked knobs have no driver of their own, so their texts follow the left
                // voice's drivers.
                if (voice == 0)
                {
                    (knob == 0 ? GetSemitones(SIDE_LINKED) : GetCents(SIDE_LINKED))
                        ->ConnectTextToDriver(driver->GetDriverQObject());
                }
            }
        }
        SetStateMapForLinearOffsetParam(GetOctave(side), ParameterType(kVoiceParameters[voice][2]));
    }
    ApplyFixedParameter(kWidthParameter, GetDriver(kWidthParameter), false);
    // The copy is mapped by the left octave's parameter type, so that a state passed between the
    // two switches means the same on both.
    SetStateMapForLinearOffsetParam(GetOctave(SIDE_LINKED), ParameterType(kVoiceParameters[0][2]));
    SetStateMapForLinearOffsetParam(GetLinkSwitch(), ParameterType(kLinkParameter));
    // The connections carry changes only, so the copy has to take over the left switch's present
    // state once here.
    GetOctave(SIDE_LINKED)->SetState(GetOctave(SIDE_LEFT)->GetState());
    // The copies start hidden, as the link starts off; a link that arrives on is a state change.
    connect(GetLinkSwitch(), &cUserControlSwitch::StateChangedSignal, this, &cVocalShifterControlUnit::LinkPressed);
}

cVocalShifterControlUnit::~cVocalShifterControlUnit() = default;

cRotaryValueWidget* cVocalShifterControlUnit::GetSemitones(eSide side) const
{
    return mRows->Get<cRotaryValueWidget>(kSemitonesRow[side]);
}

cRotaryValueWidget* cVocalShifterControlUnit::GetCents(eSide side) const
{
    return mRows->Get<cRotaryValueWidget>(kCentsRow[side]);
}

cUserControlSwitch* cVocalShifterControlUnit::GetOctave(eSide side) const
{
    return mRows->Get<cUserControlSwitch>(kOctaveRow[side]);
}

cSwitchWidget* cVocalShifterControlUnit::GetFlatten(eSide side) const
{
    return mRows->Get<cSwitchWidget>(kFlattenRow[side]);
}

cUserControlSwitch* cVocalShifterControlUnit::GetLinkSwitch() const
{
    return mRows->Get<cUserControlSwitch>("mLink");
}

cRotaryWidget* cVocalShifterControlUnit::GetWidth() const
{
    return mRows->Get<cRotaryWidget>("mWidth");
}

cUserControlDriverWrapper* cVocalShifterControlUnit::GetDriver(UWORD parameter) const
{
    return ParameterDriver(mRows, parameter);
}

void cVocalShifterControlUnit::FlattenLeft()
{
    Flatten(SIDE_LEFT);
}

void cVocalShifterControlUnit::FlattenRight()
{
    Flatten(SIDE_RIGHT);
}

// Valid for SIDE_LEFT and SIDE_RIGHT only, since kVoiceParameters has two rows. FlattenRight posts
// 0x8000 to parameters 4, 3 and 5, in that order.
void cVocalShifterControlUnit::Flatten(eSide voice)
{
    // Semitones, cents and octave to no shift; a second call (the button's release) changes nothing.
    for (UWORD parameter : kVoiceParameters[voice])
    {
        if (cUserControlDriverWrapper* driver = GetDriver(parameter))
        {
            driver->PostContinuousControllerValue(kNoShift);
        }
    }
}

void cVocalShifterControlUnit::LinkPressed()
{
    // Visibility is set from the link's present state rather than flipped, so a second call in the
    // same state gives the same panel.
    const bool linked = GetLinkSwitch()->GetState() != 0;
    GetSemitones(SIDE_RIGHT)->setVisible(!linked);
    GetCents(SIDE_RIGHT)->setVisible(!linked);
    GetOctave(SIDE_RIGHT)->setVisible(!linked);
    GetFlatten(SIDE_RIGHT)->setVisible(!linked);
    if (linked)
    {
        // The right knobs are out of sight from here on, so they ask to give up their connection;
        // the right voice's parameter values are not written.
        GetSemitones(SIDE_RIGHT)->PublicRequestDisconnection();
        GetCents(SIDE_RIGHT)->PublicRequestDisconnection();
    }
    // The copies have the same coordinates as the right voice's controls, such as 488, 96 for the
    // semitones, so only one of the two sets may be visible at a time.
    GetSemitones(SIDE_LINKED)->setVisible(linked);
    GetCents(SIDE_LINKED)->setVisible(linked);
    GetOctave(SIDE_LINKED)->setVisible(linked);
    GetFlatten(SIDE_LINKED)->setVisible(linked);
}
