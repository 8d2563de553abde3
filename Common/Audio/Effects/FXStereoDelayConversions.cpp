// "StereoDelay" (program 20, routine 18), a stereo delay with log-coded times, and "Delay" (program 35, routine
// 28), the tap-tempo delay with times in milliseconds or as note values of a tempo and its own filters. Both
// change their times over the offset ramp (slot 1, then slot 2, then the settled words).

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXDelayTables.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXTapUtility.h"
#include "KivNet/Core/ValueConversions.h"

#include <cmath>

using namespace FXConversion;

namespace
{
// 2700 ms x 48 samples per ms. TapDelayUpdate tests each side against it with <=, so exactly 2700
// ms still passes. StereoDelayTime does not use it and takes its times as the log-coded reader
// returns them.
constexpr ULONG kLongestDelay = 129600; // 2700 ms

// The start state is one where no change is under way: both crossfade words (Q+0, Q+1) are 0, and
// the second slot agrees with the settled pair on each side. Left holds 4096 samples (85.3 ms) in
// P+2, P+8 and P+9; right holds 0x6000 = 24576 samples (512 ms) in P+5, P+10 and P+11. Keep those
// three words of a side equal when changing a default.
const sFXInitWord kInitialisation[] = {
    FX_POINTER_TABLE_START,
    FXAddressX(FX_AREA_PT, 1, FX_AREA_T),
    FXWordX(FX_AREA_PT, 2, 0),
    FXWordX(FX_AREA_PT, 3, 0),
    FXWordX(FX_AREA_PT, 4, 0),
    FXAddressX(FX_AREA_PT, 5, FX_AREA_M4),
    FXAddressX(FX_AREA_PT, 6, FX_AREA_M5),
    FX_POINTER_TABLE_ZEROS_7_TO_12,
    FXAddressY(FX_AREA_P, 0, FX_AREA_E1),
    FXWordY(FX_AREA_P, 1, 768),
    FXWordY(FX_AREA_P, 2, 4096),
    FXAddressY(FX_AREA_P, 3, FX_AREA_E2),
    FXWordY(FX_AREA_P, 4, 2816),
    FXWordY(FX_AREA_P, 5, 0x6000),
    FXAddressY(FX_AREA_P, 6, FX_AREA_E1),
    FXAddressY(FX_AREA_P, 7, FX_AREA_E2),
    FXWordY(FX_AREA_P, 8, 4096),
    FXWordY(FX_AREA_P, 9, 4096),
    FXWordY(FX_AREA_P, 10, 0x6000),
    FXWordY(FX_AREA_P, 11, 0x6000),
    FXWordY(FX_AREA_Q, 0, 0),
    FXWordY(FX_AREA_Q, 1, 0),
    FXWordY(FX_AREA_Q, 2, 0x7FFFFF),
    FXWordY(FX_AREA_Q, 3, 0),
    FXWordY(FX_AREA_Q, 4, 0),
    FXWordY(FX_AREA_Q, 5, 0),
    FXWordY(FX_AREA_Q, 6, 0),
};
// Word numbers handed to the FXDelayTables writers. Both programs use the same three, so moving
// one here moves it for "StereoDelay" and "Delay" together, and the initialisation table has to
// follow.
constexpr ULONG kWidthWord = 2;
constexpr ULONG kFeedbackTapWord = 4;
constexpr ULONG kRegenerationWord = 6;

// One side's words: its two slots, its crossfade word and its settled pair.
struct sSide
{
    // The slots and the settled pair are word numbers in area P, while the crossfade is a word
    // number in area Q; the struct does not record the area, so each write has to name the right
    // one.
    ULONG mFirstSlot;
    ULONG mSecondSlot;
    // Goes to unity in the step that writes the first slot and back to 0 in the step that writes
    // the second, so it rests at 0 between changes.
    ULONG mCrossfade;
    // First of two neighbouring words; Settle also writes the one after it.
    ULONG mSettled;
};
// Left uses P+1, P+2, Q+0 and P+8/P+9; right uses P+4, P+5, Q+1 and P+10/P+11. The numbers skip
// P+0, P+3, P+6 and P+7, which the initialisation table fills with addresses that must not be
// overwritten.
constexpr sSide kLeft{1, 2, 0, 8};
constexpr sSide kRight{4, 5, 1, 10};

// Writes the same sample count into both words of the pair. Callers reach it on the last ramp step
// or when no ramp runs, so the settled words keep the old time while the slots are changing.
void Settle(cFXManagerDriver& driver, const sSide& side, ULONG samples)
{
    driver.WriteY(FX_AREA_P, side.mSettled, static_cast<SLONG>(samples));
    driver.WriteY(FX_AREA_P, side.mSettled + 1, static_cast<SLONG>(samples));
}

// Serves two programs with one object and adds no state of its own: everything it needs is read
// from the unit on each call, and the progress of a time change comes from the driver's ramp
// state.
class cStereoDelayConversions : public cFXTableInitialisedConversions
{
public:
    cStereoDelayConversions() : cFXTableInitialisedConversions(kInitialisation) {}

    // The parameter that arrives selects a routine; its value is not used directly. The time
    // routines read the whole group again, because link, mode and both sides affect each other's
    // words.
    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        const ULONG type = parameter.mParameterType;
        // The active program is tested first, so a parameter type of the other program falls
        // through to the plain consume at the end instead of writing words with the wrong rules.
        if (unit.GetActiveProgramType() == IFX_PROG_DELAY)
        {
            // A range test: it depends on the "Delay" types being numbered without foreign types
            // between the first and the last.
            if (type >= IFX_PARAM_TAP_DELAY && type <= IFX_PARAM_TAP_DELAY_BPM_MS_MODE)
            {
                TapDelayUpdate(unit, driver);
                return;
            }
        }
        else if (type == IFX_PARAM_DELAY_MODE || type == IFX_PARAM_DELAY_LINK || type == IFX_PARAM_STEREO_DELAY_LEFT ||
                 type == IFX_PARAM_STEREO_DELAY_RIGHT)
        {
            StereoDelayTime(unit, driver);
            return;
        }
        else if (type == IFX_PARAM_DELAY_REGEN)
        {
            FXDelayTables::ConvertRegeneration(unit, driver, type, kRegenerationWord);
            return;
        }
        else if (type == IFX_PARAM_DELAY_WIDTH)
        {
            FXDelayTables::ConvertWidth(unit, driver, type, kWidthWord);
            return;
        }
        // The lock to the global tempo, the note mode and anything else: consumed only.
        unit.ConsumeParameter(type, parameter.mParameterSubType);
    }

private:
    // Called once per ramp step for a single change. The first two steps return without
    // ConsumeAll, leaving the values pending; they are consumed once the settled words are
    // written. For 9600 samples (200 ms) on the left: P+1 = 9600 with Q+0 = unity, then P+2 = 9600
    // with Q+0 = 0, then P+8 and P+9 = 9600.
    static void StereoDelayTime(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        FXDelayTables::sDelayTimes times;
        // A failed read leaves before the ramp state is asked for, so no word changes.
        if (!FXDelayTables::ReadLogCodedTimes(values, IFX_PARAM_STEREO_DELAY_LEFT, IFX_PARAM_STEREO_DELAY_RIGHT, times))
        {
            return;
        }
        const ULONG left = times.mLeft;
        const ULONG right = times.mRight;
        const bool mode = times.mMode;
        const SLONG unity = cFXManagerDriver::kUnityWord;
        switch (driver.NewOffsetRampState())
        {
        // Slot and crossfade belong together: the first slot goes with unity, the second with 0.
        // Exchanging the two steps would end the ramp with the crossfade at unity, unlike the
        // resting state of the table.
        case cFXManagerDriver::RAMP_FIRST_STEP:
            driver.WriteY(FX_AREA_P, kLeft.mFirstSlot, static_cast<SLONG>(left));
            driver.WriteY(FX_AREA_P, kRight.mFirstSlot, static_cast<SLONG>(right));
            driver.WriteY(FX_AREA_Q, kLeft.mCrossfade, unity);
            driver.WriteY(FX_AREA_Q, kRight.mCrossfade, unity);
            return;
        case cFXManagerDriver::RAMP_SECOND_STEP:
            driver.WriteY(FX_AREA_P, kLeft.mSecondSlot, static_cast<SLONG>(left));
            driver.WriteY(FX_AREA_P, kRight.mSecondSlot, static_cast<SLONG>(right));
            driver.WriteY(FX_AREA_Q, kLeft.mCrossfade, 0);
            driver.WriteY(FX_AREA_Q, kRight.mCrossfade, 0);
            return;
        // Both slots already hold the new time from the two earlier steps, so this step closes the
        // change and goes on to the settled words.
        case cFXManagerDriver::RAMP_LAST_STEP:
            unit.EndChange();
            break;
        // Without a ramp everything is written in one call: both slots get the same time, so the
        // crossfade can go straight to 0.
        default:
            for (const sSide* side : {&kLeft, &kRight})
            {
                const ULONG samples = side == &kLeft ? left : right;
                driver.WriteY(FX_AREA_P, side->mFirstSlot, static_cast<SLONG>(samples));
                driver.WriteY(FX_AREA_P, side->mSecondSlot, static_cast<SLONG>(samples));
            }
            driver.WriteY(FX_AREA_Q, kLeft.mCrossfade, 0);
            driver.WriteY(FX_AREA_Q, kRight.mCrossfade, 0);
            break;
        }
        Settle(driver, kLeft, left);
        Settle(driver, kRight, right);
        // Comes after the switch, so the feedback tap keeps its old position during the first two
        // steps and changes together with the settled pairs.
        FXDelayTables::WriteFeedbackTap(driver, kFeedbackTapWord, mode, left, right);
        values.ConsumeAll();
    }

    // All thirteen parameters of "Delay" together: filters, width and regeneration on every call, the times over
    // the offset ramp (a side longer than 2700 ms keeps its words).
    static void TapDelayUpdate(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        // Reads everything before writing anything, so that one validity check covers the whole
        // set and a bad value cannot leave half of the words updated.
        cFXValues values(unit);
        const UWORD leftMs = values.Raw(IFX_PARAM_TAP_DELAY, IFX_SUB_TAP_DELAY_LEFT);
        const UWORD rightMs = values.Raw(IFX_PARAM_TAP_DELAY, IFX_SUB_TAP_DELAY_RIGHT);
        const bool mode = values.Step(IFX_PARAM_TAP_DELAY_MODE) != 0;
        const int regeneration = values.StepIn(IFX_PARAM_TAP_DELAY_REGEN, 1, FXDelayTables::kRows);
        const int width = values.StepIn(IFX_PARAM_TAP_DELAY_WIDTH, 1, FXDelayTables::kRows);
        const UWORD highPass = values.Raw(IFX_PARAM_TAP_DELAY_IN_HPF);
        const UWORD lowPass = values.Raw(IFX_PARAM_TAP_DELAY_IN_LPF);
        const UWORD damping = values.Raw(IFX_PARAM_TAP_DELAY_DAMP_FREQ);
        const int slope = values.Step(IFX_PARAM_TAP_DELAY_DAMP_SLOPE);
        const bool link = values.Step(IFX_PARAM_TAP_DELAY_LINK) != 0;
        const int leftNote = values.Step(IFX_PARAM_TAP_DELAY_NOTE, IFX_SUB_TAP_DELAY_LEFT);
        const int rightNote = values.Step(IFX_PARAM_TAP_DELAY_NOTE, IFX_SUB_TAP_DELAY_RIGHT);
        const bool tempoMode = values.Step(IFX_PARAM_TAP_DELAY_BPM_MS_MODE) != 0;
        // An invalid set is consumed without a write: the previous sound stays and the same values
        // do not come back as pending.
        if (!values.Valid())
        {
            values.ConsumeAll();
            return;
        }
        // These writes stand before the ramp switch, so they are repeated on each step of a time
        // change; they do not depend on the step, and the repeats carry the values read in that
        // call.
        unit.SetPEQFreq(0, highPass);
        unit.SetPEQFreq(1, lowPass);
        unit.SetPEQFreq(2, damping);
        // A GAIN has 256 units per dB, so each slope step takes off 1 dB: slope 6 gives -1536,
        // which is -6 dB. The signed value is then passed as an unsigned word.
        unit.SetPEQGain(2, SWORDToUWORD(static_cast<GAIN>(-256 * slope)));
        FXDelayTables::WriteWidth(driver, kWidthWord, width);
        FXDelayTables::WriteRegeneration(driver, kRegenerationWord, regeneration);

        ULONG left = 0;
        ULONG right = 0;
        // In tempo mode the left time stands for the length of a quarter and the right time is
        // ignored. 500 ms gives 120 BPM; a quarter on the left is then 24000 samples and a dotted
        // eighth on the right 375 ms = 18000. The tempo is a whole number, so lengths can shift
        // slightly: 350 ms becomes 171 BPM, whose quarter is 350.9 ms.
        if (tempoMode)
        {
            const UWORD tempo = cFXTapUtility::MsToBPM(leftMs);
            left = cFXTapUtility::BPMToSamples(tempo, static_cast<UBYTE>(leftNote));
            right = cFXTapUtility::BPMToSamples(tempo, static_cast<UBYTE>(rightNote));
        }
        else
        {
            left = static_cast<ULONG>(kSamplesPerMs) * leftMs;
            right = static_cast<ULONG>(kSamplesPerMs) * rightMs;
        }
        // Linking happens after the conversion, so in either mode the right side takes the
        // finished left length and its own time or note has no effect.
        if (link)
        {
            right = left;
        }
        // Each side is judged alone. At 120 BPM a dotted whole lasts 3000 ms = 144000 samples and
        // is refused, while a quarter on the other side still changes. A refused side keeps its
        // slots, crossfade and settled pair through all steps.
        const bool valid[2] = {left <= kLongestDelay, right <= kLongestDelay};
        const ULONG samples[2] = {left, right};
        const sSide* sides[2] = {&kLeft, &kRight};
        const SLONG unity = cFXManagerDriver::kUnityWord;
        // Taken once and kept, because the first two steps share a branch that has to tell them
        // apart afterwards.
        const UBYTE ramp = driver.NewOffsetRampState();
        switch (ramp)
        {
        case cFXManagerDriver::RAMP_FIRST_STEP:
        case cFXManagerDriver::RAMP_SECOND_STEP:
        {
            const bool first = ramp == cFXManagerDriver::RAMP_FIRST_STEP;
            for (int s = 0; s < 2; ++s)
            {
                if (valid[s])
                {
                    driver.WriteY(FX_AREA_P, first ? sides[s]->mFirstSlot : sides[s]->mSecondSlot,
                                  static_cast<SLONG>(samples[s]));
                    driver.WriteY(FX_AREA_Q, sides[s]->mCrossfade, first ? unity : 0);
                }
            }
            return;
        }
        case cFXManagerDriver::RAMP_LAST_STEP:
            unit.EndChange();
            break;
        default:
            for (int s = 0; s < 2; ++s)
            {
                if (valid[s])
                {
                    driver.WriteY(FX_AREA_P, sides[s]->mFirstSlot, static_cast<SLONG>(samples[s]));
                    driver.WriteY(FX_AREA_P, sides[s]->mSecondSlot, static_cast<SLONG>(samples[s]));
                    driver.WriteY(FX_AREA_Q, sides[s]->mCrossfade, 0);
                }
            }
            break;
        }
        for (int s = 0; s < 2; ++s)
        {
            if (valid[s])
            {
                Settle(driver, *sides[s], samples[s]);
            }
        }
        FXDelayTables::WriteFeedbackTap(driver, kFeedbackTapWord, mode, left, right);
        values.ConsumeAll();
    }
};
} // namespace

// The object is built on the first call and lives until the program ends, so callers may keep the
// reference. It is const and shared by every unit that runs either program.
const cFXEffectConversions& FXStereoDelayConversions()
{
    static const cStereoDelayConversions conversions;
    return conversions;
}
