#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Surface/ChannelStripControl.h"

#include <memory>
#include <string>
#include <vector>

class cBatteryBackedSRAMManager;

// MIDI strip n ("Surface Strip, MIDI %02d", type 16): a strip that controls no audio. Each of its eight
// controls (0 fader, 1 gain rotary, 2 pan rotary, 3 and 4 custom rotaries, 5 mute, 6 PAFL and 7 mix switch)
// sends a MIDI message the user set up, every 0xFF byte replaced by the control's value (0..127), to the
// engine's "MIDI Manager"; received MIDI that the "MIDI Strip Matcher" finds to match a message moves that
// control. The messages and the three switches' latch flags are kept in battery-backed memory.
//
// Own parameters beyond the base's: 0x1022 MIDI out; 0x1023 + k message k (a length byte, then the bytes);
// 0x102B..0x102D latch flags of mute, PAFL and mix; 0x102E + k the value matched for control k; 0x1036 fader
// position (twice the value); 0x1037..0x103A rotary values; 0x103B/0x103C, 0x103D/0x103E, 0x103F/0x1040 the
// mute, PAFL and mix switch state and press.
//
// The kept messages and flags change only at the word of a partner on this unit linked to their parameter,
// and the status (methods 10 and 14) only from this unit; a message or status cut short, or with a length
// past 15, is refused whole.
class cStripMIDIController : public cChannelStripControl
{
public:
    static constexpr UBYTE kControls = 8;
    static constexpr UBYTE kMaximumLength = 15;
    static constexpr UBYTE kRecordSize = 17;
    static constexpr UWORD kFirstValidityWord = 0xBB7B;
    static constexpr UWORD kSecondValidityWord = 0x0481;
    static constexpr UBYTE kStatusVersion = 1;
    static constexpr UWORD kMIDIOut = sMIDIStripParameters::kMIDIOut;
    static constexpr UWORD kMessage = sMIDIStripParameters::P_FIRST_MESSAGE;
    static constexpr UWORD kLatch = sMIDIStripParameters::P_FIRST_LATCH;
    static constexpr UWORD kMatched = sMIDIStripParameters::kMatched;
    static constexpr UWORD kFaderPosition = sMIDIStripParameters::kFaderPosition;
    static constexpr UWORD kRotaryValue = sMIDIStripParameters::kRotaryValue;
    static constexpr UWORD kMuteState = sMIDIStripParameters::kMuteState;
    static constexpr UWORD kMIDIParameters = 65;
    // Ticks after a fader move in which MIDI fader values are dropped (counted down to -1).
    static constexpr int kFaderHoldTicks = 13;
    // Sent by a switch turned on (and by every press of a momentary one), and by a latching one turned off.
    static constexpr UBYTE kOnValue = 127;
    static constexpr UBYTE kOffValue = 63;
    enum eControl : UBYTE
    {
        CONTROL_FADER = 0,
        CONTROL_GAIN = 1,
        CONTROL_PAN = 2,
        CONTROL_CUSTOM_1 = 3,
        CONTROL_CUSTOM_2 = 4,
        CONTROL_MUTE = 5,
        CONTROL_PAFL = 6,
        CONTROL_MIX = 7,
    };

    cStripMIDIController(UBYTE number, cStripHost* manager, const std::string& unitPrefix,
                         cBatteryBackedSRAMManager* sram);
    ~cStripMIDIController() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;
    void Connect(cChannelListener* listener) override;
    void RefreshLowerDisplay() override;
    void GainRotaryMoved(UWORD value, cChannelListener* listener) override;
    void PanRotaryMoved(UWORD value, cChannelListener* listener) override;
    void FaderPositionMoved(UWORD position, cChannelListener* listener) override;
    void MuteSwitchChanged(UBYTE value, cChannelListener* listener) override;
    void PAFLSwitchChanged(UBYTE value, cChannelListener* listener) override;
    void MixSwitchChanged(UBYTE value, cChannelListener* listener) override;
    const char* GetDisplayName() const override;
    // A custom rotary (0 or 1) turned at a position.
    void CustomRotaryMoved(UBYTE rotary, UWORD value, cChannelListener* listener) override;

    // The flags the surface sets from the scene safes and recall filters.
    void SetSceneSafe(bool safe) { mSceneSafe = safe; }
    void SetRecallFilter(bool filtered) { mRecallFilter = filtered; }

    // Message k's bytes (without the value byte) and its stored value.
    std::vector<UBYTE> GetMessageBytes(UBYTE k) const;
    UBYTE GetValue(UBYTE k) const { return k < kControls ? Record(k)[16] : 0; }
    bool IsLatching(UBYTE switchIndex) const { return switchIndex < 3 && *mLatch[switchIndex] != 0; }
    bool GetSwitchState(UBYTE switchIndex) const;
    int GetHoldCounter() const { return mHoldCounter; }
    // The status message: version 1, each message's length and bytes, the three latch flags.
    std::vector<UBYTE> GetStatus() const;

private:
    // Every parameter beyond the base's is passed on as it came once taken; a kept message or latch only from a
    // linked partner on this unit, a matched fader value not while the fader is held.
    static const cParameterTable<cStripMIDIController>& Parameters();

    UBYTE* Record(UBYTE k) const { return mMessages + kRecordSize * k; }
    void ResetMemory();
    // Sends control k's message with value v unless v is already the stored value.
    void SendControlValue(UBYTE k, UBYTE value);
    void SendMessageParameter(UBYTE k);
    // The switch action of switch s (0 mute, 1 PAFL, 2 mix) with a state, from a position or none.
    void SwitchAction(UBYTE s, bool on, cChannelListener* listener);
    void SetSwitchState(UBYTE s, bool on);
    void InformSwitchLED(UBYTE s, cChannelListener* except, bool on);
    void FaderAction(UWORD position, cChannelListener* listener, bool publish);
    void RotaryAction(UBYTE k, UBYTE value, cChannelListener* listener, bool publish);
    void InformRotary(UBYTE k, cChannelListener* except, UBYTE value);
    void InformFaderPosition(cChannelListener* except, UWORD position);
    void ShowValueText(cChannelListener* listener, UBYTE value);
    void ShowControlLowerDisplay(UBYTE k);
    void Matched(UBYTE k, UBYTE value);
    void LoadDefaults();
    // The status is the records of the kept messages' rows (a length byte and that many bytes, the record's own
    // length byte giving its width) and of the latches' rows. A recalled message that differs is kept and told;
    // every recalled latch is kept and told.
    static UWORD MessageRecordWidth(const cKivNetMessage& ahead);
    void RecallMessage(UBYTE k, const cKivNetMessage& record);
    // Reads a whole status; false (nothing changed) when it is cut short or holds a length past 15.
    bool SetStatus(const cKivNetMessage* message);
    void SendStatus(const cKivNetMessage* request);
    bool AcceptKeptChange(const cKivNetMessage* message) const;
    bool TakeKeptMessage(UBYTE index, const cKivNetMessage& message);
    // A switch's state set from outside (its LED follows), or a press of it.
    template <UBYTE tSwitch>
    static void SwitchStateSet(cStripMIDIController& strip, UWORD, SLONG on)
    {
        strip.SetSwitchState(tSwitch, on != 0);
        strip.InformSwitchLED(tSwitch, nullptr, on != 0);
    }
    template <UBYTE tSwitch>
    static SLONG SwitchStateGet(const cStripMIDIController& strip, UWORD)
    {
        return BoolToUBYTE(strip.GetSwitchState(tSwitch));
    }
    template <UBYTE tSwitch>
    static void SwitchPressed(cStripMIDIController& strip, UWORD, SLONG on)
    {
        strip.SwitchAction(tSwitch, on != 0, nullptr);
    }

    UBYTE* mFirstValidity = nullptr;
    UBYTE* mMessages = nullptr;
    UBYTE* mLatch[3] = {};
    UBYTE* mSecondValidity = nullptr;
    std::unique_ptr<UBYTE[]> mUnkeptMemory;
    int mHoldCounter = -1;
    bool mSceneSafe = false;
    bool mRecallFilter = false;
    std::string mPrefix;
};
