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
    // Current and target are set together, which also ends a ramp still running on this DCA:
    // ActionTick steps a level just while the two differ.
    ramp.mCurrent = level;
    ramp.mTarget = level;
    PropagateLevel(dca);
}

// Stores the mute as 0 or 1 and pushes it to the mixers, but neither tells a listener nor commits;
// that is left to the callers.
void cDCALevelsAndMutes::ApplyMute(UBYTE dca, bool mute)
{
    mMutes.Edit(dca) = mute ? 1 : 0;
    PropagateMute(dca);
}

bool cDCALevelsAndMutes::TakeLevel(cDCALevelsAndMutes& dcas, UWORD dca, const cKivNetMessage& message)
{
    const UWORD wire = message.GetUWORD(0);
    const UBYTE d = static_cast<UBYTE>(dca);
    if (dcas.IsLevelLocked(d))
    {
        // A locked DCA rests at unity, so a level sent to it is corrected by telling unity; a
        // message that already holds unity has nothing to correct.
        if (wire != WIRE_GAIN_UNITY)
        {
            dcas.mParameters.InformUWORD(kLevel.Method(dca), WIRE_GAIN_UNITY);
        }
        return false;
    }
    dcas.ApplyLevel(d, UWORDToSWORD(wire));
    if (dcas.mMIDIManager)
    {
        dcas.mMIDIManager->SendDCALevel(d, wire);
    }
    return true;
}

void cDCALevelsAndMutes::MuteMessage(UWORD dca, SLONG mute)
{
    const UBYTE d = static_cast<UBYTE>(dca);
    ApplyMute(d, mute != 0);
    if (mMIDIManager)
    {
        mMIDIManager->SendDCAMute(d, GetMute(d));
    }
}

void cDCALevelsAndMutes::PAFLMessage(UWORD dca, SLONG value)
{
    const UBYTE d = static_cast<UBYTE>(dca);
    const bool on = value != 0;
    if (on == GetPAFL(d))
    {
        return;
    }
    if (on)
    {
        // Runs while this DCA's own flag is still 0, so whatever it does to the PAFLs already held
        // cannot take the new one with it. The argument says whether the DCA has members on the
        // input side; the FX send mixer passes false for its own sends.
        PAFLSelected(IsAnyInputSideMember(d));
    }
    mPAFLs.Edit(d) = on ? 1 : 0;
    // The mixers answer PAFL questions from their own copy of the DCA flags, so the push has to
    // come before the state is evaluated.
    PropagatePAFL(d);
    EvaluatePAFLState();
}

void cDCALevelsAndMutes::LevelLockMessage(UWORD dca, SLONG value)
{
    const UBYTE d = static_cast<UBYTE>(dca);
    const bool locked = value != 0;
    mLevelLocks.Edit(d) = locked ? 1 : 0;
    // Locking moves a DCA from another level to 0, which is unity. The mixers, the MIDI manager
    // and the listeners each need telling, as the lock message carries no level. Unlocking leaves
    // the level where it is.
    if (locked && mLevels[d].mCurrent != 0)
    {
        ApplyLevel(d, 0);
        if (mMIDIManager)
        {
            mMIDIManager->SendDCALevel(d, WIRE_GAIN_UNITY);
        }
        kParameters.Inform(*this, kLevel.Method(dca));
    }
}

void cDCALevelsAndMutes::ClearAllPAFLMessage(SLONG clear)
{
    if (clear != 0)
    {
        ClearAllPAFL();
        EvaluatePAFLState();
    }
}

void cDCALevelsAndMutes::WritePAFLState(const cDCALevelsAndMutes& dcas, UWORD, cKivNetMessage& message)
{
    // Four bytes, the flag first and the rest 0: an active input-side PAFL gives 1, 0, 0, 0.
    message.SetLength(4);
    message.SetUBYTE(dcas.mInputSidePAFLActive ? 1 : 0, 0);
    message.SetUBYTE(0, 1);
    message.SetUWORD(0, 2);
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

// The first three rows are also the layout of a DCA in the status. GetStatus writes them through
// the table, but SetStatus reads mute, lock and level by hand, so a row added or moved among them
// has to be matched there and in the status length.
const cDCALevelsAndMutes::tRow cDCALevelsAndMutes::kParameterRows[] = {
    // The status fields of a DCA, in their order.
    tRow::Calls<&cDCALevelsAndMutes::MuteMessage, &cDCALevelsAndMutes::MuteValue>(kMute, PARAMETER_PASSED_ON),
    tRow::Calls<&cDCALevelsAndMutes::LevelLockMessage, &cDCALevelsAndMutes::LevelLockValue>(kLevelLock,
                                                                                          PARAMETER_PASSED_ON),
    tRow::Calls<nullptr, &cDCALevelsAndMutes::LevelValue>(kLevel, PARAMETER_PASSED_ON)
        .Taking(&cDCALevelsAndMutes::TakeLevel),
    // Not in the status.
    tRow::Calls<&cDCALevelsAndMutes::PAFLMessage, &cDCALevelsAndMutes::PAFLValue>(kPAFL, PARAMETER_PASSED_ON),
    tRow::Calls<&cDCALevelsAndMutes::PAFLAdditiveMessage, &cDCALevelsAndMutes::IsPAFLAdditive>(kPAFLAdditive,
                                                                                             PARAMETER_PASSED_ON),
    tRow::Calls<&cDCALevelsAndMutes::InputAFLMessage, &cDCALevelsAndMutes::IsInputAFL>(kInputAFL,
                                                                                     PARAMETER_PASSED_ON),
    tRow::Calls<&cDCALevelsAndMutes::OutputAFLMessage, &cDCALevelsAndMutes::IsOutputAFL>(kOutputAFL,
                                                                                       PARAMETER_PASSED_ON),
    // A command without a value of its own: a new listener is not answered.
    tRow::Calls<&cDCALevelsAndMutes::ClearAllPAFLMessage, nullptr>(kClearAllPAFL, PARAMETER_PASSED_ON),
    // Told only.
    tRow::Bytes(kPAFLState, 0, nullptr, &cDCALevelsAndMutes::WritePAFLState),
    tRow::Calls<nullptr, &cDCALevelsAndMutes::IsMixSidePAFLActive>(kMixSidePAFL),
    tRow::Calls<nullptr, &cDCALevelsAndMutes::AnyPAFLValue>(kAnyPAFL),
};
const cParameterTable<cDCALevelsAndMutes> cDCALevelsAndMutes::kParameters(cDCALevelsAndMutes::kParameterRows, kDCAs);

void cDCALevelsAndMutes::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this, message](bool setStatus) { SetStatus(message, setStatus); },
            [this, message] { GetStatus(message); }))
    {
        return;
    }
    if (ReceiveParameter(message))
    {
        // One commit closes the whole message, so handlers such as ApplyLevel and ApplyMute can
        // leave it out.
        Commit();
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cDCALevelsAndMutes::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    // The clear-all command has no value to answer with, and asks for none.
    if (parameter != PARAM_CLEAR_ALL_PAFL)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
    }
}

// The MIDI manager's way in. In contrast to TakeLevel it does not send the level back to MIDI, and
// it commits by itself, since no message passes through EntrypointMessage.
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

// Follows SetLevelFromMIDI without the lock test, as the lock holds the level and not the mute.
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
            // The steps go to the mixers alone. Listeners were told the target when SetStatus
            // started the ramp, so they are not sent the values on the way.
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
    for (UWORD d = 0; d < kDCAs; ++d)
    {
        kParameters.WriteStatus(*this, writer, d);
    }
    if (writer.Complete(GetName()))
    {
        mParameters.SendMessage(request->mConnectionId, request->mSource, M_REPLY_OK);
    }
}

void cDCALevelsAndMutes::SetStatus(const cKivNetMessage* message, bool setStatus)
{
    // One byte is enough to read the version, which then decides the length the rest is checked
    // against.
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
        // All three fields are read before a safe is looked at. The reader moves on with each
        // read, so skipping one for a safe DCA would shift the fields of the DCAs after it.
        const bool mute = reader.Flag();
        // Version 1 has no lock field and counts as unlocked, so it releases a locked DCA unless
        // the level is safe.
        const bool locked = version == 2 ? reader.Flag() : false;
        const GAIN level = reader.SignedWord();
        if (!safes.IsSet(sDCASafeRecord::MUTE) && mute != GetMute(d))
        {
            ApplyMute(d, mute);
            mParameters.InformBool(static_cast<UWORD>(PARAM_MUTE + d), mute);
        }
        // The level safe covers the lock as well as the level.
        if (safes.IsSet(sDCASafeRecord::LEVEL))
        {
            continue;
        }
        if (locked != IsLevelLocked(d))
        {
            mLevelLocks.Edit(d) = locked ? 1 : 0;
            mParameters.InformBool(static_cast<UWORD>(PARAM_LEVEL_LOCK + d), locked);
        }
        // Compared with the target, not the current level: a DCA already on its way from -1000 to
        // 0 is left to finish when the status says 0.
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
