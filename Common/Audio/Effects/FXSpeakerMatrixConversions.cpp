// "SpkrMatrix" (program 17, routine 11): a speaker processor with an input type, a set of matrix coefficients,
// per-output delays and mutes, and a three-way crossover (full-range high-pass on PEQ bands 0-3, sub high-pass on
// bands 4-5, sub low-pass on bands 6-7).

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
// Equate number whose value is the base address for the last pointer table word; Initialise adds
// four words per unit to it.
constexpr UWORD kOutputTableEquate = 97;
constexpr UWORD kFlatGain = 0x8000;
constexpr UWORD kFlatQ = 181;
constexpr ULONG kFlatType = FX_BIQUAD_FLAT;
constexpr UWORD kHighPassOffFrequency = 16791; // 50 Hz
constexpr UWORD kLowPassOffFrequency = 52014;  // 10 kHz
constexpr UWORD kAllOffFrequency = 36707;      // 1 kHz
// The two limits are tested differently: a high-pass exactly at this value is off, while a
// low-pass exactly at kHighestLowPass is still on.
constexpr UWORD kLowestHighPass = 0x2253;
constexpr UWORD kHighestLowPass = 0xDD2D;
constexpr int kSlopes = 6;

// One row per coefficient step, written to Q+0 to Q+14. Words above 0x7FFFFF are negative 24-bit
// fractions: 0xEF65FE is -1088002, about -0.13. Taken in threes, row 0 is a unit diagonal in its
// first three groups, row 1 fills four groups and row 2 fills five. The filled part of each row
// reads the same backwards, so an edited word needs the same edit in its mirror position.
constexpr SLONG kCoefficients[3][15] = {
    {0x7FFFFF, 0, 0, 0, 0x7FFFFF, 0, 0, 0, 0x7FFFFF, 0, 0, 0, 0, 0, 0},
    {0x771412, static_cast<SLONG>(0xEF65FEu), 0x06BEE0, 0x2A6B51, 0x58F909, static_cast<SLONG>(0xED119Du),
     static_cast<SLONG>(0xED119Du), 0x58F909, 0x2A6B51, 0x06BEE0, static_cast<SLONG>(0xEF65FEu), 0x771412, 0, 0, 0},
    {0x6B9C0F, static_cast<SLONG>(0xEC5048u), 0x07212D, 0x43E426, 0x2EB1C4, static_cast<SLONG>(0xF4985Fu),
     static_cast<SLONG>(0xFC6DC6u), 0x6A0C4A, static_cast<SLONG>(0xFC6DC6u), static_cast<SLONG>(0xF4985Fu), 0x2EB1C4,
     0x43E426, 0x07212D, static_cast<SLONG>(0xEC5048u), 0x6B9C0F},
};
constexpr SLONG kInputWords[3] = {0, 0x222222, 0x111111};
// Start values of P+0 to P+6. P+0 is the input word, which InputType replaces with an entry of
// kInputWords.
constexpr SLONG kFirstArea[7] = {0, 0x7147AE, static_cast<SLONG>(0xF147AEu), 0x39BDA5, 0x39BDA5,
                                 static_cast<SLONG>(0xF147AEu), 0x7147AE};

// A slope's two sections: type and Q of each; a type of 9 is a flat section (not at the crossover frequency).
struct sSection
{
    ULONG mType;
    UWORD mQ;
};
struct sSlope
{
    sSection mFirst;
    sSection mSecond;
};
constexpr sSection kFlat{kFlatType, kFlatQ};
// Indexed by slope step. Steps 0 and 1 use one section and leave the second flat; steps 2 to 5 use
// both. The low-pass table has the same Q values row by row, with type 11 in place of 10 and 12 in
// place of 8, so the two tables should be edited together.
constexpr sSlope kHighPassSlopes[kSlopes] = {
    {{10, kFlatQ}, kFlat}, {{8, 181}, kFlat}, {{10, kFlatQ}, {8, 256}},
    {{8, 138}, {8, 334}},  {{10, kFlatQ}, {10, kFlatQ}}, {{8, 181}, {8, 181}},
};
constexpr sSlope kLowPassSlopes[kSlopes] = {
    {{11, kFlatQ}, kFlat}, {{12, 181}, kFlat}, {{11, kFlatQ}, {12, 256}},
    {{12, 138}, {12, 334}}, {{11, kFlatQ}, {11, kFlatQ}}, {{12, 181}, {12, 181}},
};

// A crossover group: its slope and frequency parameters, its two sections' bands, the bands it keeps flat, the
// frequency of its off set and whether it is a low-pass.
struct sGroup
{
    ULONG mSlopeType;
    ULONG mFrequencyType;
    UBYTE mFirstBand;
    UBYTE mFlatBands; // bands after the two sections that stay flat
    UWORD mOffFrequency;
    bool mLowPass;
};
// The three groups own bands 0-3, 4-5 and 6-7 without overlap, so one can be rebuilt without
// disturbing the others. Together they cover the eight bands that AllOff resets.
constexpr sGroup kFullRangeHighPass{IFX_PARAM_SPEAKER_MATRIX_XOVER_LR_HIGH, IFX_PARAM_SPEAKER_MATRIX_HPF_FREQ_LR, 0, 2,
                                    kHighPassOffFrequency, false};
constexpr sGroup kSubHighPass{IFX_PARAM_SPEAKER_MATRIX_XOVER_SUB_HIGH, IFX_PARAM_SPEAKER_MATRIX_HPF_FREQ_SUB, 4, 0,
                              kHighPassOffFrequency, false};
constexpr sGroup kSubLowPass{IFX_PARAM_SPEAKER_MATRIX_XOVER_SUB_LOW, IFX_PARAM_SPEAKER_MATRIX_LPF_FREQ, 6, 0,
                             kLowPassOffFrequency, true};

// Sets all four values of a band each time, so no type or Q from an earlier slope remains when a
// section turns flat or changes its slope.
void SetBand(cFXManagerNetObject& unit, UBYTE band, UWORD frequency, const sSection& section)
{
    unit.SetPEQGain(band, kFlatGain);
    unit.SetPEQFreq(band, frequency);
    unit.SetPEQQ(band, section.mQ);
    unit.SetPEQType(band, section.mType);
}

// Flattens the bands of all three groups at 1 kHz. A single group that is off by its own frequency
// uses its mOffFrequency instead.
void AllOff(cFXManagerNetObject& unit)
{
    for (UBYTE band = 0; band < 8; ++band)
    {
        SetBand(unit, band, kAllOffFrequency, kFlat);
    }
}

void NotSelectable(int step)
{
    LOG_ERROR("Xover not selectable type 0x%X", static_cast<unsigned>(step));
}

// Stateless: handlers read the unit's current values through cFXValues. Input, coefficients,
// delays and mutes end as words written through the driver, while the crossover acts on the unit's
// PEQ bands.
class cSpeakerMatrixConversions : public cFXEffectConversions
{
public:
    void Initialise(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG) const override
    {
        driver.WriteX(FX_AREA_Z, 0, 1);
        driver.WriteX(FX_AREA_PT, 0, driver.GetSlotParity());
        driver.WriteX(FX_AREA_PT, 1, static_cast<SLONG>(driver.Address(FX_AREA_T)));
        const eFXArea buffers[] = {FX_AREA_M1, FX_AREA_M2, FX_AREA_M3, FX_AREA_M4, FX_AREA_M5};
        ULONG word = 2;
        // Fills PT+2 to PT+6, so the fixed offsets 7 and 8 below follow directly. Another buffer
        // in the list would run into them.
        for (eFXArea buffer : buffers)
        {
            driver.WriteX(FX_AREA_PT, word++, static_cast<SLONG>(driver.Address(buffer)));
        }
        driver.WriteX(FX_AREA_PT, 7, 0);
        driver.WriteX(FX_AREA_PT, 8, 0);
        // Each unit gets its own block of four words by its number modulo 4: unit 6 adds 4 * 2 = 8
        // to the equate's value.
        driver.WriteX(FX_AREA_PT, 8,
                      static_cast<SLONG>(cMardoDSPs::GetEquateValue(kOutputTableEquate) + 4u * (driver.GetUnitNumber() % 4)));
        WriteFXRunY(driver, FX_AREA_P, 0, kFirstArea);
        // These are the eight channel delay words, so the channels start without an offset.
        for (UWORD offset = 7; offset <= 14; ++offset)
        {
            driver.WriteY(FX_AREA_P, offset, 0);
        }
        // Covers the 15 coefficients (Q+0 to Q+14) and the eight mute words (Q+15 to Q+22). A mute
        // word of 0 means muted, so each channel stays silent until its mute parameter and a
        // coefficient set have been written.
        for (UWORD offset = 0; offset <= 22; ++offset)
        {
            driver.WriteY(FX_AREA_Q, offset, 0);
        }
        AllOff(unit);
    }

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        const ULONG subType = parameter.mParameterSubType;
        switch (parameter.mParameterType)
        {
        case IFX_PARAM_SPEAKER_MATRIX_INPUT:
            InputType(unit, driver);
            return;
        case IFX_PARAM_SPEAKER_MATRIX_COEFFICIENTS:
            CoefficientType(unit, driver);
            return;
        // Frequency and slope share one handler because the sections of a group need both,
        // whichever of them changed.
        case IFX_PARAM_SPEAKER_MATRIX_HPF_FREQ_LR:
        case IFX_PARAM_SPEAKER_MATRIX_XOVER_LR_HIGH:
            Crossover(unit, kFullRangeHighPass);
            return;
        case IFX_PARAM_SPEAKER_MATRIX_HPF_FREQ_SUB:
        case IFX_PARAM_SPEAKER_MATRIX_XOVER_SUB_HIGH:
            Crossover(unit, kSubHighPass);
            return;
        case IFX_PARAM_SPEAKER_MATRIX_LPF_FREQ:
        case IFX_PARAM_SPEAKER_MATRIX_XOVER_SUB_LOW:
            Crossover(unit, kSubLowPass);
            return;
        case IFX_PARAM_SPEAKER_MATRIX_DELAY:
            DelayOffset(unit, driver, subType);
            return;
        case IFX_PARAM_SPEAKER_MATRIX_MUTES:
            ChannelMute(unit, driver, subType);
            return;
        case IFX_PARAM_SPEAKER_MATRIX_XOVER:
            CrossoverSwitch(unit);
            return;
        default:
            LOG_ERROR("no spkr matrix params handled: param type 0x%X", static_cast<unsigned>(parameter.mParameterType));
            unit.ConsumeParameter(parameter.mParameterType, subType);
            return;
        }
    }

private:
    static void InputType(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int step = values.Step(IFX_PARAM_SPEAKER_MATRIX_INPUT);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // Guards the index into the three-entry table. A step outside it is logged and the
        // previous input word stays in force.
        if (step < 0 || step > 2)
        {
            LOG_ERROR("Spkr Input Type not selectable type 0x%X", static_cast<unsigned>(step));
            return;
        }
        driver.WriteY(FX_AREA_P, 0, kInputWords[step]);
    }

    static void CoefficientType(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int step = values.Step(IFX_PARAM_SPEAKER_MATRIX_COEFFICIENTS);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        if (step < 0 || step > 2)
        {
            LOG_ERROR("Spkr Matrix Coef Type not selectable type 0x%X", static_cast<unsigned>(step));
            return;
        }
        // Replaces all 15 words, including the zeros, so nothing of a fuller set stays behind when
        // a smaller one is chosen.
        WriteFXRunY(driver, FX_AREA_Q, 0, kCoefficients[step]);
    }

    static void DelayOffset(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG subType)
    {
        cFXValues values(unit);
        // The stored value goes to the DSP unscaled, unlike the step values used elsewhere.
        const UWORD delay = values.Raw(IFX_PARAM_SPEAKER_MATRIX_DELAY, subType);
        values.ConsumeAll();
        // Checked after the value has been consumed, so an unknown channel is logged once its
        // value is taken. The check also keeps the offset below within the delay words.
        if (subType < IFX_SUB_SPEAKER_MATRIX_CH1_DELAY || subType > IFX_SUB_SPEAKER_MATRIX_CH8_DELAY)
        {
            LOG_ERROR("DelayChannel Type not selectable type 0x%X", static_cast<unsigned>(subType));
            return;
        }
        if (values.Valid())
        {
            // Channel 1 goes to P+7 and channel 8 to P+14, which needs the eight sub-type
            // identifiers to be consecutive.
            driver.WriteY(FX_AREA_P, 7 + (subType - IFX_SUB_SPEAKER_MATRIX_CH1_DELAY), delay);
        }
    }

    static void ChannelMute(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG subType)
    {
        cFXValues values(unit);
        const bool muted = values.Step(IFX_PARAM_SPEAKER_MATRIX_MUTES, subType) != 0;
        values.ConsumeAll();
        if (subType < IFX_SUB_SPEAKER_MATRIX_CH1_MUTE || subType > IFX_SUB_SPEAKER_MATRIX_CH8_MUTE)
        {
            LOG_ERROR("MuteChannel Type not selectable type 0x%X", static_cast<unsigned>(subType));
            return;
        }
        if (values.Valid())
        {
            // Channel 1 goes to Q+15 and channel 8 to Q+22, directly behind the coefficients. The
            // word is a gain, hence 0 for muted and unity for open.
            driver.WriteY(FX_AREA_Q, 15 + (subType - IFX_SUB_SPEAKER_MATRIX_CH1_MUTE),
                          muted ? 0 : cFXManagerDriver::kUnityWord);
        }
    }

    // One crossover group from its slope type and frequency; off below (or above) its frequency range.
    static void Crossover(cFXManagerNetObject& unit, const sGroup& group)
    {
        cFXValues values(unit);
        const int slope = values.Step(group.mSlopeType);
        const UWORD frequency = values.Raw(group.mFrequencyType);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // Must precede the table lookup below, which uses the slope as an index. The bands keep
        // their settings when the slope is rejected.
        if (slope < 0 || slope >= kSlopes)
        {
            NotSelectable(slope);
            return;
        }
        const bool off = group.mLowPass ? frequency > kHighestLowPass : frequency <= kLowestHighPass;
        const sSlope& row = (group.mLowPass ? kLowPassSlopes : kHighPassSlopes)[slope];
        const UBYTE first = group.mFirstBand;
        if (off)
        {
            // Clears the two sections and the group's spare bands alike: 0 to 3 for the full-range
            // high-pass, 4 and 5 for the sub high-pass, 6 and 7 for the sub low-pass.
            for (UBYTE band = first; band < first + 2 + group.mFlatBands; ++band)
            {
                SetBand(unit, band, group.mOffFrequency, kFlat);
            }
            return;
        }
        SetBand(unit, first, frequency, row.mFirst);
        const bool secondFlat = row.mSecond.mType == kFlatType;
        // A flat second section is parked at the group's off frequency; an active one shares the
        // crossover frequency with the first. Full-range slope 1 thus puts type 8 on band 0 at the
        // chosen frequency and leaves band 1 flat at 50 Hz, while slope 3 places both bands at the
        // chosen frequency.
        SetBand(unit, static_cast<UBYTE>(first + 1), secondFlat ? group.mOffFrequency : frequency, row.mSecond);
        for (UBYTE band = static_cast<UBYTE>(first + 2); band < first + 2 + group.mFlatBands; ++band)
        {
            SetBand(unit, band, group.mOffFrequency, kFlat);
        }
    }

    static void CrossoverSwitch(cFXManagerNetObject& unit)
    {
        cFXValues values(unit);
        const int step = values.Step(IFX_PARAM_SPEAKER_MATRIX_XOVER);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        if (step == 0)
        {
            AllOff(unit);
        }
        else if (step == 1)
        {
            // Switching on rebuilds the bands from the stored slopes and frequencies, since AllOff
            // has overwritten them. Each call reads and checks its own values, so a group with an
            // invalid value is skipped and the other two are still set.
            Crossover(unit, kFullRangeHighPass);
            Crossover(unit, kSubHighPass);
            Crossover(unit, kSubLowPass);
        }
        else
        {
            NotSelectable(step);
        }
    }
};
} // namespace

// The instance is shared by all callers, which works because it keeps no data of its own; anything
// specific to a unit comes in through the arguments.
const cFXEffectConversions& FXSpeakerMatrixConversions()
{
    static const cSpeakerMatrixConversions conversions;
    return conversions;
}
