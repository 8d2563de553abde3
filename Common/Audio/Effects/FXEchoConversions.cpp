// "Echo" (program 36, routine 29): a three-head tape echo with input gain, repeat rate, head selection,
// intensity, bass and treble, echo volume and a noise switch. One conversion recomputes the whole state whenever
// any of its eight parameters changes.

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cmath>
#include <cstdint>

using namespace FXConversion;

namespace
{
// Intensity in dB by step 1-32.
constexpr float kIntensity[33] = {0.0f,  -90.0f, -30.0f, -25.0f, -20.0f, -15.0f, -12.0f, -10.0f, -8.0f, -7.0f, -6.0f,
                                  -5.0f, -4.5f,  -4.0f,  -3.5f,  -3.0f,  -2.5f,  -2.0f,  -1.75f, -1.5f, -1.0f, -0.5f,
                                  0.0f,  0.5f,   1.0f,   1.5f,   2.0f,   2.5f,   3.0f,   3.5f,   4.0f,  4.5f,  5.0f};
// Bass and treble gains (wire form) by step 0-10.
constexpr UWORD kTone[11] = {0x7600, 0x7800, 0x7B00, 0x7D00, 0x7F00, 0x8000, 0x8100, 0x8300, 0x8500, 0x8800, 0x8A00};
// The colour of the repeat rate (wire form) by trunc(rate / 10) + 1, 1-11.
constexpr UWORD kRateColour[12] = {0x8000, 0x8000, 0x8000, 0x8000, 0x8100, 0x8100,
                                   0x8100, 0x8100, 0x8200, 0x8200, 0x8300, 0x8300};
// Head levels by mode 1-7; any other mode none.
constexpr float kHeads[8][3] = {{0, 0, 0},          {1, 0, 0},       {0, 1, 0},          {0, 0, 1},
                                {0.8f, 0.8f, 0},    {0, 0.8f, 0.8f}, {0.8f, 0, 0.8f},    {0.8f, 0.8f, 0.8f}};

// The three heads each take three words from P+0, P+3 and P+6, and the conversion later rewrites
// the first of each. Input level Q+4 and echo level Q+5 start at 0 and stay there until the first
// valid conversion. Q+6 and Q+7 start in the noise-off state.
const sFXInitWord kInitialisation[] = {
    FX_POINTER_TABLE_START,
    FX_POINTER_TABLE_TAPE_DELAY,
    FXWordY(FX_AREA_P, 0, 0x004001),
    FXWordY(FX_AREA_P, 1, 116),
    FXAddressY(FX_AREA_P, 2, FX_AREA_E1),
    FXWordY(FX_AREA_P, 3, 0x004001),
    FXWordY(FX_AREA_P, 4, 116),
    FXAddressY(FX_AREA_P, 5, FX_AREA_E1),
    FXWordY(FX_AREA_P, 6, 0x004001),
    FXWordY(FX_AREA_P, 7, 116),
    FXAddressY(FX_AREA_P, 8, FX_AREA_E1),
    FXAddressY(FX_AREA_P, 9, FX_AREA_E1),
    FXWordY(FX_AREA_P, 10, 480000),
    FXWordY(FX_AREA_P, 11, 17458),
    FXWordY(FX_AREA_P, 12, 17458),
    FXWordY(FX_AREA_P, 13, 0x7FFFFF),
    FXWordY(FX_AREA_P, 14, 11243),
    FXWordY(FX_AREA_P, 15, 896),
    FXWordY(FX_AREA_P, 16, 11243),
    FXWordY(FX_AREA_P, 17, 0),
    FXWordY(FX_AREA_P, 18, 0x7FFFFF),
    FXWordY(FX_AREA_P, 19, 0),
    FXWordY(FX_AREA_P, 20, 0x7FFFFF),
    FXWordY(FX_AREA_Q, 0, 0x7FFFFF),
    FXWordY(FX_AREA_Q, 1, 0),
    FXWordY(FX_AREA_Q, 2, 0),
    FXWordY(FX_AREA_Q, 3, 0),
    FXWordY(FX_AREA_Q, 4, 0),
    FXWordY(FX_AREA_Q, 5, 0),
    FXWordY(FX_AREA_Q, 6, 0x7FFFFF),
    FXWordY(FX_AREA_Q, 7, 0),
    FXWordY(FX_AREA_Q, 8, 0),
    FXWordY(FX_AREA_Q, 9, 629145),
    FXWordY(FX_AREA_Q, 10, 52428),
    FXWordY(FX_AREA_Q, 11, -471859),
    FXWordY(FX_AREA_Q, 12, 0),
    FXWordY(FX_AREA_Q, 13, 0x200000),
    FXWordY(FX_AREA_Q, 14, 11243),
    FXWordX(FX_AREA_Q, 13, 0x200000),
    FXWordX(FX_AREA_Q, 14, 11243),
    FXWordY(FX_AREA_Q, 15, 0x7FFFFF),
    FXWordY(FX_AREA_Q, 16, 0x200000),
    FXWordY(FX_AREA_Q, 17, 2048),
    FXWordX(FX_AREA_Q, 16, 0x200000),
    FXWordX(FX_AREA_Q, 17, 2048),
};

// The level of a signed step -15..15: 0.125 to 0.7 upward, 0.1122 to the bottom level downward.
float InputLevel(int step)
{
    // The two halves meet with a small jump: step 0 gives 0.125 and step -1 gives 0.1122, which is
    // why the lower half counts from step + 1. Step 15 gives 0.7 and step -15 about 0.0224.
    return step >= 0 ? 0.125f + static_cast<float>(step) * 0.038333334f
                     : 0.112201184f + static_cast<float>(step + 1) * 0.006415284f;
}
float VolumeLevel(int step)
{
    // The same curve as InputLevel, but with its slopes computed from the end points; merging the
    // two may change the last bits of a level.
    return step >= 0 ? 0.125f + static_cast<float>(step) * ((0.7f - 0.125f) / 15)
                     : 0.112201184f + static_cast<float>(step + 1) * ((0.022387212f - 0.112201184f) / -14);
}

// The delay of a head in samples: 48 x trunc16(base - factor x d), the factor in single precision.
SLONG HeadDelay(double base, float factor, int d)
{
    // The base is in milliseconds, at 48 samples each. The float factor affects the result: for
    // base 60, factor 1.05f and d = -100 the sum is just under 165, so 164 x 48 = 7872 comes out,
    // where a double factor would give 165 x 48.
    return 48 * static_cast<SWORD>(std::trunc(base - static_cast<double>(factor) * d));
}

class cEchoConversions : public cFXTableInitialisedConversions
{
public:
    cEchoConversions() : cFXTableInitialisedConversions(kInitialisation) {}

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        // A range test, so it relies on the Echo types being numbered in one block from input gain
        // to noise.
        if (parameter.mParameterType < IFX_PARAM_ECHO_INPUT_GAIN || parameter.mParameterType > IFX_PARAM_ECHO_NOISE)
        {
            LOG_ERROR("No Echo parameters handled: param type 0x%X", static_cast<unsigned>(parameter.mParameterType));
            unit.ConsumeParameter(parameter.mParameterType, parameter.mParameterSubType);
            return;
        }
        cFXValues values(unit);
        // The eight values are read whichever one changed. If one is not valid they are consumed
        // together and the previous state stays complete.
        const int gain = values.StepIn(IFX_PARAM_ECHO_INPUT_GAIN, -15, 15);
        const int rate = values.StepIn(IFX_PARAM_ECHO_REPEAT_RATE, 0, 100);
        const int mode = values.Step(IFX_PARAM_ECHO_MODE_SELECT);
        const int intensity = values.StepIn(IFX_PARAM_ECHO_INTENSITY, 1, 32);
        const int bass = values.StepIn(IFX_PARAM_ECHO_BASS, 0, 10);
        const int treble = values.StepIn(IFX_PARAM_ECHO_TREBLE, 0, 10);
        const int volume = values.StepIn(IFX_PARAM_ECHO_VOLUME, -15, 15);
        const bool noise = values.Step(IFX_PARAM_ECHO_NOISE) != 0;
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }

        const float input = InputLevel(gain);
        const float echo = VolumeLevel(volume);
        // Runs from -100 at rate 0 to 0 at rate 100, so the head delays are shortest at the
        // highest rate.
        const int d = rate - 100;
        // Falls from 0.8 at rate 0 to 0.5 at rate 100.
        const float tape = static_cast<float>(0.5 - 0.003 * d);
        // A mode outside 1 to 7 takes row 0, which sets the three heads to level 0.
        const float* heads = kHeads[mode >= 1 && mode <= 7 ? mode : 0];

        // Rises with the rate from 1500 Hz to 7000 Hz.
        unit.SetPEQFreq(3, static_cast<UWORD>(FrequencyToUWORD(55.0 * rate + 1500)));
        unit.SetPEQFreq(2, static_cast<UWORD>(FrequencyToUWORD(200.0)));
        // Integer division: rate 45 gives index 5 and so 0x8100, and rate 100 gives index 11, the
        // last entry.
        const UWORD colour = kRateColour[rate / 10 + 1];
        unit.SetPEQGain(4, colour);
        unit.SetPEQGain(6, colour);
        // Step 5 is 0x8000, or 0 dB; the ends, 0x7600 and 0x8A00, are 10 dB down and up.
        unit.SetPEQGain(0, kTone[treble]);
        unit.SetPEQGain(1, kTone[bass]);
        // The divisor is 12 dB as a factor, so even the top step, +5 dB, gives -7 dB or about
        // 0.447 and the fraction stays below 1.
        const float feedback = std::pow(10.0f, 0.05f * kIntensity[intensity]) / 3.9810717f;

        driver.WriteY(FX_AREA_P, 0, HeadDelay(60, 1.05f, d));
        driver.WriteY(FX_AREA_P, 3, HeadDelay(117, 2.07f, d));
        driver.WriteY(FX_AREA_P, 6, HeadDelay(176, 3.11f, d));
        // Summed in 64 bits because the result can exceed 32: rate 100 gives 4295447200, of which
        // the unsigned cast keeps the low 32 bits, 479904.
        const std::int64_t tapeSpeed = static_cast<std::int64_t>(rate) * 42800872 + 15360000;
        driver.WriteY(FX_AREA_P, 10, static_cast<SLONG>(static_cast<std::uint32_t>(tapeSpeed)));
        driver.WriteY(FX_AREA_P, 11, 17458);
        driver.WriteY(FX_AREA_P, 12, FullScaleFractionWord(static_cast<float>(1.0 - std::exp(-1.0 / (0.01 * 48000)))));
        // The one-pole smoothing coefficient for 10 ms at 48 kHz, about 0.00208, or roughly 17458
        // of full scale, the same figure as P+11.
        driver.WriteY(FX_AREA_P, 13, 0);
        driver.WriteY(FX_AREA_Q, 0, FullScaleFractionWord(heads[0]));
        driver.WriteY(FX_AREA_Q, 1, FullScaleFractionWord(heads[1]));
        driver.WriteY(FX_AREA_Q, 2, FullScaleFractionWord(heads[2]));
        driver.WriteY(FX_AREA_Q, 3, FullScaleFractionWord(feedback));
        driver.WriteY(FX_AREA_Q, 4, FullScaleFractionWord(input));
        driver.WriteY(FX_AREA_Q, 5, FullScaleFractionWord(echo));
        // Q+6 and Q+7 are complementary: one holds unity while the other is 0.
        driver.WriteY(FX_AREA_Q, 6, noise ? 0 : cFXManagerDriver::kUnityWord);
        driver.WriteY(FX_AREA_Q, 7, noise ? cFXManagerDriver::kUnityWord : 0);
        driver.WriteY(FX_AREA_Q, 15, FullScaleFractionWord(tape));
        // A fixed word, but not the one from the table: Y:Q+17 starts at 2048 and changes to this
        // with the first valid conversion.
        driver.WriteY(FX_AREA_Q, 17, 54901);
    }
};
} // namespace

const cFXEffectConversions& FXEchoConversions()
{
    static const cEchoConversions conversions;
    return conversions;
}
