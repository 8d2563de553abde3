/*
 * Translates between the audio sources that name a mix, the running numbers of the mix channels
 * and the source patched to each of them. The numbering follows the mixer configuration: groups,
 * auxes, mains, matrices, with mono before stereo in a kind and two numbers for a stereo mix. A
 * subclass fills the configuration and the table references; until then the counts are zero, the
 * references null and the look-ups answer kNoAudioSource.
 */
#include "Common/Audio/Routing/ChannelMapperBase.h"

#include "Common/Audio/Routing/AudioSourceTable.h"
#include "KivNet/Core/LogRoutines.h"

// The rows stand in eMixTable order, since the table number is the index. The mains are not
// paired: each of their three entries serves one main channel.
const sMixTableShape kMixTableShapes[MIX_TABLE_COUNT] = {
    {STRIP_MONO_GROUP, 20, false},   {STRIP_STEREO_GROUP, 10, true}, {STRIP_MONO_AUX, 20, false},
    {STRIP_STEREO_AUX, 10, true},    {STRIP_STEREO_MAIN, 3, false},  {STRIP_MONO_MATRIX, 20, false},
    {STRIP_STEREO_MATRIX, 10, true},
};

namespace
{
const char kNotValidForType[] = "Not Valid Function for this type of channel";

// The mix table whose outputs (8-14) or insert sends (17-23) a source type names; MIX_TABLE_COUNT for any
// other type.
eMixTable MixTableOfSourceType(eAudioSourceType type)
{
    // Both ranges run in eMixTable order, so the distance from the first type is the table: 12 - 8
    // and 21 - 17 both give 4, MIX_TABLE_MAIN.
    if (type >= SOURCE_MONO_GROUP && type <= SOURCE_STEREO_MATRIX)
    {
        return static_cast<eMixTable>(type - SOURCE_MONO_GROUP);
    }
    if (type >= SOURCE_MONO_GROUP_INSERT_SEND && type <= SOURCE_STEREO_MATRIX_INSERT_SEND)
    {
        return static_cast<eMixTable>(type - SOURCE_MONO_GROUP_INSERT_SEND);
    }
    return MIX_TABLE_COUNT;
}
} // namespace

cChannelMapperBase::cChannelMapperBase(const char* name, UWORD numberOfParameters, bool tick)
    : cNetObject(name, numberOfParameters, tick, false)
{
    // A zeroed configuration until the subclass fills it.
    mMixerConfiguration = sMixerConfigurationSettings();
}

cChannelMapperBase::~cChannelMapperBase()
{
    // The subclass's destructor has already run here and its members are gone, so a subclass that
    // owns the tables has to unregister in its own destructor as well.
    Unregister();
}

bool cChannelMapperBase::ValidateMixTypeAndNumber(const sAudioSource& source) const
{
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    const int n = source.mSourceNumber;
    switch (MixTableOfSourceType(source.mSourceType))
    {
    case MIX_TABLE_MONO_GROUP:
        return n < c.mMonoGroups;
    case MIX_TABLE_STEREO_GROUP:
        // Stereo sources are numbered by side: with 2 stereo groups, number 3 gives 3 / 2 = 1 and
        // exists, number 4 gives 2 and does not.
        return n / 2 < c.mStereoGroups;
    case MIX_TABLE_MONO_AUX:
        return n < c.mMonoAuxes;
    case MIX_TABLE_STEREO_AUX:
        return n / 2 < c.mStereoAuxes;
    case MIX_TABLE_MAIN:
        return n < c.GetNumberOfMainMixChannels();
    case MIX_TABLE_MONO_MATRIX:
        return n < c.mMonoMatrices;
    case MIX_TABLE_STEREO_MATRIX:
        return n / 2 < c.mStereoMatrices;
    default:
        break;
    }
    // Monitor sources lie outside the mixes, so they are refused without the error logged for
    // other types.
    if (source.mSourceType >= SOURCE_MONO_WEDGE && source.mSourceType <= SOURCE_STEREO_IEM)
    {
        return false;
    }
    LOG_ERROR("%s", kNotValidForType);
    return false;
}

// Adds the channels of the kinds that come before to the source's own number. With 4 mono and 2
// stereo groups, stereo group number 3 is 4 + 3 = 7 and mono aux 0 is 4 + 2 * 2 = 8. The source
// number is not compared with the configuration here; ValidateMixTypeAndNumber does that.
UBYTE cChannelMapperBase::GetNumberOfMixChannel(const sAudioSource& source) const
{
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    const int n = source.mSourceNumber;
    const int groups = c.mMonoGroups + 2 * c.mStereoGroups;
    const int auxes = c.mMonoAuxes + 2 * c.mStereoAuxes;
    const int mains = c.GetNumberOfMainMixChannels();
    const int total = c.GetTotalNumberOfMixChannels();
    int number = 0;
    switch (MixTableOfSourceType(source.mSourceType))
    {
    case MIX_TABLE_MONO_GROUP:
        number = n;
        break;
    case MIX_TABLE_STEREO_GROUP:
        number = c.mMonoGroups + n;
        break;
    case MIX_TABLE_MONO_AUX:
        number = groups + n;
        break;
    case MIX_TABLE_STEREO_AUX:
        number = groups + c.mMonoAuxes + n;
        break;
    case MIX_TABLE_MAIN:
        number = groups + auxes + n;
        break;
    case MIX_TABLE_MONO_MATRIX:
        number = groups + auxes + mains + n;
        break;
    case MIX_TABLE_STEREO_MATRIX:
        number = groups + auxes + mains + c.mMonoMatrices + n;
        break;
    default:
        switch (source.mSourceType)
        {
        case SOURCE_MONO_WEDGE:
        case SOURCE_ALT_MONO_MONITOR:
            // Monitors are numbered directly after the last mix: a mono one takes the total
            // whatever its source number, a stereo one the total and the number after it.
            number = total;
            break;
        case SOURCE_ALT_STEREO_MONITOR:
        case SOURCE_STEREO_IEM:
            if (n > 1)
            {
                LOG_ERROR("%s", kNotValidForType);
                return 0;
            }
            number = total + n;
            break;
        default:
            LOG_ERROR("%s", kNotValidForType);
            return 0;
        }
        break;
    }
    return static_cast<UBYTE>(number);
}

sAudioSource cChannelMapperBase::GetExternalAudioSourceFromMixNumber(UBYTE mixNumber) const
{
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    if (mixNumber >= c.GetTotalNumberOfMixChannels())
    {
        return kNoAudioSource;
    }
    const eChannelStripType type = c.GetChannelStripTypeOfMixChannel(mixNumber);
    const UBYTE index = c.GetMixIndexOfMixChannel(mixNumber);
    eMixTable table = MIX_TABLE_COUNT;
    switch (type)
    {
    case STRIP_MONO_GROUP:
        table = MIX_TABLE_MONO_GROUP;
        break;
    case STRIP_STEREO_GROUP:
        table = MIX_TABLE_STEREO_GROUP;
        break;
    case STRIP_MONO_AUX:
        table = MIX_TABLE_MONO_AUX;
        break;
    case STRIP_STEREO_AUX:
        table = MIX_TABLE_STEREO_AUX;
        break;
    case STRIP_MONO_MATRIX:
        table = MIX_TABLE_MONO_MATRIX;
        break;
    case STRIP_STEREO_MATRIX:
        table = MIX_TABLE_STEREO_MATRIX;
        break;
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        // The main table has entries 0 to 2 only. Index 3 is answered quietly with no source, a
        // higher one is logged.
        if (index == 3)
        {
            return kNoAudioSource;
        }
        if (index > 3)
        {
            LOG_ERROR("Invalid Number: ChannelStripType = %d, ChannelTypeNumber = %d,  MixNumber = %d",
                      static_cast<int>(type), index, mixNumber);
            return kNoAudioSource;
        }
        table = MIX_TABLE_MAIN;
        break;
    default:
        return kNoAudioSource;
    }
    // The external-input tables lie side by side, so the mains use reference 2 + 4 = 6.
    const cAudioSourceTable* entries = mSourceTables[TABLE_MIX_EXTERNAL_INPUTS + table];
    return entries ? entries->Get(index) : kNoAudioSource;
}

sAudioSource cChannelMapperBase::GetInputChannelSource(UBYTE channel) const
{
    if (channel >= kInputChannels)
    {
        LOG_ERROR("ChannelNumber out-of-range");
        return kNoAudioSource;
    }
    const cAudioSourceTable* entries = mSourceTables[TABLE_INPUT_SOURCES];
    return entries ? entries->Get(channel) : kNoAudioSource;
}

// Both main strip types lead to SOURCE_MAIN, so the strip type cannot be recovered from the
// result.
eAudioSourceType cChannelMapperBase::GetAudioSourceTypeOfChannelStripType(eChannelStripType type)
{
    switch (type)
    {
    case STRIP_MONO_GROUP:
        return SOURCE_MONO_GROUP;
    case STRIP_STEREO_GROUP:
        return SOURCE_STEREO_GROUP;
    case STRIP_MONO_AUX:
        return SOURCE_MONO_AUX;
    case STRIP_STEREO_AUX:
        return SOURCE_STEREO_AUX;
    case STRIP_MONO_MAIN:
    case STRIP_STEREO_MAIN:
        return SOURCE_MAIN;
    case STRIP_MONO_MATRIX:
        return SOURCE_MONO_MATRIX;
    case STRIP_STEREO_MATRIX:
        return SOURCE_STEREO_MATRIX;
    case STRIP_MONO_WEDGE:
        return SOURCE_MONO_WEDGE;
    case STRIP_STEREO_IEM:
        return SOURCE_STEREO_IEM;
    default:
        return SOURCE_MUTED_CHANNEL;
    }
}
