/*
 * Looks the source up afresh on each call and keeps no pointer, so a missing context or source
 * simply reads as unlinked pairs.
 */
#include "Common/Audio/Engine/InputConfigurationSource.h"

#include "Common/Audio/Engine/EngineContext.h"

cInputConfigurationSource* cInputConfigurationSource::Instance()
{
    const cEngineContext* context = cEngineContext::Installed();
    return context ? context->GetInputConfigurationSource() : nullptr;
}

bool cInputConfigurationSource::IsPairLinked(UBYTE channel)
{
    const cInputConfigurationSource* source = Instance();
    // Two neighbouring channels share a pair: channels 6 and 7 both give pair 3.
    const int pair = channel / 2;
    if (!source || pair >= sInputConfigurationSettings::kNumberOfPairs)
    {
        return false;
    }
    return source->GetInputConfiguration().mStereoLinked[pair];
}

sInputConfigurationSettings cInputConfigurationSource::Current()
{
    const cInputConfigurationSource* source = Instance();
    return source ? source->GetInputConfiguration() : sInputConfigurationSettings();
}
