#pragma once

#include "Common/Audio/Engine/EngineConfigurationSource.h"
#include "Common/Audio/Engine/StoredValue.h"

class cBatteryBackedSRAMManager;
class cEngineContext;

// The engine's mixer configuration and input configuration in battery-backed memory, in the regions the
// engine's identification object keeps them: the first of the engine's memory, taken in this order: the
// validity word 0x62D3, the mixer configuration (9 bytes, memory order), the input configuration (24 bytes,
// one per input pair, non-zero = stereo-linked), the validity word 0x122D. When a word does not match, the
// defaults are written: mixer configuration 0, 1, 8, 0, 6, 3, 1 (L R), 1, 0 in memory order, and inputs 45
// to 48 as two stereo pairs.
//
// The engine root keeps one in the identification object's place until that object exists; it is the
// source of the configuration of the installed engine context while it lives. A new configuration is
// stored as it is given (the identification object checks it), and the device manager is then told by
// whoever changed it.
class cEngineConfigurationStore : public cEngineConfigurationSource
{
public:
    static constexpr UWORD kFirstValidityValue = 0x62D3;
    static constexpr UWORD kSecondValidityValue = 0x122D;
    static constexpr int kInputPairs = sInputConfigurationSettings::kNumberOfPairs;

    explicit cEngineConfigurationStore(cBatteryBackedSRAMManager* sram);
    ~cEngineConfigurationStore() override;

    cEngineConfigurationStore(const cEngineConfigurationStore&) = delete;
    cEngineConfigurationStore& operator=(const cEngineConfigurationStore&) = delete;

    sMixerConfigurationSettings GetMixerConfiguration() const override;
    sInputConfigurationSettings GetInputConfiguration() const override;
    void SetMixerConfiguration(const sMixerConfigurationSettings& configuration);
    void SetInputConfiguration(const sInputConfigurationSettings& configuration);

private:
    void WriteDefaults();

    cEngineContext* mContext;
    cRegionSource mRegions;
    cValidityWords mValidity{kFirstValidityValue, kSecondValidityValue};
    tStored<sMixerConfigurationSettings> mMixerConfiguration;
    tStoredArray<UBYTE> mInputConfiguration;
};
