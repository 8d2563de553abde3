/*
 * Keeps the settings of a unit's twelve filter bands and turns them into coefficient words for the
 * DSP. A setter checks the band number, stores one field and recomputes the whole band at once;
 * ApplyParameter reaches the same setters through a table that maps parameter types to bands.
 * WriteBand decodes the stored wire values, has the section table pick a designer, and hands five
 * words and the band's address to the driver's mailbox. Since each setter writes immediately, the
 * order of several calls on one band decides which intermediate filters the DSP gets.
 */
#include "Common/Audio/Effects/FXUnitPEQ.h"

#include "Common/Audio/BoardLink/DSPWord.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Engine/BiquadDesigners.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
// How a section is designed.
enum eDesign : UBYTE
{
    DESIGN_PEAKING,
    DESIGN_LOW_SHELF,
    DESIGN_HIGH_SHELF,
    DESIGN_LOW_PASS,
    DESIGN_HIGH_PASS,
    DESIGN_LOW_PASS_FIRST_ORDER,
    DESIGN_HIGH_PASS_FIRST_ORDER,
    DESIGN_ALL_PASS,
    DESIGN_ALL_PASS_FIRST_ORDER,
    DESIGN_ALL_PASS_FIRST_ORDER_INVERTED,
};

// Where a section takes its gain and its Q from.
enum eGainSource : UBYTE
{
    GAIN_BAND,
    GAIN_NONE, // 0 dB
};
enum eQSource : UBYTE
{
    Q_BAND,
    Q_BUTTERWORTH, // 0.707106781187
    Q_NONE,
};

// Describes one biquad type: which designer runs, what it takes as gain and Q, the divisor of its
// coefficients and whether low frequencies are raised. A new type needs a row here and, if no
// design fits, a case in CalculateFXPEQCoeffs.
struct sSectionRow
{
    eFXBiquadType mType;
    eDesign mDesign;
    eGainSource mGain;
    eQSource mQ;
    double mScale; // the all-pass designers halve their coefficients themselves
    bool mAtLeast40Hz;
};

// The sections by biquad type, in type order.
constexpr sSectionRow kSections[FX_BIQUAD_TYPE_COUNT] = {
    {FX_BIQUAD_PEAKING, DESIGN_PEAKING, GAIN_BAND, Q_BAND, 8, false},
    {FX_BIQUAD_LOW_SHELF, DESIGN_LOW_SHELF, GAIN_BAND, Q_NONE, 8, false},
    {FX_BIQUAD_HIGH_SHELF, DESIGN_HIGH_SHELF, GAIN_BAND, Q_NONE, 8, false},
    {FX_BIQUAD_LOW_PASS, DESIGN_LOW_PASS, GAIN_NONE, Q_BUTTERWORTH, 8, true},
    {FX_BIQUAD_HIGH_PASS, DESIGN_HIGH_PASS, GAIN_NONE, Q_BUTTERWORTH, 8, false},
    {FX_BIQUAD_LOW_PASS_FIRST_ORDER, DESIGN_LOW_PASS_FIRST_ORDER, GAIN_NONE, Q_NONE, 8, true},
    {FX_BIQUAD_LOW_PASS_Q, DESIGN_LOW_PASS, GAIN_NONE, Q_BAND, 8, true},
    {FX_BIQUAD_LOW_PASS_Q_HALF_SCALE, DESIGN_LOW_PASS, GAIN_NONE, Q_BAND, 2, true},
    {FX_BIQUAD_HIGH_PASS_Q_HALF_SCALE, DESIGN_HIGH_PASS, GAIN_NONE, Q_BAND, 2, false},
    {FX_BIQUAD_FLAT, DESIGN_PEAKING, GAIN_NONE, Q_BAND, 2, false},
    {FX_BIQUAD_HIGH_PASS_FIRST_ORDER_HALF_SCALE, DESIGN_HIGH_PASS_FIRST_ORDER, GAIN_NONE, Q_NONE, 2, false},
    {FX_BIQUAD_LOW_PASS_FIRST_ORDER_HALF_SCALE, DESIGN_LOW_PASS_FIRST_ORDER, GAIN_NONE, Q_NONE, 2, false},
    {FX_BIQUAD_LOW_PASS_Q_HALF_SCALE_FREE, DESIGN_LOW_PASS, GAIN_NONE, Q_BAND, 2, false},
    {FX_BIQUAD_ALL_PASS, DESIGN_ALL_PASS, GAIN_NONE, Q_BAND, 1, false},
    {FX_BIQUAD_ALL_PASS_FIRST_ORDER_B, DESIGN_ALL_PASS_FIRST_ORDER_INVERTED, GAIN_NONE, Q_NONE, 1, false},
    {FX_BIQUAD_ALL_PASS_FIRST_ORDER, DESIGN_ALL_PASS_FIRST_ORDER, GAIN_NONE, Q_NONE, 1, false},
    {FX_BIQUAD_HIGH_PASS_FIRST_ORDER, DESIGN_HIGH_PASS_FIRST_ORDER, GAIN_NONE, Q_NONE, 8, true},
};

// Also catches a row left out at the end: the array is then filled up with zeroed rows, whose type
// 0 doesn't match their index.
constexpr bool SectionsInOrder()
{
    for (ULONG i = 0; i < FX_BIQUAD_TYPE_COUNT; ++i)
    {
        if (kSections[i].mType != i)
        {
            return false;
        }
    }
    return true;
}
// CalculateFXPEQCoeffs indexes the table by type without looking at mType, so a misplaced row
// would quietly design the wrong filter.
static_assert(SectionsInOrder(), "one section row per biquad type, in type order");

constexpr double kButterworthQ = 0.707106781187;
constexpr double kLowestFrequency = 40.0;
// Band gains are computed within +-15 dB (in 1/256 dB).
constexpr GAIN kGainLimit = 3840;

// What a parameter that drives a band directly does to it.
enum eBandAction : UBYTE
{
    ACTION_FREQUENCY,   // frequency = value
    ACTION_CUT_STEPS,   // gain = -n dB
    ACTION_BOOST_STEPS, // gain = +n dB
    ACTION_LF_CUT,      // below 20 Hz a flat section, else a high-pass at the value
};

// Links a parameter type to a band and an action. IFX_PARAM_DELAY_IN_HPF, for one, drives band 1
// in IFX_PROG_TWO_TAP_DELAY and band 0 in other programs.
struct sDirectRow
{
    eIFXDSPParamType mType;
    UBYTE mBand;
    eIFXDSPProgType mOtherProgram; // the program that uses mOtherBand instead (IFX_PROG_COUNT: none)
    UBYTE mOtherBand;
    eBandAction mAction;
};

// The parameter types that drive a band directly.
constexpr sDirectRow kDirectTypes[] = {
    {IFX_PARAM_REVERB_HF_DECAY, 2, IFX_PROG_COUNT, 0, ACTION_FREQUENCY},
    {IFX_PARAM_PHASER_LPF_FREQ, 2, IFX_PROG_COUNT, 0, ACTION_FREQUENCY},
    {IFX_PARAM_REVERB_HF_CUT, 3, IFX_PROG_COUNT, 0, ACTION_FREQUENCY},
    {IFX_PARAM_REVERB_LF_CUT, 4, IFX_PROG_COUNT, 0, ACTION_LF_CUT},
    {IFX_PARAM_REVERB_LF_XOVER, 0, IFX_PROG_COUNT, 0, ACTION_FREQUENCY},
    {IFX_PARAM_REVERB_HF_SLOPE, 2, IFX_PROG_COUNT, 0, ACTION_CUT_STEPS},
    {IFX_PARAM_REVERB_COLOUR_FREQ, 1, IFX_PROG_COUNT, 0, ACTION_FREQUENCY},
    {IFX_PARAM_GATED_HF_CUT, 1, IFX_PROG_COUNT, 0, ACTION_FREQUENCY},
    {IFX_PARAM_PHASER_HPF_FREQ, 1, IFX_PROG_COUNT, 0, ACTION_FREQUENCY},
    {IFX_PARAM_DELAY_INPUT_ALIAS, 0, IFX_PROG_TWO_TAP_DELAY_SUB_TEMPO, 2, ACTION_FREQUENCY},
    {IFX_PARAM_DELAY_IN_HPF, 0, IFX_PROG_TWO_TAP_DELAY, 1, ACTION_FREQUENCY},
    {IFX_PARAM_DELAY_IN_LPF, 1, IFX_PROG_TWO_TAP_DELAY, 2, ACTION_FREQUENCY},
    {IFX_PARAM_DELAY_DAMP_FREQ, 3, IFX_PROG_STEREO_DELAY, 2, ACTION_FREQUENCY},
    {IFX_PARAM_DELAY_DAMP_SLOPE, 3, IFX_PROG_STEREO_DELAY, 2, ACTION_CUT_STEPS},
    {IFX_PARAM_SUB_HARMONIC_INPUT_BELL_GAIN, 0, IFX_PROG_COUNT, 0, ACTION_BOOST_STEPS},
    {IFX_PARAM_SUB_HARMONIC_FREQUENCY, 6, IFX_PROG_COUNT, 0, ACTION_FREQUENCY},
    {IFX_PARAM_GATED_LF_CUT, 0, IFX_PROG_COUNT, 0, ACTION_FREQUENCY},
};

// A step count as a gain in dB: 256 wire steps per dB.
UWORD StepsAsGain(int steps)
{
    // Six steps of cut give 32768 - 1536 = 31232, which WriteBand reads back as -1536 / 256 = -6
    // dB.
    return static_cast<UWORD>(WIRE_GAIN_UNITY + 256 * steps);
}
} // namespace

// Stores the reference and writes nothing, so the DSP gets no bands until WriteAll or a setter
// runs. The driver must outlive this object.
cFXUnitPEQ::cFXUnitPEQ(cFXManagerDriver& driver)
    : mDriver(driver)
{
}

void cFXUnitPEQ::WriteAll()
{
    for (UBYTE band = 0; band < kBands; ++band)
    {
        WriteBand(band);
    }
}

bool cFXUnitPEQ::ValidBand(UBYTE band, const char* field) const
{
    if (band < kBands)
    {
        return true;
    }
    LOG_ERROR("PEQ (%s) Band %d out of range", field, band);
    return false;
}

// The member pointer lets the four setters share one check, store and write. Changing four fields
// of a band therefore hands it over four times, each time with the fields as they stand.
template <typename T>
void cFXUnitPEQ::SetField(UBYTE band, const char* field, T sFXPEQBand::*member, T value)
{
    if (ValidBand(band, field))
    {
        mBands[band].*member = value;
        WriteBand(band);
    }
}

void cFXUnitPEQ::SetGain(UBYTE band, UWORD gain)
{
    SetField(band, "Gain", &sFXPEQBand::mGain, gain);
}

void cFXUnitPEQ::SetFrequency(UBYTE band, UWORD frequency)
{
    SetField(band, "Freq", &sFXPEQBand::mFrequency, frequency);
}

void cFXUnitPEQ::SetQ(UBYTE band, UWORD q)
{
    SetField(band, "Q", &sFXPEQBand::mQ, q);
}

// The type is stored unchecked; for an unknown one WriteBand logs and returns, and the DSP keeps
// the band's previous coefficients.
void cFXUnitPEQ::SetType(UBYTE band, ULONG type)
{
    SetField(band, "Type", &sFXPEQBand::mType, type);
}

bool cFXUnitPEQ::ApplyParameter(ULONG programType, ULONG parameterType, UWORD value)
{
    // The first row with the type wins and ends the search, so a second row for the same type
    // would never be reached.
    for (const sDirectRow& row : kDirectTypes)
    {
        if (row.mType != parameterType)
        {
            continue;
        }
        const UBYTE band = programType == row.mOtherProgram ? row.mOtherBand : row.mBand;
        const int steps = cFXProgramDefine::RawToStep(value);
        switch (row.mAction)
        {
        case ACTION_FREQUENCY:
            SetFrequency(band, value);
            break;
        case ACTION_CUT_STEPS:
            SetGain(band, StepsAsGain(-steps));
            break;
        case ACTION_BOOST_STEPS:
            SetGain(band, StepsAsGain(steps));
            break;
        case ACTION_LF_CUT:
            if (value < kTwentyHertz)
            {
                // The gain goes first: a high-pass ignores it, so the later switch to the bell
                // lands directly on 0 dB. The other way round, the bell would be written once with
                // whatever gain the band held.
                SetGain(band, WIRE_GAIN_UNITY);
                SetType(band, FX_BIQUAD_PEAKING);
            }
            else
            {
                // The frequency goes first here: moving a bell at 0 dB is inaudible, and the
                // switch to the high-pass then starts at the new cutoff.
                SetFrequency(band, value);
                SetType(band, FX_BIQUAD_HIGH_PASS);
            }
            break;
        }
        return true;
    }
    return false;
}

// Looks up the type's row, replaces the inputs that the row fixes, and calls one designer. For an
// unknown type it returns before touching the coefficients.
bool cFXUnitPEQ::CalculateFXPEQCoeffs(ULONG type, double gainDb, double frequency, double q, double coefficients[5])
{
    if (type >= FX_BIQUAD_TYPE_COUNT)
    {
        return false;
    }
    const sSectionRow& row = kSections[type];
    const double gain = row.mGain == GAIN_BAND ? gainDb : 0.0;
    // Rows marked Q_NONE also get the band's Q here, but their designers take no Q.
    const double sectionQ = row.mQ == Q_BUTTERWORTH ? kButterworthQ : q;
    // A low-pass asked for 25 Hz is designed at 40 Hz if its row has the flag; the FREE type keeps
    // 25 Hz.
    const double f = row.mAtLeast40Hz && frequency < kLowestFrequency ? kLowestFrequency : frequency;
    double* c = coefficients;
    switch (row.mDesign)
    {
    case DESIGN_PEAKING:
        // A bell whose bandwidth term is the frequency over Q: the band's Q is the designer's width.
        CalculateBellCoeffs(gain, f, sectionQ, row.mScale, c[0], c[1], c[2], c[3], c[4]);
        break;
    case DESIGN_LOW_SHELF:
        CalculateFirstOrderLowShelfCoeffs(gain, f, row.mScale, c[0], c[1], c[2], c[3], c[4]);
        break;
    case DESIGN_HIGH_SHELF:
        CalculateFirstOrderShelfCoeffs(gain, f, row.mScale, c[0], c[1], c[2], c[3], c[4]);
        break;
    case DESIGN_LOW_PASS:
        CalculateSecondOrderLowPassCoeffs(sectionQ, f, row.mScale, c[0], c[1], c[2], c[3], c[4]);
        break;
    case DESIGN_HIGH_PASS:
        CalculateSecondOrderHighPassCoeffs(sectionQ, f, row.mScale, c[0], c[1], c[2], c[3], c[4]);
        break;
    case DESIGN_LOW_PASS_FIRST_ORDER:
        CalculateFirstOrderLowPassCoeffs(f, row.mScale, c[0], c[1], c[2], c[3], c[4]);
        break;
    case DESIGN_HIGH_PASS_FIRST_ORDER:
        CalculateFirstOrderHighPassCoeffs(f, row.mScale, c[0], c[1], c[2], c[3], c[4]);
        break;
    case DESIGN_ALL_PASS:
        CalculateSecondOrderAllPassCoeffs(sectionQ, f, c[0], c[1], c[2], c[3], c[4]);
        break;
    case DESIGN_ALL_PASS_FIRST_ORDER:
        CalculateFirstOrderAllPassCoeffs(f, c[0], c[1], c[2], c[3], c[4]);
        break;
    case DESIGN_ALL_PASS_FIRST_ORDER_INVERTED:
        CalculateInvertedFirstOrderAllPassCoeffs(f, c[0], c[1], c[2], c[3], c[4]);
        break;
    }
    return true;
}

// Works from the stored band alone, so any setter can call it after changing a single field.
void cFXUnitPEQ::WriteBand(UBYTE band)
{
    const sFXPEQBand& settings = mBands[band];
    GAIN gain = UWORDToSWORD(settings.mGain);
    // Limits the working copy and not the stored field: a wire gain of 0x9400 is 5120, or 20 dB,
    // and is designed as 3840 / 256 = 15 dB, while GetBand still returns 0x9400.
    gain = gain > kGainLimit ? kGainLimit : (gain < -kGainLimit ? static_cast<GAIN>(-kGainLimit) : gain);
    double c[5] = {};
    if (!CalculateFXPEQCoeffs(settings.mType, gain / 256.0, static_cast<double>(UWORDToFrequency(settings.mFrequency)),
                              settings.mQ / 256.0, c))
    {
        LOG_ERROR("Unknown filter type!!");
        return;
    }
    // -a2, -a1, b2, b1, b0, then the band's address, which hands the five over.
    SLONG words[5];
    for (int word = 1; word <= 5; ++word)
    {
        // Reverses the designer's order: word 1 takes c[4] and word 5 takes c[0].
        words[word - 1] = ValueToDSPWord(c[5 - word]);
    }
    // Bands lie five words apart, so band 11 starts at T + 55 and the block ends at T + 59.
    mDriver.LoadMailbox(words, mDriver.Address(FX_AREA_T) + 5u * band);
}
