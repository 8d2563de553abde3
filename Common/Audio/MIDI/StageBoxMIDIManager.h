#pragma once

#include "Common/Audio/Engine/StoredValue.h"
#include "Common/Audio/MIDI/MIDIClockTempo.h"
#include "Common/Audio/MIDI/MIDIManager.h"
#include "Common/Audio/MIDI/StageBoxMIDIPendingValues.h"
#include "Common/Audio/Mixers/MixerMIDIListener.h"
#include "Common/Shared/ChannelStripType.h"

#include <functional>
#include <memory>

class cBatteryBackedSRAMManager;
class cChannelNameColourStore;
class cMasterMIDIStripMatcher;
struct sMixerConfigurationSettings;

// "MIDI Manager": the unit's main MIDI manager, on the USB MIDI port. Beside the scene changes of every MIDI
// manager it gives MIDI control of the mixer on its MIDI channel (kept in battery-backed memory): Note On
// mutes a strip (velocity 64-127 mutes, 1-63 unmutes, 0 is ignored); NRPN (CC 99 strip, CC 98 parameter, CC
// 6 data) sets faders (0x17), main-mix assignment (0x18), send levels (0x20 + mix) and DCA assignment
// (0x40), with one NRPN context for the port and another for MIDI from other objects, so that the two never
// combine; pitch bend sets a pre-amp's gain (En, pre-amp, value: +5 to +60 dB); polyphonic key pressure
// selects a strip; system-exclusive messages read and set names, colours, pad and phantom power; MIDI clock
// from other objects gives the tempo. Received values are applied at the end of the action tick (its tock),
// at most one change a setting a tick, so that MIDI passed on by the TCP clients' managers in their ticks
// reaches the mixers within the same tick. Changes made on the console come back through the mixers' MIDI
// notifications and go out as the same messages. It owns the "MIDI Strip Matcher" and feeds it every byte it
// receives from its port and on parameter 2.
//
// Parameters beyond those of every MIDI manager: 1 (in) the MIDI channel, stored; 4 the selected strip (in:
// type and number, the console's selection, sent out as key pressure; out: type, number and the strip's
// index, a selection made by MIDI); 5 (out) the tempo in beats per minute, two bytes. They walk one table with
// every manager's rows.
//
// Everything runs on the message-dispatch thread.
class cStageBoxMIDIManager : public cMIDIManager, public cMixerMIDIListener, public sStageBoxMIDIManagerParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 0xFEC2;
    static constexpr UWORD kSecondValidityWord = 0x203A;
    static constexpr UBYTE kChannels = 16;
    // NRPN parameters.
    static constexpr UBYTE kNRPNFader = 0x17;
    static constexpr UBYTE kNRPNMainAssign = 0x18;
    static constexpr UBYTE kNRPNEcho = 0x19;
    static constexpr UBYTE kNRPNFirstSendLevel = 0x20;
    static constexpr UBYTE kNRPNDCAAssign = 0x40;
    // The system-exclusive header: F0, the three manufacturer bytes, 0x50, 0x10, the version 01 00, the channel.
    static constexpr UBYTE kSysExModel = 0x50;
    static constexpr UBYTE kSysExFamily = 0x10;
    static constexpr UBYTE kSysExHeaderLength = 9;

    // The mixers, pre-amp drivers, names and the mixer configuration the manager acts on; any may be absent.
    struct sDevices
    {
        sStageBoxMIDIMixers mMixers;
        cChannelNameColourStore* mNames = nullptr;
        const sMixerConfigurationSettings* mConfiguration = nullptr;
    };

    cStageBoxMIDIManager(cAbstractMIDISendReceiver* transport, cBatteryBackedSRAMManager* sram,
                         const sDevices& devices);
    ~cStageBoxMIDIManager() override;

    // The values received during the tick (from the port in this manager's tick, and from other objects,
    // such as the TCP clients' managers in their ticks) are applied at its end, then a selection made by MIDI
    // is reported.
    void ActionTock() override;
    void ParseMIDIByte(UBYTE byte) override;
    void OffNodeMessage(const cKivNetMessage* message) override;

    bool HandleNoteOn(UBYTE note, UBYTE value) override;
    bool HandlePolyPressure(UBYTE note, UBYTE value) override;
    bool HandleControlChange(UBYTE controller, UBYTE value, bool fromOtherObject) override;
    bool HandlePitchBend(UBYTE first, UBYTE second) override;
    bool HandleRealTime(UBYTE byte) override;
    bool HandleSysEx(const UBYTE* bytes, UWORD length) override;

    // What the mixers report of changes made on the console: each goes out as MIDI. Faders, main-mix
    // assignments and send levels first drop a received value of the same setting not yet applied.
    void SendInputMute(UBYTE channel, bool mute) override;
    void SendInputFader(UBYTE channel, UWORD wireGain) override;
    void SendInputDCAAssign(UBYTE channel, UBYTE dca, bool member) override;
    void SendInputMainAssign(UBYTE channel, bool assigned) override;
    void SendInputSendLevel(UBYTE channel, UBYTE bus, UWORD wireGain) override;
    void SendFXReturnMute(UBYTE returnIndex, bool mute) override;
    void SendFXReturnFader(UBYTE returnIndex, UWORD wireGain) override;
    void SendFXReturnDCAAssign(UBYTE returnIndex, UBYTE dca, bool member) override;
    void SendFXReturnMainAssign(UBYTE returnIndex, bool assigned) override;
    void SendFXReturnSendLevel(UBYTE returnIndex, UBYTE bus, UWORD wireGain) override;
    void SendFXSendMute(UBYTE fxSend, bool mute) override;
    void SendFXSendFader(UBYTE fxSend, UWORD wireGain) override;
    void SendFXSendDCAAssign(UBYTE fxSend, UBYTE dca, bool member) override;
    void SendMixMute(UBYTE mixChannel, bool mute) override;
    void SendMixFader(UBYTE mixChannel, UWORD wireGain) override;
    void SendMixDCAAssign(UBYTE mixChannel, UBYTE dca, bool member) override;
    void SendMixMainAssign(UBYTE mixChannel, bool assigned) override;
    void SendGroupAuxSendLevel(UBYTE sourceMixChannel, UBYTE destinationMixChannel, UWORD wireGain) override;
    void SendDCALevel(UBYTE dca, UWORD wireGain) override;
    void SendDCAMute(UBYTE dca, bool mute) override;

    cMasterMIDIStripMatcher* GetStripMatcher() const { return mStripMatcher.get(); }
    sChannelStripKey GetSelectedStrip() const { return mSelectedStrip; }
    UWORD GetTempo() const { return mTempo.GetTempo(); }
    // The clock of the tempo measurement, in milliseconds (a steady clock unless a test sets another).
    void SetClock(std::function<ULONG()> nowMs) { mNowMs = std::move(nowMs); }

    // The three manufacturer bytes of the system-exclusive header, the same in requests and replies: a
    // setting of the system.
    static void SetSysExManufacturer(UBYTE first, UBYTE second, UBYTE third);
    static const UBYTE* GetSysExManufacturer();
    // Every character a name set by MIDI may hold: letters, digits, space and 31 signs.
    static bool IsValidString(const char* text, UWORD length);

private:
    struct sNRPNContext
    {
        UBYTE mStrip = 0;
        UBYTE mParameter = 0;
    };

    // Every manager's rows, the channel kept and passed on as it came, the selection and the tempo.
    using tRow = sParameterRow<cStageBoxMIDIManager>;
    static const tRow kParameterRows[];
    static const cParameterTable<cStageBoxMIDIManager> kParameters;

    // The mixers report their changes to the listener (this manager, or none when it goes).
    void AttachToMixers(cMixerMIDIListener* listener);
    // Above 15 logs "MIDI Channel Out of range" and keeps 0.
    void SetChannel(SLONG channel);
    // The console's selection: type and number (further bytes change nothing); shorter is logged and dropped.
    static bool TakeSelection(cStageBoxMIDIManager& manager, UWORD, const cKivNetMessage& message);
    void SendSelection();
    // Type, number and index of the selected strip, as parameter 4 reports it (a new listener gets it too).
    static void WriteSelection(const cStageBoxMIDIManager& manager, UWORD, cKivNetMessage& message);
    bool DataEntry(const sNRPNContext& context, UBYTE value);
    bool IsDataEntryFine(const sNRPNContext& context) const;
    // Writes bytes to the port and passes them on as raw MIDI.
    void SendOwnMIDI(const UBYTE* bytes, UWORD count);
    // The same for a message carrying one setting's value, known by its key (a later one replaces it where the
    // port holds messages back).
    void SendOwnValue(ULONG key, const UBYTE* bytes, UWORD count);
    void SendMute(MIDIStrips::eKind kind, UBYTE index, bool mute);
    void SendNRPN(UBYTE strip, UBYTE parameter, UBYTE value);
    // A console change of a received value drops the received one not yet applied.
    void SendFader(MIDIStrips::eKind kind, UBYTE index, UWORD wireGain);
    void SendSendLevel(MIDIStrips::eKind kind, UBYTE index, UBYTE send, UWORD wireGain);
    void SendMainAssign(MIDIStrips::eKind kind, UBYTE index, bool assigned);
    void SendDCAAssign(MIDIStrips::eKind kind, UBYTE index, UBYTE dca, bool member);
    // System-exclusive requests and settings.
    bool IsSysExForThisManager(const UBYTE* bytes, UWORD length) const;
    bool HandleNameSysEx(UBYTE type, const UBYTE* bytes, UWORD length);
    bool HandlePreampSysEx(UBYTE type, const UBYTE* bytes, UWORD length);
    void SendSysExReply(UBYTE type, UBYTE number, const UBYTE* payload, UWORD count);
    sChannelStripKey NameKeyOf(UBYTE number) const;
    const sMixerConfigurationSettings& Configuration() const;

    sDevices mDevices;
    cRegionSource mRegions;
    cValidityWords mValidity;
    tStored<UBYTE> mStoredChannel;
    std::unique_ptr<cMasterMIDIStripMatcher> mStripMatcher;
    sNRPNContext mNRPN[2];
    cStageBoxMIDIPendingValues mPending;
    sChannelStripKey mSelectedStrip;
    bool mSelectionChanged = false;
    cMIDIClockTempo mTempo;
    std::function<ULONG()> mNowMs;
};
