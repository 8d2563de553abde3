/*
 * Builds both pre-amp dialogs with one set of helpers; they differ in their name patterns, pre-amp
 * count and row length. BuildColumns walks the pre-amp numbers and starts new rows, PreampColumn
 * makes one pre-amp's controls, and PreampSwitch makes a single linked switch. Widgets are created
 * without a parent and get one when the finished layout is set on the dialog. After that no code
 * here runs: the links carry the values.
 */
#include "Oru-Firmware/TestingModules/MicPreTestDialogs.h"

#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/WidgetWithValue.h"
#include "Oru-Firmware/TestingModules/TestDialogStyles.h"
#include "Oru-Firmware/TestingModules/NumberedName.h"

#include <QBoxLayout>

#include <cstdio>

namespace
{
constexpr UWORD kGain = 0x1001;
constexpr UWORD kPhantomPower = 0x1002;
constexpr UWORD kPad = 0x1003;
// Gain counts 256 steps per dB from 0x8000: 0x8000 + 5 * 256 = 0x8500, and 60 * 256 more than
// 0x8000 is 0xBC00.
constexpr UWORD kLowestGain = 0x8500;  // +5 dB
constexpr UWORD kHighestGain = 0xBC00; // +60 dB
constexpr int kValueTextsPosition = 4;

// The names of one dialog's objects and drivers, each with the pre-amp number.
struct sPreampNames
{
    // These are format patterns, and each needs exactly one integer field: number 7 turns "Test
    // Surface MicPre Pad %02d" into "Test Surface MicPre Pad 07".
    const char* mObject;
    const char* mGainDriver;
    const char* mPadDriver;
    const char* mPhantomDriver;
    bool mNumberedCaption;
};

// The last value puts the pre-amp's number into the gain caption.
const sPreampNames kRivloNames{"Remote Rivlo Analogue Input, Number %02d", "Test Rivlo MicPre Gain %02d",
                               "Test Rivlo MicPre Pad %02d", "Test Rivlo MicPre PP %02d", true};
const sPreampNames kSurfaceNames{"Surface Analogue Input, Number %02d", "Test Surface MicPre Gain %02d",
                                 "Test Surface MicPre Pad %02d", "Test Surface MicPre PP %02d", false};

cSwitchWidget* PreampSwitch(eSwitchStyle style, const char* label, const std::string& driver,
                            const std::string& object, UWORD parameter)
{
    auto* button = new cSwitchWidget(nullptr);
    button->SetStyle(style);
    button->SetLabel(QLatin1String(label), TestDialogStyles::SwitchOff(), TestDialogStyles::SwitchOn(),
                     TestDialogStyles::SwitchDisabled());
    // The wrapper ties the button to a named driver, and Link then ties that driver to the
    // pre-amp's parameter, so the wrapper must exist first.
    auto* wrapper = new cSwitchControlDriverWrapper(button, driver.c_str());
    wrapper->Link(object.c_str(), parameter, 0, 1);
    return button;
}

// One pre-amp's column: the gain knob with its value texts and caption, then Pad, then +48V.
QVBoxLayout* PreampColumn(const sPreampNames& names, int number)
{
    // All three controls of the column link to this one object and differ only in the parameter
    // number.
    const std::string object = NumberedName(names.mObject, number);
    auto* column = new QVBoxLayout;

    auto* knob = new cRotaryWidget(nullptr);
    knob->SetColour(QColor(0, 200, 0, 190));
    knob->setMinimumSize(50, 50);
    auto* gain = new cUserControlDriverWrapper(sKivCCFormat{1, 1, 0}, knob, NumberedName(names.mGainDriver, number).c_str(),
                                               kLowestGain, kHighestGain, 0, nullptr, LINEAR);
    gain->Link(object.c_str(), kGain, 0);
    // The value display takes the gain driver's QObject, so it can be built only after the
    // wrapper.
    auto* withValue = new cWidgetWithValue(knob, gain->GetDriverQObject(), TestDialogStyles::Label(), 1,
                                           kValueTextsPosition, nullptr);
    const QString caption = names.mNumberedCaption ? QStringLiteral("Gain %1").arg(number) : QStringLiteral("Gain");
    column->addWidget(new cLabeledComponent(caption, TestDialogStyles::Label(), withValue, nullptr));

    column->addWidget(PreampSwitch(ROUNDED_GREEN_STYLE, "Pad", NumberedName(names.mPadDriver, number), object, kPad));
    column->addWidget(
        PreampSwitch(ROUNDED_RED_STYLE, "+48V", NumberedName(names.mPhantomDriver, number), object, kPhantomPower));
    return column;
}

// Columns first to last into rows of the given length, one below the other.
void BuildColumns(QDialog* dialog, const sPreampNames& names, int preamps, int perRow)
{
    auto* rows = new QVBoxLayout;
    QHBoxLayout* row = nullptr;
    for (int number = 1; number <= preamps; ++number)
    {
        // True for the first number of each row: with 24 per row, numbers 1 and 25 start one,
        // which gives 48 pre-amps two rows.
        if ((number - 1) % perRow == 0)
        {
            // The gap goes between rows only; the first row has none above it.
            if (row)
            {
                rows->addSpacing(50);
            }
            row = new QHBoxLayout;
            rows->addLayout(row);
        }
        row->addLayout(PreampColumn(names, number));
    }
    TestDialogStyles::UseConsoleGround(dialog);
    // Setting the layout makes the dialog the parent of all the widgets collected in the nested
    // rows and columns.
    dialog->setLayout(rows);
    dialog->setSizeGripEnabled(true);
}
} // namespace

cRivloMicPreTestDialog::cRivloMicPreTestDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cRivloMicPreTestDialog"));
    BuildColumns(this, kRivloNames, kPreamps, 24);
}

cSurfaceMicPreTestDialog::cSurfaceMicPreTestDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cSurfaceMicPreTestDialog"));
    // A row as long as the pre-amp count keeps them all in one row.
    BuildColumns(this, kSurfaceNames, kPreamps, kPreamps);
}
