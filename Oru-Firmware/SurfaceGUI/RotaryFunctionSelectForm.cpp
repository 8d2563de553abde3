/*
 * Builds two small key panels from tables of rows and links each key to a switch of the surface.
 * The first form keeps its driver wrappers, since it reads their network names for the links and
 * deletes them itself; the second keeps none and links by the names in its table. The direction
 * differs too: the surface is the source for the function keys, the simulated key for the other
 * three. In both, the switches are made before their links are asked for.
 */
#include "Oru-Firmware/SurfaceGUI/RotaryFunctionSelectForm.h"

#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "KivNet/Core/NetObject.h"
#include "Oru-Firmware/SurfaceGUI/SimControls.h"

#include <cstdio>

using namespace SimControls;

namespace
{
// A row's position counts: its index is also the wrapper's slot and, plus one, the number of the
// surface switch. Moving a row therefore links its key to another function.
struct sKeyRow
{
    const char* mComponent;
    QRect mGeometry;
    const char* mLabel;
    const char* mDriver;
};
const sKeyRow kFunctionKeys[cRotaryFunctionSelectForm::kKeys] = {
    {"mGainButton", {10, 10, 91, 41}, "Gain", "Control Surface Sim Encoder Gain Switch"},
    {"mPanButton", {10, 50, 91, 41}, "Pan", "Control Surface Sim Encoder Pan Switch"},
    {"mCustom1Button", {10, 90, 91, 41}, "Custom 1", "Control Surface Sim Encoder Custom1 Switch"},
    {"mCustom2Button", {10, 130, 91, 41}, "Custom 2", "Control Surface Sim Encoder Custom2 Switch"},
};

struct sPanelKeyRow
{
    const char* mComponent;
    QRect mGeometry;
    const char* mBox;
    const char* mLabel;
    eSwitchStyle mStyle;
    const char* mDriver;
    // The far end of the link whose near end is mDriver; LinkToSurface needs nothing else from the
    // row.
    const char* mSurface;
};
const sPanelKeyRow kPanelKeys[] = {
    {"mSafesComponent", {10, 10, 51, 40}, "background-color: rgb(255, 0, 0);", "Safes", ROUND_BLUE_STYLE,
     "Control Surface Sim Safes Switch", "Control Surface Safes Switch"},
    {"mFreezeComponent", {10, 50, 51, 40}, "background-color: rgb(0,255, 0);", "Freeze", ROUND_BLUE_STYLE,
     "Control Surface Sim Freeze In Layers Switch", "Control Surface Freeze In Layers Switch"},
    {"mGEQFlipComponent", {10, 90, 51, 40}, "background-color: rgb(0, 0, 255);", "GEQ fader flip", ROUND_GREY_STYLE,
     "Control Surface Sim GEQ Fader Flip Switch", "Control Surface GEQ Fader Flip Switch"},
};
// The same parameter number is used at both ends of every link made here.
constexpr UWORD kState = 0x1000;
// Narrower than the 91 pixels of the rows' geometry, which is the size of the component around the
// key, not of the key.
constexpr int kFunctionKeyWidth = 80;
} // namespace

cRotaryFunctionSelectForm::cRotaryFunctionSelectForm(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cRotaryFunctionSelectForm"));
    }
    resize(110, 180);
    auto* panel = Place(new cStyledPanel, this, "mChannelRotaryFunctionButtons", QRect(0, 0, 121, 181));
    panel->SetStyle(6);
    for (int key = 0; key < kKeys; ++key)
    {
        const sKeyRow& row = kFunctionKeys[key];
        auto* component = Place(new cLabeledComponent(nullptr), panel, row.mComponent, row.mGeometry);
        cSwitchWidget* button = Switch(component, ROUNDED_GREEN_STYLE, TOUCH_ON_ONLY, QLatin1String(row.mLabel),
                                       row.mDriver, &mWrappers[key]);
        button->setFixedWidth(kFunctionKeyWidth);
    }
    // Each simulated key first takes the surface key's state.
    for (int key = 0; key < kKeys; ++key)
    {
        // Numbers start at 1 while keys start at 0: key 2, "Custom 1", goes with "Function 03".
        char surface[64];
        std::snprintf(surface, sizeof surface, "%sControl Surface Left Encoder Function %02d Switch", "", key + 1);
        // The flags are both ways, not unlinking, and inform now. The near end's name is read from
        // the wrapper's network object, so the wrapper must exist by this point.
        AddParameterLink(surface, kState, mWrappers[key]->GetNetObject()->GetName(), kState, true, false, true);
    }
}

cRotaryFunctionSelectForm::~cRotaryFunctionSelectForm()
{
    // This body runs before QWidget's destructor deletes the child widgets, so the wrappers go
    // first.
    for (cSwitchControlDriverWrapper*& wrapper : mWrappers)
    {
        delete wrapper;
        wrapper = nullptr;
    }
}

cSafesFreezeGEQFlipForm::cSafesFreezeGEQFlipForm(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cSafesFreezeGEQFlipForm"));
    }
    resize(70, 140);
    setWindowTitle(QString());
    for (const sPanelKeyRow& row : kPanelKeys)
    {
        auto* component = Place(new cLabeledComponent(nullptr), this, row.mComponent, row.mGeometry, row.mBox);
        // No wrapper pointer is asked for; the driver is found again by its name.
        Switch(component, row.mStyle, LATCHING, QLatin1String(row.mLabel), row.mDriver);
    }
    LinkToSurface();
}

cSafesFreezeGEQFlipForm::~cSafesFreezeGEQFlipForm() = default;

// Can be called again, but only ever adds links: the unlink flag is fixed to false.
void cSafesFreezeGEQFlipForm::LinkToSurface()
{
    // The simulated key is the source: the surface's switch first takes the simulated key's state.
    for (const sPanelKeyRow& row : kPanelKeys)
    {
        AddParameterLink(row.mDriver, kState, row.mSurface, kState, true, false, true);
    }
}
