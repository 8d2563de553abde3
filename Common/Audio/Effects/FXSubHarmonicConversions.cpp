// "Sub Harmonic Synth" (program 13, routine 7): two sub-harmonic voices below the input, with a polarity choice
// that also moves PEQ band 5.

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "KivNet/Core/LogRoutines.h"

using namespace FXConversion;

namespace
{
// Voice levels, GAIN by step 1-20: off, then -50 dB up to 0 dB.
constexpr GAIN kLevels[20] = {GAIN_OFF, -50 * 256, -45 * 256, -40 * 256, -35 * 256, -30 * 256, -25 * 256,
                              -22 * 256, -20 * 256, -18 * 256, -16 * 256, -14 * 256, -12 * 256, -10 * 256,
                              -8 * 256,  -6 * 256,  -4 * 256,  -2 * 256,  -1 * 256,  0};
// The band 5 frequency belongs to the polarity word in Q+0: ProcessParameter sets this one with
// 0x800000 and the upright one with unity. Change them as pairs.
constexpr UWORD kInvertedFrequency = 14966; // 38 Hz
constexpr UWORD kUprightFrequency = 19028;  // 70 Hz

// Starts with both voice words (Q+2, Q+3) at 0 and Q+0 at the value phase 0 writes. Q+1 is set
// here and not touched again by ProcessParameter.
const sFXInitWord kInitialisation[] = {
    FX_POINTER_TABLE_START,
    FXAddressX(FX_AREA_PT, 1, FX_AREA_T),
    FXWordX(FX_AREA_PT, 2, 0),
    FXWordX(FX_AREA_PT, 3, 0),
    FXAddressX(FX_AREA_PT, 4, FX_AREA_M4),
    FXAddressX(FX_AREA_PT, 5, FX_AREA_M5),
    FXWordX(FX_AREA_PT, 6, 0),
    FXWordX(FX_AREA_PT, 7, 0),
    FXWordY(FX_AREA_P, 0, 0),
    FXWordY(FX_AREA_P, 1, 0),
    FXWordY(FX_AREA_P, 2, 0),
    FXWordY(FX_AREA_P, 3, 0),
    FXWordY(FX_AREA_Q, 0, 0x800000),
    FXWordY(FX_AREA_Q, 1, 0xC50000),
    FXWordY(FX_AREA_Q, 2, 0),
    FXWordY(FX_AREA_Q, 3, 0),
};

// Treats its three values as one set: a change of either level or of the phase rewrites both voice
// words, since the phase decides whether the first level counts.
class cSubHarmonicConversions : public cFXTableInitialisedConversions
{
public:
    cSubHarmonicConversions() : cFXTableInitialisedConversions(kInitialisation) {}

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        // Other types are logged but still consumed, so they do not remain pending on the unit.
        if (parameter.mParameterType != IFX_PARAM_SUB_HARMONIC_LEVEL &&
            parameter.mParameterType != IFX_PARAM_SUB_HARMONIC_PHASE)
        {
            LOG_ERROR("no sub harmonic params handled: param type 0x%X", static_cast<unsigned>(parameter.mParameterType));
            unit.ConsumeParameter(parameter.mParameterType, parameter.mParameterSubType);
            return;
        }
        cFXValues values(unit);
        // The bounds 1 to 20 match the length of kLevels, which is indexed with step - 1; a longer
        // table needs both bounds changed.
        const int first = values.StepIn(IFX_PARAM_SUB_HARMONIC_LEVEL, IFX_SUB_SUB_HARMONIC_INFRA_LEVEL, 1, 20);
        const int second = values.StepIn(IFX_PARAM_SUB_HARMONIC_LEVEL, IFX_SUB_SUB_HARMONIC_SUB_LEVEL, 1, 20);
        const int phase = values.Step(IFX_PARAM_SUB_HARMONIC_PHASE);
        // Consumed before the validity check, so a bad set is dropped rather than tried again. The
        // check still has to come before the table lookups below.
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // Step 10 reads kLevels[9] = -18 x 256, which is -18 dB; step 1 reads GAIN_OFF.
        SLONG firstWord = GainWord(kLevels[first - 1]);
        const SLONG secondWord = GainWord(kLevels[second - 1]);
        // Read as a signed 24-bit fraction, 0x800000 is -1, the counterpart of the unity word in
        // the other branch.
        if (phase == 0)
        {
            driver.WriteY(FX_AREA_Q, 0, 0x800000);
            unit.SetPEQFreq(5, kInvertedFrequency);
        }
        else if (phase == 1)
        {
            driver.WriteY(FX_AREA_Q, 0, cFXManagerDriver::kUnityWord);
            unit.SetPEQFreq(5, kUprightFrequency);
            // With phase 1 the first voice is silenced whatever its level step says; the second
            // voice keeps its level.
            firstWord = 0;
        }
        else
        {
            // An unknown phase leaves the polarity word and band 5 as they were, but both levels
            // are still written below.
            LOG_ERROR("phase type not selectable type 0x%X", static_cast<unsigned>(phase));
        }
        driver.WriteY(FX_AREA_Q, 2, firstWord);
        driver.WriteY(FX_AREA_Q, 3, secondWord);
    }
};
} // namespace

// One const object, built on first use and shared by all units; it keeps nothing between calls.
const cFXEffectConversions& FXSubHarmonicConversions()
{
    static const cSubHarmonicConversions conversions;
    return conversions;
}
