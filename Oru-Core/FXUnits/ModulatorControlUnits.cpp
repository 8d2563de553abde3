/*
 * Builds the panels of the flanger, chorus, doubler, symphonic and phaser units, each from a table
 * of rows that gives a control's place, pictures and parameter. The common base constructor sets
 * title, library scroller and background, builds the rows, and then prepares each bound control
 * according to whether it is a switch or a knob. A derived constructor runs after that and can
 * look its rows up by name to add what a table cannot express. The flanger does so most: its rows
 * of lit buttons work through hidden switches, which carry the parameter between the driver and
 * the buttons.
 */
#include "Oru-Core/FXUnits/ModulatorControlUnits.h"

#include "Common/Shared/MeterPoint.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Meters/PulsingLEDWidget.h"
#include "Oru-Core/Components/Pictures/SwitchImages.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXPanelRowMakers.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/FXUnits/UserControlSwitch.h"

namespace
{
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kNearBlack = 0xFF1E1E1E;
// The same 57 by 34 as the flanger's phase and width rows, so free buttons and bound switches
// match in size.
constexpr QSize kFlangerButton(57, 34);
constexpr QSize kLamp(15, 14);

using FXPanelRows::Background;
using FXPanelRows::Images;

// A switch from its picture set, its picture drawn 5 pixels inside its edges.
template <const cSwitchImages* (cFXImages::*tImages)()>
QWidget* MakeSwitch(QWidget* parent, const sFormRow&)
{
    // The picture getter is a template argument, so each picture set yields its own factory with
    // the parent and row signature that the tables use.
    auto* control = new cUserControlSwitch(FXImagesOn(parent, tImages), parent);
    control->SetImageMargins(5, 5, 5, 5);
    return control;
}

// The hidden switch of a row of lit buttons.
template <UBYTE tStates>
QWidget* MakeHiddenSwitch(QWidget* parent, const sFormRow&)
{
    // It gets a number of states and no pictures, as it only holds the value that a group of
    // buttons shows.
    return new cUserControlSwitch(tStates, parent);
}

// In the tables below the number is the index plus one, as in 2, 3 for a speed knob, so the two
// have to be changed together.
#define MOD_BINDING(index, number) FX_PANEL_BINDING(index, number)
#define MOD_KNOB(name, index, number, x, y, images)                                                                \
    {name, FORM_ROW_MADE, nullptr, x, y, 0, 0, 0, nullptr, nullptr, 0, MOD_BINDING(index, number),                 \
     FXPanelRows::MakeFittedKnob<&cFXImages::Get##images>}
#define MOD_SWITCH(name, index, number, x, y, w, h, images)                                                        \
    {name, FORM_ROW_MADE, nullptr, x, y, w, h, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, MOD_BINDING(index, number), \
     MakeSwitch<&cFXImages::Get##images>}

// The speed and manual knobs share one place, 214, 99, and ManualLFOStateChangedSignal shows one
// of them at a time. The last two rows are hidden switches with 5 and 3 states, the same counts as
// the buttons that MakeSelector puts in front of them.
const sFormRow kFlangerRows[] = {
    MOD_KNOB("mSpeed", 2, 3, 214, 99, FlangerRotaryImages),
    MOD_KNOB("mManual", 12, 13, 214, 99, FlangerRotaryImages),
    MOD_KNOB("mDepth", 3, 4, 383, 44, FlangerRotaryImages),
    MOD_KNOB("mRegeneration", 5, 6, 594, 44, FlangerRotaryImages),
    MOD_SWITCH("mPhase", 1, 2, 234, 211, 57, 34, FlangerButtonImages),
    MOD_SWITCH("mWidth", 4, 5, 403, 177, 57, 34, FlangerButtonImages),
    {"mLFOSelect", FORM_ROW_MADE, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, FORM_ROW_HIDDEN, MOD_BINDING(0, 1),
     MakeHiddenSwitch<5>},
    {"mPredelay", FORM_ROW_MADE, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, FORM_ROW_HIDDEN, MOD_BINDING(11, 12),
     MakeHiddenSwitch<3>},
};

// Parameter indexes belong to the family and cannot be carried over by name: "mMultiVoice" is 5
// here and 6 in the doubler, "mPanSpeed" is 8 here and 7 there.
const sFormRow kChorusRows[] = {
    MOD_KNOB("mSpeed", 2, 3, 326, 104, ChorusLargeRotaryImages),
    MOD_KNOB("mDepth", 3, 4, 456, 104, ChorusLargeRotaryImages),
    MOD_KNOB("mPanSpeed", 8, 9, 637, 58, ChorusSmallRotaryImages),
    MOD_KNOB("mPanDepth", 9, 10, 637, 161, ChorusSmallRotaryImages),
    MOD_SWITCH("mLFOSelect", 0, 1, 335, 195, 68, 38, ChorusHorizontalToggleImages),
    MOD_SWITCH("mPhase", 1, 2, 81, 171, 38, 68, ChorusVerticalToggleImages),
    MOD_SWITCH("mWidth", 4, 5, 140, 171, 38, 68, ChorusVerticalToggleImages),
    MOD_SWITCH("mMultiVoice", 5, 6, 202, 171, 38, 68, ChorusVerticalToggleImages),
};

const sFormRow kDoublerRows[] = {
    MOD_KNOB("mDepth", 3, 4, 468, 41, DoublerRedRotaryImages),
    MOD_SWITCH("mWidth", 4, 5, 416, 174, 68, 32, DoublerSwitchImages),
    MOD_KNOB("mPredelay", 5, 6, 358, 41, DoublerRedRotaryImages),
    MOD_SWITCH("mMultiVoice", 6, 7, 159, 210, 68, 32, DoublerSwitchImages),
    MOD_KNOB("mPanSpeed", 7, 8, 616, 41, DoublerBlueRotaryImages),
    MOD_KNOB("mPanDepth", 8, 9, 616, 153, DoublerBlueRotaryImages),
};

const sFormRow kSymphonicRows[] = {
    MOD_KNOB("mSpeed", 2, 3, 503, 102, SymphonicRotaryImages),
    MOD_KNOB("mDepth", 3, 4, 658, 102, SymphonicRotaryImages),
};

// The shape and the two filters are stepped, yet they are knobs with four and six position
// pictures. They therefore take the knob branch of the base constructor; "mMonoSplit" alone takes
// the switch branch.
const sFormRow kPhaserRows[] = {
    MOD_KNOB("mShape", 0, 1, 482, 163, PhaserFourPositionRotaryImages),
    MOD_KNOB("mSpeed", 2, 3, 482, 46, PhaserRotaryImages),
    MOD_KNOB("mRegeneration", 7, 8, 338, 111, PhaserRotaryImages),
    MOD_KNOB("mFilter1", 12, 13, 216, 163, PhaserSixPositionRotaryImages),
    MOD_KNOB("mFilter2", 13, 14, 216, 47, PhaserSixPositionRotaryImages),
    MOD_KNOB("mDepth", 14, 15, 678, 47, PhaserRotaryImages),
    MOD_KNOB("mOffset", 15, 16, 678, 162, PhaserRotaryImages),
    MOD_SWITCH("mMonoSplit", 1, 2, 565, 150, 39, 55, PhaserModeSwitchImages),
};
#undef MOD_SWITCH
#undef MOD_KNOB
#undef MOD_BINDING

// The row count comes from sizeof, so the first argument must be the array itself and not a
// pointer to it.
#define MOD_TABLE(rows, form, context) {form, context, rows, sizeof rows / sizeof rows[0]}
const sFormRowTable kFlangerTable = MOD_TABLE(kFlangerRows, "Flanger Panel", "cModulatorFlangerControlUnit");
const sFormRowTable kChorusTable = MOD_TABLE(kChorusRows, "Chorus Panel", "cModulatorChorusControlUnit");
const sFormRowTable kDoublerTable = MOD_TABLE(kDoublerRows, "Doubler Panel", "cModulatorDoublerControlUnit");
const sFormRowTable kSymphonicTable = MOD_TABLE(kSymphonicRows, "Symphonic Panel", "cModulatorSymphonicControlUnit");
const sFormRowTable kPhaserTable = MOD_TABLE(kPhaserRows, "Phaser Panel", "cModulatorPhaserControlUnit");
#undef MOD_TABLE

// A lit button of the flanger: its picture 5 pixels inside its edges.
cSwitchWidget* MakeFlangerButton(QWidget* parent)
{
    auto* button = new cSwitchWidget(parent);
    if (cFXImages* images = Images(parent))
    {
        // The set is the registry's; the button only paints from it.
        button->SetImages(const_cast<cSwitchImages*>(images->GetFlangerButtonImages()));
    }
    // Only the size is set here; the caller has to place the button.
    button->setFixedSize(kFlangerButton);
    button->SetImageMargins(5, 5);
    return button;
}

cLEDWidget* MakeLamp(QWidget* parent, const sLEDImages* images, const QPoint& place)
{
    auto* lamp = new cLEDWidget(parent);
    // Without a picture set the lamp is still made and placed, so the callers can connect it in
    // either case.
    lamp->SetImage(images ? images->mImages : nullptr, false);
    lamp->setGeometry(QRect(place, kLamp));
    return lamp;
}
} // namespace

// The look, background and table are all that differ between families here. The order matters: the
// rows are built before the loop, and derived constructors count on finding them complete.
cModulatorControlUnitBase::cModulatorControlUnitBase(const sFXPanelContext& context, const char* driverNamePrefix,
                                                     QWidget* parent, cFXUnit* unit, int family, const sLook& look,
                                                     const QImage& background, const sFormRowTable& table)
    : cFXControlUnitBase(context, driverNamePrefix, parent, unit, family)
{
    SetHelpTag(QString::fromLatin1(look.mHelpTag));
    SetBackgroundImage(background);
    mTitle = CreateTitle(PanelTextStyle(look.mTitleFont, look.mTitleColour));
    mTitle->setGeometry(look.mTitle);
    mLibraryScroller = CreateLibraryScroller(PanelTextStyle(look.mScrollerFont, look.mScrollerColour));
    mLibraryScroller->setGeometry(look.mScroller);

    // Has to be assigned before the loop below, because GetDriver reads mRows.
    mRows = BuildParameterRows(table);
    for (const sFormRowBound& bound : mRows->GetBindings())
    {
        const UWORD parameter = bound.mRow->mBinding.mParameter;
        // The widget's type decides, not the table. Hidden switches are of this type too, so the
        // flanger's LFO and predelay selectors get their state map here like the visible switches.
        if (auto* control = dynamic_cast<cUserControlSwitch*>(mRows->Widget(bound.mRow->mName)))
        {
            SetStateMapForLinearOffsetParam(control, ParameterType(parameter));
        }
        else
        {
            // Everything that is not a switch comes here, including the hidden value displays of
            // the gated reverb. A parameter bound by two such rows, as the gated reverb's attack
            // is, passes through twice.
            ApplyFixedParameter(parameter, GetDriver(parameter), false);
        }
    }
}

cModulatorControlUnitBase::~cModulatorControlUnitBase() = default;

// Searches the bindings in order and returns the widget of the first match, or null when the table
// does not bind the parameter. For the flanger's parameter 0 that is the hidden "mLFOSelect"
// switch and not one of the buttons seen on the panel.
QWidget* cModulatorControlUnitBase::GetParameterControl(UWORD parameter) const
{
    for (const sFormRowBound& bound : mRows->GetBindings())
    {
        if (bound.mRow->mBinding.mParameter == parameter)
        {
            return mRows->Widget(bound.mRow->mName);
        }
    }
    return nullptr;
}

// Works only once mRows has been set, so not before BuildParameterRows has returned.
cUserControlDriverWrapper* cModulatorControlUnitBase::GetDriver(UWORD parameter) const
{
    return ParameterDriver(mRows, parameter);
}

cModulatorFlangerControlUnit::cModulatorFlangerControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                           QWidget* parent, cFXUnit* unit)
    : cModulatorControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_FLANGER,
                                {"FXFlanger", QRect(306, 213, 200, 23), FONT_GF_ORDNER_INVERTED_10, kWhite,
                                 QRect(326, 243, 184, 23), FONT_GF_ORDNER_INVERTED_13, kWhite},
                                Background(context, &cFXImages::GetFlangerBackground), kFlangerTable)
{
    cFXImages* images = Images(this);
    const sLEDImages* red = images ? images->GetFlangerRedLEDImages() : nullptr;
    // The phase and width buttons light their red lamps.
    const struct
    {
        const char* mRow;
        QPoint mLamp;
    } twoState[] = {{"mPhase", {287, 219}}, {"mWidth", {456, 185}}};
    // These two switches are bound rows of the table, so only their lamps are added. Each lamp
    // sits 53 pixels right of and 8 below its switch: 234, 211 for the phase gives 287, 219.
    for (const auto& button : twoState)
    {
        auto* control = GetRows()->Get<cUserControlSwitch>(button.mRow);
        cLEDWidget* lamp = MakeLamp(this, red, button.mLamp);
        connect(control, &cUserControlSwitch::StateChangedSignal, lamp, qOverload<UBYTE>(&cLEDWidget::SetLED),
                Qt::QueuedConnection);
    }

    // The LFO buttons: 0 to 3 downwards from y 76, the manual LFO (4) on top with a green lamp.
    const QPoint lfoButtons[kLFOButtons] = {{49, 76}, {49, 121}, {49, 166}, {49, 211}, {49, 31}};
    // The position in both arrays is the parameter's value, so the manual LFO stays last although
    // it is drawn on top.
    const QPoint lfoLamps[kLFOButtons] = {{102, 85}, {102, 129}, {102, 174}, {102, 219}, {102, 40}};
    MakeSelector("mLFOSelect", mLFOButtons, mLFOLamps, kLFOButtons, lfoButtons, lfoLamps, red);
    // MakeSelector has just given all five lamps the red set, so the green one can be put in only
    // after that call.
    mLFOLamps[4]->SetImage(images ? images->GetFlangerGreenLEDImages()->mImages : nullptr, false);
    // A separate lamp that follows the manual button alone: one state for the four automatic LFOs,
    // the other for the manual one.
    mModeLamp = MakeLamp(this, images ? images->GetFlangerRedGreenLEDImages() : nullptr, {296, 85});
    connect(mLFOButtons[4], &cSwitchWidget::StateChangedSignal, mModeLamp, qOverload<UBYTE>(&cLEDWidget::SetLED),
            Qt::QueuedConnection);
    mModeLamp->SetLED(false);
    connect(mLFOButtons[4], &cSwitchWidget::StateChangedSignal, this,
            &cModulatorFlangerControlUnit::ManualLFOStateChangedSignal, Qt::QueuedConnection);
    // Called directly so that only one of the two overlapping knobs shows before the first signal
    // arrives.
    ManualLFOStateChangedSignal(0);
    // A press on an LFO button is passed on to the knob that belongs to it: speed for the first
    // four, manual for the fifth. The queued connection lets the button finish its own handling of
    // the press first.
    for (int i = 0; i < 4; ++i)
    {
        connect(mLFOButtons[i], &cSwitchWidget::Pressed, this, &cModulatorFlangerControlUnit::AutoLFOSwitchPressed,
                Qt::QueuedConnection);
    }
    connect(mLFOButtons[4], &cSwitchWidget::Pressed, this, &cModulatorFlangerControlUnit::ManualLFOSwitchPressed,
            Qt::QueuedConnection);

    // Values 0 to 2 from left to right, 80 pixels apart, with each lamp 53 right of and 8 below
    // its button.
    const QPoint predelayButtons[kPredelayButtons] = {{524, 177}, {604, 177}, {684, 177}};
    const QPoint predelayLamps[kPredelayButtons] = {{577, 185}, {657, 185}, {737, 185}};
    MakeSelector("mPredelay", mPredelayButtons, mPredelayLamps, kPredelayButtons, predelayButtons, predelayLamps,
                 images ? images->GetFlangerYellowLEDImages() : nullptr);
}

cModulatorFlangerControlUnit::~cModulatorFlangerControlUnit() = default;

// Makes a row of buttons act as the face of one hidden switch. A chosen button goes through the
// group to the hidden switch, which is the control bound to the parameter; a state that changes in
// the switch comes back to the group by the same kind of link. Both output arrays must have room
// for count entries, and count has to match the hidden switch's number of states, since a button's
// position is the state it stands for.
cRadioButtonContainer* cModulatorFlangerControlUnit::MakeSelector(const char* hiddenRow, cSwitchWidget** buttons,
                                                                  cLEDWidget** lamps, int count,
                                                                  const QPoint* buttonPlaces,
                                                                  const QPoint* lampPlaces,
                                                                  const sLEDImages* lampImages)
{
    auto* hidden = GetRows()->Get<cUserControlSwitch>(hiddenRow);
    auto* group = new cRadioButtonContainer(this);
    for (int i = 0; i < count; ++i)
    {
        buttons[i] = MakeFlangerButton(this);
        buttons[i]->move(buttonPlaces[i]);
        // The lamp starts 53 pixels into a button 57 pixels wide, so the two overlap a little.
        // Being made after its button, the lamp lies above it.
        lamps[i] = MakeLamp(this, lampImages, lampPlaces[i]);
        connect(buttons[i], &cSwitchWidget::StateChangedSignal, lamps[i], qOverload<UBYTE>(&cLEDWidget::SetLED),
                Qt::QueuedConnection);
        // Buttons are added in the order of their values, as the group's index is passed on as the
        // switch's state.
        group->AddButton(buttons[i]);
    }
    connect(group, qOverload<UBYTE>(&cRadioButtonContainer::SelectedButtonChanged), hidden,
            &cUserControlSwitch::SetState);
    // With the connection above this forms a ring. It comes to rest only if one side sends nothing
    // when it is given the state it already has; keep that in mind when changing either class.
    connect(hidden, &cUserControlSwitch::StateChangedSignal, group, &cRadioButtonContainer::SetSelectedButtonIndex);
    // Takes over the state the switch already has, which no signal would announce. The lamps are
    // connected by now and can follow the selection.
    group->SetSelectedButtonIndex(hidden->GetState());
    // The hidden switch's legend goes with its row of buttons and lamps.
    QRect row;
    // Uniting with the empty rectangle gives the first button's own, so no special start is
    // needed. The three predelay buttons and their lamps give x 524, y 177, 228 wide and 34 high.
    for (int i = 0; i < count; ++i)
    {
        row |= buttons[i]->geometry() | lamps[i]->geometry();
    }
    // The hidden switch has no place of its own on the panel, its row being 0, 0 with no size, so
    // the legend needs this rectangle.
    SetLegendAnchor(hidden, row);
    return group;
}

cRotaryWidget* cModulatorFlangerControlUnit::GetSpeedKnob() const
{
    return GetRows()->Get<cRotaryWidget>("mSpeed");
}

cRotaryWidget* cModulatorFlangerControlUnit::GetManualKnob() const
{
    return GetRows()->Get<cRotaryWidget>("mManual");
}

// Takes the state of the manual button, not the LFO number: 0 shows the speed knob, anything else
// the manual knob. Both calls are needed, as the knobs lie on the same spot.
void cModulatorFlangerControlUnit::ManualLFOStateChangedSignal(UBYTE NewState)
{
    GetSpeedKnob()->setVisible(NewState == 0);
    GetManualKnob()->setVisible(NewState != 0);
}

// Shared by buttons 0 to 3, since all the automatic LFOs use the one speed knob.
void cModulatorFlangerControlUnit::AutoLFOSwitchPressed()
{
    GetSpeedKnob()->PublicRequestConnection();
}

void cModulatorFlangerControlUnit::ManualLFOSwitchPressed()
{
    GetManualKnob()->PublicRequestConnection();
}

// The table and the look cover the whole panel, so the body stays empty. The text is nearly black
// here, where the doubler's is white.
cModulatorChorusControlUnit::cModulatorChorusControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                         QWidget* parent, cFXUnit* unit)
    : cModulatorControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_CHORUS,
                                {"FXChorus", QRect(55, 55, 220, 28), FONT_SWISS_BLACK_CONDENSED_13, kNearBlack,
                                 QRect(55, 100, 220, 28), FONT_SWISS_BLACK_CONDENSED_14, kNearBlack},
                                Background(context, &cFXImages::GetChorusBackground), kChorusTable)
{
}

cModulatorChorusControlUnit::~cModulatorChorusControlUnit() = default;

cModulatorDoublerControlUnit::cModulatorDoublerControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                           QWidget* parent, cFXUnit* unit)
    : cModulatorControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_DOUBLER,
                                {"FXDoubler", QRect(95, 90, 196, 36), FONT_SWISS_BLACK_CONDENSED_13, kWhite,
                                 QRect(95, 140, 196, 36), FONT_SWISS_BLACK_CONDENSED_14, kWhite},
                                Background(context, &cFXImages::GetDoublerBackground), kDoublerTable)
{
}

cModulatorDoublerControlUnit::~cModulatorDoublerControlUnit() = default;

cModulatorSymphonicControlUnit::cModulatorSymphonicControlUnit(const sFXPanelContext& context,
                                                               const char* driverNamePrefix, QWidget* parent,
                                                               cFXUnit* unit)
    : cModulatorControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_SYMPHONIC,
                                {"FXSymphonic", QRect(485, 206, 220, 36), FONT_HANDWRITING_24, 0xFF000000,
                                 QRect(227, 123, 200, 28), FONT_GOOD_TIMES_11, 0xFF00FA00},
                                Background(context, &cFXImages::GetSymphonicBackground), kSymphonicTable)
{
    // The scroller may have no text display, in which case there is nothing to align.
    if (cTextDisplay* text = GetLibraryScroller()->GetTextDisplay())
    {
        text->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

cModulatorSymphonicControlUnit::~cModulatorSymphonicControlUnit() = default;

// Adds two pulsing lamps to the table's controls, one for each side. They are fed by meter points
// and not by parameters, so they are no rows of the table and GetParameterControl does not find
// them.
cModulatorPhaserControlUnit::cModulatorPhaserControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                         QWidget* parent, cFXUnit* unit)
    : cModulatorControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_PHASER,
                                {"FXModulatorPhaser", QRect(30, 111, 128, 20), FONT_DIGITAL_7_12, 0xFFFF0000,
                                 QRect(30, 123, 128, 40), FONT_DIGITAL_7_13, 0xFFFF0000},
                                Background(context, &cFXImages::GetPhaserBackground), kPhaserTable)
{
    const sPulsingLEDImages* pulsing = FXImagesOn(this, &cFXImages::GetPhaserPulsingLEDImages);
    const QByteArray prefix(driverNamePrefix);
    // The name counts units from 1 and the meter point from 0: unit index 2 gives "FXUnit 3" in
    // the name and index 2 in the point. Without a unit both are 0.
    const QByteArray u = QByteArray::number(unit ? unit->GetUnitIndex() + 1 : 0);
    const UBYTE index = unit ? unit->GetUnitIndex() : 0;
    const char* const sides[2] = {"Left", "Right"};
    const eMeterType points[2] = {METER_FX_TAP_DELAY_LEFT, METER_FX_TAP_DELAY_RIGHT};
    const QPoint places[2] = {{564, 127}, {589, 127}};
    for (int side = 0; side < 2; ++side)
    {
        auto* lamp = new cPulsingLEDWidget(this);
        // Built anew for each side, as in prefix, " FXUnit 3", " Left Tap Meter". The pointer
        // passed to Setup is valid only until the end of this pass.
        const QByteArray name = prefix + " FXUnit " + u + " " + sides[side] + " Tap Meter";
        lamp->Setup(name.constData(), -12000, 0, pulsing, true);
        lamp->move(places[side]);
        // The side picks the meter type and the unit index picks the unit, so the lamps of two
        // phasers listen to different points.
        lamp->LinkToMeterPoint({points[side], index}, 0);
        mTapLamps[side] = lamp;
    }
}

cModulatorPhaserControlUnit::~cModulatorPhaserControlUnit() = default;
