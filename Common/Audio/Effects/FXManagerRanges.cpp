/*
 * Holds an effect unit's stored raw values inside their type ranges and in step with one another,
 * and turns the wet/dry value into two gains. ForceParameterIntoRange is the way in for a single
 * slot whose new value is already stored: it clamps the slot, then applies the rule that belongs
 * to the stored program. The rules write the slot in hand directly, while a neighbour they move is
 * marked changed and published at once through StoreAndPublish. FollowGlobalTempo works from the
 * active program instead and brings the shared tempo into the delay slots, sending the left one
 * down the same path.
 */
#include "Common/Audio/Effects/FXManagerNetObject.h"

#include "Common/Audio/Effects/FXGlobalTapTempo.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Effects/FXTapUtility.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>

// The rules that keep a unit's values consistent: the ranges of the parameter types, the gated verb's total
// time, the multiband crossovers' spacing, the tap delays' note values and the global tap tempo; and the
// wet/dry law.

namespace
{
// The gated verb's attack, hold and release together stay within this time.
constexpr int kGatedVerbTotalMs = 500;
// Neighbouring multiband crossovers keep at least this ratio; the reverse factor is used downwards.
constexpr double kCrossoverRatio = 2.414;
// Slightly less than 1 / 2.414 (about 0.41425), so a neighbour pushed down lands a little further
// away than the ratio demands: 1000 gives 414, and 414 * 2.414 is 999.4.
constexpr double kCrossoverReverse = 0.414;

// The wet/dry law: GAIN (1/256 dB) by value 0-44; the wet gain is entry value, the dry gain entry 44 - value.
constexpr GAIN kWetDryGains[cFXManagerNetObject::kMaximumWetDry + 1] = {
    0,     -25,   -51,   -102,  -128,  -204,  -256,  -307,  -332,  -358,  -409,  -460,  -512,  -563,   -614,
    -665,  -716,  -768,  -793,  -832,  -896,  -960,  -1024, -1088, -1152, -1280, -1536, -1792, -2048,  -2304,
    -2560, -2816, -3072, -3328, -3584, -3840, -4096, -4352, -4608, -4864, -5120, -5632, -6144, -7680, -32767,
};

// The types of one tap-delay program's left and right delay, notes and BPM/ms mode.
struct sNoteProgram
{
    // Delay and notes exist once per side and are looked up with mLeft or mRight; the mode is
    // looked up with IFX_SUB_NULL, so both sides share it.
    eIFXDSPParamType mDelay;
    eIFXDSPParamType mNote;
    eIFXDSPParamType mMode;
    eIFXDSPParamSubType mLeft;
    eIFXDSPParamSubType mRight;
};

// Serves both as the test for a tap-delay program and as the source of its types: nullptr means
// the note and tempo rules do not apply.
const sNoteProgram* NoteProgram(ULONG program)
{
    static const sNoteProgram kBucketBrigade = {IFX_PARAM_BB_DELAY, IFX_PARAM_BB_NOTE, IFX_PARAM_BB_BPM_MS_MODE,
                                                IFX_SUB_BB_LEFT, IFX_SUB_BB_RIGHT};
    static const sNoteProgram kDelay = {IFX_PARAM_TAP_DELAY, IFX_PARAM_TAP_DELAY_NOTE, IFX_PARAM_TAP_DELAY_BPM_MS_MODE,
                                        IFX_SUB_TAP_DELAY_LEFT, IFX_SUB_TAP_DELAY_RIGHT};
    return program == IFX_PROG_BUCKET_BRIGADE ? &kBucketBrigade : (program == IFX_PROG_DELAY ? &kDelay : nullptr);
}

// The raw value of a note step.
constexpr UWORD kQuarterNoteRaw = 0x8070;
} // namespace

// The table is read from both ends, so raising the value lowers the first gain and raises the
// second. Value 22 reads entry 22 twice and gives -1024 (-4 dB) for both; value 0 gives 0 and
// -32767. When the value is refused, both outputs keep what the caller put in them.
bool cFXManagerNetObject::GetWetDryGains(UWORD value, GAIN& first, GAIN& second)
{
    if (value > kMaximumWetDry)
    {
        LOG_ERROR("Value Out of Range = %d", value);
        return false;
    }
    first = kWetDryGains[value];
    second = kWetDryGains[kMaximumWetDry - value];
    return true;
}

void cFXManagerNetObject::ApplyWetDry()
{
    GAIN first = 0;
    GAIN second = 0;
    // A stored value above 44 leaves the driver's gains as they are, so the zeros above are not
    // written in its place.
    if (GetWetDryGains(mWetDry.Get(), first, second))
    {
        mDriver->WriteWetDry(first, second);
    }
}

// The range comes from the stored program, not the active one, so mProgramType has to be set
// before values meant for a new program are clamped. A stored number outside the program table is
// read as the empty rack, which keeps the lookup within its bounds.
UWORD cFXManagerNetObject::ClampToType(UBYTE slot, UWORD value) const
{
    const sIFXDSPParameterType type = cFXProgramDefine::GetProgramParameterTypeDefinition(
        mProgramType.Get() < IFX_PROG_COUNT ? mProgramType.Get() : IFX_PROG_EMPTY_RACK, slot);
    return cFXProgramDefine::ForceIntoRange(value, type.mMinimum, type.mMaximum);
}

// Applies the type ranges alone, without the rules between parameters, and publishes nothing; a
// caller has to tell the listeners itself. Slots already in range keep their changed mark as it
// was.
bool cFXManagerNetObject::ClampAll()
{
    bool any = false;
    for (UBYTE slot = 0; slot < kSlots; ++slot)
    {
        const UWORD clamped = ClampToType(slot, mValues.Get(slot));
        if (clamped != mValues.Get(slot))
        {
            mValues.Set(slot, clamped);
            mChanged[slot] = true;
            any = true;
        }
    }
    return any;
}

void cFXManagerNetObject::StoreChanged(UBYTE slot, UWORD value)
{
    // An equal value sets no mark, so it does not cause another conversion, but a mark set earlier
    // stays.
    if (value != mValues.Get(slot))
    {
        mValues.Set(slot, value);
        mChanged[slot] = true;
    }
}

// Range and value go out even when the value was already stored; just the changed mark depends on
// a difference.
void cFXManagerNetObject::StoreAndPublish(UBYTE slot, UWORD value)
{
    StoreChanged(slot, value);
    PublishRange(slot);
    PublishValue(slot);
}

// Expects the new value to be in the slot already. The answer concerns this slot alone: true means
// the stored value was corrected here, while neighbours that moved have been published by the rule
// itself.
bool cFXManagerNetObject::ForceParameterIntoRange(UBYTE slot)
{
    const UWORD before = mValues.Get(slot);
    // The clamp comes first because the rules below read the slot back from mValues and calculate
    // with it.
    mValues.Set(slot, ClampToType(slot, before));
    const ULONG program = mProgramType.Get();
    const eIFXDSPParamType type = cFXProgramDefine::GetProgramParameterDefinition(program, slot).mParameterType;
    if (program == IFX_PROG_GATED_VERB &&
        (type == IFX_PARAM_GATED_ATTACK || type == IFX_PARAM_GATED_HOLD || type == IFX_PARAM_GATED_RELEASE))
    {
        LimitGatedVerbTimes(slot);
    }
    else if ((program == IFX_PROG_MULTIBAND_FOUR || program == IFX_PROG_MULTIBAND_THREE) &&
             (type == IFX_PARAM_MULTIBAND_FREQ_0 || type == IFX_PARAM_MULTIBAND_FREQ_1 ||
              type == IFX_PARAM_MULTIBAND_FREQ_2))
    {
        KeepCrossoverRatios(slot);
    }
    else if (NoteProgram(program))
    {
        LimitNoteValues(slot);
    }
    const bool changed = mValues.Get(slot) != before;
    // Combined with the old mark, so a change that still waits to be handed over is not lost when
    // this call corrects nothing.
    mChanged[slot] = mChanged[slot] || changed;
    return changed;
}

// The slot being set gives way, and the other two times stay as they are. With attack 100, hold
// 200 and release 300 the excess is 100: setting the release stores 200, setting the hold stores
// 100.
void cFXManagerNetObject::LimitGatedVerbTimes(UBYTE slot)
{
    const ULONG program = mProgramType.Get();
    const UBYTE attack = cFXProgramDefine::GetParameterIndex(program, IFX_PARAM_GATED_ATTACK, IFX_SUB_NULL);
    const UBYTE hold = cFXProgramDefine::GetParameterIndex(program, IFX_PARAM_GATED_HOLD, IFX_SUB_NULL);
    const UBYTE release = cFXProgramDefine::GetParameterIndex(program, IFX_PARAM_GATED_RELEASE, IFX_SUB_NULL);
    const int attackMs = cFXProgramDefine::RawToStep(mValues.Get(attack));
    const int holdMs = cFXProgramDefine::RawToStep(mValues.Get(hold));
    const int releaseMs = cFXProgramDefine::RawToStep(mValues.Get(release));
    const int excess = attackMs + holdMs + releaseMs - kGatedVerbTotalMs;
    const int step = cFXProgramDefine::RawToStep(mValues.Get(slot));
    // True when the other two times alone exceed 500, where subtracting would go below zero. Hold
    // 300, release 250 and attack 20 give an excess of 70, so the attack becomes zero.
    if (step < excess)
    {
        mValues.Set(slot, cFXProgramDefine::kStepZero);
        const sIFXDSPParameterType definition = cFXProgramDefine::GetProgramParameterTypeDefinition(program, slot);
        LOG_ERROR("%s exceeding Gated Verb Total", definition.mName);
        LOG_ERROR("(Atk=%d Hld=%d Rel=%d ) time of 500ms. Release and hold may have been truncated", attackMs, holdMs,
                  releaseMs);
    }
    else if (excess > 0)
    {
        mValues.Set(slot, cFXProgramDefine::StepToRaw(step - excess));
    }
}

// Spreads a moved crossover outwards: the neighbours make room first, and the moved frequency
// yields when a neighbour reaches the limit of its type. The work is done in frequencies, since
// the ratio has no meaning on raw codes.
void cFXManagerNetObject::KeepCrossoverRatios(UBYTE slot)
{
    const ULONG program = mProgramType.Get();
    const eIFXDSPParamType changedType = cFXProgramDefine::GetProgramParameterDefinition(program, slot).mParameterType;
    const bool hasF1 = cFXProgramDefine::HasParameter(program, IFX_PARAM_MULTIBAND_FREQ_1, IFX_SUB_NULL);
    const bool hasF2 = cFXProgramDefine::HasParameter(program, IFX_PARAM_MULTIBAND_FREQ_2, IFX_SUB_NULL);
    const eIFXDSPParamType types[3] = {IFX_PARAM_MULTIBAND_FREQ_0, IFX_PARAM_MULTIBAND_FREQ_1,
                                       IFX_PARAM_MULTIBAND_FREQ_2};
    UBYTE slotOf[3] = {};
    double f[3] = {};
    double minimum[3] = {};
    double maximum[3] = {};
    bool present[3] = {true, hasF1, hasF2};
    for (int i = 0; i < 3; ++i)
    {
        const sIFXDSPParameterType definition = cFXProgramDefine::GetParameterTypeDefinition(types[i]);
        minimum[i] = static_cast<double>(UWORDToFrequency(definition.mMinimum));
        maximum[i] = static_cast<double>(UWORDToFrequency(definition.mMaximum));
        if (present[i])
        {
            slotOf[i] = cFXProgramDefine::GetParameterIndex(program, types[i], IFX_SUB_NULL);
            f[i] = static_cast<double>(UWORDToFrequency(mValues.Get(slotOf[i])));
        }
    }
    // Kept so that the last loop can tell which frequencies the rule moved; an untouched one
    // compares exactly equal.
    const double original[3] = {f[0], f[1], f[2]};
    if (changedType == IFX_PARAM_MULTIBAND_FREQ_0 && hasF1)
    {
        // Upward pass, then back down. With 1000, 2000 and 4000 and no limit reached, the second
        // goes to 2414 and the third to 5827.4; the reverse factor then brings the second to
        // 2412.5 and the first to 998.8.
        if (f[1] < f[0] * kCrossoverRatio)
        {
            f[1] = std::min(f[0] * kCrossoverRatio, maximum[1]);
        }
        if (hasF2 && f[2] < f[1] * kCrossoverRatio)
        {
            f[2] = std::min(f[1] * kCrossoverRatio, maximum[2]);
            f[1] = std::min(f[1], f[2] * kCrossoverReverse);
        }
        f[0] = std::min(f[0], f[1] * kCrossoverReverse);
    }
    else if (changedType == IFX_PARAM_MULTIBAND_FREQ_1)
    {
        // With neighbours that were spaced correctly before, lowering the middle crossover can
        // crowd just the lower one and raising it just the upper one, so one branch is enough.
        if (f[0] > f[1] * kCrossoverReverse)
        {
            f[0] = std::max(f[1] * kCrossoverReverse, minimum[0]);
            // Takes effect when the lower crossover stopped at its minimum: the middle one is then
            // raised to keep the ratio above it.
            f[1] = std::max(f[1], f[0] * kCrossoverRatio);
        }
        else if (hasF2 && f[2] < f[1] * kCrossoverRatio)
        {
            f[2] = std::min(f[1] * kCrossoverRatio, maximum[2]);
            f[1] = std::min(f[1], f[2] * kCrossoverReverse);
        }
    }
    else if (changedType == IFX_PARAM_MULTIBAND_FREQ_2)
    {
        // Downward pass. A third crossover of 1000 brings the second to 414 and the first to
        // 171.4, if their minimums allow it.
        if (hasF1 && f[1] > f[2] * kCrossoverReverse)
        {
            f[1] = std::max(f[2] * kCrossoverReverse, minimum[1]);
        }
        if (hasF1 && f[0] > f[1] * kCrossoverReverse)
        {
            f[0] = std::max(f[1] * kCrossoverReverse, minimum[0]);
            f[1] = std::max(f[1], f[0] * kCrossoverRatio);
        }
        if (hasF1)
        {
            // Comes last because the second crossover may have stopped at its minimum or been
            // raised again, and the third has to clear its final place.
            f[2] = std::max(f[2], f[1] * kCrossoverRatio);
        }
    }
    // Only the frequencies that moved go back to codes (a code's frequency does not always convert back to the
    // same code); the neighbours are published at once, the changed slot is corrected in its message.
    for (int i = 0; i < 3; ++i)
    {
        if (!present[i] || f[i] == original[i])
        {
            continue;
        }
        // The code of a limit's frequency can come back one below the limit: held within the type's range.
        const SLONG code = FrequencyToUWORD(f[i]);
        // Held to 16 bits before the cast, since a code of 65536 would otherwise wrap to 0 and
        // pass as a low frequency.
        const UWORD value = ClampToType(slotOf[i], static_cast<UWORD>(std::max<SLONG>(0, std::min<SLONG>(0xFFFF, code))));
        if (slotOf[i] == slot)
        {
            // No mark or publication here: ForceParameterIntoRange compares the slot with its
            // earlier value and sets the mark.
            mValues.Set(slot, value);
        }
        else
        {
            StoreAndPublish(slotOf[i], value);
        }
    }
}

// Needs a program for which NoteProgram finds an entry, as the pointer is used without a test.
// Both notes are limited by the left delay, so a change of the right delay matches no branch.
void cFXManagerNetObject::LimitNoteValues(UBYTE slot)
{
    const ULONG program = mProgramType.Get();
    const sNoteProgram* types = NoteProgram(program);
    const UBYTE leftDelay = cFXProgramDefine::GetParameterIndex(program, types->mDelay, types->mLeft);
    const UBYTE notes[2] = {cFXProgramDefine::GetParameterIndex(program, types->mNote, types->mLeft),
                            cFXProgramDefine::GetParameterIndex(program, types->mNote, types->mRight)};
    const UBYTE mode = cFXProgramDefine::GetParameterIndex(program, types->mMode, IFX_SUB_NULL);
    const UWORD tempo = cFXTapUtility::MsToBPM(mValues.Get(leftDelay));
    const int longest = cFXTapUtility::GetLongestNote(tempo);
    if (slot == leftDelay)
    {
        for (UBYTE note : notes)
        {
            if (cFXProgramDefine::RawToStep(mValues.Get(note)) > longest)
            {
                StoreAndPublish(note, cFXProgramDefine::StepToRaw(longest));
            }
        }
    }
    else if (slot == mode)
    {
        // Step 0 of the mode puts both notes back to the quarter note; any other step leaves them
        // alone.
        if (cFXProgramDefine::RawToStep(mValues.Get(mode)) != 0)
        {
            return;
        }
        for (UBYTE note : notes)
        {
            if (mValues.Get(note) != kQuarterNoteRaw)
            {
                StoreAndPublish(note, kQuarterNoteRaw);
            }
        }
    }
    else if (slot == notes[0] || slot == notes[1])
    {
        if (cFXProgramDefine::RawToStep(mValues.Get(slot)) > longest)
        {
            mValues.Set(slot, cFXProgramDefine::StepToRaw(longest));
        }
    }
}

void cFXManagerNetObject::FollowGlobalTempo()
{
    // Without a tap tempo object the last seen tempo is used again, so no tempo change is
    // reported, though switching the lock on still applies it.
    const UWORD tempo = mTapTempo ? mTapTempo->GetTempo() : mLastSeenTempo;
    const bool tempoChanged = tempo != mLastSeenTempo;
    // Remembered before the early returns, so a tempo change during another program or with the
    // lock off is used up here. Switching the lock on later still picks up the current tempo
    // through its changed mark.
    mLastSeenTempo = tempo;
    const sNoteProgram* types = NoteProgram(mActiveProgram);
    if (!types)
    {
        return;
    }
    const UBYTE lock = cFXProgramDefine::GetParameterIndex(mActiveProgram, IFX_PARAM_LOCK_GLOBAL, IFX_SUB_NULL);
    if (cFXProgramDefine::RawToStep(mValues.Get(lock)) == 0 || (!tempoChanged && !mChanged[lock]))
    {
        return;
    }
    const sIFXDSPParameterType delay = cFXProgramDefine::GetParameterTypeDefinition(types->mDelay);
    const UWORD milliseconds = cFXProgramDefine::ForceIntoRange(tempo, delay.mMinimum, delay.mMaximum);
    for (eIFXDSPParamSubType side : {types->mLeft, types->mRight})
    {
        const UBYTE slot = cFXProgramDefine::GetParameterIndex(mActiveProgram, types->mDelay, side);
        if (mValues.Get(slot) == milliseconds)
        {
            continue;
        }
        mValues.Set(slot, milliseconds);
        // Set here because the value is already stored when ForceParameterIntoRange looks, so that
        // call would see no difference.
        mChanged[slot] = true;
        if (side == types->mLeft)
        {
            // The longest allowed note follows the left delay, so this side has to run the note
            // rule, which may shorten and publish both notes.
            ForceParameterIntoRange(slot);
        }
        PublishValue(slot);
    }
}
