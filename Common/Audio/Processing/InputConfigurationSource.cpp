/*
 * Keeps one shared, unowned pointer to the configuration source and answers stereo link queries
 * through it.
 */
#include "Common/Audio/Processing/InputConfigurationSource.h"

namespace
{
cInputConfigurationSource* gSource = nullptr;
} // namespace

void cInputConfigurationSource::SetInstance(cInputConfigurationSource* source)
{
    gSource = source;
}

cInputConfigurationSource* cInputConfigurationSource::Instance()
{
    return gSource;
}

bool cInputConfigurationSource::IsPairLinked(UBYTE channel)
{
    // Neighbouring channels share a pair: 46 and 47 both give 23.
    const int pair = channel / 2;
    if (!gSource || pair >= sInputConfigurationSettings::kNumberOfPairs)
    {
        return false;
    }
    return gSource->GetInputConfiguration().mStereoLinked[pair];
}
