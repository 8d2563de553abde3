// "VocalShift" (program 25, routine 12) and "PitchDoubler" (program 26, routine 13): two pitch-shifted voices, A
// (sub-type 55) and B (sub-type 56), each with its own delay, level, pitch ratio and pitch modulation, plus a
// stereo width. The two programs differ only in which parameters they fix.

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXDelayTables.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "KivNet/Core/LogRoutines.h"

#include <cmath>

using namespace FXConversion;

namespace
{
// The window fills Q 0-63 in both memories, and the first level word sits at Q 64, so a longer
// window would overwrite the levels.
constexpr int kWindowWords = 64;
// Cents arrive as an offset binary number with one raw unit per cent: 0x8064 is +100 cents and
// 0x7FCE is -50 cents.
constexpr UWORD kCentsZero = 0x8000;

// LFO rates in Hz by step 1-20.
constexpr float kRates[20] = {0.1f, 0.15f, 0.17f, 0.2f, 0.25f, 0.3f, 0.4f, 0.6f, 0.8f, 1.0f,
                              1.2f, 1.5f,  1.8f,  2.0f, 3.5f,  4.0f, 5.0f, 6.0f, 8.0f, 10.0f};

// The words of a voice.
struct sVoice
{
    // Matched by Voice against the sub-type of an incoming parameter, and used by Pitch to read
    // the parameters of this voice.
    ULONG mSubType;
    ULONG mDelay;      // Y:P
    ULONG mLevel;      // Y:Q
    ULONG mLFO;        // Y:Q, rotation word
    ULONG mModulation; // Y:Q, modulation offset
};
// Index 0 is voice A and index 1 is voice B; Pitch relies on this order. It also writes the
// modulation offsets as the literals 70 and 73, so a change of layout here has to be repeated
// there and in kInitialisation.
constexpr sVoice kVoices[2] = {{IFX_SUB_PITCH_SHIFT_LEFT, 2, 64, 69, 70}, {IFX_SUB_PITCH_SHIFT_RIGHT, 26, 65, 72, 73}};

// Both voices start with no delay (P 2 and P 26 are 0) and full level (Q 64 and Q 65 are
// 0x7FFFFF). The pitch words P 50 and P 51 and the modulation words Q 70 and Q 73 have no entry:
// Pitch supplies them once the pitch parameters are processed.
const sFXInitWord kInitialisation[] = {
    FX_POINTER_TABLE_START,
    FXAddressX(FX_AREA_PT, 1, FX_AREA_T),
    FXAddressX(FX_AREA_PT, 2, FX_AREA_M6),
    FXAddressX(FX_AREA_PT, 3, FX_AREA_M2),
    FXAddressX(FX_AREA_PT, 4, FX_AREA_M4),
    FXAddressX(FX_AREA_PT, 5, FX_AREA_M5),
    FXAddressX(FX_AREA_PT, 6, FX_AREA_M3),
    FXAddressX(FX_AREA_PT, 7, FX_AREA_M3, 8192),
    FXAddressX(FX_AREA_PT, 8, FX_AREA_M7),
    FXAddressX(FX_AREA_PT, 9, FX_AREA_M7, 2048),
    FXWordY(FX_AREA_P, 2, 0),
    FXWordY(FX_AREA_P, 3, -1),
    FXWordY(FX_AREA_P, 4, 256),
    FXWordY(FX_AREA_Q, 64, 0x7FFFFF),
    FXWordY(FX_AREA_P, 26, 0),
    FXWordY(FX_AREA_P, 27, -1),
    FXWordY(FX_AREA_P, 28, 256),
    FXWordY(FX_AREA_Q, 65, 0x7FFFFF),
    FXWordY(FX_AREA_P, 11, 0),
    FXWordY(FX_AREA_P, 35, 0),
    FXWordY(FX_AREA_P, 12, 0),
    FXWordY(FX_AREA_P, 13, 0),
    FXWordY(FX_AREA_P, 36, 0),
    FXWordY(FX_AREA_P, 37, 0),
    FXWordY(FX_AREA_Q, 66, 0x7FFFFF),
    FXWordY(FX_AREA_Q, 67, 0),
    FXWordY(FX_AREA_P, 48, 0),
    FXWordY(FX_AREA_P, 49, 0x7FFFFF),
    FXWordY(FX_AREA_Q, 68, 0x200000),
    FXWordY(FX_AREA_Q, 69, 2048),
    FXWordX(FX_AREA_Q, 68, 0x200000),
    FXWordX(FX_AREA_Q, 69, 2048),
    FXWordY(FX_AREA_P, 52, 0),
    FXWordY(FX_AREA_P, 53, 0x7FFFFF),
    FXWordY(FX_AREA_Q, 71, 0x200000),
    FXWordY(FX_AREA_Q, 72, 2048),
    FXWordX(FX_AREA_Q, 71, 0x200000),
    FXWordX(FX_AREA_Q, 72, 2048),
};

// (2^(cents / 1200) - 1) x 8192, truncated: 0 no shift, -4096 an octave down, 8192 an octave up.
SLONG PitchOffset(double cents)
{
    // Truncation goes toward zero, so equal shifts up and down are not mirror images: 100 cents
    // give 0.05946 x 8192 = 487, and -100 cents give -0.05613 x 8192 = -459.
    return static_cast<SLONG>(std::trunc((std::pow(2.0, cents / 1200) - 1) * 8192));
}

// The voice of a sub-type, or null (logged).
const sVoice* Voice(ULONG subType)
{
    // A plain search is enough for two voices. Callers must test the result for null before they
    // use an offset from it.
    for (const sVoice& voice : kVoices)
    {
        if (voice.mSubType == subType)
        {
            return &voice;
        }
    }
    LOG_ERROR("unhandled ParameterSubType: %d", static_cast<int>(subType));
    return nullptr;
}

// The class keeps no state: current values are read from the unit on every call, which is why one
// constant instance can serve both programs.
class cPitchShiftConversions : public cFXEffectConversions
{
public:
    void Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG) const override
    {
        // The constant words go first, then the window; the two touch different addresses of Q.
        WriteFXInitWords(driver, kInitialisation);
        for (int i = 0; i < kWindowWords; ++i)
        {
            // Half of a raised cosine, scaled to a 24-bit fraction. The phase starts at pi, so
            // word 0 is about 0, and it advances by pi/65 per word, so word 63 reaches about
            // 0.998. Full scale would come at word 65, where 8388608 is one more than the largest
            // positive word, 0x7FFFFF.
            const double value = (1 + std::cos(3.141592654 + i * 0.048332194676923075)) / 2 * 8388608.0;
            const SLONG word = static_cast<SLONG>(std::trunc(value));
            // Y and X receive identical copies, so a change to the window has to reach both.
            driver.WriteY(FX_AREA_Q, static_cast<ULONG>(i), word);
            driver.WriteX(FX_AREA_Q, static_cast<ULONG>(i), word);
        }
    }

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        const ULONG type = parameter.mParameterType;
        const ULONG subType = parameter.mParameterSubType;
        switch (type)
        {
        case IFX_PARAM_PITCH_DELAY:
        case IFX_PARAM_PITCH_LEVEL:
        case IFX_PARAM_PITCH_LFO_SPEED:
            // These three depend on nothing but their own value, so a change rewrites one word of
            // the voice named by the sub-type.
            VoiceWord(unit, driver, type, subType);
            return;
        case IFX_PARAM_PITCH_WIDTH:
            FXDelayTables::ConvertWidth(unit, driver, IFX_PARAM_PITCH_WIDTH, 66);
            return;
        case IFX_PARAM_PITCH_CENTS:
        case IFX_PARAM_PITCH_SEMITONES:
        case IFX_PARAM_PITCH_OCTAVE:
        case IFX_PARAM_PITCH_LFO_DEPTH:
        case IFX_PARAM_PITCH_LINK:
        case IFX_PARAM_PITCH_MOD_ON:
            // A pitch word combines cents, semitones, octave and link, and a modulation word
            // combines cents, depth and the on switch. A change to any of them therefore
            // recomputes all four words, whatever the sub-type.
            Pitch(unit, driver);
            return;
        default:
            LOG_ERROR("No pitch shift parameters handled: param type 0x%X", static_cast<unsigned>(type));
            // An unknown type is consumed although nothing is written for it.
            unit.ConsumeParameter(type, subType);
            return;
        }
    }

private:
    // The delay (plain), level (a gain, 0 for off) or LFO rate of one voice.
    static void VoiceWord(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG type, ULONG subType)
    {
        cFXValues values(unit);
        const UWORD raw = values.Raw(type, subType);
        // The range check matters for the LFO rate alone, because its step indexes kRates; delay
        // and level use the raw value and leave the step at an unused 0.
        const int step = type == IFX_PARAM_PITCH_LFO_SPEED ? values.StepIn(type, subType, 1, 20) : 0;
        // Consuming comes before the checks, so a parameter with a bad value or an unknown
        // sub-type is consumed as well.
        values.ConsumeAll();
        const sVoice* voice = Voice(subType);
        if (!voice || !values.Valid())
        {
            return;
        }
        if (type == IFX_PARAM_PITCH_DELAY)
        {
            driver.WriteY(FX_AREA_P, voice->mDelay, raw);
        }
        else if (type == IFX_PARAM_PITCH_LEVEL)
        {
            const GAIN gain = FXGainOfRaw(raw);
            // Off is a special gain value rather than a very small gain, so it is mapped to the
            // word 0 before GainWord sees it.
            driver.WriteY(FX_AREA_Q, voice->mLevel, gain == GAIN_OFF ? 0 : GainWord(gain));
        }
        else
        {
            // Steps count from 1 and the table from 0: step 1 selects 0.1 Hz and step 20 selects
            // 10 Hz.
            driver.WriteY(FX_AREA_Q, voice->mLFO, RotationWord(kRates[step - 1]));
        }
    }

    // Collects the values of both voices before writing, so that one invalid value leaves the four
    // pitch words as they were.
    static void Pitch(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        double shift[2] = {};
        float modulation[2] = {};
        for (int v = 0; v < 2; ++v)
        {
            const ULONG subType = kVoices[v].mSubType;
            const int cents = static_cast<int>(values.Raw(IFX_PARAM_PITCH_CENTS, subType)) - kCentsZero;
            const int semitones = values.Step(IFX_PARAM_PITCH_SEMITONES, subType);
            const int octaves = values.Step(IFX_PARAM_PITCH_OCTAVE, subType);
            const int depth = values.Step(IFX_PARAM_PITCH_LFO_DEPTH, subType);
            const bool on = values.Step(IFX_PARAM_PITCH_MOD_ON, subType) != 0;
            // The three controls add up in cents: octave -1, 3 semitones and -25 cents give -1200
            // + 300 - 25 = -925.
            shift[v] = cents + 1200 * octaves + 100 * semitones;
            // Depth is a percentage of the fine cents alone; semitones and octaves do not enter.
            // 50 cents at depth 40 give 20 cents, written as 95, while 0 cents give no modulation
            // at any depth.
            modulation[v] = on ? static_cast<float>(cents) * static_cast<float>(depth) / 100.0f : 0.0f;
        }
        const bool link = values.Step(IFX_PARAM_PITCH_LINK) != 0;
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        driver.WriteY(FX_AREA_P, 50, PitchOffset(shift[0]));
        // Link makes voice B follow the whole shift of A, octave and semitones included. The
        // modulation of B still comes from its own parameters.
        driver.WriteY(FX_AREA_P, 51, PitchOffset(link ? shift[0] : shift[1]));
        // Modulation that is off arrives as 0 cents, which PitchOffset turns into the word 0, so
        // no separate branch is needed.
        driver.WriteY(FX_AREA_Q, 70, PitchOffset(modulation[0]));
        driver.WriteY(FX_AREA_Q, 73, PitchOffset(modulation[1]));
    }
};
} // namespace

const cFXEffectConversions& FXPitchShiftConversions()
{
    // Built on the first call and kept until the process ends; callers receive a reference and
    // must not delete it.
    static const cPitchShiftConversions conversions;
    return conversions;
}
