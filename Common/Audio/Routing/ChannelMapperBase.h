#pragma once

#include "Common/Audio/Routing/AudioSource.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/NetObject.h"

class cAudioSourceTable;

// The seven kinds of mix that have an external input and an insert return, in the order of every table,
// status record and parameter that lists them.
enum eMixTable : UBYTE
{
    MIX_TABLE_MONO_GROUP = 0,
    MIX_TABLE_STEREO_GROUP = 1,
    MIX_TABLE_MONO_AUX = 2,
    MIX_TABLE_STEREO_AUX = 3,
    MIX_TABLE_MAIN = 4,
    MIX_TABLE_MONO_MATRIX = 5,
    MIX_TABLE_STEREO_MATRIX = 6,
    MIX_TABLE_COUNT = 7,
};

// What each mix table holds: the channel-strip type of its mixes, its number of entries, and whether one
// entry serves a stereo pair (the entry names the left side's source; the right side takes the next
// number of the same type).
struct sMixTableShape
{
    eChannelStripType mStripType;
    UBYTE mEntries;
    bool mStereo;
};
extern const sMixTableShape kMixTableShapes[MIX_TABLE_COUNT];

// Base of the patch bay and of the read-only mirrors of it: a network object holding a copy of the mixer
// configuration and references to the patch bay's source tables, answering the look-ups between sources
// and mix channels. The subclass fills the configuration and points the references at its storage.
class cChannelMapperBase : public cNetObject
{
public:
    // The twenty source tables the base refers to.
    enum eSourceTable : UBYTE
    {
        TABLE_INPUT_SOURCES = 0,
        TABLE_INPUT_INSERT_RETURNS = 1,
        TABLE_MIX_EXTERNAL_INPUTS = 2,                                          // seven, in eMixTable order
        TABLE_MIX_INSERT_RETURNS = TABLE_MIX_EXTERNAL_INPUTS + MIX_TABLE_COUNT, // seven
        TABLE_LOCAL_OUTPUTS = TABLE_MIX_INSERT_RETURNS + MIX_TABLE_COUNT,
        TABLE_TALKBACK_INPUT,
        TABLE_FX_INPUTS,
        TABLE_EXTERNAL_PAFL_INPUT,
        SOURCE_TABLE_COUNT,
    };

    static constexpr UBYTE kInputChannels = 48;

    cChannelMapperBase(const char* name, UWORD numberOfParameters, bool tick);
    ~cChannelMapperBase() override;

    // Whether a mix-type source (8-14 outputs, 17-23 insert sends) exists in the current configuration.
    bool ValidateMixTypeAndNumber(const sAudioSource& source) const;
    // The mix-channel number a mix-type or monitor source stands for.
    UBYTE GetNumberOfMixChannel(const sAudioSource& source) const;
    // The source stored as mix channel m's external input; (16, 0) when there is none.
    sAudioSource GetExternalAudioSourceFromMixNumber(UBYTE mixNumber) const;
    // The source patched to input channel 0-47.
    sAudioSource GetInputChannelSource(UBYTE channel) const;
    static eAudioSourceType GetAudioSourceTypeOfChannelStripType(eChannelStripType type);

    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }

protected:
    sMixerConfigurationSettings mMixerConfiguration;
    const cAudioSourceTable* mSourceTables[SOURCE_TABLE_COUNT] = {};
};
