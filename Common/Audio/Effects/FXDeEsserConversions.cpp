// "Deesser" (program 21, routine 19): per channel a reduction depth, a side-chain low-pass frequency and a
// response speed; a link that makes channel 2 follow channel 1; a listen switch per channel.

#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "KivNet/Core/LogRoutines.h"

#include <cmath>

namespace
{
// Reduction, GAIN by step 0-40 (0 to -24 dB).
constexpr GAIN kReduction[41] = {0,     -153,  -307,  -460,  -614,  -768,  -921,  -1075, -1228, -1382, -1536,
                                 -1689, -1843, -1996, -2150, -2304, -2457, -2611, -2764, -2918, -3072, -3225,
                                 -3379, -3532, -3686, -3840, -3993, -4147, -4300, -4454, -4608, -4761, -4915,
                                 -5068, -5222, -5376, -5529, -5683, -5836, -5990, -6144};
// Response speed by step 1-20 (single precision; step 0 holds 0).
constexpr float kResponse[21] = {0.0f,    0.00390625f, 0.0055f, 0.0063f, 0.0072f, 0.0081f,   0.009f,
                                 0.0095f, 0.01f,       0.015625f, 0.03125f, 0.041f, 0.05f,   0.0625f,
                                 0.075f,  0.0875f,     0.1f,    0.125f,  0.25f,   0.375f,    0.5f};

// The pointer table comes first, with pointers into area P at 0, 16, 32 and 41, then zeros for P
// words 0 to 3, 16 and 17.
const sFXInitWord kInitialisation[] = {
    FX_POINTER_TABLE_START,
    FXAddressX(FX_AREA_PT, 1, FX_AREA_T),
    FXAddressX(FX_AREA_PT, 2, FX_AREA_P, 32),
    FXAddressX(FX_AREA_PT, 3, FX_AREA_P, 41),
    FXAddressX(FX_AREA_PT, 4, FX_AREA_P),
    FXAddressX(FX_AREA_PT, 5, FX_AREA_M4),
    FXAddressX(FX_AREA_PT, 6, FX_AREA_M5),
    FXAddressX(FX_AREA_PT, 7, FX_AREA_P, 16),
    FXWordX(FX_AREA_PT, 8, 0),
    FXWordX(FX_AREA_PT, 9, 0),
    FXWordY(FX_AREA_P, 0, 0),
    FXWordY(FX_AREA_P, 1, 0),
    FXWordY(FX_AREA_P, 2, 0),
    FXWordY(FX_AREA_P, 3, 0),
    FXWordY(FX_AREA_P, 16, 0),
    FXWordY(FX_AREA_P, 17, 0),
};
// Both ends are included, 20 words in all. The run covers words 39 and 49, where Levels puts the
// thresholds, so Initialise has to run before Levels or it would wipe them.
constexpr UWORD kFirstClearedWord = 32;
constexpr UWORD kLastClearedWord = 51;

// The threshold word of a reduction: 0x150000 down to -255/256 dB, below that a line in dB.
SLONG ThresholdWord(GAIN reduction)
{
    // Gains are in 1/256 dB, so reduction steps 0 and 1 (0 and -153) take the constant. From step
    // 2 the line applies: step 40 is -6144, or -24 dB, giving -24 * 17476 + 720896 = 301472.
    if (reduction >= -255)
    {
        return 0x150000;
    }
    return static_cast<SLONG>(std::trunc((reduction / 256.0) * 17476 + 720896));
}

SLONG ResponseWord(int step)
{
    // Step 20 gives 8388608 * 0.5 * 0.11 = 461373.44, truncated to 461373. The step indexes the
    // table directly, so it must already lie within 0 to 20, as StepIn ensures.
    return static_cast<SLONG>(std::trunc(8388608.0 * static_cast<double>(kResponse[step]) * 0.11));
}

// Has no data members: the state lives in the unit and driver passed in, so one const instance can
// serve several units.
class cDeEsserConversions : public cFXEffectConversions
{
public:
    void Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG) const override
    {
        WriteFXInitWords(driver, kInitialisation);
        for (UWORD word = kFirstClearedWord; word <= kLastClearedWord; ++word)
        {
            driver.WriteY(FX_AREA_P, word, 0);
        }
    }

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        const ULONG type = parameter.mParameterType;
        // The range test needs the frequency and response types to be numbered between reduction
        // and link. A change to one of them recomputes both channels.
        if (type >= IFX_PARAM_DE_ESSER_REDUCTION && type <= IFX_PARAM_DE_ESSER_LINK)
        {
            Levels(unit, driver);
        }
        else if (type == IFX_PARAM_DE_ESSER_LISTEN)
        {
            Listen(unit);
        }
        else
        {
            LOG_ERROR("no de esser params handled: param type 0x%X", static_cast<unsigned>(type));
            // Consumed although nothing handles it, so that the parameter does not stay pending.
            unit.ConsumeParameter(type, parameter.mParameterSubType);
        }
    }

private:
    static void Levels(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const int reduction1 = values.StepIn(IFX_PARAM_DE_ESSER_REDUCTION, IFX_SUB_DE_ESSER_CH1, 0, 40);
        const UWORD frequency1 = values.Raw(IFX_PARAM_DE_ESSER_LPF_FREQ, IFX_SUB_DE_ESSER_CH1);
        const int response1 = values.StepIn(IFX_PARAM_DE_ESSER_RESPONSE, IFX_SUB_DE_ESSER_CH1, 0, 20);
        const int reduction2 = values.StepIn(IFX_PARAM_DE_ESSER_REDUCTION, IFX_SUB_DE_ESSER_CH2, 0, 40);
        const UWORD frequency2 = values.Raw(IFX_PARAM_DE_ESSER_LPF_FREQ, IFX_SUB_DE_ESSER_CH2);
        const int response2 = values.StepIn(IFX_PARAM_DE_ESSER_RESPONSE, IFX_SUB_DE_ESSER_CH2, 0, 20);
        const bool link = values.Step(IFX_PARAM_DE_ESSER_LINK) != 0;
        // Comes before the validity test, so bad values are dropped rather than left pending,
        // while no word is written for them.
        values.ConsumeAll();
        if (!values.Valid())
        {
            return;
        }
        const SLONG threshold1 = ThresholdWord(kReduction[reduction1]);
        const SLONG responseWord1 = ResponseWord(response1);
        // Channel 2's own values have been read and checked even when linked, so a bad one still
        // stops the writes. Clearing the link runs this method again, and channel 2's own values
        // then take effect.
        const SLONG threshold2 = link ? threshold1 : ThresholdWord(kReduction[reduction2]);
        const SLONG responseWord2 = link ? responseWord1 : ResponseWord(response2);
        driver.WriteY(FX_AREA_P, 39, threshold1);
        driver.WriteY(FX_AREA_P, 49, threshold2);
        unit.SetPEQFreq(0, frequency1);
        unit.SetPEQFreq(2, link ? frequency1 : frequency2);
        driver.WriteY(FX_AREA_Q, 0, responseWord1);
        driver.WriteY(FX_AREA_Q, 1, responseWord2);
    }

    // Channel 1's listen wins over channel 2's.
    static void Listen(cFXManagerNetObject& unit)
    {
        cFXValues values(unit);
        const bool first = values.Step(IFX_PARAM_DE_ESSER_LISTEN, IFX_SUB_DE_ESSER_CH1) != 0;
        const bool second = values.Step(IFX_PARAM_DE_ESSER_LISTEN, IFX_SUB_DE_ESSER_CH2) != 0;
        values.ConsumeAll();
        if (values.Valid())
        {
            // Both switches on publishes 12, channel 2 alone 13, neither 0. Both are read each
            // time, so switching channel 1 off while channel 2 is on moves from 12 to 13.
            unit.PublishListen(first ? 12 : (second ? 13 : 0));
        }
    }
};
} // namespace

const cFXEffectConversions& FXDeEsserConversions()
{
    // Built on the first call and shared by later ones.
    static const cDeEsserConversions conversions;
    return conversions;
}
