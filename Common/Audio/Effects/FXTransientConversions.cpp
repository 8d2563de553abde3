// "Transient" (program 31, routine 21): the attack and sustain of two channels shaped independently or linked.
// Every change recomputes all coefficients of both channels from single-precision constants (each word
// trunc(value x 2^23)).

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "KivNet/Core/LogRoutines.h"

using namespace FXConversion;

namespace
{
// Seven words copied from a detector shape, then two that depend on the setting.
constexpr int kBlockWords = 9;
// Two blocks of nine words and four single words: 2 x 9 + 4 = 22. The run sizes in Initialise and
// the indexes in Compute must add up to the same number.
constexpr ULONG kChannelWords = 22; // Q+0..Q+21 for channel 1, Q+22..Q+43 for channel 2
constexpr ULONG kChannelFlags = 16; // P+0..P+15, P+16..P+31

// Start values for the 16 P words of either channel. ProcessParameter later rewrites words 0, 10,
// 13 and 15; the other twelve stay as they are set here.
constexpr SLONG kDetectors[16] = {0,     215633, 8733,  1577592, 8733,    42370, -176160, 17456,
                                  -176160, 17456, 172954, 2912, 29076, 291, -131910, 0x7FFFFF};
constexpr SLONG kBlock[kBlockWords] = {1140850, 245953, 8329887, 172973, 419430, 86927, 5823, 7012876, 0x100000};
// The last two are pre gain and output gain at step 0: 0.125 x 2^23 = 0x100000.
constexpr SLONG kGains[4] = {1870659, 529285, 0x100000, 0x100000};

// The two detector shapes of the blocks: the fast (transient) one and the slow one; word 7 and 8 vary.
constexpr float kFast[7] = {0.019254f, 0.001963f, 0.094f, 0.007158f, 0.05f, 0.0670880377f, 0.003466201f};
constexpr float kSlow[7] = {0.136f, 0.02932f, 0.993f, 0.02062f, 0.0184f, 0.010362601f, 0.00041657986f};

// The gain of a step -15..15 (pre gain, output gain and the attack's own gain).
float StepGain(int k)
{
    // Two straight lines that do not meet. Step 0 gives 0.125 and step 15 gives 0.7, about 15 dB
    // more; the k + 1 makes step -1 the start of the lower line at 0.1122, and step -15 ends near
    // 0.0224, about 15 dB below step 0.
    return k >= 0 ? 0.125f + static_cast<float>(k) * 0.038333334f
                  : 0.112201184f + static_cast<float>(k + 1) * 0.006415284f;
}

// The words of one channel, in Q order from its first word, and its P words.
struct sChannel
{
    // Words 0-8 are the attack block, 9-17 the sustain block, 18-19 the sustain pair, 20 the pre
    // gain and 21 the output gain. ProcessParameter writes the array as one run, so the order here
    // is the order in the driver.
    SLONG mQ[kChannelWords];
    SLONG mDetectorA; // P+10 / P+26
    SLONG mDetectorB; // P+13 / P+29
    SLONG mTransient; // P+15 / P+31
};

// Depends on its arguments alone and writes nothing to the driver, so the caller can compute both
// channels first and decide afterwards whether to use them.
sChannel Compute(int preGain, int attack, int sustain, int outputGain, int in, int transient)
{
    sChannel channel{};
    float block[kBlockWords];
    // The shapes are chosen in opposite ways: attack takes the fast one from 0 upwards and the
    // slow one below, sustain the slow one above 0 and the fast one otherwise.
    const float* attackShape = attack >= 0 ? kFast : kSlow;
    for (int i = 0; i < 7; ++i)
    {
        block[i] = attackShape[i];
    }
    // Measures how far the step's gain lies from the start of its line, so steps 0 and -1 both
    // give 0, though with different shapes and a different word 8. Attack 15 gives 0.575 / 0.043 x
    // 0.03125 = about 0.418; attack -15 gives about -0.131.
    block[7] = attack >= 0 ? (StepGain(attack) - 0.125f) / 0.043f * 0.03125f
                           : (StepGain(attack) - 0.112201184f) / 0.043f * 0.0625f;
    block[8] = attack >= 0 ? 0.125f : 0.112201184f;
    for (int i = 0; i < kBlockWords; ++i)
    {
        channel.mQ[i] = PlainFractionWord(block[i]);
    }
    const float* sustainShape = sustain > 0 ? kSlow : kFast;
    for (int i = 0; i < 7; ++i)
    {
        block[i] = sustainShape[i];
    }
    // For sustain this word depends on the sign alone; the amount goes into the pair below.
    block[7] = sustain > 0 ? -0.0839210004f : (sustain == 0 ? 0.0f : 0.0835760012f);
    block[8] = sustain > 0 ? 0.112201f : 0.125f;
    for (int i = 0; i < kBlockWords; ++i)
    {
        channel.mQ[kBlockWords + i] = PlainFractionWord(block[i]);
    }
    float pair[2];
    // The first word of the pair is the scaled distance from the line's start, the second the
    // start itself. Sustain 24 gives 0.9375 / 0.131 x 0.03125 = about 0.224 with 0.0625; sustain
    // -24 gives about -0.0123 with 0.0557. Steps 0 and -1 both have distance 0.
    if (sustain < 0)
    {
        const float v = 0.05570318f + static_cast<float>(sustain + 1) * 0.0022504216f;
        pair[0] = ((v - 0.05570318f) / 0.131f) * 0.03125f;
        pair[1] = 0.05570318f;
    }
    else
    {
        const float v = 0.0625f + 0.0390625f * static_cast<float>(sustain);
        pair[0] = ((v - 0.0625f) / 0.131f) * 0.03125f;
        pair[1] = 0.0625f;
    }
    channel.mQ[18] = PlainFractionWord(pair[0]);
    channel.mQ[19] = PlainFractionWord(pair[1]);
    channel.mQ[20] = PlainFractionWord(StepGain(preGain));
    channel.mQ[21] = PlainFractionWord(StepGain(outputGain));
    channel.mDetectorA = PlainFractionWord(in == 0 ? 0.0020811646f : 0.003466201f);
    // Switches together with the word above, so the two detector words stay a matching pair. For a
    // nonzero setting, 3.472162e-05 x 2^23 is 291.3, cut to 291, the value P+13 starts with.
    channel.mDetectorB = PlainFractionWord(in == 0 ? 1.736096e-05f : 3.472162e-05f);
    channel.mTransient = transient != 0 ? cFXManagerDriver::kUnityWord : 0;
    return channel;
}

// Writes its own start state in runs instead of using an initialisation table, because both
// channels and both blocks repeat the same constants.
class cTransientConversions : public cFXEffectConversions
{
public:
    void Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG) const override
    {
        driver.WriteX(FX_AREA_Z, 0, 0);
        driver.WriteX(FX_AREA_PT, 0, driver.GetSlotParity());
        driver.WriteX(FX_AREA_PT, 1, static_cast<SLONG>(driver.Address(FX_AREA_T)));
        driver.WriteX(FX_AREA_PT, 2, static_cast<SLONG>(driver.Address(FX_AREA_M3)));
        driver.WriteX(FX_AREA_PT, 3, static_cast<SLONG>(driver.Address(FX_AREA_M2)));
        for (ULONG word = 4; word <= 12; ++word)
        {
            driver.WriteX(FX_AREA_PT, word, 0);
        }
        WriteFXRunY(driver, FX_AREA_P, 0, kDetectors);
        WriteFXRunY(driver, FX_AREA_P, kChannelFlags, kDetectors);
        // Channel 1 fills Q+0, Q+9 and Q+18 onwards, channel 2 Q+22, Q+31 and Q+40 onwards. Attack
        // and sustain blocks start out identical until the first parameter change.
        for (UWORD channel = 0; channel < 2; ++channel)
        {
            const UWORD first = static_cast<UWORD>(kChannelWords * channel);
            WriteFXRunY(driver, FX_AREA_Q, first, kBlock);
            WriteFXRunY(driver, FX_AREA_Q, static_cast<UWORD>(first + kBlockWords), kBlock);
            WriteFXRunY(driver, FX_AREA_Q, static_cast<UWORD>(first + 2 * kBlockWords), kGains);
        }
    }

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        // Relies on the Transient types being numbered in one unbroken range from pre gain to
        // stereo link.
        if (parameter.mParameterType < IFX_PARAM_TRANSIENT_PRE_GAIN ||
            parameter.mParameterType > IFX_PARAM_TRANSIENT_STEREO_LINK)
        {
            LOG_ERROR("No Transient parameters handled: param type 0x%X", static_cast<unsigned>(parameter.mParameterType));
            unit.ConsumeParameter(parameter.mParameterType, parameter.mParameterSubType);
            return;
        }
        cFXValues values(unit);
        sChannel channels[2];
        for (int c = 0; c < 2; ++c)
        {
            const ULONG subType = c == 0 ? IFX_SUB_TRANSIENT_CHAN_1 : IFX_SUB_TRANSIENT_CHAN_2;
            const int preGain = values.StepIn(IFX_PARAM_TRANSIENT_PRE_GAIN, subType, -15, 15);
            const int attack = values.StepIn(IFX_PARAM_TRANSIENT_ATTACK, subType, -15, 15);
            const int sustain = values.StepIn(IFX_PARAM_TRANSIENT_SUSTAIN, subType, -24, 24);
            const int outputGain = values.StepIn(IFX_PARAM_TRANSIENT_OUTPUT_GAIN, subType, -15, 15);
            const int in = values.Step(IFX_PARAM_TRANSIENT_IN, subType);
            const int transient = values.Step(IFX_PARAM_TRANSIENT_TRANSIENT_CONTROL, subType);
            // Runs before the validity check below. That is possible because Compute uses no
            // argument as an array index; results from invalid steps are simply discarded.
            channels[c] = Compute(preGain, attack, sustain, outputGain, in, transient);
        }
        const bool link = values.Step(IFX_PARAM_TRANSIENT_STEREO_LINK) != 0;
        // Consumed in either case, so an invalid set is dropped and all words keep their last good
        // values.
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        if (link)
        {
            // Linking copies the finished words of channel 1, including its gains and detector
            // words. The parameters of channel 2 are not changed, so they count again at the first
            // update after the link is switched off.
            channels[1] = channels[0];
        }
        const SLONG linkFlag = link ? cFXManagerDriver::kUnityWord : 0;
        WriteFXRunY(driver, FX_AREA_Q, 0, channels[0].mQ);
        driver.WriteY(FX_AREA_P, 10, channels[0].mDetectorA);
        driver.WriteY(FX_AREA_P, 13, channels[0].mDetectorB);
        driver.WriteY(FX_AREA_P, 0, linkFlag);
        driver.WriteY(FX_AREA_P, 15, channels[0].mTransient);
        WriteFXRunY(driver, FX_AREA_Q, kChannelWords, channels[1].mQ);
        // The link flag goes into word 0 of each channel's P words (P+0 and P+16), and both must
        // agree.
        driver.WriteY(FX_AREA_P, kChannelFlags, linkFlag);
        driver.WriteY(FX_AREA_P, kChannelFlags + 15, channels[1].mTransient);
        driver.WriteY(FX_AREA_P, kChannelFlags + 10, channels[1].mDetectorA);
        driver.WriteY(FX_AREA_P, kChannelFlags + 13, channels[1].mDetectorB);
    }
};
} // namespace

// One const object without state, built on first use and shared by all units.
const cFXEffectConversions& FXTransientConversions()
{
    static const cTransientConversions conversions;
    return conversions;
}
