#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"

#include <string>

// The links the surface makes once its banks exist: the channel selection with the bank switcher manager, the
// meters and peak LEDs of the processing section and the mains with the metering repeater, and the processing
// section's keys, encoders and LEDs with the engine's channel selector. "CS" stands for the unit path and
// "Channel Selector". The metering links are made only where a "Metering Repeater" exists (the builder would
// otherwise wait for it and hold every later link).
namespace SurfaceLinks
{
// Queues (or with unlink set, takes away) the bank-switcher, metering and processing-control links.
void LinkStageTwo(const std::string& unitPrefix, const sMixerConfigurationSettings& mixer);
// The two links of the mono main's meter and PAFL peak, which depend on the main mode.
void LinkMonoMain(const sMixerConfigurationSettings& mixer, bool unlink);
// Whether a link may be queued to this end now: an object of another unit ("Unit/Object") is sought on that
// unit, one of this unit only when it is registered (the builder would otherwise wait for it and hold every
// later link).
bool EndExists(const std::string& path);
// The meter and peak parameters of the mono main on the metering repeater for a main mode.
UWORD MonoMainMeter(const sMixerConfigurationSettings& mixer);
UWORD MonoMainPeak(const sMixerConfigurationSettings& mixer);
} // namespace SurfaceLinks
