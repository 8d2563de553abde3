#pragma once

#include "Common/AddressBook/ConsoleParameters.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Surface/ChannelStripControl.h"

#include <string>

class cSurfaceChannelMapper;
class IcPatchSourceMirror;

// The strip of a mix bus (groups, auxes, FX sends, mains, matrices): its level, mute and PAFL are linked both
// ways with the mix's master on the engine's mixer ("Mix Mixer" by the mix-channel number, an FX send's
// "FX Send Mixer %02d"); a fader moved at a position sets the mix's level.
class cMixStrip : public cChannelStripControl
{
public:
    cMixStrip(const char* name, eChannelStripType type, UBYTE number, cStripHost* manager,
              const sMixerLinks& links);
    ~cMixStrip() override;

    // --- A whole mix (MixStripWhole.cpp): a strip made with the constructor below links the whole mix on
    // "Mix Mixer" (level, mute, PAFL, DCA mute and memberships, monitor assigns, meters, peaks, scene safe,
    // compressor), keeps its sends to the matrices (by the matrix's mix-channel number k), its own pan and
    // the compressor value, and handles the surface while a matrix, a DCA, the wedge or the IEM is the
    // selected mix. The strip types call these from their own overrides.
public:
    static constexpr UBYTE kMatrixChannels = 20;
    // One per matrix (by its mix-channel number k): name, method, methods, form, unit.
    static constexpr UWORD P_MATRIX_SEND_ON = PARAMETER_BASE + 0x22;
    static constexpr UWORD P_MATRIX_SEND_PRE = PARAMETER_BASE + 0x36;
    static constexpr UWORD P_MATRIX_SEND_LEVEL = PARAMETER_BASE + 0x4A;
    static constexpr UWORD P_MATRIX_SEND_PAN = PARAMETER_BASE + 0x5E;
    static constexpr UWORD P_OWN_PAN = PARAMETER_BASE + 0x72;
    static constexpr UWORD P_COMPRESSOR_VALUE = PARAMETER_BASE + 0x86;
    static constexpr sParameterDescriptor kMatrixSendOn{"Matrix Send On", P_MATRIX_SEND_ON, kMatrixChannels, kFlag,
                                                        kOnOff};
    static constexpr sParameterDescriptor kMatrixSendPre{"Matrix Send Pre", P_MATRIX_SEND_PRE, kMatrixChannels, kFlag,
                                                         kOnOff};
    static constexpr sParameterDescriptor kMatrixSendLevel{"Matrix Send Level", P_MATRIX_SEND_LEVEL, kMatrixChannels,
                                                           kWord, kNoUnit};
    static constexpr sParameterDescriptor kMatrixSendPan{"Matrix Send Pan", P_MATRIX_SEND_PAN, kMatrixChannels, kWord,
                                                         kNoUnit};
    static constexpr sParameterDescriptor kOwnPan{"Own Pan", P_OWN_PAN, 1, kWord, kNoUnit};
    static constexpr sParameterDescriptor kCompressorValue{"Compressor Value", P_COMPRESSOR_VALUE, 1, kWord, kNoUnit};
    static constexpr UWORD kWholeMixParameters = 135;
    // The engine's "Mix Mixer" parameters of a mix channel m, of a send from mix s into matrix k, and the
    // metering repeater's and scene safe manager's.
    static constexpr UWORD kMixerLevel = sMixMixerParameters::kFader;
    static constexpr UWORD kMixerMute = sMixMixerParameters::kMute;
    static constexpr UWORD kMixerPAFL = sMixMixerParameters::kPAFL;
    static constexpr UWORD kMixerDCA = sMixMixerParameters::kDCAAssign;
    static constexpr UWORD kMixerDCAMute = sMixMixerParameters::kDCAMuted;
    static constexpr UWORD kMixerWedge = sMixMixerParameters::kWedgeFlag;
    static constexpr UWORD kMixerIEM = sMixMixerParameters::kIEMFlag;
    static constexpr UWORD kMixerBalance = sMixMixerParameters::kBalance;
    static constexpr UWORD kMixerMatrixOn = sMixMixerParameters::kMatrixSendOn;
    static constexpr UWORD kMixerMatrixPre = sMixMixerParameters::kMatrixSendPre;
    static constexpr UWORD kMixerMatrixLevel = sMixMixerParameters::kMatrixSendLevel;
    static constexpr UWORD kMixerMatrixPan = sMixMixerParameters::kMatrixSendPan;
    static constexpr UWORD kRepeaterMixMeter = sMeteringRepeaterParameters::P_MIX_METERS;
    static constexpr UWORD kRepeaterMixPeak = sMeteringRepeaterParameters::P_MIX_PEAKS;
    static constexpr UWORD kSceneSafeMix = sSceneSafeParameters::kMixAll;

    // Mix channel m of the configuration; the strip's bus index is set by its type.
    cMixStrip(const char* name, eChannelStripType type, UBYTE number, cStripHost* manager,
              const std::string& unitPrefix, UBYTE mixChannel);

    void EntrypointMessage(cKivNetMessage* message) override;
    void Connect(cChannelListener* listener) override;
    void SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex) override;
    void FaderMoved(UWORD gain, cChannelListener* listener) override;

    // For the strip types with parameters of their own: the object's whole parameter count.
    cMixStrip(const char* name, UWORD numberOfParameters, eChannelStripType type, UBYTE number,
              cStripHost* manager, const sMixerLinks& links);

    // The fader, mute and PAFL of mix channel m on the engine's "Mix Mixer" (with the unit prefix).
    static sMixerLinks MixChannelLinks(const std::string& unitPrefix, UBYTE m);

    // The patch label: the output the mix is patched to as the surface's mirror of the patch bay sees it
    // ("S-%d", "E-%d", "M-%d", "e-%d" on the stage-box link outputs, "S-%d" from 21 or "USB" on the local
    // outputs, "/" after it for a stereo mix, "NotAs" when the mix feeds none). The factory hands every mix
    // strip the mirror (null: none); the label is made again when the patching changes.
    void SetPatchMirror(const cSurfaceChannelMapper* mirror);
    // Where the mix's source comes from (the surface's channel mapper; null: no source), set by the strip factory.
    void SetSourceMirror(const IcPatchSourceMirror* sources) { mSources = sources; }
    void SourcesChanged() override { UpdatePatchLabel(); }
    void UpdatePatchLabel();
    const char* GetPatchLabel() const { return mPatchLabel; }

    // The pan the pan rotary shows for the selected mix; false: none.
    virtual bool GetSendPan(UWORD* pan) const
    {
        (void)pan;
        return false;
    }

    void SetMatrixSendOn(UBYTE value, UBYTE k);
    UBYTE GetMatrixSendOn(UBYTE k) const { return k < kMatrixChannels ? mMatrixSendsOn[k] : 0; }
    UBYTE GetMatrixSendPre(UBYTE k) const { return k < kMatrixChannels ? mMatrixSendsPre[k] : 0; }
    void SetMatrixSendLevel(UWORD value, UBYTE k);
    UWORD GetMatrixSendLevel(UBYTE k) const { return k < kMatrixChannels ? mMatrixSendLevels[k] : 0; }
    void SetMatrixSendPan(UWORD value, UBYTE k);
    UWORD GetMatrixSendPan(UBYTE k) const { return k < kMatrixChannels ? mMatrixSendPans[k] : 0; }
    // The send on (or pre) to the selected matrix, toggled and shown.
    void ToggleMatrixSendOn();
    void ToggleMatrixSendPre();
    void SetCompressorValue(UWORD value);
    UWORD GetCompressorValue() const { return mCompressorValue; }
    void SetOwnPan(UWORD value);
    // The sends to the matrices for the mix-assignment copy, paste and reset, by the matrix's number among
    // the matrices (mono ones first, a stereo one counting two).
    UWORD GetSendAssignment(eMixAssignmentValue value, UBYTE index) const override;
    void SetSendAssignment(eMixAssignmentValue value, UBYTE index, UWORD setting) override;
    UWORD GetOwnPan() const { return mOwnPan; }
    bool IsStereoMatrixSelected() const { return mSelectedMixType == STRIP_STEREO_MATRIX; }
    UBYTE GetMixNumber() const { return mMixNumber; }
    UWORD GetGainValue() const { return mGainValue; }

protected:
    // The links of the mix, and of its sends to the matrices of the configuration (aux, group and main
    // strips).
    void LinkWholeMix();
    void LinkMatrixSends(const sMixerConfigurationSettings& mixer);
    // The mix-channel number of the matrix of a number among the matrices; kMatrixChannels when none.
    UBYTE MatrixMixChannelOf(UBYTE index) const;
    bool IsMatrixSelected() const
    {
        return mSelectedMixType == STRIP_MONO_MATRIX || mSelectedMixType == STRIP_STEREO_MATRIX;
    }
    // The part of a selection or a connection that depends on the selected mix: a matrix, a DCA, the wedge
    // or the IEM; on one position, or on every position when the listener is null.
    void ShowSelectedMix(cChannelListener* listener);
    // The pan rotary's value and, with the encoder function pan, its bar, on every position.
    void ShowSendPan();
    // The mix's own parameters from the engine (MixStripWhole.cpp), and whether the send to matrix k is on
    // show (k is the selected matrix).
    static const cParameterTable<cMixStrip>& Parameters();
    bool MatrixSendShown(UBYTE k) const
    {
        return k == mSelectedBusIndex && IsMatrixSelected() && GetMixTypeOfMixChannel(k) == mSelectedMixType;
    }

    // --- Custom rotaries, sends on rotaries and the gain function's lower line of a whole mix
    // (MixStripCustomRotaries.cpp): a custom rotary in mode 4 sets the mix's compressor value, one in mode 5
    // the send to the selected matrix, or on an aux the selected source's send into it (not on FX sends and
    // matrices).
public:
    void CustomRotaryModeChanged(UBYTE id) override;
    void CustomRotaryMoved(UBYTE id, UWORD value, cChannelListener* listener) override;
    void RefreshLowerDisplay() override;
    void SendOnRotariesChanged(eChannelStripType type, UBYTE number) override;
    // While that matrix is the selected mix the faders show the own level when its sends are on the
    // rotaries, else the send to it.
    void SendOnRotariesMatrixChanged(eChannelStripType type, UBYTE number);

protected:
    // The value of a custom rotary moved at a position, after the other positions got it.
    void CustomRotaryValueChanged(UBYTE id, cChannelListener* listener, UWORD value);
    // Both custom rotaries' ranges and values on one position (those of modes 4 and 5).
    void ConnectCustomRotaries(cChannelListener* listener);
    // The lower line of one position (every position when null) for the encoder function: the gain bar,
    // or the bar of a custom rotary in mode 4 or 5; false when the function is none of these or nothing
    // is to change.
    bool ShowGainOrCustomBar(cChannelListener* listener);
    // The gain function's lower line: the pre-amp bar (with permission), the attenuator's bar, or blank
    // (a pre-amp without permission, no source).
    void ShowGainBar(cChannelListener* listener);
    bool IsFXSendStrip() const { return mType == STRIP_MONO_FX_SEND || mType == STRIP_STEREO_FX_SEND; }
    // A custom rotary in mode 5 sends to the selected matrix: not on FX sends and matrices.
    bool SendsToMatrixOnRotary() const
    {
        return !IsFXSendStrip() && mType != STRIP_MONO_MATRIX && mType != STRIP_STEREO_MATRIX;
    }
    UWORD SelectedMatrixSendLevel() const
    {
        return mSelectedBusIndex < kMatrixChannels ? mMatrixSendLevels[mSelectedBusIndex] : 0;
    }

    // --- The whole mix's source (MixStripSources.cpp): rotary child 1 (0x101E) is linked with the pre-amp of
    // the analogue input patched to the mix's external input, or else with the mix's digital attenuator.
public:
    void SourceChanging(UBYTE number, bool before) override;
    // The gain rotary turns the source's gain (a pre-amp only with the user's permission) and draws its bar.
    void GainRotaryMoved(UWORD value, cChannelListener* listener) override;
    bool HasPreampSource() const { return mHasPreamp; }

protected:
    // Makes (or with unlink set, takes away) the links of rotary child 1 with the mix's source.
    void CreatePreAmpAssignments(bool unlink);
    // The surface's mapper of the patching; null before it exists.
    const IcPatchSourceMirror* Mapper() const { return mSources; }

    bool mWholeMix = false;
    UWORD mMatrixSendLevels[kMatrixChannels] = {};
    UWORD mMatrixSendPans[kMatrixChannels] = {};
    UBYTE mMatrixSendsOn[kMatrixChannels] = {};
    UBYTE mMatrixSendsPre[kMatrixChannels] = {};
    UWORD mOwnPan = 0;
    UWORD mCompressorValue = 0;

    // --- The whole mix's custom rotaries, compressor, sends to the matrices and source gain on the strips that
    // keep their own selection handling (aux and group strips, MixStripWhole.cpp): LinkMixRotaries links the
    // mix's compressor, its sends to the matrices and its source, and the custom rotaries in modes 4 and 5 and
    // the gain rotary with its bar then work as on a whole mix.
    void LinkMixRotaries(const sMixerConfigurationSettings& mixer);
    // The compressor value (0x1086) with the mix's compressor, both ways.
    void LinkCompressor();
    bool HasMixRotaries() const { return mWholeMix || mMixRotaries; }
    bool mMixRotaries = false;

    // --- The send to the selected matrix at the positions of a strip with the mix's rotaries or a whole mix
    // (MixStripWhole.cpp): the fader, the pan rotary (a stereo matrix) and the mix switch and pre/post set
    // it. Each gives false when no matrix is selected or the strip keeps no sends to the matrices.
    bool KeepsMatrixSends() const { return HasMixRotaries() && SendsToMatrixOnRotary(); }
    bool SetSelectedMatrixSendFromFader(UWORD gain);
    bool SelectedMatrixSendPan(UWORD* pan) const;
    bool SetSelectedMatrixSendPan(UWORD pan, cChannelListener* listener);
    bool ToggleSelectedMatrixSend(bool pre);
    // The send a custom rotary in mode 5 turns: the one to the selected matrix, or the one from the selected
    // source into this mix where the strip keeps those; false when there is none.
    bool RotarySendLevel(UWORD* level) const;
    void SetRotarySendLevel(UWORD level);
    virtual bool SelectedSourceSendLevel(UWORD* level) const
    {
        (void)level;
        return false;
    }
    virtual void SetSelectedSourceSendLevel(UWORD level) { (void)level; }

    // --- Shared by the aux, FX-send and group strips (MixStripShared.cpp, MixStripPatchLabel.cpp).
    // The master links of mix channel m on the engine's "Mix Mixer" beyond level, mute and PAFL (DCA mute,
    // the 16 DCA memberships, wedge and IEM assign), its meters and peaks on the local "Metering Repeater"
    // (only where one exists; the right side too for a stereo mix) and its channel safe on the "Scene safe
    // manager". Engine names take the unit prefix; with unlink set the links are taken away.
    void LinkMixChannelMaster(UBYTE m, bool unlink);
    // Name (0x101F) and colour (0x1020) of channel n from an engine name and colour manager of the given
    // number of channels (its colours follow its names), one way.
    void LinkNameColour(const char* manager, UBYTE channels, UBYTE n, bool unlink);
    // Whether this program has a "Metering Repeater": links to one that is not there would hold the builder.
    static bool HasMeteringRepeater();
    const cSurfaceChannelMapper* mPatchMirror = nullptr;
    const IcPatchSourceMirror* mSources = nullptr;
    // What a position shows while a DCA, the mono wedge, the stereo IEM or a matrix is the selected mix, as a
    // whole mix shows it (a matrix on a strip without sends to the matrices: its type and the own level). To
    // one position, or to all with null; false for other types.
    bool ShowMixStripSelection(cChannelListener* only);
    // What a position shows for the selected mix: its type text, the assign indicator, the fader, the pre
    // indicator and the first and second mix-switch modes; to one position, or to all with null.
    void ShowSelection(cChannelListener* only, eChannelStripType text, bool assign, UWORD fader, bool pre,
                       UBYTE firstMode, UBYTE secondMode);
    // The send pan after a new selection: on every pan rotary, and as a pan bar (0-75) when the encoders show
    // the pan (off when there is no pan).
    void ShowSendPanOfSelection();
    // A position connected: its pan rotary shows the selected source's send pan where there is one, its
    // display the strip's name.
    void ShowSendPanAndName(cChannelListener* listener);
    // The lower display when the encoders show the pan: the bar of the send pan, or off; false when they show
    // something else.
    bool RefreshPanLowerDisplay();
    // A new pan value at every position's pan rotary but the originator's, with its bar (0-74) when the
    // encoders show the pan.
    void ShowPanValue(cChannelListener* except, UWORD pan);
    // A pan moved at a position: its bar (0-74) on every position and its value text at that position.
    void ShowPanMoved(cChannelListener* listener, UWORD pan);
    // The start of an assign press: with a DCA selected its membership toggles (permission 28); true when the
    // press is done with, the DCA's handled or permission 27 missing for any other mix.
    bool AssignPressHandled();
};
