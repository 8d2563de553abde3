/*
 * Builds a small form for choosing a delay unit and the air temperature. The kind given to the
 * constructor picks one of two row tables, and the rows' bindings tie the lists and the
 * temperature to engine parameters. A choice in the page's own list reaches
 * DelayUnitsComboChanged, which enables or disables the temperature and emits the new unit. A
 * change of the temperature parameter reaches TemperatureFieldChanged, which turns the raw value
 * into degrees and emits it.
 */
#include "Oru-Core/TouchScreen/Forms/DelayUnitsForm.h"

#include "Common/AddressBook/EngineObjectNameTable.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"

#include <QCoreApplication>

namespace
{
// The position in this list is the unit's number: it is what the list selection reports, what
// DelayUnitsChanged sends and what indexes kUnitFormatTypes. A new unit therefore needs an entry
// in both arrays and a wider range in UnitFormatType. The null pointer ends the list.
const char* const kUnits[] = {
    QT_TRANSLATE_NOOP("Delay Units", "Milliseconds (ms)"),
    QT_TRANSLATE_NOOP("Delay Units", "Metres (m)"),
    QT_TRANSLATE_NOOP("Delay Units", "Feet (ft)"),
    QT_TRANSLATE_NOOP("Delay Units", "Samples (S)"),
    nullptr,
};
// In the order of kUnits, not in ascending order: row 1, metres, is type 11 and row 2, feet, is
// type 10.
const int kUnitFormatTypes[] = {9, 11, 10, 8};

constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE;
constexpr UWORD kFixed = FORM_ROW_FIXED_SIZE;
// The unit lists show their first unit until the stored one arrives.
constexpr UWORD kList = FORM_ROW_FIXED_SIZE | FORM_ROW_SELECT_FIRST;

// The list driver binds a unit list's row to its "Delay Settings" parameter; the temperature is a continuous
// value from -20 to +40 degrees Celsius (256 per degree about 0x8000), shown in format type 12.
#define DELAY_UNITS_LIST(name, parameter)                                                                          \
    {FORM_DRIVER_LIST, name, ObjectNameFormat(OBJECT_DELAY_SETTINGS), parameter, FORM_LINK_BOTH_WAYS, false, {}, 0, \
     0, 0, 0}
// The raw limits follow from 0x8000 as zero degrees and 256 steps per degree: 0x6C00 is 5120 below
// it, which is -20, and 0xA800 is 10240 above it, which is 40. TemperatureFieldChanged relies on
// the same scale, so the two must change together.
const sFormRowBinding kTemperatureBinding = {FORM_DRIVER_LINEAR, "%s Delay Temperature TextField",
                                             ObjectNameFormat(OBJECT_DELAY_SETTINGS),
                                             cDelayUnitsForm::kTemperature, FORM_LINK_BOTH_WAYS, false,
                                             {12, 1, 0}, 0x6C00, 0xA800, 0, 0};

// The input and mix pages: both lists.
const sFormRow kInputMixRows[] = {
    {"mInputUnitsCombo", FORM_ROW_LABELLED, nullptr, 30, 30, 170, 50, kLabelStyle,
     QT_TRANSLATE_NOOP("cDelayUnitsForm", "Input Delay Units"), nullptr, 0, {}, nullptr},
    {"mInputUnits", FORM_ROW_LIST_SELECTION, "mInputUnitsCombo", 0, 0, 170, 25, kLabelStyle, nullptr, kUnits, kList,
     DELAY_UNITS_LIST("%s Delay Input Units Combo", cDelayUnitsForm::kInputUnits), nullptr},
    {"mMixUnitsCombo", FORM_ROW_LABELLED, nullptr, 30, 90, 170, 50, kLabelStyle,
     QT_TRANSLATE_NOOP("cDelayUnitsForm", "Mix Delay Units"), nullptr, 0, {}, nullptr},
    {"mMixUnits", FORM_ROW_LIST_SELECTION, "mMixUnitsCombo", 0, 0, 170, 25, kLabelStyle, nullptr, kUnits, kList,
     DELAY_UNITS_LIST("%s Delay Mix Units Combo", cDelayUnitsForm::kMixUnits), nullptr},
    {"mTemperatureTextField", FORM_ROW_LABELLED, nullptr, 70, 160, 90, 65, kLabelStyle,
     QT_TRANSLATE_NOOP("cDelayUnitsForm", "Temperature"), nullptr, 0, {}, nullptr},
    {"mTemperature", FORM_ROW_VALUE, "mTemperatureTextField", 0, 0, 80, 40, kLabelStyle, nullptr, nullptr,
     kFixed | FORM_ROW_DISABLED, kTemperatureBinding, nullptr},
};
// The PAFL page: its own list only, 35 pixels higher.
const sFormRow kPAFLRows[] = {
    {"mMixUnitsCombo", FORM_ROW_LABELLED, nullptr, 30, 55, 170, 50, kLabelStyle,
     QT_TRANSLATE_NOOP("cDelayUnitsForm", "PAFL Delay Units"), nullptr, 0, {}, nullptr},
    {"mMixUnits", FORM_ROW_LIST_SELECTION, "mMixUnitsCombo", 0, 0, 170, 25, kLabelStyle, nullptr, kUnits, kList,
     DELAY_UNITS_LIST("%s Delay Mix Units Combo", cDelayUnitsForm::kPAFLUnits), nullptr},
    {"mTemperatureTextField", FORM_ROW_LABELLED, nullptr, 70, 160, 90, 65, kLabelStyle,
     QT_TRANSLATE_NOOP("cDelayUnitsForm", "Temperature"), nullptr, 0, {}, nullptr},
    {"mTemperature", FORM_ROW_VALUE, "mTemperatureTextField", 0, 0, 80, 40, kLabelStyle, nullptr, nullptr,
     kFixed | FORM_ROW_DISABLED, kTemperatureBinding, nullptr},
};
#undef DELAY_UNITS_LIST

const sFormRowTable kInputMixTable = {"Delay Units", "cDelayUnitsForm", kInputMixRows,
                                      sizeof kInputMixRows / sizeof kInputMixRows[0]};
// The PAFL rows reuse the names of the mix rows, so GetOtherUnits and GetOtherUnitsComponent work
// with either table. Only the parameter bound to the list differs.
const sFormRowTable kPAFLTable = {"PAFL Delay Units", "cDelayUnitsForm", kPAFLRows,
                                  sizeof kPAFLRows / sizeof kPAFLRows[0]};

// Indexed by eKind, so the order must follow that enum.
const char* const kPrefixes[] = {"Input", "Mix", "PAFL"};
} // namespace

// A kind outside the enum becomes KIND_INPUT, which keeps the index into kPrefixes in range. The
// temperature starts disabled by its row flag, which suits the first unit, milliseconds, that the
// lists show at the start.
cDelayUnitsForm::cDelayUnitsForm(cOruUIManagerHolder* holder, int kind, QWidget* parent)
    : cFormBase(parent)
    , mKind(kind >= KIND_INPUT && kind <= KIND_PAFL ? kind : KIND_INPUT)
{
    // A name that is already set is kept.
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cDelayUnitsForm"));
    }
    resize(230, 250);
    setWindowTitle(QString());
    SetHelpTag(QStringLiteral("DelayUnits"));
    sFormRowContext context = FormRow::OnScreen(holder, QByteArray(), kPrefixes[mKind]);
    mRows = new cFormRows(mKind == KIND_PAFL ? kPAFLTable : kInputMixTable, this, context);
    // The temperature reads its value in grey while the unit needs none.
    GetTemperature()->SetTextShownWhenDisabled(true);
    // The driver is kept because TemperatureFieldChanged reads the value from it; the signal is
    // used without an argument.
    mTemperatureDriver = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mTemperature"));
    if (mTemperatureDriver && mTemperatureDriver->GetDriverQObject())
    {
        connect(mTemperatureDriver->GetDriverQObject(), &cValueInterpreterQObject::ValueChanged, this,
                &cDelayUnitsForm::TemperatureFieldChanged);
    }
    // Each page edits its own list; the other one shows the other page's unit, disabled.
    cListSelectionWidget* own = mKind == KIND_INPUT ? GetInputUnits() : GetOtherUnits();
    // For the input page own is mInputUnits and other is mMixUnits; for the mix page it is the
    // reverse. The PAFL page has a single list, so own is mMixUnits, bound there to the PAFL
    // parameter, and other is null.
    cListSelectionWidget* other = mKind == KIND_MIX ? GetInputUnits() : (mKind == KIND_INPUT ? GetOtherUnits() : nullptr);
    if (own)
    {
        connect(own, &cListSelectionWidget::CurrentIndexChanged, this, &cDelayUnitsForm::DelayUnitsComboChanged);
    }
    if (other)
    {
        other->setEnabled(false);
    }
}

cDelayUnitsForm::~cDelayUnitsForm() = default;

// The result -1 lets DelayUnitsComboChanged treat an index without a unit, such as -1 for no
// selection, like a unit that needs no temperature.
int cDelayUnitsForm::UnitFormatType(int index)
{
    return index >= 0 && index < 4 ? kUnitFormatTypes[index] : -1;
}

// The PAFL table has no row of this name, so the answer is null without a lookup. Callers must be
// ready for that.
cListSelectionWidget* cDelayUnitsForm::GetInputUnits() const
{
    return mKind == KIND_PAFL ? nullptr : mRows->Get<cListSelectionWidget>("mInputUnits");
}

cListSelectionWidget* cDelayUnitsForm::GetOtherUnits() const
{
    return mRows->Get<cListSelectionWidget>("mMixUnits");
}

cValueWidget* cDelayUnitsForm::GetTemperature() const
{
    return mRows->Get<cValueWidget>("mTemperature");
}

cLabeledComponent* cDelayUnitsForm::GetInputUnitsComponent() const
{
    return mKind == KIND_PAFL ? nullptr : mRows->Get<cLabeledComponent>("mInputUnitsCombo");
}

cLabeledComponent* cDelayUnitsForm::GetOtherUnitsComponent() const
{
    return mRows->Get<cLabeledComponent>("mMixUnitsCombo");
}

// Only distances depend on the speed of sound and so on the temperature. Index 1 gives type 11 and
// enables the field; index 0 gives 9, index 3 gives 8 and an unknown index gives -1, and all of
// these disable it.
void cDelayUnitsForm::DelayUnitsComboChanged(int Index)
{
    const int type = UnitFormatType(Index);
    GetTemperature()->setEnabled(type != 8 && type != 9 && type >= 0);
    emit DelayUnitsChanged(static_cast<UBYTE>(Index));
}

// Does nothing when the row has no driver or its value is not a continuous one, so no made-up
// temperature is sent.
void cDelayUnitsForm::TemperatureFieldChanged()
{
    if (!mTemperatureDriver || !mTemperatureDriver->GetDriverQObject())
    {
        return;
    }
    auto* interpreter = dynamic_cast<cKivCCValueInterpreterQObject*>(mTemperatureDriver->GetDriverQObject());
    if (!interpreter)
    {
        return;
    }
    const UWORD value = interpreter->GetValue();
    // A raw value of 0x9480 is 37888 + 128 = 38016; less 32768 that leaves 5248, and divided by
    // 256 it is 20.5 degrees. Values below 0x8000 come out negative.
    emit TemperatureChanged((static_cast<float>(value) - 0x8000) / 256.0f);
}
