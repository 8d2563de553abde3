#pragma once

#include "Common/Surface/ChannelStripControl.h"

#include <string>

// The strip of stereo FX return n ("Surface Strip, FX Return Channel %02d", type 12): its first channel 2n on
// the engine's "FX Return Mixer %02d" (fader, main assigns and pan, mute, PAFL, DCA memberships, wedge and IEM
// assigns), its assignments to the groups and its sends to the FX sends and auxes of the configuration (by bus
// number b), its scene safe, name, colour and meters. With a group selected the assign switch assigns it to
// that group; with an aux or FX send selected the fader, assign, pre and pan act on the send to that mix.
//
// Its own parameters: 0x1022 + b group assign, 0x1040 + b send on, 0x105E + b send pre, 0x107C + b send level,
// 0x109A + b send pan.
class cStripFXReturnChannel : public cChannelStripControl
{
public:
    static constexpr UWORD kParameters = 184;
    static constexpr UBYTE kBuses = 30;
    // One per bus (the flags on when not 0): name, method, methods, form, unit.
    static constexpr UWORD P_GROUP_ASSIGN = PARAMETER_BASE + 0x22;
    static constexpr UWORD P_SEND_ON = PARAMETER_BASE + 0x40;
    static constexpr UWORD P_SEND_PRE = PARAMETER_BASE + 0x5E;
    static constexpr UWORD P_SEND_LEVEL = PARAMETER_BASE + 0x7C;
    static constexpr UWORD P_SEND_PAN = PARAMETER_BASE + 0x9A;
    static constexpr sParameterDescriptor kGroupAssign{"Group Assign", P_GROUP_ASSIGN, kBuses, kNonZero, kOnOff};
    static constexpr sParameterDescriptor kSendOn{"Send On", P_SEND_ON, kBuses, kNonZero, kOnOff};
    static constexpr sParameterDescriptor kSendPre{"Send Pre", P_SEND_PRE, kBuses, kNonZero, kOnOff};
    static constexpr sParameterDescriptor kSendLevel{"Send Level", P_SEND_LEVEL, kBuses, kWord, kNoUnit};
    static constexpr sParameterDescriptor kSendPan{"Send Pan", P_SEND_PAN, kBuses, kWord, kNoUnit};

    // Links the groups and sends of the mixer configuration given.
    cStripFXReturnChannel(UBYTE number, cStripHost* manager, const std::string& unitPrefix,
                          const sMixerConfigurationSettings& mixer);
    ~cStripFXReturnChannel() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void Connect(cChannelListener* listener) override;
    void SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex) override;
    void RefreshLowerDisplay() override;
    void PanRotaryMoved(UWORD value, cChannelListener* listener) override;
    void FaderMoved(UWORD gain, cChannelListener* listener) override;
    void ToggleMixAssign(cChannelListener* listener) override;
    void TogglePre() override;
    void MainAssignChanged() override;
    bool PanRotaryControlsMainPan() const override;

    // The sends-on-rotaries state of an aux or FX send changed.
    void SendOnRotariesChanged(eChannelStripType type, UBYTE number) override;
    // The pan the pan rotary shows: the main pan, or the send pan to a stereo aux or FX send; false: none.
    bool GetPanValue(UWORD* pan) const;

    // The group assignments and sends, by bus, for the mix-assignment copy, paste and reset.
    UWORD GetSendAssignment(eMixAssignmentValue value, UBYTE index) const override;
    void SetSendAssignment(eMixAssignmentValue value, UBYTE index, UWORD setting) override;

    // For the mix-assignment copy, paste and reset: by bus b; the assign and on setters send only changes.
    UBYTE GetMixAssign(UBYTE b) const { return b < kBuses ? mGroupAssigns[b] : 0; }
    void SetMixAssign(UBYTE value, UBYTE b) { PublishFlagAt(mGroupAssigns, kGroupAssign, b, value); }
    UBYTE GetMixSendOn(UBYTE b) const { return b < kBuses ? mSendsOn[b] : 0; }
    void SetMixSendOn(UBYTE value, UBYTE b) { PublishFlagAt(mSendsOn, kSendOn, b, value); }
    UBYTE GetMixSendPre(UBYTE b) const { return b < kBuses ? mSendsPre[b] : 0; }
    UWORD GetMixSendLevel(UBYTE b) const { return b < kBuses ? mSendLevels[b] : 0; }
    void SetMixSendLevel(UWORD value, UBYTE b) { PublishWordAt(mSendLevels, kSendLevel, b, value); }
    UWORD GetMixSendPan(UBYTE b) const { return b < kBuses ? mSendPans[b] : 0; }
    void SetMixSendPan(UWORD value, UBYTE b) { PublishWordAt(mSendPans, kSendPan, b, value); }

    // --- Custom rotaries (StripFXReturnCustomRotaries.cpp): mode 2 sets the send to the rotary's own mix (an
    // aux or FX send), mode 5 the send to the selected aux or FX send.
    void CustomRotaryMoved(UBYTE id, UWORD value, cChannelListener* listener) override;
    void CustomRotaryModeChanged(UBYTE id) override;

private:
    // The bus of a mode 2 rotary's mix; kBuses when it is in another mode or its mix has none.
    UBYTE CustomRotaryBus(UBYTE id) const;
    // The level of bus b changed: each custom rotary in mode 2 on b, or in mode 5 while b is selected, shows it
    // on every position, with its bar when on display.
    void ShowSendOnCustomRotaries(UBYTE b, UWORD level);
    // The lower line of the custom rotary on display; false: none on display, or one in mode 5 without a
    // selected send (the line stays).
    bool CustomRotaryBar(UBYTE* type, UBYTE* bar) const;
    // Both custom rotaries' ranges and values on one position.
    void ConnectCustomRotaries(cChannelListener* listener);

private:
    // The sends' parameters from the engine.
    static const cParameterTable<cStripFXReturnChannel>& Parameters();
    void LinkToEngine(const sMixerConfigurationSettings& mixer);
    bool IsSendSelected() const { return mSelectedMixType >= STRIP_MONO_AUX && mSelectedMixType <= STRIP_STEREO_FX_SEND; }
    // Whether bus b is the selected mix's bus, as its group assign (groups) or its send (auxes, FX sends).
    bool IsSelectedGroup(UBYTE b) const;
    bool IsSelectedSend(UBYTE b) const;
    // What a position shows for the selected mix (every position when null).
    void ShowSelectedMix(cChannelListener* listener);
    UBYTE MainAssignShown() const;

    UBYTE mGroupAssigns[kBuses] = {};
    UBYTE mSendsOn[kBuses] = {};
    UBYTE mSendsPre[kBuses] = {};
    UWORD mSendLevels[kBuses] = {};
    UWORD mSendPans[kBuses] = {};
};
