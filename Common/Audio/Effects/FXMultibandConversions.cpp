// "MultiBC Four" (program 29) and "MultiBCThree" (program 30), routines 23 and 24: the signal split into four or
// three bands by crossovers built from the unit's 12-band PEQ, each band compressed with its own record of 21
// words in area K (word w of band b at Y:K + 21 b + w). The three-band program uses bands 0, 1 and 3.

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/LogRoutines.h"

#include <cmath>
#include <vector>

using namespace FXConversion;

namespace
{
constexpr UBYTE kFourBands[] = {0, 1, 2, 3};
// Band 2 is skipped, not renumbered: the top band keeps number 3, and with it its record, sub-type
// and listen code.
constexpr UBYTE kThreeBands[] = {0, 1, 3};

// Rows 0 to 52, from 1:1 up to 20:1. The range passed to StepIn in Ratio has to follow the length
// of this table.
constexpr double kRatios[53] = {1,   1.025, 1.05, 1.075, 1.1, 1.125, 1.15, 1.175, 1.2, 1.25, 1.3, 1.35, 1.4, 1.45,
                                1.5, 1.55,  1.6,  1.65,  1.7, 1.75,  1.8,  1.9,   2,   2.1,  2.2, 2.3,  2.4, 2.5,
                                2.6, 2.8,   3,    3.2,   3.4, 3.6,   3.8,  4,     4.2, 4.4,  4.6, 4.8,  5,   5.2,
                                5.5, 6,     6.5,  7,     7.5, 8,     9,    10,    12,  16,   20};
// Start values of one band. Word 3, read as a 24-bit signed number, is -2414435, the value
// Threshold computes for -40 dBFS. Word 7 corresponds to a ratio of 8:1, and words 4 to 6 are the
// hard knee.
constexpr SLONG kRecord[kFXBandRecordWords] = {0, 0, 60, 14362781, 0x7FFFFF, 0, 0, 0x900000, 0, 0, 20480,
                                         0, 128, 0, 0, 0, 0x100000, 2, 0, 0, 0};
constexpr SLONG kHardKnee[3] = {0x7FFFFF, 0, 0};
constexpr SLONG kSoftKnee[3] = {4855383, 441373, 4416528};

const sFXInitWord kInitialisation[] = {
    FX_POINTER_TABLE_START,
    FXAddressX(FX_AREA_PT, 1, FX_AREA_T),
    FXAddressX(FX_AREA_PT, 2, FX_AREA_K, 20),
    FXAddressX(FX_AREA_PT, 3, FX_AREA_P),
    FXAddressX(FX_AREA_PT, 4, FX_AREA_K),
    FXAddressX(FX_AREA_PT, 5, FX_AREA_M3),
    FXAddressX(FX_AREA_PT, 6, FX_AREA_M6),
    FX_POINTER_TABLE_ZEROS_7_TO_12,
};
constexpr SLONG kFirstArea[8] = {0, 0, 0, 0, 0, 0, 0, 0};
// Word 4 is the trim. Words 5 and 6 are the pair Bypass switches; both start at 0, and the first
// Bypass call raises one of them.
constexpr SLONG kSecondArea[7] = {0, 0, 0, 0, 0x200000, 0, 0};

// The words of an attack/release type: words 15, 8, 17, 2, then 11, 12 and 10 (the last three from the times or
// fixed, by the type).
struct sTypeRow
{
    // Goes to word 15 of the band record; the next two fields go to words 8 and 17.
    SLONG mMode;
    SLONG mAttackRelease;
    SLONG mDetector;
};
// Indexed by type 0 to 5. Types 3 to 5 have the same row here and differ only in words 10 and 11,
// which AttackReleaseType supplies.
constexpr sTypeRow kTypes[6] = {{0x600000, 0, 4},        {0x100000, 0x100000, 36}, {0x200000, 0x100000, 36},
                                {0x400000, 0x100000, 1}, {0x400000, 0x100000, 1},  {0x400000, 0x100000, 1}};
// Words 11 and 10 of types 4 and 5 by band.
constexpr SLONG kFixedTimes[2][4][2] = {
    {{768, 0x8000}, {1280, 0x10000}, {1280, 0x10000}, {2048, 0x18000}},
    {{2048, 0x18000}, {4613, 0x28000}, {4613, 0x28000}, {6144, 0x40000}},
};

bool IsThreeBand(const cFXManagerNetObject& unit)
{
    return unit.GetActiveProgramType() == IFX_PROG_MULTIBAND_THREE;
}

// The bands in use, in ascending order. Loops over bands must take their numbers from here, since
// counting 0 to 2 would miss band 3 in the three-band program.
std::vector<UBYTE> Bands(const cFXManagerNetObject& unit)
{
    return IsThreeBand(unit) ? std::vector<UBYTE>(std::begin(kThreeBands), std::end(kThreeBands))
                             : std::vector<UBYTE>(std::begin(kFourBands), std::end(kFourBands));
}

UBYTE Band(ULONG subType)
{
    return FXBandOfSubType(subType, IFX_SUB_MULTIBAND_BAND_0, "MultiBCompGetBand");
}

// The opposite direction of Band; it relies on the band sub-types being consecutive from band 0.
ULONG SubTypeOfBand(UBYTE band)
{
    return IFX_SUB_MULTIBAND_BAND_0 + band;
}

// The detector coefficients of a time in seconds: full scale at 1 or more.
SLONG Coefficient(double value)
{
    // A fraction word can't hold 1.0, so the top is capped. This also covers a time of zero: the
    // release quotient becomes infinite and the detector formula gives exactly 1, and both end at
    // 0x7FFFFF.
    return value >= 1.0 ? 0x7FFFFF : PlainFractionWord(static_cast<float>(value));
}
// Inversely proportional to the time, so half the release time doubles the coefficient.
SLONG ReleaseCoefficient(double seconds)
{
    return Coefficient(5.996315346338659e-6 / seconds);
}
// The smoothing step of a one-pole filter updated every 1/12000 second. A time of 0.01 s gives 1 -
// exp(-0.00833), about 0.0083; longer times give smaller steps.
SLONG DetectorCoefficient(double seconds)
{
    return Coefficient(1.0 - std::exp(-0.00008333333333333333 / seconds));
}

class cMultibandConversions : public cFXEffectConversions
{
public:
    // The routine number is ignored: both programs start from the same words, and their difference
    // shows up only in the handlers, through the active program type.
    void Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG) const override
    {
        WriteFXInitWords(driver, kInitialisation);
        WriteFXRunY(driver, FX_AREA_P, 0, kFirstArea);
        WriteFXRunY(driver, FX_AREA_Q, 0, kSecondArea);
        WriteFXBandRecords(driver, kRecord);
    }

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        const ULONG type = parameter.mParameterType;
        switch (type)
        {
        case IFX_PARAM_MULTIBAND_THRESHOLD:
            Threshold(unit, driver, Band(parameter.mParameterSubType));
            return;
        // The type decides how the times are used, so these three are handled together and for all
        // bands in use, whichever band the parameter names.
        case IFX_PARAM_MULTIBAND_ATTACK:
        case IFX_PARAM_MULTIBAND_RELEASE:
        case IFX_PARAM_MULTIBAND_TYPE:
            AttackReleaseType(unit, driver);
            return;
        // Gain and the band switch end in the same word, so either one leads to the same handler.
        case IFX_PARAM_MULTIBAND_GAIN:
        case IFX_PARAM_MULTIBAND_BAND_IN:
            MakeUpGain(unit, driver, Band(parameter.mParameterSubType));
            return;
        case IFX_PARAM_MULTIBAND_RATIO:
            Ratio(unit, driver, Band(parameter.mParameterSubType));
            return;
        case IFX_PARAM_MULTIBAND_FREQ_0:
        case IFX_PARAM_MULTIBAND_FREQ_1:
        case IFX_PARAM_MULTIBAND_FREQ_2:
            Frequency(unit, type);
            return;
        case IFX_PARAM_MULTIBAND_SLOPE:
            Slope(unit);
            return;
        case IFX_PARAM_MULTIBAND_LISTEN:
            Listen(unit);
            return;
        case IFX_PARAM_MULTIBAND_SOFT_KNEE:
            SoftKnee(unit, driver);
            return;
        case IFX_PARAM_MULTIBAND_BYPASS:
            Bypass(unit, driver);
            return;
        case IFX_PARAM_MULTIBAND_TRIM:
            Trim(unit, driver);
            return;
        default:
            LOG_ERROR("no Multi B Compressor params handled: param type 0x%X", static_cast<unsigned>(type));
            unit.ConsumeParameter(type, parameter.mParameterSubType);
            return;
        }
    }

private:
    // Steps -46 to 18 become -64 to 0 dBFS. The word holds the natural logarithm of the level
    // divided by 16, which keeps the whole range inside a signed fraction: step -22 is -40 dBFS,
    // ln 0.01 is -4.605, and the result is -0.2878.
    static void Threshold(cFXManagerNetObject& unit, cFXManagerDriver& driver, UBYTE band)
    {
        cFXValues values(unit);
        const int step = values.StepIn(IFX_PARAM_MULTIBAND_THRESHOLD, SubTypeOfBand(band), -46, 18);
        values.ConsumeAll();
        if (values.Valid())
        {
            const double dBFS = step - 18;
            WriteFXBandWord(driver, band, 3, PlainFractionWord(static_cast<float>(std::log(std::pow(10.0, dBFS / 20)) * 0.0625)));
        }
    }

    static void Ratio(cFXManagerNetObject& unit, cFXManagerDriver& driver, UBYTE band)
    {
        cFXValues values(unit);
        const int row = values.StepIn(IFX_PARAM_MULTIBAND_RATIO, SubTypeOfBand(band), 0, 52);
        values.ConsumeAll();
        if (values.Valid())
        {
            // The slope 1 - 1/ratio is stored negated. Row 0 gives 0, no compression; row 22,
            // ratio 2, gives -4194304; row 47, ratio 8, gives -7340032, whose low 24 bits are the
            // 0x900000 of the start record.
            WriteFXBandWord(driver, band, 7, -static_cast<SLONG>(std::trunc((1 - 1 / kRatios[row]) * 8388608.0)));
        }
    }

    static void MakeUpGain(cFXManagerNetObject& unit, cFXManagerDriver& driver, UBYTE band)
    {
        cFXValues values(unit);
        const UWORD gain = values.Raw(IFX_PARAM_MULTIBAND_GAIN, SubTypeOfBand(band));
        const bool in = values.Step(IFX_PARAM_MULTIBAND_BAND_IN, SubTypeOfBand(band)) != 0;
        values.ConsumeAll();
        if (values.Valid())
        {
            // A band switched out gets gain 0. Its gain parameter is read each time, so switching
            // the band back in restores the set level.
            WriteFXBandWord(driver, band, 16, in ? DecibelGainWord(cFXProgramDefine::RawToReal(gain), 4623) : 0);
        }
    }

    // One gain word for the whole program, in Y:Q+4, outside the band records.
    static void Trim(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const UWORD trim = values.Raw(IFX_PARAM_MULTIBAND_TRIM);
        values.ConsumeAll();
        if (values.Valid())
        {
            driver.WriteY(FX_AREA_Q, 4, DecibelGainWord(cFXProgramDefine::RawToReal(trim), 3082));
        }
    }

    static void Bypass(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const bool bypass = values.Step(IFX_PARAM_MULTIBAND_BYPASS) != 0;
        values.ConsumeAll();
        if (values.Valid())
        {
            // The two words are opposites: one is at unity while the other is 0, so both have to
            // be written on each change.
            driver.WriteY(FX_AREA_Q, 5, bypass ? cFXManagerDriver::kUnityWord : 0);
            driver.WriteY(FX_AREA_Q, 6, bypass ? 0 : cFXManagerDriver::kUnityWord);
        }
    }

    static void SoftKnee(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const bool soft = values.Step(IFX_PARAM_MULTIBAND_SOFT_KNEE) != 0;
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // A single switch sets words 4 to 6 in the record of each band in use.
        for (UBYTE band : Bands(unit))
        {
            for (UWORD word = 0; word < 3; ++word)
            {
                WriteFXBandWord(driver, band, static_cast<UWORD>(4 + word), (soft ? kSoftKnee : kHardKnee)[word]);
            }
        }
    }

    static void AttackReleaseType(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        const std::vector<UBYTE> bands = Bands(unit);
        cFXValues values(unit);
        const int type = values.Step(IFX_PARAM_MULTIBAND_TYPE);
        // Indexed by band number, not by position in the list, so four entries are needed even
        // with three bands; entry 2 then stays unused.
        double attack[4] = {};
        double release[4] = {};
        for (UBYTE band : bands)
        {
            attack[band] = FXSecondsOfTimeCode(values.Raw(IFX_PARAM_MULTIBAND_ATTACK, SubTypeOfBand(band)));
            release[band] = FXSecondsOfTimeCode(values.Raw(IFX_PARAM_MULTIBAND_RELEASE, SubTypeOfBand(band)));
        }
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // Has to come before the loop, since the type indexes kTypes and, for 4 and 5,
        // kFixedTimes.
        if (type < 0 || type > 5)
        {
            LOG_ERROR("Type out of range = %d", type);
            return;
        }
        for (UBYTE band : bands)
        {
            SLONG word11 = 0;
            SLONG word12 = 0;
            SLONG word10 = 0;
            // Only types 0 and 1 use the times. Type 0 turns the release into word 12, type 1 into
            // word 11 with the other formula, and the word not chosen is written as 0 so that
            // nothing remains from an earlier type.
            switch (type)
            {
            case 0:
                word12 = ReleaseCoefficient(release[band]);
                word10 = DetectorCoefficient(attack[band]);
                break;
            case 1:
                word11 = DetectorCoefficient(release[band]);
                word10 = DetectorCoefficient(attack[band]);
                break;
            case 2:
                word12 = 5376;
                word10 = 0x50000;
                break;
            case 3:
                word11 = 2048;
                word10 = 100352;
                break;
            default:
                // Type 4 with band 3, for example, takes 2048 and 0x18000.
                word11 = kFixedTimes[type - 4][band][0];
                word10 = kFixedTimes[type - 4][band][1];
                break;
            }
            WriteFXBandWord(driver, band, 15, kTypes[type].mMode);
            WriteFXBandWord(driver, band, 8, kTypes[type].mAttackRelease);
            WriteFXBandWord(driver, band, 17, kTypes[type].mDetector);
            // The same for all six types; it replaces the 60 of the start record.
            WriteFXBandWord(driver, band, 2, 9);
            WriteFXBandWord(driver, band, 11, word11);
            WriteFXBandWord(driver, band, 12, word12);
            WriteFXBandWord(driver, band, 10, word10);
        }
    }

    // The crossover frequencies, passed unchanged to the PEQ bands of their crossover.
    static void Frequency(cFXManagerNetObject& unit, ULONG type)
    {
        const bool three = IsThreeBand(unit);
        // The three-band program has two crossovers, so the third frequency is consumed and
        // dropped here. Without this test it would index past the end of kThreeBandSets.
        if (type < IFX_PARAM_MULTIBAND_FREQ_0 || type > (three ? IFX_PARAM_MULTIBAND_FREQ_1 : IFX_PARAM_MULTIBAND_FREQ_2))
        {
            LOG_ERROR("unhandled ParameterType: %d", static_cast<int>(type));
            unit.ConsumeParameter(type, unit.GetParameterSubType(type));
            return;
        }
        cFXValues values(unit);
        const UWORD frequency = values.Raw(type);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        static const UBYTE kFourBandSets[3][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}};
        // The upper crossover takes bands 4, 5, 10 and 11: the first half of the second group and
        // the second half of the third, which keeps the pattern of filter types that Slope gives
        // each group of four.
        static const UBYTE kThreeBandSets[2][4] = {{0, 1, 2, 3}, {4, 5, 10, 11}};
        const UBYTE* bands = three ? kThreeBandSets[type - IFX_PARAM_MULTIBAND_FREQ_0]
                                   : kFourBandSets[type - IFX_PARAM_MULTIBAND_FREQ_0];
        for (int i = 0; i < 4; ++i)
        {
            unit.SetPEQFreq(bands[i], frequency);
        }
    }

    // Gives the three groups of four PEQ bands the same types, then sets the Q values that go with
    // them. The program type isn't looked at, so all 12 bands are set even with three bands. A
    // step outside 0 to 2 is consumed but changes nothing.
    static void Slope(cFXManagerNetObject& unit)
    {
        static const ULONG kGroupTypes[3][4] = {{11, 9, 10, 9}, {11, 12, 10, 8}, {12, 12, 8, 8}};
        cFXValues values(unit);
        const int step = values.Step(IFX_PARAM_MULTIBAND_SLOPE);
        values.ConsumeAll();
        if (!values.Valid() || step < 0 || step > 2)
        {
            return;
        }
        for (UBYTE group = 0; group < 3; ++group)
        {
            for (UBYTE i = 0; i < 4; ++i)
            {
                unit.SetPEQType(static_cast<UBYTE>(4 * group + i), kGroupTypes[step][i]);
            }
        }
        // At steps 0 and 1 the even bands have types 11 and 10 and get no Q; only the odd ones do,
        // with a gain as well at step 0. At step 2 all 12 bands are given Q 181.
        for (UBYTE band = 0; band < 12; ++band)
        {
            const bool odd = band % 2 == 1;
            if (step == 0 && odd)
            {
                unit.SetPEQQ(band, 181);
                unit.SetPEQGain(band, 0x8000);
            }
            else if (step == 1 && odd)
            {
                unit.SetPEQQ(band, 256);
            }
            else if (step == 2)
            {
                unit.SetPEQQ(band, 181);
            }
        }
    }

    static void Listen(cFXManagerNetObject& unit)
    {
        cFXValues values(unit);
        UBYTE code = 0;
        for (UBYTE band : Bands(unit))
        {
            // Step stands before the test of code on purpose: the other way round, the bands after
            // the first hit would not be read, and ConsumeAll would not cover them. The lowest
            // band switched on wins, so bands 1 and 3 together give code 11.
            if (values.Step(IFX_PARAM_MULTIBAND_LISTEN, SubTypeOfBand(band)) != 0 && code == 0)
            {
                code = static_cast<UBYTE>(10 + band);
            }
        }
        values.ConsumeAll();
        if (values.Valid())
        {
            // Code 0 is published when no band is switched on, which replaces an earlier
            // selection.
            unit.PublishListen(code);
        }
    }
};
} // namespace

const cFXEffectConversions& FXMultibandConversions()
{
    static const cMultibandConversions conversions;
    return conversions;
}
