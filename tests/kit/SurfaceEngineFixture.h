#pragma once

// The whole engine on its simulated DSP board, both surface boards simulated, and the surface built in both
// stages (the engine's console model, the default configurations), with stand-ins for what the surface links to
// that lives apart from the engine (the metering repeater and the channel selector) unless a test makes its own. A test installs the makers
// its surface needs in InstallMakers (before stage 2) and takes them away in RemoveMakers. Header only: tests
// that include it link CommonSurface and CommonAudio.

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/IO/OruSurfaceHardwareDiscovery.h"
#include "Common/Surface/OruSurface.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "kit/BoardSurfaceDiscovery.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"

#include <memory>
#include <vector>

class cSurfaceEngineFixture : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        cEngineRootFixture::SetUp();
        BuildEngine();
        ASSERT_EQ(mEngine->GetStatus(), 0u);
        MakeNeighbours();
        mSurface = std::make_unique<cOruSurface>(&MakeBoardSurfaceDiscovery);
        ASSERT_EQ(mSurface->GetStatus(), 0);
        InstallMakers();
        // The engine's own stereo links: an input strip links to every object of its input, so a pair the engine
        // does not have would wait for them.
        mSurface->InitialEnquiryComplete(sMixerConfigurationSettings(), mEngine->GetAudioCore()->GetInputConfiguration(),
                                         "");
        mEngineSide = std::make_unique<cRecordingListener>("Engine Side", 64);
        LinkAll(400);
        Service(3);
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mEngineSide.reset();
            mSurface.reset();
            RemoveMakers();
            RemoveNeighbours();
        }
        cEngineRootFixture::TearDown();
    }
    virtual void InstallMakers() {}
    virtual void RemoveMakers() {}
    // What the surface links to apart from the engine, made before the surface and removed after it (under the
    // registry lock): stand-ins here; a test that needs the real objects makes them instead.
    virtual void MakeNeighbours()
    {
        mMeteringRepeater = std::make_unique<cRecordingListener>("Metering Repeater", 0x460);
        mChannelSelector = std::make_unique<cRecordingListener>("Channel Selector", 4349);
    }
    virtual void RemoveNeighbours()
    {
        mChannelSelector.reset();
        mMeteringRepeater.reset();
    }

    // Action ticks as the console runs them: both boards, then the network objects.
    void Service(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            mSurface->ServiceUSB();
            Tick();
        }
    }
    // A parameter of an engine object as a new listener hears it: its bytes (none when nothing came), or
    // as a word (0xFFFF when nothing came).
    std::vector<UBYTE> EngineValue(const char* object, UWORD method)
    {
        mEngineSide->Clear();
        AddParameterLink(object, method, "Engine Side", method, false, false, true);
        LinkAll();
        AddParameterLink(object, method, "Engine Side", method, false, true, false);
        LinkAll();
        std::vector<UBYTE> bytes;
        const auto got = mEngineSide->WithMethod(method);
        for (UWORD i = 0; !got.empty() && i < got.back().GetLength(); ++i)
        {
            bytes.push_back(got.back().GetUBYTE(i));
        }
        return bytes;
    }
    UWORD EngineWord(const char* object, UWORD method)
    {
        const std::vector<UBYTE> bytes = EngineValue(object, method);
        return bytes.size() >= 2 ? static_cast<UWORD>(bytes[0] << 8 | bytes[1]) : 0xFFFF;
    }
    UWORD InputLevel(int input) { return EngineWord("Input Mixer", static_cast<UWORD>(0x1600 + input)); }
    void SetInputLevel(int input, UWORD level)
    {
        mEngineSide->Send(Router()->FindObject("Input Mixer")->GetHandle(), static_cast<UWORD>(0x1600 + input),
                          {static_cast<UBYTE>(level >> 8), static_cast<UBYTE>(level & 0xFF)});
        Drain();
    }

    cSimulatedSurfaceBoard mProcessingBoard;
    cSimulatedMotorBoard mMotorBoard;
    std::unique_ptr<cRecordingListener> mMeteringRepeater;
    std::unique_ptr<cRecordingListener> mChannelSelector;
    std::unique_ptr<cOruSurface> mSurface;
    std::unique_ptr<cRecordingListener> mEngineSide;
};
