#pragma once

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Surface/MixStrip.h"
#include "KivNet/Core/ParameterTable.h"

#include <string>

// The strip of a group mix (types 2 mono group, 3 stereo group). Beside the group's master controls it keeps
// which inputs and FX return channels are assigned to the group (the first channel of each stereo return
// linked), and the group's sends to every aux, by the aux's mix number. While an input or FX return is the
// selected mix the mix switch in assign mode assigns it to the group; while an aux is selected the fader, mix
// switch, pre/post and pan rotary show and change the group's send to it; while its own group is selected one
// assign press assigns (the next unassigns) every input and FX return at once.
//
// Own parameters past the mix strip's: 0x1087 + ch input assigned, 0x10B7 + r FX return channel assigned,
// 0x10C7 + m send on to the aux of mix number m, 0x10E5 + m pre, 0x1103 + m level, 0x1121 + m pan. The group's
// main assign, mono main assign and main pan are the base's 0x1001, 0x1002 and 0x1004, linked to the "Mix
// Mixer" by the group's bus index. The assigns and sends are taken through the strip's table before the mix
// strip's parameters. Dispatch thread only.
class cStripGroupChannel : public cMixStrip, public sGroupStripParameters
{
public:
    static constexpr UWORD kNumberOfParameters = 319;

    cStripGroupChannel(const char* name, eChannelStripType type, UBYTE number, cStripHost* manager,
                       const sMixerConfigurationSettings& mixer, const std::string& unitPrefix);
    ~cStripGroupChannel() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void Connect(cChannelListener* listener) override;
    void SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex) override;
    void RefreshLowerDisplay() override;
    void FaderMoved(UWORD gain, cChannelListener* listener) override;
    void PanRotaryMoved(UWORD value, cChannelListener* listener) override;
    void ToggleMixAssign(cChannelListener* listener) override;
    void TogglePre() override;
    void MainAssignChanged() override;
    // True while the selected mix is none, an input, a group, a main or an FX return.
    bool PanRotaryControlsMainPan() const override;
    // The main pan when the pan rotary controls it; the send pan to a selected stereo aux; none otherwise.
    bool GetSendPan(UWORD* pan) const override;

    // --- Custom rotaries (StripGroupChannelCustomRotaries.cpp): mode 2 turns the group's send to the rotary's
    // own mix when that is an aux, mode 5 the send to the selected aux (or to the selected matrix, as the mix
    // strip does); modes 4 and 5 otherwise as on the mix strip.
    void CustomRotaryModeChanged(UBYTE id) override;
    void CustomRotaryMoved(UBYTE id, UWORD value, cChannelListener* listener) override;

    // The copy/paste/reset side's accessors: a setter publishes only a change and redraws nothing;
    // out-of-range indices read 0 and write nothing.
    UBYTE GetInputAssign(UBYTE ch) const { return ch < kInputs ? mInputAssign[ch] : 0; }
    void SetInputAssign(UBYTE value, UBYTE ch) { PublishFlagAt(mInputAssign, kInputAssign, ch, value); }
    UBYTE GetFXReturnAssign(UBYTE r) const { return r < kFXReturnChannels ? mFXReturnAssign[r] : 0; }
    void SetFXReturnAssign(UBYTE value, UBYTE r) { PublishFlagAt(mFXReturnAssign, kFXReturnAssign, r, value); }
    // The copy/paste/reset manager's view of the same values: the input and FX return assignments.
    UWORD GetSendAssignment(eMixAssignmentValue value, UBYTE index) const override;
    void SetSendAssignment(eMixAssignmentValue value, UBYTE index, UWORD setting) override;
    // One flag into all 48 input assigns and all 16 FX return assigns (only changes are published).
    void SetAllSourcesAssigned(UBYTE value);

    UBYTE GetAuxSendOn(UBYTE m) const { return m < kAuxEntries ? mAuxSends[m].mOn : 0; }
    UBYTE GetAuxSendPre(UBYTE m) const { return m < kAuxEntries ? mAuxSends[m].mPre : 0; }
    UWORD GetAuxSendLevel(UBYTE m) const { return m < kAuxEntries ? mAuxSends[m].mLevel : 0; }
    UWORD GetAuxSendPan(UBYTE m) const { return m < kAuxEntries ? mAuxSends[m].mPan : 0; }

    // The mix number of the selected aux (from the selected bus index), when an aux is the selected mix.
    bool SelectedAux(UBYTE* m) const;

protected:
    // The send to the selected aux, which a custom rotary in mode 5 turns.
    bool SelectedSourceSendLevel(UWORD* level) const override;
    void SetSelectedSourceSendLevel(UWORD level) override;

private:
    // The assigns and the sends to the auxes, as the engine brings them.
    static const cParameterTable<cStripGroupChannel>& Parameters();
    // An input's (FX return channel's) assign, shown on the mix switch while that source is the selected mix.
    void InputAssignReceived(UBYTE ch, UBYTE flag);
    void FXReturnAssignReceived(UBYTE r, UBYTE flag);
    void AuxSendReceived(UWORD offset, UWORD value);
    struct sAuxSend
    {
        UBYTE mOn = 0;
        UBYTE mPre = 0;
        UWORD mLevel = 0;
        UWORD mPan = 0;
    };

    void LinkToMixer();
    // The auxes this group sends to: each mono aux and the first channel of each stereo aux, with its width.
    template <typename tFunction>
    void ForEachAux(tFunction function) const;
    // The bus index of the aux with mix number m.
    UBYTE BusIndexOfAux(UBYTE m) const;
    bool SendsOnRotariesForSelectedMix() const;
    // What a position shows for the selected mix: to one position (Connect) or to all (null).
    void ShowForSelectedMix(cChannelListener* only);
    UBYTE MainAssignShown() const;
    void ShowPre(bool on);
    // The mix number of the aux a custom rotary in mode 2 sends to; kAuxEntries when it is in another mode or
    // its mix is no aux of this configuration.
    UBYTE CustomRotaryAux(UBYTE id) const;
    // Whether aux m is the selected mix.
    bool IsAuxSelected(UBYTE m) const;
    // Stores and publishes the send level to aux m.
    void SetAuxSendLevel(UBYTE m, UWORD level);
    // Every custom rotary (but skip; 2 skips none) that turns the send to aux m, in mode 2 or in mode 5 while aux m is
    // selected, shows the level on every position, with its bar when it is on display.
    void ShowAuxSendOnCustomRotaries(UBYTE m, UWORD level, UBYTE skip);
    // A rotary in mode 2 on display: its bar (blank when its mix is no aux) on one position, or on every
    // position when null; false when the encoder function shows no rotary in mode 2.
    bool ShowOwnMixRotaryBar(cChannelListener* listener);
    // The ranges and values of the rotaries in mode 2 at a position connecting.
    void ConnectOwnMixRotaries(cChannelListener* listener);

    sMixerConfigurationSettings mMixer;
    UBYTE mInputAssign[kInputs] = {};
    UBYTE mFXReturnAssign[kFXReturnChannels] = {};
    sAuxSend mAuxSends[kAuxEntries];
    UBYTE mAllAssignValue = 1;
};
