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
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->RegisterFXSendMixer(mMixerIndex, this);
    }
    mValidity.TakeFirst(mRegions);
    mFaders.Attach(mRegions, kSends);
    mMutes.Attach(mRegions, kSends);
    mPAFLs.Attach(mRegions, kSends);
    mDCAMembers[0].Attach(mRegions, kDCAs);
    mDCAMembers[1].Attach(mRegions, kDCAs);
    mWedgeFlags.Attach(mRegions, kSends);
    mIEMFlags.Attach(mRegions, kSends);
    mValidity.TakeSecond(mRegions);
    if (!mValidity.IsValid())
    {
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
        mValidity.Write();
    }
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
    return mDCAState.IsMuted(mDCAMembers[send]);
}

bool cFXSendMixer::IsPAFLed(UBYTE send) const
{
    return mPAFLs[send] != 0 || mDCAState.IsPAFLed(mDCAMembers[send]);
}

GAIN cFXSendMixer::GetEffectiveLevel(UBYTE send) const
{
    return mDCAState.EffectiveLevel(mFaders[send].mCurrent, mDCAMembers[send]);
}

GAIN cFXSendMixer::CalculateSendGain(UBYTE send) const
{
    return mMutes[send] != 0 ? GAIN_OFF : GetEffectiveLevel(send);
}

GAIN cFXSendMixer::CalculatePAFLGain(UBYTE send) const
{
    if (mPAFLDisabled || !IsPAFLed(send))
    {
        return GAIN_OFF;
    }
    if (!mAFL)
    {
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

void cFXSendMixer::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this, message](bool setStatus) { SetStatus(message, setStatus); },
            [this, message] { GetStatus(message); }))
    {
        return;
    }
    const UWORD method = message->mMethod;
    const UBYTE fxSend = static_cast<UBYTE>(2 * mMixerIndex);
    if (method >= FADER_BASE && method < FADER_BASE + kSends)
    {
        if (!RequireLength(message, 2))
        {
            return;
        }
        const UBYTE j = static_cast<UBYTE>(method - FADER_BASE);
        const UWORD wire = message->GetUWORD(0);
        sGainRamp& fader = mFaders.Edit(j);
        fader.mCurrent = UWORDToSWORD(wire);
        fader.mTarget = fader.mCurrent;
        if (mMIDIManager)
        {
            mMIDIManager->SendFXSendFader(static_cast<UBYTE>(fxSend + j), wire);
        }
        RecalculateSendGain(j);
        if (mAFL)
        {
            RecalculatePAFLGain(j);
        }
    }
    else if (method >= MUTE_BASE && method < MUTE_BASE + kSends)
    {
        if (!RequireLength(message, 1))
        {
            return;
        }
        const UBYTE j = static_cast<UBYTE>(method - MUTE_BASE);
        mMutes.Edit(j) = UBYTEToBool(message->GetUBYTE(0)) ? 1 : 0;
        RecalculateSendGain(j);
        if (mAFL)
        {
            RecalculatePAFLGain(j);
        }
        if (mMIDIManager)
        {
            mMIDIManager->SendFXSendMute(static_cast<UBYTE>(fxSend + j), mMutes[j] != 0);
        }
    }
    else if (method >= PAFL_BASE && method < PAFL_BASE + kSends)
    {
        if (!RequireLength(message, 1))
        {
            return;
        }
        SetPAFL(static_cast<UBYTE>(method - PAFL_BASE), UBYTEToBool(message->GetUBYTE(0)));
    }
    else if (method >= DCA_ASSIGN_BASE && method < DCA_ASSIGN_BASE + 2 * kDCAs)
    {
        if (!RequireLength(message, 1))
        {
            return;
        }
        const UBYTE dca = static_cast<UBYTE>((method - DCA_ASSIGN_BASE) / 2);
        const UBYTE j = static_cast<UBYTE>((method - DCA_ASSIGN_BASE) % 2);
        const bool member = UBYTEToBool(message->GetUBYTE(0));
        mDCAMembers[j].Edit(dca) = member ? 1 : 0;
        InformDCAMuted(j);
        RecalculateBoth(j);
        if (mMIDIManager)
        {
            mMIDIManager->SendFXSendDCAAssign(static_cast<UBYTE>(fxSend + j), dca, member);
        }
    }
    else if (method >= WEDGE_FLAG_BASE && method < WEDGE_FLAG_BASE + kSends)
    {
        if (!RequireLength(message, 1))
        {
            return;
        }
        mWedgeFlags.Edit(method - WEDGE_FLAG_BASE) = message->GetUBYTE(0) != 0 ? 1 : 0;
    }
    else if (method >= IEM_FLAG_BASE && method < IEM_FLAG_BASE + kSends)
    {
        if (!RequireLength(message, 1))
        {
            return;
        }
        mIEMFlags.Edit(method - IEM_FLAG_BASE) = message->GetUBYTE(0) != 0 ? 1 : 0;
    }
    else
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    Commit();
    InformListeners(message);
}

void cFXSendMixer::SetPAFL(UBYTE send, bool on)
{
    if ((mPAFLs[send] != 0) == on)
    {
        return;
    }
    if (on && mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->SetMonitorFlags(mWedgeFlags[send] != 0, mIEMFlags[send] != 0);
        mDCALevelsAndMutes->EndInputPAFLHold();
        mDCALevelsAndMutes->PAFLSelected(false);
    }
    mPAFLs.Edit(send) = on ? 1 : 0;
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->EvaluatePAFLState();
    }
    RecalculatePAFLGain(send);
    Commit();
}

void cFXSendMixer::InformDCAMuted(UBYTE send)
{
    mParameters.InformBool(static_cast<UWORD>(DCA_MUTED_BASE + send), IsDCAMuted(send));
}

void cFXSendMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    if (parameter >= FADER_BASE && parameter < FADER_BASE + kSends)
    {
        mParameters.SendUWORD(connectionId, handle, method, SWORDToUWORD(mFaders[parameter - FADER_BASE].mCurrent));
    }
    else if (parameter >= MUTE_BASE && parameter < MUTE_BASE + kSends)
    {
        mParameters.SendUBYTE(connectionId, handle, method, mMutes[parameter - MUTE_BASE]);
    }
    else if (parameter >= PAFL_BASE && parameter < PAFL_BASE + kSends)
    {
        mParameters.SendUBYTE(connectionId, handle, method, mPAFLs[parameter - PAFL_BASE]);
    }
    else if (parameter >= DCA_ASSIGN_BASE && parameter < DCA_ASSIGN_BASE + 2 * kDCAs)
    {
        const UWORD offset = static_cast<UWORD>(parameter - DCA_ASSIGN_BASE);
        mParameters.SendUBYTE(connectionId, handle, method, mDCAMembers[offset % 2][offset / 2]);
    }
    else if (parameter >= DCA_MUTED_BASE && parameter < DCA_MUTED_BASE + kSends)
    {
        // This one is told to every listener of the parameter.
        InformDCAMuted(static_cast<UBYTE>(parameter - DCA_MUTED_BASE));
    }
    else if (parameter >= WEDGE_FLAG_BASE && parameter < WEDGE_FLAG_BASE + kSends)
    {
        mParameters.SendUBYTE(connectionId, handle, method, mWedgeFlags[parameter - WEDGE_FLAG_BASE]);
    }
    else if (parameter >= IEM_FLAG_BASE && parameter < IEM_FLAG_BASE + kSends)
    {
        mParameters.SendUBYTE(connectionId, handle, method, mIEMFlags[parameter - IEM_FLAG_BASE]);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
    }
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
    mParameters.InformBool(static_cast<UWORD>(DCA_ASSIGN_BASE + 2 * dca + send), member);
}

void cFXSendMixer::SetDCALevel(UBYTE dca, GAIN level)
{
    if (dca >= kDCAs)
    {
        return;
    }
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
            InformDCAMuted(j);
        }
    }
}

void cFXSendMixer::SetDCAPAFL(UBYTE dca, bool on)
{
    if (dca < kDCAs)
    {
        mDCAState.mPAFLs[dca] = on;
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
    mAFL = afl;
    RecalculatePAFLGain(0);
    RecalculatePAFLGain(1);
}

void cFXSendMixer::ClearAllPAFL()
{
    mDCAState.ClearPAFLs();
    for (UBYTE j = 0; j < kSends; ++j)
    {
        if (mPAFLs[j] != 0)
        {
            mPAFLs.Edit(j) = 0;
            mParameters.InformBool(static_cast<UWORD>(PAFL_BASE + j), false);
        }
        RecalculatePAFLGain(j);
    }
    Commit();
}

void cFXSendMixer::SuspendPAFL()
{
    for (UBYTE j = 0; j < kSends; ++j)
    {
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
    return dca < kDCAs && (IsDCAMember(0, dca) || IsDCAMember(1, dca));
}

// Status ----------------------------------------------------------------------------------------------------

void cFXSendMixer::GetStatus(const cKivNetMessage* request)
{
    // Per send: fader, mute, wedge flag, IEM flag, the 16 DCA memberships.
    cStatusWriter writer(mParameters.Message(), kStatusLength);
    writer.Byte(kStatusVersion);
    for (UBYTE j = 0; j < kSends; ++j)
    {
        writer.SignedWord(mFaders[j].mCurrent);
        writer.Byte(mMutes[j]);
        writer.Byte(mWedgeFlags[j]);
        writer.Byte(mIEMFlags[j]);
        for (int d = 0; d < kDCAs; ++d)
        {
            writer.Byte(mDCAMembers[j][d]);
        }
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
    const bool ramp = RampLengthTicks() != 0;
    bool dcaSafes[kDCAs] = {};
    if (mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->GetDCAAssignSafes(recall, dcaSafes);
    }
    cStatusReader reader(*message);
    reader.Skip(1);
    for (UBYTE j = 0; j < kSends; ++j)
    {
        sFXSendSafeRecord safes;
        if (mDCALevelsAndMutes)
        {
            safes = mDCALevelsAndMutes->GetFXSendSafes(static_cast<UBYTE>(2 * mMixerIndex + j), recall);
        }
        const GAIN fader = reader.SignedWord();
        const UBYTE mute = reader.Byte();
        const UBYTE wedge = reader.Byte();
        const UBYTE iem = reader.Byte();
        if (!safes.IsSet(sFXSendSafeRecord::LEVEL) && mFaders[j].mTarget != fader)
        {
            SetGainTarget(mFaders.Edit(j), fader, ramp);
            mRamps.Started(ramp);
            mParameters.InformUWORD(static_cast<UWORD>(FADER_BASE + j), SWORDToUWORD(fader));
        }
        auto applyFlag = [this, j](cBatteryBackedRecords<UBYTE>& flags, UBYTE value, UWORD base) {
            const UBYTE flag = value != 0 ? 1 : 0;
            if (flags[j] != flag)
            {
                flags.Edit(j) = flag;
                mParameters.InformUBYTE(static_cast<UWORD>(base + j), flag);
            }
        };
        if (!safes.IsSet(sFXSendSafeRecord::MUTE))
        {
            applyFlag(mMutes, mute, MUTE_BASE);
        }
        if (!safes.IsSet(sFXSendSafeRecord::ROUTING))
        {
            applyFlag(mWedgeFlags, wedge, WEDGE_FLAG_BASE);
            applyFlag(mIEMFlags, iem, IEM_FLAG_BASE);
        }
        for (UBYTE d = 0; d < kDCAs; ++d)
        {
            const UBYTE member = reader.Byte() != 0 ? 1 : 0;
            if (safes.IsSet(sFXSendSafeRecord::DCA) || dcaSafes[d] || mDCAMembers[j][d] == member)
            {
                continue;
            }
            mDCAMembers[j].Edit(d) = member;
            mParameters.InformUBYTE(static_cast<UWORD>(DCA_ASSIGN_BASE + 2 * d + j), member);
            InformDCAMuted(j);
        }
        RecalculateBoth(j);
    }
    Commit();
}

// Driver ----------------------------------------------------------------------------------------------------

cFXSendMixerDriver::cFXSendMixerDriver(const char* name, cBatteryBackedSRAMManager* sram,
                                       cDCALevelsAndMutes* dcaLevelsAndMutes, cDSPM5637x* dsp, UBYTE mixerIndex)
    : mDSP(dsp)
    , mSendGainAddress(cMardoDSPs::GetEquateValue(kSendGainEquate))
    , mPAFLGainAddress(cMardoDSPs::GetEquateValue(kPAFLGainEquate))
{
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
        WriteWord(mSendGainAddress, static_cast<UBYTE>(2 * send), word, mSendWords, mSendWordsKnown);
        WriteWord(mSendGainAddress, static_cast<UBYTE>(2 * send + 1), word, mSendWords, mSendWordsKnown);
    }
    if (mixer)
    {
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
