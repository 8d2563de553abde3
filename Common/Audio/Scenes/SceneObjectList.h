#pragma once

#include "Common/Shared/MixerConfigurationSettings.h"
#include "KivNet/Core/KivNetTypes.h"

#include <functional>
#include <string>
#include <vector>

// The network objects whose status a scene stores, in the order their statuses lie in the scene data (and so
// the order in which a recall reaches them). The names are part of the scene format. Five families, each to
// its end before the next:
// 1. mix processing: for each of the seven mix formats (mix delay, digital attenuator, parametric EQ, graphic
//    EQ, compressor, side-chain filter, insert) the buses of the configuration: mono groups, stereo groups
//    (left, then right), mono auxes, stereo auxes, the main channels (1 left and right, then 3 and 4 with an
//    empty side), mono matrices, stereo matrices;
// 2. the send source selects: groups, auxes, FX sends and mains, no matrices;
// 3. the FX mixers (send 1, return 1, ... return 4), then per FX unit its manager and its return's two EQs;
// 4. the option card's status object, when the fitted card's driver stores one;
// 5. the fixed table: global objects, the 48 inputs' processing block by block, the surface objects.
// Every object is yielded with no selector bytes.
class cSceneObjectList
{
public:
    // The name of the option card's object a scene stores, or "" when none.
    using tOptionCardObject = std::function<std::string()>;

    cSceneObjectList(const sMixerConfigurationSettings* mixerConfiguration, tOptionCardObject optionCardObject);

    // With restart, the sequence starts again from the configuration in force now. False when exhausted.
    bool GetNextObject(bool restart, std::string& name);

    // The whole sequence for a configuration and an option card's object name ("" none).
    static std::vector<std::string> Build(const sMixerConfigurationSettings& configuration,
                                          const std::string& optionCardObject);

private:
    const sMixerConfigurationSettings* mMixerConfiguration;
    tOptionCardObject mOptionCardObject;
    std::vector<std::string> mSequence;
    size_t mPosition = 0;
};
