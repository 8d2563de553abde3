/*
 * Puts four knobs in a row and sends each one's value to its own parameter of "LED Brightness".
 * Each knob gets a driver wrapper registered under a fixed name, and the link from that name
 * carries the value. The destructor deletes the knobs itself.
 */
#include "Oru-Firmware/TestingModules/LEDBrightnessTestDialog.h"

#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"

#include "Oru-Firmware/TestingModules/TestDialogStyles.h"

#include <QHBoxLayout>

namespace
{
// The order matters: a name's position is the group number added to kFirstGroup, so the third knob
// drives 0x1002.
constexpr const char* kDrivers[cLEDBrightnessTestDialog::kGroups] = {"Test Through Hole Rotary", "Test SMD Rotary",
                                                                     "Test LCD Rotary", "Test TFT Rotary"};
constexpr UWORD kFirstGroup = 0x1000;
} // namespace

cLEDBrightnessTestDialog::cLEDBrightnessTestDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cLEDBrightnessTestDialog"));
    TestDialogStyles::UseConsoleGround(this);
    auto* row = new QHBoxLayout(this);
    for (int group = 0; group < kGroups; ++group)
    {
        mKnobs[group] = new cRotaryWidget(this);
        mKnobs[group]->SetColour(QColor(0, 200, 0, 190));
        mKnobs[group]->setMinimumSize(50, 50);
        // The wrapper's pointer is not kept, since its lifetime follows the knob's.
        new cUserControlDriverWrapper(sKivCCFormat{0, 0, 0}, mKnobs[group], kDrivers[group], 1, 99, 0, nullptr,
                                      LINEAR);
        row->addWidget(mKnobs[group]);
        AddParameterLink(kDrivers[group], 0x1000, "LED Brightness", static_cast<UWORD>(kFirstGroup + group), false,
                         false, false);
    }
}

cLEDBrightnessTestDialog::~cLEDBrightnessTestDialog()
{
    // The knobs go first; their wrappers take their drivers with them.
    for (cRotaryWidget*& knob : mKnobs)
    {
        // Deleting a child also removes it from the dialog, so the base class does not delete it
        // twice.
        delete knob;
        knob = nullptr;
    }
}
