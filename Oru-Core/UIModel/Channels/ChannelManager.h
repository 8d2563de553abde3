/*
 * Maps strip kinds to fixed ranges of one channel array, so a lookup by kind is a range of slots
 * rather than a search. The public counts size the ranges, the private kFirst constants chain them
 * end to end, and the list getters pass both to Slots. Active narrows such a list for the getters
 * that want active channels only.
 */
#pragma once

#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/Channel.h"

#include <QList>

class cAudioSendRecievePointManager;

// Owns the fixed set of 150 channels (48 inputs, 20 mixes, 16 FX sends, 16 FX returns, 16 DCAs, 2 monitors,
// 32 MIDI strips), pairs them, finds them by strip key or kind, makes them recalculate on configuration
// changes, and keeps the right PAFL input on the same source as the left.
class cChannelManager : public cAudioRecievePointParent
{
public:
    static constexpr int kInputs = 48;
    static constexpr int kMixes = 20;
    static constexpr int kFXSends = 16;
    static constexpr int kFXReturns = 16;
    static constexpr int kDCAs = 16;
    static constexpr int kMonitors = 2;
    static constexpr int kMIDIs = 32;
    // Sizes mChannels, so a new kind needs its count added here as well as its own link in the
    // kFirst chain.
    static constexpr int kChannels = kInputs + kMixes + kFXSends + kFXReturns + kDCAs + kMonitors + kMIDIs;

    explicit cChannelManager(cAudioSendRecievePointManager* manager);
    ~cChannelManager() override;

    cChannel* GetChannel(eChannelStripType type, UBYTE number) const;
    // Splits the key into type and number, so an unknown key gives whatever GetChannel gives for
    // that pair.
    cChannel* GetChannelByKey(const sChannelStripKey& key) const { return GetChannel(key.mType, key.mNumber); }
    QList<cChannel*> GetChannelsForKeys(const QList<sChannelStripKey>& keys) const;
    QList<cChannel*> GetChannels(eChannelStripType type) const;

    // These lists follow the slot ranges and not the current strip type, unlike GetChannels, which
    // is asked by type.
    QList<cChannel*> GetInputChannels() const { return Slots(kFirstInput, kInputs); }
    QList<cChannel*> GetMixChannels() const { return Slots(kFirstMix, kMixes); }
    QList<cChannel*> GetFXSendChannels() const { return Slots(kFirstFXSend, kFXSends); }
    QList<cChannel*> GetFXReturnChannels() const { return Slots(kFirstFXReturn, kFXReturns); }
    QList<cChannel*> GetDCAChannels() const { return Slots(kFirstDCA, kDCAs); }
    QList<cChannel*> GetMonitorChannels() const { return Slots(kFirstMonitor, kMonitors); }
    QList<cChannel*> GetMIDIChannels() const { return Slots(kFirstMIDI, kMIDIs); }
    QList<cChannel*> GetActiveInputChannels() const { return Active(GetInputChannels()); }
    QList<cChannel*> GetActiveMixChannels() const { return Active(GetMixChannels()); }
    QList<cChannel*> GetActiveFXSendChannels() const { return Active(GetFXSendChannels()); }
    QList<cChannel*> GetActiveFXReturnChannels() const { return Active(GetFXReturnChannels()); }

    void MixerConfigurationChanged();
    void InputConfigurationChanged();

    // Deliberately does nothing: the parent interface requires it, but this class acts only on
    // UpdateLinkedAssignments.
    void RecievePointsUpdated() override {}
    void UpdateLinkedAssignments() override;

private:
    // Each range starts where the one before ends: inputs at 0, mixes at 48, FX sends at 68, FX
    // returns at 84, DCAs at 100, monitors at 116 and MIDI strips at 118, whose 32 slots end at
    // 150. Reordering the chain moves every later range.
    static constexpr int kFirstInput = 0;
    static constexpr int kFirstMix = kFirstInput + kInputs;
    static constexpr int kFirstFXSend = kFirstMix + kMixes;
    static constexpr int kFirstFXReturn = kFirstFXSend + kFXSends;
    static constexpr int kFirstDCA = kFirstFXReturn + kFXReturns;
    static constexpr int kFirstMonitor = kFirstDCA + kDCAs;
    static constexpr int kFirstMIDI = kFirstMonitor + kMonitors;

    void Create(eChannelKind kind, int first, int count, bool paired);
    QList<cChannel*> Slots(int first, int count) const;
    static QList<cChannel*> Active(const QList<cChannel*>& channels);
    cChannel* Slot(int first, int count, int index) const;

    // Indexed by the kFirst ranges; all entries are null until channels are put in.
    cChannel* mChannels[kChannels] = {};
    cAudioSendRecievePointManager* mManager;
};
