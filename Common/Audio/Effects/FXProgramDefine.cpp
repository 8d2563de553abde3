/*
 * Answers lookups on the effect catalogue and converts step-encoded values. Parameter searches
 * walk the slots of a program in order through GetProgramParameterDefinition and compare type and
 * sub-type together. Panel lookups go from program number to family number through kPanelFamilies,
 * and from there to the record that FXUnitType returns. The functions keep no state between calls,
 * so they can be called in any order.
 */
#include "Common/Audio/Effects/FXProgramDefine.h"

#include "Common/Shared/FXUnitTypes.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
// The effect panel family (eFXUnitType) of each program, in program order.
constexpr int kPanelFamilies[IFX_PROG_COUNT] = {
    FX_UNIT_TYPE_EMPTY_RACK,            // 0 "Empty Rack"
    FX_UNIT_TYPE_EMPTY_RACK,            // 1 "Bypass"
    FX_UNIT_TYPE_SMR,                   // 2 "Classic"
    FX_UNIT_TYPE_SMR,                   // 3 "Hall"
    FX_UNIT_TYPE_SMR,                   // 4 "EMT"
    FX_UNIT_TYPE_SMR,                   // 5 "Room"
    FX_UNIT_TYPE_DIGITAL_DELAY,         // 6 "TwoTapDelay"
    FX_UNIT_TYPE_FLANGER,               // 7 "Flanger"
    FX_UNIT_TYPE_CHORUS,                // 8 "Chorus"
    FX_UNIT_TYPE_DOUBLER,               // 9 "Doubler"
    FX_UNIT_TYPE_TWO_TAP_DIGITAL_DELAY, // 10 "TwoTapDelaySubTs"
    FX_UNIT_TYPE_TREMELO,               // 11 "Tremolo"
    FX_UNIT_TYPE_SYMPHONIC,             // 12 "Chorus"
    FX_UNIT_TYPE_SUB_HARMONIC_SYNTH,    // 13 "Sub Harmonic Synth"
    FX_UNIT_TYPE_GATED_VERB,            // 14 "GatedVerb"
    FX_UNIT_TYPE_GATED_RESONATOR,       // 15 "GatedRes"
    FX_UNIT_TYPE_PHASER,                // 16 "Phaser"
    FX_UNIT_TYPE_SPEAKER_MATRIX,        // 17 "SpkrMatrix"
    FX_UNIT_TYPE_FX_V3_TEST,            // 18 "FX V3 Rack"
    FX_UNIT_TYPE_SDRAM_TEST,            // 19 "SDRAM Test"
    FX_UNIT_TYPE_STEREO_DELAY,          // 20 "StereoDelay"
    FX_UNIT_TYPE_DE_ESSER,              // 21 "Deesser"
    FX_UNIT_TYPE_SDRAM_TEST_V2,         // 22 "SDRAM Test V2"
    FX_UNIT_TYPE_SDRAM_TEST_V3,         // 23 "SDRAM Test V3"
    FX_UNIT_TYPE_SDRAM_TEST_V4,         // 24 "SDRAM Test V4"
    FX_UNIT_TYPE_VOCAL_SHIFT,           // 25 "VocalShift"
    FX_UNIT_TYPE_PITCH_DOUBLER,         // 26 "PitchDoubler"
    FX_UNIT_TYPE_ROTATOR,               // 27 "Rotator"
    FX_UNIT_TYPE_DYNAMIC_EQ4,           // 28 "Dynamic EQ 4"
    FX_UNIT_TYPE_MULTI_BAND_COMP_FOUR,  // 29 "MultiBC Four"
    FX_UNIT_TYPE_MULTI_BAND_COMP_THREE, // 30 "MultiBCThree"
    FX_UNIT_TYPE_TRANSIENT,             // 31 "Transient"
    FX_UNIT_TYPE_OVERDRIVE,             // 32 "Overdrive"
    FX_UNIT_TYPE_DISTORTION,            // 33 "Distortion"
    FX_UNIT_TYPE_BUCKET_BRIGADE,        // 34 "Bucket Brigade"
    FX_UNIT_TYPE_STEREO_TAP_DELAY,      // 35 "Delay"
    FX_UNIT_TYPE_ECHO,                  // 36 "Echo"
    FX_UNIT_TYPE_DIMENSION_CHORUS,      // 37 "Dimension Chorus"
};
} // namespace

// Chains two lookups: the slot yields a parameter type, and the type yields its record. A slot
// past the end goes through as a Null slot.
sIFXDSPParameterType cFXProgramDefine::GetProgramParameterTypeDefinition(ULONG programType, ULONG slot)
{
    return GetParameterTypeDefinition(GetProgramParameterDefinition(programType, slot).mParameterType);
}

// The result 0 is ambiguous, since slot 0 is also a real slot. Where a parameter may be absent,
// ask HasParameter first.
UBYTE cFXProgramDefine::GetParameterIndex(ULONG programType, ULONG parameterType, ULONG subType)
{
    for (UBYTE slot = 0; slot < kIFXSlots; ++slot)
    {
        const sIFXCCParameter parameter = GetProgramParameterDefinition(programType, slot);
        // Both parts must match, because one type can fill several slots that differ in sub-type
        // alone. If a pair occurs twice, the lower slot wins.
        if (parameter.mParameterType == parameterType && parameter.mParameterSubType == subType)
        {
            return slot;
        }
    }
    LOG_ERROR("IFX GetParameterIndex(...) ParameterType %u: %s, SubType 0x%X not matched",
              static_cast<unsigned>(parameterType), GetParameterTypeDefinition(parameterType).mName,
              static_cast<unsigned>(subType));
    return 0;
}

// The same search as GetParameterIndex but silent on a miss, which makes it the one to use for a
// mere test.
bool cFXProgramDefine::HasParameter(ULONG programType, ULONG parameterType, ULONG subType)
{
    for (UBYTE slot = 0; slot < kIFXSlots; ++slot)
    {
        const sIFXCCParameter parameter = GetProgramParameterDefinition(programType, slot);
        if (parameter.mParameterType == parameterType && parameter.mParameterSubType == subType)
        {
            return true;
        }
    }
    return false;
}

int cFXProgramDefine::GetFXUnitTypeNumber(ULONG programType)
{
    // The bound protects the table access; a program number past the end falls back to the empty
    // rack.
    return programType < IFX_PROG_COUNT ? kPanelFamilies[programType] : FX_UNIT_TYPE_EMPTY_RACK;
}

const sFXUnitType& cFXProgramDefine::GetFXUnitType(ULONG programType)
{
    return FXUnitType(GetFXUnitTypeNumber(programType));
}

const sFXUnitType& cFXProgramDefine::GetFXUnitTypeFromUnitType(int unitType)
{
    // The argument is signed, so both ends are tested; 0 and negative numbers also end at the
    // empty rack.
    return FXUnitType(unitType >= 1 && unitType < NUMBER_OF_FX_UNIT_TYPES ? unitType : FX_UNIT_TYPE_EMPTY_RACK);
}

int cFXProgramDefine::RawToStep(UWORD raw)
{
    // The subtraction wraps to 16 bits and is then read as signed. 0x8030 gives 48 / 16 = 3,
    // 0x7FF0 gives -16 / 16 = -1, and 0x7FF8 gives -8 / 16, truncated to 0. Results run from -2048
    // to 2047.
    return static_cast<SWORD>(static_cast<UWORD>(raw - kStepZero)) / kStepSize;
}

double cFXProgramDefine::RawToReal(UWORD raw)
{
    // The divisor is a double so that odd steps keep their half: step 3 gives 1.5.
    return RawToStep(raw) / 2.0;
}

UWORD cFXProgramDefine::ForceIntoRange(UWORD value, UWORD minimum, UWORD maximum)
{
    // The maximum is tested first, which decides the result if the bounds are crossed: with
    // minimum 10 and maximum 5, the value 7 gives 5 but the value 3 gives 10.
    if (value > maximum)
    {
        return maximum;
    }
    return value > minimum ? value : minimum;
}

UWORD cFXProgramDefine::StepToRaw(int step)
{
    // Inverse of RawToStep for steps -2048 to 2047. Beyond that the cast wraps: step 2048 gives
    // 0x10000, stored as 0.
    return static_cast<UWORD>(kStepZero + kStepSize * step);
}
