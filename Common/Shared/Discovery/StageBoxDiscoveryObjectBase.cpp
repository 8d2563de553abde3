#include "Common/Shared/Discovery/StageBoxDiscoveryObjectBase.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <cstring>

cStageBoxDiscoveryObjectBase::cStageBoxDiscoveryObjectBase(const char* name, const char* unitPath, bool tick,
                                                           bool start)
    : cDiscoveryObjectBase(name, kNumberOfParameters, unitPath, kMardoBoxIdentificationName, tick, start)
{
}

cStageBoxDiscoveryObjectBase::~cStageBoxDiscoveryObjectBase()
{
    Unregister();
}

void cStageBoxDiscoveryObjectBase::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    if (method >= P_TALKBACK_FLAG && method < P_TALKBACK_FLAG + kNumberOfAssignmentFlags)
    {
        if (RequireLength(message, 1))
        {
            mTalkbackFlags[method - P_TALKBACK_FLAG] = message->GetUBYTE(0) != 0;
        }
        return;
    }
    if (method >= P_SIGNAL_GENERATOR_FLAG && method < P_SIGNAL_GENERATOR_FLAG + kNumberOfAssignmentFlags)
    {
        if (RequireLength(message, 1))
        {
            mSignalGeneratorFlags[method - P_SIGNAL_GENERATOR_FLAG] = message->GetUBYTE(0) != 0;
        }
        return;
    }
    switch (method)
    {
    case P_MIXER_CONFIGURATION:
        StoreMixerConfiguration(message);
        break;
    case P_INPUT_CONFIGURATION:
        StoreInputConfiguration(message);
        break;
    case P_ENGINE_READY:
        if (RequireLength(message, 1) && message->GetUBYTE(0) != 0)
        {
            MakeUnitSettingsLinks();
        }
        break;
    default:
        cDiscoveryObjectBase::EntrypointMessage(message);
        break;
    }
}

void cStageBoxDiscoveryObjectBase::StoreMixerConfiguration(const cKivNetMessage* message)
{
    if (!RequireLength(message, kMixerConfigurationMessageSize))
    {
        return;
    }
    mMixerConfiguration.ReadFromMessage(message);
    mConfigurationFlag = message->GetUBYTE(sMixerConfigurationSettings::kMessageSize) != 0;
    if (mFirstConfiguration)
    {
        SetIdentified();
        mFirstConfiguration = false;
        DiscoveryComplete();
        return;
    }
    MixerConfigurationChanged();
}

void cStageBoxDiscoveryObjectBase::StoreInputConfiguration(const cKivNetMessage* message)
{
    if (!RequireLength(message, kInputConfigurationSize))
    {
        return;
    }
    for (int i = 0; i < kInputConfigurationSize; ++i)
    {
        mInputConfiguration[i] = message->GetUBYTE(i);
    }
    if (!mFirstConfiguration)
    {
        InputConfigurationChanged();
    }
}

void cStageBoxDiscoveryObjectBase::StoreUnitName(const cKivNetMessage* message)
{
    cDiscoveryObjectBase::StoreUnitName(message);
    char* name = EditUnitName();
    for (int i = kUnitNameLength - 1; i >= 0 && (name[i] == ' ' || name[i] == '\0'); --i)
    {
        name[i] = '\0';
    }
}

void cStageBoxDiscoveryObjectBase::StoreStatusAndFinish(const cKivNetMessage* message)
{
    SetEngineStatus(message->GetUBYTE(0));
    if (GetEngineStatus() != 0)
    {
        SetIdentified();
        DiscoveryComplete();
        return;
    }
    LinkFromUnit(kMardoBoxIdentificationName, IDENTIFICATION_ENGINE_READY, P_ENGINE_READY, false);
}

void cStageBoxDiscoveryObjectBase::MakeUnitSettingsLinks()
{
    if (mUnitSettingsLinked)
    {
        return;
    }
    mUnitSettingsLinked = true;
    LinkFromUnit(kMardoBoxIdentificationName, IDENTIFICATION_INPUT_CONFIGURATION, P_INPUT_CONFIGURATION, false);
    LinkFromUnit(kMardoBoxIdentificationName, IDENTIFICATION_MIXER_CONFIGURATION, P_MIXER_CONFIGURATION, false);
    for (UWORD i = 0; i < kNumberOfAssignmentFlags; ++i)
    {
        LinkFromUnit(kChannelMapperName, kChannelMapperTalkbackFlag + i, P_TALKBACK_FLAG + i, true);
    }
    for (UWORD i = 0; i < kNumberOfAssignmentFlags; ++i)
    {
        LinkFromUnit(kChannelMapperName, kChannelMapperSignalGeneratorFlag + i, P_SIGNAL_GENERATOR_FLAG + i, true);
    }
    LinkFromUnit(kMIDIManagerName, kMIDIManagerChannel, P_MIDI_CHANNEL, true);
}

sInputConfigurationSettings cStageBoxDiscoveryObjectBase::GetInputConfigurationSettings() const
{
    sInputConfigurationSettings settings;
    for (int pair = 0; pair < sInputConfigurationSettings::kNumberOfPairs; ++pair)
    {
        settings.mStereoLinked[pair] = mInputConfiguration[pair] != 0;
    }
    return settings;
}

bool cStageBoxDiscoveryObjectBase::GetTalkbackFlag(int index) const
{
    return index >= 0 && index < kNumberOfAssignmentFlags && mTalkbackFlags[index];
}

bool cStageBoxDiscoveryObjectBase::GetSignalGeneratorFlag(int index) const
{
    return index >= 0 && index < kNumberOfAssignmentFlags && mSignalGeneratorFlags[index];
}

void cStageBoxDiscoveryObjectBase::SendFlag(bool* flags, UWORD firstParameter, int index, bool on)
{
    if (index < 0 || index >= kNumberOfAssignmentFlags)
    {
        LOG_ERROR("%s: assignment flag %d out of range", GetName(), index);
        return;
    }
    cRegistryLocker lock;
    flags[index] = on;
    InformOwnUBYTE(static_cast<UWORD>(firstParameter + index), on ? 1 : 0);
}

void cStageBoxDiscoveryObjectBase::SetTalkbackFlag(int index, bool on)
{
    SendFlag(mTalkbackFlags, P_TALKBACK_FLAG, index, on);
}

void cStageBoxDiscoveryObjectBase::SetSignalGeneratorFlag(int index, bool on)
{
    SendFlag(mSignalGeneratorFlags, P_SIGNAL_GENERATOR_FLAG, index, on);
}

void cStageBoxDiscoveryObjectBase::SendMixerConfiguration(const sMixerConfigurationSettings& settings)
{
    cRegistryLocker lock;
    UBYTE data[kMixerConfigurationMessageSize] = {};
    settings.WriteToBytes(data);
    SendToIdentification(M_SET_MIXER_CONFIGURATION, data, kMixerConfigurationMessageSize);
}

void cStageBoxDiscoveryObjectBase::SendInputConfiguration(const UBYTE configuration[kInputConfigurationSize])
{
    cRegistryLocker lock;
    if (std::memcmp(configuration, mInputConfiguration, kInputConfigurationSize) == 0)
    {
        return;
    }
    SendToIdentification(M_SET_INPUT_CONFIGURATION, configuration, kInputConfigurationSize);
}
