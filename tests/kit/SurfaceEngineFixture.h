#pragma once

// The whole console's meeting of engine and surface: the engine root on its simulated DSP board, started,
// the real metering repeater linked to the engine's meter sources, both surface boards simulated and the
// surface built in both stages for a mixer configuration the test gives, and a peer ("Engine Side") that
// reads and writes engine parameters. Header only: tests that include it link CommonSurface, CommonAudio and
// OruCore.

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/IO/MardoIdentification.h"
#include "Common/Audio/IO/OruSurfaceHardwareDiscovery.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/OruSurface.h"
#include "Common/Surface/SurfaceChannels.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Common/Metering/MardoMeteringRepeater.h"
#include "kit/EngineRootFixture.h"
#include "kit/RecordingListener.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class cSurfaceEngineFixture : public cEngineRootFixture
{
protected:
    static std::unique_ptr<cOruSurfaceHardwareDiscoveryBase> MakeSurfaceDiscovery(cUSBManager* manager)
    {
        return std::make_unique<cOruSurfaceHardwareDiscovery>(manager);
    }

    // Builds and starts the engine, the repeater and the surface with this mixer configuration; false when
    // a part did not come up.
    bool StartConsole(const sMixerConfigurationSettings& mixer)
    {
        // The engine keeps its configuration; a new one takes effect when it is built again.
        BuildEngine();
        if (mEngine->GetIdentification()->SetMixerConfiguration(mixer))
        {
            DestroyEngine();
            BuildEngine();
        }
        if (mEngine->GetStatus() != 0 || mEngine->GetAudioCore()->GetMixerConfiguration() != mixer)
        {
            return false;
        }
        mEngine->Start();
        mRepeater = std::make_unique<cMardoMeteringRepeater>();
        cMardoMeteringRepeater::LinkToMeteringSources("", false);
        mChannelSelector = std::make_unique<cRecordingListener>("Channel Selector", 4349);
        mSurface = std::make_unique<cOruSurface>(&MakeSurfaceDiscovery);
        if (mSurface->GetStatus() != 0)
        {
            return false;
        }
        mSurface->InitialEnquiryComplete(mixer, sInputConfigurationSettings(), "");
        mEngineSide = std::make_unique<cRecordingListener>("Engine Side", 64);
        LinkAll(400);
        Service(3);
        return true;
    }

    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mEngineSide.reset();
            mSurface.reset();
            mChannelSelector.reset();
            mRepeater.reset();
        }
        cEngineRootFixture::TearDown();
    }

    // Action ticks of the surface's boards and the network objects.
    void Service(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            mSurface->ServiceUSB();
            Tick();
        }
    }
    // One metering cycle: the engine reads its meters and the repeater passes them on.
    void MeteringCycle()
    {
        mEngine->ServiceUSB();
        Tick();
        Drain();
    }

    cSurfaceChannels* Strips() const { return mSurface->GetBankSwitcherManager()->GetStripFactory(); }

    // The present value of an engine parameter, as a new listener hears it (empty when it does not answer).
    std::vector<UBYTE> EngineValue(const std::string& object, UWORD parameter)
    {
        std::vector<UBYTE> bytes;
        mEngineSide->Clear();
        AddParameterLink(object.c_str(), parameter, "Engine Side", parameter, false, false, true);
        LinkAll();
        AddParameterLink(object.c_str(), parameter, "Engine Side", parameter, false, true, false);
        LinkAll();
        const auto got = mEngineSide->WithMethod(parameter);
        if (!got.empty())
        {
            for (UWORD i = 0; i < got.back().GetLength(); ++i)
            {
                bytes.push_back(got.back().GetUBYTE(i));
            }
        }
        return bytes;
    }
    UWORD EngineWord(const std::string& object, UWORD parameter)
    {
        const std::vector<UBYTE> bytes = EngineValue(object, parameter);
        return bytes.size() >= 2 ? static_cast<UWORD>(bytes[0] << 8 | bytes[1]) : 0xFFFF;
    }
    int EngineByte(const std::string& object, UWORD parameter)
    {
        const std::vector<UBYTE> bytes = EngineValue(object, parameter);
        return bytes.empty() ? -1 : bytes[0];
    }
    // A change made in the engine (by another unit, a screen), passed to the engine's listeners.
    void SetEngineValue(const std::string& object, UWORD parameter, const std::vector<UBYTE>& bytes)
    {
        if (const cNetObject* found = Router()->FindObject(object.c_str()))
        {
            mEngineSide->Send(found->GetHandle(), parameter, bytes);
            Drain();
        }
    }

    // One link from an engine parameter to a surface object: the value set on the engine parameter, and
    // what the surface object then shows.
    struct sEngineLink
    {
        std::string mObject;
        int mParameter;
        std::vector<UBYTE> mValue;
        std::function<int()> mShown;
        int mExpected;
    };
    void CheckEngineLinks(const std::vector<sEngineLink>& links)
    {
        for (const sEngineLink& link : links)
        {
            SCOPED_TRACE(testing::Message() << link.mObject << " 0x" << std::hex << link.mParameter);
            ASSERT_NE(Router()->FindObject(link.mObject.c_str()), nullptr);
            SetEngineValue(link.mObject, static_cast<UWORD>(link.mParameter), link.mValue);
            EXPECT_EQ(link.mShown(), link.mExpected);
        }
    }
    static std::vector<UBYTE> Word(UWORD value) { return {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)}; }

    cSimulatedSurfaceBoard mProcessingBoard;
    cSimulatedMotorBoard mMotorBoard;
    std::unique_ptr<cMardoMeteringRepeater> mRepeater;
    std::unique_ptr<cRecordingListener> mChannelSelector;
    std::unique_ptr<cOruSurface> mSurface;
    std::unique_ptr<cRecordingListener> mEngineSide;
};
