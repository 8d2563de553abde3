#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"

#include <memory>
#include <string>
#include <vector>

class cBankSwitcher;
class cBatteryBackedSRAMManager;
class cOruDisplayADriver;
class cOruSurfaceHardwareDiscoveryBase;
class cSurfaceChannels;

// Owns the surface's strip factory and its three bank switchers (left, middle, right; the middle one without
// positions on the compact console), builds the strips for the mixer configuration and keeps the banks
// connected to them when the mixer or input configuration changes. Dispatch thread only.
class cBankSwitcherManager
{
public:
    cBankSwitcherManager(const cOruSurfaceHardwareDiscoveryBase* discovery,
                         const std::vector<cOruDisplayADriver*>& displays, cBatteryBackedSRAMManager* sram,
                         const std::string& unitPrefix, const sMixerConfigurationSettings& mixer,
                         const sInputConfigurationSettings& inputs);
    virtual ~cBankSwitcherManager();

    cBankSwitcherManager(const cBankSwitcherManager&) = delete;
    cBankSwitcherManager& operator=(const cBankSwitcherManager&) = delete;

    // Builds the strips and initialises every bank in bank order.
    void Start();
    // Every strip is made again for the new configuration and every bank reconnected.
    void NewMixerConfiguration(const sMixerConfigurationSettings& mixer);
    void NewInputConfiguration(const sInputConfigurationSettings& previous, const sInputConfigurationSettings& now);

    cSurfaceChannels* GetStripFactory() const { return mFactory.get(); }
    cBankSwitcher* GetBankSwitcher(int bank) const;

private:
    std::unique_ptr<cSurfaceChannels> mFactory;
    std::vector<std::unique_ptr<cBankSwitcher>> mBanks;
    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInputs;
};
