/*
 * Turns the effect family of a unit into the front panel that edits it. One switch maps the family
 * number to a panel class, and all the classes are constructed with the same four arguments.
 * Families without a case get the generic panel, so a unit is never left without one. Afterwards a
 * permission blocking widget is put on the panel, except for the empty rack. Nothing is remembered
 * between calls, so a change of family needs a new call.
 */
#include "Oru-Core/FXUnits/FXControlUnitFactory.h"

#include "Common/Shared/FXUnitTypes.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/FXUnits/BeatDelayControlUnits.h"
#include "Oru-Core/FXUnits/DeEsserControlUnit.h"
#include "Oru-Core/FXUnits/DigitalDelayControlUnits.h"
#include "Oru-Core/FXUnits/DynamicEQ4ControlUnit.h"
#include "Oru-Core/FXUnits/EchoControlUnit.h"
#include "Oru-Core/FXUnits/FXControlUnitBase.h"
#include "Oru-Core/FXUnits/FXPermissions.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/FXUnits/GatedVerbControlUnit.h"
#include "Oru-Core/FXUnits/ModulatorControlUnits.h"
#include "Oru-Core/FXUnits/MultiBCompressorControlUnits.h"
#include "Oru-Core/FXUnits/PitchDoublerControlUnit.h"
#include "Oru-Core/FXUnits/RotaryDimensionControlUnits.h"
#include "Oru-Core/FXUnits/SDRAMTestFXControlUnits.h"
#include "Oru-Core/FXUnits/SMR1FXControlUnit.h"
#include "Oru-Core/FXUnits/SubHarmonicFXControlUnit.h"
#include "Oru-Core/FXUnits/TestFXControlUnit.h"
#include "Oru-Core/FXUnits/TransientControlUnit.h"
#include "Oru-Core/FXUnits/VocalShifterControlUnit.h"

// Returns a new panel that is handed the given parent; no reference to it is kept here. The result
// is not null, since each branch, the default included, creates a panel. For a unit of family
// FX_UNIT_TYPE_ECHO it makes a cEchoControlUnit, adds the blocking widget and returns the panel.
cFXControlUnitBase* CreateFXControlUnit(const sFXPanelContext& context, const char* driverNamePrefix, QWidget* parent,
                                        cFXUnit* unit)
{
    // A missing unit is treated as an empty slot, so the null pointer reaches cNullFXControlUnit
    // and not the panel of a real effect.
    const int family = unit ? unit->GetFXUnitType().mType : FX_UNIT_TYPE_EMPTY_RACK;
    cFXControlUnitBase* panel = nullptr;
    switch (family)
    {
    case FX_UNIT_TYPE_EMPTY_RACK:
        panel = new cNullFXControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_SDRAM_TEST:
        panel = new cSDRAMTestFXControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_SDRAM_TEST_V2:
        panel = new cSDRAMTestV2FXControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_SDRAM_TEST_V3:
        panel = new cSDRAMTestV3FXControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_SDRAM_TEST_V4:
        panel = new cSDRAMTestV4FXControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_SMR:
        panel = new cSMR1FXControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_FLANGER:
        panel = new cModulatorFlangerControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_CHORUS:
        panel = new cModulatorChorusControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_DOUBLER:
        panel = new cModulatorDoublerControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_SYMPHONIC:
        panel = new cModulatorSymphonicControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_PHASER:
        panel = new cModulatorPhaserControlUnit(context, driverNamePrefix, parent, unit);
        break;
    // Constant and class names do not always match. This family opens
    // cDigitalDelaySubTsControlUnit, and the stereo tap delay further down opens
    // cStereoBeatDelayControlUnit, while FX_UNIT_TYPE_STEREO_DELAY opens cStereoDelayControlUnit.
    // As the constructors take the same arguments, the compiler does not notice two swapped cases.
    case FX_UNIT_TYPE_TWO_TAP_DIGITAL_DELAY:
        panel = new cDigitalDelaySubTsControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_STEREO_DELAY:
        panel = new cStereoDelayControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_BUCKET_BRIGADE:
        panel = new cBucketBrigadeControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_STEREO_TAP_DELAY:
        panel = new cStereoBeatDelayControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_GATED_VERB:
        panel = new cGatedVerbControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_ROTATOR:
        panel = new cRotarySpeakerControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_DIMENSION_CHORUS:
        panel = new cDimensionControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_DE_ESSER:
        panel = new cDeEsserControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_TRANSIENT:
        panel = new cTransientDesignerControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_ECHO:
        panel = new cEchoControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_DYNAMIC_EQ4:
        panel = new cDynamicEQ4ControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_MULTI_BAND_COMP_FOUR:
        panel = new cMultiBCompressorFourControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_MULTI_BAND_COMP_THREE:
        panel = new cMultiBCompressorThreeControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_SUB_HARMONIC_SYNTH:
        panel = new cSubHarmonicFXControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_VOCAL_SHIFT:
        panel = new cVocalShifterControlUnit(context, driverNamePrefix, parent, unit);
        break;
    case FX_UNIT_TYPE_PITCH_DOUBLER:
        panel = new cPitchDoublerControlUnit(context, driverNamePrefix, parent, unit);
        break;
    // A new family works through this branch at once; it needs a case above only when it gets a
    // panel of its own.
    default:
        // Every other family is edited on the generic panel's parameter pages.
        panel = new cTestFXControlUnit(context, driverNamePrefix, parent, unit);
        break;
    }
    // The test uses the family and not the unit pointer, so it skips both an empty slot and a
    // missing unit, whose panel has no parameters to guard.
    if (family != FX_UNIT_TYPE_EMPTY_RACK)
    {
        // Made after the switch because it needs the finished panel, and in one place so that a
        // newly added case is covered without further code. The generic panel gets it too. The
        // pointer is not kept, as nothing here uses the widget again.
        new cPermissionBlockingWidget(panel, FXPermissions::kParameters);
    }
    return panel;
}
