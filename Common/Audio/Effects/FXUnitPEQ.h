#pragma once

#include "Common/Audio/Effects/FXDefinitionTypes.h"

class cFXManagerDriver;

// The biquad sections of the effect programs' PEQ blocks.
enum eFXBiquadType : ULONG
{
    FX_BIQUAD_PEAKING = 0,                  // bell: band gain and Q, scale 8
    FX_BIQUAD_LOW_SHELF = 1,                // first-order low shelf, band gain, scale 8
    FX_BIQUAD_HIGH_SHELF = 2,               // first-order high shelf, band gain, scale 8
    FX_BIQUAD_LOW_PASS = 3,                 // second order, Q 0.7071, scale 8, at least 40 Hz
    FX_BIQUAD_HIGH_PASS = 4,                // second order, Q 0.7071, scale 8
    FX_BIQUAD_LOW_PASS_FIRST_ORDER = 5,     // scale 8, at least 40 Hz
    FX_BIQUAD_LOW_PASS_Q = 6,               // second order, band Q, scale 8, at least 40 Hz
    FX_BIQUAD_LOW_PASS_Q_HALF_SCALE = 7,    // second order, band Q, scale 2, at least 40 Hz
    FX_BIQUAD_HIGH_PASS_Q_HALF_SCALE = 8,   // second order, band Q, scale 2
    FX_BIQUAD_FLAT = 9,                     // bell at 0 dB, band Q, scale 2
    FX_BIQUAD_HIGH_PASS_FIRST_ORDER_HALF_SCALE = 10, // scale 2
    FX_BIQUAD_LOW_PASS_FIRST_ORDER_HALF_SCALE = 11,  // scale 2
    FX_BIQUAD_LOW_PASS_Q_HALF_SCALE_FREE = 12,       // second order, band Q, scale 2, any frequency
    FX_BIQUAD_ALL_PASS = 13,                // second order, band Q, halved coefficients
    FX_BIQUAD_ALL_PASS_FIRST_ORDER_B = 14,  // first order at 0.556 x the band frequency, polarity inverted, halved
    FX_BIQUAD_ALL_PASS_FIRST_ORDER = 15,    // first order at 0.477 x the band frequency, halved
    FX_BIQUAD_HIGH_PASS_FIRST_ORDER = 16,   // scale 8, at least 40 Hz
    FX_BIQUAD_TYPE_COUNT = 17,
};

// One band of a unit's PEQ block.
struct sFXPEQBand
{
    UWORD mGain = 0x8000;    // GAIN wire form (0x8000 = 0 dB)
    UWORD mFrequency = 36707; // frequency code (1 kHz)
    UWORD mQ = 617;          // Q x 256
    ULONG mType = FX_BIQUAD_PEAKING;
};

// The 12 biquad bands of one FX unit's effect program, computed by the host and handed to the DSP through the
// coefficient mailbox: five words to mailbox + 1 .. + 5 (-a2, -a1, b2, b1, b0), then the band's address
// (T + 5 x band) to mailbox + 0, which makes the DSP take the five words over in one step. Bands are set by the
// initialisation routines (band sets), by parameter types that drive a band directly, and by the conversions.
class cFXUnitPEQ
{
public:
    static constexpr UBYTE kBands = 12;
    static constexpr UBYTE kSetBands = 8;
    static constexpr UWORD kFlatQ = 256;
    static constexpr UWORD kTwentyHertz = 10699; // "LF Cut" below this code is a flat section

    explicit cFXUnitPEQ(cFXManagerDriver& driver);

    // Writes all 12 bands as they stand (the construction's write).
    void WriteAll();

    // Store one field of a band and write the band again. A band above 11 logs "PEQ (Gain) Band %d out of
    // range" (and the Freq, Q and Type forms) and changes nothing; a type above 16 logs "Unknown filter type!!"
    // and the band is not written.
    void SetGain(UBYTE band, UWORD gain);
    void SetFrequency(UBYTE band, UWORD frequency);
    void SetQ(UBYTE band, UWORD q);
    void SetType(UBYTE band, ULONG type);

    // The band set of an initialisation routine: gain, frequency, Q and type of bands 0-7 (0 and 1 for routines 8
    // and 9) from the table, each field by its setter. False when the routine has none.
    bool ApplyBandSet(ULONG routine);

    // A parameter whose type drives a band directly (frequencies, slopes, the "LF Cut" switch to a flat section):
    // sets the band and answers true; false for every other type.
    bool ApplyParameter(ULONG programType, ULONG parameterType, UWORD value);

    const sFXPEQBand& GetBand(UBYTE band) const { return mBands[band < kBands ? band : 0]; }

    // The five coefficients c0..c4 (b0, b1, b2, -a1, -a2, each divided by the type's scale) of a section; false
    // for a type above 16.
    static bool CalculateFXPEQCoeffs(ULONG type, double gainDb, double frequency, double q, double coefficients[5]);

private:
    bool ValidBand(UBYTE band, const char* field) const;
    // Stores one field of a valid band and writes the band.
    template <typename T>
    void SetField(UBYTE band, const char* field, T sFXPEQBand::*member, T value);
    void WriteBand(UBYTE band);

    cFXManagerDriver& mDriver;
    sFXPEQBand mBands[kBands];
};
