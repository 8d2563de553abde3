// The audio core as the name source of the stage-box link: the sources of the link outputs and the names of
// the channel strips they come from.

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/Routing/ChannelMapper.h"

bool cAudioCoreDM::GetLinkOutputSource(int entry, UBYTE* sourceType, UBYTE* sourceNumber) const
{
    const cChannelMapper* mapper = GetChannelMapper();
    if (!mapper || entry < 0 || entry >= cChannelMapper::kRivloOutputs)
    {
        *sourceType = 0;
        *sourceNumber = 0;
        return false;
    }
    const sAudioSource source = mapper->GetRivloOutputs().Get(static_cast<UBYTE>(entry));
    *sourceType = static_cast<UBYTE>(source.mSourceType);
    *sourceNumber = source.mSourceNumber;
    return true;
}

const char* cAudioCoreDM::GetStripName(UBYTE stripType, UBYTE number) const
{
    // The link numbers stereo FX sends from 0; the audio core numbers them after the mono ones.
    if (stripType == STRIP_STEREO_FX_SEND)
    {
        number = static_cast<UBYTE>(number + mMixerConfiguration.mMonoFXSends);
    }
    return GetChannelName(stripType, number);
}
