/*
 * Builds the column of keys beside the touch screen, each with an LED on it, and below them a knob
 * with its own LED and push key. Names and places of the screen keys come from one table; the
 * constructor walks it to make widgets and drivers, and LinkToSurface walks it again to connect
 * them. The form links itself at the end of its constructor, so its owner need not do so. The LED
 * and knob drivers belong to mDrivers and go before the widgets they serve.
 */
#include "Oru-Firmware/SurfaceGUI/TouchScreenSimForm.h"

#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryCCWithDeltaDriver.h"
#include "Oru-Core/Components/Controls/InfiniteRotaryWidget.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Meters/LEDWidgetDriver.h"
#include "Oru-Firmware/SurfaceGUI/SimControls.h"
#include "Oru-Firmware/SurfaceGUI/SimPotImages.h"

#include <string>

using namespace SimControls;

namespace
{
// One screen key with its LED: the widgets' names, place and look, the names of the two simulated
// drivers, and the two surface objects they are linked to.
struct sScreenKeyRow
{
    const char* mComponent;
    QRect mGeometry;
    const char* mBox;
    const char* mLabel;
    const char* mKeyDriver;
    const char* mLEDName;
    const char* mLEDDriver;
    const char* mSurfaceKey;
    const char* mSurfaceLED;
};
// A row's position is also its index in mKeys and mKeyLEDs and the number used in kLinkOrder, so
// moving a row changes the link order as well.
const sScreenKeyRow kScreenKeys[cTouchScreenSimForm::kKeys] = {
    {"mProcessingButton", {5, 10, 90, 40}, "background-color: rgb(255, 0, 0);", "PROCESSING",
     "Control Surface Sim Processing Switch", "Processing LED", "Control Surface Sim Processing LED",
     "Control Surface Processing Switch", "Control Surface Processing LED"},
    {"mMetersButton", {5, 50, 90, 40}, "background-color: rgb(0, 255, 0);", "METERS",
     "Control Surface Sim Meters Switch", "Meters LED", "Control Surface Sim Meters LED",
     "Control Surface Meters Switch", "Control Surface Meters LED"},
    {"mFXButton", {5, 90, 90, 40}, "background-color: rgb(0, 0, 255);", "FX", "Control Surface Sim FX Switch",
     "FX LED", "Control Surface Sim FX LED", "Control Surface FX Switch", "Control Surface FX LED"},
    {"mIOButton", {5, 130, 90, 40}, "background-color: rgb(0, 0, 255);", "IO", "Control Surface Sim IO Switch",
     "IO LED", "Control Surface Sim IO LED", "Control Surface IO Switch", "Control Surface IO LED"},
    {"mScenesButton", {5, 170, 90, 40}, "background-color: rgb(255, 255, 0);", "SCENES",
     "Control Surface Sim Scenes Switch", "Scenes LED", "Control Surface Sim Scenes LED",
     "Control Surface Scenes Switch", "Control Surface Scenes LED"},
    {"mGangingButton", {5, 210, 90, 40}, "background-color: rgb(255, 0, 0);", "GANGING",
     "Control Surface Sim Ganging Switch", "Ganging LED", "Control Surface Sim Ganging LED",
     "Control Surface Ganging Switch", "Control Surface Ganging LED"},
    {"mSetupButton", {5, 250, 90, 40}, "background-color: rgb(0, 255, 0);", "SETUP",
     "Control Surface Sim Setup Switch", "Setup LED", "Control Surface Sim Setup LED", "Control Surface Setup Switch",
     "Control Surface Setup LED"},
};
// The order in which the keys' and the LEDs' links are queued.
constexpr int kLinkOrder[cTouchScreenSimForm::kKeys] = {0, 1, 3, 4, 5, 6, 2};

// These names are used twice, to create the drivers and to link them, and links find their ends by
// name alone.
constexpr const char* kRotaryDriver = "Control Surface Sim TFT Rotary";
constexpr const char* kRotaryLEDDriver = "Control Surface Sim TFT LED";
constexpr const char* kPushDriver = "Control Surface Sim TFT Switch";
constexpr UWORD kValue = 0x1000;
constexpr UWORD kRange = 0x1002;
constexpr UWORD kDelta = 0x1004;
constexpr int kKeyWidth = 90;
const QColor kKeyLED(255, 32, 32);
const QColor kRotaryLED(255, 255, 0);
} // namespace

cTouchScreenSimForm::cTouchScreenSimForm(const cOruUIManagerHolder* holder, QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cTouchScreenSimForm"));
    }
    resize(100, 448);
    for (int key = 0; key < kKeys; ++key)
    {
        const sScreenKeyRow& row = kScreenKeys[key];
        auto* component = Place(new cLabeledComponent(nullptr), this, row.mComponent, row.mGeometry, row.mBox);
        cSwitchWidget* button =
            Switch(component, ROUNDED_GREEN_STYLE, MOMENTARY, QLatin1String(row.mLabel), row.mKeyDriver, &mKeys[key]);
        // The LED's place below counts on this width: 10 pixels wide from x = 40, it is centred at
        // 45, the middle of 90.
        button->setFixedWidth(kKeyWidth);
        // The LED is a child of the key through its constructor and so moves with it; Place gets
        // no parent for that reason.
        auto* led = Place(new cLEDWidget(button), nullptr, row.mLEDName, QRect(40, 5, 10, 10));
        led->SetColour(kKeyLED);
        // Taken afresh for each key and released at the end of the pass. mDrivers owns the LED
        // driver; mKeyLEDs only refers to it.
        cRegistryLocker lock;
        mKeyLEDs[key] = mDrivers.Keep(new cLEDWidgetDriver(led, row.mLEDDriver));
    }

    auto* rotary = Place(new cInfiniteRotaryWidget, this, "mTouchControlRotary", QRect(25, 300, 50, 50),
                         "background-color: rgb(170, 0, 127);");
    // Stored in a member because the knob is handed its address; a local set would be gone when
    // the constructor returns.
    mPotImages = SimPotImages(holder);
    rotary->SetImages(&mPotImages, true);
    {
        cRegistryLocker lock;
        mDrivers.Keep(new cInfiniteRotaryCCWithDeltaDriver(rotary, kRotaryDriver));
    }
    auto* rotaryLED = Place(new cLEDWidget, this, "mTFTLED", QRect(35, 360, 31, 26));
    LED(rotaryLED, "", kRotaryLED, kRotaryLEDDriver, mDrivers);

    auto* push = Place(new cLabeledComponent(nullptr), this, "mTFTRotaryButton", QRect(25, 390, 50, 40));
    // No wrapper is asked for: the push key is reached later only through its driver's name.
    Switch(push, ROUND_GREEN_STYLE, MOMENTARY, QStringLiteral("Apply?"), kPushDriver);

    // Comes last because linking uses mKeys and the names of the drivers made above.
    LinkToSurface(false);
}

cTouchScreenSimForm::~cTouchScreenSimForm()
{
    // Clears the drivers while their widgets are still there, as the child widgets are deleted
    // after this body.
    mDrivers.Clear();
}

void cTouchScreenSimForm::LinkToSurface(bool unlink)
{
    // kLinkOrder holds each index once, so every key is linked exactly once, with FX (index 2)
    // last.
    for (int key : kLinkOrder)
    {
        const std::string surface = std::string("") + kScreenKeys[key].mSurfaceKey;
        // One way from the simulated key to the surface: a press goes out, but the surface
        // switch's state does not come back to the key.
        AddParameterLink(mKeys[key]->GetNetObject()->GetName(), kValue, surface.c_str(), kValue, false, unlink, true);
    }
    for (int key : kLinkOrder)
    {
        const std::string surface = std::string("") + kScreenKeys[key].mSurfaceLED;
        // The opposite direction: the surface's LED is the source and the simulated one only shows
        // its state.
        AddParameterLink(surface.c_str(), kValue, kScreenKeys[key].mLEDDriver, kValue, false, unlink, true);
    }
    // The range is queued ahead of the value, so that the value follows the limits it belongs to.
    AddParameterLink("Control Surface TFT Rotary", kRange, kRotaryDriver, kRange, true, unlink, true);
    AddParameterLink("Control Surface TFT Rotary", kValue, kRotaryDriver, kValue, true, unlink, true);
    // The only link here that passes nothing on at once: a delta is a movement, and sending an old
    // one on linking would count as a turn.
    AddParameterLink("Control Surface TFT Rotary", kDelta, kRotaryDriver, kDelta, true, unlink, false);
    AddParameterLink("Control Surface TFT Switch", kValue, kPushDriver, kValue, true, unlink, true);
    AddParameterLink("Control Surface TFT LED", kValue, kRotaryLEDDriver, kValue, true, unlink, true);
}
