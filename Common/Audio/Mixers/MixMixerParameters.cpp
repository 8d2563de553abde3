// The messages of the mix mixer: its parameter blocks, the setters they run with gangs and MIDI
// notifications, the all-sources commands, the answer to a new listener and the operations of the MIDI
// manager.

#include "Common/Audio/Mixers/MixMixer.h"
#include "Common/Audio/Mixers/MixerGangs.h"
#include "Common/Audio/Mixers/MixerMIDIListener.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

// Messages ------------------------------------------------------------------------------------------------

namespace
{
// The blocks of parameters: first number, count (400: the block runs over source and destination), the bytes of
// a value, and whether a new listener is told the current value.
struct sParameterBlock
{
    UWORD mFirst;
    UWORD mCount;
    UWORD mValueSize;
    bool mTold;
};

const sParameterBlock kParameterBlocks[] = {
    {cMixMixer::PARAM_MATRIX_GAIN, 640, 2, true},      {cMixMixer::PARAM_FADER, 20, 2, true},
    {cMixMixer::PARAM_PHASE, 20, 1, true},             {cMixMixer::PARAM_MUTE, 20, 1, true},
    {cMixMixer::PARAM_MAIN_ASSIGN, 20, 1, true},       {cMixMixer::PARAM_MONO_ASSIGN, 20, 1, true},
    {cMixMixer::PARAM_MAIN_PAN, 20, 2, true},          {cMixMixer::PARAM_AUX_SEND_ON, 400, 1, true},
    {cMixMixer::PARAM_AUX_SEND_PRE, 400, 1, true},     {cMixMixer::PARAM_AUX_SEND_LEVEL, 400, 2, true},
    {cMixMixer::PARAM_AUX_SEND_PAN, 400, 2, true},     {cMixMixer::PARAM_MATRIX_SEND_ON, 400, 1, true},
    {cMixMixer::PARAM_MATRIX_SEND_PRE, 400, 1, true},  {cMixMixer::PARAM_MATRIX_SEND_LEVEL, 400, 2, true},
    {cMixMixer::PARAM_MATRIX_SEND_PAN, 400, 2, true},  {cMixMixer::PARAM_PAFL, 20, 1, true},
    {cMixMixer::PARAM_DCA_ASSIGN, 320, 1, true},       {cMixMixer::PARAM_MAINS_TO_PAFL_LEFT, 6, 2, false},
    {cMixMixer::PARAM_DCA_MUTED, 20, 1, true},         {cMixMixer::PARAM_WEDGE_FLAG, 20, 1, true},
    {cMixMixer::PARAM_IEM_FLAG, 20, 1, true},          {cMixMixer::PARAM_ALL_AUX_SEND_ON, 80, 1, false},
    {cMixMixer::PARAM_BALANCE, 20, 2, true},
};

// The block a parameter number falls in (its first number), or false past the last.
bool FindBlock(UWORD parameter, sParameterBlock& block)
{
    for (const sParameterBlock& candidate : kParameterBlocks)
    {
        if (parameter >= candidate.mFirst && parameter < candidate.mFirst + candidate.mCount)
        {
            block = candidate;
            return true;
        }
    }
    return false;
}

// The gang aspect under which a parameter is shared, or 0 for none.
UBYTE GangAttribute(UWORD first)
{
    switch (first)
    {
    case cMixMixer::PARAM_FADER:
        return sMixerGangView::FADER;
    case cMixMixer::PARAM_MUTE:
        return sMixerGangView::MUTE;
    case cMixMixer::PARAM_MAIN_PAN:
    case cMixMixer::PARAM_AUX_SEND_PAN:
    case cMixMixer::PARAM_MATRIX_SEND_PAN:
        return sMixerGangView::PAN;
    case cMixMixer::PARAM_MAIN_ASSIGN:
    case cMixMixer::PARAM_MONO_ASSIGN:
    case cMixMixer::PARAM_AUX_SEND_ON:
    case cMixMixer::PARAM_AUX_SEND_PRE:
    case cMixMixer::PARAM_AUX_SEND_LEVEL:
    case cMixMixer::PARAM_MATRIX_SEND_ON:
    case cMixMixer::PARAM_MATRIX_SEND_PRE:
    case cMixMixer::PARAM_MATRIX_SEND_LEVEL:
    case cMixMixer::PARAM_DCA_ASSIGN:
        return sMixerGangView::ROUTING;
    default:
        return 0;
    }
}
} // namespace

void cMixMixer::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this, message](bool setStatus) { SetStatus(message, setStatus); },
            [this, message] { GetStatus(message); }))
    {
        return;
    }
    sParameterBlock block;
    const UWORD parameter = static_cast<UWORD>(message->mMethod - PARAMETER_BASE);
    if (message->mMethod < PARAMETER_BASE || !FindBlock(parameter, block) || block.mFirst == PARAM_DCA_MUTED)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, block.mValueSize))
    {
        return;
    }
    if (block.mFirst == PARAM_PHASE)
    {
        LOG_ERROR("Mix Phase - NYI");
        return;
    }
    if (block.mFirst == PARAM_ALL_AUX_SEND_ON)
    {
        ApplyAllSources(parameter, message);
    }
    else
    {
        // The mix channel that a per-channel parameter names, or the source of a send.
        const UWORD offset = static_cast<UWORD>(parameter - block.mFirst);
        const bool sends = block.mCount == 400;
        const UBYTE target = static_cast<UBYTE>(block.mFirst == PARAM_DCA_ASSIGN || !sends ? offset % kPerSource
                                                                                         : offset / kPerSource);
        if (!ApplyParameter(parameter, target, message))
        {
            return;
        }
        PropagateToGang(parameter, target, message);
        NotifyMIDI(parameter, message);
    }
    InformListeners(message);
    Commit();
}

bool cMixMixer::ApplyParameter(UWORD parameter, UBYTE target, const cKivNetMessage* message)
{
    sParameterBlock block;
    if (!FindBlock(parameter, block))
    {
        return false;
    }
    const UWORD offset = static_cast<UWORD>(parameter - block.mFirst);
    const UBYTE destination = static_cast<UBYTE>(offset % kPerSource);
    const UBYTE byte = message->GetUBYTE(0);
    const UWORD word = message->GetUWORD(0);
    const UBYTE m = target;
    switch (block.mFirst)
    {
    case PARAM_MATRIX_GAIN:
        WriteMatrixGain(static_cast<UBYTE>(offset % kInputs), static_cast<UBYTE>(offset / kInputs),
                        UWORDToSWORD(word));
        break;
    case PARAM_FADER:
        SetMixFaderLevel(m, UWORDToSWORD(word));
        break;
    case PARAM_MUTE:
        SetMixMute(m, UBYTEToBool(byte));
        break;
    case PARAM_MAIN_ASSIGN:
    case PARAM_MONO_ASSIGN:
    {
        const bool assigned = UBYTEToBool(byte);
        const bool main = block.mFirst == PARAM_MAIN_ASSIGN;
        auto store = [main, assigned](sMixChannelAttributes& record) {
            (main ? record.mMainAssign : record.mMonoAssign) = assigned ? 1 : 0;
        };
        store(Edit(m));
        if (IsStereoLeftOf(m, MIX_STEREO_GROUP_LEFT))
        {
            store(Edit(static_cast<UBYTE>(m + 1)));
        }
        RecalculateMixChannel(m);
        break;
    }
    case PARAM_MAIN_PAN:
        SetMixMainPan(m, static_cast<UWORD>(word << 8), true);
        RecalculateMixChannel(m);
        break;
    case PARAM_AUX_SEND_ON:
        SetAuxSendOn(m, destination, UBYTEToBool(byte));
        break;
    case PARAM_AUX_SEND_PRE:
        SetAuxSendPre(m, destination, UBYTEToBool(byte));
        break;
    case PARAM_AUX_SEND_LEVEL:
        SetAuxSendLevel(m, destination, UWORDToSWORD(word));
        break;
    case PARAM_AUX_SEND_PAN:
        SetAuxSendPan(m, destination, static_cast<UWORD>(word << 8), true);
        break;
    case PARAM_MATRIX_SEND_ON:
        SetMatrixSendOn(m, destination, UBYTEToBool(byte));
        break;
    case PARAM_MATRIX_SEND_PRE:
        SetMatrixSendPre(m, destination, UBYTEToBool(byte));
        break;
    case PARAM_MATRIX_SEND_LEVEL:
        SetMatrixSendLevel(m, destination, UWORDToSWORD(word));
        break;
    case PARAM_MATRIX_SEND_PAN:
        SetMatrixSendPan(m, destination, static_cast<UWORD>(word << 8), true);
        break;
    case PARAM_PAFL:
        SetMixPAFL(m, UBYTEToBool(byte));
        break;
    case PARAM_DCA_ASSIGN:
        SetMixDCAAssign(static_cast<UBYTE>(offset / kPerSource), m, UBYTEToBool(byte));
        break;
    case PARAM_MAINS_TO_PAFL_LEFT:
    {
        const eSide side = offset < kMainsToPAFL ? SIDE_LEFT : SIDE_RIGHT;
        const UBYTE k = static_cast<UBYTE>(offset % kMainsToPAFL);
        mMainsToPAFLGains[k][side] = UWORDToSWORD(word);
        if (k < mConfiguration.GetNumberOfMainMixChannels() && mFirstMainRecord + k < kMixChannels)
        {
            const UBYTE main = static_cast<UBYTE>(mFirstMainRecord + k);
            SetPAFLGain(main, side, CalculatePAFLGain(main, side));
        }
        break;
    }
    case PARAM_WEDGE_FLAG:
    case PARAM_IEM_FLAG:
    {
        const UBYTE flag = byte != 0 ? 1 : 0;
        const bool wedge = block.mFirst == PARAM_WEDGE_FLAG;
        ForPair(m, [wedge, flag](sMixChannelAttributes& record) { (wedge ? record.mWedgeFlag : record.mIEMFlag) = flag; });
        break;
    }
    case PARAM_BALANCE:
        // The balance of a pair also sets the right gain of the record after it, which the last record lacks.
        if (m + 1 >= kMixChannels)
        {
            LOG_ERROR("Mix Mixer - Balance of mix channel %d has no right record", m);
            return false;
        }
        SetMixBalance(m, static_cast<UBYTE>(word > 255 ? 255 : word));
        break;
    default:
        return false;
    }
    return true;
}

void cMixMixer::ApplyAllSources(UWORD parameter, const cKivNetMessage* message)
{
    const UWORD offset = static_cast<UWORD>(parameter - PARAM_ALL_AUX_SEND_ON);
    const UWORD command = static_cast<UWORD>(PARAM_ALL_AUX_SEND_ON + kPerSource * (offset / kPerSource));
    const UBYTE d = static_cast<UBYTE>(offset % kPerSource);
    const UBYTE received = message->GetUBYTE(0);
    const bool value = UBYTEToBool(received);
    for (UBYTE s = 0; s < mFirstMatrixRecord; ++s)
    {
        const sMixChannelAttributes& record = mCore[s];
        switch (command)
        {
        case PARAM_ALL_AUX_SEND_ON:
            if (IsGroup(s) && (record.mAuxSendOn[d] != 0) != value)
            {
                SetAuxSendOn(s, d, value);
                InformParameter(static_cast<UWORD>(PARAM_AUX_SEND_ON + kPerSource * s + d), received);
            }
            break;
        case PARAM_ALL_MATRIX_SEND_ON:
            if ((record.mMatrixSendOn[d] != 0) != value)
            {
                SetMatrixSendOn(s, d, value);
                InformParameter(static_cast<UWORD>(PARAM_MATRIX_SEND_ON + kPerSource * s + d), received);
            }
            break;
        case PARAM_ALL_AUX_SEND_PRE:
            if (IsGroup(s) && (record.mAuxSendPre[d] != 0) != value)
            {
                SetAuxSendPre(s, d, value);
                InformParameter(static_cast<UWORD>(PARAM_AUX_SEND_PRE + kPerSource * s + d), received);
            }
            break;
        default:
            if ((record.mMatrixSendPre[d] != 0) != value)
            {
                SetMatrixSendPre(s, d, value);
                InformParameter(static_cast<UWORD>(PARAM_MATRIX_SEND_PRE + kPerSource * s + d), received);
            }
            break;
        }
    }
}

void cMixMixer::PropagateToGang(UWORD parameter, UBYTE mixChannel, const cKivNetMessage* message)
{
    sParameterBlock block;
    if (!mGangs || !FindBlock(parameter, block))
    {
        return;
    }
    const UBYTE attribute = GangAttribute(block.mFirst);
    sMixerGangView gang;
    if (attribute == 0 || !mGangs->IsInMixGang(mixChannel) ||
        !mGangs->GetGangView(mGangs->GetMixGangNumber(mixChannel), gang) || !gang.mShared[attribute])
    {
        return;
    }
    const UWORD offset = static_cast<UWORD>(parameter - block.mFirst);
    for (UBYTE slot : gang.mMembers)
    {
        if (slot == sMixerGangView::kEmptyMember)
        {
            continue;
        }
        const UBYTE member = mConfiguration.GetNumberOfMixChannel(gang.mStripType, slot);
        if (member == sMixerConfigurationSettings::kInvalidMixChannel || member == mixChannel ||
            member >= kMixChannels)
        {
            continue;
        }
        // The member takes the place of the mix channel, or of the source of a send.
        UWORD memberOffset = member;
        if (block.mCount == 400)
        {
            memberOffset = static_cast<UWORD>(kPerSource * member + offset % kPerSource);
        }
        else if (block.mFirst == PARAM_DCA_ASSIGN)
        {
            memberOffset = static_cast<UWORD>(kPerSource * (offset / kPerSource) + member);
        }
        const UWORD memberParameter = static_cast<UWORD>(block.mFirst + memberOffset);
        if (!ApplyParameter(memberParameter, member, message))
        {
            continue;
        }
        if (block.mValueSize == 2)
        {
            InformParameterWord(memberParameter, message->GetUWORD(0));
        }
        else
        {
            InformParameter(memberParameter, message->GetUBYTE(0));
        }
    }
}

void cMixMixer::NotifyMIDI(UWORD parameter, const cKivNetMessage* message)
{
    sParameterBlock block;
    if (!mMIDIManager || !FindBlock(parameter, block))
    {
        return;
    }
    const UWORD offset = static_cast<UWORD>(parameter - block.mFirst);
    const UBYTE m = static_cast<UBYTE>(offset % kPerSource);
    switch (block.mFirst)
    {
    case PARAM_FADER:
        mMIDIManager->SendMixFader(m, message->GetUWORD(0));
        break;
    case PARAM_MUTE:
        mMIDIManager->SendMixMute(m, mCore[m].mMute != 0);
        break;
    case PARAM_MAIN_ASSIGN:
        mMIDIManager->SendMixMainAssign(m, mCore[m].mMainAssign != 0);
        break;
    case PARAM_DCA_ASSIGN:
    {
        const UBYTE dca = static_cast<UBYTE>(offset / kPerSource);
        mMIDIManager->SendMixDCAAssign(m, dca, mCore[m].mDCAMember[dca] != 0);
        break;
    }
    case PARAM_AUX_SEND_LEVEL:
        mMIDIManager->SendGroupAuxSendLevel(static_cast<UBYTE>(offset / kPerSource), m, message->GetUWORD(0));
        break;
    default:
        break;
    }
}

void cMixMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    sParameterBlock block;
    const UWORD n = static_cast<UWORD>(parameter - PARAMETER_BASE);
    if (parameter < PARAMETER_BASE || !FindBlock(n, block) || !block.mTold)
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    const UWORD value = ParameterValue(block.mFirst, static_cast<UWORD>(n - block.mFirst), block.mCount == 400);
    if (block.mValueSize == 2)
    {
        mParameters.SendUWORD(connectionId, handle, method, value);
    }
    else
    {
        mParameters.SendUBYTE(connectionId, handle, method, static_cast<UBYTE>(value));
    }
}

UWORD cMixMixer::ParameterValue(UWORD first, UWORD offset, bool send) const
{
    const UBYTE m = static_cast<UBYTE>(offset % kPerSource);
    const UBYTE s = static_cast<UBYTE>(offset / kPerSource);
    const sMixChannelAttributes& record = mCore[send ? s : m];
    switch (first)
    {
    case PARAM_MATRIX_GAIN:
        return SWORDToUWORD(mMatrix[offset % kInputs][offset / kInputs]);
    case PARAM_FADER:
        return SWORDToUWORD(record.mFader.mCurrent);
    case PARAM_PHASE:
        return record.mPhase;
    case PARAM_MUTE:
        return record.mMute;
    case PARAM_MAIN_ASSIGN:
        return record.mMainAssign;
    case PARAM_MONO_ASSIGN:
        return record.mMonoAssign;
    case PARAM_MAIN_PAN:
        return PanGains::Position(record.mMainPan.mCurrent);
    case PARAM_AUX_SEND_ON:
        return record.mAuxSendOn[m];
    case PARAM_AUX_SEND_PRE:
        return record.mAuxSendPre[m];
    case PARAM_AUX_SEND_LEVEL:
        return SWORDToUWORD(record.mAuxSendLevel[m].mCurrent);
    case PARAM_AUX_SEND_PAN:
        return PanGains::Position(record.mAuxSendPan[m].mCurrent);
    case PARAM_MATRIX_SEND_ON:
        return record.mMatrixSendOn[m];
    case PARAM_MATRIX_SEND_PRE:
        return record.mMatrixSendPre[m];
    case PARAM_MATRIX_SEND_LEVEL:
        return SWORDToUWORD(record.mMatrixSendLevel[m].mCurrent);
    case PARAM_MATRIX_SEND_PAN:
        return PanGains::Position(record.mMatrixSendPan[m].mCurrent);
    case PARAM_PAFL:
        return record.mPAFL;
    case PARAM_DCA_ASSIGN:
        return record.mDCAMember[s];
    case PARAM_DCA_MUTED:
        return IsMixChannelDCAMuted(m) ? 1 : 0;
    case PARAM_WEDGE_FLAG:
        return record.mWedgeFlag;
    case PARAM_IEM_FLAG:
        return record.mIEMFlag;
    case PARAM_BALANCE:
        return record.mBalance;
    default:
        return 0;
    }
}

// MIDI ----------------------------------------------------------------------------------------------------

void cMixMixer::SetMixFaderLevelAndInform(UBYTE mixChannel, UWORD wireGain)
{
    if (IsMixChannel(mixChannel))
    {
        SetMixFaderLevel(mixChannel, UWORDToSWORD(wireGain));
        InformParameterWord(static_cast<UWORD>(PARAM_FADER + mixChannel), wireGain);
        Commit();
    }
}

void cMixMixer::SetMixMuteAndInform(UBYTE mixChannel, bool mute)
{
    if (IsMixChannel(mixChannel))
    {
        SetMixMute(mixChannel, mute);
        InformParameter(static_cast<UWORD>(PARAM_MUTE + mixChannel), mute ? 1 : 0);
        Commit();
    }
}

void cMixMixer::SetMixMainAssignAndInform(UBYTE mixChannel, bool assigned)
{
    if (!IsMixChannel(mixChannel))
    {
        return;
    }
    cKivNetMessage value;
    value.SetLength(1);
    value.SetUBYTE(assigned ? 1 : 0, 0);
    ApplyParameter(static_cast<UWORD>(PARAM_MAIN_ASSIGN + mixChannel), mixChannel, &value);
    InformParameter(static_cast<UWORD>(PARAM_MAIN_ASSIGN + mixChannel), assigned ? 1 : 0);
    Commit();
}

void cMixMixer::SetMixDCAAssignAndInform(UBYTE dca, UBYTE mixChannel, bool member)
{
    if (dca >= kDCAs || !IsMixChannel(mixChannel))
    {
        LOG_ERROR("Mix Mixer - DCA assignment out of range: DCA %d, mix channel %d", dca, mixChannel);
        return;
    }
    SetMixDCAAssign(dca, mixChannel, member);
    InformParameter(static_cast<UWORD>(PARAM_DCA_ASSIGN + kPerSource * dca + mixChannel), member ? 1 : 0);
    Commit();
}

void cMixMixer::SetAuxSendLevelAndInform(UBYTE source, UBYTE destination, UWORD wireGain)
{
    if (!IsMixChannel(source) || !IsMixChannel(destination))
    {
        return;
    }
    SetAuxSendLevel(source, destination, UWORDToSWORD(wireGain));
    InformParameterWord(static_cast<UWORD>(PARAM_AUX_SEND_LEVEL + kPerSource * source + destination), wireGain);
    Commit();
}
