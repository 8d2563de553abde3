#include "Oru-Core/TouchScreen/Setup/Control/BrightnessSetupForm.h"

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/Core/ContinuousController.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"

namespace
{
using namespace FormRow;

constexpr const sParameterDescriptor& kBrightness = sLEDBrightnessParameters::kBrightness;
constexpr UWORD LEDGroup(UWORD group)
{
    return kBrightness.Method(group);
}

QWidget* MakeKnob(QWidget* parent, const sFormRow&)
{
    auto* knob = new cRotaryWidget(parent);
    knob->SetRotarySize(0);
    // A finger turns the knob by dragging it, and the same press hands the surface's touch-and-turn control to it.
    knob->SetAlwaysDrag(true);
    return knob;
}

// The two knobs share the width with three spacers as 2 : knob : 1 : knob : 2, centred in height.
constexpr int kWidth = 758;
constexpr int kHeight = 538;
constexpr int kKnobWidth = 130;
constexpr int kKnobHeight = 120;
constexpr int kSpace = (kWidth - 2 * kKnobWidth) / 5;
constexpr int kTop = (kHeight - kKnobHeight) / 2;

// Value format type 0, parameter 0, option 0; the LED groups 1 to 99, the touch screen 5 to 99, minimum not off.
// The LED knob follows group 1 here; the links to groups 0 and 2 are made by the form.
const sFormRow kRows[] = {
    {"mLEDLCDRotary", FORM_ROW_LABELLED, nullptr, 2 * kSpace, kTop, kKnobWidth, kKnobHeight,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, "LEDs / Strip LCDs", nullptr, 0, {}, nullptr},
    {"mLEDLCDKnob", FORM_ROW_MADE, "mLEDLCDRotary", 0, 0, 80, 80, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
     {FORM_DRIVER_LINEAR, "%s LED Brightness Rotary", cBrightnessSetupForm::kBrightnessObject, LEDGroup(1),
      FORM_LINK_BOTH_WAYS, false, {0, 0, 0}, kBrightness.WireMinimum(), kBrightness.WireMaximum(), 0, 0},
     &MakeKnob},
    {"mTFTRotary", FORM_ROW_LABELLED, nullptr, 3 * kSpace + kKnobWidth, kTop, kKnobWidth, kKnobHeight,
     TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE, "Touchscreen", nullptr, 0, {}, nullptr},
    {"mTFTKnob", FORM_ROW_MADE, "mTFTRotary", 0, 0, 80, 80, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
     {FORM_DRIVER_LINEAR, "TFT LED Brightness Rotary", cBrightnessSetupForm::kBrightnessObject,
      sLEDBrightnessParameters::kBacklight, FORM_LINK_BOTH_WAYS, false, {0, 0, 0}, 5, 99, 0, 0},
     &MakeKnob},
};
const sFormRowTable kTable = Table("Brightness", "cBrightnessSetupForm", kRows);
// A turn of the LED knob sets the other two LED groups to the same value, and a change of either moves it.
const sFormRow kLinkRows[] = {
    LinkRow("mLEDGroup0Link", "mLEDLCDKnob", cBrightnessSetupForm::kBrightnessObject, LEDGroup(0),
            "%s LED Brightness Rotary", M_FORM_DRIVER_VALUE, FORM_LINK_BOTH_WAYS),
    LinkRow("mLEDGroup2Link", "mLEDLCDKnob", cBrightnessSetupForm::kBrightnessObject, LEDGroup(2),
            "%s LED Brightness Rotary", M_FORM_DRIVER_VALUE, FORM_LINK_BOTH_WAYS),
};
const sFormRowTable kLinkTable = Table("Brightness Links", "cBrightnessSetupForm", kLinkRows);
} // namespace

cBrightnessSetupForm::cBrightnessSetupForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
{
    setObjectName(QStringLiteral("cBrightnessSetupForm"));
    SetHelpTag(QStringLiteral("Brightness"));
    resize(kWidth, kHeight);
    sFormRowContext context = FormRow::OnScreen(holder, QByteArray(), "LED LCD");
    mRows = new cFormRows(kTable, this, context);
    mLEDLCDDriver = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mLEDLCDKnob"));
    mTFTDriver = dynamic_cast<cUserControlDriverWrapper*>(mRows->Binding("mTFTKnob"));
    new cFormRows(kLinkTable, this, context);
}

cBrightnessSetupForm::~cBrightnessSetupForm() = default;

cRotaryWidget* cBrightnessSetupForm::GetLEDLCDKnob() const { return mRows->Get<cRotaryWidget>("mLEDLCDKnob"); }

cRotaryWidget* cBrightnessSetupForm::GetTFTKnob() const { return mRows->Get<cRotaryWidget>("mTFTKnob"); }

void cBrightnessSetupForm::FocusTouchscreenBrightness()
{
    if (!mTFTDriver || !mTFTDriver->GetContinuousDriver())
    {
        return;
    }
    UWORD value = 0;
    {
        cRegistryLocker lock;
        const cContinuousController* controller = mTFTDriver->GetContinuousDriver()->GetController();
        if (!controller)
        {
            return;
        }
        value = controller->GetValue();
    }
    mTFTDriver->PostContinuousControllerValue(value);
    if (auto* interpreter = dynamic_cast<cKivCCValueInterpreterQObject*>(mTFTDriver->GetDriverQObject()))
    {
        interpreter->ConnectionRequested();
    }
}
