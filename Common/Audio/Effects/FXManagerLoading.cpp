/*
 * Moves parameter changes from the stored values to the DSP, driven by ActionTick through three
 * unit states: idle, loading and changing. A changed slot is first marked in mChanged; on an idle
 * tick its value is copied to mWorking and the slot marked in mPending, and the conversions work
 * from that copy. Values that arrive during a load or a change over several ticks thus wait for
 * the next idle tick. A new program goes before single parameters, and its load mutes, stops and
 * clears the slot before code, initialisation and parameters are written.
 */
#include "Common/Audio/Effects/FXManagerNetObject.h"

#include "Common/Audio/Effects/FXClock.h"
#include "Common/Audio/Effects/FXManagerDriver.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "KivNet/Core/LogRoutines.h"

// The unit's ticks: the load sequence of a new program, the conversion of changed parameters, and the multi-tick
// changes of the conversions.

void cFXManagerNetObject::ActionTick()
{
    switch (mUnitState)
    {
    case UNIT_LOADING:
        LoadFXDSPProgram();
        return;
    case UNIT_CHANGING:
        ProcessFXParameter(mRememberedSlot);
        return;
    case UNIT_IDLE:
        break;
    }
    if (mProgramChanged)
    {
        // Set before HandOverChanges, which looks up the slots of the requested program, not of
        // the one still running. All slots are marked because their meaning depends on the
        // program.
        mRequestedProgram = static_cast<eIFXDSPProgType>(mProgramType.Get() < IFX_PROG_COUNT ? mProgramType.Get()
                                                                                              : IFX_PROG_EMPTY_RACK);
        for (bool& changed : mChanged)
        {
            changed = true;
        }
        HandOverChanges();
        LoadFXDSPProgram();
        mProgramChanged = false;
        return;
    }
    FollowGlobalTempo();
    HandOverChanges();
    ProcessPendingSlots();
}

void cFXManagerNetObject::ProcessPendingSlots()
{
    // The scan starts at slot 0 each time. Slots left behind when a change begins stay pending and
    // are taken up on a later idle tick.
    for (UBYTE slot = 0; slot < kSlots; ++slot)
    {
        if (!mPending[slot])
        {
            continue;
        }
        ProcessFXParameter(slot);
        // A change over several ticks goes on with this slot (remembered by ProcessFXParameter).
        if (mUnitState == UNIT_CHANGING)
        {
            return;
        }
    }
}

void cFXManagerNetObject::HandOverChanges()
{
    for (UBYTE slot = 0; slot < kSlots; ++slot)
    {
        if (!mChanged[slot])
        {
            continue;
        }
        const sIFXCCParameter parameter = cFXProgramDefine::GetProgramParameterDefinition(mRequestedProgram, slot);
        // A slot the program does not use is dropped here, so it causes no conversion; its stored
        // value is left alone.
        mPending[slot] = parameter.mParameterType != IFX_PARAM_NULL;
        if (mPending[slot])
        {
            mWorking[slot] = mValues.Get(slot);
        }
        mChanged[slot] = false;
    }
}

bool cFXManagerNetObject::PartnerPairLoading() const
{
    // Units 0-1 and 2-3 load one pair at a time, as do 4-5 and 6-7.
    if (mUnitNumber >= kUnits)
    {
        return false;
    }
    // Clearing the low two bits gives the group of four, and flipping bit 1 picks its other pair:
    // unit 5 gives 4 + 2 = 6 and checks 6 and 7, unit 2 gives 0 + 0 and checks 0 and 1. A unit's
    // own pair is not checked, so both of its units may load together.
    const UBYTE firstPartner = static_cast<UBYTE>((mUnitNumber & ~3) + ((mUnitNumber & 2) ^ 2));
    return sLoadingFlags[firstPartner] || sLoadingFlags[firstPartner + 1];
}

void cFXManagerNetObject::LoadFXDSPProgram()
{
    const std::int64_t now = cFXClock::Now();
    // The first call only mutes and starts the clock, then goes on into the switch below, where
    // the mute time is checked.
    if (mUnitState == UNIT_IDLE)
    {
        mUnitState = UNIT_LOADING;
        mCodeLoadState = CODE_LOAD_BEFORE;
        mLoadStartMs = now;
        mDriver->MuteOutput();
    }
    switch (mCodeLoadState)
    {
    case CODE_LOAD_BEFORE:
        if (now - mLoadStartMs < kMuteBeforeLoadMs)
        {
            return;
        }
        // The start time is left unchanged while waiting for the partner pair, so the test is
        // repeated on each tick and the load goes on as soon as that pair is done.
        if (!IsLoadingFlagSet(mUnitNumber) && PartnerPairLoading())
        {
            return;
        }
        SetLoadingFlag(true);
        mDriver->StopSlot();
        mDriver->ClearSlotMemory();
        mCodeLoadState = CODE_LOAD_AFTER;
        // The same field now times the second wait, between clearing the memory and writing the
        // code.
        mLoadStartMs = now;
        return;
    case CODE_LOAD_AFTER:
        if (now - mLoadStartMs < kWaitAfterLoadMs)
        {
            return;
        }
        CompleteLoadFXDSPProgram();
        mCodeLoadState = CODE_LOAD_NONE;
        return;
    default:
        LOG_ERROR("mCodeLoadState: %d  is an invalid state", mCodeLoadState);
        return;
    }
}

void cFXManagerNetObject::CompleteLoadFXDSPProgram()
{
    // When the program is the same as before, its code is left in place; initialisation and
    // parameters still run, because ClearSlotMemory has wiped the slot's data.
    if (mRequestedProgram != mActiveProgram)
    {
        mActiveProgram = mRequestedProgram;
        ULONG image = cFXProgramDefine::GetDSPCodeNumber(mActiveProgram);
        if (image > cFXProgramDefine::kLastImageNumber)
        {
            LOG_ERROR("mFXNum %d Code = %u out of range)", mUnitNumber, static_cast<unsigned>(image));
            image = 0;
        }
        if (image == 5)
        {
            mDriver->ResetSubTempoState();
        }
        mDriver->WriteCodeImage(image);
    }
    const ULONG routine = cFXProgramDefine::GetDSPInitialisationType(mActiveProgram);
    if (routine > cFXProgramDefine::kLastImageNumber)
    {
        LOG_ERROR("mFXNum %d Code = %u out of range)", mUnitNumber, static_cast<unsigned>(routine));
    }
    else
    {
        RunInitialisation(routine);
    }
    // The unit is still in UNIT_LOADING here, so BeginChange does nothing and the offset ramp
    // answers RAMP_WRITE_AT_ONCE. The pending slots are therefore finished in this one pass, after
    // the initialisation and before the output is opened.
    for (UBYTE slot = 0; slot < kSlots; ++slot)
    {
        if (mPending[slot])
        {
            ProcessFXParameter(slot);
        }
    }
    mDriver->UnmuteOutput();
    mDriver->StartSlot();
    // Lets the partner pair begin its own load.
    SetLoadingFlag(false);
    mUnitState = UNIT_IDLE;
}

void cFXManagerNetObject::RunInitialisation(ULONG routine)
{
    mPEQ.ApplyBandSet(routine);
    const eFXConversionFamily family = FXRoutineConversions(routine);
    if (family == FX_CONVERSIONS_NONE)
    {
        // Routines 0 and 1 only reset the program.
        mDriver->WriteX(FX_AREA_Z, 0, 0);
        return;
    }
    mDriver->GetConversions(family).Initialise(*this, *mDriver, routine);
}

void cFXManagerNetObject::ProcessFXParameter(UBYTE slot)
{
    if (slot >= kSlots)
    {
        LOG_ERROR("FX %d, parameter slot %d out of range", mUnitNumber, slot);
        return;
    }
    if (mActiveProgram >= IFX_PROG_COUNT)
    {
        LOG_ERROR("FX %d, mActiveProgramTypeIndex %u not handled", mUnitNumber, static_cast<unsigned>(mActiveProgram));
        mPending[slot] = false;
        return;
    }
    const sIFXCCParameter parameter = cFXProgramDefine::GetProgramParameterDefinition(mActiveProgram, slot);
    const UWORD value = parameter.mMode == sIFXCCParameter::kModeFixed ? parameter.mFixedValue : mWorking[slot];
    // The equaliser is asked first, and a parameter it takes does not reach the family's
    // conversions.
    if (mPEQ.ApplyParameter(mActiveProgram, parameter.mParameterType, value) ||
        parameter.mParameterType == IFX_PARAM_NULL || parameter.mParameterType == IFX_PARAM_TEST_PARAM_LG)
    {
        mPending[slot] = false;
        return;
    }
    const eFXConversionFamily family = FXProgramConversions(mActiveProgram);
    if (family == FX_CONVERSIONS_NONE)
    {
        mPending[slot] = false;
        return;
    }
    // Noted before the call, so that just the slot whose conversion leaves idle is remembered, not
    // one processed during a change already under way.
    const bool idle = mUnitState == UNIT_IDLE;
    mDriver->GetConversions(family).ProcessParameter(*this, *mDriver, parameter);
    // A conversion that began a change over several ticks goes on with this slot at the next ticks, whoever asked
    // for the slot to be processed.
    if (idle && mUnitState == UNIT_CHANGING)
    {
        mRememberedSlot = slot;
    }
    if (!mPending[slot])
    {
        return;
    }
    // A conversion is expected to clear its slot through ConsumeParameter once done. Outside a
    // running change a slot still pending is cleared here, otherwise an idle unit would convert it
    // again on each tick.
    switch (mUnitState)
    {
    case UNIT_IDLE:
        LOG_ERROR("mParameterPendingChange not invalidated, IDLE, Index: %d  Type: %u, SubType: %u", slot,
                  static_cast<unsigned>(parameter.mParameterType), static_cast<unsigned>(parameter.mParameterSubType));
        mPending[slot] = false;
        break;
    case UNIT_LOADING:
        LOG_ERROR("mParameterPendingChange not invalidated, PROGRAM_LOADING, Index: %d  Type: %u, SubType: %u", slot,
                  static_cast<unsigned>(parameter.mParameterType), static_cast<unsigned>(parameter.mParameterSubType));
        mPending[slot] = false;
        break;
    case UNIT_CHANGING:
        // The conversion goes on at the next tick.
        break;
    default:
        LOG_ERROR("Unhandled State: %d", mUnitState);
        break;
    }
}

// Reads the working copy, so a conversion that combines several parameters sees the values handed
// over on the last idle tick, not newer ones in mValues. Fixed slots answer with the table's
// value.
UWORD cFXManagerNetObject::GetCurrentValue(ULONG parameterType, ULONG subType) const
{
    const UBYTE slot = cFXProgramDefine::GetParameterIndex(mActiveProgram, parameterType, subType);
    const sIFXCCParameter parameter = cFXProgramDefine::GetProgramParameterDefinition(mActiveProgram, slot);
    return parameter.mMode == sIFXCCParameter::kModeFixed ? parameter.mFixedValue : mWorking[slot];
}

// Finds the slot by type and subtype, so a conversion that covers several parameters at once can
// clear the others too.
void cFXManagerNetObject::ConsumeParameter(ULONG parameterType, ULONG subType)
{
    mPending[cFXProgramDefine::GetParameterIndex(mActiveProgram, parameterType, subType)] = false;
}

ULONG cFXManagerNetObject::GetParameterSubType(ULONG parameterType) const
{
    // If several slots share the type, the lowest one decides.
    for (UBYTE slot = 0; slot < kSlots; ++slot)
    {
        const sIFXCCParameter parameter = cFXProgramDefine::GetProgramParameterDefinition(mActiveProgram, slot);
        if (parameter.mParameterType == parameterType)
        {
            return parameter.mParameterSubType;
        }
    }
    LOG_ERROR("SubType not found");
    return IFX_SUB_INVALID;
}

void cFXManagerNetObject::BeginChange()
{
    // Ignored during a load, which must keep its state until CompleteLoadFXDSPProgram returns the
    // unit to idle; EndChange is guarded in the same way.
    if (mUnitState == UNIT_IDLE)
    {
        mUnitState = UNIT_CHANGING;
    }
}

void cFXManagerNetObject::EndChange()
{
    if (mUnitState == UNIT_CHANGING)
    {
        mUnitState = UNIT_IDLE;
    }
}

// Counterpart of ParameterStateMachineIsWaiting, which begins the change and mutes.
void cFXManagerNetObject::EndChangeAndUnmute()
{
    EndChange();
    mDriver->UnmuteOutput();
}
