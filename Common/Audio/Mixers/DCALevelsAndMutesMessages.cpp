// The messages of the DCA levels and mutes: levels, mutes, PAFLs, locks and options, the answer to a new
// listener, the operations of the MIDI manager, the level ramps and the status (version 2; 1 is read too).

#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MixerMIDIListener.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

// Messages ----------------------------------------------------------------------------------------------

void cDCALevelsAndMutes::ApplyLevel(UBYTE dca, GAIN level)
{
    sGainRamp& ramp = mLevels.Edit(dca);
    ramp.mCurrent = level;
    ramp.mTarget = level;
    PropagateLevel(dca);
}

void cDCALevelsAndMutes::ApplyMute(UBYTE dca, bool mute)
{
    mMutes.Edit(dca) = mute ? 1 : 0;
    PropagateMute(dca);
}

void cDCALevelsAndMutes::HandleLevel(UBYTE dca, const cKivNetMessage* message)
{
    const UWORD wire = message->GetUWORD(0);
    if (IsLevelLocked(dca))
    {
        // A locked DCA stays at 0 dB: everybody, the sender included, is shown 0 dB again.
        if (wire != WIRE_GAIN_UNITY)
        {
            mParameters.InformUWORD(static_cast<UWORD>(PARAM_LEVEL + dca), WIRE_GAIN_UNITY);
        }
        return;
    }
    ApplyLevel(dca, UWORDToSWORD(wire));
    if (mMIDIManager)
    {
        mMIDIManager->SendDCALevel(dca, wire);
    }
    InformListeners(message);
}

void cDCALevelsAndMutes::HandleMute(UBYTE dca, const cKivNetMessage* message)
{
    ApplyMute(dca, message->GetUBYTE(0) != 0);
    if (mMIDIManager)
    {
        mMIDIManager->SendDCAMute(dca, GetMute(dca));
    }
    InformListeners(message);
}

void cDCALevelsAndMutes::HandlePAFL(UBYTE dca, const cKivNetMessage* message)
{
    const bool on = message->GetUBYTE(0) != 0;
    if (on != GetPAFL(dca))
    {
        if (on)
        {
            PAFLSelected(IsAnyInputSideMember(dca));
        }
        mPAFLs.Edit(dca) = on ? 1 : 0;
        PropagatePAFL(dca);
        EvaluatePAFLState();
    }
    InformListeners(message);
}

void cDCALevelsAndMutes::HandleLevelLock(UBYTE dca, const cKivNetMessage* message)
{
    const bool locked = message->GetUBYTE(0) != 0;
    mLevelLocks.Edit(dca) = locked ? 1 : 0;
    if (locked && mLevels[dca].mCurrent != 0)
    {
        ApplyLevel(dca, 0);
        if (mMIDIManager)
        {
            mMIDIManager->SendDCALevel(dca, WIRE_GAIN_UNITY);
        }
        mParameters.InformUWORD(static_cast<UWORD>(PARAM_LEVEL + dca), WIRE_GAIN_UNITY);
    }
    InformListeners(message);
}

void cDCALevelsAndMutes::SetOption(eOption option, bool value)
{
    mOptions.Edit(option) = value ? 1 : 0;
    switch (option)
    {
    case OPTION_PAFL_ADDITIVE:
        // Exclusive or additive PAFL is decided here when a PAFL is selected; the mixers need no copy.
        break;
    case OPTION_INPUT_AFL:
        ForEachMember([value](cDCAMember& member) { member.SetInputAFL(value); });
        UpdateMonitor();
        break;
    case OPTION_OUTPUT_AFL:
        ForEachMember([value](cDCAMember& member) { member.SetOutputAFL(value); });
        UpdateMonitor();
        break;
    }
}

void cDCALevelsAndMutes::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this, message](bool setStatus) { SetStatus(message, setStatus); },
            [this, message] { GetStatus(message); }))
    {
        return;
    }
    const UWORD method = message->mMethod;
    if (method < PARAMETER_BASE || method >= PARAMETER_BASE + kNumberOfParameters || method == PARAM_PAFL_STATE ||
        method == PARAM_MIX_SIDE_PAFL || method == PARAM_ANY_PAFL)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, method < PARAM_MUTE ? 2 : 1))
    {
        return;
    }
    if (method < PARAM_MUTE)
    {
        HandleLevel(static_cast<UBYTE>(method - PARAM_LEVEL), message);
    }
    else if (method < PARAM_PAFL)
    {
        HandleMute(static_cast<UBYTE>(method - PARAM_MUTE), message);
    }
    else if (method < PARAM_PAFL_ADDITIVE)
    {
        HandlePAFL(static_cast<UBYTE>(method - PARAM_PAFL), message);
    }
    else if (method >= PARAM_LEVEL_LOCK)
    {
        HandleLevelLock(static_cast<UBYTE>(method - PARAM_LEVEL_LOCK), message);
    }
    else
    {
        HandleOption(method, message);
    }
    Commit();
}

void cDCALevelsAndMutes::HandleOption(UWORD method, const cKivNetMessage* message)
{
    const bool value = message->GetUBYTE(0) != 0;
    switch (method)
    {
    case PARAM_PAFL_ADDITIVE:
        SetOption(OPTION_PAFL_ADDITIVE, value);
        break;
    case PARAM_CLEAR_ALL_PAFL:
        if (value)
        {
            ClearAllPAFL();
            EvaluatePAFLState();
        }
        break;
    case PARAM_INPUT_AFL:
        SetOption(OPTION_INPUT_AFL, value);
        break;
    case PARAM_OUTPUT_AFL:
        SetOption(OPTION_OUTPUT_AFL, value);
        break;
    default:
        break;
    }
    InformListeners(message);
}

void cDCALevelsAndMutes::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter >= PARAM_LEVEL && parameter < PARAM_MUTE)
    {
        mParameters.SendUWORD(connectionId, handle, method, SWORDToUWORD(mLevels[parameter - PARAM_LEVEL].mCurrent));
    }
    else if (parameter >= PARAM_MUTE && parameter < PARAM_PAFL)
    {
        mParameters.SendUBYTE(connectionId, handle, method, mMutes[parameter - PARAM_MUTE]);
    }
    else if (parameter >= PARAM_PAFL && parameter < PARAM_PAFL_ADDITIVE)
    {
        mParameters.SendUBYTE(connectionId, handle, method, mPAFLs[parameter - PARAM_PAFL]);
    }
    else if (parameter >= PARAM_LEVEL_LOCK && parameter < PARAM_LEVEL_LOCK + kDCAs)
    {
        mParameters.SendUBYTE(connectionId, handle, method, mLevelLocks[parameter - PARAM_LEVEL_LOCK]);
    }
    else
    {
        switch (parameter)
        {
        case PARAM_PAFL_ADDITIVE:
            mParameters.SendBool(connectionId, handle, method, IsPAFLAdditive());
            break;
        case PARAM_PAFL_STATE:
        {
            cKivNetMessage& state = mParameters.Message();
            state.SetLength(4);
            state.SetUBYTE(mInputSidePAFLActive ? 1 : 0, 0);
            state.SetUBYTE(0, 1);
            state.SetUWORD(0, 2);
            mParameters.SendMessage(connectionId, handle, method);
            break;
        }
        case PARAM_MIX_SIDE_PAFL:
            mParameters.SendBool(connectionId, handle, method, mMixSidePAFLActive);
            break;
        case PARAM_ANY_PAFL:
            mParameters.SendBool(connectionId, handle, method, mInputSidePAFLActive || mMixSidePAFLActive);
            break;
        case PARAM_INPUT_AFL:
            mParameters.SendBool(connectionId, handle, method, IsInputAFL());
            break;
        case PARAM_OUTPUT_AFL:
            mParameters.SendBool(connectionId, handle, method, IsOutputAFL());
            break;
        default:
            // The clear-all command has no value of its own.
            break;
        }
    }
}

void cDCALevelsAndMutes::SetLevelFromMIDI(UBYTE dca, UWORD wireGain)
{
    if (dca >= kDCAs)
    {
        LOG_ERROR("DCA number from MIDI out of range = %d", dca);
        return;
    }
    if (IsLevelLocked(dca))
    {
        return;
    }
    ApplyLevel(dca, UWORDToSWORD(wireGain));
    mParameters.InformUWORD(static_cast<UWORD>(PARAM_LEVEL + dca), wireGain);
    Commit();
}

void cDCALevelsAndMutes::SetMuteFromMIDI(UBYTE dca, bool mute)
{
    if (dca >= kDCAs)
    {
        LOG_ERROR("DCA number from MIDI out of range = %d", dca);
        return;
    }
    ApplyMute(dca, mute);
    mParameters.InformBool(static_cast<UWORD>(PARAM_MUTE + dca), mute);
    Commit();
}

// Ramps and status --------------------------------------------------------------------------------------

void cDCALevelsAndMutes::ActionTick()
{
    if (!mRamps.Due())
    {
        return;
    }
    bool moved = false;
    for (UBYTE d = 0; d < kDCAs; ++d)
    {
        if (mLevels[d].mCurrent != mLevels[d].mTarget)
        {
            StepGainRamp(mLevels.Edit(d));
            PropagateLevel(d);
            moved = true;
        }
    }
    mRamps.Advanced(moved);
    Commit();
}

void cDCALevelsAndMutes::GetStatus(const cKivNetMessage* request)
{
    // Per DCA: mute, level lock, level.
    cStatusWriter writer(mParameters.Message(), kStatusLength);
    writer.Byte(kStatusVersion);
    for (UBYTE d = 0; d < kDCAs; ++d)
    {
        writer.Byte(mMutes[d]);
        writer.Byte(mLevelLocks[d]);
        writer.SignedWord(mLevels[d].mCurrent);
    }
    if (writer.Complete(GetName()))
    {
        mParameters.SendMessage(request->mConnectionId, request->mSource, M_REPLY_OK);
    }
}

void cDCALevelsAndMutes::SetStatus(const cKivNetMessage* message, bool setStatus)
{
    if (!RequireLength(message, 1))
    {
        return;
    }
    cStatusReader reader(*message);
    const UBYTE version = reader.Byte();
    if (version != 1 && version != 2)
    {
        LOG_ERROR("Version number mismatch, Version  = %d", version);
        return;
    }
    if (!RequireLength(message, version == 2 ? kStatusLength : kVersion1StatusLength))
    {
        return;
    }
    // Per DCA: mute, level lock (version 2), level.
    for (UBYTE d = 0; d < kDCAs; ++d)
    {
        const sDCASafeRecord safes = GetDCASafes(d, !setStatus);
        const bool mute = reader.Flag();
        const bool locked = version == 2 ? reader.Flag() : false;
        const GAIN level = reader.SignedWord();
        if (!safes.IsSet(sDCASafeRecord::MUTE) && mute != GetMute(d))
        {
            ApplyMute(d, mute);
            mParameters.InformBool(static_cast<UWORD>(PARAM_MUTE + d), mute);
        }
        if (safes.IsSet(sDCASafeRecord::LEVEL))
        {
            continue;
        }
        if (locked != IsLevelLocked(d))
        {
            mLevelLocks.Edit(d) = locked ? 1 : 0;
            mParameters.InformBool(static_cast<UWORD>(PARAM_LEVEL_LOCK + d), locked);
        }
        if (level != mLevels[d].mTarget)
        {
            // A ramp from off starts at once from the ramp floor.
            const bool ramp = RampLengthTicks() != 0;
            SetGainTarget(mLevels.Edit(d), level, ramp);
            mRamps.Started(ramp);
            PropagateLevel(d);
            mParameters.InformUWORD(static_cast<UWORD>(PARAM_LEVEL + d), SWORDToUWORD(level));
        }
    }
    Commit();
}
