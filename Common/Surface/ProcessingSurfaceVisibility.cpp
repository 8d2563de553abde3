/*
 * Turns the type, source, band types and permissions of the selected channel into on and off calls
 * for each section of the processing controls. The manager holds the rules and speaks only to the
 * actuator interface; the actuator passes each call to the switch and LED driver or to the rotary
 * driver. UpdateSurfaceControls sets the PEQ first and then the pre-amp, filter, gate and
 * compressor by channel type. No state is kept between updates, so a change of user, patching or
 * band type shows once UpdateSurfaceControls runs again.
 */
#include "Common/Surface/ProcessingSurfaceVisibility.h"

#include "Common/Surface/RotaryUSBDriver.h"
#include "Common/Surface/SurfacePermissions.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
constexpr int kPermissionPreampInputsAndGroups = 10;
constexpr int kPermissionHPFAndEQ = 12;
constexpr int kPermissionInputDynamics = 13;
constexpr int kPermissionPreampOtherMixes = 17;
constexpr int kPermissionEQOfOutputs = 18;
constexpr int kPermissionCompressorOfOutputs = 20;
constexpr UBYTE kSourceInput = 0;
constexpr UBYTE kSourceMix = 2;

// The range test relies on the order of the enumerators: a type placed between STRIP_MONO_MAIN and
// STRIP_STEREO_MATRIX counts as an output and gets the output permissions.
bool IsOutputType(eChannelStripType type)
{
    return type == STRIP_MONO_AUX || type == STRIP_STEREO_AUX ||
           (type >= STRIP_MONO_MAIN && type <= STRIP_STEREO_MATRIX);
}

// The width and gain rotaries of an outer PEQ band by its type: a bell has both, the side's shelf the gain
// alone, the side's pass filter neither; any other type is logged and changes nothing.
void ShowOuterBand(cProcessingSurfaceVisibilityActuatorInterface& actuator, UBYTE type, UBYTE shelf, UBYTE pass,
                   void (cProcessingSurfaceVisibilityActuatorInterface::*width)(bool),
                   void (cProcessingSurfaceVisibilityActuatorInterface::*gain)(bool))
{
    // Shelf and pass differ per side. The low band takes types 0, 1 and 4, the high band 0, 2 and
    // 3; a high shelf (2) on the low band is therefore logged and its two rotaries stay as they
    // were.
    if (type != cProcessingSurfaceVisibilityManager::PEQ_BAND_PARAMETRIC && type != shelf && type != pass)
    {
        LOG_ERROR("Unsupported EQ type");
        return;
    }
    (actuator.*width)(type == cProcessingSurfaceVisibilityManager::PEQ_BAND_PARAMETRIC);
    (actuator.*gain)(type != pass);
}
} // namespace

cProcessingSurfaceVisibilityActuator::cProcessingSurfaceVisibilityActuator(cSwitchLEDUSBDriver* leds,
                                                                           cRotaryUSBDriver* rotaries)
    : mLEDs(leds)
    , mRotaries(rotaries)
{
    // Both drivers are used at once, so they must exist, with their rotaries made, before the
    // actuator. The outer bands need no calls of their own here, because switching the PEQ
    // rotaries off takes their gains and widths along.
    EnablePadAnd48VControls(false);
    EnablePreAmpSwitchControls(false);
    EnableHPFSwitchControls(false);
    EnableGateSwitchControls(false);
    EnablePEQSwitchControls(false);
    EnableCompressorSwitchControls(false);
    EnableRotaryPreAmpControls(false);
    EnableRotaryHPFControls(false);
    EnableRotaryGateControls(false);
    EnableRotaryPEQControls(false);
    EnableRotaryCompressorControls(false);
}

void cProcessingSurfaceVisibilityActuator::EnablePEQSwitchControls(bool active)
{
    mLEDs->SetPEQControlsEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnableRotaryPEQControls(bool active)
{
    // Switching on leaves the gain and width of the two outer bands untouched; the four methods
    // that follow set those by band type. Switching off covers them too.
    mRotaries->SetPEQRotariesEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnableRotaryPEQLFWidthControls(bool active)
{
    mRotaries->SetPEQLFWidthEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnableRotaryPEQLFGainControls(bool active)
{
    mRotaries->SetPEQLFGainEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnableRotaryPEQHFWidthControls(bool active)
{
    mRotaries->SetPEQHFWidthEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnableRotaryPEQHFGainControls(bool active)
{
    mRotaries->SetPEQHFGainEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnablePadAnd48VControls(bool active)
{
    mLEDs->SetPadControlsEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnablePreAmpSwitchControls(bool active)
{
    mLEDs->SetGainControlsEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnableRotaryPreAmpControls(bool active)
{
    mRotaries->SetPreampRotaryEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnableHPFSwitchControls(bool active)
{
    mLEDs->SetHPFControlsEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnableRotaryHPFControls(bool active)
{
    mRotaries->SetHPFRotaryEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnableGateSwitchControls(bool active)
{
    mLEDs->SetGateControlsEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnableRotaryGateControls(bool active)
{
    mRotaries->SetGateRotaryEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnableCompressorSwitchControls(bool active)
{
    mLEDs->SetCompressorControlsEnabled(active);
}

void cProcessingSurfaceVisibilityActuator::EnableRotaryCompressorControls(bool active)
{
    mRotaries->SetCompressorRotariesEnabled(active);
}

cProcessingSurfaceVisibilityManager::cProcessingSurfaceVisibilityManager(
    cProcessingSurfaceVisibilityActuatorInterface* actuator, const IcProcessingSourceQuery* sources)
    : mActuator(actuator)
    , mSources(sources)
{
    // A missing pointer is only logged here; UpdateSurfaceControls then returns without touching a
    // control.
    if (!mActuator || !mSources)
    {
        LOG_ERROR("NULL pointer in ProcessingSurface Visibility Manager");
    }
}

cProcessingSurfaceVisibilityManager::~cProcessingSurfaceVisibilityManager() = default;

// Sets the pre-amp section from the channel's source. Gain controls need the permission and a
// source of some sort; pad and 48V also need a source with a pre-amp and an option that allows
// them. A channel with a source but no pre-amp thus keeps its gain controls while pad and 48V go
// off.
void cProcessingSurfaceVisibilityManager::SetPreampPart(UBYTE sourceKind, UBYTE number, bool permitted,
                                                        bool optionAllows)
{
    // The permission is tested first, so without it the patching is not asked and all three parts
    // go off.
    const bool hasSource = permitted && mSources->HasSource(sourceKind, number);
    mActuator->EnablePadAnd48VControls(permitted && optionAllows && mSources->HasPreAmpSource(sourceKind, number));
    mActuator->EnablePreAmpSwitchControls(hasSource);
    mActuator->EnableRotaryPreAmpControls(hasSource);
}

// Sets filter and gate together, for channels where both share one state; an input sets them
// separately because they hang on different permissions.
void cProcessingSurfaceVisibilityManager::SetHPFAndGate(bool active)
{
    mActuator->EnableHPFSwitchControls(active);
    mActuator->EnableRotaryHPFControls(active);
    mActuator->EnableGateSwitchControls(active);
    mActuator->EnableRotaryGateControls(active);
}

void cProcessingSurfaceVisibilityManager::SetCompressor(bool active)
{
    mActuator->EnableCompressorSwitchControls(active);
    mActuator->EnableRotaryCompressorControls(active);
}

// Each call sets every section anew, so nothing remains active from the channel selected before.
// Each type must therefore pass through a branch that covers pre-amp, filter, gate and compressor.
void cProcessingSurfaceVisibilityManager::UpdateSurfaceControls(UBYTE kind, eChannelStripType type, UBYTE number,
                                                                UBYTE lowType, UBYTE highType)
{
    (void)kind;
    if (!mActuator || !mSources)
    {
        return;
    }
    // Zero marks a type without an EQ. It is tested before the permission lookup, so such a type
    // has its PEQ switched off whatever the user may do.
    int eqPermission = 0;
    if (IsOutputType(type))
    {
        eqPermission = kPermissionEQOfOutputs;
    }
    else if (type == STRIP_INPUT || type == STRIP_MONO_GROUP || type == STRIP_STEREO_GROUP || type == STRIP_FX_RETURN)
    {
        eqPermission = kPermissionHPFAndEQ;
    }
    const bool eq = eqPermission != 0 && SurfaceUserHasPermission(eqPermission);
    mActuator->EnablePEQSwitchControls(eq);
    mActuator->EnableRotaryPEQControls(eq);
    // The outer bands are refined only while the PEQ is on; with it off, their rotaries have just
    // been switched off with the rest and must not come back.
    if (eq)
    {
        ShowOuterBand(*mActuator, lowType, PEQ_BAND_LOW_SHELF, PEQ_BAND_HIGH_PASS,
                      &cProcessingSurfaceVisibilityActuatorInterface::EnableRotaryPEQLFWidthControls,
                      &cProcessingSurfaceVisibilityActuatorInterface::EnableRotaryPEQLFGainControls);
        ShowOuterBand(*mActuator, highType, PEQ_BAND_HIGH_SHELF, PEQ_BAND_LOW_PASS,
                      &cProcessingSurfaceVisibilityActuatorInterface::EnableRotaryPEQHFWidthControls,
                      &cProcessingSurfaceVisibilityActuatorInterface::EnableRotaryPEQHFGainControls);
    }

    if (type == STRIP_INPUT)
    {
        // An option of 0 leaves pad and 48V to the source; a non-zero one switches them off even
        // when the source has a pre-amp, while the gain controls still follow HasSource.
        SetPreampPart(kSourceInput, number, SurfaceUserHasPermission(kPermissionPreampInputsAndGroups),
                      mSources->GetPreAmpOption(number) == 0);
        const bool hpf = SurfaceUserHasPermission(kPermissionHPFAndEQ);
        mActuator->EnableHPFSwitchControls(hpf);
        mActuator->EnableRotaryHPFControls(hpf);
        // Gate and compressor of an input share permission 13, whereas its filter goes with the EQ
        // under 12. A user with 12 but not 13 gets filter and EQ with a dead gate and compressor.
        const bool dynamics = SurfaceUserHasPermission(kPermissionInputDynamics);
        mActuator->EnableGateSwitchControls(dynamics);
        mActuator->EnableRotaryGateControls(dynamics);
        SetCompressor(dynamics);
    }
    else if (type == STRIP_MONO_GROUP || type == STRIP_STEREO_GROUP)
    {
        // A group is looked up as a mix, yet it answers to the input permissions, 10 for the
        // pre-amp and 13 for the compressor. The option byte belongs to inputs, so true is passed
        // in its place.
        SetPreampPart(kSourceMix, number, SurfaceUserHasPermission(kPermissionPreampInputsAndGroups), true);
        SetCompressor(SurfaceUserHasPermission(kPermissionInputDynamics));
        SetHPFAndGate(false);
    }
    else if (IsOutputType(type))
    {
        // Outputs are mixes as well but have permissions of their own: 17 for the pre-amp, 20 for
        // the compressor and, set above, 18 for the EQ.
        SetPreampPart(kSourceMix, number, SurfaceUserHasPermission(kPermissionPreampOtherMixes), true);
        SetCompressor(SurfaceUserHasPermission(kPermissionCompressorOfOutputs));
        SetHPFAndGate(false);
    }
    else
    {
        mActuator->EnablePadAnd48VControls(false);
        mActuator->EnablePreAmpSwitchControls(false);
        mActuator->EnableRotaryPreAmpControls(false);
        SetHPFAndGate(false);
        SetCompressor(false);
        // An FX return keeps the PEQ state decided above from permission 12; it is the one type in
        // this branch that can have active controls.
        if (type != STRIP_FX_RETURN)
        {
            mActuator->EnablePEQSwitchControls(false);
            mActuator->EnableRotaryPEQControls(false);
        }
    }
}
