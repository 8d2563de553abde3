/*
 * Carries out the DSP side of one FX unit as memory writes to its DSP, at addresses looked up by
 * area. The unit object calls it to mute, stop, clear, write code and start while a program loads;
 * the conversions write through it and ask it how far a change over several ticks has come. Those
 * answers depend on the unit's state, so driver and unit call each other: the driver can begin a
 * change, and ending it is left to the unit's EndChange. Without a DSP the writes are dropped
 * while the state logic still runs.
 */
#include "Common/Audio/Effects/FXManagerDriver.h"

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/Effects/FXClock.h"
#include "Common/Audio/Effects/FXCodeImages.h"
#include "Common/Audio/Effects/FXConversionConventions.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "KivNet/Core/LogRoutines.h"

cFXManagerDriver::cFXManagerDriver(cDSPM5637x* dsp, UBYTE unit, cFXGlobalTapTempo* tapTempo,
                                   cBatteryBackedSRAMManager* sram)
    : mDSP(dsp)
    , mUnitNumber(unit)
    , mAddresses(unit)
{
    // Filled before the unit is created, so GetConversions finds a usable entry for each family
    // from the start.
    for (int family = 0; family < FX_CONVERSIONS_COUNT; ++family)
    {
        mConversions[family] = &DefaultFXEffectConversions(static_cast<eFXConversionFamily>(family));
    }
    if (!mDSP)
    {
        LOG_ERROR("FX Manager %02d: no DSP, nothing will be written", unit + 1);
    }
    // Has to come before the unit is created: the disabling branch does not touch mUnit, which is
    // still null here, while the enabling branch calls through it.
    SetDisabled(true);
    mUnit = new cFXManagerNetObject(this, tapTempo, unit, sram);
    mNetObject = mUnit;
}

cFXManagerDriver::~cFXManagerDriver()
{
    DeleteNetObject();
    mUnit = nullptr;
}

void cFXManagerDriver::SetSceneSafe(UBYTE flag)
{
    mUnit->SetSceneSafe(flag);
}

void cFXManagerDriver::SetRecallFilter(UBYTE flag)
{
    mUnit->SetRecallFilter(flag);
}

void cFXManagerDriver::SetDisabled(bool disabled)
{
    mDisabled = disabled;
    if (!disabled)
    {
        mUnit->ApplyWetDry();
        return;
    }
    WriteY(FX_AREA_WET, 0, FXConversion::GainWord(GAIN_OFF));
    WriteY(FX_AREA_DRY, 0, FXConversion::GainWord(0));
}

void cFXManagerDriver::WriteCodeImage(ULONG image)
{
    // Program memory is overwritten in place, so the load sequence clears the slot's run bit one
    // waiting period before it calls this.
    const ULONG* words = cFXCodeImages::Image(image);
    for (ULONG i = 0; i < cFXCodeImages::kWords; ++i)
    {
        WriteP(FX_AREA_CODE, i, static_cast<SLONG>(words[i]));
    }
}

void cFXManagerDriver::ResetSubTempoState()
{
    mSubTempoState[0] = 0xFF;
    mSubTempoState[1] = 0;
}

void cFXManagerDriver::MuteOutput()
{
    WriteY(FX_AREA_O, 0, 0);
}

void cFXManagerDriver::UnmuteOutput()
{
    WriteY(FX_AREA_O, 0, kUnityWord);
}

void cFXManagerDriver::StopSlot()
{
    StopProgram();
    WriteX(FX_AREA_S, 0, static_cast<SLONG>(Address(FX_AREA_E1)));
}

void cFXManagerDriver::StopProgram()
{
    // The run word is read, changed in one bit and written back, so its other bits stay as they
    // were read.
    WriteRunFlags(ReadRunFlags() & ~mAddresses.GetRunBit());
}

void cFXManagerDriver::StartSlot()
{
    WriteRunFlags(ReadRunFlags() | mAddresses.GetRunBit());
}

ULONG cFXManagerDriver::ReadRunFlags()
{
    return mDSP ? mDSP->ReadULONGXMem(Address(FX_AREA_F)) : 0;
}

void cFXManagerDriver::WriteRunFlags(ULONG flags)
{
    WriteX(FX_AREA_F, 0, static_cast<SLONG>(flags));
}

void cFXManagerDriver::ClearSlotMemory()
{
    // This entry of the address table is used as a word count, not as an address.
    const ULONG length = Address(FX_AREA_CLEAR_LENGTH);
    for (ULONG i = 0; i < length; ++i)
    {
        WriteY(FX_AREA_Q, i, 0);
        WriteX(FX_AREA_Q, i, 0);
        WriteY(FX_AREA_T, i, 0);
        WriteX(FX_AREA_T, i, 0);
    }
}

void cFXManagerDriver::WriteWetDry(GAIN first, GAIN second)
{
    // The gains are dropped, not kept here. The unit holds the wet/dry setting, and
    // SetDisabled(false) has it written again through ApplyWetDry.
    if (mDisabled)
    {
        return;
    }
    WriteY(FX_AREA_WET, 0, FXConversion::GainWord(first));
    WriteY(FX_AREA_DRY, 0, FXConversion::GainWord(second));
}

// Called once per tick by a conversion, it answers 1, 2, 3 for an idle unit: the first call begins
// the change, the second moves mRampState on, the third leaves it at RAMP_SECOND_STEP. Further
// calls therefore keep answering 3 until the change is ended; the next call from idle starts again
// at 1.
UBYTE cFXManagerDriver::NewOffsetRampState()
{
    switch (mUnit->GetUnitState())
    {
    case cFXManagerNetObject::UNIT_LOADING:
        return RAMP_WRITE_AT_ONCE;
    case cFXManagerNetObject::UNIT_IDLE:
        mUnit->BeginChange();
        mRampState = RAMP_FIRST_STEP;
        return RAMP_FIRST_STEP;
    case cFXManagerNetObject::UNIT_CHANGING:
        if (mRampState == RAMP_FIRST_STEP)
        {
            mRampState = RAMP_SECOND_STEP;
            return RAMP_SECOND_STEP;
        }
        if (mRampState == RAMP_SECOND_STEP)
        {
            return RAMP_LAST_STEP;
        }
        LOG_ERROR("Invalid RampState %d", mRampState);
        return RAMP_WRITE_AT_ONCE;
    default:
        LOG_ERROR("Unknown State");
        return RAMP_WRITE_AT_ONCE;
    }
}

bool cFXManagerDriver::ParameterStateMachineIsWaiting()
{
    static constexpr std::uint32_t kNetworkChangeWaitMs = 160;
    switch (mUnit->GetUnitState())
    {
    case cFXManagerNetObject::UNIT_IDLE:
        mUnit->BeginChange();
        mNetworkChangeMs = cFXClock::Now();
        MuteOutput();
        return true;
    case cFXManagerNetObject::UNIT_LOADING:
        return false;
    case cFXManagerNetObject::UNIT_CHANGING:
        // With the mute at 1000 ms, a call at 1159 still waits (159 < 160) and one at 1160 does
        // not. The state stays UNIT_CHANGING afterwards, so the conversion has to end the change
        // itself.
        return static_cast<std::uint32_t>(cFXClock::Now() - mNetworkChangeMs) < kNetworkChangeWaitMs;
    default:
        LOG_ERROR("Unknown State");
        return false;
    }
}

bool cFXManagerDriver::ParameterStateMachineWaitOrStop()
{
    if (ParameterStateMachineIsWaiting())
    {
        return true;
    }
    // During a load StopSlot has already cleared the run bit, and CompleteLoadFXDSPProgram sets it
    // at the end.
    if (mUnit->GetUnitState() != cFXManagerNetObject::UNIT_LOADING)
    {
        StopProgram();
    }
    return false;
}

void cFXManagerDriver::WriteX(eFXArea area, ULONG offset, SLONG value)
{
    if (mDSP)
    {
        mDSP->WriteULONGXMem(Address(area) + offset, static_cast<ULONG>(value));
    }
}

void cFXManagerDriver::LoadMailbox(const SLONG words[5], ULONG target)
{
    if (mDSP)
    {
        ULONG unsignedWords[cDSPM5637x::kMailboxWords];
        for (int i = 0; i < cDSPM5637x::kMailboxWords; ++i)
        {
            unsignedWords[i] = static_cast<ULONG>(words[i]);
        }
        mDSP->LoadXMemMailbox(Address(FX_AREA_MAILBOX), unsignedWords, target);
    }
}

void cFXManagerDriver::WriteY(eFXArea area, ULONG offset, SLONG value)
{
    if (mDSP)
    {
        mDSP->WriteULONGYMem(Address(area) + offset, static_cast<ULONG>(value));
    }
}

void cFXManagerDriver::WriteP(eFXArea area, ULONG offset, SLONG value)
{
    if (mDSP)
    {
        mDSP->WriteULONGPMem(Address(area) + offset, static_cast<ULONG>(value));
    }
}

void cFXManagerDriver::WriteStandardPointerTable()
{
    static const eFXArea kBuffers[] = {FX_AREA_M1, FX_AREA_M2, FX_AREA_M3, FX_AREA_M4,
                                       FX_AREA_M5, FX_AREA_M6, FX_AREA_M7};
    WriteX(FX_AREA_Z, 0, 0);
    WriteX(FX_AREA_PT, 0, GetSlotParity());
    WriteX(FX_AREA_PT, 1, static_cast<SLONG>(Address(FX_AREA_T)));
    // Seven buffers take words 2 to 8, which leaves word at 9 for the zero fill up to 12.
    ULONG word = 2;
    for (eFXArea buffer : kBuffers)
    {
        WriteX(FX_AREA_PT, word++, static_cast<SLONG>(Address(buffer)));
    }
    for (; word <= 12; ++word)
    {
        WriteX(FX_AREA_PT, word, 0);
    }
}

const cFXEffectConversions& cFXManagerDriver::GetConversions(eFXConversionFamily family) const
{
    return *mConversions[family < FX_CONVERSIONS_COUNT ? family : FX_CONVERSIONS_NONE];
}

void cFXManagerDriver::SetConversions(eFXConversionFamily family, const cFXEffectConversions* conversions)
{
    if (family >= FX_CONVERSIONS_COUNT)
    {
        LOG_ERROR("FX conversion family %d out of range", family);
        return;
    }
    // The pointer is kept without taking ownership, so the conversions handed in must outlive
    // their use here. Null brings the family's defaults back, which keeps the entry valid for
    // GetConversions.
    mConversions[family] = conversions ? conversions : &DefaultFXEffectConversions(family);
}
