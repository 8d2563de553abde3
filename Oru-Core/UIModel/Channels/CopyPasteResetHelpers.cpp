/*
 * Finds the name of the engine object that holds one kind of settings for a channel strip, and
 * answers questions about the strip: whether it exists, is stereo, or is fed by a preamp.
 * GetDataNetObjectName picks the getter for a data type; most getters go through InputOrMixName,
 * and names end in WriteName or Refuse, which fill the caller's buffer. Answers that depend on the
 * current setup read the mixer or input configuration, from functions set by
 * SetConfigurationSource or else from the discovered unit. Audio sources come from the surface's
 * channel mapper.
 */
#include "Oru-Core/UIModel/Channels/CopyPasteResetHelpers.h"

#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Shared/Discovery/ChannelMapperDiscoveryHolder.h"
#include "Common/Shared/Discovery/SurfaceChannelMapper.h"
#include "Common/Shared/Discovery/UnitStageBoxDiscoveryObject.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/UIModel/Model/Discovery.h"
#include "Oru-Core/UIModel/Model/LazyInstance.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Bounds the input strips and also the preamp numbers of SOURCE_RIVLO_INPUT.
constexpr UBYTE kInputs = 48;

// Copies a name into the caller's buffer of cCopyPasteResetHelpers::kNameSize characters.
bool WriteName(const std::string& text, char* name)
{
    // snprintf cuts a long name to fit and still terminates it, and a cut name counts as success.
    // The "%s" format keeps percent signs in the text literal.
    std::snprintf(name, cCopyPasteResetHelpers::kNameSize, "%s", text.c_str());
    return !text.empty();
}

// Clears the buffer as well as returning false, so a caller that ignores the result reads an empty
// string and not old contents.
bool Refuse(char* name)
{
    name[0] = '\0';
    return false;
}

bool IsInput(const sChannelStripKey& key) { return key.mType == STRIP_INPUT; }

bool IsStereoType(eChannelStripType type)
{
    // FX returns count as stereo here. STRIP_STEREO_IEM does not, so SideWord gives it no side;
    // IsStereoChannel adds it separately.
    return type == STRIP_STEREO_GROUP || type == STRIP_STEREO_AUX || type == STRIP_STEREO_FX_SEND ||
           type == STRIP_STEREO_MAIN || type == STRIP_STEREO_MATRIX || type == STRIP_FX_RETURN;
}

// The side word of a mix or FX return object: "Left" or "Right" for the stereo kinds, empty for the mono ones.
const char* SideWord(eChannelStripType type, bool right)
{
    if (!IsStereoType(type))
    {
        return "";
    }
    return right ? "Right" : "Left";
}

// The object of a mix channel named by its type word, number and side.
bool MixName(eEngineObject object, const sChannelStripKey& key, bool right, char* name)
{
    // Both main types have the type word "Main", so the side word is what separates a stereo
    // main's name from a mono one's.
    return WriteName(MixObjectName(object, cCopyPasteResetHelpers::GetMixTypeName(key.mType), key.mNumber,
                                   SideWord(key.mType, right)),
                     name);
}

// The object of an input (the inputs' object, -1 when they have none) or of a mix (likewise); for the other strip
// types a refusal, logged as having no such part.
bool InputOrMixName(const sChannelStripKey& key, bool right, int inputObject, int mixObject, const char* part,
                    char* name)
{
    // The -1 test comes before the cast, so "no object" never becomes an enumerator. With a mix
    // key and mixObject -1, as for the HPF, both branches are skipped and the refusal is logged.
    // The side matters for mixes alone; an input's name follows from its number.
    if (inputObject >= 0 && IsInput(key))
    {
        return WriteName(ObjectName(static_cast<eEngineObject>(inputObject), key.mNumber), name);
    }
    if (mixObject >= 0 && cCopyPasteResetHelpers::IsMixChannelType(key))
    {
        return MixName(static_cast<eEngineObject>(mixObject), key, right, name);
    }
    LOG_ERROR("No %s for channel type %d", part, key.mType);
    return Refuse(name);
}

tLazyInstance<cCopyPasteResetHelpers> gInstance;

struct sMixTypeName
{
    eChannelStripType mType;
    const char* mName;
};
// These words become part of engine object names through MixName, so they are fixed text, unlike
// the translated display words. Both main types deliberately map to the same word.
const sMixTypeName kMixTypeNames[] = {
    {STRIP_MONO_GROUP, "Mono Group"},   {STRIP_STEREO_GROUP, "Stereo Group"},   {STRIP_MONO_AUX, "Mono Aux"},
    {STRIP_STEREO_AUX, "Stereo Aux"},   {STRIP_MONO_FX_SEND, "Mono FX"},        {STRIP_STEREO_FX_SEND, "Stereo FX"},
    {STRIP_MONO_MAIN, "Main"},          {STRIP_STEREO_MAIN, "Main"},            {STRIP_MONO_MATRIX, "Mono Matrix"},
    {STRIP_STEREO_MATRIX, "Stereo Matrix"}, {STRIP_MONO_WEDGE, "Mono Wedge"},  {STRIP_STEREO_IEM, "Stereo IEM"},
};
} // namespace

cCopyPasteResetHelpers* cCopyPasteResetHelpers::Instance()
{
    // The factory is passed to the holder, which creates the object when it is first needed.
    return gInstance.Get([] { return new cCopyPasteResetHelpers; });
}

void cCopyPasteResetHelpers::Destroy()
{
    // Take hands the pointer over for deletion; deleting a null pointer does nothing.
    delete gInstance.Take();
}

// Replaces discovery as the origin of either configuration. Passing an empty function brings back
// the discovered unit for that one.
void cCopyPasteResetHelpers::SetConfigurationSource(std::function<sMixerConfigurationSettings()> mixer,
                                                    std::function<sInputConfigurationSettings()> input)
{
    mMixerSource = std::move(mixer);
    mInputSource = std::move(input);
}

sMixerConfigurationSettings cCopyPasteResetHelpers::MixerConfiguration() const
{
    if (mMixerSource)
    {
        return mMixerSource();
    }
    const cStageBoxDiscoveryObjectBase* unit = cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
    // Without a discovered unit the caller gets default-constructed settings, not an error.
    return unit ? unit->GetMixerConfiguration() : sMixerConfigurationSettings();
}

// Follows the same order as MixerConfiguration: the function that was set, then the discovered
// unit, then defaults.
sInputConfigurationSettings cCopyPasteResetHelpers::InputConfiguration() const
{
    if (mInputSource)
    {
        return mInputSource();
    }
    const cStageBoxDiscoveryObjectBase* unit = cDiscovery::Instance()->GetUnitStageBoxDiscoveryObject();
    return unit ? unit->GetInputConfigurationSettings() : sInputConfigurationSettings();
}

// ---- Channel questions ----

bool cCopyPasteResetHelpers::ChannelExists(const sChannelStripKey& key) const
{
    // Numbers count from zero, so input 47 exists and 48 does not. The types in this switch have
    // fixed limits; which mix channels exist depends on the mixer configuration and is asked for
    // on each call.
    switch (key.mType)
    {
    case STRIP_INPUT:
        return key.mNumber < kInputs;
    case STRIP_FX_RETURN:
    case STRIP_DCA:
        return key.mNumber < 16;
    case STRIP_MONO_WEDGE:
    case STRIP_STEREO_IEM:
        return key.mNumber == 0;
    case STRIP_MIDI_STRIP:
        return key.mNumber < 32;
    default:
        break;
    }
    if (IsMixChannelType(key))
    {
        return MixerConfiguration().DoesMixChannelExist(key);
    }
    LOG_ERROR("Unhandled ChannelStripType:%d", key.mType);
    return false;
}

bool cCopyPasteResetHelpers::IsStereoChannel(const sChannelStripKey& key) const
{
    if (IsInput(key))
    {
        // One link flag serves two neighbouring inputs: numbers 6 and 7 both read entry 3. The
        // range test runs first and keeps the index at 23 or below.
        return key.mNumber < kInputs && InputConfiguration().mStereoLinked[key.mNumber / 2];
    }
    return IsStereoType(key.mType) || key.mType == STRIP_STEREO_IEM;
}

bool cCopyPasteResetHelpers::IsMixChannelType(const sChannelStripKey& key)
{
    // Relies on enum order: the mix types must stay together between these two enumerators, or the
    // name getters and ChannelExists will treat a strip wrongly.
    return key.mType >= STRIP_MONO_GROUP && key.mType <= STRIP_STEREO_MATRIX;
}

bool cCopyPasteResetHelpers::CanHaveAudioSource(const sChannelStripKey& key)
{
    // Two ranges leave out the enumerators between STRIP_STEREO_AUX and STRIP_MONO_MAIN, so this
    // too depends on the enum order.
    return (key.mType >= STRIP_INPUT && key.mType <= STRIP_STEREO_AUX) ||
           (key.mType >= STRIP_MONO_MAIN && key.mType <= STRIP_STEREO_MATRIX);
}

sAudioSource cCopyPasteResetHelpers::GetChannelAudioSource(const sChannelStripKey& key) const
{
    if (!CanHaveAudioSource(key))
    {
        LOG_ERROR("Channel type %d cannot have an audio source", key.mType);
        return sAudioSource();
    }
    // The surface's mirror of the engine's patch, kind 0 an input channel, 2 a mix channel.
    const cSurfaceChannelMapper* mapper = cChannelMapperDiscoveryHolder::Instance()->Get();
    const UBYTE kind = IsInput(key) ? 0 : 2;
    // An input is looked up by its own number. A mix is numbered within its type, so the mixer
    // configuration first converts its key to the number the mapper uses.
    const UBYTE number = IsInput(key) ? key.mNumber : MixerConfiguration().GetNumberOfMixChannel(key);
    UBYTE sourceType = 0;
    UBYTE sourceNumber = 0;
    // With no mapper yet, or no source found for the channel, the result is a default sAudioSource
    // and nothing is logged.
    if (!mapper || !mapper->GetKindSource(kind, number, sourceType, sourceNumber))
    {
        return sAudioSource();
    }
    return MakeAudioSource(static_cast<eAudioSourceType>(sourceType), sourceNumber);
}

bool cCopyPasteResetHelpers::IsPreAmpSource(UBYTE type, UBYTE number)
{
    // Local inputs 0 to 3 and SOURCE_RIVLO_INPUT numbers 0 to 47 have a preamp.
    // GetPreampNameForSource repeats these limits, so change both together.
    return (type == SOURCE_LOCAL_INPUT && number < 4) || (type == SOURCE_RIVLO_INPUT && number < kInputs);
}

bool cCopyPasteResetHelpers::HasPreAmp(const sChannelStripKey& key) const
{
    // Tested first because GetChannelAudioSource logs an error for such types, while here "no" is
    // an ordinary answer.
    if (!CanHaveAudioSource(key))
    {
        return false;
    }
    const sAudioSource source = GetChannelAudioSource(key);
    return IsPreAmpSource(source.mSourceType, source.mSourceNumber);
}

bool cCopyPasteResetHelpers::AreMixAssignmentsCompatible(UBYTE source, UBYTE destination)
{
    // Each strip type's family: inputs and FX returns, then each kind of mix, then DCAs.
    static const UBYTE kFamily[17] = {0, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 1, 7, 0, 0, 0};
    // The table has 17 entries, so 16 is the last valid index.
    if (source > 16 || destination > 16)
    {
        return false;
    }
    // Family 0 matches nothing, not even itself. Types 2 and 3 are both family 2 and compatible,
    // as are 1 and 12 in family 1; 14 with 14 gives false.
    return kFamily[source] != 0 && kFamily[source] == kFamily[destination];
}

// ---- Names ----

bool cCopyPasteResetHelpers::GetPreampNameForSource(UBYTE type, UBYTE number, char* name)
{
    if (type == SOURCE_LOCAL_INPUT && number < 4)
    {
        return WriteName(ObjectName(OBJECT_SURFACE_ANALOGUE_INPUT, number), name);
    }
    if (type == SOURCE_RIVLO_INPUT && number < kInputs)
    {
        return WriteName(ObjectName(OBJECT_REMOTE_ANALOGUE_INPUT, number), name);
    }
    return Refuse(name);
}

bool cCopyPasteResetHelpers::GetPreampNetObjectName(const sChannelStripKey& key, bool right, char* name) const
{
    if (!CanHaveAudioSource(key))
    {
        LOG_ERROR("Channel type %d cannot have an audio source", key.mType);
        return Refuse(name);
    }
    const sAudioSource source = GetChannelAudioSource(key);
    // The right side uses the preamp after the left one: source number 6 gives 7. If that passes
    // the last preamp, as 3 to 4 does on the local inputs, the name is refused below.
    const UBYTE number = static_cast<UBYTE>(source.mSourceNumber + (right ? 1 : 0));
    if (!GetPreampNameForSource(source.mSourceType, number, name))
    {
        LOG_ERROR("Channel type %d number %d does not have a preamp", key.mType, key.mNumber);
        // The buffer was already cleared by the refusal in GetPreampNameForSource, so only the log
        // entry is added here.
        return false;
    }
    return true;
}

bool cCopyPasteResetHelpers::GetDigitalAttenuatorNetObjectName(sChannelStripKey key, bool right, char* name)
{
    if (IsMixChannelType(key))
    {
        return MixName(OBJECT_MIX_DIGITAL_ATTENUATOR, key, right, name);
    }
    if (IsInput(key))
    {
        // A right-hand input is the next input along, so number 4 becomes 5, whereas a mix keeps
        // its number and gets a side word. The key was passed by value, so the caller's copy is
        // unchanged.
        key.mNumber = static_cast<UBYTE>(key.mNumber + (right ? 1 : 0));
        return WriteName(ObjectName(OBJECT_INPUT_DIGITAL_ATTENUATOR, key.mNumber), name);
    }
    LOG_ERROR("No Digital Attenuator for channel type %d", key.mType);
    return Refuse(name);
}

bool cCopyPasteResetHelpers::GetHPFNetObjectName(const sChannelStripKey& key, char* name)
{
    // The -1 makes mix types a logged refusal, and the side passed as false has no effect on an
    // input's name. The gate, gate side chain and direct out getters work the same way.
    return InputOrMixName(key, false, OBJECT_INPUT_HIGH_PASS_FILTER, -1, "HPF", name);
}

bool cCopyPasteResetHelpers::GetGateNetObjectName(const sChannelStripKey& key, char* name)
{
    return InputOrMixName(key, false, OBJECT_INPUT_GATE, -1, "Gate", name);
}

bool cCopyPasteResetHelpers::GetGateSCNetObjectName(const sChannelStripKey& key, char* name)
{
    return InputOrMixName(key, false, OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER, -1, "Gate SC", name);
}

bool cCopyPasteResetHelpers::GetDirectOutNetObjectName(const sChannelStripKey& key, char* name)
{
    return InputOrMixName(key, false, OBJECT_INPUT_DIRECT_OUTPUT, -1, "Direct Out", name);
}

bool cCopyPasteResetHelpers::GetMIDIStripNetObjectName(const sChannelStripKey& key, char* name)
{
    if (key.mType == STRIP_MIDI_STRIP)
    {
        return WriteName(ObjectName(OBJECT_SURFACE_MIDI_STRIP, key.mNumber), name);
    }
    LOG_ERROR("No MIDI strip for channel type %d", key.mType);
    return Refuse(name);
}

bool cCopyPasteResetHelpers::GetPEQNetObjectName(const sChannelStripKey& key, bool right, char* name)
{
    // Handled ahead of InputOrMixName, which would refuse an FX return as neither input nor mix.
    // The name always carries "Left" or "Right", because IsStereoType includes this type.
    if (key.mType == STRIP_FX_RETURN)
    {
        return WriteName(ObjectName(OBJECT_FX_RETURN_PARAMETRIC_EQ, key.mNumber, SideWord(key.mType, right)), name);
    }
    return InputOrMixName(key, right, OBJECT_INPUT_PARAMETRIC_EQ, OBJECT_MIX_PARAMETRIC_EQ, "PEQ", name);
}

bool cCopyPasteResetHelpers::GetGEQNetObjectName(const sChannelStripKey& key, bool right, char* name)
{
    // Here the inputs have the -1, so a graphic EQ name exists for mix types alone.
    return InputOrMixName(key, right, -1, OBJECT_MIX_GRAPHIC_EQ, "GEQ", name);
}

bool cCopyPasteResetHelpers::GetCompressorNetObjectName(const sChannelStripKey& key, bool right, char* name)
{
    return InputOrMixName(key, right, OBJECT_INPUT_COMPRESSOR, OBJECT_MIX_COMPRESSOR, "Compressor", name);
}

bool cCopyPasteResetHelpers::GetCompressorSCNetObjectName(const sChannelStripKey& key, bool right, char* name)
{
    return InputOrMixName(key, right, OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER,
                          OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER, "Compressor SC", name);
}

bool cCopyPasteResetHelpers::GetDelayNetObjectName(const sChannelStripKey& key, bool right, char* name)
{
    return InputOrMixName(key, right, OBJECT_INPUT_DELAY, OBJECT_MIX_DELAY, "Delay", name);
}

// Scans the table and returns a string literal the caller must not free. A type that isn't listed
// is logged and gives an empty word, never null.
const char* cCopyPasteResetHelpers::GetMixTypeName(eChannelStripType type)
{
    for (const sMixTypeName& entry : kMixTypeNames)
    {
        if (entry.mType == type)
        {
            return entry.mName;
        }
    }
    LOG_ERROR("Fool, this ain't no mix channel type %d", type);
    return "";
}

// On false the name is empty, whichever getter ran. The side is dropped for the high pass filter,
// gate, gate side chain, direct output and MIDI strip, whose getters take none. The preamp case
// needs the current patch, so its answer can change when the channel's source does.
bool cCopyPasteResetHelpers::GetDataNetObjectName(eCopyPasteResetDataType dataType, const sChannelStripKey& key,
                                                  bool right, char* name) const
{
    switch (dataType)
    {
    case CPR_DATA_PREAMP:
        return GetPreampNetObjectName(key, right, name);
    case CPR_DATA_DIGITAL_ATTENUATOR:
        return GetDigitalAttenuatorNetObjectName(key, right, name);
    case CPR_DATA_HIGH_PASS_FILTER:
        return GetHPFNetObjectName(key, name);
    case CPR_DATA_GATE:
        return GetGateNetObjectName(key, name);
    case CPR_DATA_GATE_SIDECHAIN_FILTER:
        return GetGateSCNetObjectName(key, name);
    case CPR_DATA_PEQ:
        return GetPEQNetObjectName(key, right, name);
    case CPR_DATA_GEQ:
        return GetGEQNetObjectName(key, right, name);
    case CPR_DATA_COMPRESSOR:
        return GetCompressorNetObjectName(key, right, name);
    case CPR_DATA_COMPRESSOR_SIDECHAIN_FILTER:
        return GetCompressorSCNetObjectName(key, right, name);
    case CPR_DATA_DELAY:
        return GetDelayNetObjectName(key, right, name);
    case CPR_DATA_DIRECT_OUTPUT:
        return GetDirectOutNetObjectName(key, name);
    case CPR_DATA_MIX_ASSIGNMENTS:
        // One fixed object name serves every channel, so neither the key nor the side is looked at
        // and no strip type is refused.
        return WriteName("Mix Assignments Copy Paste Reset Manager", name);
    case CPR_DATA_MIDI_STRIP:
        return GetMIDIStripNetObjectName(key, name);
    default:
        LOG_ERROR("Unknown target data type %d", dataType);
        return Refuse(name);
    }
}
