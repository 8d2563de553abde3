#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"

// A mixer configuration as a test writes it, the counts in memory order: mono groups, stereo groups, mono
// FX sends, stereo FX sends, mono auxes, stereo auxes, the main mix mode, stereo matrices, mono matrices.
// Header only: tests that include it link CommonShared.
inline sMixerConfigurationSettings TestMixerConfiguration(UBYTE mg, UBYTE sg, UBYTE mfx, UBYTE sfx, UBYTE ma,
                                                          UBYTE sa, UBYTE mode, UBYTE sm = 0, UBYTE mm = 0)
{
    sMixerConfigurationSettings configuration;
    configuration.mMonoGroups = mg;
    configuration.mStereoGroups = sg;
    configuration.mMonoFXSends = mfx;
    configuration.mStereoFXSends = sfx;
    configuration.mMonoAuxes = ma;
    configuration.mStereoAuxes = sa;
    configuration.mMainMixMode = mode;
    configuration.mStereoMatrices = sm;
    configuration.mMonoMatrices = mm;
    return configuration;
}
