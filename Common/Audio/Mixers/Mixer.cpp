#include "Common/Audio/Mixers/Mixer.h"

#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MixerDriver.h"
#include "Common/Audio/Mixers/PanGains.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/ValueConversions.h"

namespace
{
constexpr GAIN kCentrePanGain = -1024;
constexpr UBYTE kMonitorTapChannels[] = {7, 15, 23, 31};

void ResetRamp(sGainRamp& ramp, SWORD value)
{
    ramp.mCurrent = value;
    ramp.mTarget = value;
    ramp.mStep = 0;
}
} // namespace

void cMixer::sInputAttributes::Reset()
{
    mLinked = 0;
    mLeft = 0;
    for (int b = 0; b < kSendBuses; ++b)
    {
        mBussAssign[b] = 0;
        mSendOn[b] = 1;
        mSendPre[b] = 0;
        ResetRamp(mSendLevel[b], GAIN_OFF);
        mSendPanGainLeft[b] = kCentrePanGain;
        mSendPanGainRight[b] = kCentrePanGain;
        ResetRamp(mSendPan[b], static_cast<SWORD>(kCentrePan));
    }
    mMainAssign = 1;
    mMonoAssign = 1;
    mMute = 0;
    mPadding1 = 0;
    ResetRamp(mFader, GAIN_OFF);
    mMainGainLeft = kCentrePanGain;
    mMainGainRight = kCentrePanGain;
    mMainGainCentre = GAIN_OFF;
    ResetRamp(mMainPan, static_cast<SWORD>(kCentrePan));
    mPAFL = 0;
    mWedgeFlag = 0;
    mIEMFlag = 0;
    mPadding2 = 0;
    mPAFLGainLeft = kCentrePanGain;
    mPAFLGainRight = kCentrePanGain;
    mStereoGroupGainLeft = kCentrePanGain;
    mStereoGroupGainRight = kCentrePanGain;
    for (UBYTE& member : mDCAMember)
    {
        member = 0;
    }
    mLevelOffset = 0;
}

void cMixer::sInputAttributes::ResetForMainMixMode(UBYTE mode)
{
    Reset();
    switch (mode)
    {
    case MAIN_MIX_LCR:
        mMainGainLeft = GAIN_OFF;
        mMainGainRight = GAIN_OFF;
        mMainGainCentre = 0;
        break;
    case MAIN_MIX_LR:
    case MAIN_MIX_LR_MSUM:
    case MAIN_MIX_LR_M:
        break;
    default:
        mMainAssign = 0;
        break;
    }
}

void cMixer::sInputAttributes::SetLinkedGains()
{
    mMainGainLeft = 0;
    mMainGainRight = 0;
    mMainGainCentre = GAIN_OFF;
    mStereoGroupGainLeft = 0;
    mStereoGroupGainRight = 0;
    for (int b = 0; b < kSendBuses; ++b)
    {
        mSendPanGainLeft[b] = 0;
        mSendPanGainRight[b] = 0;
    }
}

cMixer::cMixer(const char* name, UWORD numberOfParameters, const sParameterBases& bases, cBatteryBackedSRAMManager* sram,
               UBYTE numberOfChannels, cMixerDriver* driver, const sMixerConfigurationSettings& configuration,
               cDCALevelsAndMutes* dcaLevelsAndMutes)
    : cNetObject(name, numberOfParameters, true, false)
    , mParameters(this)
    , mDCALevelsAndMutes(dcaLevelsAndMutes)
    , mDriver(driver)
    , mConfiguration(configuration)
    , mBases(bases)
    , mNumberOfChannels(numberOfChannels)
    , mValidity(kFirstValidityWord, kSecondValidityWord)
{
    mValidity.AttachFirst(sram);
    mChannels.Attach(sram, numberOfChannels);
    mValidity.AttachSecond(sram);
    if (!mValidity.IsValid())
    {
        for (UBYTE c = 0; c < mNumberOfChannels; ++c)
        {
            EditChannel(c).ResetForMainMixMode(mConfiguration.mMainMixMode);
        }
        CommitChannels();
        mValidity.Write();
    }
    for (int d = 0; d < kDCAs; ++d)
    {
        mDCALevels[d] = GAIN_OFF;
    }
    for (int bus = 0; bus < kBuses; ++bus)
    {
        mSendGains[bus] = new GAIN[mNumberOfChannels > 0 ? mNumberOfChannels : 1];
        for (UBYTE c = 0; c < mNumberOfChannels; ++c)
        {
            mSendGains[bus][c] = GAIN_OFF;
        }
    }
    // One call for each block of eight channels, whatever the number of channels.
    for (UBYTE channel : kMonitorTapChannels)
    {
        mDriver->WriteMonitorTapGains(channel, GAIN_OFF, GAIN_OFF);
    }
    SetupBussAttribs();
}

cMixer::~cMixer()
{
    Unregister();
    CommitChannels();
    for (GAIN*& row : mSendGains)
    {
        delete[] row;
        row = nullptr;
    }
}

void cMixer::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message, true);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message, false);
        return;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        return;
    default:
        break;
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

bool cMixer::IsChannel(UBYTE channel) const
{
    if (channel >= mNumberOfChannels)
    {
        LOG_ERROR("%s - Channel out of range = %d", GetName(), channel);
        return false;
    }
    return true;
}

bool cMixer::IsLinkedLeft(UBYTE channel) const
{
    const sInputAttributes& record = mChannels[channel];
    // A pair that would start on the last channel has no right channel to follow it.
    return record.mLinked != 0 && record.mLeft != 0 && channel + 1 < mNumberOfChannels;
}

bool cMixer::IsLinkedRight(UBYTE channel) const
{
    const sInputAttributes& record = mChannels[channel];
    return record.mLinked != 0 && record.mLeft == 0;
}

// Setters -------------------------------------------------------------------------------------------------

void cMixer::SetFaderLevel(UBYTE channel, GAIN level)
{
    if (!IsChannel(channel))
    {
        return;
    }
    ForPair(channel, [level](sInputAttributes& record) {
        record.mFader.mCurrent = level;
        record.mFader.mTarget = level;
    });
    RecalculateChannel(channel);
    CommitChannels();
}

void cMixer::SetMute(UBYTE channel, bool mute)
{
    if (!IsChannel(channel))
    {
        return;
    }
    ForPair(channel, [mute](sInputAttributes& record) { record.mMute = mute ? 1 : 0; });
    RecalculateChannel(channel);
    CommitChannels();
}

void cMixer::SetMainAssign(UBYTE channel, bool assigned)
{
    if (!IsChannel(channel))
    {
        return;
    }
    ForPair(channel, [assigned](sInputAttributes& record) { record.mMainAssign = assigned ? 1 : 0; });
    RecalculateChannel(channel);
    CommitChannels();
}

void cMixer::SetMonoAssign(UBYTE channel, bool assigned)
{
    if (!IsChannel(channel))
    {
        return;
    }
    ForPair(channel, [assigned](sInputAttributes& record) { record.mMonoAssign = assigned ? 1 : 0; });
    RecalculateChannel(channel);
    CommitChannels();
}

void cMixer::SetLevelOffset(UBYTE channel, GAIN offset)
{
    if (!IsChannel(channel))
    {
        return;
    }
    EditChannel(channel).mLevelOffset = offset;
    RecalculateChannel(channel);
    CommitChannels();
}

void cMixer::SetWedgeFlag(UBYTE channel, bool flag)
{
    if (IsChannel(channel))
    {
        ForPair(channel, [flag](sInputAttributes& record) { record.mWedgeFlag = flag ? 1 : 0; });
        CommitChannels();
    }
}

void cMixer::SetIEMFlag(UBYTE channel, bool flag)
{
    if (IsChannel(channel))
    {
        ForPair(channel, [flag](sInputAttributes& record) { record.mIEMFlag = flag ? 1 : 0; });
        CommitChannels();
    }
}

void cMixer::SetMainPan(UBYTE channel, UWORD pan, bool immediate)
{
    if (!IsChannel(channel))
    {
        return;
    }
    const SWORD value = static_cast<SWORD>(pan);
    ForPair(channel, [value, immediate](sInputAttributes& record) {
        record.mMainPan.mTarget = value;
        if (immediate)
        {
            record.mMainPan.mCurrent = value;
        }
    });
    if (immediate)
    {
        SetImageControlGains(channel, IsLinkedLeft(channel));
    }
    else
    {
        StartRamp(EditChannel(channel).mMainPan);
    }
    CommitChannels();
}

template <typename tChange>
void cMixer::ChangeBusSetting(UBYTE channel, UBYTE bus, ULONG pairCode, tChange change)
{
    if (!IsChannel(channel) || bus >= kSendBuses)
    {
        return;
    }
    const bool pair = mBusAttributes[bus] == pairCode && bus + 1 < kSendBuses;
    ForPair(channel, [bus, pair, &change](sInputAttributes& record) {
        change(record, bus);
        if (pair)
        {
            change(record, bus + 1);
        }
    });
    RecalculateSendGainPair(channel, bus, IsLinkedLeft(channel), pair);
    CommitChannels();
}

void cMixer::SetBussAssign(UBYTE channel, UBYTE bus, bool assigned)
{
    ChangeBusSetting(channel, bus, BUS_STEREO_GROUP_LEFT,
                     [assigned](sInputAttributes& record, int b) { record.mBussAssign[b] = assigned ? 1 : 0; });
}

void cMixer::SetSendOn(UBYTE channel, UBYTE bus, bool on)
{
    ChangeBusSetting(channel, bus, BUS_STEREO_SEND_LEFT,
                     [on](sInputAttributes& record, int b) { record.mSendOn[b] = on ? 1 : 0; });
}

void cMixer::SetSendPreFader(UBYTE channel, UBYTE bus, bool pre)
{
    ChangeBusSetting(channel, bus, BUS_STEREO_SEND_LEFT,
                     [pre](sInputAttributes& record, int b) { record.mSendPre[b] = pre ? 1 : 0; });
}

void cMixer::SetSendLevel(UBYTE channel, UBYTE bus, GAIN level)
{
    ChangeBusSetting(channel, bus, BUS_STEREO_SEND_LEFT, [level](sInputAttributes& record, int b) {
        record.mSendLevel[b].mCurrent = level;
        record.mSendLevel[b].mTarget = level;
    });
}

void cMixer::SetSendPan(UBYTE channel, UBYTE bus, UWORD pan, bool immediate)
{
    if (!IsChannel(channel) || bus >= kSendBuses)
    {
        return;
    }
    const SWORD value = static_cast<SWORD>(pan);
    ForPair(channel, [bus, value, immediate](sInputAttributes& record) {
        record.mSendPan[bus].mTarget = value;
        if (immediate)
        {
            record.mSendPan[bus].mCurrent = value;
        }
    });
    if (immediate)
    {
        UpdateSendPanGains(channel, bus, IsLinkedLeft(channel));
    }
    else
    {
        StartRamp(EditChannel(channel).mSendPan[bus]);
    }
    CommitChannels();
}

void cMixer::ClearAllPAFL()
{
    for (bool& pafl : mDCAPAFLs)
    {
        pafl = false;
    }
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        if (mChannels[c].mPAFL != 0)
        {
            EditChannel(c).mPAFL = 0;
            InformPAFL(c);
        }
    }
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        SetSendGain(c, kPAFLLeftBus, GAIN_OFF);
        SetSendGain(c, kPAFLRightBus, GAIN_OFF);
    }
    CommitChannels();
}

void cMixer::SetInputAFL(bool afl)
{
    mInputAFL = afl;
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        RecalculatePAFLBuses(c);
    }
}

void cMixer::SetPAFLDisabled(bool disabled)
{
    mPAFLDisabled = disabled;
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        if (disabled)
        {
            SetSendGain(c, kPAFLLeftBus, GAIN_OFF);
            SetSendGain(c, kPAFLRightBus, GAIN_OFF);
        }
        else
        {
            RecalculatePAFLBuses(c);
        }
    }
}

void cMixer::SetDCALevel(UBYTE dca, GAIN level)
{
    if (dca >= kDCAs)
    {
        return;
    }
    mDCALevels[dca] = level;
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        if (mChannels[c].mDCAMember[dca] != 0)
        {
            RecalculateChannelAlone(c, GetEffectiveLevel(c));
        }
    }
}

void cMixer::SetDCAMute(UBYTE dca, bool mute)
{
    if (dca >= kDCAs)
    {
        return;
    }
    mDCAMutes[dca] = mute;
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        if (mChannels[c].mDCAMember[dca] != 0)
        {
            RecalculateChannelAlone(c, GetEffectiveLevel(c));
            InformDCAMuted(c, IsChannelDCAMuted(c));
        }
    }
}

void cMixer::SetDCAPAFL(UBYTE dca, bool on)
{
    if (dca >= kDCAs)
    {
        return;
    }
    mDCAPAFLs[dca] = on;
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        if (mChannels[c].mDCAMember[dca] != 0)
        {
            RecalculatePAFLBuses(c);
        }
    }
}

void cMixer::SetDCAAssign(UBYTE dca, UBYTE channel, bool member)
{
    if (dca >= kDCAs || !IsChannel(channel))
    {
        return;
    }
    ForPair(channel, [dca, member](sInputAttributes& record) { record.mDCAMember[dca] = member ? 1 : 0; });
    RecalculateChannel(channel);
    if (mDCAPAFLs[dca] && mDCALevelsAndMutes)
    {
        mDCALevelsAndMutes->EvaluatePAFLState();
    }
    InformDCAMuted(channel, IsChannelDCAMuted(channel));
    if (IsLinkedLeft(channel))
    {
        const UBYTE right = static_cast<UBYTE>(channel + 1);
        InformDCAMuted(right, IsChannelDCAMuted(right));
    }
    CommitChannels();
}

void cMixer::SetMonitorTapGains(UBYTE channel, GAIN left, GAIN right)
{
    mDriver->WriteMonitorTapGains(channel, left, right);
}

void cMixer::SetMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    mConfiguration = configuration;
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        EditChannel(c).ResetForMainMixMode(mConfiguration.mMainMixMode);
        for (UBYTE bus = 0; bus < kBuses; ++bus)
        {
            mSendGains[bus][c] = GAIN_OFF;
            mDriver->WriteSendGain(c, bus, GAIN_OFF, false);
            InformSendGain(c, bus);
        }
    }
    SetupBussAttribs();
    ApplyStereoLinks();
    InformAll();
    CommitChannels();
}

void cMixer::RecalculateAllSendGains()
{
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        const GAIN level = GetEffectiveLevel(c);
        for (UBYTE bus = 0; bus < kBuses; ++bus)
        {
            mSendGains[bus][c] = GAIN_OFF;
            SetSendGain(c, bus, CalculateSendGain(c, bus, level));
        }
    }
}

// Queries -------------------------------------------------------------------------------------------------

bool cMixer::GetMute(UBYTE channel) const
{
    return channel < mNumberOfChannels && mChannels[channel].mMute != 0;
}

bool cMixer::IsChannelDCAMuted(UBYTE channel) const
{
    if (channel >= mNumberOfChannels)
    {
        return false;
    }
    for (int d = 0; d < kDCAs; ++d)
    {
        if (mChannels[channel].mDCAMember[d] != 0 && mDCAMutes[d])
        {
            return true;
        }
    }
    return false;
}

bool cMixer::IsChannelMuted(UBYTE channel) const
{
    return GetMute(channel) || IsChannelDCAMuted(channel);
}

bool cMixer::IsChannelPAFLed(UBYTE channel) const
{
    if (channel >= mNumberOfChannels)
    {
        return false;
    }
    const sInputAttributes& record = mChannels[channel];
    if (record.mPAFL != 0)
    {
        return true;
    }
    for (int d = 0; d < kDCAs; ++d)
    {
        if (record.mDCAMember[d] != 0 && mDCAPAFLs[d])
        {
            return true;
        }
    }
    return false;
}

bool cMixer::IsAnyPAFLActive() const
{
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        if (IsChannelPAFLed(c))
        {
            return true;
        }
    }
    return false;
}

bool cMixer::IsAnyChannelInDCA(UBYTE dca) const
{
    if (dca >= kDCAs)
    {
        return false;
    }
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        if (mChannels[c].mDCAMember[dca] != 0)
        {
            return true;
        }
    }
    return false;
}

// Bus codes -----------------------------------------------------------------------------------------------

void cMixer::SetupBussAttribs()
{
    UBYTE bus = 0;
    auto set = [this, &bus](ULONG code) {
        if (bus < kSendBuses)
        {
            mBusAttributes[bus] = code;
        }
        ++bus;
    };
    for (int i = 0; i < mConfiguration.mMonoGroups; ++i)
    {
        set(BUS_MONO_GROUP);
    }
    for (int i = 0; i < mConfiguration.mStereoGroups; ++i)
    {
        set(BUS_STEREO_GROUP_LEFT);
        set(BUS_STEREO_GROUP_RIGHT);
    }
    for (int i = 0; i < mConfiguration.mMonoFXSends + mConfiguration.mMonoAuxes; ++i)
    {
        set(BUS_MONO_SEND);
    }
    for (int i = 0; i < mConfiguration.mStereoFXSends + mConfiguration.mStereoAuxes; ++i)
    {
        set(BUS_STEREO_SEND_LEFT);
        set(BUS_STEREO_SEND_RIGHT);
    }
    for (bus = SetupMainsAttribs(bus); bus < kSendBuses; ++bus)
    {
        mBusAttributes[bus] = BUS_UNUSED;
    }
    mBusAttributes[kPAFLLeftBus] = BUS_PAFL_LEFT;
    mBusAttributes[kPAFLRightBus] = BUS_PAFL_RIGHT;
}

UBYTE cMixer::SetupMainsAttribs(UBYTE firstBus)
{
    ULONG codes[4] = {BUS_MAIN_LEFT, BUS_MAIN_RIGHT, BUS_UNUSED, BUS_UNUSED};
    int count = 4;
    switch (mConfiguration.mMainMixMode)
    {
    case MAIN_MIX_NONE:
        return firstBus;
    case MAIN_MIX_LR:
        count = 2;
        break;
    case MAIN_MIX_LR_MSUM:
        codes[2] = BUS_MONO_SUM_MAIN;
        break;
    case MAIN_MIX_LR_M:
        codes[2] = BUS_MONO_MAIN;
        break;
    case MAIN_MIX_LCR:
        codes[2] = BUS_MAIN_CENTRE;
        break;
    default:
        LOG_ERROR("Unknown Main Mix Mode");
        return firstBus;
    }
    for (int i = 0; i < count; ++i)
    {
        if (firstBus + i < kSendBuses)
        {
            mBusAttributes[firstBus + i] = codes[i];
        }
    }
    return static_cast<UBYTE>(firstBus + count);
}

UBYTE cMixer::FirstMonoSendBus() const
{
    return static_cast<UBYTE>(mConfiguration.mMonoGroups + 2 * mConfiguration.mStereoGroups);
}

UBYTE cMixer::FirstStereoSendBus() const
{
    return static_cast<UBYTE>(FirstMonoSendBus() + mConfiguration.mMonoFXSends + mConfiguration.mMonoAuxes);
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
                            mChannels[channel].mBussAssign[bus]);
}

void cMixer::InformSendOn(UBYTE channel, UBYTE bus)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetSendOnBase() + kSendBuses * channel + bus),
                            mChannels[channel].mSendOn[bus]);
}

void cMixer::InformSendPreFader(UBYTE channel, UBYTE bus)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetSendPreFaderBase() + kSendBuses * channel + bus),
                            mChannels[channel].mSendPre[bus]);
}

void cMixer::InformSendLevel(UBYTE channel, UBYTE bus)
{
    mParameters.InformUWORD(static_cast<UWORD>(GetSendLevelBase() + kSendBuses * channel + bus),
                            SWORDToUWORD(mChannels[channel].mSendLevel[bus].mTarget));
}

void cMixer::InformSendPan(UBYTE channel, UBYTE bus)
{
    mParameters.InformUWORD(static_cast<UWORD>(GetSendPanBase() + kSendBuses * channel + bus),
                            PanGains::Position(mChannels[channel].mSendPan[bus].mCurrent));
}

void cMixer::InformMainAssign(UBYTE channel)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetMainAssignBase() + channel), mChannels[channel].mMainAssign);
}

void cMixer::InformMonoAssign(UBYTE channel)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetMonoAssignBase() + channel), mChannels[channel].mMonoAssign);
}

void cMixer::InformMute(UBYTE channel)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetMuteBase() + channel), mChannels[channel].mMute);
}

void cMixer::InformFaderLevel(UBYTE channel)
{
    mParameters.InformUWORD(static_cast<UWORD>(GetFaderLevelBase() + channel),
                            SWORDToUWORD(mChannels[channel].mFader.mTarget));
}

void cMixer::InformMainPan(UBYTE channel)
{
    mParameters.InformUWORD(static_cast<UWORD>(GetMainPanBase() + channel),
                            PanGains::Position(mChannels[channel].mMainPan.mCurrent));
}

void cMixer::InformPAFL(UBYTE channel)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetPAFLBase() + channel), mChannels[channel].mPAFL);
}

void cMixer::InformWedgeFlag(UBYTE channel)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetWedgeFlagBase() + channel), mChannels[channel].mWedgeFlag);
}

void cMixer::InformIEMFlag(UBYTE channel)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetIEMFlagBase() + channel), mChannels[channel].mIEMFlag);
}

void cMixer::InformDCAAssign(UBYTE channel, UBYTE dca)
{
    mParameters.InformUBYTE(static_cast<UWORD>(GetDCAAssignBase() + kDCAs * channel + dca),
                            mChannels[channel].mDCAMember[dca]);
}

void cMixer::InformChannelParameters(bool dcaMutedMeansDCAOnly)
{
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        const sInputAttributes& record = mChannels[c];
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
        const sInputAttributes& record = mChannels[c];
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
    const sInputAttributes& record = mChannels[c];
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
