#pragma once

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/IO/MardoIdentification.h"
#include "Common/Audio/IO/OruSurfaceHardwareDiscovery.h"
#include "Common/Surface/BankSwitcher.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/OruSurface.h"
#include "Common/Surface/SurfaceChannels.h"
#include "Common/Surface/SwitchLEDUSBDriver.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/BoardSurfaceDiscovery.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"
#include "kit/TestMixerConfiguration.h"

#include <gtest/gtest.h>

#include <memory>

// The whole engine on its simulated DSP board under a given mixer configuration, both surface boards
// simulated and the surface in both stages, with stand-ins for the console-side objects the surface links to
// ("Metering Repeater", which also plays the meters, and "Channel Selector") and a peer on the engine side.
class cMixStripEngineFixture : public cEngineRootFixture
{
public:
    // Mixes of every kind, mostly mono, main L R: the buses 4 mono groups, 2 stereo groups, 2 mono FX sends,
    // 4 mono auxes, 1 stereo FX send, 1 stereo aux.
    static sMixerConfigurationSettings MostlyMono() { return TestMixerConfiguration(4, 2, 2, 1, 4, 1, MAIN_MIX_LR); }
    // No mono groups or auxes, stereo FX sends past the mono ones, main L R + M: 30 buses less 2.
    static sMixerConfigurationSettings MostlyStereo()
    {
        return TestMixerConfiguration(0, 3, 4, 2, 0, 5, MAIN_MIX_LR_M);
    }

protected:
    void Start(const sMixerConfigurationSettings& mixer)
    {
        mMixer = mixer;
        // The identification object keeps the configuration; the engine is built on it at its next start.
        BuildEngine();
        ASSERT_TRUE(mEngine->GetIdentification()->SetMixerConfiguration(mixer));
        DestroyEngine();
        BuildEngine();
        ASSERT_EQ(mEngine->GetStatus(), 0u);
        ASSERT_EQ(mEngine->GetAudioCore()->GetMixerConfiguration(), mixer);
        mMeteringRepeater = std::make_unique<cRecordingListener>("Metering Repeater", 0x460);
        mChannelSelector = std::make_unique<cRecordingListener>("Channel Selector", 4349);
        mSurface = std::make_unique<cOruSurface>(&MakeBoardSurfaceDiscovery);
        ASSERT_EQ(mSurface->GetStatus(), 0);
        mSurface->InitialEnquiryComplete(mixer, sInputConfigurationSettings(), "");
        mPeer = std::make_unique<cRecordingListener>("Engine Side", 64);
        LinkAll(4000);
        Service(3);
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mPeer.reset();
            mSurface.reset();
            mChannelSelector.reset();
            mMeteringRepeater.reset();
        }
        cEngineRootFixture::TearDown();
    }
    void Service(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            mSurface->ServiceUSB();
            Tick();
        }
    }
    cSurfaceChannels* Factory() const { return mSurface->GetBankSwitcherManager()->GetStripFactory(); }
    template <typename tStrip>
    tStrip* Strip(eChannelStripType type, UBYTE number) const
    {
        return dynamic_cast<tStrip*>(Factory()->GetChannel(type, number));
    }
    cAudioCoreDM* Core() const { return mEngine->GetAudioCore(); }
    // The 4-LED meter of a surface strip (1-based) as the board shows it: the number of LEDs lit (in the
    // strip-meter nibbles a set bit is a lit LED).
    int StripMeterLEDs(int surfaceStrip) const
    {
        const cSwitchLEDUSBDriver::sChannelData& data = cSwitchLEDUSBDriver::kChannelData[surfaceStrip - 1];
        const auto byte = static_cast<UBYTE>(mProcessingBoard.LEDImage().at(data.mMeterByte));
        const UBYTE nibble = static_cast<UBYTE>(data.mMeterHalf ? byte >> 4 : byte & 0x0F);
        int lit = 0;
        for (int bit = 0; bit < 4; ++bit)
        {
            lit += (nibble >> bit) & 1;
        }
        return lit;
    }

    sMixerConfigurationSettings mMixer;
    cSimulatedSurfaceBoard mProcessingBoard;
    cSimulatedMotorBoard mMotorBoard;
    std::unique_ptr<cRecordingListener> mMeteringRepeater;
    std::unique_ptr<cRecordingListener> mChannelSelector;
    std::unique_ptr<cOruSurface> mSurface;
    std::unique_ptr<cRecordingListener> mPeer;
};
