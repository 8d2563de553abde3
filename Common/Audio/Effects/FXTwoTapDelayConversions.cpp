// "TwoTapDelay" (program 6, routine 3), a stereo delay of up to 680 ms, and "TwoTapDelaySubTs" (program 10,
// routine 5), its long version of up to 1.36 s, which runs its delay memory at half rate when the longer time
// exceeds 32640 samples. Both change their times over the offset ramp (slot 1, then slot 2, then the settled
// words); the long version also mutes, stops and restarts its program when it switches rate.

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXConversionValues.h"
#include "Common/Audio/Effects/FXDelayTables.h"
#include "Common/Audio/Effects/FXFamilyConversions.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "KivNet/Core/LogRoutines.h"

#include <algorithm>
#include <cmath>

using namespace FXConversion;

namespace
{
// Initialise tells the two programs apart by this routine number, while ProcessParameter goes by
// the unit's active program type, so the two have to agree on which program is loaded.
constexpr ULONG kLongRoutine = 5;
constexpr ULONG kFullRateLongest = 32640;
// Halved, the longest half-rate offset is 65280 / 2 = 32640 samples, the same as the longest one
// at full rate, so both rates need the same span of delay memory.
constexpr ULONG kHalfRateLongest = 65280;
// The driver's two bytes of the long version: the current rate factor (255 after a load) and the
// pending-restart flag.
constexpr int kFactorByte = 0;
// The first ramp step sets this flag when the rate must change, and the second and last steps read
// it. It stays set after the last step, until a first step that keeps the rate clears it.
constexpr int kRestartByte = 1;

// The words of each program.
struct sLayout
{
    ULONG mCrossfade; // left; right follows
    ULONG mWidth;
    ULONG mFeedbackTap;
    ULONG mRegeneration;
};
constexpr sLayout kShort{0, 2, 4, 6};
// Three words higher throughout than the short layout, because WriteRate uses words 0 and 1 of the
// same area for the rate pair.
constexpr sLayout kLong{3, 5, 7, 9};

// In the word order of WriteSlots: left slot 0, left slot 1, right slot 0, right slot 1.
constexpr SLONG kTimes[4] = {768, 4096, 2816, 0x6000};
constexpr SLONG kShortSecondArea[7] = {0, 0, 0x7FFFFF, 0, 0x7FFFFF, 0, 0};
// The array positions must follow kLong: the full-scale words stand at 5 (width) and 7 (feedback
// tap). Words 0 and 1 both start at 0, so neither rate is selected until WriteRate raises one of
// them.
constexpr SLONG kLongSecondArea[10] = {0, 0, 0, 0, 0, 0x7FFFFF, 0, 0x7FFFFF, 0, 0};

// The slots of a side are neighbours: slot 0 writes words 0 and 2, slot 1 writes words 1 and 3.
// The times are written as given, so the long version divides by its rate factor before calling.
void WriteSlots(cFXManagerDriver& driver, ULONG slot, ULONG left, ULONG right)
{
    driver.WriteY(FX_AREA_P, 0 + slot, static_cast<SLONG>(left));
    driver.WriteY(FX_AREA_P, 2 + slot, static_cast<SLONG>(right));
}

void WriteCrossfade(cFXManagerDriver& driver, const sLayout& layout, SLONG value)
{
    driver.WriteY(FX_AREA_Q, layout.mCrossfade, value);
    driver.WriteY(FX_AREA_Q, layout.mCrossfade + 1, value);
}

// Holds no fields. What has to survive from one ramp step to the next is kept in the driver's two
// sub-tempo bytes, so one object can serve every unit.
class cTwoTapDelayConversions : public cFXEffectConversions
{
public:
    void Initialise(cFXManagerNetObject&, cFXManagerDriver& driver, ULONG routine) const override
    {
        driver.WriteStandardPointerTable();
        WriteFXRunY(driver, FX_AREA_P, 0, kTimes);
        if (routine == kLongRoutine)
        {
            driver.WriteY(FX_AREA_P, 4, 1);
            driver.WriteY(FX_AREA_P, 5, 1);
            WriteFXRunY(driver, FX_AREA_Q, 0, kLongSecondArea);
        }
        else
        {
            WriteFXRunY(driver, FX_AREA_Q, 0, kShortSecondArea);
        }
    }

    void ProcessParameter(cFXManagerNetObject& unit, cFXManagerDriver& driver,
                          const sIFXCCParameter& parameter) const override
    {
        // The layout chosen here lets both programs share the regeneration and width conversions;
        // the time parameters need separate routines, as only the long version has a rate to
        // manage.
        const bool isLong = unit.GetActiveProgramType() == IFX_PROG_TWO_TAP_DELAY_SUB_TEMPO;
        const sLayout& layout = isLong ? kLong : kShort;
        switch (parameter.mParameterType)
        {
        case IFX_PARAM_DELAY_REGEN:
            FXDelayTables::ConvertRegeneration(unit, driver, IFX_PARAM_DELAY_REGEN, layout.mRegeneration);
            return;
        case IFX_PARAM_DELAY_WIDTH:
            FXDelayTables::ConvertWidth(unit, driver, IFX_PARAM_DELAY_WIDTH, layout.mWidth);
            return;
        case IFX_PARAM_DELAY_MODE:
        case IFX_PARAM_DELAY_LINK:
            isLong ? LongTime(unit, driver) : ShortTime(unit, driver);
            return;
        case IFX_PARAM_DELAY_LEFT:
        case IFX_PARAM_DELAY_RIGHT:
            // Each program accepts its own pair of time parameters. The other program's pair
            // breaks out to the error log below and is consumed there, so it doesn't stay pending.
            if (!isLong)
            {
                ShortTime(unit, driver);
                return;
            }
            break;
        case IFX_PARAM_SUB_TEMPO_DELAY_LEFT:
        case IFX_PARAM_SUB_TEMPO_DELAY_RIGHT:
            if (isLong)
            {
                LongTime(unit, driver);
                return;
            }
            break;
        default:
            break;
        }
        if (isLong)
        {
            LOG_ERROR("no std delay Sub Ts params handled: param type 0x%X",
                      static_cast<unsigned>(parameter.mParameterType));
        }
        else
        {
            LOG_ERROR("no std delay params handled: param type 0x%X", static_cast<unsigned>(parameter.mParameterType));
        }
        unit.ConsumeParameter(parameter.mParameterType, parameter.mParameterSubType);
    }

private:
    // Runs once per ramp step and reads the values afresh each time. The first two steps return
    // before ConsumeAll, so the values stay unconsumed until the last step has written the
    // feedback tap.
    static void ShortTime(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        const ULONG left = static_cast<ULONG>(kSamplesPerMs * values.Step(IFX_PARAM_DELAY_LEFT));
        const ULONG rightOwn = static_cast<ULONG>(kSamplesPerMs * values.Step(IFX_PARAM_DELAY_RIGHT));
        const bool mode = values.Step(IFX_PARAM_DELAY_MODE) != 0;
        const bool link = values.Step(IFX_PARAM_DELAY_LINK) != 0;
        // The check comes before the ramp state is asked for, so invalid values are dropped
        // without a word being written.
        if (!values.Valid())
        {
            values.ConsumeAll();
            return;
        }
        // With link on, a left time of 100 ms and a right time of 250 ms give 100 ms on both
        // sides.
        const ULONG right = link ? left : rightOwn;
        switch (driver.NewOffsetRampState())
        {
        case cFXManagerDriver::RAMP_FIRST_STEP:
            // Slot 1 still holds the old times here. The new ones go to slot 0 before the
            // crossfade word is moved, and the second step then brings slot 1 into line and
            // returns the crossfade to 0, its resting value.
            WriteSlots(driver, 0, left, right);
            WriteCrossfade(driver, kShort, cFXManagerDriver::kUnityWord);
            return;
        case cFXManagerDriver::RAMP_SECOND_STEP:
            WriteSlots(driver, 1, left, right);
            WriteCrossfade(driver, kShort, 0);
            return;
        case cFXManagerDriver::RAMP_LAST_STEP:
            unit.EndChange();
            break;
        default:
            // With no ramp running, both slots get the same times at once, so the words end up as
            // a finished ramp would leave them.
            WriteSlots(driver, 0, left, right);
            WriteSlots(driver, 1, left, right);
            WriteCrossfade(driver, kShort, 0);
            break;
        }
        FXDelayTables::WriteFeedbackTap(driver, kShort.mFeedbackTap, mode, left, right);
        values.ConsumeAll();
    }

    // The rate factor a longest offset needs: 1 up to 32640 samples, else 2 (logged above 65280).
    static UBYTE NeededFactor(ULONG longest)
    {
        if (longest <= kFullRateLongest)
        {
            return 1;
        }
        if (longest > kHalfRateLongest)
        {
            LOG_ERROR("Out of bounds Delay Offset %d", static_cast<int>(longest));
        }
        return 2;
    }

    // Keeps the factor word and the rate pair in step: factor 1 gives unity and 0, factor 2 gives
    // 0 and unity, so one word of the pair is at unity and the other at 0.
    static void WriteRate(cFXManagerDriver& driver, UBYTE factor)
    {
        driver.WriteY(FX_AREA_P, 5, factor);
        driver.WriteY(FX_AREA_Q, 0, factor == 1 ? cFXManagerDriver::kUnityWord : 0);
        driver.WriteY(FX_AREA_Q, 1, factor == 1 ? 0 : cFXManagerDriver::kUnityWord);
    }

    // A change that keeps the rate runs like the short version's. For a new rate the first step
    // only mutes and records the factor, the second rewrites the words with the program stopped,
    // and the last unmutes and starts it. Going from 20000 to 40000 samples makes the factor 2,
    // and the slots then get 40000 / 2 = 20000.
    static void LongTime(cFXManagerNetObject& unit, cFXManagerDriver& driver)
    {
        cFXValues values(unit);
        FXDelayTables::sDelayTimes times;
        if (!FXDelayTables::ReadLogCodedTimes(values, IFX_PARAM_SUB_TEMPO_DELAY_LEFT, IFX_PARAM_SUB_TEMPO_DELAY_RIGHT,
                                              times))
        {
            return;
        }
        const ULONG left = times.mLeft;
        const ULONG right = times.mRight;
        const bool mode = times.mMode;
        // Linked, the right time is the left, so the longer of the two is the longest offset either way.
        const UBYTE needed = NeededFactor(std::max(left, right));
        // The factor is 1 or 2 once a time change has decided it (255 only between a load and its first change).
        UBYTE factor = driver.GetSubTempoState(kFactorByte) == 2 ? 2 : 1;
        const bool restart = driver.GetSubTempoState(kRestartByte) != 0;
        switch (driver.NewOffsetRampState())
        {
        case cFXManagerDriver::RAMP_FIRST_STEP:
            // Compared with the raw byte and not with the local factor: after a load the byte is
            // 255, which matches neither 1 nor 2, so the first ramped change takes the restart
            // path even at full rate.
            if (needed == driver.GetSubTempoState(kFactorByte))
            {
                driver.SetSubTempoState(kRestartByte, 0);
                WriteSlots(driver, 0, left / factor, right / factor);
                WriteCrossfade(driver, kLong, cFXManagerDriver::kUnityWord);
            }
            else
            {
                driver.SetSubTempoState(kRestartByte, 1);
                driver.MuteOutput();
                // Stored now because the second and last steps take their factor from this byte.
                // The slots are left alone in this step, since the program is still running at the
                // old rate.
                driver.SetSubTempoState(kFactorByte, needed);
            }
            return;
        case cFXManagerDriver::RAMP_SECOND_STEP:
            if (restart)
            {
                // The stop must come before WriteRate and the slot writes, or the running program
                // would meet a new rate with old offsets, or the reverse.
                driver.StopProgram();
                WriteRate(driver, factor);
                WriteSlots(driver, 0, left / factor, right / factor);
                WriteCrossfade(driver, kLong, cFXManagerDriver::kUnityWord);
                // Both memories get unity here, but the shared lines below set the Y words back to
                // 0, so a restart leaves X at unity and Y at 0.
                driver.WriteX(FX_AREA_Q, kLong.mCrossfade, cFXManagerDriver::kUnityWord);
                driver.WriteX(FX_AREA_Q, kLong.mCrossfade + 1, cFXManagerDriver::kUnityWord);
            }
            WriteSlots(driver, 1, left / factor, right / factor);
            WriteCrossfade(driver, kLong, 0);
            return;
        case cFXManagerDriver::RAMP_LAST_STEP:
            if (restart)
            {
                unit.EndChangeAndUnmute();
                driver.StartSlot();
            }
            unit.EndChange();
            break;
        default:
            // Without a ramp the needed factor is taken over directly, with no mute or restart,
            // and replaces the one read from the byte above.
            factor = needed;
            driver.SetSubTempoState(kFactorByte, factor);
            WriteRate(driver, factor);
            WriteSlots(driver, 0, left / factor, right / factor);
            WriteSlots(driver, 1, left / factor, right / factor);
            WriteCrossfade(driver, kLong, 0);
            break;
        }
        // Reached only by the last step and the unramped case. Words 6 to 9 hold each settled time
        // twice, in samples at the current rate; an odd time loses its half sample, 40001 / 2
        // giving 20000.
        driver.WriteY(FX_AREA_P, 6, static_cast<SLONG>(left / factor));
        driver.WriteY(FX_AREA_P, 7, static_cast<SLONG>(left / factor));
        driver.WriteY(FX_AREA_P, 8, static_cast<SLONG>(right / factor));
        driver.WriteY(FX_AREA_P, 9, static_cast<SLONG>(right / factor));
        // The feedback tap gets the undivided times, unlike the words above.
        FXDelayTables::WriteFeedbackTap(driver, kLong.mFeedbackTap, mode, left, right);
        values.ConsumeAll();
    }
};
} // namespace

const cFXEffectConversions& FXTwoTapDelayConversions()
{
    // Built on the first call and kept for the life of the program, so callers may hold on to the
    // reference.
    static const cTwoTapDelayConversions conversions;
    return conversions;
}
