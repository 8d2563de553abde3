/*
 * Builds the control panel of one effect unit from a table of five bound rows and adds two meters
 * by hand. The base class receives the table, the background and the text styles, so the
 * constructor body deals with the meters alone. Both meters read tap points of the same unit and
 * differ in side, name and position. Either the unit or the image store may be null, and the panel
 * is still built.
 */
#include "Oru-Core/FXUnits/SubHarmonicFXControlUnit.h"

#include "Common/Shared/MeterPoint.h"
#include "Oru-Core/Components/Meters/MeterWidget.h"
#include "Oru-Core/FXUnits/FXPanelRowMakers.h"
#include "Oru-Core/FXUnits/FXUnit.h"

namespace
{
constexpr QRgb kWhite = 0xFFFFFFFF;
// -54 dB to -6 dB in 6 dB steps, in 1/256 dB.
const GAIN kMeterThresholds[cSubHarmonicFXControlUnit::kMeterSteps] = {-13824, -12288, -10752, -9216, -7680,
                                                                       -6144,  -4608,  -3072,  -1536};

// The parameter appears twice: index is the 0-based binding index and number the 1-based figure in
// the driver's name, so "mSubLevel" binds index 2 under number 3. Width and height stay 0 for
// knobs, while the switch row states 44 by 69.
#define SUB_KNOB(name, index, number, x, y, images)                                                                \
    {name, FORM_ROW_MADE, nullptr, x, y, 0, 0, 0, nullptr, nullptr, 0, FX_PANEL_BINDING(index, number),            \
     FXPanelRows::MakeFittedKnob<&cFXImages::Get##images>}

const sFormRow kSubHarmonicRows[] = {
    SUB_KNOB("mInputBellGain", 0, 1, 208, 46, DoublerRedRotaryImages),
    SUB_KNOB("mInfraLevel", 1, 2, 328, 76, DoublerRedRotaryImages),
    SUB_KNOB("mSubLevel", 2, 3, 523, 76, DoublerRedRotaryImages),
    SUB_KNOB("mHarmonicFrequency", 3, 4, 673, 76, DoublerBlueRotaryImages),
    {"mPhase", FORM_ROW_MADE, nullptr, 220, 157, 44, 69, 0, nullptr, nullptr, FORM_ROW_FIXED_SIZE,
     FX_PANEL_BINDING(4, 5), FXPanelRows::MakeSwitch<&cFXImages::GetSubHarmonicSelectSwitchImages>},
};
#undef SUB_KNOB

const sFormRowTable kSubHarmonicTable = {"Sub Harmonic Panel", "cSubHarmonicFXControlUnit", kSubHarmonicRows,
                                         sizeof kSubHarmonicRows / sizeof kSubHarmonicRows[0]};
} // namespace

cSubHarmonicFXControlUnit::cSubHarmonicFXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix,
                                                     QWidget* parent, cFXUnit* unit)
    : cModulatorControlUnitBase(context, driverNamePrefix, parent, unit, FX_UNIT_TYPE_SUB_HARMONIC_SYNTH,
                                {"FXSubHarmonic", QRect(17, 159, 162, 26), FONT_SWISS_BLACK_CONDENSED_12, kWhite,
                                 QRect(17, 199, 162, 26), FONT_SWISS_BLACK_CONDENSED_13, kWhite},
                                FXPanelRows::Picture<&cFXImages::GetSubHarmonicBackground>(context), kSubHarmonicTable)
{
    cFXImages* images = FXPanelRows::Images(this);
    // Without an image store the meters are still set up and linked, but with a null image list.
    const sLEDImages* leds = images ? images->GetSubHarmonicLEDImages() : nullptr;
    const QByteArray prefix(driverNamePrefix);
    // Names count units from 1, meter points from 0.
    const QByteArray number = QByteArray::number(unit ? unit->GetUnitIndex() + 1 : 0);
    // With no unit the meters link to index 0, while their names carry the number 0, which no real
    // unit has.
    const UBYTE index = unit ? unit->GetUnitIndex() : 0;
    const char* const sides[2] = {"Left", "Right"};
    const eMeterType points[2] = {METER_FX_TAP_DELAY_LEFT, METER_FX_TAP_DELAY_RIGHT};
    const QPoint places[2] = {{415, 73}, {613, 73}};
    for (int side = 0; side < 2; ++side)
    {
        auto* meter = new cMeterWidget(this);
        meter->setFixedSize(12, 70);
        meter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        meter->SetSteppedScale(kMeterSteps, kMeterThresholds, 0);
        // The floor of -14336 is -56 dB, 2 dB under the lowest threshold, so a signal at the floor
        // lights no step.
        meter->Setup((prefix + " FXUnit " + number + " " + sides[side] + " Tap Meter").constData(), -14336, 0, 0,
                     leds ? leds->mImages : nullptr, 0x7FFF, -768);
        meter->LinkToMeterPoint({points[side], index}, 0);
        meter->move(places[side]);
        mMeters[side] = meter;
    }
}

cSubHarmonicFXControlUnit::~cSubHarmonicFXControlUnit() = default;
