#include "Common/Surface/BankSwitcherManager.h"

#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/SurfaceChannels.h"

cBankSwitcherManager::cBankSwitcherManager(const cOruSurfaceHardwareDiscoveryBase* discovery,
                                           const std::vector<cOruDisplayADriver*>& displays,
                                           cBatteryBackedSRAMManager* sram, const std::string& unitPrefix,
                                           const sMixerConfigurationSettings& mixer,
                                           const sInputConfigurationSettings& inputs)
    : mFactory(std::make_unique<cSurfaceChannels>(this, unitPrefix))
    , mMixer(mixer)
    , mInputs(inputs)
{
    for (const eBank bank : {BANK_LEFT, BANK_MIDDLE, BANK_RIGHT})
    {
        mBanks.push_back(std::make_unique<cBankSwitcher>(
            discovery->GetBankSwitcherName(bank), bank, displays, sram, discovery->GetNumberOfStripsForBank(bank),
            discovery->GetStripOffsetForBank(bank), mFactory.get()));
    }
}

cBankSwitcherManager::~cBankSwitcherManager()
{
    mBanks.clear();
    mFactory.reset();
}

cBankSwitcher* cBankSwitcherManager::GetBankSwitcher(int bank) const
{
    return bank >= 0 && bank < static_cast<int>(mBanks.size()) ? mBanks[static_cast<size_t>(bank)].get() : nullptr;
}

void cBankSwitcherManager::Start()
{
    mFactory->CreateChannels(mMixer, mInputs);
    for (auto& bank : mBanks)
    {
        bank->Initialise(mInputs);
    }
}

void cBankSwitcherManager::NewMixerConfiguration(const sMixerConfigurationSettings& mixer)
{
    mMixer = mixer;
    for (auto& bank : mBanks)
    {
        bank->ForgetStrips();
    }
    mFactory->DeleteChannels();
    mFactory->CreateChannels(mMixer, mInputs);
    for (auto& bank : mBanks)
    {
        bank->Resolve(mInputs);
    }
}

void cBankSwitcherManager::NewInputConfiguration(const sInputConfigurationSettings& previous,
                                                 const sInputConfigurationSettings& now)
{
    mInputs = now;
    for (auto& bank : mBanks)
    {
        bank->ForgetStrips();
    }
    mFactory->NewInputConfiguration(previous, now);
    for (auto& bank : mBanks)
    {
        bank->Resolve(mInputs);
    }
}
