/*
 * Helper functions that make a simulated control, set its look and give it a network driver under
 * the caller's name. Switch and Rotary put the control in a labelled component and shorten a
 * caption that is too wide; LabelledSwitch writes the text on the key itself and leaves the driver
 * to its caller. Drivers of rotaries, faders and LEDs are handed to the caller's cOwnedDrivers, so
 * that collection has to last as long as they are needed, while a switch's wrapper is only
 * reported through an optional pointer.
 */
#include "Oru-Firmware/SurfaceGUI/SimControls.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/OwnedDrivers.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/UserControl.h"
#include "Oru-Core/Components/Binding/UserControlCCDriver.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Meters/LEDWidgetDriver.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Firmware/TestingModules/TestDialogStyles.h"

#include <QFontMetrics>

namespace SimControls
{
namespace
{
constexpr int kLabelPosition = 2;
constexpr int kRotarySize = 1;

// A caption wider than its component ends in an ellipsis within the component's width.
void FitCaption(cLabeledComponent* component, cTextDisplay* caption)
{
    // A missing caption, or one that fits, is left alone.
    if (!caption || caption->minimumSizeHint().width() <= component->width())
    {
        return;
    }
    const QFontMetrics metrics(*caption->GetStyle()->mFontEntry->mFont);
    // Measured in the caption's own font with 2 pixels to spare: in a component 51 wide the text
    // is cut to at most 49.
    caption->SetText(metrics.elidedText(caption->GetText(), Qt::ElideRight, component->width() - 2));
}

void ApplyModes(cSwitchWidget* button, eSwitchStyle style, int modes, const QString& label)
{
    button->SetStyle(style);
    // Each mode is set from its bit whether present or not, so a mode left out of the mask is
    // turned off.
    button->SetMomentary((modes & MOMENTARY) != 0);
    button->SetInvertedDisplay((modes & INVERTED) != 0);
    button->SetTouchOnlySwitchesOn((modes & TOUCH_ON_ONLY) != 0);
    if (!label.isEmpty())
    {
        button->SetLabel(label, TestDialogStyles::SwitchOff(), TestDialogStyles::SwitchOn(),
                         TestDialogStyles::SwitchDisabled());
    }
}
} // namespace

cSwitchWidget* Switch(cLabeledComponent* component, eSwitchStyle style, int modes, const QString& label,
                      const char* driverName, cSwitchControlDriverWrapper** wrapper)
{
    auto* button = new cSwitchWidget(nullptr);
    // The empty label keeps text off the key, since here the label is the component's caption.
    // Without a component the label is not used at all.
    ApplyModes(button, style, modes, QString());
    if (component)
    {
        FitCaption(component, component->Setup(label, TestDialogStyles::SmallLabel(), button, 0, kLabelPosition));
    }
    auto* made = new cSwitchControlDriverWrapper(button, driverName);
    if (wrapper)
    {
        *wrapper = made;
    }
    return button;
}

cSwitchWidget* LabelledSwitch(QWidget* parent, eSwitchStyle style, int modes, const QString& label)
{
    auto* button = new cSwitchWidget(parent);
    ApplyModes(button, style, modes, label);
    return button;
}

// Unlike Switch, this needs a component: it is used without a test.
cRotaryWidget* Rotary(cLabeledComponent* component, const QColor& colour, const QString& label,
                      const char* driverName, UWORD minimum, UWORD maximum, cOwnedDrivers& drivers)
{
    auto* knob = new cRotaryWidget(nullptr);
    knob->SetColour(colour);
    knob->SetRotarySize(kRotarySize);
    FitCaption(component, component->Setup(label, TestDialogStyles::SmallLabel(), knob, 0, kLabelPosition));
    Continuous(knob, driverName, minimum, maximum, drivers);
    return knob;
}

cUserControlCCDriver* Continuous(QWidget* control, const char* driverName, UWORD minimum, UWORD maximum,
                                 cOwnedDrivers& drivers)
{
    // The cast gives null for a widget that is not a cUserControl, so callers must pass one that
    // is.
    auto* userControl = qobject_cast<cUserControl*>(control);
    // Held until the function returns, so the driver is constructed and stored under the registry
    // lock.
    cRegistryLocker lock;
    return drivers.Keep(new cUserControlCCDriver(userControl, driverName, minimum, maximum, 0));
}

cLEDWidgetDriver* LED(cLEDWidget* led, const char* caption, const QColor& colour, const char* driverName,
                      cOwnedDrivers& drivers)
{
    led->SetLabel(caption, true);
    led->SetColour(colour);
    cRegistryLocker lock;
    return drivers.Keep(new cLEDWidgetDriver(led, driverName));
}

// Uses one parameter number for both ends. A link between different parameters has to call
// AddParameterLink directly, where each name is followed by its own number.
void Link(const char* source, const char* destination, UWORD method, bool bothWays, bool unlink, bool informNow)
{
    AddParameterLink(source, method, destination, method, bothWays, unlink, informNow);
}
} // namespace SimControls
