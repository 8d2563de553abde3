#pragma once

#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Pictures/SwitchStyle.h"

#include <QColor>
#include <QRect>
#include <QString>

class QWidget;
class cLabeledComponent;
class cLEDWidget;
class cLEDWidgetDriver;
class cOwnedDrivers;
class cRotaryWidget;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cUserControlCCDriver;

// What every simulated control of the surface simulator is made of: a widget of the toolkit with its driver,
// a network object named after the control ("Control Surface Sim ..."), which the forms link by name to the
// surface's own object. GUI thread; the drivers that are not children of a binding are made under the registry
// lock and kept in the form's cOwnedDrivers.
namespace SimControls
{
// The switch behaviours a row of a form's table asks for.
enum eSwitchMode : int
{
    LATCHING = 0,
    MOMENTARY = 1,
    INVERTED = 2,
    TOUCH_ON_ONLY = 4,
};

// A row of a form's table of keys: the widget's name, place and style sheet, the switch style, the label, the
// driver's name (or the form's part of it) and the surface object the key is linked to.
struct sSimKeyRow
{
    const char* mName;
    QRect mGeometry;
    const char* mBox;
    eSwitchStyle mStyle;
    const char* mLabel;
    const char* mDriver;
    const char* mSurface;
};

// Names the widget, places it and gives it its style sheet (none for an empty text); the widget is returned.
template <class tWidget>
tWidget* Place(tWidget* widget, QWidget* parent, const char* name, const QRect& geometry,
               const char* styleSheet = nullptr);

// A switch of the style and modes with its label (one text for every state, the simulator's switch styles),
// laid out in the labelled component (label position 2, spacing 0) when one is given, and its driver's
// wrapper (a child of the switch) under the name.
cSwitchWidget* Switch(cLabeledComponent* component, eSwitchStyle style, int modes, const QString& label,
                      const char* driverName, cSwitchControlDriverWrapper** wrapper = nullptr);
// A switch labelled on itself (strip keys, bank keys), without a component.
cSwitchWidget* LabelledSwitch(QWidget* parent, eSwitchStyle style, int modes, const QString& label);

// A knob of size code 1 (40 pixels) and the colour, in the labelled component with the label, and its
// continuous driver of that name and range (kept by the drivers).
cRotaryWidget* Rotary(cLabeledComponent* component, const QColor& colour, const QString& label,
                      const char* driverName, UWORD minimum, UWORD maximum, cOwnedDrivers& drivers);
// A continuous driver of that name and range on any control (kept by the drivers).
cUserControlCCDriver* Continuous(QWidget* control, const char* driverName, UWORD minimum, UWORD maximum,
                                 cOwnedDrivers& drivers);

// The LED's caption (label option 1: shown) and colour, and its driver of that name (kept by the drivers).
cLEDWidgetDriver* LED(cLEDWidget* led, const char* caption, const QColor& colour, const char* driverName,
                      cOwnedDrivers& drivers);

// One link, from the surface's object to the simulator's (or the other way), with the same method at both ends.
void Link(const char* source, const char* destination, UWORD method, bool bothWays, bool unlink, bool informNow);
} // namespace SimControls

#include "Oru-Firmware/SurfaceGUI/SimControls.inl"
