/*
 * Builds the echo panel from a table of eight rows, each tying a control to one parameter, and
 * then adds a lamp and a needle meter that no row describes. The base class takes the title and
 * text placement, the background picture and the table. The constructor body then sets up both
 * meters, links them to the same meter point and stacks them with the housing picture. Child
 * widgets are drawn in the order they are made, so that order matters here.
 */
#include "Oru-Core/FXUnits/EchoControlUnit.h"

#include "Common/Shared/MeterPoint.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/Components/Meters/VUMeterWidget.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/FXUnits/FXPanelRowMakers.h"
#include "Oru-Core/FXUnits/FXUnit.h"

namespace
{
constexpr QRgb kSilver = 0xFFCECFCE;
const GAIN kLEDThresholds[1] = {cEchoControlUnit::kLEDThreshold};

// The index counts from 0 and the number runs one ahead of it, so mBass is bound with 4 and 5.
#define ECHO_ROW(name, index, number, x, y, w, h, maker)                                                           \
    {name, FORM_ROW_MADE, nullptr, x, y, w, h, 0, nullptr, nullptr, 0, FX_PANEL_BINDING(index, number), maker}
#define ECHO_KNOB(name, index, number, x, y, side, images)                                                         \
    ECHO_ROW(name, index, number, x, y, side, side, FXPanelRows::MakeSizedKnob<&cFXImages::Get##images>)

// In binding order: parameters 0 to 6 on the knobs, 7 on the noise switch.
const sFormRow kEchoRows[] = {
    ECHO_KNOB("mInputGain", 0, 1, 139, 159, 50, EchoRotaryImages),
    ECHO_KNOB("mRepeatRate", 1, 2, 430, 159, 50, EchoRotaryImages),
    ECHO_KNOB("mModeSelect", 2, 3, 298, 108, 60, EchoLargeRotaryImages),
    ECHO_KNOB("mIntensity", 3, 4, 523, 159, 50, EchoRotaryImages),
    ECHO_KNOB("mBass", 4, 5, 430, 78, 50, EchoRotaryImages),
    ECHO_KNOB("mTreble", 5, 6, 523, 78, 50, EchoRotaryImages),
    ECHO_KNOB("mEchoVolume", 6, 7, 616, 159, 50, EchoRotaryImages),
    ECHO_ROW("mNoise", 7, 8, 227, 138, 26, 66, FXPanelRows::MakeSwitch<&cFXImages::GetEchoNoiseSwitchImages>),
};
#undef ECHO_KNOB
#undef ECHO_ROW

const sFormRowTable kEchoTable = {"Echo Panel", "cEchoControlUnit", kEchoRows, sizeof kEchoRows / sizeof kEchoRows[0]};
} // namespace

cEchoControlUnit::cEchoControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                   cFXUnit* unit)
    : cModulatorControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_ECHO,
                                {"FXEcho", QRect(586, 58, 122, 23), FONT_ERAS_ITC_12_BOLD, kSilver,
                                 QRect(586, 83, 122, 23), FONT_ERAS_MEDIUM_10_BOLD, kSilver},
                                FXPanelRows::Picture<&cFXImages::GetEchoBackground>(context), kEchoTable)
{
    cFXImages* images = FXPanelRows::Images(this);
    const QByteArray prefix(driverNamePrefix);
    // Names count units from 1, so unit index 0 is named 1, and 0 marks a panel without a unit.
    // The meter point below keeps the index from 0.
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
    // The needle's rectangle at (115, 77) starts 11 pixels right of this corner and 23 below it,
    // so move both together.
    mVUHousing->move(104, 54);

    mVUMeter = new cVUMeterWidget(this);
    // The offset is 18 x 256 = 4608, which lifts an input of -18 dB to the 0 dB mark.
    mVUMeter->Setup((prefix + " FXUnit " + number + " Right Tap Meter").constData(),
                    images ? images->GetEchoVUMeterImages() : nullptr, true, 768, -64, kVUOffset);
    mVUMeter->LinkToMeterPoint(point, 0);
    mVUMeter->SetMeterType(0);
    // Qt clamps a geometry to the widget's minimum and maximum size. Both limits are opened first
    // so that 106 x 47 is taken as it stands.
    mVUMeter->setMinimumSize(0, 0);
    mVUMeter->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    mVUMeter->setGeometry(115, 77, 106, 47);
    // The lamp sits inside the housing's outline; made before it, it would be hidden under it.
    mLED->raise();
}

cEchoControlUnit::~cEchoControlUnit() = default;
