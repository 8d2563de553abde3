// The messages of the channel mixers: parameter decoding, the setters they run, the all-channel commands,
// the informs, the answer to a new listener and the operations of the MIDI manager.

#include "Common/Audio/Mixers/Mixer.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

void cMixer::EntrypointMessage(cKivNetMessage* message)
{
    if (HandleStatusMethods(
            message, [this, message](bool setStatus) { SetStatus(message, setStatus); },
            [this, message] { GetStatus(message); }))
    {
        return;
    }
    sParameterAddress address;
    // The muted-by-DCA parameters are only ever sent.
    if (!DecodeParameter(message->mMethod, address) || address.mKind == PARAM_DCA_MUTED)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!RequireLength(message, ValueSize(address.mKind)) || HandleOwnParameter(address, message))
    {
        return;
    }
    switch (address.mKind)
    {
    case PARAM_ALL_BUSS_ASSIGN:
    case PARAM_ALL_SEND_ON:
    case PARAM_ALL_SEND_PRE:
        ApplyAllChannelCommand(address, message);
        break;
    default:
        ApplyParameterValue(address, message);
        ParameterApplied(address, message);
        break;
    }
    InformListeners(message);
    CommitChannels();
}

bool cMixer::HandleOwnParameter(const sParameterAddress& address, cKivNetMessage* message)
{
    (void)address;
    (void)message;
    return false;
}

void cMixer::ParameterApplied(const sParameterAddress& address, const cKivNetMessage* message)
{
    (void)address;
    (void)message;
}

UBYTE cMixer::PairLeft(UBYTE channel) const
{
    return IsLinkedRight(channel) && channel > 0 ? static_cast<UBYTE>(channel - 1) : channel;
}

void cMixer::SetFaderLevelAndInform(UBYTE channel, UWORD wireGain)
{
    if (!IsChannel(channel))
    {
        return;
    }
    channel = PairLeft(channel);
    SetFaderLevel(channel, UWORDToSWORD(wireGain));
    mParameters.InformUWORD(static_cast<UWORD>(GetFaderLevelBase() + channel), wireGain);
}

void cMixer::SetMuteAndInform(UBYTE channel, bool mute)
{
    if (!IsChannel(channel))
    {
        return;
    }
    channel = PairLeft(channel);
    SetMute(channel, mute);
    mParameters.InformBool(static_cast<UWORD>(GetMuteBase() + channel), mute);
}

void cMixer::SetMainAssignAndInform(UBYTE channel, bool assigned)
{
    if (!IsChannel(channel))
    {
        return;
    }
    channel = PairLeft(channel);
    SetMainAssign(channel, assigned);
    mParameters.InformBool(static_cast<UWORD>(GetMainAssignBase() + channel), assigned);
}

void cMixer::SetSendLevelAndInform(UBYTE channel, UBYTE bus, UWORD wireGain)
{
    if (!IsChannel(channel) || bus >= kSendBuses)
    {
        LOG_ERROR("%s - Send out of range: channel %d, bus %d", GetName(), channel, bus);
        return;
    }
    channel = PairLeft(channel);
    SetSendLevel(channel, bus, UWORDToSWORD(wireGain));
    mParameters.InformUWORD(static_cast<UWORD>(GetSendLevelBase() + kSendBuses * channel + bus), wireGain);
}

void cMixer::SetDCAAssignAndInform(UBYTE dca, UBYTE channel, bool member)
{
    if (dca >= kDCAs || !IsChannel(channel))
    {
        LOG_ERROR("%s - DCA assignment out of range: DCA %d, channel %d", GetName(), dca, channel);
        return;
    }
    SetDCAAssign(dca, channel, member);
    mParameters.InformBool(static_cast<UWORD>(GetDCAAssignBase() + kDCAs * channel + dca), member);
}

// Informing -----------------------------------------------------------------------------------------------

void cMixer::InformDCAMuted(UBYTE channel, bool muted)
{
    mParameters.InformBool(static_cast<UWORD>(mBases.mDCAMuted + channel), muted);
}

void cMixer::InformSendGain(UBYTE channel, UBYTE bus)
{
    mParameters.InformUWORD(static_cast<UWORD>(PARAMETER_BASE + 32 * channel + bus),
                            SWORDToUWORD(mSendGains[bus][channel]));
}

void cMixer::InformBussAssign(UBYTE channel, UBYTE bus)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetBussAssignBase() + kSendBuses * channel + bus),
                            mCore[channel].mBussAssign[bus]);
}

void cMixer::InformSendOn(UBYTE channel, UBYTE bus)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetSendOnBase() + kSendBuses * channel + bus),
                            mCore[channel].mSendOn[bus]);
}

void cMixer::InformSendPreFader(UBYTE channel, UBYTE bus)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetSendPreFaderBase() + kSendBuses * channel + bus),
                            mCore[channel].mSendPre[bus]);
}

void cMixer::InformSendLevel(UBYTE channel, UBYTE bus)
{
    mParameters.InformUWORD(static_cast<UWORD>(GetSendLevelBase() + kSendBuses * channel + bus),
                            SWORDToUWORD(mCore[channel].mSendLevel[bus].mTarget));
}

void cMixer::InformSendPan(UBYTE channel, UBYTE bus)
{
    mParameters.InformUWORD(static_cast<UWORD>(GetSendPanBase() + kSendBuses * channel + bus),
                            PanGains::Position(mCore[channel].mSendPan[bus].mCurrent));
}

void cMixer::InformMainAssign(UBYTE channel)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetMainAssignBase() + channel), mCore[channel].mMainAssign);
}

void cMixer::InformMonoAssign(UBYTE channel)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetMonoAssignBase() + channel), mCore[channel].mMonoAssign);
}

void cMixer::InformMute(UBYTE channel)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetMuteBase() + channel), mCore[channel].mMute);
}

void cMixer::InformFaderLevel(UBYTE channel)
{
    mParameters.InformUWORD(static_cast<UWORD>(GetFaderLevelBase() + channel),
                            SWORDToUWORD(mCore[channel].mFader.mTarget));
}

void cMixer::InformMainPan(UBYTE channel)
{
    mParameters.InformUWORD(static_cast<UWORD>(GetMainPanBase() + channel),
                            PanGains::Position(mCore[channel].mMainPan.mCurrent));
}

void cMixer::InformPAFL(UBYTE channel)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetPAFLBase() + channel), mCore[channel].mPAFL);
}

void cMixer::InformWedgeFlag(UBYTE channel)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetWedgeFlagBase() + channel), mCore[channel].mWedgeFlag);
}

void cMixer::InformIEMFlag(UBYTE channel)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetIEMFlagBase() + channel), mCore[channel].mIEMFlag);
}

void cMixer::InformDCAAssign(UBYTE channel, UBYTE dca)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetDCAAssignBase() + kDCAs * channel + dca),
                            mCore[channel].mDCAMember[dca]);
}

void cMixer::InformChannelParameters(bool dcaMutedMeansDCAOnly)
{
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        const sInputAttributes& record = mCore[c];
        mParameters.InformUWORD(static_cast<UWORD>(GetFaderLevelBase() + c), SWORDToUWORD(record.mFader.mCurrent));
        InformMainAssign(c);
        InformMonoAssign(c);
        InformMute(c);
        InformDCAMuted(c, dcaMutedMeansDCAOnly ? IsChannelDCAMuted(c) : IsChannelMuted(c) && record.mMute == 0);
        InformMainPan(c);
        InformPAFL(c);
        for (UBYTE bus = 0; bus < kSendBuses; ++bus)
        {
            InformBussAssign(c, bus);
        }
        for (UBYTE bus = 0; bus < kSendBuses; ++bus)
        {
            InformSendOn(c, bus);
            InformSendPreFader(c, bus);
            mParameters.InformUWORD(static_cast<UWORD>(GetSendLevelBase() + kSendBuses * c + bus),
                                    SWORDToUWORD(record.mSendLevel[bus].mCurrent));
            InformSendPan(c, bus);
        }
        for (UBYTE d = 0; d < kDCAs; ++d)
        {
            InformDCAAssign(c, d);
        }
    }
}

// Parameters ----------------------------------------------------------------------------------------------

bool cMixer::DecodeParameter(UWORD method, sParameterAddress& address) const
{
    const UWORD channels = mNumberOfChannels;
    auto perChannel = [method, channels, &address](UWORD base, UWORD width, eParameterKind kind) {
        if (base == 0 || method < base || method - base >= width * channels)
        {
            return false;
        }
        address.mKind = kind;
        address.mChannel = static_cast<UBYTE>((method - base) / width);
        address.mIndex = static_cast<UBYTE>((method - base) % width);
        return true;
    };
    auto allChannels = [method, &address](UWORD base, eParameterKind kind) {
        if (base == 0 || method < base || method - base >= kSendBuses)
        {
            return false;
        }
        address.mKind = kind;
        address.mChannel = 0;
        address.mIndex = static_cast<UBYTE>(method - base);
        return true;
    };
    return perChannel(PARAMETER_BASE, kBuses, PARAM_SEND_GAIN) ||
           perChannel(GetFaderLevelBase(), 1, PARAM_FADER) ||
           perChannel(GetMainAssignBase(), 1, PARAM_MAIN_ASSIGN) ||
           perChannel(GetMonoAssignBase(), 1, PARAM_MONO_ASSIGN) || perChannel(GetMuteBase(), 1, PARAM_MUTE) ||
           perChannel(GetMainPanBase(), 1, PARAM_MAIN_PAN) || perChannel(GetPAFLBase(), 1, PARAM_PAFL) ||
           perChannel(GetBussAssignBase(), kSendBuses, PARAM_BUSS_ASSIGN) ||
           perChannel(GetSendOnBase(), kSendBuses, PARAM_SEND_ON) ||
           perChannel(GetSendPreFaderBase(), kSendBuses, PARAM_SEND_PRE) ||
           perChannel(GetSendLevelBase(), kSendBuses, PARAM_SEND_LEVEL) ||
           perChannel(GetSendPanBase(), kSendBuses, PARAM_SEND_PAN) ||
           perChannel(GetDCAAssignBase(), kDCAs, PARAM_DCA_ASSIGN) ||
           perChannel(mBases.mDCAMuted, 1, PARAM_DCA_MUTED) ||
           perChannel(GetWedgeFlagBase(), 1, PARAM_WEDGE_FLAG) || perChannel(GetIEMFlagBase(), 1, PARAM_IEM_FLAG) ||
           allChannels(mBases.mAllBussAssign, PARAM_ALL_BUSS_ASSIGN) ||
           allChannels(mBases.mAllSendOn, PARAM_ALL_SEND_ON) ||
           allChannels(mBases.mAllSendPre, PARAM_ALL_SEND_PRE) || perChannel(mBases.mLevelOffset, 1, PARAM_LEVEL_OFFSET);
}

UWORD cMixer::EncodeParameter(const sParameterAddress& address) const
{
    const UWORD c = address.mChannel;
    const UWORD i = address.mIndex;
    switch (address.mKind)
    {
    case PARAM_SEND_GAIN:
        return static_cast<UWORD>(PARAMETER_BASE + kBuses * c + i);
    case PARAM_FADER:
        return static_cast<UWORD>(GetFaderLevelBase() + c);
    case PARAM_MAIN_ASSIGN:
        return static_cast<UWORD>(GetMainAssignBase() + c);
    case PARAM_MONO_ASSIGN:
        return static_cast<UWORD>(GetMonoAssignBase() + c);
    case PARAM_MUTE:
        return static_cast<UWORD>(GetMuteBase() + c);
    case PARAM_MAIN_PAN:
        return static_cast<UWORD>(GetMainPanBase() + c);
    case PARAM_PAFL:
        return static_cast<UWORD>(GetPAFLBase() + c);
    case PARAM_BUSS_ASSIGN:
        return static_cast<UWORD>(GetBussAssignBase() + kSendBuses * c + i);
    case PARAM_SEND_ON:
        return static_cast<UWORD>(GetSendOnBase() + kSendBuses * c + i);
    case PARAM_SEND_PRE:
        return static_cast<UWORD>(GetSendPreFaderBase() + kSendBuses * c + i);
    case PARAM_SEND_LEVEL:
        return static_cast<UWORD>(GetSendLevelBase() + kSendBuses * c + i);
    case PARAM_SEND_PAN:
        return static_cast<UWORD>(GetSendPanBase() + kSendBuses * c + i);
    case PARAM_DCA_ASSIGN:
        return static_cast<UWORD>(GetDCAAssignBase() + kDCAs * c + i);
    case PARAM_DCA_MUTED:
        return static_cast<UWORD>(mBases.mDCAMuted + c);
    case PARAM_WEDGE_FLAG:
        return static_cast<UWORD>(GetWedgeFlagBase() + c);
    case PARAM_IEM_FLAG:
        return static_cast<UWORD>(GetIEMFlagBase() + c);
    case PARAM_ALL_BUSS_ASSIGN:
        return static_cast<UWORD>(mBases.mAllBussAssign + i);
    case PARAM_ALL_SEND_ON:
        return static_cast<UWORD>(mBases.mAllSendOn + i);
    case PARAM_ALL_SEND_PRE:
        return static_cast<UWORD>(mBases.mAllSendPre + i);
    case PARAM_LEVEL_OFFSET:
        return static_cast<UWORD>(mBases.mLevelOffset + c);
    case PARAM_NONE:
        break;
    }
    return 0;
}

UWORD cMixer::ValueSize(eParameterKind kind)
{
    switch (kind)
    {
    case PARAM_SEND_GAIN:
    case PARAM_FADER:
    case PARAM_MAIN_PAN:
    case PARAM_SEND_LEVEL:
    case PARAM_SEND_PAN:
    case PARAM_LEVEL_OFFSET:
        return 2;
    default:
        return 1;
    }
}

void cMixer::ApplyParameterValue(const sParameterAddress& address, const cKivNetMessage* message)
{
    const UBYTE c = address.mChannel;
    const UBYTE i = address.mIndex;
    const UBYTE byte = message->GetUBYTE(0);
    const UWORD word = message->GetUWORD(0);
    switch (address.mKind)
    {
    case PARAM_SEND_GAIN:
        WriteSendGain(c, i, UWORDToSWORD(word));
        break;
    case PARAM_FADER:
        SetFaderLevel(c, UWORDToSWORD(word));
        break;
    case PARAM_MAIN_ASSIGN:
        SetMainAssign(c, UBYTEToBool(byte));
        break;
    case PARAM_MONO_ASSIGN:
        SetMonoAssign(c, UBYTEToBool(byte));
        break;
    case PARAM_MUTE:
        SetMute(c, UBYTEToBool(byte));
        break;
    case PARAM_MAIN_PAN:
        SetMainPan(c, static_cast<UWORD>(word << 8), true);
        RecalculateChannel(c);
        break;
    case PARAM_PAFL:
        SetPAFL(c, UBYTEToBool(byte));
        break;
    case PARAM_BUSS_ASSIGN:
        SetBussAssign(c, i, UBYTEToBool(byte));
        break;
    case PARAM_SEND_ON:
        SetSendOn(c, i, UBYTEToBool(byte));
        break;
    case PARAM_SEND_PRE:
        SetSendPreFader(c, i, UBYTEToBool(byte));
        break;
    case PARAM_SEND_LEVEL:
        SetSendLevel(c, i, UWORDToSWORD(word));
        break;
    case PARAM_SEND_PAN:
        SetSendPan(c, i, static_cast<UWORD>(word << 8), true);
        break;
    case PARAM_DCA_ASSIGN:
        SetDCAAssign(i, c, UBYTEToBool(byte));
        break;
    case PARAM_WEDGE_FLAG:
        SetWedgeFlag(c, byte != 0);
        break;
    case PARAM_IEM_FLAG:
        SetIEMFlag(c, byte != 0);
        break;
    case PARAM_LEVEL_OFFSET:
        SetLevelOffset(c, UWORDToSWORD(word));
        break;
    default:
        break;
    }
    CommitChannels();
}

void cMixer::ApplyAllChannelCommand(const sParameterAddress& address, const cKivNetMessage* message)
{
    const UBYTE bus = address.mIndex;
    const UBYTE received = message->GetUBYTE(0);
    const bool value = UBYTEToBool(received);
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        const sInputAttributes& record = mCore[c];
        sParameterAddress own;
        own.mChannel = c;
        own.mIndex = bus;
        switch (address.mKind)
        {
        case PARAM_ALL_BUSS_ASSIGN:
            if ((record.mBussAssign[bus] != 0) == value)
            {
                continue;
            }
            SetBussAssign(c, bus, value);
            own.mKind = PARAM_BUSS_ASSIGN;
            break;
        case PARAM_ALL_SEND_ON:
            if ((record.mSendOn[bus] != 0) == value)
            {
                continue;
            }
            SetSendOn(c, bus, value);
            own.mKind = PARAM_SEND_ON;
            break;
        case PARAM_ALL_SEND_PRE:
            if ((record.mSendPre[bus] != 0) == value)
            {
                continue;
            }
            SetSendPreFader(c, bus, value);
            own.mKind = PARAM_SEND_PRE;
            break;
        default:
            return;
        }
        mParameters.InformUBYTE(EncodeParameter(own), received);
    }
}

void cMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    sParameterAddress address;
    if (!DecodeParameter(parameter, address))
    {
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
    const UBYTE c = address.mChannel;
    const UBYTE i = address.mIndex;
    const sInputAttributes& record = mCore[c];
    switch (address.mKind)
    {
    case PARAM_SEND_GAIN:
        mParameters.SendUWORD(connectionId, handle, method, SWORDToUWORD(mSendGains[i][c]));
        return;
    case PARAM_FADER:
        mParameters.SendUWORD(connectionId, handle, method, SWORDToUWORD(record.mFader.mCurrent));
        return;
    case PARAM_MAIN_ASSIGN:
        mParameters.SendUBYTE(connectionId, handle, method, record.mMainAssign);
        return;
    case PARAM_MONO_ASSIGN:
        mParameters.SendUBYTE(connectionId, handle, method, record.mMonoAssign);
        return;
    case PARAM_MUTE:
        mParameters.SendUBYTE(connectionId, handle, method, record.mMute);
        return;
    case PARAM_MAIN_PAN:
        mParameters.SendUWORD(connectionId, handle, method,
                              PanGains::Position(record.mMainPan.mCurrent));
        return;
    case PARAM_PAFL:
        mParameters.SendUBYTE(connectionId, handle, method, record.mPAFL);
        return;
    case PARAM_BUSS_ASSIGN:
        mParameters.SendUBYTE(connectionId, handle, method, record.mBussAssign[i]);
        return;
    case PARAM_SEND_ON:
        mParameters.SendUBYTE(connectionId, handle, method, record.mSendOn[i]);
        return;
    case PARAM_SEND_PRE:
        mParameters.SendUBYTE(connectionId, handle, method, record.mSendPre[i]);
        return;
    case PARAM_SEND_LEVEL:
        mParameters.SendUWORD(connectionId, handle, method, SWORDToUWORD(record.mSendLevel[i].mCurrent));
        return;
    case PARAM_SEND_PAN:
        mParameters.SendUWORD(connectionId, handle, method,
                              PanGains::Position(record.mSendPan[i].mCurrent));
        return;
    case PARAM_DCA_ASSIGN:
        mParameters.SendUBYTE(connectionId, handle, method, record.mDCAMember[i]);
        return;
    case PARAM_DCA_MUTED:
        mParameters.SendBool(connectionId, handle, method, IsChannelDCAMuted(c));
        return;
    case PARAM_WEDGE_FLAG:
        mParameters.SendUBYTE(connectionId, handle, method, record.mWedgeFlag);
        return;
    case PARAM_IEM_FLAG:
        mParameters.SendUBYTE(connectionId, handle, method, record.mIEMFlag);
        return;
    default:
        // The all-channel commands and the level offsets have no value of their own.
        cNetObject::UpdateNewObject(connectionId, handle, method, parameter);
        return;
    }
}
