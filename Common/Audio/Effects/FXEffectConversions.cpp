/*
 * Maps program numbers and initialisation routine numbers to an effect family, and a family to the
 * one conversions object that serves it. The two tables are separate because the numberings
 * differ: program 14 is a gated effect, while routine 14 is a memory test. A number outside its
 * table gives FX_CONVERSIONS_NONE, which leads to the base object, so a caller gets a usable
 * reference for any number. The base class behaviour and the table-driven initialisation are
 * defined here too. Nothing in this code changes after start-up; the objects act only on the unit
 * and driver passed to them.
 */
#include "Common/Audio/Effects/FXEffectConversions.h"

#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"

namespace
{
// The family of each program's parameters, in program order.
constexpr eFXConversionFamily kProgramFamilies[IFX_PROG_COUNT] = {
    FX_CONVERSIONS_NONE,             // 0 "Empty Rack"
    FX_CONVERSIONS_NONE,             // 1 "Bypass"
    FX_CONVERSIONS_REVERB,           // 2 "Classic"
    FX_CONVERSIONS_REVERB,           // 3 "Hall"
    FX_CONVERSIONS_REVERB,           // 4 "EMT"
    FX_CONVERSIONS_REVERB,           // 5 "Room"
    FX_CONVERSIONS_TWO_TAP_DELAY,    // 6 "TwoTapDelay"
    FX_CONVERSIONS_MODULATION,       // 7 "Flanger"
    FX_CONVERSIONS_MODULATION,       // 8 "Chorus"
    FX_CONVERSIONS_MODULATION,       // 9 "Doubler"
    FX_CONVERSIONS_TWO_TAP_DELAY,    // 10 "TwoTapDelaySubTs"
    FX_CONVERSIONS_MODULATION,       // 11 "Tremolo"
    FX_CONVERSIONS_MODULATION,       // 12 "Chorus"
    FX_CONVERSIONS_SUB_HARMONIC,     // 13 "Sub Harmonic Synth"
    FX_CONVERSIONS_GATED,            // 14 "GatedVerb"
    FX_CONVERSIONS_GATED,            // 15 "GatedRes"
    FX_CONVERSIONS_MODULATION,       // 16 "Phaser"
    FX_CONVERSIONS_SPEAKER_MATRIX,   // 17 "SpkrMatrix"
    FX_CONVERSIONS_NONE,             // 18 "FX V3 Rack"
    FX_CONVERSIONS_NONE,             // 19 "SDRAM Test"
    FX_CONVERSIONS_STEREO_DELAY,     // 20 "StereoDelay"
    FX_CONVERSIONS_DE_ESSER,         // 21 "Deesser"
    FX_CONVERSIONS_NONE,             // 22 "SDRAM Test V2"
    FX_CONVERSIONS_NONE,             // 23 "SDRAM Test V3"
    FX_CONVERSIONS_NONE,             // 24 "SDRAM Test V4"
    FX_CONVERSIONS_PITCH,            // 25 "VocalShift"
    FX_CONVERSIONS_PITCH,            // 26 "PitchDoubler"
    FX_CONVERSIONS_ROTARY,           // 27 "Rotator"
    FX_CONVERSIONS_DYNAMIC_EQ,       // 28 "Dynamic EQ 4"
    FX_CONVERSIONS_MULTIBAND,        // 29 "MultiBC Four"
    FX_CONVERSIONS_MULTIBAND,        // 30 "MultiBCThree"
    FX_CONVERSIONS_TRANSIENT,        // 31 "Transient"
    FX_CONVERSIONS_OVERDRIVE,        // 32 "Overdrive"
    FX_CONVERSIONS_DISTORTION,       // 33 "Distortion"
    FX_CONVERSIONS_BUCKET_BRIGADE,   // 34 "Bucket Brigade"
    FX_CONVERSIONS_STEREO_DELAY,     // 35 "Delay"
    FX_CONVERSIONS_ECHO,             // 36 "Echo"
    FX_CONVERSIONS_DIMENSION_CHORUS, // 37 "Dimension Chorus"
};

// The family of each initialisation routine 0 to 30.
constexpr eFXConversionFamily kRoutineFamilies[] = {
    FX_CONVERSIONS_NONE,             // 0 reset word only
    FX_CONVERSIONS_NONE,             // 1 reset word only
    FX_CONVERSIONS_REVERB,           // 2
    FX_CONVERSIONS_TWO_TAP_DELAY,    // 3 two-tap delay
    FX_CONVERSIONS_MODULATION,       // 4 modulation
    FX_CONVERSIONS_TWO_TAP_DELAY,    // 5 sub-tempo delay
    FX_CONVERSIONS_MODULATION,       // 6 tremolo
    FX_CONVERSIONS_SUB_HARMONIC,     // 7
    FX_CONVERSIONS_GATED,            // 8 gated verb
    FX_CONVERSIONS_GATED,            // 9 gated resonator
    FX_CONVERSIONS_MODULATION,       // 10 phaser
    FX_CONVERSIONS_SPEAKER_MATRIX,   // 11
    FX_CONVERSIONS_PITCH,            // 12
    FX_CONVERSIONS_PITCH,            // 13
    FX_CONVERSIONS_MEMORY_TEST,      // 14
    FX_CONVERSIONS_MEMORY_TEST,      // 15
    FX_CONVERSIONS_MEMORY_TEST,      // 16
    FX_CONVERSIONS_MEMORY_TEST,      // 17
    FX_CONVERSIONS_STEREO_DELAY,     // 18 stereo delay
    FX_CONVERSIONS_DE_ESSER,         // 19
    FX_CONVERSIONS_ROTARY,           // 20
    FX_CONVERSIONS_TRANSIENT,        // 21
    FX_CONVERSIONS_DYNAMIC_EQ,       // 22
    FX_CONVERSIONS_MULTIBAND,        // 23
    FX_CONVERSIONS_MULTIBAND,        // 24
    FX_CONVERSIONS_OVERDRIVE,        // 25
    FX_CONVERSIONS_DISTORTION,       // 26
    FX_CONVERSIONS_BUCKET_BRIGADE,   // 27
    FX_CONVERSIONS_STEREO_DELAY,     // 28 tap delay
    FX_CONVERSIONS_ECHO,             // 29
    FX_CONVERSIONS_DIMENSION_CHORUS, // 30
};
// Taken from the table itself, so the range check in FXRoutineConversions follows the number of
// rows.
constexpr ULONG kRoutines = sizeof kRoutineFamilies / sizeof kRoutineFamilies[0];
// The array has no declared size, so without this check a dropped row would shift the later
// routines onto the wrong family and still compile. kProgramFamilies has a declared size instead:
// an extra row there does not compile, but a missing one leaves a zero at the end, which is
// FX_CONVERSIONS_NONE.
static_assert(kRoutines == 31, "one row per initialisation routine 0-30");

// The programs without conversions (the empty rack, bypass and the test racks): the base, which writes nothing.
const cFXEffectConversions kNoConversions{};

// Each family's conversions (FXFamilyConversions.h).
const cFXEffectConversions& FamilyConversions(eFXConversionFamily family)
{
    // Each family except FX_CONVERSIONS_NONE needs its own case. Because of the default, an
    // enumerator added without a case still compiles and quietly gets the object that writes
    // nothing.
    switch (family)
    {
    case FX_CONVERSIONS_BUCKET_BRIGADE:
        return FXBucketBrigadeConversions();
    case FX_CONVERSIONS_DE_ESSER:
        return FXDeEsserConversions();
    case FX_CONVERSIONS_DIMENSION_CHORUS:
        return FXDimensionChorusConversions();
    case FX_CONVERSIONS_DISTORTION:
        return FXDistortionConversions();
    case FX_CONVERSIONS_DYNAMIC_EQ:
        return FXDynamicEQConversions();
    case FX_CONVERSIONS_ECHO:
        return FXEchoConversions();
    case FX_CONVERSIONS_SPEAKER_MATRIX:
        return FXSpeakerMatrixConversions();
    case FX_CONVERSIONS_GATED:
        return FXGatedReverbConversions();
    case FX_CONVERSIONS_MULTIBAND:
        return FXMultibandConversions();
    case FX_CONVERSIONS_TWO_TAP_DELAY:
        return FXTwoTapDelayConversions();
    case FX_CONVERSIONS_MODULATION:
        return FXModulationConversions();
    case FX_CONVERSIONS_SUB_HARMONIC:
        return FXSubHarmonicConversions();
    // Reached through routines 14 to 17 only; no row of kProgramFamilies names this family.
    case FX_CONVERSIONS_MEMORY_TEST:
        return FXMemoryTestConversions();
    case FX_CONVERSIONS_PITCH:
        return FXPitchShiftConversions();
    case FX_CONVERSIONS_REVERB:
        return FXReverbConversions();
    case FX_CONVERSIONS_ROTARY:
        return FXRotarySpeakerConversions();
    case FX_CONVERSIONS_STEREO_DELAY:
        return FXStereoDelayConversions();
    case FX_CONVERSIONS_TRANSIENT:
        return FXTransientConversions();
    case FX_CONVERSIONS_OVERDRIVE:
        return FXOverdriveConversions();
    default:
        // Takes FX_CONVERSIONS_NONE, FX_CONVERSIONS_COUNT and any value outside the enumeration.
        // The object has namespace scope, so the returned reference stays valid after the call.
        return kNoConversions;
    }
}
} // namespace

// Deliberately empty rather than pure virtual: kNoConversions is an instance of the base, and a
// family without fixed words can inherit this.
void cFXEffectConversions::Initialise(cFXManagerNetObject&, cFXManagerDriver&, ULONG) const {}

// The routine number is ignored, so a family with two routines that need different words cannot
// use this class and must override Initialise itself, as the gated family does.
void cFXTableInitialisedConversions::Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG) const
{
    // mWords points at the caller's array and is not a copy, so the array must still exist at this
    // point. mCount is the array's length, deduced by the constructor template, and so cannot
    // disagree with it.
    WriteFXInitWords(driver, mWords, mCount);
}

void cFXEffectConversions::ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver&,
                                            const sIFXCCParameter& parameter) const
{
    // Consuming is needed even though nothing is written: a parameter left pending counts as
    // unfinished and would be handed in again on the next tick. Type and sub-type together name
    // the parameter.
    unit.ConsumeParameter(parameter.mParameterType, parameter.mParameterSubType);
}

eFXConversionFamily FXProgramConversions(ULONG programType)
{
    // The argument is unsigned, so one comparison covers both ends of the range. Program 10, for
    // example, gives FX_CONVERSIONS_TWO_TAP_DELAY.
    return programType < IFX_PROG_COUNT ? kProgramFamilies[programType] : FX_CONVERSIONS_NONE;
}

eFXConversionFamily FXRoutineConversions(ULONG routine)
{
    // Routine 10 gives FX_CONVERSIONS_MODULATION, unlike program 10; routine 31 is past the last
    // row and gives FX_CONVERSIONS_NONE.
    return routine < kRoutines ? kRoutineFamilies[routine] : FX_CONVERSIONS_NONE;
}

const cFXEffectConversions& DefaultFXEffectConversions(eFXConversionFamily family)
{
    // The result is shared and const: units that ask for the same family get the same object, so
    // conversions must keep no state of their own for a unit.
    return FamilyConversions(family);
}
