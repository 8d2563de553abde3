#pragma once

#include "Common/Audio/Effects/FXParameterTypes.h"
#include "KivNet/Core/KivNetTypes.h"

// The records of the effect programs' catalogue (cFXProgramDefine).
//
// Every effect parameter value is an unsigned 16-bit raw value, in one of three encodings fixed by its type:
// offset steps (raw = 0x8000 + 16 x n for a signed step count n: switches, selectors, amounts, times in
// milliseconds, note values; "Cents" is 0x8000 + n), codes (a frequency code, a time code or a GAIN in its
// offset-binary wire form) or plain unsigned numbers (delays in milliseconds, selector numbers, sample counts).
// The value format of a type tells the user interface which; the engine never reads it.

// The effect programs. A unit with no program yet holds IFX_PROG_COUNT.
enum eIFXDSPProgType : ULONG
{
    IFX_PROG_EMPTY_RACK = 0,
    IFX_PROG_BYPASS = 1,
    IFX_PROG_CLASSIC = 2,
    IFX_PROG_HALL = 3,
    IFX_PROG_EMT = 4,
    IFX_PROG_ROOM = 5,
    IFX_PROG_TWO_TAP_DELAY = 6,
    IFX_PROG_FLANGER = 7,
    IFX_PROG_CHORUS = 8,
    IFX_PROG_DOUBLER = 9,
    IFX_PROG_TWO_TAP_DELAY_SUB_TEMPO = 10,
    IFX_PROG_TREMOLO = 11,
    IFX_PROG_SYMPHONIC_CHORUS = 12,
    IFX_PROG_SUB_HARMONIC_SYNTH = 13,
    IFX_PROG_GATED_VERB = 14,
    IFX_PROG_GATED_RESONATOR = 15,
    IFX_PROG_PHASER = 16,
    IFX_PROG_SPEAKER_MATRIX = 17,
    IFX_PROG_FX_V3_RACK = 18,
    IFX_PROG_SDRAM_TEST = 19,
    IFX_PROG_STEREO_DELAY = 20,
    IFX_PROG_DE_ESSER = 21,
    IFX_PROG_SDRAM_TEST_V2 = 22,
    IFX_PROG_SDRAM_TEST_V3 = 23,
    IFX_PROG_SDRAM_TEST_V4 = 24,
    IFX_PROG_VOCAL_SHIFT = 25,
    IFX_PROG_PITCH_DOUBLER = 26,
    IFX_PROG_ROTATOR = 27,
    IFX_PROG_DYNAMIC_EQ_4 = 28,
    IFX_PROG_MULTIBAND_FOUR = 29,
    IFX_PROG_MULTIBAND_THREE = 30,
    IFX_PROG_TRANSIENT = 31,
    IFX_PROG_OVERDRIVE = 32,
    IFX_PROG_DISTORTION = 33,
    IFX_PROG_BUCKET_BRIGADE = 34,
    IFX_PROG_DELAY = 35,
    IFX_PROG_ECHO = 36,
    IFX_PROG_DIMENSION_CHORUS = 37,
    IFX_PROG_COUNT = 38,
};

// One parameter slot of a program, and the record a unit hands to its effect family's parameter entry.
struct sIFXCCParameter
{
    // Mode 1: the program fixes the value (mFixedValue, whatever the unit stores; the user interface shows the
    // control disabled). Modes 0 and 2 are adjustable and behave alike.
    static constexpr ULONG kModeFixed = 1;

    eIFXDSPParamType mParameterType = IFX_PARAM_NULL; // IFX_PARAM_NULL marks an unused slot
    eIFXDSPParamSubType mParameterSubType = IFX_SUB_NULL;
    ULONG mMode = 0;
    UWORD mFixedValue = 0;
};

// One parameter type: its display name (at most 11 characters), its raw range and its value format (0 to 23;
// 4 is the linear offset-step encoding).
struct sIFXDSPParameterType
{
    eIFXDSPParamType mType;
    char mName[12];
    UWORD mMinimum;
    UWORD mMaximum;
    ULONG mFormat;
};

// The parameter slots of a program: 24 in the program definition (slots 0 to 23), 24 more in the extra table
// (slots 24 to 47, all Null for programs without extras).
constexpr int kIFXDefinitionSlots = 24;
constexpr int kIFXSlots = 48;

// One program: its type, its name (zero-padded), the DSP code image (0 to 30) and the initialisation
// routine (0 to 30) it needs, and its first 24 parameter slots.
struct sIFXProgramDefinition
{
    eIFXDSPProgType mProgramType;
    char mName[20];
    ULONG mDSPCodeNumber;
    ULONG mDSPInitialisationType;
    sIFXCCParameter mParameters[kIFXDefinitionSlots];
};

// Slots 24 to 47 of a program.
struct sIFXExtraParameterDefinitions
{
    sIFXCCParameter mParameters[kIFXDefinitionSlots];
};
