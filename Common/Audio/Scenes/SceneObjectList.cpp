/*
 * Builds the ordered list of object names that a scene stores and hands it out one name at a time.
 * The helpers append to a shared vector, so the order of the calls in Build, and of the loops
 * inside each helper, is the order of the sequence. GetNextObject keeps a built list and a
 * position between calls: a restart rebuilds the list, and the calls after it walk that snapshot.
 * The list is empty until the first restart, so a walk has to begin with one.
 */
#include "Common/Audio/Scenes/SceneObjectList.h"

#include "Common/AddressBook/EngineObjectNames.h"

#include <utility>

namespace
{
constexpr const char* kLeft = "Left";
constexpr const char* kRight = "Right";
constexpr const char* kNoSide = "";
// Unlike the bus counts, which come from the configuration, these counts are fixed, so the same
// names are listed for them whatever the configuration is.
constexpr int kFXMixers = 4;
constexpr int kFXUnits = 8;
constexpr int kInputChannels = 48;
constexpr int kSurfaceInputs = 4;
constexpr int kRemoteInputs = 48;
constexpr int kMIDIStrips = 32;

// One bus of a mix: type word, index within the type from 0, side word.
struct sBus
{
    // Neither pointer is owned. The buses built here use string literals and the side constants
    // above, which outlive any list of buses.
    const char* mType;
    int mIndex;
    const char* mSide;
};

// A count of zero or less adds nothing, so a type the configuration lacks leaves no gap in the
// list.
void AddMono(std::vector<sBus>& buses, const char* type, int count)
{
    for (int i = 0; i < count; ++i)
    {
        buses.push_back({type, i, kNoSide});
    }
}

// Both sides of a bus share one index and stay next to each other: a count of 2 gives 0 left, 0
// right, 1 left, 1 right.
void AddStereo(std::vector<sBus>& buses, const char* type, int count)
{
    for (int i = 0; i < count; ++i)
    {
        buses.push_back({type, i, kLeft});
        buses.push_back({type, i, kRight});
    }
}

// The mono buses of a kind, then its stereo ones.
void AddMonoAndStereo(std::vector<sBus>& buses, const char* monoType, int mono, const char* stereoType, int stereo)
{
    AddMono(buses, monoType, mono);
    AddStereo(buses, stereoType, stereo);
}

// The main channels: 1 left and right, then 3 and 4 with no side.
void AddMains(std::vector<sBus>& buses, const sMixerConfigurationSettings& configuration)
{
    // The count cuts the table from the front: 2 gives only the pair with index 0, and 3 adds
    // index 2. The index skips 1 because the pair already takes up two channels. The second bound
    // of the loop keeps a larger count inside the four entries.
    const int mains = configuration.GetNumberOfMainMixChannels();
    const sBus all[] = {{"Main", 0, kLeft}, {"Main", 0, kRight}, {"Main", 2, kNoSide}, {"Main", 3, kNoSide}};
    for (int i = 0; i < mains && i < 4; ++i)
    {
        buses.push_back(all[i]);
    }
}

// The buses are gathered once and then walked for each format, so one format is finished for every
// bus before the next begins. With 10 buses this gives 70 names, the first 10 of them for the mix
// delay.
void AddMixProcessing(std::vector<std::string>& names, const sMixerConfigurationSettings& configuration)
{
    std::vector<sBus> buses;
    AddMonoAndStereo(buses, "Mono Group", configuration.mMonoGroups, "Stereo Group", configuration.mStereoGroups);
    AddMonoAndStereo(buses, "Mono Aux", configuration.mMonoAuxes, "Stereo Aux", configuration.mStereoAuxes);
    AddMains(buses, configuration);
    AddMonoAndStereo(buses, "Mono Matrix", configuration.mMonoMatrices, "Stereo Matrix", configuration.mStereoMatrices);
    for (eEngineObject format : {OBJECT_MIX_DELAY, OBJECT_MIX_DIGITAL_ATTENUATOR, OBJECT_MIX_PARAMETRIC_EQ,
                                 OBJECT_MIX_GRAPHIC_EQ, OBJECT_MIX_COMPRESSOR, OBJECT_MIX_COMPRESSOR_SIDE_CHAIN_FILTER,
                                 OBJECT_MIX_INSERT})
    {
        for (const sBus& bus : buses)
        {
            names.push_back(MixObjectName(format, bus.mType, bus.mIndex, bus.mSide));
        }
    }
}

// The FX sends come before the mains here, so the bus list of the mix processing can't be reused
// even with its matrices taken off.
void AddSendSourceSelects(std::vector<std::string>& names, const sMixerConfigurationSettings& configuration)
{
    std::vector<sBus> buses;
    AddMonoAndStereo(buses, "Mono Group", configuration.mMonoGroups, "Stereo Group", configuration.mStereoGroups);
    AddMonoAndStereo(buses, "Mono Aux", configuration.mMonoAuxes, "Stereo Aux", configuration.mStereoAuxes);
    AddMonoAndStereo(buses, "Mono FX", configuration.mMonoFXSends, "Stereo FX", configuration.mStereoFXSends);
    AddMains(buses, configuration);
    for (const sBus& bus : buses)
    {
        names.push_back(MixObjectName(OBJECT_SEND_SOURCE_SELECT, bus.mType, bus.mIndex, bus.mSide));
    }
}

void AddFXObjects(std::vector<std::string>& names)
{
    // The send and return mixers alternate by index, while each unit's three names stay together.
    // The two loops add 4 * 2 + 8 * 3 = 32 names in all.
    for (int k = 0; k < kFXMixers; ++k)
    {
        names.push_back(ObjectName(OBJECT_FX_SEND_MIXER, k));
        names.push_back(ObjectName(OBJECT_FX_RETURN_MIXER, k));
    }
    for (int unit = 0; unit < kFXUnits; ++unit)
    {
        names.push_back(ObjectName(OBJECT_FX_MANAGER, unit));
        names.push_back(ObjectName(OBJECT_FX_RETURN_PARAMETRIC_EQ, unit, kLeft));
        names.push_back(ObjectName(OBJECT_FX_RETURN_PARAMETRIC_EQ, unit, kRight));
    }
}

void AddNumbered(std::vector<std::string>& names, eEngineObject object, int count)
{
    for (int i = 0; i < count; ++i)
    {
        names.push_back(ObjectName(object, i));
    }
}

// Single objects and numbered runs alternate, which is why objects of the same form are split over
// several loops. Merging those loops would move names within the sequence.
void AddTable(std::vector<std::string>& names)
{
    for (eEngineObject object :
         {OBJECT_INPUT_MIXER, OBJECT_GLOBAL_DIRECT_OUTPUTS, OBJECT_INPUT_NAME_COLOURS, OBJECT_MONO_GROUP_NAME_COLOURS,
          OBJECT_STEREO_GROUP_NAME_COLOURS, OBJECT_MONO_AUX_NAME_COLOURS, OBJECT_STEREO_AUX_NAME_COLOURS,
          OBJECT_MONO_FX_SEND_NAME_COLOURS, OBJECT_STEREO_FX_SEND_NAME_COLOURS, OBJECT_MAIN_NAME_COLOURS,
          OBJECT_MONO_MATRIX_NAME_COLOURS, OBJECT_STEREO_MATRIX_NAME_COLOURS, OBJECT_FX_RETURN_NAME_COLOURS,
          OBJECT_DCA_NAME_COLOURS, OBJECT_MONITOR_NAME_COLOURS, OBJECT_CHANNEL_MAPPER, OBJECT_OUTPUT_SOCKET_POLARITY,
          OBJECT_CHANNEL_GANGING})
    {
        names.push_back(ObjectName(object));
    }
    for (eEngineObject object :
         {OBJECT_INPUT_DELAY, OBJECT_INPUT_DIGITAL_ATTENUATOR, OBJECT_INPUT_HIGH_PASS_FILTER, OBJECT_INPUT_DIRECT_OUTPUT,
          OBJECT_INPUT_GATE, OBJECT_INPUT_GATE_SIDE_CHAIN_FILTER, OBJECT_INPUT_INSERT, OBJECT_INPUT_PARAMETRIC_EQ,
          OBJECT_INPUT_COMPRESSOR, OBJECT_INPUT_COMPRESSOR_SIDE_CHAIN_FILTER})
    {
        // One object is listed for all 48 inputs before the next object starts, so this loop adds
        // 10 * 48 = 480 names.
        AddNumbered(names, object, kInputChannels);
    }
    for (eEngineObject object : {OBJECT_MIX_MIXER, OBJECT_DCA_LEVELS_AND_MUTES, OBJECT_CHANNEL_LEFT_BANK_SWITCHER,
                                 OBJECT_CHANNEL_MIDDLE_BANK_SWITCHER, OBJECT_CHANNEL_RIGHT_BANK_SWITCHER})
    {
        names.push_back(ObjectName(object));
    }
    AddNumbered(names, OBJECT_SURFACE_ANALOGUE_INPUT, kSurfaceInputs);
    AddNumbered(names, OBJECT_REMOTE_ANALOGUE_INPUT, kRemoteInputs);
    for (eEngineObject object : {OBJECT_SURFACE_SOFT_CONTROLS, OBJECT_RIVLO_MASTER_NODE,
                                 OBJECT_TALKBACK_HIGH_PASS_FILTER, OBJECT_MIDI_STRIP_NAME_COLOURS})
    {
        names.push_back(ObjectName(object));
    }
    AddNumbered(names, OBJECT_SURFACE_MIDI_STRIP, kMIDIStrips);
    names.push_back(ObjectName(OBJECT_AUTO_MIC_MIXER));
    names.push_back(ObjectName(OBJECT_FX_GLOBAL_TAP_TEMPO));
}
} // namespace

// The configuration is kept as a pointer and read at each restart, so it must outlive this object.
// The callback is stored here but not called until a restart.
cSceneObjectList::cSceneObjectList(const sMixerConfigurationSettings* mixerConfiguration,
                                   tOptionCardObject optionCardObject)
    : mMixerConfiguration(mixerConfiguration)
    , mOptionCardObject(std::move(optionCardObject))
{
}

std::vector<std::string> cSceneObjectList::Build(const sMixerConfigurationSettings& configuration,
                                                 const std::string& optionCardObject)
{
    std::vector<std::string> names;
    AddMixProcessing(names, configuration);
    AddSendSourceSelects(names, configuration);
    AddFXObjects(names);
    if (!optionCardObject.empty())
    {
        // At most 63 characters of the name are kept: one of 70 loses its last 7. An empty name
        // adds no entry, and the fixed table then follows the FX objects directly.
        names.push_back(optionCardObject.substr(0, 63));
    }
    AddTable(names);
    return names;
}

bool cSceneObjectList::GetNextObject(bool restart, std::string& name)
{
    if (restart)
    {
        // A null configuration pointer falls back to default settings, and an unset callback
        // counts as no option card object. Later changes to either source don't reach a walk
        // already under way.
        const sMixerConfigurationSettings configuration =
            mMixerConfiguration ? *mMixerConfiguration : sMixerConfigurationSettings();
        mSequence = Build(configuration, mOptionCardObject ? mOptionCardObject() : std::string());
        mPosition = 0;
    }
    // Once the end is reached the position stays there, so further calls without a restart keep
    // returning false and leave the caller's name untouched.
    if (mPosition >= mSequence.size())
    {
        return false;
    }
    name = mSequence[mPosition++];
    return true;
}
