#pragma once

#include "Common/Audio/Effects/FXChannelsTypes.h"
#include "Common/Audio/IO/MardoIdentification.h"
#include "Common/Audio/IO/RivloDeviceManager.h"
#include "Common/Audio/MIDI/ChannelNameColourStore.h"
#include "Common/Audio/Mixers/MixerSafes.h"
#include "Common/Audio/Routing/ChannelMapperInterfaces.h"
#include "Common/Audio/Scenes/SceneSafeReceiver.h"
#include "Common/Audio/Scenes/SceneSafeRecords.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/KivNetTypes.h"

#include <memory>

class cAutoMicMixer;
class cBatteryBackedSRAMManager;
class cChannelGangingMaster;
class cChannelMapper;
class cChannelMapperUSBDriver;
class cDCALevelsAndMutes;
class cDelaySettings;
class cDigitalAttenuatorDriver;
class cDirectOutputGlobal;
class cFXGlobalTapTempo;
class cFXManagerDriver;
class cFXMixerDriver;
class cFXSendMixerDriver;
class cInputChannel;
class cInputLegacyDelay;
class cInputMixer;
class cInputMixerDriver;
class cMainPAFLGains;
class cMardoMeteringDriver;
class cMeteringSourcesGlobal;
class cMixChannel;
class cMixLegacyDelay;
class cMixMixer;
class cMixMixerDriver;
class cMonitorManagerDriver;
class cMonitorMixerDriver;
class cNameColourManager;
class cNetObject;
class cOptionCardManager;
class cOruSurfaceMicPreDriver;
class cPEQAttributesNetObject;
class cPFLDelayDriver;
class cPFLLegacyDelay;
class cPreAmpOptionManager;
class cParametricEQDriver;
class cParametricEqIntermediate;
class cRivloMasterNodeDriver;
class cSceneSafeManager;
class cSendSourceSelectDriver;
class cSignalGeneratorDriver;
class cUSBManager;
class cZerodBInput;

// The engine's device manager: creates, names and owns every network object of the mix engine, in a fixed
// order that is also the order of their regions in the engine's battery-backed memory. It builds the mix
// channels again when the mixer configuration changes (in the same memory regions) and the input
// intermediates when the input stereo links change, hands the scene-safe and recall-filter flags to the
// objects they protect, and serves the patch bay's requests on the channels. Not a network object.
//
// Objects whose classes are still to come (the remote-link master node's pre-amps) are null
// at their place in the order. The "Channel Selector" belongs to the user interface, which builds it on the
// engine's parts when the first enquiry is complete and attaches it here; its battery-backed regions follow
// the engine's.
//
// The device manager is where the "Scene safe manager" and the "Recall Filter manager" send their flags
// (cSceneSafeReceiver): it hands each record on to the objects it protects.
//
// Construction and destruction run on the GUI thread inside the engine root; the reconfigurations and the
// flag distribution on the dispatch thread under the registry lock.
class cAudioCoreDM : public cChannelMapperDevices,
                     public IcIdentificationEngineCore,
                     public cFXChannelsTypesDevices,
                     public cSceneSafeReceiver,
                     public cRivloNameSource,
                     public cChannelNameColourStore
{
public:
    static constexpr UBYTE kInputChannels = 48;
    static constexpr UBYTE kInputPairs = 24;
    static constexpr UBYTE kMixChannels = 20;
    static constexpr UBYTE kBuses = 30;
    static constexpr UBYTE kFXMixers = 4;
    static constexpr UBYTE kFXReturns = 8;
    static constexpr UBYTE kFXSends = 8;
    static constexpr UBYTE kFXUnits = 8;
    static constexpr UBYTE kDCAs = 16;
    static constexpr UBYTE kPreamps = 52;
    static constexpr UBYTE kInputIntermediates = 8;
    static constexpr UBYTE kMixIntermediates = 6;

    // The name-and-colour managers, in their creation order.
    enum eNameColours : UBYTE
    {
        NAMES_INPUT,
        NAMES_MONO_GROUP,
        NAMES_STEREO_GROUP,
        NAMES_MONO_AUX,
        NAMES_STEREO_AUX,
        NAMES_MONO_FX_SEND,
        NAMES_STEREO_FX_SEND,
        NAMES_MAIN,
        NAMES_MONO_MATRIX,
        NAMES_STEREO_MATRIX,
        NAMES_FX_RETURN,
        NAMES_DCA,
        NAMES_MONITOR,
        NAMES_COUNT,
    };

    // The 12 flags of the global objects' safe record (patch bay, option card, output polarity, talkback
    // filter, the strip-assignment banks of the surface, ganging, remote-link master node, direct outputs, auto
    // mic mixer, tap tempo), as the scene-safe managers keep it.
    using sOtherSafeRecord = sOtherSafes;

    // Builds the whole engine on the DSP board's manager and the engine's battery-backed memory; the two
    // pre-amp drivers may be null. The engine's identification object gives the mixer and input
    // configurations.
    cAudioCoreDM(cUSBManager* usbManager, cBatteryBackedSRAMManager* sram, cRivloMasterNodeDriver* linkMaster,
                 cOruSurfaceMicPreDriver* surfaceInputs, cMardoIdentification* identification);
    ~cAudioCoreDM() override;

    cAudioCoreDM(const cAudioCoreDM&) = delete;
    cAudioCoreDM& operator=(const cAudioCoreDM&) = delete;

    // The identification object holds a new mixer configuration; the previous one decides which mix
    // channels keep their settings.
    void MixerConfigurationChanged(const sMixerConfigurationSettings& previous) override;
    // The identification object holds new input stereo links (one byte per pair, non-zero = linked).
    void InputConfigurationChanged(const UBYTE previous[kInputConfigurationSize]) override;

    // Has the scene-safe manager push every stored safe to the engine and the surface.
    void InitialiseSafes();
    // Where the scene-safe and the recall-filter manager send the surface's flags (soft keys, MIDI strips,
    // strip assignments); null stops them.
    void SetSurfaceReceiver(cSceneSafeSurfaceReceiver* surface);

    // The scene-safe (SceneSafe) and recall-filter (RecallFilter) flags of each kind of channel, from the
    // records the scene-safe managers keep.
    void InputSceneSafeChanged(UBYTE channel, const sInputSafeRecord& record) override;
    void InputRecallFilterChanged(UBYTE channel, const sInputSafeRecord& record) override;
    void MixSceneSafeChanged(UBYTE mixChannel, const sMixSafeRecord& record) override;
    void MixRecallFilterChanged(UBYTE mixChannel, const sMixSafeRecord& record) override;
    // FX send f counted over the mono sends, then the stereo sends.
    void FXSendSceneSafeChanged(UBYTE fxSend, const sFXSendSafeRecord& record) override;
    void FXSendRecallFilterChanged(UBYTE fxSend, const sFXSendSafeRecord& record) override;
    // FX return half h (0-15); odd halves are ignored.
    void FXReturnSceneSafeChanged(UBYTE half, const sFXReturnSafeRecord& record) override;
    void FXReturnRecallFilterChanged(UBYTE half, const sFXReturnSafeRecord& record) override;
    void DCASceneSafeChanged(UBYTE dca, const sDCASafeRecord& record) override;
    void DCARecallFilterChanged(UBYTE dca, const sDCASafeRecord& record) override;
    void FXSceneSafeChanged(UBYTE unit, UBYTE flag) override;
    void FXRecallFilterChanged(UBYTE unit, UBYTE flag) override;
    void OtherSceneSafeChanged(const sOtherSafeRecord& record) override;
    void OtherRecallFilterChanged(const sOtherSafeRecord& record) override;
    // Pre-amp 0-47 of the remote link, 48-51 of the surface; any other logs "Invalid preamp safe: %d".
    void PreampSceneSafeChanged(UBYTE preamp, bool flag) override;
    void PreampRecallFilterChanged(UBYTE preamp, bool flag) override;

    // Names and colours by channel-strip type (1 input ... 13 DCA) and number; any other type gives 0 or does
    // nothing. FX sends (types 6 and 7) are numbered over the mono sends, then the stereo sends.
    const char* GetChannelName(UBYTE stripType, UBYTE number) const override;

    // The names the stage-box link sends to the personal-monitor devices (AudioCoreDMLinkNames.cpp).
    bool GetLinkOutputSource(int entry, UBYTE* sourceType, UBYTE* sourceNumber) const override;
    const char* GetStripName(UBYTE stripType, UBYTE number) const override;
    UBYTE GetMonoFXSends() const override { return mMixerConfiguration.mMonoFXSends; }
    UBYTE GetStereoFXSends() const override { return mMixerConfiguration.mStereoFXSends; }
    void SetChannelName(UBYTE stripType, UBYTE number, const char* name) override;
    UBYTE GetChannelColour(UBYTE stripType, UBYTE number) const override;
    // A colour above 7 is ignored.
    void SetChannelColour(UBYTE stripType, UBYTE number, UBYTE colour) override;

    // The patch bay's requests (cChannelMapperDevices).
    void SetInputInsertReturn(UBYTE channel, bool patched) override;
    void SetMixInsertReturn(UBYTE mixChannel, bool patched) override;
    void OverrideMixAttenuator(UBYTE mixChannel, GAIN gain) override;
    void RestoreMixAttenuator(UBYTE mixChannel) override;

    // FX half h: mixer h / 2, side h mod 2.
    void SetFXReturnEnabled(UBYTE half, bool enabled) override;
    void SetFXSendEnabled(UBYTE half, bool enabled) override;
    // FX unit u is muted while the flag is 0.
    void SetFXUnitEnabled(UBYTE unit, bool enabled) override;

    // The channel selector of the user interface attaches itself here (null detaches it) to follow the
    // reconfigurations.
    void AttachChannelSelector(cChannelSelectorConfigurationHooks* selector) { mChannelSelector = selector; }

    // Enters the metering driver in the board's table, due on every action tick.
    void StartMetering();

    // What the engine root and the rest of the program reach directly.
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    const sInputConfigurationSettings& GetInputConfiguration() const { return mInputConfiguration; }
    cNameColourManager* GetNameColourManager(eNameColours manager) const;
    cInputMixer* GetInputMixer() const;
    cMixMixer* GetMixMixer() const;
    cDCALevelsAndMutes* GetDCALevelsAndMutes() const { return mDCALevelsAndMutes.get(); }
    cChannelGangingMaster* GetChannelGanging() const { return mChannelGanging.get(); }
    cFXMixerDriver* GetFXReturnMixerDriver(UBYTE mixer) const;
    cFXSendMixerDriver* GetFXSendMixerDriver(UBYTE mixer) const;
    cChannelMapper* GetChannelMapper() const;
    cInputChannel* GetInputChannel(UBYTE channel) const;
    cMixChannel* GetMixChannel(UBYTE mixChannel) const;
    cSendSourceSelectDriver* GetSendSourceSelect(UBYTE bus) const;
    cParametricEQDriver* GetFXReturnEQ(UBYTE fxReturn, UBYTE side) const;
    cParametricEQDriver* GetTalkbackFilter() const { return mTalkbackFilter.get(); }
    cDirectOutputGlobal* GetDirectOutputGlobal() const { return mDirectOutputGlobal.get(); }
    cMardoMeteringDriver* GetMeteringDriver() const { return mMeteringDriver.get(); }
    cAutoMicMixer* GetAutoMicMixer() const { return mAutoMicMixer.get(); }
    // Null when no option card is fitted.
    cOptionCardManager* GetOptionCardManager() const { return mOptionCardManager.get(); }
    cPreAmpOptionManager* GetPreAmpOptionManager() const { return mPreAmpOptionManager.get(); }
    cSignalGeneratorDriver* GetSignalGenerator() const { return mSignalGenerator.get(); }
    // "Scene safe manager", "Recall Filter manager" and "Scenes Page Recall Filter manager".
    cSceneSafeManager* GetSceneSafeManager() const { return mSceneSafes.get(); }
    cSceneSafeManager* GetRecallFilterManager() const { return mRecallFilters.get(); }
    cSceneSafeManager* GetFilterPageManager() const { return mFilterPage.get(); }
    // An input intermediate (block 0-7 in creation order) or mix intermediate (block 0-5); null where none
    // exists (the second channel of a linked pair, the right side of a stereo mix, an unused mix).
    cNetObject* GetInputIntermediate(UBYTE block, UBYTE channel) const;
    cNetObject* GetMixIntermediate(UBYTE block, UBYTE mixChannel) const;
    // Where the mix channels' regions begin in the battery-backed memory.
    size_t GetMixSRAMPosition() const { return mMixSRAMPosition; }

private:
    // The EQ blocks' band counts and coefficient scales: channel EQs 4 bands at scale 8, side-chain and
    // talkback filters 2 and 1 bands at scale 2.
    static constexpr UBYTE kChannelEQBands = 4;
    static constexpr UBYTE kFilterBands = 2;
    static constexpr UBYTE kTalkbackFilterBands = 1;
    static constexpr double kChannelEQScale = 8.0;
    static constexpr double kFilterScale = 2.0;

    // The right attenuator of a stereo pair follows the left one's gain and polarity (one-way links, the
    // current values at once); unlink takes the links away.
    static void LinkAttenuators(const char* left, const char* right, bool unlink);

    // Construction (AudioCoreDM.cpp).
    void CreateNamedObjects();
    void CreateNameColourManagers();
    void CreateMixers();
    void CreateTalkbackAndGlobals();
    void CreateFXReturnEQs();
    void CreateLegacyDelays();
    void CreateSceneSafeManagers();
    void WriteDefaultRecallFilter();
    void EnableEngine();

    // Inputs (AudioCoreDMInputs.cpp).
    void CreateInputIntermediates();
    void CreateInputIntermediateSet(UBYTE channel, bool linked);
    void LinkInputAttenuators(UBYTE pair, bool unlink);
    void DeleteInputIntermediates();

    // Mixes (AudioCoreDMMixes.cpp).
    void CreateMixChannels();
    void CreateMixChannel(UBYTE& mixChannel, eNameColours names, const char* typeWord, UBYTE number,
                          const char* sideWord);
    void CreateBus(UBYTE& bus, const char* typeWord, UBYTE number, const char* sideWord, bool unused);
    // A stereo mix: its left and right channels (with their name managers), then, when it has them, its two
    // buses.
    void CreateStereoMix(UBYTE& mixChannel, UBYTE* bus, eChannelStripType type, UBYTE number, eNameColours leftNames,
                         eNameColours rightNames);
    void CreateMixIntermediates();
    void CreateMixIntermediateSet(UBYTE mixChannel, bool stereo);
    void DeleteMixIntermediates();
    // The 20 mix channels and the 30 send source selects.
    void DeleteMixChannels();
    UBYTE FirstChangedMixChannel(const sMixerConfigurationSettings& previous) const;
    void ResetMixChannelsFrom(UBYTE first);
    // The bus a mix channel feeds (the left bus of a stereo mix), or -1 for matrices and unused channels.
    int BusOfMixChannel(UBYTE mixChannel) const;

    // Flags and names (AudioCoreDMSafes.cpp).
    void SetInputFlags(UBYTE channel, const sInputSafeRecord& record, bool sceneSafe);
    void SetMixFlags(UBYTE mixChannel, const sMixSafeRecord& record, bool sceneSafe);
    void SetFXSendFlags(UBYTE fxSend, const sFXSendSafeRecord& record, bool sceneSafe);
    void SetFXReturnFlags(UBYTE half, const sFXReturnSafeRecord& record, bool sceneSafe);
    void SetDCAFlags(UBYTE dca, const sDCASafeRecord& record, bool sceneSafe);
    void SetOtherFlags(const sOtherSafeRecord& record, bool sceneSafe);
    void SetPreampFlag(UBYTE preamp, bool flag, bool sceneSafe);
    void SetSelectFlag(UBYTE bus, UBYTE flag, bool sceneSafe);
    void SetNameFlag(eNameColours manager, UBYTE channel, UBYTE flag, bool sceneSafe);
    // The manager that holds a channel-strip type's number; null for a type without one.
    cNameColourManager* NameColourManagerOf(UBYTE stripType, UBYTE number) const;

    cUSBManager* mUSBManager;
    cBatteryBackedSRAMManager* mSRAM;
    cRivloMasterNodeDriver* mLinkMaster;
    cOruSurfaceMicPreDriver* mSurfaceInputs;
    cMardoIdentification* mIdentification;
    // The engine's own copies, which the mixers, the ganging and the patch bay refer to.
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    cChannelSelectorConfigurationHooks* mChannelSelector = nullptr;

    std::unique_ptr<cOptionCardManager> mOptionCardManager;
    std::unique_ptr<cNameColourManager> mNameColours[NAMES_COUNT];
    std::unique_ptr<cZerodBInput> mZerodBInput;
    std::unique_ptr<cChannelMapperUSBDriver> mChannelMapperDriver;
    std::unique_ptr<cInputChannel> mInputChannels[kInputChannels];
    size_t mMixSRAMPosition = 0;
    std::unique_ptr<cMixChannel> mMixChannels[kMixChannels];
    std::unique_ptr<cMainPAFLGains> mMainPAFLGains;
    std::unique_ptr<cDCALevelsAndMutes> mDCALevelsAndMutes;
    std::unique_ptr<cChannelGangingMaster> mChannelGanging;
    std::unique_ptr<cInputMixerDriver> mInputMixerDriver;
    std::unique_ptr<cMixMixerDriver> mMixMixerDriver;
    std::unique_ptr<cFXSendMixerDriver> mFXSendMixerDrivers[kFXMixers];
    std::unique_ptr<cFXMixerDriver> mFXReturnMixerDrivers[kFXMixers];
    std::unique_ptr<cMonitorManagerDriver> mMonitorManagerDriver;
    std::unique_ptr<cMonitorMixerDriver> mMonitorMixerDriver;
    std::unique_ptr<cMardoMeteringDriver> mMeteringDriver;
    std::unique_ptr<cSignalGeneratorDriver> mSignalGenerator;
    std::unique_ptr<cPEQAttributesNetObject> mInputPEQAttributes;
    std::unique_ptr<cPEQAttributesNetObject> mMixPEQAttributes;
    std::unique_ptr<cNetObject> mInputIntermediates[kInputIntermediates][kInputChannels];
    std::unique_ptr<cNetObject> mMixIntermediates[kMixIntermediates][kMixChannels];
    std::unique_ptr<cDelaySettings> mDelaySettings;
    std::unique_ptr<cPFLDelayDriver> mPFLDelays[2];
    std::unique_ptr<cDirectOutputGlobal> mDirectOutputGlobal;
    std::unique_ptr<cMeteringSourcesGlobal> mMeteringSourcesGlobal;
    std::unique_ptr<cPreAmpOptionManager> mPreAmpOptionManager;
    std::unique_ptr<cFXGlobalTapTempo> mFXTapTempo;
    std::unique_ptr<cFXManagerDriver> mFXDrivers[kFXUnits];
    std::unique_ptr<cFXChannelsTypes> mFXChannelsTypes;
    std::unique_ptr<cSceneSafeManager> mSceneSafes;
    std::unique_ptr<cSceneSafeManager> mRecallFilters;
    std::unique_ptr<cSceneSafeManager> mFilterPage;
    std::unique_ptr<cSendSourceSelectDriver> mSendSourceSelects[kBuses];
    std::unique_ptr<cParametricEQDriver> mFXReturnEQs[kFXReturns][2];
    std::unique_ptr<cParametricEqIntermediate> mFXReturnEQIntermediates[kFXReturns];
    std::unique_ptr<cDigitalAttenuatorDriver> mExternalTalkAttenuator;
    std::unique_ptr<cParametricEQDriver> mTalkbackFilter;
    std::unique_ptr<cParametricEqIntermediate> mTalkbackFilterIntermediate;
    std::unique_ptr<cDigitalAttenuatorDriver> mTalkbackAttenuator;
    std::unique_ptr<cInputLegacyDelay> mInputLegacyDelay;
    std::unique_ptr<cMixLegacyDelay> mMixLegacyDelay;
    std::unique_ptr<cPFLLegacyDelay> mPFLLegacyDelay;
    std::unique_ptr<cAutoMicMixer> mAutoMicMixer;
};
