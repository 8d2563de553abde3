#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Surface/ChannelStripControl.h"

#include <string>

class IcPatchSourceMirror;

// The strip of input channel ch ("Surface Strip, Input Channel %02d"; a linked stereo pair is shown by its left
// strip). Linked with the input's state on the engine: "Input Mixer" (fader, main assigns, mute, main pan,
// PAFL, group assigns, the sends to the 30 buses, DCAs, wedge and IEM), the scene safes, name and colour, the
// meters, the pre-amp option, direct output, compressor threshold and high-pass frequency, and the gain of its
// pre-amp or digital attenuator. What the fader, the mix switch and pre/post act on follows the selected mix:
// the send to an aux or FX send, the assignment to a group, a DCA, the wedge or the IEM, else the input.
//
// Own parameters beyond the base's: 0x101E gain, 0x1022 + bus group assign, 0x1040 + bus send on,
// 0x105E + bus send pre, 0x107C + bus send level, 0x109A + bus send pan, 0x10B8 direct-output level,
// 0x10B9 pre-amp option (trim on the surface), 0x10BA compressor threshold, 0x10BB high-pass frequency.
class cStripInputChannel : public cChannelStripControl
{
public:
    static constexpr UWORD kMixerFaderLevel = sInputMixerParameters::kFader;
    static constexpr UWORD kMixerMute = sInputMixerParameters::kMute;
    static constexpr UWORD kMixerPAFL = sInputMixerParameters::kPAFL;
    static constexpr UBYTE kBuses = 30;
    // One per bus, then the input's own: name, method, methods, form, unit.
    static constexpr UWORD P_GROUP_ASSIGN = PARAMETER_BASE + 0x22;
    static constexpr UWORD P_SEND_ON = PARAMETER_BASE + 0x40;
    static constexpr UWORD P_SEND_PRE = PARAMETER_BASE + 0x5E;
    static constexpr UWORD P_SEND_LEVEL = PARAMETER_BASE + 0x7C;
    static constexpr UWORD P_SEND_PAN = PARAMETER_BASE + 0x9A;
    static constexpr UWORD P_DIRECT_OUTPUT_LEVEL = PARAMETER_BASE + 0xB8;
    static constexpr UWORD P_TRIM_ON_SURFACE = PARAMETER_BASE + 0xB9;
    static constexpr UWORD P_COMPRESSOR_THRESHOLD = PARAMETER_BASE + 0xBA;
    static constexpr UWORD P_HIGH_PASS_FREQUENCY = PARAMETER_BASE + 0xBB;
    static constexpr sParameterDescriptor kGroupAssign{"Group Assign", P_GROUP_ASSIGN, kBuses, kFlag, kOnOff};
    static constexpr sParameterDescriptor kSendOn{"Send On", P_SEND_ON, kBuses, kFlag, kOnOff};
    static constexpr sParameterDescriptor kSendPre{"Send Pre", P_SEND_PRE, kBuses, kFlag, kOnOff};
    static constexpr sParameterDescriptor kSendLevel{"Send Level", P_SEND_LEVEL, kBuses, kWord, kNoUnit};
    static constexpr sParameterDescriptor kSendPan{"Send Pan", P_SEND_PAN, kBuses, kWord, kNoUnit};
    static constexpr sParameterDescriptor kDirectOutputLevel{"Direct Output Level", P_DIRECT_OUTPUT_LEVEL, 1, kWord,
                                                             kNoUnit};
    static constexpr sParameterDescriptor kTrimOnSurface{"Trim On Surface", P_TRIM_ON_SURFACE, 1, kFlag, kOnOff};
    static constexpr sParameterDescriptor kCompressorThreshold{"Compressor Threshold", P_COMPRESSOR_THRESHOLD, 1, kWord,
                                                               kNoUnit};
    static constexpr sParameterDescriptor kHighPassFrequency{"High Pass Frequency", P_HIGH_PASS_FREQUENCY, 1, kWord,
                                                             kNoUnit};
    static constexpr UWORD kInputParameters = 188;
    // The high-pass frequency's range on a custom rotary (frequency codes of 20 Hz and 2 kHz).
    static constexpr UWORD kHighPassCodeLow = 10699;
    static constexpr UWORD kHighPassCodeHigh = 41314;
    // The pan bar of the input strip spans 0..75.
    static constexpr UWORD kPanBarHigh = 75;

    // The mapper may come later (SetChannelMapper); until then the input has no source.
    cStripInputChannel(UBYTE number, cStripHost* manager, const std::string& unitPrefix, bool stereo,
                       const sMixerConfigurationSettings& mixer, IcPatchSourceMirror* mapper);
    ~cStripInputChannel() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void Connect(cChannelListener* listener) override;
    void SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex) override;
    void RefreshLowerDisplay() override;
    void SourcesChanged() override;
    void SourceChanging(UBYTE number, bool before) override;
    void MainAssignChanged() override;
    void GainRotaryMoved(UWORD value, cChannelListener* listener) override;
    void PanRotaryMoved(UWORD value, cChannelListener* listener) override;
    void FaderMoved(UWORD gain, cChannelListener* listener) override;
    void ToggleMixAssign(cChannelListener* listener) override;
    void TogglePre() override;
    bool PanRotaryControlsMainPan() const override;
    void CustomRotaryModeChanged(UBYTE id) override;
    void CustomRotaryMoved(UBYTE id, UWORD value, cChannelListener* listener) override;
    // The input's assignments and sends to the buses, for the mix-assignment copy, paste and reset.
    UWORD GetSendAssignment(eMixAssignmentValue value, UBYTE bus) const override;
    void SetSendAssignment(eMixAssignmentValue value, UBYTE bus, UWORD setting) override;

    // The surface's mapper arrived (or changed): the gain is linked to the input's source again.
    void SetChannelMapper(IcPatchSourceMirror* mapper);
    // The pair's stereo link changed: every link is made again for the new width.
    void StereoConfigurationChanged(bool stereo);
    // Takes away (unlink) or makes the gain's links to the input's pre-amp or digital attenuator.
    void RelinkPreAmp(bool unlink);
    void UpdateSourceText();
    // A mix's sends-on-rotaries flag changed: when it is the selected mix the faders choose their source again.
    void SendOnRotariesChanged(eChannelStripType type, UBYTE number) override;

    UWORD GetMixSendLevel(UBYTE bus) const { return bus < kBuses ? mSendLevel[bus] : 0; }
    void SetMixSendLevel(UWORD level, UBYTE bus) { PublishWordAt(mSendLevel, kSendLevel, bus, level); }
    UWORD GetMixSendPan(UBYTE bus) const { return bus < kBuses ? mSendPan[bus] : 0; }
    void SetMixSendPan(UWORD pan, UBYTE bus) { PublishWordAt(mSendPan, kSendPan, bus, pan); }
    UBYTE GetMixAssign(UBYTE bus) const { return bus < kBuses ? mGroupAssign[bus] : 0; }
    void SetMixAssign(UBYTE value, UBYTE bus) { PublishFlagAt(mGroupAssign, kGroupAssign, bus, value); }
    UBYTE GetMixSendOn(UBYTE bus) const { return bus < kBuses ? mSendOn[bus] : 0; }
    void SetMixSendOn(UBYTE value, UBYTE bus) { PublishFlagAt(mSendOn, kSendOn, bus, value); }
    UBYTE GetMixSendPre(UBYTE bus) const { return bus < kBuses ? mSendPre[bus] : 0; }
    void SetDirectOutputLevel(UWORD level);
    UWORD GetDirectOutputLevel() const { return mDirectOutputLevel; }
    void SetCompressorThreshold(UWORD level);
    UWORD GetCompressorThreshold() const { return mCompressorThreshold; }
    void SetHighPassFrequency(UWORD code);
    UWORD GetHighPassFrequency() const { return mHighPassFrequency; }
    bool HasPreamp() const { return mHasPreamp; }
    bool HasGainControl() const { return !mNoGainControl; }
    bool IsStereo() const { return mStereo; }
    bool FaderShowsOwnLevel() const { return mFaderShowsOwnLevel; }
    UBYTE GetTrimOnSurface() const { return mTrimOnSurface; }
    const char* GetSourceText() const { return mPatchLabel; }
    // The object the gain is linked with (a pre-amp or the digital attenuator; empty: nothing).
    const std::string& GetLinkedGain() const { return mLinkedGain; }

    // The source text of an input fed by (type, number), 5 characters at most.
    static void SourceText(UBYTE type, UBYTE number, bool stereo, char* output, size_t size);

private:
    // Queues (or takes away) the links with the mixer model for the configuration they were made with.
    void LinkInputToMixer(bool unlink);
    void CreatePreAmpAssignments(bool unlink);
    // The selected mix's bus (0..29) when an aux, FX send or group is selected, else -1.
    int SelectedBus() const;
    bool SelectedIsSend() const;
    bool SelectedIsGroup() const;
    bool SendsOnRotariesForSelected() const;
    // Whether the pan rotary shows something, and what.
    bool GetPanValue(UWORD& pan) const;
    // The lower line for the encoder function, on every position.
    void ShowFunctionLowerDisplay();
    void ShowGainLowerDisplay();
    // The per-selected-type settings (type text, assign, modes, fader source, pre) on one position or all.
    void ApplySelectedMix(cChannelListener* only);
    void SetFaderSource(bool own);
    UWORD FaderValue() const;
    void StoreBusFlag(UBYTE* flags, UBYTE bus, UWORD value);
    // The input's own parameters from the engine.
    static const cParameterTable<cStripInputChannel>& Parameters();

    // --- Custom rotaries (StripInputChannelCustomRotaries.cpp).
    // The input strip's own custom rotary modes beside the base's: the direct-output level, the high-pass frequency.
    static constexpr UBYTE kCustomModeDirectOutput = 1;
    static constexpr UBYTE kCustomModeHighPass = 3;
    // What a custom rotary in its mode shows: value, range, level flag and the lower line's bar type.
    struct sCustomReading
    {
        UWORD value = 0;
        UWORD lower = 0;
        UWORD upper = 0;
        bool levelType = false;
        UBYTE barType = 0;
    };
    // The bus of a rotary in mode 2 (its target) or 5 (the selected aux or FX send); kBuses: none.
    UBYTE CustomRotaryBus(UBYTE id) const;
    // False when the rotary's mode shows no value now (mode 0, or a send without a bus).
    bool CustomRotaryReading(UBYTE id, sCustomReading* reading) const;
    static UBYTE CustomReadingBar(const sCustomReading& reading, UWORD value);
    // The lower line for custom rotary id on every position; false when left unchanged.
    bool ShowCustomLowerDisplay(UBYTE id);
    void ConnectCustomRotaries(cChannelListener* listener);
    // The send to bus changed: the custom rotaries on that bus (but except) follow, and the faders when they
    // show that send.
    void FollowSendLevel(UBYTE bus, UWORD value, UBYTE except);
    // A parameter of a mode (1, 3, 4) changed: the custom rotaries in that mode follow.
    void FollowCustomParameter(UBYTE mode, UWORD value);
    // After a new mix selection: the rotaries in mode 5 show the selected send.
    void ShowSelectedSendOnCustomRotaries();

    IcPatchSourceMirror* mMapper;
    sMixerConfigurationSettings mLinkedMixer;
    UWORD mSendLevel[kBuses] = {};
    UWORD mSendPan[kBuses] = {};
    UBYTE mSendOn[kBuses] = {};
    UBYTE mSendPre[kBuses] = {};
    UBYTE mGroupAssign[kBuses] = {};
    UBYTE mTrimOnSurface = 0;
    UWORD mDirectOutputLevel = 0;
    UWORD mCompressorThreshold = 0;
    UWORD mHighPassFrequency = 0;
    // What the gain is linked with now, so that unlinking takes away exactly that.
    bool mGainLinked = false;
    std::string mLinkedGain;
    UWORD mLinkedGainMethod = 0;
    std::string mLinkedRightPreamp;
    int mLinkedSafeSocket = -1;
};
