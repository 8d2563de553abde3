/*
 * Lays out the pitch doubler panel from a table of rows, where each row gives a control's name,
 * corner, parameter binding and the function that makes it. The constructor builds the rows first
 * and then adds what depends on them: readouts tied to their drivers, a shade for each half, and
 * the labels over the modulation switches. Later access goes through the built rows, either by row
 * name or by parameter index, so the arrays of names and indices here must agree with the table.
 * After construction, the code here acts only when a modulation switch changes state, which shows
 * or hides that voice's shade.
 */
#include "Oru-Core/FXUnits/PitchDoublerControlUnit.h"

#include "Common/Shared/FaderLaw.h"
#include "Common/Shared/SharedFonts.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/TwinTextWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXFaderStyles.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXPanelRowMakers.h"
#include "Oru-Core/FXUnits/FXUnit.h"

namespace
{
constexpr QRgb kTitleGrey = 0xFF323232;
constexpr QRgb kLabelWhite = 0xFFEBEBEB;
constexpr QRgb kWhite = 0xFFFFFFFF;
// Indexed by voice, 0 left and 1 right; the values must equal the index column of the PD_LEVEL
// rows.
constexpr UWORD kLevelParameter[2] = {2, 3};
constexpr UWORD kModulationParameter[2] = {10, 11};
// The highest index used by a row, reached by mRightCents. The indices are not dense: no row uses
// 9.
constexpr UWORD kLastParameter = 13;

// These strings are matched against the row names at run time, so renaming a row without its entry
// here still compiles but the lookup no longer finds it.
const char* const kDelayRow[2] = {"mLeftDelay", "mRightDelay"};
const char* const kCentsRow[2] = {"mLeftCents", "mRightCents"};
const char* const kLevelRow[2] = {"mLeftLevel", "mRightLevel"};
const char* const kModulationRow[2] = {"mLeftModulation", "mRightModulation"};
// Readouts under the delay fader, the cents fader and the level knob of each voice.
const QRect kReadoutPlaces[2][cPitchDoublerControlUnit::READOUTS] = {
    {{32, 224, 64, 24}, {129, 224, 44, 24}, {207, 224, 44, 24}},
    {{483, 224, 64, 24}, {579, 224, 44, 24}, {657, 224, 44, 24}}};
const QPoint kShadePlaces[2] = {{198, 14}, {648, 14}};
// The label ends at y 44 + 16 = 60, exactly where the switch's picture begins (row y 55 plus the 5
// pixel margin).
const QRect kActivePlaces[2] = {{208, 44, 45, 16}, {658, 44, 45, 16}};

// A fader in one of the panels' skins at the row's corner; a touch always moves it.
template <int tStyle>
QWidget* MakeFader(QWidget* parent, const sFormRow& row)
{
    auto* fader = new cFaderWidget(parent);
    cFXFaderStyles::ApplyStyle(fader, tStyle, FXPanelRows::Images(parent));
    fader->SetAlwaysDrag(true);
    // Only the corner is taken from the row; the fader rows give 0 for width and height.
    fader->move(row.mX, row.mY);
    return fader;
}

// The modulation switch: its 37 x 22 pictures drawn 5 pixels inside its 47 x 32 rectangle.
QWidget* MakeModulationSwitch(QWidget* parent, const sFormRow& row)
{
    // The cast is unchecked, so it holds only while MakeSwitch creates a cUserControlSwitch.
    auto* control = static_cast<cUserControlSwitch*>(
        FXPanelRows::MakeSwitch<&cFXImages::GetPitchDoublerButtonImages>(parent, row));
    // 47 - 2 x 5 = 37 and 32 - 2 x 5 = 22, so the pictures are not scaled while the widget keeps
    // the larger rectangle.
    control->SetImageMargins(5, 5, 5, 5);
    return control;
}

// The index counts from 0 and is what GetDriver is asked for; the number is one higher and belongs
// to the driver's name. The left cents fader, for example, has index 12 and number 13. Both must
// change together.
#define PD_ROW(name, driver, index, number, x, y, w, h, flags, maker)                                                \
    {name, FORM_ROW_MADE, nullptr, x, y, w, h, 0, nullptr, nullptr, flags,                                          \
     FX_PANEL_BINDING_OF(driver, index, number), maker}
#define PD_FADER(name, index, number, x, y, style)                                                                 \
    PD_ROW(name, FORM_DRIVER_DELTA, index, number, x, y, 0, 0, 0, MakeFader<style>)
#define PD_KNOB(name, index, number, x, y)                                                                         \
    PD_ROW(name, FORM_DRIVER_LINEAR, index, number, x, y, 0, 0, 0,                                                  \
           FXPanelRows::MakeFittedKnob<&cFXImages::GetVocalShiftSmallEncoderImages>)
// The level knobs: position k sends the law's gain k, from off up to 0 dB, the parameter's top.
#define PD_LEVEL(name, index, number, x, y)                                                                        \
    {name, FORM_ROW_MADE, nullptr, x, y, 0, 0, 0, nullptr, nullptr, 0,                                              \
     {FORM_DRIVER_FADER_LAW, "%s FXUnit %d ParamControl " #number, kFXManagerPattern, index, FORM_LINK_BOTH_WAYS,   \
      true, {}, 0, FaderLaw::kZeroDecibelPosition, 0, 0},                                                           \
     FXPanelRows::MakeFittedKnob<&cFXImages::GetVocalShiftSmallEncoderImages>}
// The size here and the margins in MakeModulationSwitch depend on each other: changing one alone
// would stretch or shrink the pictures.
#define PD_SWITCH(name, index, number, x, y)                                                                       \
    PD_ROW(name, FORM_DRIVER_LINEAR, index, number, x, y, 47, 32, FORM_ROW_FIXED_SIZE, MakeModulationSwitch)

// In binding order: 0, 12, 4, 6, 2, 10, 1, 13, 5, 7, 3, 11, 8.
const sFormRow kPitchDoublerRows[] = {
    PD_FADER("mLeftDelay", 0, 1, 35, 116, FX_FADER_STYLE_SHORT),
    PD_FADER("mLeftCents", 12, 13, 123, 40, FX_FADER_STYLE_TALL),
    PD_KNOB("mLeftLFOSpeed", 4, 5, 265, 48),
    PD_KNOB("mLeftLFODepth", 6, 7, 210, 102),
    PD_LEVEL("mLeftLevel", 2, 3, 256, 172),
    PD_SWITCH("mLeftModulation", 10, 11, 207, 55),
    PD_FADER("mRightDelay", 1, 2, 485, 116, FX_FADER_STYLE_SHORT),
    PD_FADER("mRightCents", 13, 14, 574, 40, FX_FADER_STYLE_TALL),
    PD_KNOB("mRightLFOSpeed", 5, 6, 716, 48),
    PD_KNOB("mRightLFODepth", 7, 8, 662, 102),
    PD_LEVEL("mRightLevel", 3, 4, 707, 172),
    PD_SWITCH("mRightModulation", 11, 12, 657, 55),
    PD_KNOB("mWidth", 8, 9, 374, 119),
};
#undef PD_SWITCH
#undef PD_LEVEL
#undef PD_KNOB
#undef PD_FADER
#undef PD_ROW

// The count is taken from the array itself, so adding a row needs no second edit.
const sFormRowTable kPitchDoublerTable = {"Pitch Doubler Panel", "cPitchDoublerControlUnit", kPitchDoublerRows,
                                          static_cast<int>(sizeof kPitchDoublerRows / sizeof kPitchDoublerRows[0])};
} // namespace

cPitchDoublerControlUnit::cPitchDoublerControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                   QWidget* parent, cFXUnit* unit)
    : cFXControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_PITCH_DOUBLER)
{
    SetHelpTag(QStringLiteral("FXPitchDoubler"));
    SetBackgroundImage(FXPanelRows::Picture<&cFXImages::GetPitchDoublerBackground>(context));
    const sTextStyle* titleStyle = PanelTextStyle(FONT_ARIAL_NARROW_12_BOLD, kTitleGrey);
    CreateTitle(titleStyle)->setGeometry(338, 206, 115, 24);
    CreateLibraryScroller(titleStyle)->setGeometry(338, 227, 115, 24);

    // Must come before any getter or GetDriver call, since these all read mRows, which is null
    // until now.
    mRows = BuildParameterRows(kPitchDoublerTable);

    const sTextStyle* valueStyle = PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_12, kWhite);
    const sTextStyle* unitsStyle = PanelTextStyle(FONT_SWISS_BLACK_CONDENSED_9, kWhite);
    for (int voice = 0; voice < 2; ++voice)
    {
        // In the order of eReadout, because the position also selects the place and the slot in
        // mReadouts. Voice 0 gives {0, 12, 2} and voice 1 gives {1, 13, 3}: delay, cents, level.
        const UWORD parameters[READOUTS] = {static_cast<UWORD>(voice), static_cast<UWORD>(12 + voice),
                                            kLevelParameter[voice]};
        for (int readout = 0; readout < READOUTS; ++readout)
        {
            auto* display = new cTwinTextWidget(valueStyle, unitsStyle, this);
            display->setGeometry(kReadoutPlaces[voice][readout]);
            // Stored before the control is looked up, so GetReadout returns a widget even when
            // there is nothing to connect it to.
            mReadouts[voice][readout] = display;
            cUserControlDriverWrapper* driver = GetDriver(parameters[readout]);
            // The control is reached as the QObject parent of its driver wrapper; a missing driver
            // or a parent of another type both end as null.
            auto* control = driver ? qobject_cast<cUserControl*>(driver->parent()) : nullptr;
            if (!control)
            {
                // The readout stays on the panel, but without a touch link or a text source.
                continue;
            }
            // A touch on the readout attaches its control to the touch-and-turn encoder (the control itself drags).
            connect(display, &cTwinTextWidget::MousePressed, control, &cUserControl::PublicToggleConnection);
            display->ConnectTextToDriver(driver->GetDriverQObject());
        }
    }

    // The bound is inclusive, so indices 0 to 13 are visited, among them 9, which has no row.
    for (UWORD parameter = 0; parameter <= kLastParameter; ++parameter)
    {
        ApplyFixedParameter(parameter, GetDriver(parameter), false);
    }

    // The shades lie over the knobs, faders and readouts of their half, under the switches and their labels.
    for (int voice = 0; voice < 2; ++voice)
    {
        auto* shade = new cImageWidget(this);
        shade->SetImage(FXPanelRows::Picture<&cFXImages::GetPitchDoublerShade>(context),
                        cImageWidget::SCALE_FIXED_SIZE);
        shade->move(kShadePlaces[voice]);
        // The shade is above the knobs and faders, so without this it would take the touches meant
        // for them.
        shade->setAttribute(Qt::WA_TransparentForMouseEvents);
        mShades[voice] = shade;
    }
    const sTextStyle* labelStyle = PanelTextStyle(FONT_ARIAL_NARROW_12_BOLD, kLabelWhite);
    for (int voice = 0; voice < 2; ++voice)
    {
        cUserControlSwitch* modulation = GetModulationSwitch(voice);
        SetStateMapForLinearOffsetParam(modulation, ParameterType(kModulationParameter[voice]));
        // The switch was made with the rows, before the shade, and would otherwise lie beneath it.
        // The label made below needs no raise, as a newer sibling is already on top.
        modulation->raise();
        // The signal does not say which voice it came from, hence one slot for each side.
        connect(modulation, &cUserControlSwitch::StateChangedSignal, this,
                voice == 0 ? &cPitchDoublerControlUnit::BlockLeft : &cPitchDoublerControlUnit::BlockRight);
        auto* active = new cTextDisplay(tr("Active"), labelStyle, this);
        active->setGeometry(kActivePlaces[voice]);
        // The label overlaps the top 5 pixels of the switch's rectangle (y 55 to 60), and touches
        // there must still reach the switch.
        active->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The shades start shown, as the switches start off; a value that differs arrives as a state change.
}

cPitchDoublerControlUnit::~cPitchDoublerControlUnit() = default;

// As in the other getters by voice, the number is not checked and must be 0 or 1.
cFaderWidget* cPitchDoublerControlUnit::GetDelayFader(int voice) const
{
    return mRows->Get<cFaderWidget>(kDelayRow[voice]);
}

cFaderWidget* cPitchDoublerControlUnit::GetCentsFader(int voice) const
{
    return mRows->Get<cFaderWidget>(kCentsRow[voice]);
}

cRotaryWidget* cPitchDoublerControlUnit::GetLevelKnob(int voice) const
{
    return mRows->Get<cRotaryWidget>(kLevelRow[voice]);
}

// Takes a row name from the table, such as "mWidth" or "mLeftLFOSpeed", for the knobs that have no
// getter of their own.
cRotaryWidget* cPitchDoublerControlUnit::GetKnob(const char* row) const
{
    return mRows->Get<cRotaryWidget>(row);
}

cUserControlSwitch* cPitchDoublerControlUnit::GetModulationSwitch(int voice) const
{
    return mRows->Get<cUserControlSwitch>(kModulationRow[voice]);
}

// Takes the index that counts from 0, not the number in the driver's name; the constructor allows
// for a null result.
cUserControlDriverWrapper* cPitchDoublerControlUnit::GetDriver(UWORD parameter) const
{
    return ParameterDriver(mRows, parameter);
}

void cPitchDoublerControlUnit::BlockLeft()
{
    Block(0);
}

void cPitchDoublerControlUnit::BlockRight()
{
    Block(1);
}

// Reads the state from the switch instead of taking it from the signal, so it gives the right
// result whenever it is called. State 0 shows the shade and any other state hides it. The shade
// must already exist, which is why the constructor makes both before connecting the switches.
void cPitchDoublerControlUnit::Block(int voice)
{
    mShades[voice]->setVisible(GetModulationSwitch(voice)->GetState() == 0);
}
