/*
 * Keeps the mixer and input configuration in battery-backed memory and serves them to the engine
 * context. Construction claims the regions, checks the validity words around them and writes
 * defaults if they do not match; only then does the store register as the context's source.
 * Getters and setters work directly on the stored values.
 */
#include "Common/Audio/Core/EngineConfigurationStore.h"

#include "Common/Audio/Engine/EngineContext.h"

#include <cstring>

namespace
{
// The identification object's name: the regions are its own.
const char kOwner[] = "Mardo Box Identification";

// Defaults in memory order: no mono groups, 1 stereo group, 8 mono FX sends, no stereo FX sends, 6 mono
// auxes, 3 stereo auxes, main mix L R, 1 stereo matrix, no mono matrices.
const UBYTE kDefaultMixerConfiguration[] = {0, 1, 8, 0, 6, 3, MAIN_MIX_LR, 1, 0};
// The pairs of inputs 45 and 46, and 47 and 48.
const int kDefaultLinkedPairs[] = {22, 23};
} // namespace

// WriteDefaults copies sizeof the structure out of this array, so a larger structure would read
// past its end.
static_assert(sizeof(sMixerConfigurationSettings) == sizeof kDefaultMixerConfiguration,
              "the mixer configuration is kept as its nine bytes");

cEngineConfigurationStore::cEngineConfigurationStore(cBatteryBackedSRAMManager* sram)
    : mContext(cEngineContext::Installed())
    , mRegions(sram, kOwner)
{
    // The order of these calls is the memory layout; changing it would make existing contents
    // unreadable. Both words must be taken before IsValid compares them.
    mValidity.TakeFirst(mRegions);
    mMixerConfiguration.Take(mRegions);
    mInputConfiguration.Take(mRegions, kInputPairs);
    mValidity.TakeSecond(mRegions);
    if (!mValidity.IsValid())
    {
        WriteDefaults();
    }
    if (mContext)
    {
        mContext->SetInputConfigurationSource(this);
    }
}

cEngineConfigurationStore::~cEngineConfigurationStore()
{
    // Withdraws only itself, so a source installed later stays in place.
    if (mContext && mContext->GetInputConfigurationSource() == this)
    {
        mContext->SetInputConfigurationSource(nullptr);
    }
}

void cEngineConfigurationStore::WriteDefaults()
{
    sMixerConfigurationSettings defaults;
    std::memcpy(&defaults, kDefaultMixerConfiguration, sizeof defaults);
    mMixerConfiguration = defaults;
    for (int pair = 0; pair < kInputPairs; ++pair)
    {
        // All pairs are cleared first, as the memory may hold anything. Pair 22 is then inputs 45
        // and 46 (2 x 22 + 1 and the next).
        mInputConfiguration.Set(static_cast<size_t>(pair), 0);
    }
    for (int pair : kDefaultLinkedPairs)
    {
        mInputConfiguration.Set(static_cast<size_t>(pair), 1);
    }
    // Written last: if the defaults are cut short, the words still do not match and the next start
    // writes them again.
    mValidity.Write();
}

sMixerConfigurationSettings cEngineConfigurationStore::GetMixerConfiguration() const
{
    return mMixerConfiguration.Get();
}

sInputConfigurationSettings cEngineConfigurationStore::GetInputConfiguration() const
{
    sInputConfigurationSettings configuration;
    for (int pair = 0; pair < kInputPairs; ++pair)
    {
        configuration.mStereoLinked[pair] = mInputConfiguration.Get(static_cast<size_t>(pair)) != 0;
    }
    return configuration;
}

void cEngineConfigurationStore::SetMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    mMixerConfiguration = configuration;
}

void cEngineConfigurationStore::SetInputConfiguration(const sInputConfigurationSettings& configuration)
{
    for (int pair = 0; pair < kInputPairs; ++pair)
    {
        mInputConfiguration.Set(static_cast<size_t>(pair), configuration.mStereoLinked[pair] ? 1 : 0);
    }
}
