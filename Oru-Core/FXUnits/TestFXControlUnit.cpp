/*
 * Lays out a panel that can show any program, with 48 parameter slots on two pages, and fits those
 * slots to the program at run time. The constructor builds the table's rows, sets up the meters,
 * joins the page switches and then calls ReadProgram, which ProgramTypeRefresh calls again later.
 * Widgets are found in mRows by row name, so the getters need the rows built first, and a name
 * changed in the table must change in its getter too. Switching pages hides and shows containers
 * and leaves the parameter bindings alone.
 */
#include "Oru-Core/FXUnits/TestFXControlUnit.h"

#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/UserControlCCDriver.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/FXUnits/FXFittedNames.h"
#include "Oru-Core/FXUnits/FXGUIIdentity.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXLibraryScroller.h"
#include "Oru-Core/FXUnits/FXUnit.h"

namespace
{
// ReadProgram passes this same style to the name fitting, so the table and the fitted names share
// one normal size.
constexpr int kNameStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE;
constexpr int kSmallStyle = TEXT_STYLE_ARIAL_9_WHITE;
constexpr QRgb kScrollerColour = 0xFF30F702;
// The slow detents of the encoder across a wide field.
constexpr int kDetentsAcross = 1000;
// Gains here are in 1/256 dB: the floor is -48 dB, kFall is -3 dB and the lamp threshold is -6 dB.
constexpr GAIN kMeterFloor = -12288;
constexpr GAIN kFall = -768;
constexpr GAIN kLampStep = -1536;
const GAIN kLampThresholds[] = {kLampStep};

// A page: a plain transparent container.
QWidget* MakePage(QWidget* parent, const sFormRow&)
{
    auto* page = new QWidget(parent);
    QPalette palette = page->palette();
    // The alpha of 0 keeps the page from painting over the panel's background picture.
    palette.setBrush(QPalette::Window, QColor(0, 0, 0, 0));
    page->setPalette(palette);
    return page;
}

// A parameter's value control, in the panel's value and units styles with its value bar.
QWidget* MakeValue(QWidget* parent, const sFormRow&)
{
    return new cValueWidget(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE),
                            SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_10_WHITE), cValueWidget::LAYOUT_VALUE_BAR,
                            parent);
}

// The binding of a parameter row: the unit decides the object and methods; the row carries the parameter's
// index.
#define FX_PARAMETER_BINDING(index, number)                                                                        \
    {FORM_DRIVER_LINEAR, "%s FXUnit %d ParamControl " #number, kFXManagerPattern, index, FORM_LINK_BOTH_WAYS, true, \
     {}, 0, 0, 0, 0}
// The split falls between index 23, the last on "mPage1", and index 24, the first on "mPage2".
#define FX_PAGE(index) ((index) < cTestFXControlUnit::kPerPage ? "mPage1" : "mPage2")
// Columns are 118 pixels apart. Index 31 is slot 7 of its page, which gives column 1 and x = 118.
// The last column starts at 590, and its value control ends at 590 + 50 + 91 = 731, inside the
// 755-pixel page.
#define FX_X(index) (118 * (((index) % cTestFXControlUnit::kPerPage) % 6))
// Integer division picks the row: slot 7 gives row 1 and y = 56. The last row starts at 168, and
// its names end at 168 + 38 + 18 = 224, inside the page height of 230. Taller rows or a fifth row
// would need a larger page.
#define FX_Y(index) (56 * (((index) % cTestFXControlUnit::kPerPage) / 6))
// Parameter i: its number "i)", its value control and its name, in column (i mod 24) mod 6 and row (i mod 24) / 6
// of its page.
#define FX_PARAMETER_ROWS(index, number)                                                                           \
    {"mNumber" #number, FORM_ROW_TEXT, FX_PAGE(index), FX_X(index) + 30, FX_Y(index) + 18, 20, 15, kSmallStyle,        \
     #number ")", nullptr, FORM_ROW_ALIGN_LEFT, {}, nullptr},                                                        \
    {"mValue" #number, FORM_ROW_MADE, FX_PAGE(index), FX_X(index) + 50, FX_Y(index) + 8, 91, 30, 0, nullptr, nullptr, \
     FORM_ROW_FIXED_SIZE, FX_PARAMETER_BINDING(index, number), MakeValue},                                          \
    {"mName" #number, FORM_ROW_TEXT, FX_PAGE(index), FX_X(index) + 50, FX_Y(index) + 38, 91, 18, kNameStyle,           \
     nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, nullptr},

// The two pages stand ahead of the parameter rows that name them as parent, and both start hidden
// until SetParamPageVisible picks one. FX_PARAMETER_ROWS ends in a comma of its own, which is why
// its uses follow each other without one. Its first argument is the 0-based parameter index and
// the second the 1-based number in the row and driver names, so the pair must always differ by
// one.
const sFormRow kRows[] = {
    {"mPage1", FORM_ROW_MADE, nullptr, 0, 0, 755, 230, 0, nullptr, nullptr, FORM_ROW_HIDDEN, {}, MakePage},
    {"mPage2", FORM_ROW_MADE, nullptr, 0, 0, 755, 230, 0, nullptr, nullptr, FORM_ROW_HIDDEN, {}, MakePage},
    FX_PARAMETER_ROWS(0, 1) FX_PARAMETER_ROWS(1, 2) FX_PARAMETER_ROWS(2, 3) FX_PARAMETER_ROWS(3, 4)
    FX_PARAMETER_ROWS(4, 5) FX_PARAMETER_ROWS(5, 6) FX_PARAMETER_ROWS(6, 7) FX_PARAMETER_ROWS(7, 8)
    FX_PARAMETER_ROWS(8, 9) FX_PARAMETER_ROWS(9, 10) FX_PARAMETER_ROWS(10, 11) FX_PARAMETER_ROWS(11, 12)
    FX_PARAMETER_ROWS(12, 13) FX_PARAMETER_ROWS(13, 14) FX_PARAMETER_ROWS(14, 15) FX_PARAMETER_ROWS(15, 16)
    FX_PARAMETER_ROWS(16, 17) FX_PARAMETER_ROWS(17, 18) FX_PARAMETER_ROWS(18, 19) FX_PARAMETER_ROWS(19, 20)
    FX_PARAMETER_ROWS(20, 21) FX_PARAMETER_ROWS(21, 22) FX_PARAMETER_ROWS(22, 23) FX_PARAMETER_ROWS(23, 24)
    FX_PARAMETER_ROWS(24, 25) FX_PARAMETER_ROWS(25, 26) FX_PARAMETER_ROWS(26, 27) FX_PARAMETER_ROWS(27, 28)
    FX_PARAMETER_ROWS(28, 29) FX_PARAMETER_ROWS(29, 30) FX_PARAMETER_ROWS(30, 31) FX_PARAMETER_ROWS(31, 32)
    FX_PARAMETER_ROWS(32, 33) FX_PARAMETER_ROWS(33, 34) FX_PARAMETER_ROWS(34, 35) FX_PARAMETER_ROWS(35, 36)
    FX_PARAMETER_ROWS(36, 37) FX_PARAMETER_ROWS(37, 38) FX_PARAMETER_ROWS(38, 39) FX_PARAMETER_ROWS(39, 40)
    FX_PARAMETER_ROWS(40, 41) FX_PARAMETER_ROWS(41, 42) FX_PARAMETER_ROWS(42, 43) FX_PARAMETER_ROWS(43, 44)
    FX_PARAMETER_ROWS(44, 45) FX_PARAMETER_ROWS(45, 46) FX_PARAMETER_ROWS(46, 47) FX_PARAMETER_ROWS(47, 48)
    {"mPageSwitch1", FORM_ROW_SWITCH, nullptr, 30, 235, 110, 31, BUTTON_STYLE,
     QT_TRANSLATE_NOOP("cTestFXControlUnit", "Params 1 to 24"), nullptr, FORM_ROW_FIXED_SIZE, {}, nullptr},
    {"mPageSwitch2", FORM_ROW_SWITCH, nullptr, 155, 235, 110, 31, BUTTON_STYLE,
     QT_TRANSLATE_NOOP("cTestFXControlUnit", "Params 25 to 48"), nullptr, FORM_ROW_FIXED_SIZE, {}, nullptr},
    {"mProgramName", FORM_ROW_TEXT, nullptr, 270, 240, 120, 16, kNameStyle, nullptr, nullptr, 0, {}, nullptr},
    {"mTypeName", FORM_ROW_TEXT, nullptr, 270, 256, 120, 16, kNameStyle, nullptr, nullptr, 0, {}, nullptr},
    {"mLeftTapMeter", FORM_ROW_MADE, nullptr, 740, 2, 5, 30, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, &MakeFormRowWidget<cMeterWidget>},
    {"mRightTapMeter", FORM_ROW_MADE, nullptr, 745, 2, 5, 30, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, &MakeFormRowWidget<cMeterWidget>},
    {"mLeftTapLamp", FORM_ROW_MADE, nullptr, 740, 32, 17, 17, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, &MakeFormRowWidget<cMeterWidget>},
    {"mRightTapLamp", FORM_ROW_MADE, nullptr, 740, 62, 17, 17, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, &MakeFormRowWidget<cMeterWidget>},
    {"mOutputMeter1", FORM_ROW_MADE, nullptr, 760, 2, 5, 30, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, &MakeFormRowWidget<cMeterWidget>},
    {"mOutputMeter2", FORM_ROW_MADE, nullptr, 760, 36, 5, 30, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, &MakeFormRowWidget<cMeterWidget>},
    {"mOutputMeter3", FORM_ROW_MADE, nullptr, 760, 70, 5, 30, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, &MakeFormRowWidget<cMeterWidget>},
    {"mOutputMeter4", FORM_ROW_MADE, nullptr, 760, 104, 5, 30, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, &MakeFormRowWidget<cMeterWidget>},
    {"mOutputMeter5", FORM_ROW_MADE, nullptr, 760, 138, 5, 30, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, &MakeFormRowWidget<cMeterWidget>},
    {"mOutputMeter6", FORM_ROW_MADE, nullptr, 760, 172, 5, 30, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, &MakeFormRowWidget<cMeterWidget>},
    {"mOutputMeter7", FORM_ROW_MADE, nullptr, 760, 206, 5, 30, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, &MakeFormRowWidget<cMeterWidget>},
    {"mOutputMeter8", FORM_ROW_MADE, nullptr, 760, 240, 5, 30, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE, {}, &MakeFormRowWidget<cMeterWidget>},
};
#undef FX_PARAMETER_ROWS
#undef FX_Y
#undef FX_X
#undef FX_PAGE
#undef FX_PARAMETER_BINDING

// The row count comes from the array itself, so added rows need no second edit here.
const sFormRowTable kTable = {"Generic Effect Panel", "cTestFXControlUnit", kRows, sizeof kRows / sizeof kRows[0]};
} // namespace

// The base class is given the program type that the unit has at this moment, or 0 when there is no
// unit.
cTestFXControlUnit::cTestFXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                       cFXUnit* unit)
    : cFXControlUnitBase(context, driverNamePrefix, parent, unit, unit ? unit->GetFXUnitType().mType : 0)
{
    if (cFXImages* images = context.mImages)
    {
        SetBackgroundImage(images->GetNullBackground());
    }
    // From here on the getters can be used; before this line mRows is null and they would
    // dereference it.
    mRows = BuildParameterRows(kTable);
    // The program's names under the preset scroller are a smaller, paler line each, so that the three lines stand
    // apart from the parameter names above them; the scroller, the one that turns, is green.
    for (cTextDisplay* name : {GetProgramNameDisplay(), GetTypeNameDisplay()})
    {
        // This replaces the kNameStyle that the table gave these two rows.
        name->SetStyle(SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_8_LIGHT_GREY));
    }
    mLibraryScroller = CreateLibraryScroller(PanelTextStyle(FONT_ARIAL_9_BOLD, kScrollerColour));
    mLibraryScroller->setGeometry(270, 222, 120, 20);
    if (unit)
    {
        GetTypeNameDisplay()->SetText(unit->GetFXUnitType().mProgramName);
    }

    // The meters of the unit's points.
    const QByteArray prefix(driverNamePrefix);
    // Names count units from 1, so 0 marks a panel without a unit. The meter points below use the
    // 0-based index, which falls back to 0.
    const QByteArray u = QByteArray::number(unit ? unit->GetUnitIndex() + 1 : 0);
    const UBYTE index = unit ? unit->GetUnitIndex() : 0;
    // Outputs count from 1 because i serves three purposes: output 3 is the row "mOutputMeter3",
    // the name ending in "Output Meter 3" and the point METER_FX_UNIT + 3.
    for (int i = 1; i <= 8; ++i)
    {
        cMeterWidget* meter = GetOutputMeter(i);
        const QByteArray name = prefix + " FX Unit " + u + " Output Meter " + QByteArray::number(i);
        meter->Setup(name.constData(), kMeterFloor, 0, 0, nullptr, 0x7FFF, kFall);
        // A plain gradient bar: the scale's lines would crowd a meter five pixels wide.
        meter->SetPlainGradient(true);
        meter->LinkToMeterPoint({static_cast<eMeterType>(METER_FX_UNIT + i), index}, 0);
    }
    const char* const sides[2] = {"Left", "Right"};
    const eMeterType tapPoints[2] = {METER_FX_TAP_DELAY_LEFT, METER_FX_TAP_DELAY_RIGHT};
    const sLEDImages* lamps = context.mImages ? context.mImages->GetDigitalDelayLEDImages() : nullptr;
    for (int side = 0; side < 2; ++side)
    {
        // These names write "FXUnit" as one word, while the output meters above write "FX Unit".
        const QByteArray meterName = prefix + " FXUnit " + u + " " + sides[side] + " Tap Meter";
        GetTapMeter(side)->Setup(meterName.constData(), kMeterFloor, 0, 0, nullptr, 0x7FFF, kFall);
        GetTapMeter(side)->LinkToMeterPoint({tapPoints[side], index}, 0);
        cMeterWidget* lamp = GetTapLamp(side);
        lamp->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // One threshold makes the meter a lamp with a single step at -6 dB.
        lamp->SetSteppedScale(1, kLampThresholds, 0);
        const QByteArray lampName = prefix + " FXUnit " + u + " " + sides[side] + " Tap2 Meter";
        lamp->Setup(lampName.constData(), kMeterFloor, 0, 0, lamps ? lamps->mImages : nullptr, 0x7FFF,
                    static_cast<GAIN>(0x8001));
        // The lamp reads the same point as the bar above it, so the two show one signal in two
        // forms.
        lamp->LinkToMeterPoint({tapPoints[side], index}, 0);
    }

    // The container makes the two switches exclusive and reports the selected one's index, which
    // is the page number because the switches are added in page order.
    mPageSelector = new cRadioButtonContainer(this);
    mPageSelector->AddButton(GetPageSwitch(0));
    mPageSelector->AddButton(GetPageSwitch(1));
    // The signal has overloads, so the one that carries the index has to be named.
    connect(mPageSelector, qOverload<UBYTE>(&cRadioButtonContainer::SelectedButtonChanged), this,
            &cTestFXControlUnit::SetParamPageVisible);
    // This pass is the one that passes true. It comes before a page is shown, so the slots already
    // match the program when they first appear.
    ReadProgram(true);
    // Both pages were built hidden, and a selection made before the connection above would have
    // reached no slot, so the starting page is set by hand. Unless the second switch is selected,
    // the first page is shown.
    SetParamPageVisible(mPageSelector->GetSelectedButton() == GetPageSwitch(1) ? 1 : 0);
}

cTestFXControlUnit::~cTestFXControlUnit() = default;

// Fits the 48 slots to the current program. It is written to be repeated: visibility, enabled
// state and slow step are set outright on each pass, so nothing from an earlier program lingers in
// them. The flag is true from the constructor and false from ProgramTypeRefresh.
void cTestFXControlUnit::ReadProgram(bool postFixedValues)
{
    if (cFXUnit* unit = GetFXUnit())
    {
        // Without a unit this line keeps its text, but the slots below are still gone through.
        GetProgramNameDisplay()->SetText(cFXGUIIdentity::GetProgramName(static_cast<ULONG>(unit->GetProgramType())));
    }
    for (int i = 0; i < kParameters; ++i)
    {
        const UWORD parameter = static_cast<UWORD>(i);
        // A long name keeps to its one line under the control.
        FXFittedNames::Show(GetParameterName(i), cFXGUIIdentity::GetParameterName(ParameterDefinition(parameter)),
                            SharedTextStyle(static_cast<eSharedTextStyle>(kNameStyle)),
                            SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_8_WHITE));
        // A slot the program leaves empty shows nothing: no number, no "Null" value or name.
        const bool used = ParameterDefinition(parameter).mParameterType != IFX_PARAM_NULL;
        // The three widgets of a slot are hidden or shown together, which leaves a gap in the grid
        // because the other slots keep their places.
        for (const char* row : {"mNumber", "mValue", "mName"})
        {
            // Row names count from 1, so parameter 0 looks up "mNumber1", "mValue1" and "mName1".
            if (QWidget* widget = mRows->Widget(NumberedRow(row, i + 1).constData()))
            {
                // Qt shows a child only while its parent is visible, so a used slot on the hidden
                // page stays unseen until its page comes up.
                widget->setVisible(used);
            }
        }
        cUserControlDriverWrapper* driver = GetParameterDriver(i);
        // The format is applied again when the program changes; the constructor's pass goes
        // without it.
        if (!postFixedValues)
        {
            ApplyParameterFormat(parameter, driver);
        }
        // This runs for free and fixed parameters alike, and the flag is handed on unchanged.
        ApplyFixedParameter(parameter, driver, postFixedValues);
        // A value the program fixes is shown, greyed, on a control that takes no touch.
        const bool fixed = ParameterDefinition(parameter).mMode == sIFXCCParameter::kModeFixed;
        GetValueControl(i)->SetTextShownWhenDisabled(true);
        // A slot that was fixed under the last program is enabled again here if the new one leaves
        // it free.
        GetValueControl(i)->setEnabled(!fixed);
        // A wide field (a frequency code over ten octaves) moves a thousandth of its range at each detent of a
        // slow turn, so that every detent shows.
        if (auto* delta = driver ? dynamic_cast<cUserControlCCDeltaDriver*>(driver->GetContinuousDriver()) : nullptr)
        {
            const sIFXDSPParameterType type = ParameterType(parameter);
            // An empty or reversed range counts as 0 rather than giving a negative span.
            const int span = type.mMaximum > type.mMinimum ? type.mMaximum - type.mMinimum : 0;
            // The division rounds down: a range of 0 to 10240 gives a step of 10, and a range
            // narrower than 1000 gives 0. The call is made for narrow ranges too, so a large step
            // left by an earlier program is replaced.
            delta->SetSlowStep(static_cast<UWORD>(span / kDetentsAcross));
        }
    }
}

void cTestFXControlUnit::ProgramTypeRefresh()
{
    // The widgets, meters and page choice stay as they are; only the slots' content is read again.
    ReadProgram(false);
}

void cTestFXControlUnit::SetParamPageVisible(UBYTE Page)
{
    // Page 0 is the first page and any other value the second. The old page is hidden before the
    // new one is shown, because both occupy the same rectangle.
    GetPage(Page == 0 ? 1 : 0)->hide();
    GetPage(Page == 0 ? 0 : 1)->show();
}

cValueWidget* cTestFXControlUnit::GetValueControl(int parameter) const
{
    // Takes the 0-based parameter index: 0 finds "mValue1" and 47 finds "mValue48".
    return mRows->Get<cValueWidget>(NumberedRow("mValue", parameter + 1).constData());
}

cTextDisplay* cTestFXControlUnit::GetParameterName(int parameter) const
{
    return mRows->Get<cTextDisplay>(NumberedRow("mName", parameter + 1).constData());
}

cUserControlDriverWrapper* cTestFXControlUnit::GetParameterDriver(int parameter) const
{
    // The driver belongs to the value row, as the number and name rows have no binding. The result
    // is null if the binding is of another type, so callers must test it.
    return dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding(NumberedRow("mValue", parameter + 1).constData()));
}

QWidget* cTestFXControlUnit::GetPage(int page) const
{
    return mRows->Widget(page == 0 ? "mPage1" : "mPage2");
}

cSwitchWidget* cTestFXControlUnit::GetPageSwitch(int page) const
{
    return mRows->Get<cSwitchWidget>(page == 0 ? "mPageSwitch1" : "mPageSwitch2");
}

cTextDisplay* cTestFXControlUnit::GetProgramNameDisplay() const
{
    return mRows->Get<cTextDisplay>("mProgramName");
}

cTextDisplay* cTestFXControlUnit::GetTypeNameDisplay() const
{
    return mRows->Get<cTextDisplay>("mTypeName");
}

cMeterWidget* cTestFXControlUnit::GetOutputMeter(int output) const
{
    // Unlike the parameter getters this takes a number from 1 to 8 and uses it in the row name as
    // it stands.
    return mRows->Get<cMeterWidget>(NumberedRow("mOutputMeter", output).constData());
}

cMeterWidget* cTestFXControlUnit::GetTapMeter(int side) const
{
    // Side 0 is left and any other value right, here and in GetTapLamp.
    return mRows->Get<cMeterWidget>(side == 0 ? "mLeftTapMeter" : "mRightTapMeter");
}

cMeterWidget* cTestFXControlUnit::GetTapLamp(int side) const
{
    return mRows->Get<cMeterWidget>(side == 0 ? "mLeftTapLamp" : "mRightTapLamp");
}
