#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Engine/StoredValue.h"
#include "Common/Audio/Engine/InputConfigurationSource.h"
#include "Common/Shared/Discovery/MardoBoxIdentificationBase.h"
#include "Common/Shared/MixerConfigurationSettings.h"

class cBatteryBackedSRAMManager;
class cSeekObject;
class IcDiscoveryApplication;

// What the engine's identification object tells the engine core (the device manager) after a change, with
// the configuration that was in force before it.
class IcIdentificationEngineCore
{
public:
    virtual ~IcIdentificationEngineCore() = default;
    virtual void MixerConfigurationChanged(const sMixerConfigurationSettings& previous) = 0;
    virtual void InputConfigurationChanged(const UBYTE previous[kInputConfigurationSize]) = 0;
};

// "Mardo Box Identification", the identification object of this console's mix engine. Besides the unit
// name it owns the engine's mixer configuration and input configuration (one byte per pair of inputs,
// non-zero = stereo-linked) in battery-backed memory, accepts new ones from any unit (258, 259) and tells
// the engine core and every listener about a change. It registers itself as the input-configuration source
// of the engine context installed when it is built, for as long as it exists.
//
// Battery-backed layout (the first regions of "Audio Core SRAM": the engine root creates this object right
// after its memory manager): validity word 0x62D3, the mixer configuration (9 bytes, memory order), the
// input configuration (24 bytes), validity word 0x122D. When a word does not match, the defaults are
// written.
//
// Parameters (0x1000 + n, sMardoIdentificationParameters) after those of the base, in one table with them: 3 the
// mixer configuration in message form and a flag byte, 4 the input configuration, 5 engine ready (1 once the
// engine core exists), all told only; 6 and 7 unused.
class cMardoIdentification : public cMardoBoxIdentificationBase,
                             public cInputConfigurationSource,
                             public sMardoIdentificationParameters
{
public:
    static constexpr UWORD kNumberOfParameters = sMardoIdentificationParameters::kNumberOfParameters;
    static constexpr UWORD kFirstValidityValue = 0x62D3;
    static constexpr UWORD kSecondValidityValue = 0x122D;

    cMardoIdentification(IcDiscoveryApplication* application, cBatteryBackedSRAMManager* sram,
                         IcIdentificationOwner* owner);
    ~cMardoIdentification() override;

    // 258 and 259 first (each refused and logged when shorter than its form), then the base.
    void EntrypointMessage(cKivNetMessage* message) override;

    // The engine root hands over the engine core once it exists; parameter 5 then becomes 1.
    void SetEngineCore(IcIdentificationEngineCore* engineCore);
    // From then on a mixer-configuration change clears the scene manager's cache of found objects.
    void SetSceneManager(cSeekObject* sceneManager);
    // False when the settings equal the stored ones, or (logged "Not a valid mixer configuration") are
    // not valid; otherwise stores them, writes the event-log line and returns true.
    bool SetMixerConfiguration(const sMixerConfigurationSettings& settings);

    sMixerConfigurationSettings GetMixerConfiguration() const { return mMixerConfiguration.Get(); }
    UBYTE GetInputConfigurationByte(int pair) const;
    sInputConfigurationSettings GetInputConfiguration() const override;
    bool HasEngineCore() const { return mEngineCore != nullptr; }

protected:
    QByteArray GetBoxType() const override;
    UBYTE GetStatus() const override;

private:
    using tRow = sParameterRow<cMardoIdentification>;
    static const tRow kParameterRows[];
    static const cParameterTable<cMardoIdentification> kParameters;

    // The mixer configuration in message form and the flag byte (the data and length of the message).
    void WriteMixerConfiguration(cKivNetMessage& message, UBYTE flag) const;
    void WriteInputConfiguration(cKivNetMessage& message) const;
    void ReceiveMixerConfiguration(const cKivNetMessage* message);
    void ReceiveInputConfiguration(const cKivNetMessage* message);
    void WriteDefaults();
    void InformMixerConfiguration(UBYTE flag);

    IcDiscoveryApplication* mApplication;
    IcIdentificationEngineCore* mEngineCore = nullptr;
    cSeekObject* mSceneManager = nullptr;
    cRegionSource mRegions;
    cValidityWords mValidity{kFirstValidityValue, kSecondValidityValue};
    tStored<sMixerConfigurationSettings> mMixerConfiguration;
    tStoredArray<UBYTE> mInputConfiguration;
};
