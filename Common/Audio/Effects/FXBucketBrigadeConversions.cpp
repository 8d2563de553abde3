// "Bucket Brigade" (program 34, routine 27): a stereo tape-style delay with times in milliseconds or as note
// values of a tempo, regeneration, width, input filters, damping filters with three EQ modes and a distortion
// mode. One conversion recomputes the whole state whenever any of its parameters changes.

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXDelayTables.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXTapUtility.h"
#include "KivNet/Core/LogRoutines.h"

using namespace FXConversion;

namespace
{
// Regeneration, GAIN by step 1-27 (the shared rows up to -1 dB, then on up to +2.5 dB).
constexpr GAIN kRegeneration[27] = {-32767, -7680, -6400, -5120, -3840, -3072, -2560, -2048, -1792,
                                    -1536,  -1280, -1152, -1024, -896,  -768,  -640,  -512,  -448,
                                    -384,   -256,  -128,  0,     128,   256,   384,   512,   640};
// The longest delay the program's memories hold: 2700 ms at 48 kHz.
constexpr ULONG kLongestDelay = 129600;

// These are the values before the first conversion. Convert later overwrites P 0, 3 and 18 to 21
// as well as Q 0, 1, 2, 5 and 6, so a change to one of those lasts only until then. It does not
// itself write the other P words, among them the area addresses in P 2, 5, 16 and 17.
const sFXInitWord kInitialisation[] = {
    FX_POINTER_TABLE_START,
    FX_POINTER_TABLE_TAPE_DELAY,
    FXWordY(FX_AREA_P, 0, 0x004001),
    FXWordY(FX_AREA_P, 1, 0x0000AD),
    FXAddressY(FX_AREA_P, 2, FX_AREA_E1),
    FXWordY(FX_AREA_P, 3, 0x004001),
    FXWordY(FX_AREA_P, 4, 0x0000AD),
    FXAddressY(FX_AREA_P, 5, FX_AREA_E2),
    FXWordY(FX_AREA_P, 6, 0x259DB2),
    FXWordY(FX_AREA_P, 7, -8),
    FXWordY(FX_AREA_P, 8, 8),
    FXWordY(FX_AREA_P, 9, static_cast<SLONG>(0xFFD730E8u)),
    FXWordY(FX_AREA_P, 10, 0x100000),
    FXWordY(FX_AREA_P, 11, 0x071C71),
    FXWordY(FX_AREA_P, 12, 0x2CE147),
    FXWordY(FX_AREA_P, 13, -8),
    FXWordY(FX_AREA_P, 14, 8),
    FXWordY(FX_AREA_P, 15, 0x3D1062),
    FXAddressY(FX_AREA_P, 16, FX_AREA_E1),
    FXAddressY(FX_AREA_P, 17, FX_AREA_E2),
    FXWordY(FX_AREA_P, 18, 0x004001),
    FXWordY(FX_AREA_P, 19, 0),
    FXWordY(FX_AREA_P, 20, 0x004001),
    FXWordY(FX_AREA_P, 21, 0),
    FXWordY(FX_AREA_Q, 0, 0),
    FXWordY(FX_AREA_Q, 1, 0),
    FXWordY(FX_AREA_Q, 2, 0),
    FXWordY(FX_AREA_Q, 3, 0),
    FXWordY(FX_AREA_Q, 4, 0),
    FXWordY(FX_AREA_Q, 5, 0x100000),
    FXWordY(FX_AREA_Q, 6, 0x100000),
};

// The damping band of an "EQ Mode" step: 0 and 1 a first-order shelf of -48/256 or -192/256 dB, 2 the pass
// filter at 0 dB; other steps leave the band.
void SetEQMode(cFXManagerNetObject& unit, UBYTE band, ULONG shelfType, ULONG passType, int step)
{
    // Gains are offsets from 0x8000, which stands for 0 dB, in steps of 1/256 dB: 0x7FD0 is 48
    // below it, or -0.1875 dB, and 0x7F40 is 192 below it, or -0.75 dB.
    switch (step)
    {
    case 0:
        unit.SetPEQType(band, shelfType);
        unit.SetPEQGain(band, 0x7FD0);
        break;
    case 1:
        unit.SetPEQType(band, shelfType);
        unit.SetPEQGain(band, 0x7F40);
        break;
    case 2:
        unit.SetPEQType(band, passType);
        unit.SetPEQGain(band, 0x8000);
        break;
    default:
        break;
    }
}

// Holds no state of its own: Convert is static and reads everything from the unit, which is why
// one constant instance can serve every caller.
class cBucketBrigadeConversions : public cFXTableInitialisedConversions
{
public:
    cBucketBrigadeConversions() : cFXTableInitialisedConversions(kInitialisation) {}

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        const ULONG type = parameter.mParameterType;
        // These two have no influence on the program's words, so they are consumed without a
        // conversion.
        if (type == IFX_PARAM_LOCK_GLOBAL || type == IFX_PARAM_BB_NOTE_MODE)
        {
            unit.ConsumeParameter(type, parameter.mParameterSubType);
            return;
        }
        // The test relies on the enumerators of this effect lying in one unbroken run from the
        // delay to the EQ mode; a new parameter placed outside it would end up in the error
        // branch.
        if (type < IFX_PARAM_BB_DELAY || type > IFX_PARAM_BB_EQ_MODE)
        {
            LOG_ERROR("No BBDelay parameters handled: param type 0x%X", static_cast<unsigned>(type));
            unit.ConsumeParameter(type, parameter.mParameterSubType);
            return;
        }
        Convert(unit, driver);
    }

private:
    static void Convert(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const UWORD leftMs = values.Raw(IFX_PARAM_BB_DELAY, IFX_SUB_BB_LEFT);
        const UWORD rightMs = values.Raw(IFX_PARAM_BB_DELAY, IFX_SUB_BB_RIGHT);
        // The bounds match the table: the step less 1 is used as an index into the 27 entries of
        // kRegeneration.
        const int regeneration = values.StepIn(IFX_PARAM_BB_DELAY_REGEN, 1, 27);
        const int width = values.StepIn(IFX_PARAM_BB_DELAY_WIDTH, 1, 20);
        const int link = values.Step(IFX_PARAM_BB_DELAY_LINK);
        const UWORD highPass = values.Raw(IFX_PARAM_BB_DELAY_IN_HPF);
        const UWORD lowPass = values.Raw(IFX_PARAM_BB_DELAY_IN_LPF);
        const UWORD highDamp = values.Raw(IFX_PARAM_BB_HF_DAMP_FREQ);
        const UWORD lowDamp = values.Raw(IFX_PARAM_BB_LF_DAMP_FREQ);
        const int tempoMode = values.Step(IFX_PARAM_BB_BPM_MS_MODE);
        const int distortion = values.Step(IFX_PARAM_BB_DIST_MODE);
        const int lowEQ = values.Step(IFX_PARAM_BB_EQ_MODE, IFX_SUB_BB_LEFT);
        const int highEQ = values.Step(IFX_PARAM_BB_EQ_MODE, IFX_SUB_BB_RIGHT);
        const int leftNote = values.Step(IFX_PARAM_BB_NOTE, IFX_SUB_BB_LEFT);
        const int rightNote = values.Step(IFX_PARAM_BB_NOTE, IFX_SUB_BB_RIGHT);
        // Consumed before the validity test, so that a set of values that fails it is consumed as
        // well. All reads have to come before this line.
        values.ConsumeAll();
        // Leaving ahead of the first write keeps the previous filters and delay words together as
        // one consistent state.
        if (!values.Valid())
        {
            return;
        }

        unit.SetPEQFreq(0, highPass);
        unit.SetPEQFreq(1, lowPass);
        // Band 3 is the low damping band and band 2 the high one, each with its own shelf and pass
        // type: 1 and 4 for low, 2 and 3 for high. Bands 0 and 1 are the input filters.
        SetEQMode(unit, 3, 1, 4, lowEQ);
        SetEQMode(unit, 2, 2, 3, highEQ);
        unit.SetPEQFreq(2, highDamp);
        unit.SetPEQFreq(3, lowDamp);

        ULONG left = 0;
        ULONG right = 0;
        if (tempoMode == 0)
        {
            left = cFXTapUtility::MsToSamples(leftMs);
            right = cFXTapUtility::MsToSamples(rightMs);
        }
        else
        {
            // In tempo mode the left time serves as the source of the tempo for both sides, and
            // the right time is not used; the sides differ only by their note values.
            const UWORD tempo = cFXTapUtility::MsToBPM(leftMs);
            left = cFXTapUtility::BPMToSamples(tempo, static_cast<UBYTE>(leftNote));
            right = cFXTapUtility::BPMToSamples(tempo, static_cast<UBYTE>(rightNote));
        }
        // Applied after both branches, so a link overrides the right time as well as the right
        // note value.
        if (link != 0)
        {
            right = left;
        }
        // The two factors move against each other so that their product stays the same: 0.8 x
        // 0.15625 and 0.4 x 0.3125 both give 0.125. Changing one alone would break that balance.
        const float firstDistortion = distortion == 1 ? 0.8f : 0.4f;
        const float secondDistortion = distortion == 1 ? 0.15625f : 0.3125f;

        // The limit itself is allowed: 2700 ms x 48 samples is 129600 and is written, while 129601
        // leaves the word with its earlier value. Each side is tested separately.
        if (left <= kLongestDelay)
        {
            driver.WriteY(FX_AREA_P, 0, static_cast<SLONG>(left));
        }
        if (right <= kLongestDelay)
        {
            driver.WriteY(FX_AREA_P, 3, static_cast<SLONG>(right));
        }
        // Each side's length goes into a pair of neighbouring words, 18 and 19 for the left, 20
        // and 21 for the right.
        driver.WriteY(FX_AREA_P, 18, static_cast<SLONG>(left));
        driver.WriteY(FX_AREA_P, 19, static_cast<SLONG>(left));
        driver.WriteY(FX_AREA_P, 20, static_cast<SLONG>(right));
        driver.WriteY(FX_AREA_P, 21, static_cast<SLONG>(right));
        driver.WriteY(FX_AREA_Q, 0, 0);
        driver.WriteY(FX_AREA_Q, 1, 0);
        // Exactly one of Q 0 and Q 1 ends at unity, the one for the longer side; equal lengths, as
        // with a link, choose Q 1. Both are cleared first so that the earlier choice does not
        // remain set: with left 24000 and right 12000, Q 0 is set and Q 1 stays 0.
        driver.WriteY(FX_AREA_Q, left > right ? 0 : 1, cFXManagerDriver::kUnityWord);
        // Step 22 picks entry 21, which is 0 dB; steps 23 to 27 feed back with more than unity
        // gain, up to 640/256 = 2.5 dB.
        driver.WriteY(FX_AREA_Q, 2, GainWord(kRegeneration[regeneration - 1]));
        FXDelayTables::WriteWidth(driver, 3, width);
        driver.WriteY(FX_AREA_Q, 5, PlainFractionWord(firstDistortion));
        driver.WriteY(FX_AREA_Q, 6, PlainFractionWord(secondDistortion));
    }
};
} // namespace

const cFXEffectConversions& FXBucketBrigadeConversions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and is the same for each caller.
    static const cBucketBrigadeConversions conversions;
    return conversions;
}
