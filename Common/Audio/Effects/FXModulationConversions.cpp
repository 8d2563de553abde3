// "Flanger" (7), "Chorus" (8), "Doubler" (9), "Tremolo" (11), the second "Chorus" (12) and "Phaser" (16): short
// delay taps (or all-pass filters for the phaser) modulated by an LFO of selectable shape and rate, with a second
// LFO for panning. The sub-type a program gives a parameter's slot chooses its depth, rate and pre-delay rows,
// so one set of conversions serves all six. Routines 4 (the delay programs), 6 (tremolo) and 10 (phaser).

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "KivNet/Core/LogRoutines.h"

#include <cmath>

using namespace FXConversion;

namespace
{
constexpr ULONG kModulationRoutine = 4;
constexpr ULONG kTremoloRoutine = 6;
// The value tables hold 20 entries for steps 1 to 20 and are indexed with step - 1; step 0 has no
// entry.
constexpr int kRows = 20;

// LFO rates in Hz by step 1-20, one row per "ModLFOSpeed" sub-type.
struct sRateRow
{
    // The key Rate compares with the sub-type of the speed parameter. A sub-type without a row
    // logs an error and runs at kFallbackRate.
    ULONG mSubType;
    float mRates[kRows];
};
const sRateRow kRates[] = {
    {IFX_SUB_FLANGER_SPEED,
     {0.05f, 0.08f, 0.12f, 0.15f, 0.17f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1.0f, 1.2f, 1.5f, 2.0f, 2.6f,
      3.2f, 4.0f}},
    {IFX_SUB_CHORUS_SPEED,
     {0.05f, 0.1f, 0.13f, 0.15f, 0.17f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.2f, 1.4f, 1.6f,
      1.8f, 2.0f}},
    {IFX_SUB_DOUBLER_SPEED,
     {0.05f, 0.1f, 0.13f, 0.15f, 0.17f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.2f, 1.4f, 1.6f,
      1.8f, 2.0f}},
    {IFX_SUB_SYMPHONIC_SPEED,
     {0.1f, 0.13f, 0.15f, 0.17f, 0.19f, 0.21f, 0.24f, 0.27f, 0.3f, 0.33f, 0.37f, 0.4f, 0.45f, 0.5f, 0.55f, 0.6f, 0.65f,
      0.7f, 0.75f, 0.8f}},
    {IFX_SUB_PHASER_SPEED,
     {0.1f, 0.13f, 0.18f, 0.24f, 0.33f, 0.41f, 0.51f, 0.64f, 0.79f, 1.0f, 1.27f, 1.62f, 2.06f, 2.62f, 3.33f, 4.15f, 5.17f,
      6.44f, 8.03f, 10.0f}},
};
constexpr float kFallbackRate = 0.05f;
// Pan rates in Hz for steps 1 to 20. A single row serves here, since Pan looks at no sub-type.
constexpr float kPanRates[kRows] = {0.05f, 0.08f, 0.12f, 0.15f, 0.17f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f,
                                    0.7f,  0.8f,  1.0f,  1.2f,  1.5f,  2.0f, 2.5f, 3.0f, 3.5f, 4.0f};
// Depths in samples by step 1-20, one row per "Mod Depth" sub-type.
struct sDepthRow
{
    ULONG mSubType;
    SLONG mDepths[kRows];
};
// DelayPointers searches these rows. The phaser has none because its depth takes another path,
// PhaserDepthAndOffset.
const sDepthRow kDepths[] = {
    {IFX_SUB_FLANGER_DEPTH, {14, 24, 33, 43, 52, 62, 72, 81, 91, 100, 110, 124, 144, 168, 192, 240, 288, 384, 480, 576}},
    {IFX_SUB_CHORUS_DEPTH,
     {72, 96, 120, 144, 168, 192, 215, 240, 288, 336, 384, 431, 528, 576, 672, 768, 863, 960, 1104, 1344}},
    {IFX_SUB_DOUBLER_DEPTH,
     {4, 24, 33, 48, 96, 144, 192, 240, 288, 384, 480, 576, 672, 768, 863, 1008, 1152, 1296, 1440, 1584}},
    {IFX_SUB_SYMPHONIC_DEPTH,
     {72, 96, 120, 144, 168, 192, 215, 240, 254, 268, 288, 302, 316, 336, 350, 364, 384, 398, 412, 431}},
};
// In samples at 48 per millisecond: step 1 is 480, or 10 ms, and step 20 is 4320, or 90 ms.
constexpr SLONG kDoublerPredelays[kRows] = {480,  720,  960,  1104, 1296, 1440, 1584, 1727, 1872, 2016,
                                            2160, 2304, 2448, 2592, 2688, 2880, 3120, 3360, 3840, 4320};
constexpr GAIN kRegeneration[kRows] = {-32767, -4096, -3072, -2304, -1792, -1536, -1280, -1152, -1024, -896,
                                       -819,   -742,  -665,  -588,  -512,  -460,  -409,  -358,  -307,  -204};

// Start words for Y:P+0 to Y:P+18. LFOSpeed later replaces word 4, and DelayPointers replaces
// words 9, 11, 13, 15, 17 and 18, so the order of the entries is fixed by those offsets.
constexpr SLONG kModulationFirstArea[19] = {0, 0x7FFFFF, 0, 0x7FFFFF, 512, 0x400000, 512, 0, 512, 256,
                                            0, 48,       0, 336,      0,   48,       0,   0, 0};
// The same nine words that open kModulationFirstArea; the delay words from Y:P+9 on are left out.
constexpr SLONG kTremoloFirstArea[9] = {0, 0x7FFFFF, 0, 0x7FFFFF, 512, 0x400000, 512, 0, 512};
// From word 9 on the layout differs from the delay programs: words 9 and 10 belong to
// DistortionGains, and 11 and 12 to PhaserFilters. DelayPointers writes 9 and 11 with another
// meaning, so offsets can't be shared between the routines without checking both tables.
constexpr SLONG kPhaserFirstArea[19] = {0,  0x7FFFFF, 0, 0x7FFFFF, 512, 0x400000, 512, 0, 512, 0x100000,
                                        0x7FFFFF, 16, 16, 0,        0,   0,        0,   0, 0};
// Entry n lands in Y:Q+(5 + n). The table therefore starts with LFO shape 0 selected (Q+5), phase
// split 1 selected (Q+12), depth 0 (Q+13) and the voices of MultiVoice step 0 (Q+14 to Q+17).
constexpr SLONG kModulationShapes[19] = {0x7FFFFF, 0, 0, 0, 0, 0, 0, 0x7FFFFF, 0, 0x7FFFFF,
                                         0,        0x7FFFFF, 0, 0, 0x7FFFFF, 0, 5931584, 5931584, 0};
// Covers Y:Q+5 to Y:Q+11. Entry 5 puts Y:Q+10, the word ManualLFO writes, at full scale.
constexpr SLONG kTremoloShapes[7] = {0x7FFFFF, 0, 0, 0, 0, 0x7FFFFF, 0};
// Also placed from Y:Q+5 on. Entry 3 selects LFO shape 3 (Q+8), entries 8 and 9 start depth and
// offset at 0 (Q+13, Q+14), and entry 12 is the regeneration word (Q+17).
constexpr SLONG kPhaserShapes[19] = {0, 0, 0, 0x7FFFFF, 0, 0, 0, 0x7FFFFF, 0, 0, 0x7D8000, 0, 0x400000, 0, 0, 0, 0, 0, 0};
// The LFO and pan oscillators' start words, written to Y and X: Q+0, Q+1 and Q+2, Q+3.
constexpr SLONG kOscillators[4] = {0x200000, 2048, 0x200000, 512};

// The step is used as an index without a check, so the caller has to deliver 1 to 20. Example: the
// chorus sub-type with step 14 reads mRates[13], 0.9 Hz.
float Rate(ULONG subType, int step)
{
    // The tremolo's rate slot is fixed and carries no sub-type: its LFO runs at the fallback rate by design, which
    // is no fault to report at every load.
    if (subType == IFX_SUB_NULL)
    {
        return kFallbackRate;
    }
    for (const sRateRow& row : kRates)
    {
        if (row.mSubType == subType)
        {
            return row.mRates[step - 1];
        }
    }
    // Unlike the null sub-type above, an unknown one is reported, but the caller still gets a
    // usable rate and goes on to write its words.
    LOG_ERROR("no Speed type selected 0x%X", static_cast<unsigned>(subType));
    return kFallbackRate;
}

// Holds no data of its own: settings are read from the unit and results go to the driver or back
// to the unit, so one shared instance can serve any number of units. In each handler ConsumeAll
// comes before the Valid test, so it also runs when the values are rejected and nothing is
// written. A handler must read all the values it needs before that call.
class cModulationConversions : public cFXEffectConversions
{
public:
    // Sets the state that the parameter handlers later modify word by word. A routine other than 4
    // or 6 gets the phaser tables, so a new routine needs its own branch in both choices below.
    void Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG routine) const override
    {
        driver.WriteStandardPointerTable();
        if (routine == kModulationRoutine)
        {
            WriteFXRunY(driver, FX_AREA_P, 0, kModulationFirstArea);
        }
        else if (routine == kTremoloRoutine)
        {
            WriteFXRunY(driver, FX_AREA_P, 0, kTremoloFirstArea);
        }
        else
        {
            WriteFXRunY(driver, FX_AREA_P, 0, kPhaserFirstArea);
        }
        // Pair 0 fills Q+0 and Q+1 for the LFO, pair 1 fills Q+2 and Q+3 for the pan, with the
        // same values in Y and X. LFOSpeed and Pan later replace just the Y words Q+1 and Q+3.
        for (ULONG pair = 0; pair < 2; ++pair)
        {
            driver.WriteY(FX_AREA_Q, 2 * pair, kOscillators[2 * pair]);
            driver.WriteY(FX_AREA_Q, 2 * pair + 1, kOscillators[2 * pair + 1]);
            driver.WriteX(FX_AREA_Q, 2 * pair, kOscillators[2 * pair]);
            driver.WriteX(FX_AREA_Q, 2 * pair + 1, kOscillators[2 * pair + 1]);
        }
        // The pan depth word, which holds this start value until Pan computes one.
        driver.WriteY(FX_AREA_Q, 4, 0x10000);
        if (routine == kModulationRoutine)
        {
            // The run starts at 5 because words 0 to 4 were written just above; a table moved down
            // would overwrite the oscillators.
            WriteFXRunY(driver, FX_AREA_Q, 5, kModulationShapes);
        }
        else if (routine == kTremoloRoutine)
        {
            WriteFXRunY(driver, FX_AREA_Q, 5, kTremoloShapes);
        }
        else
        {
            WriteFXRunY(driver, FX_AREA_Q, 5, kPhaserShapes);
        }
    }

    // Parameters whose values meet in the same words share one handler, which reads the whole
    // group again from the unit. The argument therefore serves only to choose the handler and, in
    // the default case, to consume the parameter.
    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        const ULONG type = parameter.mParameterType;
        switch (type)
        {
        case IFX_PARAM_MOD_LFO_SPEED:
            LFOSpeed(unit, driver);
            return;
        // The type is passed on because the two selectors are different parameters that drive the
        // same words.
        case IFX_PARAM_MOD_LFO_SELECT:
        case IFX_PARAM_PHASER_LFO_SELECT:
            LFOSelector(unit, driver, type);
            return;
        case IFX_PARAM_MOD_LFO_PHASE:
            LFOPhaseSplit(unit, driver);
            return;
        case IFX_PARAM_MOD_PAN_SPEED:
        case IFX_PARAM_MOD_PAN_DEPTH:
            Pan(unit, driver);
            return;
        case IFX_PARAM_MOD_MULTI_VOICE:
            MultiVoice(unit, driver);
            return;
        // Depth, pre-delay and width are added together in the delay words, so a change to one
        // means computing them all again.
        case IFX_PARAM_MOD_DEPTH:
        case IFX_PARAM_MOD_PREDELAY:
        case IFX_PARAM_MOD_WIDTH:
            DelayPointers(unit, driver);
            return;
        case IFX_PARAM_MOD_REGEN:
            Regeneration(unit, driver);
            return;
        case IFX_PARAM_MOD_MODE:
        case IFX_PARAM_MOD_TYPE:
            ModeType(unit, driver);
            return;
        case IFX_PARAM_MOD_MANUAL_LFO:
            ManualLFO(unit, driver);
            return;
        case IFX_PARAM_PHASER_FILTERS:
            PhaserFilters(unit, driver);
            return;
        case IFX_PARAM_PHASER_DEPTH:
        case IFX_PARAM_PHASER_OFFSET:
            PhaserDepthAndOffset(unit, driver);
            return;
        case IFX_PARAM_PHASER_DISTORT_GAIN:
            DistortionGains(unit, driver);
            return;
        // No handler runs here, so the parameter has to be consumed directly.
        default:
            LOG_ERROR("no std mod params handled: param type 0x%X", static_cast<unsigned>(type));
            unit.ConsumeParameter(type, parameter.mParameterSubType);
            return;
        }
    }

private:
    // One rate feeds two forms of the LFO, the rotation word in Y:Q+1 and the ramp increment in
    // Y:P+4. They have to be written together, or shapes built on one would run at a different
    // speed from shapes built on the other.
    static void LFOSpeed(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const ULONG subType = unit.GetParameterSubType(IFX_PARAM_MOD_LFO_SPEED);
        const int step = values.StepIn(IFX_PARAM_MOD_LFO_SPEED, subType, 1, kRows);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        const double rate = Rate(subType, step);
        driver.WriteY(FX_AREA_Q, 1, RotationWord(rate));
        driver.WriteY(FX_AREA_P, 4, RampIncrement(rate));
    }

    // Shapes 0 to 4 map to Y:Q+5 to Y:Q+9. Step 3, for example, clears all five and then sets
    // Y:Q+8. The neighbouring Y:Q+10 is outside the switch and belongs to ManualLFO.
    static void LFOSelector(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG type)
    {
        cFXValues values(unit);
        const int step = values.Step(type);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        if (!WriteSelectedWord(driver, 5, 5, step))
        {
            LOG_ERROR("not a LFO selectable type 0x%X", static_cast<unsigned>(step));
        }
    }

    // A two-way switch on Y:Q+11 and Y:Q+12, made the same way as the shape selection.
    static void LFOPhaseSplit(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int step = values.Step(IFX_PARAM_MOD_LFO_PHASE);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        if (!WriteSelectedWord(driver, 11, 2, step))
        {
            LOG_ERROR("LFO phase split mode not selectable type 0x%X", static_cast<unsigned>(step));
        }
    }

    // A switch of count Y:Q words from first: all cleared, then the step's one at unity; false (all left clear)
    // for a step beyond them.
    static bool WriteSelectedWord(cFXManagerDriver& driver, ULONG first, int count, int step)
    {
        // Clearing comes first so that two words of the switch never stand at unity together while
        // it changes.
        for (int i = 0; i < count; ++i)
        {
            driver.WriteY(FX_AREA_Q, first + static_cast<ULONG>(i), 0);
        }
        if (step < 0 || step >= count)
        {
            return false;
        }
        driver.WriteY(FX_AREA_Q, first + static_cast<ULONG>(step), cFXManagerDriver::kUnityWord);
        return true;
    }

    // Turns the position into a squared curve that falls from full scale at 0 to zero at 256.
    // Position 128 gives x = 0.5, and 0.25 * 8388607 truncates to 2097151.
    static void ManualLFO(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const UWORD position = values.Raw(IFX_PARAM_MOD_MANUAL_LFO);
        values.ConsumeAll();
        if (values.Valid())
        {
            const double x = 1 - position / 256.0;
            driver.WriteY(FX_AREA_Q, 10, static_cast<SLONG>(std::trunc(x * x * 8388607)));
        }
    }

    // Writes four voice levels to Y:Q+14 to Y:Q+17: step 0 has two at full scale and two silent,
    // step 1 has all four at 0x600000, three quarters of full scale. Another step returns before
    // the loop, so the earlier levels stay, whereas WriteSelectedWord would leave its words clear.
    static void MultiVoice(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        static const SLONG kVoices[2][4] = {{0x7FFFFF, 0, 0x7FFFFF, 0}, {0x600000, 0x600000, 0x600000, 0x600000}};
        cFXValues values(unit);
        const int step = values.Step(IFX_PARAM_MOD_MULTI_VOICE);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        if (step != 0 && step != 1)
        {
            LOG_ERROR("not a voice mode type 0x%X", static_cast<unsigned>(step));
            return;
        }
        for (ULONG voice = 0; voice < 4; ++voice)
        {
            driver.WriteY(FX_AREA_Q, 14 + voice, kVoices[step][voice]);
        }
    }

    // "Mod Mode" sets the mode words; "Mod Type", where the program has it, is read and consumed but not used.
    static void ModeType(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int mode = values.Step(IFX_PARAM_MOD_MODE);
        if (values.Has(IFX_PARAM_MOD_TYPE))
        {
            // Read for its effect on values alone, so that the ConsumeAll below covers this
            // parameter too.
            values.Raw(IFX_PARAM_MOD_TYPE);
        }
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        const SLONG unity = cFXManagerDriver::kUnityWord;
        // Modes 1 and 2 clear Y:Q+20, which is also the word Regeneration writes for the delay
        // programs, so the handler that ran last decides its value. Mode 0 leaves Y:Q+20 and
        // Y:Q+22 as they were, and mode 1 leaves Y:Q+22. The value 5931641 is about 0.707 of full
        // scale.
        switch (mode)
        {
        case 0:
            driver.WriteY(FX_AREA_Q, 18, unity);
            driver.WriteY(FX_AREA_Q, 19, 0);
            driver.WriteY(FX_AREA_Q, 21, 5931641);
            return;
        case 1:
            driver.WriteY(FX_AREA_Q, 18, 0);
            driver.WriteY(FX_AREA_Q, 19, unity);
            driver.WriteY(FX_AREA_Q, 20, 0);
            driver.WriteY(FX_AREA_Q, 21, unity);
            return;
        case 2:
            driver.WriteY(FX_AREA_Q, 18, 0);
            driver.WriteY(FX_AREA_Q, 19, unity);
            driver.WriteY(FX_AREA_Q, 20, 0);
            driver.WriteY(FX_AREA_Q, 21, 5931641);
            driver.WriteY(FX_AREA_Q, 22, 5931641);
            return;
        default:
            LOG_ERROR("not a mod mode type 0x%X", static_cast<unsigned>(mode));
            return;
        }
    }

    // All sub-types share one gain table, but the target depends on the program: Y:Q+17 for the
    // phaser, Y:Q+20 otherwise. In the delay programs Y:Q+17 is a voice level, so the choice must
    // not be dropped.
    static void Regeneration(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const ULONG subType = unit.GetParameterSubType(IFX_PARAM_MOD_REGEN);
        const int step = values.StepIn(IFX_PARAM_MOD_REGEN, subType, 1, kRows);
        values.ConsumeAll();
        if (values.Valid())
        {
            driver.WriteY(FX_AREA_Q, subType == IFX_SUB_PHASER_REGEN ? 17 : 20, GainWord(kRegeneration[step - 1]));
        }
    }

    // Speed and depth are read together, and a change to either one writes both words.
    static void Pan(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int step = values.StepIn(IFX_PARAM_MOD_PAN_SPEED, 1, kRows);
        const GAIN depth = FXGainOfRaw(values.Raw(IFX_PARAM_MOD_PAN_DEPTH));
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        driver.WriteY(FX_AREA_Q, 3, RotationWord(kPanRates[step - 1]));
        // The word is the complement of a gain: the smaller the gain word of the negated depth,
        // the larger Y:Q+4 becomes.
        driver.WriteY(FX_AREA_Q, 4, cFXManagerDriver::kUnityWord - GainWord(static_cast<GAIN>(-depth)));
    }

    // The flanger's pre-delays also set its two shelving bands.
    static void FlangerBands(cFXManagerNetObject& unit, int step)
    {
        // These tables have three entries and are indexed unchecked, so the step has to be 1 to 3;
        // DelayPointers tests that before calling. Step 2, for example, gives both bands gain
        // 0x7600 and puts band 0 at 26007.
        static const UWORD kLowGains[3] = {0x7600, 0x7600, 0x8000};
        static const UWORD kLowFrequencies[3] = {42798, 26007, 32098};
        static const UWORD kHighGains[3] = {0x8000, 0x7600, 0x8000};
        unit.SetPEQType(0, 1);
        unit.SetPEQGain(0, kLowGains[step - 1]);
        unit.SetPEQFreq(0, kLowFrequencies[step - 1]);
        unit.SetPEQType(1, 2);
        unit.SetPEQFreq(1, 47406);
        unit.SetPEQGain(1, kHighGains[step - 1]);
    }

    // Looks up a depth and a pre-delay, turns the width into an offset, and combines the three
    // into the delay words. Each of the three has its own sub-type, which picks its table or rule
    // separately from the others.
    static void DelayPointers(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const ULONG depthSubType = unit.GetParameterSubType(IFX_PARAM_MOD_DEPTH);
        const ULONG predelaySubType = unit.GetParameterSubType(IFX_PARAM_MOD_PREDELAY);
        const ULONG widthSubType = unit.GetParameterSubType(IFX_PARAM_MOD_WIDTH);
        const int depthStep = values.StepIn(IFX_PARAM_MOD_DEPTH, depthSubType, 1, kRows);
        const int predelayStep = values.StepIn(IFX_PARAM_MOD_PREDELAY, predelaySubType, 1, kRows);
        // Width alone accepts step 0, since it is used in a calculation and not as a table index.
        const int width = values.StepIn(IFX_PARAM_MOD_WIDTH, widthSubType, 0, kRows);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }

        // These values stay in force when no row matches: the error is logged and the words are
        // still written, with the depth of flanger step 1.
        SLONG depth = 14;
        SLONG half = 7;
        bool found = false;
        for (const sDepthRow& row : kDepths)
        {
            if (row.mSubType == depthSubType)
            {
                depth = row.mDepths[depthStep - 1];
                // Shifting rounds an odd depth down, so 33 gives 16.
                half = depth >> 1;
                found = true;
            }
        }
        if (!found)
        {
            LOG_ERROR("no depth type selected 0x%X", static_cast<unsigned>(depthSubType));
        }
        driver.WriteY(FX_AREA_Q, 13, depth);

        // The width counts milliseconds at 48 kHz: 10 gives 480 samples. The branches below
        // replace widths 0 and 1 by sub-type, so chorus width 1 gives 480 while width 2 gives 96.
        // A sub-type not named there keeps x.
        const SLONG x = static_cast<SLONG>(std::trunc(width * 0.001 * 48000));
        SLONG offset = x;
        if (widthSubType == IFX_SUB_CHORUS_WIDTH)
        {
            offset = width == 0 ? 0 : (width == 1 ? 480 : x);
        }
        else if (widthSubType == IFX_SUB_DOUBLER_WIDTH)
        {
            offset = width == 0 ? 144 : (width == 1 ? 480 : x);
        }
        else if (widthSubType == IFX_SUB_FLANGER_WIDTH)
        {
            offset = width == 0 ? 0 : (width == 1 ? 33 : x);
        }

        // Defaults for the switch below. The flanger, chorus and doubler change only the pre-delay
        // and keep both spacings; the symphonic case replaces all three. An unknown sub-type is
        // logged and uses them as they stand.
        SLONG predelay = 480;
        SLONG firstSpacing = 480;
        SLONG secondSpacing = 520;
        switch (predelaySubType)
        {
        case IFX_SUB_FLANGER_PREDELAY:
        {
            static const SLONG kFlangerPredelays[3] = {12, 8, 7};
            // StepIn was asked for 1 to 20, but the flanger has just three pre-delays, so the
            // narrower range is tested here. Other steps get 19 and leave the PEQ bands alone.
            if (predelayStep >= 1 && predelayStep <= 3)
            {
                predelay = kFlangerPredelays[predelayStep - 1];
                FlangerBands(unit, predelayStep);
            }
            else
            {
                LOG_ERROR("no flanger predelay defined for Param = %d", predelayStep);
                predelay = 19;
            }
            break;
        }
        case IFX_SUB_CHORUS_PREDELAY:
            predelay = 384;
            break;
        case IFX_SUB_DOUBLER_PREDELAY:
            predelay = kDoublerPredelays[predelayStep - 1];
            break;
        case IFX_SUB_SYMPHONIC_PREDELAY:
            predelay = 72;
            firstSpacing = 48;
            secondSpacing = 72;
            break;
        default:
            LOG_ERROR("no pre delay type selected 0x%X", static_cast<unsigned>(predelaySubType));
            break;
        }
        // Example: chorus with depth step 8 (240, half 120) and width 1 (offset 480) has pre-delay
        // 384. Words 9 and 13 become 384 and 864, and words 17 and 18, which add the half depth,
        // become 504 and 984. Words 11 and 15 take the spacings 480 and 520.
        driver.WriteY(FX_AREA_P, 9, predelay);
        driver.WriteY(FX_AREA_P, 11, firstSpacing);
        driver.WriteY(FX_AREA_P, 17, predelay + half);
        driver.WriteY(FX_AREA_P, 13, predelay + offset);
        driver.WriteY(FX_AREA_P, 15, secondSpacing);
        driver.WriteY(FX_AREA_P, 18, predelay + offset + half);
    }

    // Each count n becomes the odd number 2n - 1: counts 4 and 6 are written as 7 and 11. The two
    // sub-types are read together, so a change to one writes both words.
    static void PhaserFilters(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int first = values.Step(IFX_PARAM_PHASER_FILTERS, IFX_SUB_PHASER_FILTERS_A);
        const int second = values.Step(IFX_PARAM_PHASER_FILTERS, IFX_SUB_PHASER_FILTERS_B);
        values.ConsumeAll();
        if (values.Valid())
        {
            driver.WriteY(FX_AREA_P, 11, 2 * first - 1);
            driver.WriteY(FX_AREA_P, 12, 2 * second - 1);
        }
    }

    // Depth c and offset b share a budget: when 2|b| + c passes 512, b moves toward 0 by a quarter of the excess
    // and c gives up half of it.
    static void PhaserDepthAndOffset(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        double depth = values.Step(IFX_PARAM_PHASER_DEPTH);
        // The stored offset is centred on 256: 256 means no offset, smaller values are positive
        // and larger ones negative.
        double offset = 256 - values.Step(IFX_PARAM_PHASER_OFFSET);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        const double total = 2 * std::fabs(offset) + depth;
        if (total > 512)
        {
            // Example: depth 256 and stored offset 56 give b = 200 and a total of 656. The excess
            // is 144, so b drops by 36 to 164 and c by 72 to 184, and 2 * 164 + 184 is 512 again.
            const double shift = (total - 512) / 4;
            offset += offset > 0 ? -shift : shift;
            depth -= std::trunc((total - 512) / 2);
        }
        // The offset is scaled by twice the factor of the depth, matching its double weight in the
        // budget above.
        driver.WriteY(FX_AREA_Q, 13, static_cast<SLONG>(std::trunc(depth * 16384)));
        driver.WriteY(FX_AREA_Q, 14, static_cast<SLONG>(std::trunc(offset * 32768)));
    }

    // The gains for the positive and the negative sub-type go to Y:P+9 and Y:P+10, both rewritten
    // when either changes.
    static void DistortionGains(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const GAIN positive = FXGainOfRaw(values.Raw(IFX_PARAM_PHASER_DISTORT_GAIN, IFX_SUB_PHASER_POSITIVE));
        const GAIN negative = FXGainOfRaw(values.Raw(IFX_PARAM_PHASER_DISTORT_GAIN, IFX_SUB_PHASER_NEGATIVE));
        values.ConsumeAll();
        if (values.Valid())
        {
            driver.WriteY(FX_AREA_P, 9, GainWord(positive));
            driver.WriteY(FX_AREA_P, 10, GainWord(negative));
        }
    }
};
} // namespace

const cFXEffectConversions& FXModulationConversions()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // but share the one object.
    static const cModulationConversions conversions;
    return conversions;
}
