#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/Discovery/DiscoveryObjectBase.h"
#include "Common/Shared/MixerConfigurationSettings.h"

// The discovery object of a unit with a mix engine ("Mardo Box Identification"): once the engine is
// identified and ready it mirrors the engine's input and mixer configuration, the talkback and
// signal-generator assignment flags of its "Channel Mapper" and the MIDI channel of its "MIDI Manager", as
// its own parameters. The first mixer configuration completes the discovery; later ones, and later input
// configurations, call the change hooks.
//
// Own parameters (45, sStageBoxDiscoveryParameters after those of every discovery object): 0x1000 MIDI channel,
// 0x1001 unit name, 0x1002 mixer configuration (message form and flag byte), 0x1003 input configuration (24 bytes),
// 0x1004 engine ready, 0x1005 + i talkback assignment flag i, 0x1019 + i signal-generator assignment flag i
// (i = 0 to 19); one table takes them all.
class cStageBoxDiscoveryObjectBase : public cDiscoveryObjectBase, public sStageBoxDiscoveryParameters
{
public:
    // The count of its table.
    static constexpr UWORD kNumberOfParameters = 45;
    static constexpr int kNumberOfAssignmentFlags = kAssignmentFlags;

    // The parameters of the unit's objects that the unit-settings links start from.
    static constexpr const char* kChannelMapperName = "Channel Mapper";
    static constexpr const char* kMIDIManagerName = "MIDI Manager";
    static constexpr UWORD kChannelMapperTalkbackFlag = sChannelMapperParameters::kTalkbackAssign;
    static constexpr UWORD kChannelMapperSignalGeneratorFlag = sChannelMapperParameters::kSignalGeneratorAssign;
    static constexpr UWORD kMIDIManagerChannel = sStageBoxMIDIManagerParameters::kStoredChannel;

    cStageBoxDiscoveryObjectBase(const char* name, const char* unitPath, bool tick, bool start);
    ~cStageBoxDiscoveryObjectBase() override;

    // Store flag index (0 to 19) and send it, one byte, to the listeners of its parameter (the unit's
    // channel mapper).
    void SetTalkbackFlag(int index, bool on);
    void SetSignalGeneratorFlag(int index, bool on);
    // Asks the identification object to take a mixer configuration (method 258, flag byte 0). The stored
    // copy changes when the identification object informs back.
    void SendMixerConfiguration(const sMixerConfigurationSettings& settings);
    // Asks the identification object to take an input configuration (method 259), unless it is the one
    // stored.
    void SendInputConfiguration(const UBYTE configuration[kInputConfigurationSize]);

    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    const UBYTE* GetInputConfiguration() const { return mInputConfiguration; }
    sInputConfigurationSettings GetInputConfigurationSettings() const;
    bool GetTalkbackFlag(int index) const;
    bool GetSignalGeneratorFlag(int index) const;
    bool GetConfigurationFlag() const { return mConfigurationFlag; }
    bool IsFirstConfiguration() const { return mFirstConfiguration; }

protected:
    // The hooks of the unit's discovery object.
    virtual void MixerConfigurationChanged() = 0;
    virtual void InputConfigurationChanged() = 0;
    virtual void DiscoveryComplete() = 0;

    // Also drops the blanks that pad the name.
    void StoreUnitName(const cKivNetMessage* message) override;
    // A non-zero status completes the discovery at once; status 0 links to the engine-ready parameter.
    void StoreStatusAndFinish(const cKivNetMessage* message) override;

private:
    using tRow = sParameterRow<cStageBoxDiscoveryObjectBase>;
    static const tRow kParameterRows[];
    static const cParameterTable<cStageBoxDiscoveryObjectBase> kParameters;

    // A configuration message as long as its form: stored, then the first mixer configuration completes the
    // discovery and later ones call the change hooks.
    void StoreMixerConfiguration(const cKivNetMessage& message);
    void StoreInputConfiguration(const cKivNetMessage& message);
    void MakeUnitSettingsLinks();
    void SendFlag(bool* flags, UWORD firstParameter, int index, bool on);

    bool mTalkbackFlags[kNumberOfAssignmentFlags] = {};
    bool mSignalGeneratorFlags[kNumberOfAssignmentFlags] = {};
    bool mFirstConfiguration = true;
    bool mConfigurationFlag = false;
    sMixerConfigurationSettings mMixerConfiguration;
    UBYTE mInputConfiguration[kInputConfigurationSize] = {};
    // The unit-settings links are queued once, whatever the engine-ready parameter does afterwards.
    bool mUnitSettingsLinked = false;
};
