/*
 * Owns all channel slots in one array, with a range for each kind, and finds them by slot, strip
 * or key. The slots stay in place; a configuration change only gives them new strips, after their
 * old audio points have been released. Mix and stereo FX send lookups use the current mixer
 * configuration, so the same type and number can lead to another slot after a change. The manager
 * is also the parent of the two PAFL receive points and keeps the right one on the source of the
 * left.
 */
#include "Oru-Core/UIModel/Channels/ChannelManager.h"

#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"
#include "Oru-Core/UIModel/Channels/ChannelModelConfiguration.h"

// Each channel reads the model configuration while it is built, so that has to be installed before
// the manager is created.
cChannelManager::cChannelManager(cAudioSendRecievePointManager* manager)
    : cAudioRecievePointParent(PARENT_CHANNEL_MANAGER)
    , mManager(manager)
{
    Create(CHANNEL_KIND_INPUT, kFirstInput, kInputs, true);
    Create(CHANNEL_KIND_MIX, kFirstMix, kMixes, true);
    Create(CHANNEL_KIND_FX_SEND, kFirstFXSend, kFXSends, true);
    Create(CHANNEL_KIND_FX_RETURN, kFirstFXReturn, kFXReturns, true);
    Create(CHANNEL_KIND_DCA, kFirstDCA, kDCAs, false);
    Create(CHANNEL_KIND_MONITOR, kFirstMonitor, kMonitors, false);
    Create(CHANNEL_KIND_MIDI, kFirstMIDI, kMIDIs, false);
    AddRecievePoint(TARGET_PAFL, 0, manager, true);
    AddRecievePoint(TARGET_PAFL, 1, manager, true);
    // The follow-up reads the points of both sides of a pair, so it can only run once every slot
    // has been created and linked.
    for (cChannel* channel : GetMixChannels())
    {
        manager->UpdateLinkedAssignmentsOf(static_cast<cAudioRecievePointParent*>(channel));
    }
    manager->UpdateLinkedAssignmentsOf(static_cast<cAudioRecievePointParent*>(this));
}

cChannelManager::~cChannelManager()
{
    // The channel destructor does not use its partner, so the slots can be deleted one by one in
    // array order.
    for (cChannel*& channel : mChannels)
    {
        delete channel;
        channel = nullptr;
    }
}

// Builds all slots of a kind before linking them, because a link needs both objects. Slots 0 and 1
// form a pair, then 2 and 3, and so on. With an odd count the last slot stays without a partner.
void cChannelManager::Create(eChannelKind kind, int first, int count, bool paired)
{
    for (int i = 0; i < count; ++i)
    {
        mChannels[first + i] = new cChannel(kind, static_cast<UBYTE>(i), mManager);
    }
    if (!paired)
    {
        return;
    }
    for (int i = 0; i + 1 < count; i += 2)
    {
        mChannels[first + i]->SetStereoPartner(mChannels[first + i + 1]);
        mChannels[first + i + 1]->SetStereoPartner(mChannels[first + i]);
    }
}

QList<cChannel*> cChannelManager::Slots(int first, int count) const
{
    QList<cChannel*> channels;
    for (int i = 0; i < count; ++i)
    {
        channels.append(mChannels[first + i]);
    }
    return channels;
}

// Drops slots without a strip and the right side of each stereo pair, so a stereo channel appears
// once. The order is kept, and the list must not hold null.
QList<cChannel*> cChannelManager::Active(const QList<cChannel*>& channels)
{
    QList<cChannel*> active;
    for (cChannel* channel : channels)
    {
        if (channel->GetChannelStripType() != STRIP_NONE && channel->IsPrimary())
        {
            active.append(channel);
        }
    }
    return active;
}

cChannel* cChannelManager::Slot(int first, int count, int index) const
{
    // A number beyond the kind's range finds nothing.
    if (index < 0 || index >= count)
    {
        LOG_ERROR("Channel number out of range - %d", index);
        return nullptr;
    }
    return mChannels[first + index];
}

// Reverses the assignment made in cChannel::DeriveStripKey. Null means that the strip is not in
// the configuration or the number is out of range, so callers have to test the result.
cChannel* cChannelManager::GetChannel(eChannelStripType type, UBYTE number) const
{
    const sMixerConfigurationSettings configuration = cChannelModelConfiguration::Current()->MixerConfiguration();
    switch (type)
    {
    case STRIP_NONE:
        return nullptr;
    case STRIP_INPUT:
        return Slot(kFirstInput, kInputs, number);
    case STRIP_MONO_MAIN:
        // The caller's number is replaced, so the mono main is found whichever number is passed,
        // including the 0 from which GetChannels counts.
        number = 2;
        [[fallthrough]];
    case STRIP_MONO_GROUP:
    case STRIP_STEREO_GROUP:
    case STRIP_MONO_AUX:
    case STRIP_STEREO_AUX:
    case STRIP_STEREO_MAIN:
    case STRIP_MONO_MATRIX:
    case STRIP_STEREO_MATRIX:
        if (!configuration.DoesMixChannelExist(type, number))
        {
            return nullptr;
        }
        return Slot(kFirstMix, kMixes, configuration.GetNumberOfMixChannel(type, number));
    case STRIP_MONO_FX_SEND:
        return Slot(kFirstFXSend, kFXSends, 2 * number);
    case STRIP_STEREO_FX_SEND:
        // Stereo sends follow the mono ones, two slots each. With 2 mono sends, stereo send 0 is
        // at slot 2 * (0 + 2) = 4, its left side.
        return Slot(kFirstFXSend, kFXSends, 2 * (number + configuration.mMonoFXSends));
    case STRIP_FX_RETURN:
        return Slot(kFirstFXReturn, kFXReturns, 2 * number);
    case STRIP_DCA:
        return Slot(kFirstDCA, kDCAs, number);
    case STRIP_MONO_WEDGE:
        // There is a single wedge and a single IEM, so the number is not read for either.
        return mChannels[kFirstMonitor];
    case STRIP_STEREO_IEM:
        return mChannels[kFirstMonitor + 1];
    case STRIP_MIDI_STRIP:
        return Slot(kFirstMIDI, kMIDIs, number);
    default:
        LOG_ERROR("Asking for unknown channel type - %d", static_cast<int>(type));
        return nullptr;
    }
}

// Gives one entry for each key in the same order, repeated keys included, so results can be
// matched to keys by position.
QList<cChannel*> cChannelManager::GetChannelsForKeys(const QList<sChannelStripKey>& keys) const
{
    QList<cChannel*> channels;
    for (const sChannelStripKey& key : keys)
    {
        channels.append(GetChannelByKey(key));
    }
    return channels;
}

QList<cChannel*> cChannelManager::GetChannels(eChannelStripType type) const
{
    if (cChannel::IsMixStrip(type))
    {
        QList<cChannel*> channels;
        const UBYTE count = cChannelModelConfiguration::Current()->MixerConfiguration().GetNumberOfChannels(type);
        // A count of 255 is treated as no channels and gives an empty list.
        for (UBYTE n = 0; count != 255 && n < count; ++n)
        {
            channels.append(GetChannel(type, n));
        }
        return channels;
    }
    switch (type)
    {
    case STRIP_INPUT:
        return GetActiveInputChannels();
    // Both FX send types return the same list, so a caller that wants only one of them has to
    // check the strip type.
    case STRIP_MONO_FX_SEND:
    case STRIP_STEREO_FX_SEND:
        return GetActiveFXSendChannels();
    case STRIP_FX_RETURN:
        return GetActiveFXReturnChannels();
    case STRIP_DCA:
        return GetDCAChannels();
    case STRIP_MONO_WEDGE:
        return {mChannels[kFirstMonitor]};
    case STRIP_STEREO_IEM:
        return {mChannels[kFirstMonitor + 1]};
    case STRIP_MIDI_STRIP:
        return GetMIDIChannels();
    default:
        LOG_ERROR("Asking for unknown channel type - %d", static_cast<int>(type));
        return {};
    }
}

void cChannelManager::MixerConfigurationChanged()
{
    const QList<cChannel*> mixes = GetMixChannels();
    const QList<cChannel*> fxSends = GetFXSendChannels();
    // All points are released before a slot claims new ones. A new configuration can pass a point
    // from one slot to another, and updating slot by slot would let the new owner claim it while
    // the old one still holds it.
    for (cChannel* channel : mixes + fxSends)
    {
        channel->ReleaseAudioParentage();
    }
    for (cChannel* channel : mixes + fxSends)
    {
        channel->UpdateChannelStripKey(false);
    }
    // Needs the new sides and points of both partners, hence a pass of its own after all updates.
    for (cChannel* channel : mixes)
    {
        mManager->UpdateLinkedAssignmentsOf(static_cast<cAudioRecievePointParent*>(channel));
    }
}

// An input's strip number is its slot index and stays the same. What can change is the stereo
// link, and with it the side and the number text.
void cChannelManager::InputConfigurationChanged()
{
    const QList<cChannel*> inputs = GetInputChannels();
    for (cChannel* channel : inputs)
    {
        channel->ReleaseAudioParentage();
    }
    for (cChannel* channel : inputs)
    {
        channel->UpdateChannelStripKey(false);
    }
}

// The right PAFL point takes the same source as the left, not the next number as the right side of
// a channel does. Without a left source the right point stays as it is, and when both already
// match the task list is empty.
void cChannelManager::UpdateLinkedAssignments()
{
    QList<sASRPMTask> tasks;
    cAudioRecievePoint* left = mManager->GetRecievePoint(TARGET_PAFL, 0);
    cAudioRecievePoint* right = mManager->GetRecievePoint(TARGET_PAFL, 1);
    const cAudioSendPoint* source = left->GetSendPoint();
    if (source)
    {
        cAudioSendPoint* wanted = mManager->GetSendPoint(source->GetType(), source->GetNumber());
        if (!wanted->IsSamePoint(right->GetSendPoint()))
        {
            tasks.append({ASRPM_TASK_ASSIGN, right, wanted});
        }
    }
    mManager->PerformTasks(tasks);
}
