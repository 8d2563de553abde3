#pragma once

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/ProcessingBlock.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/ParameterTable.h"

// "Delay Settings": the display units of each delay class, the temperature used to show delays as
// distances, and one mute-while-changing flag per class (linked to every delay of the class).
//
// Parameters: 0 input units, 1 input mute while changing, 2 mix units, 3 mix mute while changing, 4 PAFL
// units, 5 PAFL mute while changing, 6 temperature (degrees C = (value - 0x8000) / 256). Status: version 1,
// 9 bytes. It has no recall block: a recall sets every parameter.
class cDelaySettings : public cProcessingBlock, public sDelaySettingsParameters
{
public:
    static constexpr UWORD kFirstValidityWord = 0xD66A;
    static constexpr UWORD kSecondValidityWord = 0x76FE;
    static constexpr UWORD kNumberOfParameters = 7;
    static constexpr UWORD kDefaultTemperature = 0x9400; // 20 degrees C

    explicit cDelaySettings(cBatteryBackedSRAMManager* sram);
    ~cDelaySettings() override;

    void LoadDefaults() override;
    bool IsRecallBlocked() const override { return false; }

    UBYTE GetUnits(int delayClass) const;
    bool GetMuteWhileChanging(int delayClass) const;
    UWORD GetTemperature() const { return mTemperature; }

protected:
    void SetStatus(const cKivNetMessage* message) override;
    UWORD WriteStatus(cKivNetMessage* message) override;

private:
    using tRow = sParameterRow<cDelaySettings>;
    static const tRow kParameterRows[];
    static const cParameterTable<cDelaySettings> kParameters;

    // Per class (input, mix, PAFL): units (4-byte region) and the flag.
    tStored<ULONG> mUnits[3];
    tStored<UBYTE> mMuteWhileChanging[3];
    tStored<UWORD> mTemperature;
};

// The older form of delay status, in which one object held the delays of a whole class: a legacy object
// turns it into parameter messages for "Delay Settings" and the per-channel delays' recall parameters, so a
// legacy recall still respects the scene safes and recall filters.
//
// Parameters: 0 units, 1 temperature, 2 mute-while-changing flag, 3 bypass for all channels, 4 + j the
// delay of channel j. Only methods 10 and 14 (the legacy status) are handled.
class cLegacyDelay : public cProcessingNetObject, public sLegacyDelayParameters
{
public:
    ~cLegacyDelay() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    virtual void MakeLinks() {}
    virtual void SetInputConfiguration(const sInputConfigurationSettings& configuration) { (void)configuration; }
    virtual void SetMixerConfiguration(const sMixerConfigurationSettings& configuration) { (void)configuration; }

    UBYTE GetNumberOfChannels() const { return mNumberOfChannels; }

protected:
    // settingsParameters: the "Delay Settings" parameters that units, temperature and flag go to.
    cLegacyDelay(const char* name, UBYTE numberOfChannels, const UWORD settingsParameters[3]);

    // Links this object's delay of channel j and its bypass to a delay object's recall parameters.
    void LinkChannel(UBYTE channel, const char* delayName);

private:
    // What it tells; it answers nothing.
    using tRow = sParameterRow<cLegacyDelay>;
    static const tRow kParameterRows[];
    static const cParameterTable<cLegacyDelay> kParameters;

    void SetStatus(const cKivNetMessage* message);

    UBYTE mNumberOfChannels;
};

class cInputLegacyDelay : public cLegacyDelay
{
public:
    explicit cInputLegacyDelay(const sInputConfigurationSettings& configuration);
    void MakeLinks() override;
    void SetInputConfiguration(const sInputConfigurationSettings& configuration) override;

private:
    sInputConfigurationSettings mConfiguration;
};

class cMixLegacyDelay : public cLegacyDelay
{
public:
    explicit cMixLegacyDelay(const sMixerConfigurationSettings& configuration);
    void MakeLinks() override;
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration) override;

private:
    sMixerConfigurationSettings mConfiguration;
};

class cPFLLegacyDelay : public cLegacyDelay
{
public:
    cPFLLegacyDelay();
    void MakeLinks() override;
};
