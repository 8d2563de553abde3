#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"

#include <functional>
#include <memory>
#include <vector>

class cBankSwitcherManager;
class cBatteryBackedSRAMManager;
class cLEDBrightnessUSBManager;
class cMotorFaderUSBDriver;
class cOruDisplayADriver;
class cOruSurfaceHardwareDiscoveryBase;
class cRotaryUSBDriver;
class cStageBoxDiscoveryObjectBase;
class cTR4400ChannelMapperDiscovery;
class cOruSurfaceIdentification;
class cNameColourManager;
class cSurfaceCopyPasteReset;
class cSurfaceMixAssignmentStrips;
class cPreAmpOptionDiscovery;
class cProcessingSurfaceVisibilityActuator;
class cChannelSelectorLite;
class cSwitchLEDUSBDriver;
class cTalkbackSettings;
class cSceneSelectNetObject;
class cSurfaceSoftControlManager;
class cOruSurfaceUserIdentification;
class cUSBManager;

// The root of the control surface. Stage 1 (construction): opens the motor-fader and processing boards' nodes,
// maps "Surface SRAM", learns the console model and creates every board driver; the status tells how it went
// (0 ok, 2 the motor-fader board failed, 3 the processing board failed; nothing more is built then). Stage 2
// (the first status enquiry of the network side completed): the strips and bank switchers for the unit's
// mixer and input configuration. The application services both boards from its action tick (ServiceUSB).
//
// Stage 1 runs on the GUI thread before the dispatch thread handles surface messages; stage 2 and the
// configuration handlers on the dispatch thread; ServiceUSB on the action-tick thread.
class cOruSurface
{
public:
    static constexpr unsigned kSurfaceMemorySize = 0x40000;
    static constexpr int kStatusMotorFailed = 2;
    static constexpr int kStatusProcessingFailed = 3;

    // Makes the console-model discovery on the processing board's node (or, given none, the compact model).
    using tDiscoveryMaker = std::function<std::unique_ptr<cOruSurfaceHardwareDiscoveryBase>(cUSBManager*)>;

    explicit cOruSurface(const tDiscoveryMaker& makeDiscovery);
    virtual ~cOruSurface();

    cOruSurface(const cOruSurface&) = delete;
    cOruSurface& operator=(const cOruSurface&) = delete;

    int GetStatus() const { return mStatus; }
    void ServiceUSB();
    // Stage 2, with the unit's discovery object (its configurations and unit path); nothing unless the status
    // is 0, and only once.
    void InitialEnquiryComplete(const cStageBoxDiscoveryObjectBase* unit);
    void NewMixerConfiguration(const cStageBoxDiscoveryObjectBase* unit);
    void NewInputConfiguration(const cStageBoxDiscoveryObjectBase* unit);
    // The same with the configurations and the unit path given.
    void InitialEnquiryComplete(const sMixerConfigurationSettings& mixer, const sInputConfigurationSettings& inputs,
                                const char* unitPrefix,
                                const cStageBoxDiscoveryObjectBase* unit = nullptr);
    void NewMixerConfiguration(const sMixerConfigurationSettings& mixer);
    void NewInputConfiguration(const sInputConfigurationSettings& inputs);
    void SetSurfaceLocked(bool locked);
    // The scene-safe (or recall-filter) flags of the strip assignments: bytes 4, 5 and 6 of the "other" flags
    // go to the left, middle and right bank; nothing before stage 2.
    void SetStripAssignsSceneSafe(const UBYTE* flags);
    void SetStripAssignsRecallFilter(const UBYTE* flags);
    // Entry n's two flag bytes for a MIDI strip: the second is the flag of its name and colour.
    void SetMIDIStripSceneSafe(UBYTE n, const UBYTE* flags);
    void SetMIDIStripRecallFilter(UBYTE n, const UBYTE* flags);
    cNameColourManager* GetMIDIStripNames() const { return mMIDIStripNames.get(); }
    cOruSurfaceIdentification* GetIdentification() const { return mIdentification.get(); }
    static constexpr UBYTE kMIDIStrips = 32;
    // The logged-in user changed: what the strips show depends on the user's permissions.
    void UserChanged();
    int GetUserChangeCount() const { return mUserChanges; }
    // The link requests stage 2 queued.
    ULONG GetStageTwoLinks() const { return mStageTwoLinks; }
    // Whether the logged-in user holds the permission; nobody before stage 2.
    bool CurrentUserHasPermission(UBYTE permission) const;
    cOruSurfaceUserIdentification* GetUserIdentification() const { return mUserIdentification.get(); }

    const cOruSurfaceHardwareDiscoveryBase* GetHardwareDiscovery() const { return mDiscovery.get(); }
    const char* GetProcessingBoardVersion() const;
    const char* GetMotorBoardVersion() const;
    cBankSwitcherManager* GetBankSwitcherManager() const { return mBankSwitcherManager.get(); }
    cTR4400ChannelMapperDiscovery* GetChannelMapper() const { return mChannelMapper.get(); }
    cChannelSelectorLite* GetChannelSelector() const { return mChannelSelector.get(); }
    cSurfaceCopyPasteReset* GetCopyPasteReset() const { return mCopyPasteReset.get(); }
    cPreAmpOptionDiscovery* GetPreAmpOptions() const { return mPreAmpOptions.get(); }
    // An input's pre-amp option changed: the channel selector refreshes when it shows that input.
    void PreAmpOptionChanged(UBYTE input);
    cSurfaceSoftControlManager* GetSoftControlManager() const { return mSoftControls.get(); }
    // The scene-safe and recall-filter flags of user key n; nothing before stage 2.
    void SetUserKeySceneSafe(UBYTE key, UBYTE flag);
    void SetUserKeyRecallFilter(UBYTE key, UBYTE flag);
    cMotorFaderUSBDriver* GetMotorFaderDriver() const { return mMotorFaders.get(); }
    cSwitchLEDUSBDriver* GetSwitchLEDDriver() const { return mSwitchLEDs.get(); }
    cRotaryUSBDriver* GetRotaryDriver() const { return mRotaries.get(); }
    const std::vector<cOruDisplayADriver*>& GetDisplays() const { return mDisplayPointers; }
    // "Surface SRAM"; null when the motor-fader board failed.
    cBatteryBackedSRAMManager* GetMemory() const { return mMemory.get(); }

private:
    std::unique_ptr<cOruSurfaceHardwareDiscoveryBase> mDiscovery;
    std::unique_ptr<cOruSurfaceIdentification> mIdentification;
    int mStatus = 0;
    std::unique_ptr<cUSBManager> mProcessingNode;
    std::unique_ptr<cUSBManager> mMotorNode;
    std::unique_ptr<cSwitchLEDUSBDriver> mSwitchLEDs;
    std::unique_ptr<cRotaryUSBDriver> mRotaries;
    std::unique_ptr<cMotorFaderUSBDriver> mMotorFaders;
    std::vector<std::unique_ptr<cOruDisplayADriver>> mDisplays;
    std::vector<cOruDisplayADriver*> mDisplayPointers;
    std::unique_ptr<cBatteryBackedSRAMManager> mMemory;
    std::unique_ptr<cBankSwitcherManager> mBankSwitcherManager;
    std::unique_ptr<cTR4400ChannelMapperDiscovery> mChannelMapper;
    std::unique_ptr<cPreAmpOptionDiscovery> mPreAmpOptions;
    std::unique_ptr<cProcessingSurfaceVisibilityActuator> mSelectorActuator;
    std::unique_ptr<cChannelSelectorLite> mChannelSelector;
    std::unique_ptr<cSurfaceMixAssignmentStrips> mMixAssignmentStrips;
    std::unique_ptr<cSurfaceCopyPasteReset> mCopyPasteReset;
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    std::unique_ptr<cLEDBrightnessUSBManager> mBrightness;
    std::unique_ptr<cNameColourManager> mMIDIStripNames;
    std::unique_ptr<cTalkbackSettings> mTalkback;
    std::unique_ptr<cSceneSelectNetObject> mSceneSelect;
    std::unique_ptr<cSurfaceSoftControlManager> mSoftControls;
    std::unique_ptr<cOruSurfaceUserIdentification> mUserIdentification;
    int mUserChanges = 0;
    ULONG mStageTwoLinks = 0;
};
