/*
 * Builds the echo effect's panel: a table of eight rows, seven knobs and a noise switch, each
 * bound to one parameter of the unit, plus a lamp and a needle meter. The base class gets the
 * table, the title layout and the background; the constructor body then adds the two meters, both
 * linked to the unit's tap delay point. Pictures come from the shared registry, and each use
 * allows for it being absent. The order in which the widgets are made matters, since it decides
 * which is drawn on top.
 */
#include "Oru-Core/Common/FXUnits/EchoControlUnit.h"

#include "Common/Shared/MeterPoint.h"
#include "Oru-Core/Common/FXUnits/FXImages.h"
#include "Oru-Core/Common/FXUnits/FXScreenServices.h"
#include "Oru-Core/Common/FXUnits/FXUnit.h"
#include "Oru-Core/Common/FXUnits/UserControlSwitch.h"
#include "Oru-Core/Components/Controls/RotaryWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/VUMeterWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"

namespace
{
constexpr QRgb kSilver = 0xFFCECFCE;
// One threshold for a lamp with one step; the length must agree with the count given to
// SetSteppedScale.
const GAIN kLEDThresholds[1] = {cEchoControlUnit::kLEDThreshold};

cFXImages* Images()
{
    return cFXScreenServices::GetFXImages();
}

// A knob drawn over the whole of its row's rectangle rather than at its pictures' size.
template <const sRotaryImages* (cFXImages::*tImages)()>
QWidget* MakeKnob(QWidget* parent, const sFormRow&)
{
    auto* knob = new cRotaryWidget(parent);
    // Without the registry the knob is still made, just without pictures, so the row keeps its
    // control.
    if (cFXImages* images = Images())
    {
        knob->SetRotaryImages((images->*tImages)(), false);
    }
    return knob;
}

QWidget* MakeNoiseSwitch(QWidget* parent, const sFormRow&)
{
    return new cUserControlSwitch(Images() ? Images()->GetEchoNoiseSwitchImages() : nullptr, parent);
}

// index is the parameter's position from 0, and number is the same position from 1. #number pastes
// the argument as text, so index 0 with number 1 ends in "ParamControl 1". It must be a plain
// literal: an expression such as 0 + 1 would land in the name unevaluated.
#define ECHO_BINDING(index, number)                                                                                \
    {FORM_DRIVER_LINEAR, "%s FXUnit %d ParamControl " #number, "FX Manager %02d", index, FORM_LINK_BOTH_WAYS, true, \
     {}, 0, 0, 0, 0}
#define ECHO_ROW(name, index, number, x, y, w, h, maker)                                                           \
    {name, FORM_ROW_MADE, nullptr, x, y, w, h, 0, nullptr, nullptr, 0, ECHO_BINDING(index, number), maker}

// In binding order: parameters 0 to 6 on the knobs, 7 on the noise switch.
const sFormRow kEchoRows[] = {
    ECHO_ROW("mInputGain", 0, 1, 139, 159, 50, 50, MakeKnob<&cFXImages::GetEchoRotaryImages>),
    ECHO_ROW("mRepeatRate", 1, 2, 430, 159, 50, 50, MakeKnob<&cFXImages::GetEchoRotaryImages>),
    ECHO_ROW("mModeSelect", 2, 3, 298, 108, 60, 60, MakeKnob<&cFXImages::GetEchoLargeRotaryImages>),
    ECHO_ROW("mIntensity", 3, 4, 523, 159, 50, 50, MakeKnob<&cFXImages::GetEchoRotaryImages>),
    ECHO_ROW("mBass", 4, 5, 430, 78, 50, 50, MakeKnob<&cFXImages::GetEchoRotaryImages>),
    ECHO_ROW("mTreble", 5, 6, 523, 78, 50, 50, MakeKnob<&cFXImages::GetEchoRotaryImages>),
    ECHO_ROW("mEchoVolume", 6, 7, 616, 159, 50, 50, MakeKnob<&cFXImages::GetEchoRotaryImages>),
    ECHO_ROW("mNoise", 7, 8, 227, 138, 26, 66, MakeNoiseSwitch),
};
#undef ECHO_ROW
#undef ECHO_BINDING

// The row count is computed from the array, so a new row needs no second edit.
const sFormRowTable kEchoTable = {"Echo Panel", "cEchoControlUnit", kEchoRows, sizeof kEchoRows / sizeof kEchoRows[0]};

// Gives a null image when there is no registry. Being a free function, it can run in the
// constructor's initializer list, before the panel's own members exist.
QImage Background()
{
    cFXImages* images = Images();
    return images ? images->GetEchoBackground() : QImage();
}
} // namespace

cEchoControlUnit::cEchoControlUnit(const char* driverNamePrefix, QWidget* parent, cFXUnit* unit)
    : cModulatorControlUnitBase(driverNamePrefix, parent, unit, FX_UNIT_TYPE_ECHO,
                                {"FXEcho", QRect(586, 58, 122, 23), FONT_ERAS_ITC_12_BOLD, kSilver,
                                 QRect(586, 83, 122, 23), FONT_ERAS_MEDIUM_10_BOLD, kSilver},
                                Background(), kEchoTable)
{
    cFXImages* images = Images();
    const QByteArray prefix(driverNamePrefix);
    // Names count units from 1 while the meter point counts from 0: unit index 2 gives "3" in the
    // names and 2 in the point. Without a unit both are 0.
    const QByteArray number = QByteArray::number(unit ? unit->GetUnitIndex() + 1 : 0);
    // Both meters follow the first tap point; their names only keep the two meter objects apart.
    const sMeterPoint point{METER_FX_TAP_DELAY_LEFT, static_cast<UBYTE>(unit ? unit->GetUnitIndex() : 0)};

    mLED = new cMeterWidget(this);
    mLED->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mLED->setGeometry(236, 80, 15, 17);
    mLED->SetSteppedScale(1, kLEDThresholds, 0);
    const sLEDImages* led = images ? images->GetEchoLEDImages() : nullptr;
    mLED->Setup((prefix + " FXUnit " + number + " Left Tap Meter").constData(), -0x3000, 0, 0,
                led ? led->mImages : nullptr, 0x7FFF, -0x7FFF);
    mLED->LinkToMeterPoint(point, 0);

    // The housing is drawn under the needle.
    mVUHousing = new cImageWidget(this);
    if (images)
    {
        mVUHousing->SetImage(images->GetEchoVUBackground(), cImageWidget::SCALE_FIXED_SIZE);
    }
    mVUHousing->move(104, 54);

    mVUMeter = new cVUMeterWidget(this);
    mVUMeter->Setup((prefix + " FXUnit " + number + " Right Tap Meter").constData(),
                    images ? images->GetEchoVUMeterImages() : nullptr, true, 768, -64, kVUOffset);
    mVUMeter->LinkToMeterPoint(point, 0);
    mVUMeter->SetMeterType(0);
    // Qt clamps setGeometry to a widget's minimum and maximum size. Lifting both limits first lets
    // the needle take exactly 106 by 47 pixels, whatever limits were set earlier.
    mVUMeter->setMinimumSize(0, 0);
    mVUMeter->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    mVUMeter->setGeometry(115, 77, 106, 47);
    // The lamp sits inside the housing's outline; made before it, it would be hidden under it.
    mLED->raise();
}

// The lamp, housing and needle are children of the panel, so Qt deletes them with it.
cEchoControlUnit::~cEchoControlUnit() = default;
