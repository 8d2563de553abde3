/*
 * Holds the settings of input channels in mCore and turns them into a gain for each channel and
 * bus. A channel setter checks its channel, changes the record, has the affected gains
 * recalculated from it and then commits; DCA and PAFL changes reach the gains through callbacks
 * that mCore is given. The codes in mBusAttributes, laid out from mConfiguration, tell which buses
 * form stereo pairs. They must therefore be rebuilt whenever the configuration changes, before a
 * setter looks at them again.
 */
#include "Common/Audio/Mixers/Mixer.h"

#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/MixerDriver.h"
#include "Common/Audio/Mixers/RecordDefaults.h"
#include "KivNet/Core/LogRoutines.h"

namespace
{
// The last channel of each block of eight, counted from zero: 7 ends channels 0 to 7, 31 ends 24
// to 31.
constexpr UBYTE kMonitorTapChannels[] = {7, 15, 23, 31};
} // namespace

void cMixer::sInputAttributes::Reset()
{
    using RecordDefaults::kCentrePanGain;
    for (int b = 0; b < kSendBuses; ++b)
    {
        mBussAssign[b] = 0;
        RecordDefaults::ResetSend(mSendOn[b], mSendPre[b], mSendLevel[b], mSendPanGainLeft[b], mSendPanGainRight[b],
                                  mSendPan[b], true);
    }
    RecordDefaults::ResetChannel(*this, true);
    mMainAssign = 1;
    mMonoAssign = 1;
    mPadding1 = 0;
    mPadding2 = 0;
    mPAFLGainLeft = kCentrePanGain;
    mPAFLGainRight = kCentrePanGain;
    mStereoGroupGainLeft = kCentrePanGain;
    mStereoGroupGainRight = kCentrePanGain;
    mLevelOffset = 0;
}

// Starts from the plain defaults and then changes only what the main mix mode needs, so it can be
// called on a record in any state.
void cMixer::sInputAttributes::ResetForMainMixMode(UBYTE mode)
{
    Reset();
    switch (mode)
    {
    case MAIN_MIX_LCR:
        RecordDefaults::FeedCentreAlone(*this);
        break;
    case MAIN_MIX_LR:
    case MAIN_MIX_LR_MSUM:
    case MAIN_MIX_LR_M:
        break;
    // Reached with MAIN_MIX_NONE and with unknown modes, for which SetupMainsAttribs lays out no
    // main buses either. The mono assign keeps the 1 from Reset.
    default:
        mMainAssign = 0;
        break;
    }
}

// Sets the left and right pan gains to 0 and turns the centre off. The pan positions in mSendPan
// and the PAFL gains are not touched, so these gains do not follow from the stored pan.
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

// The driver is used in the body and must not be null; dcaLevelsAndMutes may be null. Send gains
// are not calculated here: they start at GAIN_OFF until a setter or RecalculateAllSendGains sets
// them.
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
    , mCore(sram, name, kFirstValidityWord, kSecondValidityWord, numberOfChannels, configuration.mMainMixMode)
{
    // One row per bus with one gain per channel, so the index order is bus first, then channel.
    for (std::vector<GAIN>& row : mSendGains)
    {
        row.assign(mNumberOfChannels, GAIN_OFF);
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
    // Committing belongs in the body, where mCore still exists; members are destroyed after it.
    CommitChannels();
}

// Logs a channel that is out of range, which the setters then ignore. The queries below compare
// the number themselves and answer false without logging.
bool cMixer::IsChannel(UBYTE channel) const
{
    if (channel >= mNumberOfChannels)
    {
        LOG_ERROR("%s - Channel out of range = %d", GetName(), channel);
        return false;
    }
    return true;
}

// Setters -------------------------------------------------------------------------------------------------

void cMixer::SetFaderLevel(UBYTE channel, GAIN level)
{
    if (IsChannel(channel))
    {
        // The record must change first: the recalculation gets only the channel number and has to
        // find the new level there.
        mCore.SetLevel(channel, &sInputAttributes::mFader, level);
        RecalculateChannel(channel);
        CommitChannels();
    }
}

// Shared by the flags that affect gains; field selects the member of the record to change.
void cMixer::SetChannelFlag(UBYTE channel, UBYTE sInputAttributes::*field, bool on)
{
    if (IsChannel(channel))
    {
        mCore.SetFlag(channel, field, on);
        RecalculateChannel(channel);
        CommitChannels();
    }
}

void cMixer::SetMute(UBYTE channel, bool mute)
{
    SetChannelFlag(channel, &sInputAttributes::mMute, mute);
}

void cMixer::SetMainAssign(UBYTE channel, bool assigned)
{
    SetChannelFlag(channel, &sInputAttributes::mMainAssign, assigned);
}

void cMixer::SetMonoAssign(UBYTE channel, bool assigned)
{
    SetChannelFlag(channel, &sInputAttributes::mMonoAssign, assigned);
}

void cMixer::SetLevelOffset(UBYTE channel, GAIN offset)
{
    if (!IsChannel(channel))
    {
        return;
    }
    // Written to the record of this channel directly, not through an mCore setter as the fader
    // level is.
    EditChannel(channel).mLevelOffset = offset;
    RecalculateChannel(channel);
    CommitChannels();
}

// Stored without a recalculation, unlike the flags that go through SetChannelFlag; the same holds
// for the IEM flag.
void cMixer::SetWedgeFlag(UBYTE channel, bool flag)
{
    if (IsChannel(channel))
    {
        mCore.SetFlag(channel, &sInputAttributes::mWedgeFlag, flag);
        CommitChannels();
    }
}

void cMixer::SetIEMFlag(UBYTE channel, bool flag)
{
    if (IsChannel(channel))
    {
        mCore.SetFlag(channel, &sInputAttributes::mIEMFlag, flag);
        CommitChannels();
    }
}

void cMixer::SetMainPan(UBYTE channel, UWORD pan, bool immediate)
{
    if (IsChannel(channel))
    {
        mCore.SetMainPan(channel, pan, immediate,
                         [this, channel] { SetImageControlGains(channel, IsLinkedLeft(channel)); });
        CommitChannels();
    }
}

// Changes a setting on one bus, or on both buses of a stereo pair when bus is the left one.
// pairCode is the code of a left bus for this kind of setting. With BUS_STEREO_SEND_LEFT on bus 7,
// a change to bus 7 also changes bus 8, while a change to bus 8 changes that one alone.
template <typename tChange>
void cMixer::ChangeBusSetting(UBYTE channel, UBYTE bus, ULONG pairCode, tChange change)
{
    if (!IsChannel(channel) || bus >= kSendBuses)
    {
        return;
    }
    // SetupBussAttribs drops codes that do not fit, so the last send bus can carry a left code
    // without a right one; the bound keeps bus + 1 inside the arrays.
    const bool pair = mBusAttributes[bus] == pairCode && bus + 1 < kSendBuses;
    ForPair(channel, AtIndexAndPair(bus, pair, change));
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
        // Current and target change together, so the level applies at once and no ramp is left
        // heading for an older target.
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
    // Only the pan of the given bus is stored, without the pairing of ChangeBusSetting; the
    // callback derives the left and right gains from it.
    mCore.SetPan(
        channel, [bus](sInputAttributes& record) -> sGainRamp& { return record.mSendPan[bus]; }, pan, immediate,
        [this, channel, bus] { UpdateSendPanGains(channel, bus, IsLinkedLeft(channel)); });
    CommitChannels();
}

void cMixer::ClearAllPAFL()
{
    mCore.ClearPAFLs([this](UBYTE c, bool wasOn) {
        if (wasOn)
        {
            Inform(PARAM_PAFL, c);
        }
    });
    // The PAFL buses are turned off for every channel, though only channels whose PAFL was on are
    // reported.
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
    mCore.SetPAFLDisabled(disabled);
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
        // Disabling forces both PAFL buses off directly; enabling works their gains out again.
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
    mCore.SetDCALevel(dca, level, [this](UBYTE c) { RecalculateChannelAlone(c, GetEffectiveLevel(c)); });
}

void cMixer::SetDCAMute(UBYTE dca, bool mute)
{
    mCore.SetDCAMute(dca, mute, [this](UBYTE c) {
        RecalculateChannelAlone(c, GetEffectiveLevel(c));
        InformDCAMuted(c, IsChannelDCAMuted(c));
    });
}

void cMixer::SetDCAPAFL(UBYTE dca, bool on)
{
    mCore.SetDCAPAFL(dca, on, [this](UBYTE c) { RecalculatePAFLBuses(c); });
}

void cMixer::SetDCAAssign(UBYTE dca, UBYTE channel, bool member)
{
    if (dca >= kDCAs || !IsChannel(channel))
    {
        return;
    }
    // Membership changes before anything else, because the gains and the mute states reported
    // below depend on it.
    mCore.SetDCAMember(channel, dca, member);
    RecalculateChannel(channel);
    // Joining or leaving a DCA whose PAFL is on can change what is being listened to, so the
    // overall state is evaluated again.
    if (mCore.IsDCAPAFLOn(dca) && mDCALevelsAndMutes)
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

// Resets every channel to the defaults of the new main mix mode. The configuration is stored first
// because the bus layout reads it. All gains go off before the codes are rebuilt, since a bus
// number may then mean something else: one more mono group moves every later group, send and main
// up by one. Reporting comes after the links are applied.
void cMixer::SetMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    mConfiguration = configuration;
    mCore.ResetAll(mConfiguration.mMainMixMode);
    for (UBYTE c = 0; c < mNumberOfChannels; ++c)
    {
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
        // The level is the same for all buses of a channel, so it is worked out once.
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
    // The range test comes first and keeps mCore from being indexed beyond its channels.
    return channel < mNumberOfChannels && mCore[channel].mMute != 0;
}

bool cMixer::IsChannelDCAMuted(UBYTE channel) const
{
    return channel < mNumberOfChannels && mCore.IsDCAMuted(channel);
}

bool cMixer::IsChannelMuted(UBYTE channel) const
{
    return GetMute(channel) || IsChannelDCAMuted(channel);
}

bool cMixer::IsChannelPAFLed(UBYTE channel) const
{
    return channel < mNumberOfChannels && mCore.IsPAFLed(channel);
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
    return mCore.IsAnyMemberOf(dca);
}

// Bus codes -----------------------------------------------------------------------------------------------

void cMixer::SetupBussAttribs()
{
    // Buses are numbered in a fixed order: mono groups, stereo groups, mono sends, stereo sends,
    // mains. With 2 mono groups, 1 stereo group, 3 mono sends and 1 stereo send, these take buses
    // 0-1, 2-3, 4-6 and 7-8, and the mains start at 9.
    UBYTE bus = 0;
    auto set = [this, &bus](ULONG code) {
        if (bus < kSendBuses)
        {
            mBusAttributes[bus] = code;
        }
        // Counts on even when the code did not fit, so the mains cannot land on a bus that is
        // already taken.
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
    // The PAFL buses have fixed numbers whatever the configuration, and are set last so that the
    // filling above cannot overwrite them.
    mBusAttributes[kPAFLLeftBus] = BUS_PAFL_LEFT;
    mBusAttributes[kPAFLRightBus] = BUS_PAFL_RIGHT;
}

// Returns the bus after the mains. From bus 9, MAIN_MIX_LR takes 9 and 10 and returns 11; the
// modes with a third main return 13, with that main on 11 and bus 12 taken but unused. Without
// mains, or with an unknown mode, firstBus comes back unchanged.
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

// Must match the order in SetupBussAttribs: 2 mono groups and 1 stereo group give 2 + 2 * 1 = 4.
UBYTE cMixer::FirstMonoSendBus() const
{
    return static_cast<UBYTE>(mConfiguration.mMonoGroups + 2 * mConfiguration.mStereoGroups);
}

// Continues the same count: 4 plus 3 mono FX sends and auxes gives 7.
UBYTE cMixer::FirstStereoSendBus() const
{
    return static_cast<UBYTE>(FirstMonoSendBus() + mConfiguration.mMonoFXSends + mConfiguration.mMonoAuxes);
}

