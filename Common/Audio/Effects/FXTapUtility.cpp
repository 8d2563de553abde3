/*
 * Answers questions about tap-delay programs from one table and converts between time, tempo, note
 * values and samples. A program number is looked up in the table first; the row found names
 * parameter types, which cFXProgramDefine turns into slots, ranges and formats, and a program
 * without a row yields a neutral answer such as 0 or false. The conversions are independent of
 * that table: a note selects a factor and a length in quarters, the tempo scales them to
 * milliseconds, and the sample count follows from those. Nothing is stored between calls, so the
 * functions can be called in any order.
 */
#include "Common/Audio/Effects/FXTapUtility.h"

#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/AddressBook/EngineParameters.h"
#include "KivNet/Core/LogRoutines.h"

#include <cmath>

namespace
{
// The parameters of a tap-delay program, by type and sub-type (type 0: the program has none).
struct sTapProgramRow
{
    eIFXDSPProgType mProgram;
    eIFXDSPParamType mLeftType;
    // Needed where both sides share one type: "Delay" and the bucket brigade tell left from right
    // by sub-type alone, the other rows by type with a null sub-type.
    eIFXDSPParamSubType mLeftSubType;
    eIFXDSPParamType mRightType;
    eIFXDSPParamSubType mRightSubType;
    eIFXDSPParamType mLinkType;
    eIFXDSPParamType mLockType;
    eIFXDSPParamType mBPMModeType;
};

constexpr sTapProgramRow kTapPrograms[] = {
    {IFX_PROG_TWO_TAP_DELAY, IFX_PARAM_DELAY_LEFT, IFX_SUB_NULL, IFX_PARAM_DELAY_RIGHT, IFX_SUB_NULL,
     IFX_PARAM_DELAY_LINK, IFX_PARAM_NULL, IFX_PARAM_NULL},
    {IFX_PROG_TWO_TAP_DELAY_SUB_TEMPO, IFX_PARAM_SUB_TEMPO_DELAY_LEFT, IFX_SUB_NULL, IFX_PARAM_SUB_TEMPO_DELAY_RIGHT,
     IFX_SUB_NULL, IFX_PARAM_DELAY_LINK, IFX_PARAM_NULL, IFX_PARAM_NULL},
    {IFX_PROG_STEREO_DELAY, IFX_PARAM_STEREO_DELAY_LEFT, IFX_SUB_NULL, IFX_PARAM_STEREO_DELAY_RIGHT, IFX_SUB_NULL,
     IFX_PARAM_DELAY_LINK, IFX_PARAM_NULL, IFX_PARAM_NULL},
    {IFX_PROG_BUCKET_BRIGADE, IFX_PARAM_BB_DELAY, IFX_SUB_BB_LEFT, IFX_PARAM_BB_DELAY, IFX_SUB_BB_RIGHT,
     IFX_PARAM_BB_DELAY_LINK, IFX_PARAM_LOCK_GLOBAL, IFX_PARAM_BB_BPM_MS_MODE},
    {IFX_PROG_DELAY, IFX_PARAM_TAP_DELAY, IFX_SUB_TAP_DELAY_LEFT, IFX_PARAM_TAP_DELAY, IFX_SUB_TAP_DELAY_RIGHT,
     IFX_PARAM_TAP_DELAY_LINK, IFX_PARAM_LOCK_GLOBAL, IFX_PARAM_TAP_DELAY_BPM_MS_MODE},
};

// A null result means that the program is not a tap delay, and callers must test for it. A row
// found is part of a constant table, so the pointer stays valid.
const sTapProgramRow* TapProgram(ULONG program)
{
    for (const sTapProgramRow& row : kTapPrograms)
    {
        if (row.mProgram == program)
        {
            return &row;
        }
    }
    return nullptr;
}

// The triplet factor: ten decimal sixes, not 2/3.
constexpr long double kTriplet = 0.6666666666L;

// Rows of kNotes are found by using the note number as index, so their order must match
// eFXTapNote. A row left out at the end would be zero-filled and give a delay of 0 ms.
struct sNoteRow
{
    long double mFactor;
    long double mBeats;
};

// The note values in note order: factor and length in quarter notes.
constexpr sNoteRow kNotes[cFXTapUtility::NOTE_COUNT] = {
    {kTriplet, 0.25L}, // sixteenth triplet
    {1.0L, 0.25L},     // sixteenth
    {kTriplet, 0.5L},  // eighth triplet
    {1.5L, 0.25L},     // dotted sixteenth
    {1.0L, 0.5L},      // eighth
    {kTriplet, 1.0L},  // quarter triplet
    {1.5L, 0.5L},      // dotted eighth
    {1.0L, 1.0L},      // quarter
    {kTriplet, 2.0L},  // half triplet
    {1.5L, 1.0L},      // dotted quarter
    {1.0L, 2.0L},      // half
    {kTriplet, 4.0L},  // whole triplet
    {1.5L, 2.0L},      // dotted half
    {1.0L, 4.0L},      // whole
    {1.5L, 4.0L},      // dotted whole
};

// The longest note by tempo: the first row whose lowest tempo the tempo reaches, from the top.
struct sLongestNoteRow
{
    // Rows must run from the highest tempo to the lowest, since the first match wins. Each limit
    // is the lowest whole tempo at which the note fits 2700 ms: a dotted whole has 6 quarters,
    // 2686.6 ms at 134 BPM but 2706.8 ms at 133.
    UWORD mLowestBPM;
    UBYTE mNote;
};
constexpr sLongestNoteRow kLongestNotes[] = {
    {134, cFXTapUtility::NOTE_DOTTED_WHOLE}, {89, cFXTapUtility::NOTE_WHOLE},
    {67, cFXTapUtility::NOTE_DOTTED_HALF},   {60, cFXTapUtility::NOTE_WHOLE_TRIPLET},
    {45, cFXTapUtility::NOTE_HALF},          {34, cFXTapUtility::NOTE_DOTTED_QUARTER},
    {30, cFXTapUtility::NOTE_HALF_TRIPLET},  {0, cFXTapUtility::NOTE_QUARTER},
};

// The unit number is checked and logged but does not enter the parameter id: ids are the same for
// all eight units.
bool ValidUnit(UBYTE unit)
{
    if (unit < 8)
    {
        return true;
    }
    LOG_ERROR("FXUnit %d is not valid", unit);
    return false;
}

// The parameter id of a type's slot in a program, or 0 for type Null.
UWORD ParameterOf(ULONG program, eIFXDSPParamType type, eIFXDSPParamSubType subType)
{
    // Type null marks a switch the program lacks. It must be caught before the index lookup, or
    // the result would look like a real parameter id.
    if (type == IFX_PARAM_NULL)
    {
        return 0;
    }
    return static_cast<UWORD>(sFXManagerParameters::P_FIRST_VALUE +
                              cFXProgramDefine::GetParameterIndex(program, type, subType));
}

// The parameter id of one of a tap-delay program's switches (link, lock, BPM/ms mode); 0 without it.
UWORD SwitchParameter(ULONG program, UBYTE unit, eIFXDSPParamType sTapProgramRow::*type)
{
    // The member pointer picks the column of the table, so the three switch getters share this
    // code. ValidUnit stands first, so a bad unit is logged even when the program has no row.
    const sTapProgramRow* row = TapProgram(program);
    return ValidUnit(unit) && row ? ParameterOf(program, row->*type, IFX_SUB_NULL) : 0;
}

// Whether a raw value of such a switch differs from its type's minimum; false without it.
bool SwitchIsOn(ULONG program, UWORD raw, eIFXDSPParamType sTapProgramRow::*type)
{
    const sTapProgramRow* row = TapProgram(program);
    // The null test guards the definition lookup. Comparing with the minimum means that any other
    // raw value counts as on, not just one particular value.
    return row && row->*type != IFX_PARAM_NULL &&
           raw != cFXProgramDefine::GetParameterTypeDefinition(row->*type).mMinimum;
}
} // namespace

UWORD cFXTapUtility::GetFXProgramTypeParameter(UBYTE unit)
{
    return ValidUnit(unit) ? sFXManagerParameters::P_PROGRAM_TYPE : 0;
}

bool cFXTapUtility::IsTapDelayProgram(ULONG program)
{
    return TapProgram(program) != nullptr;
}

bool cFXTapUtility::IsNoteDelayProgram(ULONG program)
{
    // Narrower than IsTapDelayProgram: the other three rows of the table are tap delays too but
    // answer false here.
    return program == IFX_PROG_BUCKET_BRIGADE || program == IFX_PROG_DELAY;
}

UWORD cFXTapUtility::GetTapDelayParameter(ULONG program, UBYTE unit, bool left)
{
    const sTapProgramRow* row = TapProgram(program);
    if (!ValidUnit(unit) || !row)
    {
        return 0;
    }
    return left ? ParameterOf(program, row->mLeftType, row->mLeftSubType)
                : ParameterOf(program, row->mRightType, row->mRightSubType);
}

UWORD cFXTapUtility::GetTapDelayLinkedParameter(ULONG program, UBYTE unit)
{
    return SwitchParameter(program, unit, &sTapProgramRow::mLinkType);
}

UWORD cFXTapUtility::GetTapDelayLockedToGlobalParameter(ULONG program, UBYTE unit)
{
    // The two-tap delay, its sub-tempo form and the stereo delay have a null lock type and a null
    // mode type, so they answer 0 here and in the BPM mode getter, though all have a link.
    return SwitchParameter(program, unit, &sTapProgramRow::mLockType);
}

UWORD cFXTapUtility::GetTapDelayBPMModeParameter(ULONG program, UBYTE unit)
{
    return SwitchParameter(program, unit, &sTapProgramRow::mBPMModeType);
}

bool cFXTapUtility::IsTapDelayLinked(ULONG program, UWORD raw)
{
    return SwitchIsOn(program, raw, &sTapProgramRow::mLinkType);
}

bool cFXTapUtility::IsTapDelayLockedToGlobal(ULONG program, UWORD raw)
{
    return SwitchIsOn(program, raw, &sTapProgramRow::mLockType);
}

bool cFXTapUtility::IsTapDelayBPMMode(ULONG program, UWORD raw)
{
    return SwitchIsOn(program, raw, &sTapProgramRow::mBPMModeType);
}

UWORD cFXTapUtility::GetTapDelayMinimum(ULONG program, bool left)
{
    const sTapProgramRow* row = TapProgram(program);
    return row ? cFXProgramDefine::GetParameterTypeDefinition(left ? row->mLeftType : row->mRightType).mMinimum : 0;
}

UWORD cFXTapUtility::GetTapDelayMaximum(ULONG program, bool left)
{
    const sTapProgramRow* row = TapProgram(program);
    return row ? cFXProgramDefine::GetParameterTypeDefinition(left ? row->mLeftType : row->mRightType).mMaximum : 0;
}

ULONG cFXTapUtility::GetTapDelayFormat(ULONG program, bool left)
{
    const sTapProgramRow* row = TapProgram(program);
    // Format 1, not 0, is the neutral answer for a program without a row.
    return row ? cFXProgramDefine::GetParameterTypeDefinition(left ? row->mLeftType : row->mRightType).mFormat : 1;
}

UBYTE cFXTapUtility::GetLeftDelayIndex(ULONG program)
{
    const sTapProgramRow* row = TapProgram(program);
    // The extra test shuts out the three tap-delay programs that have a row but no note values.
    return row && IsNoteDelayProgram(program)
               ? cFXProgramDefine::GetParameterIndex(program, row->mLeftType, row->mLeftSubType)
               : 0;
}

UBYTE cFXTapUtility::GetRightDelayIndex(ULONG program)
{
    const sTapProgramRow* row = TapProgram(program);
    return row && IsNoteDelayProgram(program)
               ? cFXProgramDefine::GetParameterIndex(program, row->mRightType, row->mRightSubType)
               : 0;
}

UWORD cFXTapUtility::GetNoteDelayMinimum(ULONG program)
{
    // The left type can stand for both sides because the two note-delay programs use one type for
    // left and right.
    return IsNoteDelayProgram(program) ? GetTapDelayMinimum(program, true) : 0;
}

UWORD cFXTapUtility::GetNoteDelayMaximum(ULONG program)
{
    return IsNoteDelayProgram(program) ? GetTapDelayMaximum(program, true) : 0;
}

long double cFXTapUtility::BPMToMs(UWORD bpm, UBYTE note)
{
    // Both arguments are repaired before use: the note because it indexes kNotes, the tempo
    // because it is a divisor. A tempo of 0 is raised to 23, so the division cannot fail.
    if (note >= NOTE_COUNT)
    {
        LOG_ERROR("Unhandled Note: %d", note);
        note = NOTE_QUARTER;
    }
    if (bpm < GetMinimumBPM() || bpm > GetMaximumBPM())
    {
        LOG_ERROR("BPM %d out of range", bpm);
        bpm = bpm < GetMinimumBPM() ? GetMinimumBPM() : GetMaximumBPM();
    }
    const sNoteRow& row = kNotes[note];
    // A dotted eighth at 120 BPM: 60000 / 120 = 500, x 0.5 = 250, x 1.5 = 375 ms.
    return row.mFactor * (row.mBeats * (60000.0L / bpm));
}

ULONG cFXTapUtility::BPMToSamples(UWORD bpm, UBYTE note)
{
    // Truncation shows with triplets: a quarter triplet at 120 BPM is just under 333.33333334 ms
    // because the factor is cut after ten digits, so x 48 gives 15999 samples, not 16000.
    return MsToSamples(static_cast<double>(BPMToMs(bpm, note)));
}

UWORD cFXTapUtility::MsToBPM(double milliseconds)
{
    const double bpm = milliseconds > 0 ? 60000.0 / milliseconds : 0;
    // Zero, negative and NaN times give the upper limit, and so does a quotient too large for 16
    // bits: 0.9 ms would be 66666 BPM. Testing before the cast matters, because converting an
    // out-of-range double to UWORD is undefined.
    if (!(milliseconds > 0) || !(bpm < 65536.0))
    {
        return GetMaximumBPM();
    }
    const UWORD truncated = static_cast<UWORD>(bpm);
    // The cut comes before the limits: 3000 ms gives 20 and is raised to 23.
    return truncated < GetMinimumBPM() ? GetMinimumBPM() : (truncated > GetMaximumBPM() ? GetMaximumBPM() : truncated);
}

ULONG cFXTapUtility::MsToSamples(double milliseconds)
{
    // The namespace must be named; without it the call would find this function itself and
    // recurse. Negative results become 0, since as unsigned they would turn into enormous lengths.
    const SLONG samples = FXConversion::MsToSamples(milliseconds);
    return samples > 0 ? static_cast<ULONG>(samples) : 0;
}

UBYTE cFXTapUtility::GetLongestNote(UWORD bpm)
{
    // At 120 BPM the row for 134 fails and the one for 89 matches: a whole note, 2000 ms. The last
    // row starts at 0 and so catches every tempo below 30.
    for (const sLongestNoteRow& row : kLongestNotes)
    {
        if (bpm >= row.mLowestBPM)
        {
            return row.mNote;
        }
    }
    return NOTE_QUARTER;
}
