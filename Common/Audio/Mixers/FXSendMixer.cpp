/*
 * Runs two FX send masters and turns each one's fader, mute, PAFL and DCA memberships into a send
 * gain and a PAFL gain for the DSP. Changes arrive as messages, as calls from other objects, as
 * DCA values pushed by the DCA object, and as ramp ticks; the sends' own settings sit in
 * battery-backed records that are edited and then committed. A received status goes through
 * separate recall setters, which respect the scene safes and let the fader ramp. The driver
 * creates the mixer, receives both gains and leaves out writes that would repeat the last word.
 */
#include "Common/Audio/Mixers/FXSendMixer.h"

#include "Common/Audio/Engine/DSPSymbols.h"
#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/Engine/StatusRecord.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/GainSums.h"
#include "Common/Audio/Mixers/MixerDSPWords.h"
#include "Common/Audio/Mixers/MixerMIDIListener.h"
#include "Common/Audio/Mixers/MixerSafes.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr UWORD kSendGainEquate = SYMBOL_FX_SEND_GAINS;
constexpr UWORD kPAFLGainEquate = SYMBOL_FX_SEND_PAFL_GAINS;
} // namespace

cFXSendMixer::cFXSendMixer(const char* name, cFXSendMixerDriver* driver, cBatteryBackedSRAMManager* sram,
                           cDCALevelsAndMutes* dcaLevelsAndMutes, UBYTE mixerIndex)
    : cNetObject(name, kNumberOfParameters, true, false)
    , mParameters(this)
    , mMixerIndex(mixerIndex)
    , mDriver(driver)
    , mDCALevelsAndMutes(dcaLevelsAndMutes)
    , mRegions(sram, name)
    , mValidity(kFirstValidityWord, kSecondValidityWord)
{
    UseParameterTable(kParameters);
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->RegisterFXSendMixer(mMixerIndex, this);
    }
    // The first validity word is taken before the records and the second after them, so the pair
    // brackets everything attached in between. A new record belongs between the two, and in the
    // defaults and Commit as well.
    mValidity.TakeFirst(mRegions);
    mFaders.Attach(mRegions, kSends);
    mMutes.Attach(mRegions, kSends);
    mPAFLs.Attach(mRegions, kSends);
    mDCAMembers[0].Attach(mRegions, kDCAs);
    mDCAMembers[1].Attach(mRegions, kDCAs);
    mWedgeFlags.Attach(mRegions, kSends);
    mIEMFlags.Attach(mRegions, kSends);
    // The defaults: faders off with current equal to target, so that no ramp starts, and the flags
    // and memberships at 0.
    mValidity.TakeSecondOrReset(mRegions, [&] {
        for (UBYTE j = 0; j < kSends; ++j)
        {
            sGainRamp& fader = mFaders.Edit(j);
            fader.mCurrent = GAIN_OFF;
            fader.mTarget = GAIN_OFF;
            mMutes.Edit(j) = 0;
            mPAFLs.Edit(j) = 0;
            mWedgeFlags.Edit(j) = 0;
            mIEMFlags.Edit(j) = 0;
            for (int d = 0; d < kDCAs; ++d)
            {
                mDCAMembers[j].Edit(d) = 0;
            }
        }
        Commit();
    });
    // Brings the DSP in line with the settings, whether they were kept or have just been reset.
    for (UBYTE j = 0; j < kSends; ++j)
    {
        RecalculateBoth(j);
    }
}

cFXSendMixer::~cFXSendMixer()
{
    Unregister();
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->UnregisterMixer(this);
    }
    // Comes last, to save what was edited up to the end.
    Commit();
}

void cFXSendMixer::Commit()
{
    mFaders.Commit();
    mMutes.Commit();
    mPAFLs.Commit();
    mDCAMembers[0].Commit();
    mDCAMembers[1].Commit();
    mWedgeFlags.Commit();
    mIEMFlags.Commit();
}

// Gains -----------------------------------------------------------------------------------------------------

bool cFXSendMixer::IsDCAMuted(UBYTE send) const
{
    // The DCA mutes are one copy shared by both sends; what differs between the sends is the
    // membership list.
    return mDCAState.IsMuted(mDCAMembers[send]);
}

bool cFXSendMixer::IsPAFLed(UBYTE send) const
{
    return mPAFLs[send] != 0 || mDCAState.IsPAFLed(mDCAMembers[send]);
}

GAIN cFXSendMixer::GetEffectiveLevel(UBYTE send) const
{
    // Uses the current fader value, so the gain follows a ramp step by step. With nothing off or
    // muted, a fader at -300 in two DCAs at -200 and 100 gives -400 before limiting.
    return mDCAState.EffectiveLevel(mFaders[send].mCurrent, mDCAMembers[send]);
}

GAIN cFXSendMixer::CalculateSendGain(UBYTE send) const
{
    // The send's own mute is tested here; a muted DCA already makes the effective level off.
    return mMutes[send] != 0 ? GAIN_OFF : GetEffectiveLevel(send);
}

GAIN cFXSendMixer::CalculatePAFLGain(UBYTE send) const
{
    // The disable switch wins over a PAFL of the send's own and over one from a DCA, and leaves
    // the flags as they are.
    if (mPAFLDisabled || !IsPAFLed(send))
    {
        return GAIN_OFF;
    }
    if (!mAFL)
    {
        // Without AFL the listen level is unity, whatever the fader and mute say: a muted send at
        // -600 is still heard at 0. With AFL the same send is off, and unmuted it is heard at
        // -600.
        return 0;
    }
    return mMutes[send] != 0 ? GAIN_OFF : GetEffectiveLevel(send);
}

void cFXSendMixer::RecalculateSendGain(UBYTE send)
{
    if (mDriver)
    {
        mDriver->WriteSendGain(send, CalculateSendGain(send));
    }
}

void cFXSendMixer::RecalculatePAFLGain(UBYTE send)
{
    if (mDriver)
    {
        mDriver->WritePAFLGain(send, CalculatePAFLGain(send));
    }
}

void cFXSendMixer::RecalculateBoth(UBYTE send)
{
    RecalculateSendGain(send);
    RecalculatePAFLGain(send);
}

// Messages --------------------------------------------------------------------------------------------------

const cFXSendMixer::tRow cFXSendMixer::kParameterRows[] = {
    // The status fields of a send, in their order; a received value is passed on.
    tRow::Calls<&cFXSendMixer::SetFaderMessage, &cFXSendMixer::FaderValue>(kFader, PARAMETER_PASSED_ON)
        .Recalled(&tRow::CallSetter<&cFXSendMixer::RecallFader>),
    tRow::Calls<&cFXSendMixer::SetMuteMessage, &cFXSendMixer::MuteValue>(kMute, PARAMETER_PASSED_ON)
        .Recalled(&tRow::CallSetter<&cFXSendMixer::RecallMute>),
    tRow::Calls<&cFXSendMixer::SetWedgeFlagMessage, &cFXSendMixer::WedgeFlagValue>(kWedgeFlag, PARAMETER_PASSED_ON)
        .Recalled(&tRow::CallSetter<&cFXSendMixer::RecallWedgeFlag>),
    tRow::Calls<&cFXSendMixer::SetIEMFlagMessage, &cFXSendMixer::IEMFlagValue>(kIEMFlag, PARAMETER_PASSED_ON)
        .Recalled(&tRow::CallSetter<&cFXSendMixer::RecallIEMFlag>),
    tRow::Calls<&cFXSendMixer::SetDCAAssignMessage, &cFXSendMixer::DCAAssignValue>(kDCAAssign, PARAMETER_PASSED_ON)
        .Recalled(&tRow::CallSetter<&cFXSendMixer::RecallDCAAssign>),
    // Not in the status.
    tRow::Calls<&cFXSendMixer::SetPAFLMessage, &cFXSendMixer::PAFLValue>(kPAFL, PARAMETER_PASSED_ON),
    // Told only; a new listener makes every listener hear it.
    tRow::Calls<nullptr, &cFXSendMixer::DCAMutedValue>(kDCAMuted, PARAMETER_INFORMS_ALL),
};

// A row with a Recalled part has two setters: the message setter acts at once and notifies MIDI
// where needed, the recall setter checks the safes and tells listeners of a change.
const cParameterTable<cFXSendMixer> cFXSendMixer::kParameters(cFXSendMixer::kParameterRows, cFXSendMixer::kSends);

void cFXSendMixer::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this, message](bool setStatus) { SetStatus(message, setStatus); },
            [this, message] { GetStatus(message); }))
    {
        return;
    }
    if (ReceiveParameter(message))
    {
        Commit();
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cFXSendMixer::SetFaderMessage(UWORD index, SLONG gain)
{
    const UBYTE j = static_cast<UBYTE>(index);
    sGainRamp& fader = mFaders.Edit(j);
    fader.mCurrent = static_cast<GAIN>(gain);
    // Both values are set, so a fader moved by hand stops a recall ramp that was still running.
    fader.mTarget = fader.mCurrent;
    if (mMIDIManager)
    {
        // Sends are numbered across the mixers, two to each: send 1 of mixer 3 is 2 * 3 + 1 = 7.
        mMIDIManager->SendFXSendFader(static_cast<UBYTE>(2 * mMixerIndex + j), SWORDToUWORD(fader.mCurrent));
    }
    RecalculateSendGain(j);
    // The fader enters the PAFL gain in AFL mode alone; otherwise that gain is unity or off and
    // need not be worked out again.
    if (mAFL)
    {
        RecalculatePAFLGain(j);
    }
}

void cFXSendMixer::SetMuteMessage(UWORD index, SLONG value)
{
    const UBYTE j = static_cast<UBYTE>(index);
    mMutes.Edit(j) = value != 0 ? 1 : 0;
    RecalculateSendGain(j);
    if (mAFL)
    {
        RecalculatePAFLGain(j);
    }
    if (mMIDIManager)
    {
        mMIDIManager->SendFXSendMute(static_cast<UBYTE>(2 * mMixerIndex + j), mMutes[j] != 0);
    }
}

void cFXSendMixer::SetPAFLMessage(UWORD index, SLONG value)
{
    SetPAFL(static_cast<UBYTE>(index), value != 0);
}

void cFXSendMixer::SetDCAAssignMessage(UWORD index, SLONG value)
{
    // The index runs through the sends first and the DCAs second: with two sends, 13 is DCA 6 (13
    // / 2) and send 1 (13 % 2).
    const UBYTE dca = static_cast<UBYTE>(index / kSends);
    const UBYTE j = static_cast<UBYTE>(index % kSends);
    const bool member = value != 0;
    mDCAMembers[j].Edit(dca) = member ? 1 : 0;
    // Joining or leaving a muted DCA changes this derived state, so it is told along with the
    // membership.
    InformDCAMuted(j);
    RecalculateBoth(j);
    if (mMIDIManager)
    {
        mMIDIManager->SendFXSendDCAAssign(static_cast<UBYTE>(2 * mMixerIndex + j), dca, member);
    }
}

void cFXSendMixer::SetWedgeFlagMessage(UWORD index, SLONG value)
{
    // Stored only. The monitor gets the flags when the send's PAFL is switched on or resumed.
    mWedgeFlags.Edit(index) = value != 0 ? 1 : 0;
}

void cFXSendMixer::SetIEMFlagMessage(UWORD index, SLONG value)
{
    mIEMFlags.Edit(index) = value != 0 ? 1 : 0;
}

void cFXSendMixer::SetPAFL(UBYTE send, bool on)
{
    if ((mPAFLs[send] != 0) == on)
    {
        return;
    }
    if (on && mDCALevelsAndMutes)
    {
        // All three calls come before the send's own flag is stored. ResumePAFL overwrites both
        // flags from their saved copies, so a hold that ended later could wipe the new PAFL.
        // Ending it first also means that PAFLSelected finds the returned PAFLs when it decides
        // which may stay. False marks the mix side.
        mDCALevelsAndMutes->SetMonitorFlags(mWedgeFlags[send] != 0, mIEMFlags[send] != 0);
        mDCALevelsAndMutes->EndInputPAFLHold();
        mDCALevelsAndMutes->PAFLSelected(false);
    }
    mPAFLs.Edit(send) = on ? 1 : 0;
    if (mDCALevelsAndMutes)
    {
        // Called once the flag is stored, so that a query to IsAnyPAFLActive already counts the
        // change.
        mDCALevelsAndMutes->EvaluatePAFLState();
    }
    RecalculatePAFLGain(send);
    Commit();
}

void cFXSendMixer::InformDCAMuted(UBYTE send)
{
    // Worked out from the memberships and the DCA mutes each time and not stored, so the callers
    // have to send it after either of them changes.
    mParameters.InformBool(static_cast<UWORD>(DCA_MUTED_BASE + send), IsDCAMuted(send));
}

void cFXSendMixer::ActionTick()
{
    if (!mRamps.Due())
    {
        return;
    }
    bool moved = false;
    for (UBYTE j = 0; j < kSends; ++j)
    {
        if (mFaders[j].mCurrent == mFaders[j].mTarget)
        {
            continue;
        }
        StepGainRamp(mFaders.Edit(j));
        // Each step goes to the DSP but not to the listeners, who got the target from RecallFader.
        RecalculateSendGain(j);
        if (mAFL)
        {
            RecalculatePAFLGain(j);
        }
        moved = true;
    }
    mRamps.Advanced(moved);
    Commit();
}

// Operations of other objects -------------------------------------------------------------------------------

void cFXSendMixer::SetFaderLevelAndInform(UBYTE send, UWORD wireGain)
{
    // The number comes straight from the calling object, without the parameter table in between,
    // so it is checked here. This and the next two operations also commit by themselves and tell
    // the listeners, but do not notify MIDI.
    if (send >= kSends)
    {
        LOG_ERROR("%s - Send out of range = %d", GetName(), send);
        return;
    }
    sGainRamp& fader = mFaders.Edit(send);
    fader.mCurrent = UWORDToSWORD(wireGain);
    fader.mTarget = fader.mCurrent;
    RecalculateSendGain(send);
    if (mAFL)
    {
        RecalculatePAFLGain(send);
    }
    Commit();
    mParameters.InformUWORD(static_cast<UWORD>(FADER_BASE + send), wireGain);
}

void cFXSendMixer::SetMuteAndInform(UBYTE send, bool mute)
{
    if (send >= kSends)
    {
        LOG_ERROR("%s - Send out of range = %d", GetName(), send);
        return;
    }
    mMutes.Edit(send) = mute ? 1 : 0;
    RecalculateSendGain(send);
    if (mAFL)
    {
        RecalculatePAFLGain(send);
    }
    Commit();
    mParameters.InformBool(static_cast<UWORD>(MUTE_BASE + send), mute);
}

void cFXSendMixer::SetDCAAssignAndInform(UBYTE dca, UBYTE send, bool member)
{
    if (send >= kSends || dca >= kDCAs)
    {
        LOG_ERROR("%s - DCA assignment out of range: DCA %d, send %d", GetName(), dca, send);
        return;
    }
    mDCAMembers[send].Edit(dca) = member ? 1 : 0;
    InformDCAMuted(send);
    RecalculateBoth(send);
    Commit();
    // The reverse of the split in SetDCAAssignMessage: DCA 6 and send 1 give 2 * 6 + 1 = 13.
    mParameters.InformBool(static_cast<UWORD>(DCA_ASSIGN_BASE + 2 * dca + send), member);
}

void cFXSendMixer::SetDCALevel(UBYTE dca, GAIN level)
{
    if (dca >= kDCAs)
    {
        return;
    }
    // Kept even when no send belongs to this DCA, because a send assigned later takes its level
    // from here.
    mDCAState.mLevels[dca] = level;
    for (UBYTE j = 0; j < kSends; ++j)
    {
        if (mDCAMembers[j][dca] != 0)
        {
            RecalculateSendGain(j);
            if (mAFL)
            {
                RecalculatePAFLGain(j);
            }
        }
    }
}

void cFXSendMixer::SetDCAMute(UBYTE dca, bool mute)
{
    if (dca >= kDCAs)
    {
        return;
    }
    mDCAState.mMutes[dca] = mute;
    for (UBYTE j = 0; j < kSends; ++j)
    {
        if (mDCAMembers[j][dca] != 0)
        {
            RecalculateBoth(j);
            // Tells the combined state, not this DCA's: a send in two muted DCAs is still reported
            // as muted when one of them is released.
            InformDCAMuted(j);
        }
    }
}

void cFXSendMixer::SetDCAPAFL(UBYTE dca, bool on)
{
    if (dca < kDCAs)
    {
        mDCAState.mPAFLs[dca] = on;
        // Both sends are worked out without a membership test. A send outside the DCA comes to the
        // same gain, and the driver drops the repeated word.
        RecalculatePAFLGain(0);
        RecalculatePAFLGain(1);
    }
}

void cFXSendMixer::SetPAFLDisabled(bool disabled)
{
    mPAFLDisabled = disabled;
    RecalculatePAFLGain(0);
    RecalculatePAFLGain(1);
}

void cFXSendMixer::SetAFL(bool afl)
{
    // Changes how PAFL gains are formed and leaves the send gains alone.
    mAFL = afl;
    RecalculatePAFLGain(0);
    RecalculatePAFLGain(1);
}

void cFXSendMixer::ClearAllPAFL()
{
    // Drops the copied DCA PAFLs as well as the sends' own. The PAFL state is not evaluated here;
    // ClearAllPAFLMessage of the DCA object does that after its clear.
    mDCAState.ClearPAFLs();
    for (UBYTE j = 0; j < kSends; ++j)
    {
        if (mPAFLs[j] != 0)
        {
            mPAFLs.Edit(j) = 0;
            mParameters.InformBool(static_cast<UWORD>(PAFL_BASE + j), false);
        }
        // Outside the test above, since a send that was PAFLed through a DCA alone also has to
        // fall silent.
        RecalculatePAFLGain(j);
    }
    Commit();
}

void cFXSendMixer::SuspendPAFL()
{
    for (UBYTE j = 0; j < kSends; ++j)
    {
        // Remembers the flags for ResumePAFL. Calls have to come in pairs: a second suspend before
        // the resume would save the flags already cleared. PAFLs from DCAs are not touched.
        mSavedPAFLs[j] = mPAFLs[j] != 0;
        if (mSavedPAFLs[j])
        {
            mPAFLs.Edit(j) = 0;
            mParameters.InformBool(static_cast<UWORD>(PAFL_BASE + j), false);
            RecalculatePAFLGain(j);
        }
    }
    Commit();
}

void cFXSendMixer::ResumePAFL()
{
    for (UBYTE j = 0; j < kSends; ++j)
    {
        mPAFLs.Edit(j) = mSavedPAFLs[j] ? 1 : 0;
        if (mSavedPAFLs[j])
        {
            if (mDCALevelsAndMutes)
            {
                // When both sends come back, the monitor is left with the flags of send 1, the
                // last one set.
                mDCALevelsAndMutes->SetMonitorFlags(mWedgeFlags[j] != 0, mIEMFlags[j] != 0);
            }
            mParameters.InformBool(static_cast<UWORD>(PAFL_BASE + j), true);
            RecalculatePAFLGain(j);
        }
    }
    Commit();
}

bool cFXSendMixer::IsAnyPAFLActive() const
{
    return IsPAFLed(0) || IsPAFLed(1);
}

bool cFXSendMixer::IsAnyChannelInDCA(UBYTE dca) const
{
    // The range test comes first and stops the lookup for a number beyond the DCAs.
    return dca < kDCAs && (IsDCAMember(0, dca) || IsDCAMember(1, dca));
}

// Status ----------------------------------------------------------------------------------------------------

void cFXSendMixer::GetStatus(const cKivNetMessage* request)
{
    cStatusWriter writer(mParameters.Message(), kStatusLength);
    writer.Byte(kStatusVersion);
    for (UBYTE j = 0; j < kSends; ++j)
    {
        // Writes the fields in row order, and SetStatus reads them back through the same table, so
        // the two directions cannot drift apart.
        kParameters.WriteStatus(*this, writer, j);
    }
    if (writer.Complete(GetName()))
    {
        mParameters.SendMessage(request->mConnectionId, request->mSource, M_REPLY_OK);
    }
}

void cFXSendMixer::SetStatus(const cKivNetMessage* message, bool setStatus)
{
    if (AcceptStatus(message, {{kStatusVersion, kStatusLength}}, "Mismatched version numbers") < 0)
    {
        return;
    }
    const bool recall = !setStatus;
    // The recall setters receive just an index and a value, so the ramp choice and the safes reach
    // them through this member. It starts afresh for each status, so nothing carries over from the
    // one before.
    mRecall = sRecall();
    mRecall.mRamp = RampLengthTicks() != 0;
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->GetDCAAssignSafes(recall, mRecall.mDCASafes);
    }
    cStatusReader reader(*message);
    // Steps over the version byte, which AcceptStatus has already checked.
    reader.Skip(1);
    for (UBYTE j = 0; j < kSends; ++j)
    {
        // Back to the default for each send, so that send 1 never works with the safes of send 0.
        mRecall.mSafes = sFXSendSafeRecord();
        if (mDCALevelsAndMutes)
        {
            mRecall.mSafes = mDCALevelsAndMutes->GetFXSendSafes(static_cast<UBYTE>(2 * mMixerIndex + j), recall);
        }
        kParameters.ReadStatus(*this, reader, j);
        // Done once when all fields of the send are in, which is why the recall setters do not
        // touch the gains. A ramped fader is carried on from here by ActionTick.
        RecalculateBoth(j);
    }
    Commit();
}

void cFXSendMixer::RecallFader(UWORD index, SLONG gain)
{
    const GAIN fader = static_cast<GAIN>(gain);
    // Tested against the target, so a status that repeats the goal of a running ramp does not
    // start it again.
    if (!mRecall.mSafes.IsSet(sFXSendSafeRecord::LEVEL) && mFaders[index].mTarget != fader)
    {
        SetGainTarget(mFaders.Edit(index), fader, mRecall.mRamp);
        mRamps.Started(mRecall.mRamp);
        mParameters.InformUWORD(static_cast<UWORD>(FADER_BASE + index), SWORDToUWORD(fader));
    }
}

void cFXSendMixer::RecallFlag(cBatteryBackedRecords<UBYTE>& flags, UWORD base, UBYTE send, SLONG value)
{
    const UBYTE flag = value != 0 ? 1 : 0;
    // Both sides are 0 or 1 here, so a received 5 counts as equal to a stored 1 and nothing is
    // told.
    if (flags[send] != flag)
    {
        flags.Edit(send) = flag;
        mParameters.InformUBYTE(static_cast<UWORD>(base + send), flag);
    }
}

void cFXSendMixer::RecallMute(UWORD index, SLONG value)
{
    if (!mRecall.mSafes.IsSet(sFXSendSafeRecord::MUTE))
    {
        RecallFlag(mMutes, MUTE_BASE, static_cast<UBYTE>(index), value);
    }
}

void cFXSendMixer::RecallWedgeFlag(UWORD index, SLONG value)
{
    // The routing safe protects both monitor flags, this one and the IEM flag.
    if (!mRecall.mSafes.IsSet(sFXSendSafeRecord::ROUTING))
    {
        RecallFlag(mWedgeFlags, WEDGE_FLAG_BASE, static_cast<UBYTE>(index), value);
    }
}

void cFXSendMixer::RecallIEMFlag(UWORD index, SLONG value)
{
    if (!mRecall.mSafes.IsSet(sFXSendSafeRecord::ROUTING))
    {
        RecallFlag(mIEMFlags, IEM_FLAG_BASE, static_cast<UBYTE>(index), value);
    }
}

void cFXSendMixer::RecallDCAAssign(UWORD index, SLONG value)
{
    const UBYTE dca = static_cast<UBYTE>(index / kSends);
    const UBYTE j = static_cast<UBYTE>(index % kSends);
    const UBYTE member = value != 0 ? 1 : 0;
    // Two kinds of safe can hold a membership: the one of the send, for all its DCAs, and the one
    // of the DCA. An unchanged membership is left out too.
    if (mRecall.mSafes.IsSet(sFXSendSafeRecord::DCA) || mRecall.mDCASafes[dca] || mDCAMembers[j][dca] == member)
    {
        return;
    }
    mDCAMembers[j].Edit(dca) = member;
    mParameters.InformUBYTE(static_cast<UWORD>(DCA_ASSIGN_BASE + index), member);
    InformDCAMuted(j);
}

// Driver ----------------------------------------------------------------------------------------------------

cFXSendMixerDriver::cFXSendMixerDriver(const char* name, cBatteryBackedSRAMManager* sram,
                                       cDCALevelsAndMutes* dcaLevelsAndMutes, cDSPM5637x* dsp, UBYTE mixerIndex)
    : mDSP(dsp)
    , mSendGainAddress(cMardoDSPs::GetEquateValue(kSendGainEquate))
    , mPAFLGainAddress(cMardoDSPs::GetEquateValue(kPAFLGainEquate))
{
    // Made after the addresses are known, since the mixer's constructor already writes its gains
    // through this driver.
    mNetObject = new cFXSendMixer(name, this, sram, dcaLevelsAndMutes, mixerIndex);
}

cFXSendMixerDriver::~cFXSendMixerDriver()
{
    DeleteNetObject();
}

cFXSendMixer* cFXSendMixerDriver::GetFXSendMixer() const
{
    return static_cast<cFXSendMixer*>(mNetObject);
}

void cFXSendMixerDriver::SetSendEnabled(UBYTE send, bool enabled)
{
    if (send >= cFXSendMixer::kSends)
    {
        LOG_ERROR("FX send out of range = %d", send);
        return;
    }
    if (mEnabled[send] == enabled)
    {
        return;
    }
    // Set ahead of the writes below, because WriteSendGain and WritePAFLGain choose their word by
    // this flag.
    mEnabled[send] = enabled;
    cFXSendMixer* mixer = GetFXSendMixer();
    if (enabled)
    {
        if (mixer)
        {
            mixer->RecalculateSendGain(send);
        }
    }
    else
    {
        const ULONG word = MixerDSPWords::PlainGainWord(kDisabledGain);
        // Each send owns two neighbouring words that get the same value: send 1 has words 2 and 3.
        WriteWord(mSendGainAddress, static_cast<UBYTE>(2 * send), word, mSendWords, mSendWordsKnown);
        WriteWord(mSendGainAddress, static_cast<UBYTE>(2 * send + 1), word, mSendWords, mSendWordsKnown);
    }
    if (mixer)
    {
        // Needed in both directions, as the PAFL word also depends on whether the send is enabled.
        mixer->RecalculatePAFLGain(send);
    }
}

void cFXSendMixerDriver::WriteSendGain(UBYTE send, GAIN gain)
{
    if (send >= cFXSendMixer::kSends)
    {
        return;
    }
    const ULONG word = mEnabled[send] ? MixerDSPWords::HeadroomGainWord(gain, false)
                                      : MixerDSPWords::PlainGainWord(kDisabledGain);
    WriteWord(mSendGainAddress, static_cast<UBYTE>(2 * send), word, mSendWords, mSendWordsKnown);
    WriteWord(mSendGainAddress, static_cast<UBYTE>(2 * send + 1), word, mSendWords, mSendWordsKnown);
}

void cFXSendMixerDriver::WritePAFLGain(UBYTE send, GAIN gain)
{
    if (send >= cFXSendMixer::kSends)
    {
        return;
    }
    ULONG word = 0;
    // A gain below the silence limit becomes 0 even for a disabled send; the disabled gain
    // replaces just a PAFL that would be heard.
    if (gain >= MixerDSPWords::kSilenceBelow)
    {
        word = mEnabled[send] ? MixerDSPWords::HeadroomGainWord(gain, false)
                              : MixerDSPWords::PlainGainWord(kDisabledGain);
    }
    WriteWord(mPAFLGainAddress, static_cast<UBYTE>(2 * send), word, mPAFLWords, mPAFLWordsKnown);
    WriteWord(mPAFLGainAddress, static_cast<UBYTE>(2 * send + 1), word, mPAFLWords, mPAFLWordsKnown);
}

void cFXSendMixerDriver::WriteWord(ULONG base, UBYTE word, ULONG value, ULONG* written, bool* known)
{
    // The known flag is needed beside the value: until a word has been written once, the
    // remembered value says nothing about the DSP, even if it happens to match.
    if (known[word] && written[word] == value)
    {
        return;
    }
    known[word] = true;
    written[word] = value;
    if (mDSP)
    {
        mDSP->WriteULONGYMem(base + word, value);
    }
}
