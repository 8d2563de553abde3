// Talkback and the signal generator on the mix channels' external inputs, and the patch bay following a
// new mixer configuration or new input stereo links.

#include "Common/Audio/Routing/ChannelMapper.h"

#include "Common/Audio/Engine/InputConfigurationSource.h"

// A number past the array counts as unassigned, so callers need no range test of their own.
bool cChannelMapper::IsTalkbackAssigned(UBYTE mixChannel) const
{
    return mixChannel < kMixChannels && mTalkbackAssigned[mixChannel] != 0;
}

bool cChannelMapper::IsSignalGeneratorAssigned(UBYTE mixChannel) const
{
    return mixChannel < kMixChannels && mSignalGeneratorAssigned[mixChannel] != 0;
}

// Needs both an active switch and at least one assigned channel, which is why P_TALKBACK_ROUTED is
// informed after a change of either.
bool cChannelMapper::IsTalkbackRouted() const
{
    if (!mTalkbackActive)
    {
        return false;
    }
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        if (IsTalkbackAssigned(m))
        {
            return true;
        }
    }
    return false;
}

// Starts the mute sequence that ActionTick carries out. A channel already in the sequence starts
// over with the full count, so several quick changes end in one switch that uses the latest
// assignments.
void cChannelMapper::ScheduleMixChannel(UBYTE mixChannel)
{
    if (mixChannel >= kMixChannels)
    {
        return;
    }
    mMuteState[mixChannel] = MUTE_MUTING;
    mMuteCounter[mixChannel] = 2;
    mTickWork = true;
}

bool cChannelMapper::StoreAssignment(UBYTE* assignments, UWORD firstParameter, UBYTE mixChannel, bool assigned)
{
    // mixChannel must be below kMixChannels. Only the right partner's parameter is informed here;
    // that of mixChannel itself is left to the callers, as UnassignTalkback shows. The result
    // tells them whether two channels changed.
    assignments[mixChannel] = assigned ? 1 : 0;
    // The left side of a stereo mix takes its right side along.
    if (!IsLeftOfStereoMix(mixChannel) || mixChannel + 1 >= kMixChannels)
    {
        return false;
    }
    assignments[mixChannel + 1] = assigned ? 1 : 0;
    InformParameter(static_cast<UWORD>(firstParameter + mixChannel + 1));
    return true;
}

void cChannelMapper::SetTalkbackAssigned(UBYTE mixChannel, bool assigned)
{
    const bool pair = StoreAssignment(mTalkbackAssigned, P_TALKBACK_ASSIGN, mixChannel, assigned);
    // While talkback is off, the assignment is only stored, since it does not alter what feeds the
    // channel. SetTalkbackSwitch schedules the assigned channels when talkback comes on.
    if (mTalkbackActive)
    {
        ScheduleMixChannel(mixChannel);
        if (pair)
        {
            ScheduleMixChannel(static_cast<UBYTE>(mixChannel + 1));
        }
    }
    InformParameter(P_TALKBACK_ROUTED);
}

void cChannelMapper::SetSignalGeneratorAssigned(UBYTE mixChannel, bool assigned)
{
    // The assignment is stored even where talkback holds the channel; ApplyMixChannelInput finds
    // it there when talkback lets go.
    const bool pair = StoreAssignment(mSignalGeneratorAssigned, P_SIGNAL_GENERATOR_ASSIGN, mixChannel, assigned);
    for (int side = 0; side < (pair ? 2 : 1); ++side)
    {
        const UBYTE m = static_cast<UBYTE>(mixChannel + side);
        // Talkback on that channel stays in front of the signal generator.
        if (!(mTalkbackActive && IsTalkbackAssigned(m)))
        {
            ScheduleMixChannel(m);
        }
    }
}

void cChannelMapper::SetTalkbackSwitch(bool surface, bool on)
{
    (surface ? mTalkbackFromSurface : mTalkbackFromEditor) = on;
    // Either switch keeps talkback on. With both on, releasing one leaves active unchanged, and
    // the method returns without muting any channel.
    const bool active = mTalkbackFromSurface || mTalkbackFromEditor;
    if (active == mTalkbackActive)
    {
        return;
    }
    mTalkbackActive = active;
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        if (IsTalkbackAssigned(m))
        {
            ScheduleMixChannel(m);
        }
    }
    InformParameter(P_TALKBACK_ROUTED);
}

// Each channel is scheduled whether or not it was assigned, so all of them get their external
// input worked out afresh.
void cChannelMapper::ClearTalkbackAssignments()
{
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        mTalkbackAssigned[m] = 0;
        ScheduleMixChannel(m);
    }
    InformParameter(P_TALKBACK_ROUTED);
}

// Clearing the left side of a stereo mix also clears and informs its right side, so the loop then
// finds the right side unassigned and passes over it.
void cChannelMapper::UnassignTalkback()
{
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        if (IsTalkbackAssigned(m))
        {
            SetTalkbackAssigned(m, false);
            InformParameter(static_cast<UWORD>(P_TALKBACK_ASSIGN + m));
        }
    }
}

// A mix channel whose external input changes between its own source, talkback and the signal generator is
// muted first (its attenuator overridden), switched on the fourth tick and then given its own attenuator
// value again, so the switch cannot be heard as a click.
void cChannelMapper::ActionTick()
{
    if (!mTickWork)
    {
        return;
    }
    // A busy channel sets the flag again below, even on the tick that finishes it. One further
    // pass then finds every channel idle and leaves the flag clear.
    mTickWork = false;
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        if (mMuteState[m] == MUTE_IDLE)
        {
            continue;
        }
        mTickWork = true;
        if (mMuteState[m] == MUTE_MUTING)
        {
            // The count starts at 2: tick 1 overrides the attenuator, tick 2 reaches 0 and moves
            // on to waiting with a new count of 2, tick 3 counts down to 1 and tick 4 makes the
            // switch.
            if (mMuteCounter[m] == 2 && mDeviceManager)
            {
                mDeviceManager->OverrideMixAttenuator(m, kTalkbackMuteGain);
            }
            if (--mMuteCounter[m] == 0)
            {
                mMuteCounter[m] = 2;
                mMuteState[m] = MUTE_WAITING;
            }
        }
        else if (--mMuteCounter[m] == 0)
        {
            ApplyMixChannelInput(m);
            mMuteState[m] = MUTE_IDLE;
            if (mDeviceManager)
            {
                mDeviceManager->RestoreMixAttenuator(m);
            }
        }
    }
    SendRequestIfChanged();
}

void cChannelMapper::MixerConfigurationChanged(const sMixerConfigurationSettings& configuration)
{
    // Stored first, because the entry counts and mix channel numbers used by all the steps below
    // are read from it.
    mMixerConfiguration = configuration;
    for (UBYTE c = 0; c < kInputChannels; ++c)
    {
        ApplyInputSource(c);
    }
    ApplyOutputTable(mOutputTables[0]);
    ApplyConfiguredMixInsertReturns();
    ApplyConfiguredMixExternalInputs();
    ApplyOutputTable(mOutputTables[1]);
    ApplyOutputTable(mOutputTables[2]);
    // Insert returns that were stored while outside the configuration have not yet claimed their
    // sockets, so this is done now that they are in use.
    ReleaseMixInsertReturnsFromOtherUses();
    ApplyOutputTable(mOutputTables[3]);
    ClearTalkbackAssignments();
    ApplyHeadphones();
    for (UBYTE m = 0; m < kMixChannels; ++m)
    {
        // Talkback assignments are already cleared, so the setter schedules every channel it
        // unassigns.
        if (IsSignalGeneratorAssigned(m))
        {
            SetSignalGeneratorAssigned(m, false);
            InformParameter(static_cast<UWORD>(P_SIGNAL_GENERATOR_ASSIGN + m));
        }
    }
    SendRequestIfChanged();
}

void cChannelMapper::InputConfigurationChanged()
{
    const sInputConfigurationSettings configuration = cInputConfigurationSource::Current();
    auto formsPair = [](const sAudioSource& left, const sAudioSource& right) {
        // A stereo pair needs the same type, an even left number and the next number on the right:
        // 4 and 5 pass, while 5 and 6 or 4 and 4 do not.
        return left.mSourceNumber % 2 == 0 && right.mSourceType == left.mSourceType &&
               right.mSourceNumber == left.mSourceNumber + 1;
    };
    const sInputConfigurationSettings previous = mInputConfiguration;
    mInputConfiguration = configuration;
    bool sourcesChanged = false;
    bool returnsChanged = false;
    for (UBYTE p = 0; p < sInputConfigurationSettings::kNumberOfPairs; ++p)
    {
        // Only pairs that become linked now are examined. Pairs that were linked before, or are
        // being unlinked, keep their patches.
        if (!configuration.mStereoLinked[p] || previous.mStereoLinked[p])
        {
            continue;
        }
        const UBYTE left = static_cast<UBYTE>(2 * p);
        const UBYTE right = static_cast<UBYTE>(left + 1);
        auto bothNone = [&](const cAudioSourceTable& table) {
            return table.Get(left).IsNone() && table.Get(right).IsNone();
        };
        // Two empty entries are acceptable for a linked pair. If just one is empty, or the two do
        // not match, both are cleared.
        if (!bothNone(mInputSources) && !formsPair(mInputSources.Get(left), mInputSources.Get(right)))
        {
            for (UBYTE c : {left, right})
            {
                SelectorCall(MARDO_INPUT_CHANNEL, c, 1);
                mInputSources.Set(c, kNoAudioSource);
                SelectorCall(MARDO_INPUT_CHANNEL, c, 0);
                ApplyInputSource(c);
            }
            sourcesChanged = true;
        }
        if (!bothNone(mInputInsertReturns) && !formsPair(mInputInsertReturns.Get(left), mInputInsertReturns.Get(right)))
        {
            for (UBYTE c : {left, right})
            {
                ReleasePreAmp(mInputInsertReturns.Get(c));
                mInputInsertReturns.Set(c, kNoAudioSource);
                if (mDeviceManager)
                {
                    mDeviceManager->SetInputInsertReturn(c, false);
                }
                ApplyInputInsertReturn(c);
            }
            ClearInsertSendsOfPair(p);
            returnsChanged = true;
        }
    }
    SendRequestIfChanged();
    if (sourcesChanged)
    {
        InformParameter(P_INPUT_SOURCES);
    }
    if (returnsChanged)
    {
        InformParameter(P_INPUT_INSERT_RETURNS);
    }
}

void cChannelMapper::ClearInsertSendsOfPair(UBYTE pair)
{
    // Outputs and effect inputs fed from the two channels' insert sends lose them; the router follows at
    // once, so no socket keeps carrying a send whose return has gone.
    for (int t = 0; t < 4; ++t)
    {
        const sOutputTable& table = mOutputTables[t];
        bool changed = false;
        for (UBYTE i = 0; i < table.mTable->GetCount(); ++i)
        {
            const sAudioSource entry = table.mTable->Get(i);
            // Integer division maps both sends of a pair to its number: for pair 3, sends 6 and 7
            // both give 3.
            if (entry.mSourceType == SOURCE_INPUT_INSERT_SEND && entry.mSourceNumber / 2 == pair)
            {
                table.mTable->Set(i, kNoAudioSource);
                ApplyOutputEntry(table, i);
                changed = true;
            }
        }
        if (changed)
        {
            InformParameter(table.mParameter);
        }
    }
}
