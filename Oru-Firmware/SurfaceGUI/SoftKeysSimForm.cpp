/*
 * Builds columns of simulated soft keys with LEDs and a fixed group of three edit keys, and ties
 * them by name to the surface's objects. Constructors make the widgets and drivers; LinkToSurface
 * then makes or removes the links, so the keys must exist before it is called. The edit keys take
 * both their construction and their links from one table.
 */
#include "Oru-Firmware/SurfaceGUI/SoftKeysSimForm.h"

#include "Common/Shared/ColourPalette.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Meters/LEDWidget.h"
#include "Oru-Core/Components/Meters/LEDWidgetDriver.h"
#include "Oru-Firmware/SurfaceGUI/SimControls.h"
#include "Oru-Firmware/TestingModules/NumberedName.h"

#include <QVBoxLayout>

#include <cstdio>

using namespace SimControls;

namespace
{
constexpr UWORD kState = 0x1000;

// The driver name in a row serves both to create the driver and to link it, so the two cannot
// drift apart. The row count must match mWrappers.
const sSimKeyRow kEditKeys[3] = {
    {"mCopyComponent", {10, 10, 51, 40}, "background-color: rgb(255, 0, 0);", ROUND_GREY_STYLE, "Copy",
     "Sim Copy Switch", "Control Surface Copy Switch"},
    {"mPasteComponent", {10, 50, 51, 40}, "background-color: rgb(0, 255, 0);", ROUND_RED_STYLE, "Paste",
     "Sim Paste Switch", "Control Surface Paste Switch"},
    {"mResetComponent", {10, 90, 51, 40}, "background-color: rgb(0, 0, 255);", ROUND_RED_STYLE, "Reset",
     "Sim Reset Switch", "Control Surface Reset Switch"},
};
} // namespace

cSoftkeySimComponent::cSoftkeySimComponent(int index, QWidget* parent)
    : QWidget(parent)
    , mIndex(index)
{
    setObjectName(QStringLiteral("cSoftkeySimComponent"));
    setFixedSize(85, 40);
    auto* component = Place(new cLabeledComponent(nullptr), this, "mSwitchComponent", QRect(35, 0, 50, 40));
    Switch(component, ROUND_RED_STYLE, MOMENTARY, QStringLiteral("Soft %1").arg(index + 1),
           NumberedName("SoftKeysForm Button %d", index + 1).c_str(), &mWrapper);
    auto* led = Place(new cLEDWidget, this, "mLED", QRect(0, 7, 30, 25));
    mLEDDriver = LED(led, "", PaletteColour(PALETTE_GREEN), NumberedName("SoftKeysForm LED %d", index + 1).c_str(),
                     mDrivers);
}

cSoftkeySimComponent::~cSoftkeySimComponent()
{
    // The LED's driver goes while its widget still exists, since QWidget deletes the children only
    // after this body.
    mDrivers.Clear();
    delete mWrapper;
}

void cSoftkeySimComponent::LinkToSurface(bool unlink)
{
    // Surface names count from 1 with two digits: index 0 gives "Control Surface User 01 Switch",
    // index 10 gives "Control Surface User 11 Switch".
    const std::string key = NumberedName("Control Surface User %02d Switch", mIndex + 1);
    const std::string led = NumberedName("Control Surface User %02d LED", mIndex + 1);
    Link(key.c_str(), mWrapper->GetNetObject()->GetName(), kState, true, unlink, true);
    // One way only, with the surface as source: the simulated LED follows and never drives the
    // real one.
    Link(led.c_str(), mLEDDriver->GetLEDObject()->GetName(), kState, false, unlink, true);
}

cSoftKeysSimForm::cSoftKeysSimForm(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cSoftKeysSimForm"));
    }
    resize(110, 420);
    mLayout = new QVBoxLayout(this);
    mLayout->setObjectName(QStringLiteral("verticalLayout"));
    mLayout->setSpacing(5);
    mLayout->setContentsMargins(5, 5, 5, 5);
}

cSoftKeysSimForm::~cSoftKeysSimForm()
{
    for (cSoftkeySimComponent* key : mKeys)
    {
        // Deleting a child takes it out of its parent's list, so QWidget's destructor does not
        // delete it again.
        delete key;
    }
}

void cSoftKeysSimForm::AddSoftKeys(int count, int firstIndex)
{
    for (int i = 1; i <= count; ++i)
    {
        // The index picks the surface key while i only names the widget: AddSoftKeys(4, 10) makes
        // indexes 10 to 13, labelled "Soft 11" to "Soft 14" but named "Softkey Sim 1" to "Softkey
        // Sim 4".
        auto* key = new cSoftkeySimComponent(firstIndex + i - 1, this);
        key->setObjectName(QStringLiteral("Softkey Sim %1").arg(i));
        mLayout->addWidget(key);
        mKeys.push_back(key);
    }
}

void cSoftKeysSimForm::LinkToSurface(bool unlink)
{
    // Reaches just the keys added so far; keys added afterwards need another call.
    for (cSoftkeySimComponent* key : mKeys)
    {
        key->LinkToSurface(unlink);
    }
}

cCopyPasteResetSimForm::cCopyPasteResetSimForm(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cCopyPasteResetSimForm"));
    }
    resize(70, 140);
    setWindowTitle(QString());
    for (int i = 0; i < 3; ++i)
    {
        const sSimKeyRow& row = kEditKeys[i];
        auto* component = Place(new cLabeledComponent(nullptr), this, row.mName, row.mGeometry, row.mBox);
        Switch(component, row.mStyle, LATCHING, QLatin1String(row.mLabel), row.mDriver, &mWrappers[i]);
    }
}

cCopyPasteResetSimForm::~cCopyPasteResetSimForm() = default;

void cCopyPasteResetSimForm::LinkToSurface(bool unlink)
{
    for (const sSimKeyRow& row : kEditKeys)
    {
        Link(row.mSurface, row.mDriver, kState, true, unlink, true);
    }
}
