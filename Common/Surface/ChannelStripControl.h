#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/MixAssignmentStrips.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "Common/Surface/ChannelListenerLinks.h"
#include "Common/Surface/StripHost.h"
#include "KivNet/Core/ParameterTable.h"

#include <string>
#include <vector>

class cChannelListener;

// The setter of a run of flags that a strip shows one of: flag k kept, then handed to the strip's inform
// function when its test (given k) says flag k is the one on show.
template <class tStrip, auto tFlags, auto tShown, auto tInform>
void KeepAndInformShown(tStrip& strip, UWORD k, SLONG value)
{
    (strip.*tFlags)[k] = static_cast<UBYTE>(value);
    if ((strip.*tShown)(static_cast<UBYTE>(k)))
    {
        (strip.*tInform)((strip.*tFlags)[k]);
    }
}

// The base of every surface strip: one network object per mixer channel the surface can show, whose
// parameters mirror the channel's state in the mixer model (each strip type links them to the engine by name,
// both ways), and the list of strip positions (channel listeners) that show it. A change from the engine
// goes to every position; a control moved at one position goes to the engine and to every other position.
//
// Parameters handled here: 0x1000 level, 0x1001 and 0x1002 main and mono main assign, 0x1003 mute, 0x1004 pan,
// 0x1005 and 0x1006 meters, 0x1007 and 0x1008 peaks, 0x1009 PAFL, 0x100A DCA mute, 0x100B channel safe,
// 0x100C..0x101B DCA assigns, 0x101C wedge and 0x101D IEM assign, 0x101F name (up to 8 characters),
// 0x1020 colour, 0x1021 pre-amp safe. Flag bytes are read as booleans and sent as 0 or 1. Dispatch thread only.
class cChannelStripControl : public cNetObject, public cShownStrip, public sChannelStripParameters
{
public:
    static constexpr UWORD kNumberOfParameters = 0x22;
    static constexpr UWORD kPanCentre = 37;
    // Ranges of the gain rotary (with and without a pre-amp), the pan rotary and the lower-line bars.
    static constexpr UWORD kPreampGainLow = 0x8500;
    static constexpr UWORD kPreampGainHigh = 0xBC00;
    static constexpr UWORD kTrimLow = 0x6800;
    static constexpr UWORD kTrimHigh = 0x9800;
    static constexpr UWORD kPanHigh = 74;
    static constexpr UWORD kSendLevelLow = 0x5800;
    static constexpr UWORD kSendLevelHigh = 0x8A00;
    // Scene safe manager parameters of a socket's pre-amp safe, and the left half's copy to the right half.
    static constexpr UWORD kSceneSafePreamp = sSceneSafeParameters::kPreamp;
    static constexpr UWORD kSceneSafePreampRight = sSceneSafeParameters::kPreamp.Method(1);

    cChannelStripControl(const char* name, eChannelStripType type, UBYTE number, cStripHost* manager);
    ~cChannelStripControl() override;

    // For strip types with parameters of their own past the base's (the count includes the base's 34), and
    // those on the tick list.
    cChannelStripControl(const char* name, eChannelStripType type, UBYTE number, cStripHost* manager,
                         UWORD numberOfParameters, bool tick = false);

    void EntrypointMessage(cKivNetMessage* message) override;

    // Attaches a position (taking it from the strip it showed before) and sends it the whole state.
    virtual void Connect(cChannelListener* listener);
    // Takes a position off the list (it no longer shows this strip).
    void Disconnect(cChannelListener* listener) override;
    // Remembers the selected mix and lights the mix LED of every position when this strip is that mix.
    virtual void SelectMixChannel(eChannelStripType type, UBYTE number, UBYTE busIndex);
    virtual void RefreshLowerDisplay() {}
    // Custom rotary 0 or 1 has a new mode (or target): the strip types give each mode its control.
    virtual void CustomRotaryModeChanged(UBYTE id) { (void)id; }
    // The patching changed: the strip's sources as a whole, or (before and after the change) the source of an
    // input or a mix channel, so that a strip can move its pre-amp links. Strip types that follow sources
    // override them.
    virtual void SourcesChanged() {}
    virtual void SourceChanging(UBYTE number, bool before)
    {
        (void)number;
        (void)before;
    }
    virtual void MainAssignChanged() {}

    // Control movements at a position.
    virtual void GainRotaryMoved(UWORD value, cChannelListener* listener);
    virtual void PanRotaryMoved(UWORD value, cChannelListener* listener);
    virtual void FaderMoved(UWORD gain, cChannelListener* listener);
    virtual void FaderPositionMoved(UWORD position, cChannelListener* listener);
    virtual void MuteSwitchChanged(UBYTE value, cChannelListener* listener);
    virtual void PAFLSwitchChanged(UBYTE value, cChannelListener* listener);
    virtual void MixSwitchChanged(UBYTE value, cChannelListener* listener);
    virtual void ToggleMixAssign(cChannelListener* listener);
    virtual void TogglePre() {}
    virtual void SafeSwitchChanged(UBYTE value, cChannelListener* listener);
    // The upper display text: the name, or with the alternative view on its mode's text.
    const char* GetDisplayName() const override;
    virtual bool PanRotaryControlsMainPan() const { return true; }

    // The mix-assignment values a strip type keeps beyond those of every strip (its sends, the assignments of
    // other strips to it): the getter gives 0 and the setter does nothing for a value the strip does not keep.
    virtual UWORD GetSendAssignment(eMixAssignmentValue value, UBYTE index) const
    {
        (void)value;
        (void)index;
        return 0;
    }
    virtual void SetSendAssignment(eMixAssignmentValue value, UBYTE index, UWORD setting)
    {
        (void)value;
        (void)index;
        (void)setting;
    }

    // Setters used by the strip types and the copy/paste/reset side; each publishes to the linked engine.
    void SetFaderLevel(UWORD level);
    void SetMainAssign(UBYTE value);
    void SetMonoMainAssign(UBYTE value);
    void SetMainPan(UWORD pan);
    void StoreMainPan(UWORD pan);
    void SetGainValue(UWORD value);
    UBYTE GetDCAAssign(UBYTE n) const { return n < kDCAs ? mDCAAssigns[n] : 0; }
    void SetDCAAssign(UBYTE value, UBYTE n);
    void SetWedgeAssign(UBYTE value);
    void SetIEMAssign(UBYTE value);
    // The mono main assign with main mode L R + M and the mono main selected, else the main assign.
    void ToggleMainAssign();
    void ToggleWedgeAssign();
    void ToggleIEMAssign();
    // The assignment to the selected DCA.
    void ToggleDCAAssign();
    // Strip type of a bus number (mono FX send, mono aux, stereo FX send or stereo aux past the groups).
    eChannelStripType GetMixTypeForMixNumber(UBYTE bus) const;
    eChannelStripType GetMixTypeOfMixChannel(UBYTE mixChannel) const;
    void UpdateNumberText();
    // Links the pre-amp safe of a socket (0..47 stage-box inputs, 48..51 local) with 0x1021, or unlinks it.
    void LinkPreampSafe(UBYTE socket, bool unlink);
    // Every position shows a lower-line bar.
    void ShowLowerDisplay(UBYTE type, UBYTE value);
    // Shown safe = channel safe and pre-amp safe; the mix LED shows it in safes mode.
    void RefreshSafeIndicator();
    void RefreshDisplayName();
    static void FXReturnMixerName(UBYTE n, char* output, size_t size);
    static void FXSendMixerName(UBYTE n, char* output, size_t size);

    // Where the strip's level, mute and PAFL live in the engine: an object and its three parameters, linked
    // both ways with the strip's 0x1000, 0x1003 and 0x1009. A strip without it is linked by its own Part.
    struct sMixerLinks
    {
        std::string mMixer;
        UWORD mLevel = 0;
        UWORD mMute = 0;
        UWORD mPAFL = 0;
    };
    // Makes (or with unlink set, takes away) the strip's links to the mixer model; nothing without any.
    void LinkToMixer(bool unlink);
    const sMixerLinks& GetMixerLinks() const { return mMixerLinks; }

    eChannelStripType GetStripType() const { return mType; }
    UBYTE GetNumber() const { return mNumber; }
    UBYTE GetBusIndex() const { return mBusIndex; }
    // The mix channel of a mix strip (0 for the other strips).
    UBYTE GetStripMixNumber() const { return mMixNumber; }
    UWORD GetLevel() const { return mLevel; }
    UBYTE GetMute() const { return mMute; }
    UBYTE GetPAFL() const { return mPAFL; }
    UWORD GetPan() const { return mPan; }
    UBYTE GetMainAssign() const { return mMainAssign; }
    UBYTE GetMonoMainAssign() const { return mMonoMainAssign; }
    UBYTE GetWedgeAssign() const { return mWedgeAssign; }
    UBYTE GetIEMAssign() const { return mIEMAssign; }
    UBYTE GetAnyDCA() const { return mAnyDCA; }
    UBYTE GetDCAMute() const { return mDCAMute; }
    UBYTE GetChannelSafe() const { return mChannelSafe; }
    UBYTE GetPreampSafe() const { return mPreampSafe; }
    UBYTE IsSelectedMix() const { return mIsSelectedMix; }
    SWORD GetMeter() const { return mMeter; }
    UBYTE GetColour() const { return mColour; }
    // Peak left or right (0x1007, 0x1008).
    UBYTE GetPeak() const { return mPeakShown; }
    const char* GetNumberText() const { return mNumberText; }
    const std::vector<cChannelListener*>& GetListeners() const { return mListeners; }

protected:
    // A strip's object name: "Surface Strip, ", the kind ("Input Channel", "Mix Channel Main", ...) and the
    // number as shown (from 1), two digits.
    static std::string SurfaceStripName(const char* kind, int number);
    // The base's parameters from the engine (ChannelStripMessages.cpp); the name comes by hand.
    static const cParameterTable<cChannelStripControl>& Parameters();
    // Sets the links and makes them.
    void SetMixerLinks(const sMixerLinks& links);
    // Takes a position from the strip it showed before and puts it on this strip's list (what every Connect
    // does first).
    void Attach(cChannelListener* listener);

    // Every position except the originator (null: all).
    void InformFaderLevel(cChannelListener* except, UWORD level);
    void InformMute(cChannelListener* except, UBYTE mute);
    void InformPAFL(cChannelListener* except, UBYTE pafl);
    void InformMixSwitchLED(cChannelListener* except, UBYTE on);
    void InformGainRotaryValue(cChannelListener* except, UWORD value);
    void InformPanRotaryValue(cChannelListener* except, UWORD value);
    // Every position.
    void InformMixAssign(UBYTE on);
    void InformSafe(UBYTE on);
    void InformAnyDCA(UBYTE on);
    void InformDCAMute(UBYTE on);
    void InformColour();
    void InformStereo(UBYTE on);
    void InformMeter(SWORD level);
    void InformPeak(UBYTE on);
    // That position only, when the manager's preference to show parameter values is on.
    void ShowLevelText(cChannelListener* listener, UWORD gain);
    void ShowPanText(cChannelListener* listener, UWORD pan);
    void ShowFrequencyText(cChannelListener* listener, UWORD code);
    // Stores a flag (as 0 or 1) and publishes it when it changed.
    void PublishFlag(UBYTE& flag, UWORD method, UBYTE value);
    // Stores a word and publishes it.
    void PublishWord(UWORD& word, UWORD method, UWORD value);
    // Entry i of a run of flags or words whose methods start at first: a flag is published as PublishFlag does,
    // a word always; an i beyond the run changes nothing.
    template <size_t N>
    void PublishFlagAt(UBYTE (&flags)[N], UWORD first, UBYTE i, UBYTE value)
    {
        if (i < N)
        {
            PublishFlag(flags[i], static_cast<UWORD>(first + i), value);
        }
    }
    template <size_t N>
    void PublishWordAt(UWORD (&words)[N], UWORD first, UBYTE i, UWORD value)
    {
        if (i < N)
        {
            PublishWord(words[i], static_cast<UWORD>(first + i), value);
        }
    }
    UBYTE ShownSafe() const { return mChannelSafe != 0 ? mPreampSafe : 0; }
    bool SafesMode() const;
    UBYTE MainMode() const;

    template <typename tFunction>
    void ForEachPosition(cChannelListener* except, tFunction function)
    {
        for (cChannelListener* listener : mListeners)
        {
            if (listener != except)
            {
                function(listener);
            }
        }
    }

    cStripHost* mManager;
    eChannelStripType mType;
    UBYTE mNumber;
    std::vector<cChannelListener*> mListeners;
    UBYTE mBusIndex = 0;
    UBYTE mMixNumber = 0;
    eChannelStripType mSelectedMixType = STRIP_NONE;
    UBYTE mSelectedMixNumber = 0;
    UBYTE mSelectedBusIndex = 0;
    UBYTE mColour = 0;
    bool mStereo = false;
    char mName[9] = {};
    char mNumberText[8] = {};
    char mPatchLabel[6] = {};
    mutable char mLevelText[8] = {};
    bool mFaderShowsOwnLevel = true;
    UWORD mLevel = 0;
    UBYTE mMainAssign = 0;
    UBYTE mMonoMainAssign = 0;
    UBYTE mMute = 0;
    UBYTE mIsSelectedMix = 0;
    UWORD mPan = 0;
    UBYTE mChannelSafe = 0;
    UBYTE mPreampSafe = 1;
    UBYTE mPAFL = 0;
    UBYTE mDCAAssigns[kDCAs] = {};
    UBYTE mAnyDCA = 0;
    UBYTE mDCAMute = 0;
    UBYTE mWedgeAssign = 0;
    UBYTE mIEMAssign = 0;
    UWORD mGainValue = 0;
    UWORD mCustomValue = 0;
    UBYTE mPeakShown = 0;
    UBYTE mPeakLeft = 0;
    UBYTE mPeakRight = 0;
    SWORD mMeter = static_cast<SWORD>(0xA000);
    SWORD mHeldLeftMeter = static_cast<SWORD>(0xA000);
    bool mHasPreamp = false;
    bool mNoGainControl = true;
    sMixerLinks mMixerLinks;
    // Engine objects' name prefix (the channel safes, the stage-box pre-amp safes); set by the strip types.
    std::string mUnitPrefix;

    // --- For the strip types with parameters of their own and the selected-mix indications they show
    // (ChannelStripSelection.cpp).
protected:
    // A strip with more parameters than the base's 34 (0x1000 upwards, the base's first).
    cChannelStripControl(const char* name, UWORD parameters, eChannelStripType type, UBYTE number,
                         cStripHost* manager);
    // Every position: the pre indicator.
    void InformPreState(UBYTE on);
    // What a position shows of the selected mix: its type text, the assign indicator and the first
    // mix-switch mode (0, 1 or 2), the fader, the pre indicator and the second mix-switch mode.
    struct sMixIndications
    {
        eChannelStripType mText = STRIP_NONE;
        bool mAssign = false;
        UBYTE mFirstMode = 2;
        UWORD mFader = 0;
        bool mPre = false;
        UBYTE mSecondMode = 2;
    };
    // On one position, or on every position when the listener is null.
    void ShowMixIndications(cChannelListener* listener, const sMixIndications& shown);
    // The rules of a strip with sends to the buses (an input, an FX return) for the selected mix: the mix
    // switch (first mode) acts on the selected mix's assign or send, and is idle (2) with no mix or a matrix
    // selected; the pre switch (second mode) acts only on a selected aux or FX send. The flags are those of
    // the selected bus, the DCA assign that of the selected DCA. The fader is left to the strip; sendSelected
    // tells whether an aux or FX send is selected (whose send level the fader may show).
    struct sBusFlags
    {
        UBYTE mGroupAssign = 0;
        UBYTE mSendOn = 0;
        UBYTE mSendPre = 0;
    };
    sMixIndications SendingStripIndications(const sBusFlags& bus, UBYTE dcaAssign, bool* sendSelected) const;
    // Whether the pan rotary of a strip with sends keeps the main pan with this mix selected (the sends to a
    // stereo group have no pan of their own; with monoGroups, to a mono group neither).
    static bool PanFollowsMainWith(eChannelStripType selected, bool monoGroups);
    // What a strip that shows its own level gives a position (every position when null): no mix-type text,
    // assign and pre off, both mix-switch modes the same (2 unless told).
    void ShowOwnLevelOnly(cChannelListener* listener, UBYTE modes = 2);
    template <typename tFunction>
    void ForOneOrEveryPosition(cChannelListener* listener, tFunction function)
    {
        if (listener)
        {
            function(listener);
        }
        else
        {
            ForEachPosition(nullptr, function);
        }
    }
    // The name (0x101F) and colour (0x1020) one way from an engine name and colour manager, inform now.
    void LinkNameAndColour(const std::string& manager, UWORD nameParameter, UWORD colourParameter);
    // A link both ways (inform now unless told) between an engine parameter and one of this strip's.
    void LinkBothWays(const std::string& object, UWORD parameter, UWORD method, bool informNow = true);
    void LinkOneWay(const std::string& object, UWORD parameter, UWORD method, bool informNow);
    // The lower-line bar (0 to 15) of a pan over 0 to high: 74 when a pan value changed, 75 on the refresh,
    // connect and selection paths.
    static constexpr UWORD kPanBarHigh = 75;
    static UBYTE PanBar(UWORD pan, UWORD high);
    // Whether the logged-in user holds a permission.
    static bool Permitted(int permission);
    // With a DCA selected and the assignments permission, the membership of it is toggled; with the wedge or
    // the IEM selected and the routing permission, the assignment to it. False for any other selected mix.
    bool ToggleDCAOrMonitorAssign();
    UBYTE EncoderFunction() const;
    bool IsSendOnRotaries(eChannelStripType type, UBYTE index) const;

    // --- Custom rotaries (children 3 and 4 of every position's rotary) and sends on rotaries, for every
    // strip type (ChannelStripCustomRotaries.cpp).
public:
    // Custom rotary 0 or 1 moved at a position: the strip types make the other positions follow and give
    // the value to what the rotary's mode controls; nothing here.
    virtual void CustomRotaryMoved(UBYTE id, UWORD value, cChannelListener* listener)
    {
        (void)id;
        (void)value;
        (void)listener;
    }
    virtual void CustomRotaryRangeReceived(UBYTE id, UWORD lower, UWORD upper, bool levelType,
                                           cChannelListener* listener)
    {
        (void)id;
        (void)lower;
        (void)upper;
        (void)levelType;
        (void)listener;
    }
    // Whether the sends to a mix are on the rotaries changed: a strip whose faders show the sends to that
    // mix while it is the selected mix chooses again what its faders show.
    virtual void SendOnRotariesChanged(eChannelStripType type, UBYTE number)
    {
        (void)type;
        (void)number;
    }
    // Custom rotary modes with a control on the mix strips: the send to the rotary's own mix, the
    // compressor value, the send to the selected mix.
    static constexpr UBYTE kCustomModeOwnMixSend = 2;
    static constexpr UBYTE kCustomModeCompressor = 4;
    static constexpr UBYTE kCustomModeSelectedMixSend = 5;
    // The range of the compressor value on a custom rotary (the send level's is the lower line's).
    static constexpr UWORD kCompressorValueLow = 0x5200;
    static constexpr UWORD kCompressorValueHigh = 0x9200;

protected:
    // The custom rotary's mode (0 to 5) and the mix it sends to in mode 2.
    UBYTE CustomRotaryMode(UBYTE id) const;
    eChannelStripType CustomRotaryTargetType(UBYTE id) const;
    UBYTE CustomRotaryTargetNumber(UBYTE id) const;
    // The encoder function shows custom rotary id on the lower line.
    bool CustomRotaryOnDisplay(UBYTE id) const;
    // The custom rotary on the encoder function's display is in that mode.
    bool CustomRotaryModeOnDisplay(UBYTE mode) const;
    // Every position except the originator (null: all): a custom rotary's value; every position: its range.
    void InformCustomRotaryValue(UBYTE id, cChannelListener* except, UWORD value);
    void InformCustomRotaryRange(UBYTE id, UWORD lower, UWORD upper, bool levelType);
    // Every custom rotary other than id in the same mode (in mode 2 only with the same target) shows the
    // value on every position.
    void InformOtherCustomRotary(UBYTE id, UBYTE mode, UWORD value);
    // Every custom rotary in a mode (not 2, whose target the strip type checks) shows the value on every
    // position, with its bar (send level or compressor) when it is the one on display.
    void InformCustomRotariesInMode(UBYTE mode, UWORD value, bool levelBar);
    // Send-level bar over 0x5800..0x8A00 (level flag) and compressor bar over 0x5200..0x9200.
    static UBYTE SendLevelBar(UWORD value);
    static UBYTE CompressorBar(UWORD value);

    // --- A link both ways with an engine object that the engine may not have made yet (its configuration can
    // differ from the surface's for a moment): a missing one is dropped and logged rather than holding every
    // later link. With unlink set the link is taken away.
protected:
    void LinkBothWaysUnlessMissing(const std::string& object, UWORD parameter, UWORD method, bool unlink);
};

// The mix-assignment copy, paste and reset of a strip that sends to the buses itself (an input or FX return
// strip): the assign, send on, level and pan of a bus through the strip's own accessors; a setting other than
// 0 turns a flag on.
template <typename tStrip>
UWORD GetBusSendAssignment(const tStrip& strip, eMixAssignmentValue value, UBYTE bus)
{
    switch (value)
    {
    case MIX_VALUE_MIX_ASSIGN:
        return strip.GetMixAssign(bus);
    case MIX_VALUE_MIX_SEND_ON:
        return strip.GetMixSendOn(bus);
    case MIX_VALUE_MIX_SEND_LEVEL:
        return strip.GetMixSendLevel(bus);
    case MIX_VALUE_MIX_SEND_PAN:
        return strip.GetMixSendPan(bus);
    default:
        return 0;
    }
}

template <typename tStrip>
void SetBusSendAssignment(tStrip& strip, eMixAssignmentValue value, UBYTE bus, UWORD setting)
{
    switch (value)
    {
    case MIX_VALUE_MIX_ASSIGN:
        strip.SetMixAssign(static_cast<UBYTE>(setting != 0), bus);
        return;
    case MIX_VALUE_MIX_SEND_ON:
        strip.SetMixSendOn(static_cast<UBYTE>(setting != 0), bus);
        return;
    case MIX_VALUE_MIX_SEND_LEVEL:
        strip.SetMixSendLevel(setting, bus);
        return;
    case MIX_VALUE_MIX_SEND_PAN:
        strip.SetMixSendPan(setting, bus);
        return;
    default:
        return;
    }
}
