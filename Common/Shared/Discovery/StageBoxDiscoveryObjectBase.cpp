/*
 * Turns the messages of the unit's identification object into stored settings and hook calls.
 * Discovery runs in stages: a status of 0 links to the engine-ready parameter, a non-zero ready
 * value then makes the unit-settings links, and the first mixer configuration to come back marks
 * the object identified and calls DiscoveryComplete. A non-zero status completes the discovery
 * without any of those links. In the other direction, assignment flags are stored and informed at
 * once, while configurations are only requested and change here when they are reported back.
 */
#include "Common/Shared/Discovery/StageBoxDiscoveryObjectBase.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/RegistryRouter.h"

#include <cstring>

// The rows of every discovery object, then the engine's configurations, engine ready and the assignment flags.
const cStageBoxDiscoveryObjectBase::tRow cStageBoxDiscoveryObjectBase::kParameterRows[] = {
    MIDIChannelRow<cStageBoxDiscoveryObjectBase>(),
    UnitNameRow<cStageBoxDiscoveryObjectBase>(),
    tRow::Bytes(kMixerConfiguration, 0,
                [](cStageBoxDiscoveryObjectBase& object, UWORD, const cKivNetMessage& message) {
                    object.StoreMixerConfiguration(message);
                    return true;
                }),
    tRow::Bytes(kInputConfiguration, 0,
                [](cStageBoxDiscoveryObjectBase& object, UWORD, const cKivNetMessage& message) {
                    object.StoreInputConfiguration(message);
                    return true;
                }),
    tRow::Of(kEngineReady, 0,
             [](cStageBoxDiscoveryObjectBase& object, UWORD, SLONG ready) {
                 // A ready value of 0 is ignored, so the settings links wait until a later message
                 // reports a non-zero value.
                 if (ready != 0)
                 {
                     object.MakeUnitSettingsLinks();
                 }
             }),
    tRow::Kept<&cStageBoxDiscoveryObjectBase::mTalkbackFlags>(kTalkbackFlag),
    tRow::Kept<&cStageBoxDiscoveryObjectBase::mSignalGeneratorFlags>(kSignalGeneratorFlag),
};
// Must stay below the rows, since objects in one source file are initialised in the order of their
// definitions and the table is built from the rows.
const cParameterTable<cStageBoxDiscoveryObjectBase>
    cStageBoxDiscoveryObjectBase::kParameters(cStageBoxDiscoveryObjectBase::kParameterRows);

cStageBoxDiscoveryObjectBase::cStageBoxDiscoveryObjectBase(const char* name, const char* unitPath, bool tick,
                                                           bool start)
    : cDiscoveryObjectBase(name, kParameters.NumberOfParameters(), unitPath, kMardoBoxIdentificationName, tick, start)
{
    UseParameterTable(kParameters);
}

cStageBoxDiscoveryObjectBase::~cStageBoxDiscoveryObjectBase()
{
    Unregister();
}

void cStageBoxDiscoveryObjectBase::StoreMixerConfiguration(const cKivNetMessage& message)
{
    mMixerConfiguration.ReadFromMessage(&message);
    // The flag byte follows directly after the kMessageSize bytes of the settings.
    mConfigurationFlag = message.GetUBYTE(sMixerConfigurationSettings::kMessageSize) != 0;
    if (mFirstConfiguration)
    {
        SetIdentified();
        // Cleared before the hook runs, so IsFirstConfiguration already answers false inside
        // DiscoveryComplete. The first configuration does not also call MixerConfigurationChanged.
        mFirstConfiguration = false;
        DiscoveryComplete();
        return;
    }
    MixerConfigurationChanged();
}

void cStageBoxDiscoveryObjectBase::StoreInputConfiguration(const cKivNetMessage& message)
{
    for (int i = 0; i < kInputConfigurationSize; ++i)
    {
        mInputConfiguration[i] = message.GetUBYTE(i);
    }
    // An input configuration that arrives before the first mixer configuration is stored silently;
    // the code behind DiscoveryComplete can read it from there.
    if (!mFirstConfiguration)
    {
        InputConfigurationChanged();
    }
}

void cStageBoxDiscoveryObjectBase::StoreUnitName(const cKivNetMessage* message)
{
    cDiscoveryObjectBase::StoreUnitName(message);
    char* name = EditUnitName();
    // Walks back from the last position over blanks and terminators and stops at the first other
    // character, so "Main Desk  " becomes "Main Desk" with its inner blank kept. A name of blanks
    // alone ends up empty.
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
    // The input configuration is linked ahead of the mixer configuration, because the first
    // arrival of the latter completes the discovery.
    LinkFromUnit(kMardoBoxIdentificationName, IDENTIFICATION_INPUT_CONFIGURATION, P_INPUT_CONFIGURATION, false);
    LinkFromUnit(kMardoBoxIdentificationName, IDENTIFICATION_MIXER_CONFIGURATION, P_MIXER_CONFIGURATION, false);
    for (UWORD i = 0; i < kNumberOfAssignmentFlags; ++i)
    {
        // Flags sit at consecutive parameter numbers on both sides: talkback flag 3 goes from
        // kChannelMapperTalkbackFlag + 3 to 0x1008.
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
    // An index outside 0 to 19 reads as false without a log entry, whereas setting such a flag
    // logs an error.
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
    // The lock is held across both steps, so the flag is stored and informed under one lock.
    // Signal-generator flag 2, for instance, informs parameter 0x1019 + 2 = 0x101B.
    cRegistryLocker lock;
    flags[index] = on;
    InformParameter(static_cast<UWORD>(firstParameter + index));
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
    // Compares with the last configuration reported back, not the last one sent. The same new
    // configuration sent twice before the reply therefore goes out twice.
    if (std::memcmp(configuration, mInputConfiguration, kInputConfigurationSize) == 0)
    {
        return;
    }
    SendToIdentification(M_SET_INPUT_CONFIGURATION, configuration, kInputConfigurationSize);
}
