// "Dynamic EQ 4" (program 28, routine 22): four dynamic bands, each a section of the unit PEQ (bands 0-3) for
// its split filter and a 21-word record in area K for its dynamics (word w of band b at Y:K + 21 b + w), with
// a global bypass, an output trim and a side-chain switch.

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/LogRoutines.h"

#include <cmath>

using namespace FXConversion;

namespace
{
constexpr UBYTE kBands = 4;

// Cut/boost words by step 24 + j, j = 1..24; steps below 24 take the negative of their mirror.
constexpr SLONG kBoost[25] = {0,        0x04EC4E, 0x097B42, 0x0DB6DB, 0x11A7B9, 0x155555, 0x1A69A6,
                              0x1F07C1, 0x249249, 0x2AAAAA, 0x300000, 0x34B4B4, 0x38E38E, 0x400000,
                              0x48590B, 0x4EC4EC, 0x555555, 0x5B6DB6, 0x600000, 0x666666, 0x6AAAAA,
                              0x700000, 0x755555, 0x78E38E, 0x7AE147};
// Band Q x 256 by width step 0-32.
constexpr UWORD kWidthQ[33] = {148, 161, 179, 204, 230, 256, 281, 307, 320,  332,  345,  358,  371,  384,  396,  409, 422,
                               455, 473, 493, 512, 549, 588, 667, 817, 960, 1116, 1280, 1475, 1817, 2215, 2560, 3077};
// Words 8, 10, 11 and 17 of a band by release option, direction flag and band.
constexpr SLONG kDynamics[2][2][kBands][4] = {
    {{{0x400000, 0x6000, 0x200, 1}, {0x300000, 0x8000, 0x240, 1}, {0x200000, 0x7400, 0x600, 1},
      {0x200000, 0x11000, 0x600, 1}},
     {{0, 0x200, 0x5000, 32}, {0, 0x800, 0x3000, 32}, {0, 0x600, 0x3000, 1}, {0, 0x500, 0x3000, 1}}},
    {{{0x400000, 0x6000, 0xD00, 1}, {0x300000, 0x8000, 0xD00, 1}, {0x200000, 0x7400, 0xE00, 1},
      {0x200000, 0x11000, 0xF00, 1}},
     {{0, 0x900, 0x2800, 1}, {0, 0x900, 0x4000, 1}, {0, 0x900, 0x6800, 1}, {0, 0x800, 0x6000, 1}}},
};
// The record word for each of the four columns of kDynamics; the two orders must stay in step.
constexpr UWORD kDynamicsWords[4] = {8, 10, 11, 17};

const sFXInitWord kInitialisation[] = {
    FX_POINTER_TABLE_START,
    FXAddressX(FX_AREA_PT, 1, FX_AREA_T),
    FXAddressX(FX_AREA_PT, 2, FX_AREA_K, 20),
    FXAddressX(FX_AREA_PT, 3, FX_AREA_P, 16),
    FXAddressX(FX_AREA_PT, 4, FX_AREA_K),
    FXAddressX(FX_AREA_PT, 5, FX_AREA_M4),
    FXAddressX(FX_AREA_PT, 6, FX_AREA_M5),
    FX_POINTER_TABLE_ZEROS_7_TO_12,
};
// Words 4 to 11 equal kSideChainOff, so the program starts with the side chain off.
constexpr SLONG kFirstArea[20] = {0, 0, 0, 0, 16, 17, 16, 17, 16, 17, 16, 17, 0, 0, 0, 0, 0, 0, 0, 0};
// Both rows have eight words, so switching either way replaces the whole run P+4 to P+11.
constexpr SLONG kSideChainOn[8] = {16, 17, 27, 28, 29, 30, 31, 32};
constexpr SLONG kSideChainOff[8] = {16, 17, 16, 17, 16, 17, 16, 17};
// A band record; word 18 is the band's buffer, M2 + 64 b.
constexpr SLONG kRecord[kFXBandRecordWords] = {0,        0, 60, 0xDB289D, 0xEF5BBB, 0, 0, 0x900000, 0, 0xC00000, 0x5000,
                                         0,        128, 0xC00000, 0xC00000, 0, 0x100000, 2, 0, 0, 0};

// The band of a sub-type 59-62; another is logged and means band 0.
UBYTE Band(ULONG subType)
{
    // Because a wrong sub-type becomes band 0, the handlers must read with the sub-type of the
    // returned band and not with the one they were given.
    return FXBandOfSubType(subType, IFX_SUB_DYNAMIC_EQ_BAND_0, "DynEQGetBand");
}

ULONG SubTypeOfBand(UBYTE band)
{
    // Undoes Band for a known sub-type: band 2 gives 61. For an unknown one it gives 59, so reads
    // and writes then both concern band 0.
    return IFX_SUB_DYNAMIC_EQ_BAND_0 + band;
}

// Groups parameters by the words they influence together: a change of one makes its handler read
// the whole group again. The handlers share no state in the class, and a group with a value that
// is not valid writes nothing.
class cDynamicEQConversions : public cFXEffectConversions
{
public:
    void Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG) const override
    {
        WriteFXInitWords(driver, kInitialisation);
        WriteFXRunY(driver, FX_AREA_P, 0, kFirstArea);
        // The trim word; it stays 0 until BandInBypassAndTrim first succeeds.
        driver.WriteY(FX_AREA_Q, 4, 0);
        // In kRecord word 16 is 0x100000, the value for a band that is out, so the four bands
        // start switched out.
        WriteFXBandRecords(driver, kRecord);
    }

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        switch (parameter.mParameterType)
        {
        // These five share a handler because their results mix: the dynamics row depends on
        // release, cut/boost and above/below at once.
        case IFX_PARAM_DYNAMIC_EQ_WIDTH:
        case IFX_PARAM_DYNAMIC_EQ_FREQUENCY:
        case IFX_PARAM_DYNAMIC_EQ_CUT_BOOST:
        case IFX_PARAM_DYNAMIC_EQ_ABOVE_BELOW:
        case IFX_PARAM_DYNAMIC_EQ_RELEASE:
            CutBoostAndEQ(unit, driver, Band(parameter.mParameterSubType));
            return;
        case IFX_PARAM_DYNAMIC_EQ_THRESHOLD:
            Threshold(unit, driver, Band(parameter.mParameterSubType));
            return;
        // Bypass overrides both the band switches and the trim, so the three are converted
        // together.
        case IFX_PARAM_DYNAMIC_EQ_BAND_IN:
        case IFX_PARAM_DYNAMIC_EQ_BYPASS:
        case IFX_PARAM_DYNAMIC_EQ_TRIM:
            BandInBypassAndTrim(unit, driver);
            return;
        case IFX_PARAM_DYNAMIC_EQ_LISTEN:
            Listen(unit);
            return;
        case IFX_PARAM_DYNAMIC_EQ_SIDE_CHAIN:
            SideChain(unit, driver);
            return;
        default:
            LOG_ERROR("no Dynamic EQ 4 params handled: param type 0x%X",
                      static_cast<unsigned>(parameter.mParameterType));
            unit.ConsumeParameter(parameter.mParameterType, parameter.mParameterSubType);
            return;
        }
    }

private:
    static void CutBoostAndEQ(cFXManagerNetObject& unit, cFXManagerDriver& driver, UBYTE band)
    {
        const ULONG subType = SubTypeOfBand(band);
        cFXValues values(unit);
        // The limits matter: the width indexes the 33 entries of kWidthQ directly.
        const int width = values.StepIn(IFX_PARAM_DYNAMIC_EQ_WIDTH, subType, 0, 32);
        const UWORD frequency = values.Raw(IFX_PARAM_DYNAMIC_EQ_FREQUENCY, subType);
        int cutBoost = values.Step(IFX_PARAM_DYNAMIC_EQ_CUT_BOOST, subType);
        const bool above = values.Step(IFX_PARAM_DYNAMIC_EQ_ABOVE_BELOW, subType) != 0;
        const int release = values.Step(IFX_PARAM_DYNAMIC_EQ_RELEASE, subType);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // Keeps the index into the 25 entries of kBoost within bounds; step 50, for example, is
        // treated as step 0.
        if (cutBoost > 48 || cutBoost < 0)
        {
            cutBoost = 0;
        }
        const bool boost = cutBoost >= 24;
        WriteFXBandWord(driver, band, 5, above ? 0x800000 : 0);
        WriteFXBandWord(driver, band, 6, above ? 0 : 0x7FFFFF);
        // Step 24 gives 0, step 36 gives kBoost[12] = 0x38E38E, and step 12 gives the same word
        // negated.
        WriteFXBandWord(driver, band, 7, boost ? kBoost[cutBoost - 24] : -kBoost[24 - cutBoost]);
        // Boost above and cut below the threshold give 0; boost below and cut above give 1.
        const int direction = boost != above ? 1 : 0;
        // Also guards the first index of kDynamics. Another release option is logged and leaves
        // the dynamics words as they were, while the cut/boost words above and the filter settings
        // below still change.
        if (release == 0 || release == 1)
        {
            WriteFXBandWord(driver, band, 15, 0);
            WriteFXBandWord(driver, band, 12, 0);
            for (int i = 0; i < 4; ++i)
            {
                // With release 0, direction 1 and band 0 this writes 0, 0x200, 0x5000 and 32 to
                // words 8, 10, 11 and 17.
                WriteFXBandWord(driver, band, kDynamicsWords[i], kDynamics[release][direction][band][i]);
            }
        }
        else
        {
            LOG_ERROR("unhandled release option: %d", release);
        }
        ULONG type = FX_BIQUAD_ALL_PASS;
        // At width 0 the two outer bands change to a first-order section; bands 1 and 2 stay on
        // the ordinary all-pass with the lowest Q, 148 / 256 or about 0.58.
        if (width == 0 && band == 0)
        {
            type = FX_BIQUAD_ALL_PASS_FIRST_ORDER_B;
        }
        else if (width == 0 && band == 3)
        {
            type = FX_BIQUAD_ALL_PASS_FIRST_ORDER;
        }
        unit.SetPEQFreq(band, frequency);
        unit.SetPEQQ(band, kWidthQ[width]);
        unit.SetPEQType(band, type);
    }

    static void Threshold(cFXManagerNetObject& unit, cFXManagerDriver& driver, UBYTE band)
    {
        cFXValues values(unit);
        const int step = values.Step(IFX_PARAM_DYNAMIC_EQ_THRESHOLD, SubTypeOfBand(band));
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        // 256 x step must fit 16 bits, so the step has to lie within -128 to 127.
        const SWORD s = static_cast<SWORD>(256 * step);
        // The exponent is (step - 18) / 20, a decibel to amplitude conversion, and the natural
        // logarithm of the result is scaled by 1/16 of 2^23. Step 18 gives 0. Step -22 gives
        // ln(0.01) / 16 x 8388608 = -2414435, whose low 24 bits are 0xDB289D, the starting word 3
        // in kRecord.
        const double word = std::log(std::pow(10.0, (s - 4608) / 5120.0)) * 0.0625 * 8388608.0;
        WriteFXBandWord(driver, band, 3, static_cast<SLONG>(std::trunc(word)));
    }

    static void BandInBypassAndTrim(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        bool bandIn[kBands];
        // The bands are read together because a bypass change affects word 16 of each one.
        for (UBYTE band = 0; band < kBands; ++band)
        {
            bandIn[band] = values.Step(IFX_PARAM_DYNAMIC_EQ_BAND_IN, SubTypeOfBand(band)) != 0;
        }
        const bool bypass = values.Step(IFX_PARAM_DYNAMIC_EQ_BYPASS) != 0;
        const UWORD trimRaw = values.Raw(IFX_PARAM_DYNAMIC_EQ_TRIM);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        for (UBYTE band = 0; band < kBands; ++band)
        {
            // The condition is (band in and not bypassed): 0 lets the band work, 0x100000 takes it
            // out.
            WriteFXBandWord(driver, band, 16, bandIn[band] && !bypass ? 0 : 0x100000);
        }
        // Bypass also sets the trim to 0 dB, so the stored trim returns when bypass is switched
        // off.
        const double trim = bypass ? 0.0 : cFXProgramDefine::RawToReal(trimRaw);
        driver.WriteY(FX_AREA_Q, 4, DecibelGainWord(trim, 3082));
    }

    static void Listen(cFXManagerNetObject& unit)
    {
        cFXValues values(unit);
        UBYTE code = 0;
        for (UBYTE band = 0; band < kBands; ++band)
        {
            // Step comes first in the condition, so the later bands are still read, and so
            // consumed, once a code is found. The lowest listening band wins: bands 1 and 3
            // together give 11, and no band gives 0.
            if (values.Step(IFX_PARAM_DYNAMIC_EQ_LISTEN, SubTypeOfBand(band)) != 0 && code == 0)
            {
                code = static_cast<UBYTE>(10 + band);
            }
        }
        values.ConsumeAll();
        if (values.Valid())
        {
            unit.PublishListen(code);
        }
    }

    static void SideChain(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const bool on = values.Step(IFX_PARAM_DYNAMIC_EQ_SIDE_CHAIN) != 0;
        values.ConsumeAll();
        if (values.Valid())
        {
            // Replaces P+4 to P+11 in one run.
            WriteFXRunY(driver, FX_AREA_P, 4, on ? kSideChainOn : kSideChainOff);
        }
    }
};
} // namespace

const cFXEffectConversions& FXDynamicEQConversions()
{
    static const cDynamicEQConversions conversions;
    return conversions;
}
