// "Overdrive" (program 32, routine 25): two channels (sub-types 69 and 70) with drive, bias and asymmetry,
// emphasis filters on bands of the unit PEQ with de-emphasis of the opposite gain, and three bells per channel.
// The program's own bells come from the engine's bell designer (gain in dB, frequency in Hz, bandwidth 2.5,
// scale 8), five words c4..c0 each trunc(c x 2^23).

#include "Common/Audio/BoardLink/DSPWord.h"
#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Engine/BiquadDesigners.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <cmath>

using namespace FXConversion;

namespace
{
constexpr GAIN kCompensationLimit = -3072; // -12 dB
constexpr SLONG kFlatCompensation = 0x200000;

// The offsets 16 and 32 into Q are also where the two blocks of bells written below begin (words
// 16 to 25 and 32 to 61), so moving a block means changing both places.
const sFXInitWord kInitialisation[] = {
    FX_POINTER_TABLE_START,
    FXAddressX(FX_AREA_PT, 1, FX_AREA_T),
    FXAddressX(FX_AREA_PT, 2, FX_AREA_Q, 16),
    FXAddressX(FX_AREA_PT, 3, FX_AREA_Q, 32),
    FXWordX(FX_AREA_PT, 4, 0),
    FXAddressX(FX_AREA_PT, 5, FX_AREA_M4),
    FXAddressX(FX_AREA_PT, 6, FX_AREA_M5),
};

// Raw 0x8000 stands for 0 dB: 0x8F00 gives 3840 / 256 = +15 and 0x7100 gives -15.
double Decibels(UWORD gain)
{
    return (static_cast<int>(gain) - 0x8000) / 256.0;
}

// A bell section of the program at Y:Q+first.
void Bell(cFXManagerDriver& driver, ULONG first, double decibels, UWORD frequency)
{
    double c[5];
    CalculateBellCoeffs(decibels, FXFrequencyOfCode(frequency), 2.5, 8.0, c[0], c[1], c[2], c[3], c[4]);
    for (ULONG i = 0; i < 5; ++i)
    {
        // The order is reversed: for first = 16, c4 lands in word 16 and c0 in word 20. A bell
        // fills five words, so neighbouring sections must start at least five apart.
        driver.WriteY(FX_AREA_Q, first + i, ValueToDSPWord(c[4 - i]));
    }
}

void Unhandled(ULONG subType)
{
    LOG_ERROR("Unhandled ParameterSubType: %d", static_cast<int>(subType));
}

// The first word of a channel's drive stage: 0 for sub-type 69, 5 for 70; -1 (logged) for another.
int ChannelWord(ULONG subType)
{
    if (subType == IFX_SUB_OVERDRIVE_CHAN_1 || subType == IFX_SUB_OVERDRIVE_CHAN_2)
    {
        return subType == IFX_SUB_OVERDRIVE_CHAN_1 ? 0 : 5;
    }
    Unhandled(subType);
    return -1;
}

// Keeps no state of its own: a change only selects a handler, which reads the current values back
// from the unit and rewrites every word that depends on them.
class cOverdriveConversions : public cFXTableInitialisedConversions
{
public:
    cOverdriveConversions() : cFXTableInitialisedConversions(kInitialisation) {}

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        const ULONG subType = parameter.mParameterSubType;
        switch (parameter.mParameterType)
        {
        case IFX_PARAM_OVERDRIVE_DRIVE:
        case IFX_PARAM_OVERDRIVE_BYPASS:
            // Drive and bypass share a handler because the compensation word depends on both.
            MultiplierChange(unit, driver, subType);
            return;
        case IFX_PARAM_OVERDRIVE_BIAS:
        case IFX_PARAM_OVERDRIVE_ASYMMETRY:
            BiasOrSymmetry(unit, driver, parameter.mParameterType, subType);
            return;
        case IFX_PARAM_OVERDRIVE_FREQ:
        case IFX_PARAM_OVERDRIVE_GAIN:
            EmphasisChange(unit, driver, subType);
            return;
        case IFX_PARAM_OVERDRIVE_EMPHASIS_FREQ:
        case IFX_PARAM_OVERDRIVE_EMPHASIS_GAIN:
            FiltersChange(unit, driver, subType);
            return;
        default:
            LOG_ERROR("No Overdrive parameters handled: param type 0x%X", static_cast<unsigned>(parameter.mParameterType));
            unit.ConsumeParameter(parameter.mParameterType, subType);
            return;
        }
    }

private:
    static void MultiplierChange(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG subType)
    {
        cFXValues values(unit);
        const GAIN drive = FXGainOfRaw(values.Raw(IFX_PARAM_OVERDRIVE_DRIVE, subType));
        const UWORD bypass = values.Raw(IFX_PARAM_OVERDRIVE_BYPASS, subType);
        // Done before the checks, so the values are consumed even when the sub-type is unknown or
        // a read was not valid.
        values.ConsumeAll();
        const int first = ChannelWord(subType);
        if (first < 0 || !values.Valid())
        {
            return;
        }
        // Half the drive in dB. It stays a double so that the limit is compared before truncation:
        // a drive of -6144 gives exactly -3072 and is still converted, while -6145 gives -3072.5
        // and takes the flat word.
        const double half = drive / 2.0;
        driver.WriteY(FX_AREA_Q, static_cast<ULONG>(first), GainWord(drive));
        // Each channel's stage is five words: drive, bias, asymmetry, this switch and the
        // compensation. A zero bypass value writes 0 here and the flat compensation; any other
        // value writes unity and lets the compensation follow the drive.
        driver.WriteY(FX_AREA_Q, static_cast<ULONG>(first + 3), bypass != 0 ? cFXManagerDriver::kUnityWord : 0);
        driver.WriteY(FX_AREA_Q, static_cast<ULONG>(first + 4),
                      bypass == 0 || half < kCompensationLimit ? kFlatCompensation
                                                               : GainWord(static_cast<GAIN>(std::trunc(half))));
    }

    static void BiasOrSymmetry(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG type, ULONG subType)
    {
        cFXValues values(unit);
        // Bias and asymmetry each own one word, so only the value that changed is read.
        const UWORD raw = values.Raw(type, subType);
        values.ConsumeAll();
        const int first = ChannelWord(subType);
        if (first < 0 || !values.Valid())
        {
            return;
        }
        if (type == IFX_PARAM_OVERDRIVE_BIAS)
        {
            driver.WriteY(FX_AREA_Q, static_cast<ULONG>(first + 1), GainWord(FXGainOfRaw(raw)));
        }
        else
        {
            // Written as it stands, with no gain conversion; the parameter table limits it to 0 or
            // 1.
            driver.WriteY(FX_AREA_Q, static_cast<ULONG>(first + 2), raw);
        }
    }

    // The emphasis band and its de-emphasis: a mirrored PEQ band (sub-types 71 and 74) or the program's own
    // bell (72 and 75); 73 and 76 have none.
    static void EmphasisChange(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG subType)
    {
        // The range tests here and in FiltersChange need the six band sub-types to be consecutive.
        if (subType < IFX_SUB_OVERDRIVE_BAND_0 || subType > IFX_SUB_OVERDRIVE_BAND_5)
        {
            Unhandled(subType);
            return;
        }
        if (subType == IFX_SUB_OVERDRIVE_BAND_2 || subType == IFX_SUB_OVERDRIVE_BAND_5)
        {
            return;
        }
        cFXValues values(unit);
        const UWORD frequency = values.Raw(IFX_PARAM_OVERDRIVE_FREQ, subType);
        const UWORD gain = values.Raw(IFX_PARAM_OVERDRIVE_GAIN, subType);
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        const double decibels = Decibels(gain);
        // The same number of steps with the sign turned: 0x8600 is +6 dB and gives -1536. Dividing
        // and multiplying by 256 is exact in a double, so truncation loses nothing.
        const UWORD opposite = SWORDToUWORD(static_cast<GAIN>(std::trunc(-256 * decibels)));
        // Sub-types 71, 72, 74 and 75 set PEQ bands 0 to 3; 71 and 74 are mirrored by PEQ bands 7 and 5, 72 and 75
        // by the bells at words 16 and 21.
        const bool second = subType == IFX_SUB_OVERDRIVE_BAND_1 || subType == IFX_SUB_OVERDRIVE_BAND_4;
        const bool right = subType > IFX_SUB_OVERDRIVE_BAND_2;
        // 71, 72, 74 and 75 become bands 0, 1, 2 and 3.
        const UBYTE band = static_cast<UBYTE>((right ? 2 : 0) + (second ? 1 : 0));
        unit.SetPEQFreq(band, frequency);
        unit.SetPEQGain(band, gain);
        if (second)
        {
            Bell(driver, right ? 21 : 16, -decibels, frequency);
            return;
        }
        // 7 - 0 = 7 and 7 - 2 = 5; bands 1 and 3 have already returned with a bell.
        const UBYTE mirror = static_cast<UBYTE>(7 - band);
        unit.SetPEQFreq(mirror, frequency);
        unit.SetPEQGain(mirror, opposite);
    }

    static void FiltersChange(cFXManagerNetObject& unit, cFXManagerDriver& driver, ULONG subType)
    {
        // Indexed by sub-type minus 71: the first three use words 47 to 61 and the last three the
        // lower words 32 to 46. Unlike EmphasisChange, 73 and 76 have a section here.
        static const ULONG kSections[6] = {47, 52, 57, 32, 37, 42};
        if (subType < IFX_SUB_OVERDRIVE_BAND_0 || subType > IFX_SUB_OVERDRIVE_BAND_5)
        {
            Unhandled(subType);
            return;
        }
        cFXValues values(unit);
        const UWORD frequency = values.Raw(IFX_PARAM_OVERDRIVE_EMPHASIS_FREQ, subType);
        const UWORD gain = values.Raw(IFX_PARAM_OVERDRIVE_EMPHASIS_GAIN, subType);
        values.ConsumeAll();
        if (values.Valid())
        {
            Bell(driver, kSections[subType - IFX_SUB_OVERDRIVE_BAND_0], Decibels(gain), frequency);
        }
    }
};
} // namespace

const cFXEffectConversions& FXOverdriveConversions()
{
    // Built on the first call and shared by all callers, which works because the object is const
    // and has no fields.
    static const cOverdriveConversions conversions;
    return conversions;
}
