/*
 * Builds a row of controls for the signal generator and ties each to the network by name. A
 * control first gets a driver with a network name, and then AddParameterLink joins that name to a
 * parameter of the generator or of the clock source, so the drivers are made before the links. The
 * meter has no such link and takes its level from the metering repeater. Names used for a driver
 * and in its link must agree, which is why both take them from the same constants.
 */
#include "Oru-Firmware/TestingModules/SignalGeneratorDialog.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/ComboBoxSwitchDriverQObject.h"
#include "Oru-Core/Components/Controls/ComboBoxWidget.h"
#include "Oru-Core/Components/Controls/FaderWidget.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/WidgetWithValue.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Firmware/TestingModules/TestDialogStyles.h"

#include <QHBoxLayout>

namespace
{
constexpr const char* kGenerator = "Signal Generator Manager";
constexpr const char* kLevel = "Signal Generator Fader";
constexpr const char* kFrequency = "Signal Generator Freq";
constexpr const char* kMeter = "Signal Generator Meter";
constexpr const char* kSignalType = "Signal Generator Signal Type";
constexpr const char* kClockSource = "Sync Source Combo";
constexpr UWORD kMeterPoint = 4881;
constexpr int kValueTextsPosition = 4;

// The control with its value texts, captioned.
QWidget* Captioned(QWidget* control, cUserControlDriverWrapper* wrapper, const char* caption)
{
    auto* withValue = new cWidgetWithValue(control, wrapper->GetDriverQObject(), TestDialogStyles::Label(), 1,
                                           kValueTextsPosition, nullptr);
    return new cLabeledComponent(QLatin1String(caption), TestDialogStyles::Label(), withValue, nullptr);
}

// A combo box filled with the items and given a driver under the network name. The items go in
// before the driver is attached. The driver's pointer is not kept: it lives as a child of the
// combo box, and the dialog's destructor finds it there.
cComboBoxWidget* Combo(const QStringList& items, const char* name)
{
    auto* combo = new cComboBoxWidget;
    combo->addItems(items);
    // Held until the function returns, so it covers the making of the driver.
    cRegistryLocker lock;
    new cComboBoxSwitchDriverQObject(combo, name, nullptr);
    return combo;
}
} // namespace

cSignalGeneratorDialog::cSignalGeneratorDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cSignalGeneratorDialog"));
    TestDialogStyles::UseConsoleGround(this);
    mMeter = new cMeterWidget(this);
    mMeter->Setup(kMeter, -0x3000, 0, 0, nullptr, 0x7FFF, -768);
    mMeter->setFixedSize(10, 130);

    mLevel = new cFaderWidget;
    mLevel->SetTravelGeometry(10, 0, 0, 0);
    mLevel->setFixedSize(50, 120);
    // The limits are in the parameter's own units, not in dB: 0x5800 is the fader's low end and
    // 0x9200 its high end.
    auto* level = new cUserControlDriverWrapper(sKivCCFormat{1, 1, 0}, mLevel, kLevel, 0x5800, 0x9200, 1, nullptr,
                                                LINEAR);
    mFrequency = new cRotaryWidget(nullptr);
    mFrequency->SetColour(QColor(0, 200, 0, 190));
    mFrequency->setMinimumSize(50, 50);
    auto* frequency = new cUserControlDriverWrapper(sKivCCFormat{7, 0, 0}, mFrequency, kFrequency, 10699, 56622, 0,
                                                    nullptr, LINEAR);
    mSignalType = Combo({QStringLiteral("Sine"), QStringLiteral("White Noise"), QStringLiteral("Pink Noise"),
                         QStringLiteral("Band Pass Noise")},
                        kSignalType);
    mClockSource = Combo({QStringLiteral("Master XO"), QStringLiteral("Slave option card")}, kClockSource);

    // The layout is installed on the dialog, so the controls made above without a parent become
    // its children when they are added and are deleted with it.
    auto* row = new QHBoxLayout(this);
    row->addWidget(Captioned(mLevel, level, "LEVEL"));
    row->addWidget(Captioned(mFrequency, frequency, "FREQ"));
    row->addWidget(mMeter);
    row->addWidget(mSignalType);
    row->addWidget(mClockSource);
    setSizeGripEnabled(true);

    // The generator's parameters do not follow the order on screen: 0x1002 is the level, 0x1001
    // the frequency and 0x1000 the signal type.
    AddParameterLink(kGenerator, 0x1002, kLevel, 0x1000, true, false, true);
    AddParameterLink(kGenerator, 0x1001, kFrequency, 0x1000, true, false, true);
    AddParameterLink(kGenerator, 0x1000, kSignalType, 0x1000, true, false, true);
    mMeter->LinkToMeteringRepeater(kMeterPoint, 0);
    AddParameterLink("Audio Clock Source", 0x1000, kClockSource, 0x1000, true, false, true);
}

cSignalGeneratorDialog::~cSignalGeneratorDialog()
{
    // The combo boxes' drivers are their children: they go under the registry lock, before the widgets.
    cRegistryLocker lock;
    for (cComboBoxWidget* combo : {mSignalType, mClockSource})
    {
        // findChildren returns a list of its own, so deleting the drivers while going through it
        // is sound although each one leaves its parent. Left to the combo box, they would be
        // deleted by the base class's destructor, after the lock here has been released.
        qDeleteAll(combo->findChildren<cComboBoxSwitchDriverQObject*>(QString(), Qt::FindDirectChildrenOnly));
    }
}
