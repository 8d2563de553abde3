#include "Common/Audio/IO/MardoIdentification.h"

#include "Common/Audio/Engine/EngineContext.h"
#include "Common/Shared/Discovery/DiscoveryApplication.h"
#include "Common/Shared/ProductVersion.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SeekObject.h"

#include <cstring>

namespace
{
// Defaults in memory order: no mono groups, 1 stereo group, 8 mono FX sends, no stereo FX sends, 6 mono
// auxes, 3 stereo auxes, main mix LR, 1 stereo matrix, no mono matrices.
const UBYTE kDefaultMixerConfiguration[] = {0, 1, 8, 0, 6, 3, MAIN_MIX_LR, 1, 0};
// Inputs 45 to 48 form two stereo pairs.
const UBYTE kDefaultLinkedPairs[] = {22, 23};
} // namespace

static_assert(sizeof(sMixerConfigurationSettings) == sizeof kDefaultMixerConfiguration,
              "the mixer configuration is kept as its nine bytes");

cMardoIdentification::cMardoIdentification(IcDiscoveryApplication* application, cBatteryBackedSRAMManager* sram,
                                           IcIdentificationOwner* owner)
    : cMardoBoxIdentificationBase(kMardoBoxIdentificationName, kNumberOfParameters, owner)
    , mApplication(application)
    , mRegions(sram, kMardoBoxIdentificationName)
{
    mValidity.TakeFirst(mRegions);
    mMixerConfiguration.Take(mRegions);
    mInputConfiguration.Take(mRegions, kInputConfigurationSize);
    mValidity.TakeSecond(mRegions);
    if (!mValidity.IsValid())
    {
        WriteDefaults();
    }
    if (cEngineContext* context = cEngineContext::Installed())
    {
        context->SetInputConfigurationSource(this);
    }
}

cMardoIdentification::~cMardoIdentification()
{
    cEngineContext* context = cEngineContext::Installed();
    if (context && context->GetInputConfigurationSource() == this)
    {
        context->SetInputConfigurationSource(nullptr);
    }
    Unregister();
}

void cMardoIdentification::WriteDefaults()
{
    sMixerConfigurationSettings defaults;
    memcpy(&defaults, kDefaultMixerConfiguration, sizeof defaults);
    mMixerConfiguration = defaults;
    for (int pair = 0; pair < kInputConfigurationSize; ++pair)
    {
        mInputConfiguration.Set(static_cast<size_t>(pair), 0);
    }
    for (UBYTE pair : kDefaultLinkedPairs)
    {
        mInputConfiguration.Set(pair, 1);
    }
    mValidity.Write();
}

QByteArray cMardoIdentification::GetBoxType() const
{
    return QByteArray(kStageboxTypeString) + ' ' + kProductVersionText;
}

UBYTE cMardoIdentification::GetStatus() const
{
    return mApplication ? static_cast<UBYTE>(mApplication->GetStatus()) : 0;
}

UBYTE cMardoIdentification::GetInputConfigurationByte(int pair) const
{
    return pair >= 0 && pair < kInputConfigurationSize ? mInputConfiguration.Get(static_cast<size_t>(pair)) : 0;
}

sInputConfigurationSettings cMardoIdentification::GetInputConfiguration() const
{
    sInputConfigurationSettings settings;
    for (int pair = 0; pair < sInputConfigurationSettings::kNumberOfPairs; ++pair)
    {
        settings.mStereoLinked[pair] = GetInputConfigurationByte(pair) != 0;
    }
    return settings;
}

void cMardoIdentification::SetEngineCore(IcIdentificationEngineCore* engineCore)
{
    mEngineCore = engineCore;
    InformOwnUBYTE(IDENTIFICATION_ENGINE_READY, 1);
}

void cMardoIdentification::SetSceneManager(cSeekObject* sceneManager)
{
    mSceneManager = sceneManager;
}

bool cMardoIdentification::SetMixerConfiguration(const sMixerConfigurationSettings& settings)
{
    if (settings == mMixerConfiguration.Get())
    {
        return false;
    }
    if (!settings.IsValid())
    {
        LOG_ERROR("Not a valid mixer configuration");
        return false;
    }
    mMixerConfiguration = settings;
    LOG_EVENT("New Mixer Configuration: MG = %d, SG = %d, MFx = %d, SFx = %d, MA = %d, SA = %d, MC = %d, MM = %d, "
              "SM = %d",
              settings.mMonoGroups, settings.mStereoGroups, settings.mMonoFXSends, settings.mStereoFXSends,
              settings.mMonoAuxes, settings.mStereoAuxes, settings.mMainMixMode, settings.mMonoMatrices,
              settings.mStereoMatrices);
    return true;
}

void cMardoIdentification::EntrypointMessage(cKivNetMessage* message)
{
    switch (message->mMethod)
    {
    case M_SET_MIXER_CONFIGURATION:
        ReceiveMixerConfiguration(message);
        break;
    case M_SET_INPUT_CONFIGURATION:
        ReceiveInputConfiguration(message);
        break;
    default:
        cMardoBoxIdentificationBase::EntrypointMessage(message);
        break;
    }
}

void cMardoIdentification::ReceiveMixerConfiguration(const cKivNetMessage* message)
{
    // Any unit may send it: a short one is refused (and logged) before anything is read.
    if (!RequireLength(message, kMixerConfigurationMessageSize))
    {
        return;
    }
    const sMixerConfigurationSettings previous = mMixerConfiguration.Get();
    sMixerConfigurationSettings settings = previous;
    settings.ReadFromMessage(message);
    if (!SetMixerConfiguration(settings))
    {
        return;
    }
    InformMixerConfiguration(message->GetUBYTE(sMixerConfigurationSettings::kMessageSize) != 0 ? 1 : 0);
    if (mEngineCore)
    {
        mEngineCore->MixerConfigurationChanged(previous);
    }
    if (mSceneManager)
    {
        // Object handles may change with the configuration.
        mSceneManager->ClearSeekCache();
    }
}

void cMardoIdentification::ReceiveInputConfiguration(const cKivNetMessage* message)
{
    if (!RequireLength(message, kInputConfigurationSize))
    {
        return;
    }
    UBYTE previous[kInputConfigurationSize];
    for (int pair = 0; pair < kInputConfigurationSize; ++pair)
    {
        previous[pair] = GetInputConfigurationByte(pair);
        mInputConfiguration.Set(static_cast<size_t>(pair), message->GetUBYTE(pair));
    }
    InformInputConfiguration();
    if (mEngineCore)
    {
        mEngineCore->InputConfigurationChanged(previous);
    }
}

void cMardoIdentification::InformMixerConfiguration(UBYTE flag)
{
    cKivNetMessage& change = StartOwnChange(IDENTIFICATION_MIXER_CONFIGURATION, kMixerConfigurationMessageSize);
    mMixerConfiguration.Get().WriteToMessage(&change, 0);
    change.SetUBYTE(flag, sMixerConfigurationSettings::kMessageSize);
    InformListeners(&change);
}

void cMardoIdentification::InformInputConfiguration()
{
    cKivNetMessage& change = StartOwnChange(IDENTIFICATION_INPUT_CONFIGURATION, kInputConfigurationSize);
    for (int pair = 0; pair < kInputConfigurationSize; ++pair)
    {
        change.SetUBYTE(GetInputConfigurationByte(pair), pair);
    }
    InformListeners(&change);
}

void cMardoIdentification::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter)
{
    switch (parameter)
    {
    case IDENTIFICATION_MIXER_CONFIGURATION:
    {
        UBYTE data[kMixerConfigurationMessageSize] = {};
        mMixerConfiguration.Get().WriteToBytes(data);
        SendBytes(connectionId, handle, method, data, kMixerConfigurationMessageSize);
        break;
    }
    case IDENTIFICATION_INPUT_CONFIGURATION:
    {
        UBYTE data[kInputConfigurationSize];
        for (int pair = 0; pair < kInputConfigurationSize; ++pair)
        {
            data[pair] = GetInputConfigurationByte(pair);
        }
        SendBytes(connectionId, handle, method, data, kInputConfigurationSize);
        break;
    }
    case IDENTIFICATION_ENGINE_READY:
    {
        const UBYTE ready = mEngineCore ? 1 : 0;
        SendBytes(connectionId, handle, method, &ready, 1);
        break;
    }
    default:
        cMardoBoxIdentificationBase::UpdateNewObject(connectionId, handle, method, parameter);
        break;
    }
}
