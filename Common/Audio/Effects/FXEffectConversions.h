#pragma once

#include "Common/Audio/Effects/FXDefinitionTypes.h"

#include <cstddef>

class cFXManagerDriver;
class cFXManagerNetObject;
struct sFXInitWord;

// The effect families whose conversions turn a unit's parameters into DSP words: each has the initialisation
// routines of its programs and one parameter entry. Programs 0, 1, 18, 19, 22, 23 and 24 belong to none.
enum eFXConversionFamily : UBYTE
{
    FX_CONVERSIONS_NONE,
    FX_CONVERSIONS_REVERB,           // programs 2-5, routine 2
    FX_CONVERSIONS_TWO_TAP_DELAY,    // programs 6 and 10 (sub-tempo), routines 3 and 5
    FX_CONVERSIONS_MODULATION,       // programs 7, 8, 9, 11, 12, 16, routines 4, 6, 10
    FX_CONVERSIONS_SUB_HARMONIC,     // program 13, routine 7
    FX_CONVERSIONS_MEMORY_TEST,      // routines 14-17 (their programs have no parameters)
    FX_CONVERSIONS_GATED,            // programs 14 and 15, routines 8 and 9
    FX_CONVERSIONS_SPEAKER_MATRIX,   // program 17, routine 11
    FX_CONVERSIONS_STEREO_DELAY,     // programs 20 and 35 (tap delay), routines 18 and 28
    FX_CONVERSIONS_DE_ESSER,         // program 21, routine 19
    FX_CONVERSIONS_PITCH,            // programs 25 and 26, routines 12 and 13
    FX_CONVERSIONS_ROTARY,           // program 27, routine 20
    FX_CONVERSIONS_DYNAMIC_EQ,       // program 28, routine 22
    FX_CONVERSIONS_MULTIBAND,        // programs 29 and 30, routines 23 and 24
    FX_CONVERSIONS_TRANSIENT,        // program 31, routine 21
    FX_CONVERSIONS_OVERDRIVE,        // program 32, routine 25
    FX_CONVERSIONS_DISTORTION,       // program 33, routine 26
    FX_CONVERSIONS_BUCKET_BRIGADE,   // program 34, routine 27
    FX_CONVERSIONS_ECHO,             // program 36, routine 29
    FX_CONVERSIONS_DIMENSION_CHORUS, // program 37, routine 30
    FX_CONVERSIONS_COUNT,
};

// The conversions of one effect family. The unit calls them on the dispatch thread:
// - Initialise, once after a program's code image is written, with the program's initialisation routine
//   number, after the routine's PEQ band set: it writes the program's fixed words;
// - ProcessParameter, for every parameter of the family's programs that has changed (and for all of them after
//   a load), with the slot's definition: it reads the values it needs through the unit (current value of a type
//   and sub-type), writes their DSP words through the driver, and consumes each parameter it read; a change that
//   takes several ticks (the offset ramp) leaves its parameters pending and is called again on the next tick.
// The base writes nothing: its initialisation does nothing and its entry consumes the parameter it is handed.
// Each family implements its own and enters it in the table of DefaultFXEffectConversions.
class cFXEffectConversions
{
public:
    virtual ~cFXEffectConversions() = default;

    virtual void Initialise(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG routine) const;
    virtual void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                                  const sIFXCCParameter& parameter) const;
};

// Conversions whose initialisation writes one fixed list of words, in order; the list outlives the conversions
// (a table of the family's file).
class cFXTableInitialisedConversions : public cFXEffectConversions
{
public:
    template <std::size_t N>
    explicit cFXTableInitialisedConversions(const sFXInitWord (&words)[N]) : mWords(words), mCount(N)
    {
    }

    void Initialise(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG routine) const override;

private:
    const sFXInitWord* mWords;
    std::size_t mCount;
};

// The family whose entry takes a program's parameters; FX_CONVERSIONS_NONE for programs without one.
eFXConversionFamily FXProgramConversions(ULONG programType);
// The family whose initialisation runs as a routine number; FX_CONVERSIONS_NONE for routines 0 and 1 (which only
// clear the reset word) and numbers outside 0-30.
eFXConversionFamily FXRoutineConversions(ULONG routine);
// The conversions a unit's driver starts with for a family.
const cFXEffectConversions& DefaultFXEffectConversions(eFXConversionFamily family);
