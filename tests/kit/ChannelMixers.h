#pragma once

#include "Common/Audio/BoardLink/DSPM5637x.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/Audio/Mixers/DCALevelsAndMutes.h"
#include "Common/Audio/Mixers/FXMixer.h"
#include "Common/Audio/Mixers/FXSendMixer.h"
#include "Common/Audio/Mixers/InputMixer.h"
#include "Common/Audio/Mixers/MainPAFLGains.h"
#include "Common/Audio/Mixers/MixMixerDriver.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Shared/MixerConfigurationSettings.h"

#include <array>
#include <memory>
#include <string>

// The channel mixers the engine builds on the DCA object, in its order: the input mixer, the four FX return and
// FX send mixers (on DSPs 12 to 15), the main and PAFL gains, the mix mixer; Reset takes them down in the reverse
// order. The DSP table must hold the 16 DSPs first. Header only: its users link the engine's mixers.
struct sChannelMixers
{
    std::unique_ptr<cInputMixerDriver> mInput;
    std::array<std::unique_ptr<cFXMixerDriver>, 4> mReturns;
    std::array<std::unique_ptr<cFXSendMixerDriver>, 4> mSends;
    std::unique_ptr<cMainPAFLGains> mMainPAFL;
    std::unique_ptr<cMixMixerDriver> mMix;

    void Build(cBatteryBackedSRAMManager* sram, cDCALevelsAndMutes* dca, const sMixerConfigurationSettings& mixer,
               const sInputConfigurationSettings& inputs)
    {
        mInput = std::make_unique<cInputMixerDriver>(sram, dca, nullptr, mixer, inputs);
        for (UBYTE u = 0; u < 4; ++u)
        {
            cDSPM5637x* dsp = cDSPM5637x::GetDSP(static_cast<UBYTE>(12 + u));
            const std::string name = ObjectName(OBJECT_FX_RETURN_MIXER, u);
            mReturns[u] = std::make_unique<cFXMixerDriver>(name.c_str(), sram, dca, dsp, u, mixer);
            const std::string sendName = ObjectName(OBJECT_FX_SEND_MIXER, u);
            mSends[u] = std::make_unique<cFXSendMixerDriver>(sendName.c_str(), sram, dca, dsp, u);
        }
        mMainPAFL = std::make_unique<cMainPAFLGains>(sram);
        mMix = std::make_unique<cMixMixerDriver>(sram, dca, nullptr, mixer);
    }

    void Reset()
    {
        mMix.reset();
        mMainPAFL.reset();
        for (UBYTE u = 0; u < 4; ++u)
        {
            mSends[u].reset();
            mReturns[u].reset();
        }
        mInput.reset();
    }
};
