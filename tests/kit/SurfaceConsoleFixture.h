#pragma once

// The surface and the engine as the console runs them, for a mixer configuration the test gives: the engine
// root on its simulated DSP board, configured and started, the real metering repeater linked to the engine's
// meter sources, both surface boards simulated and the surface built in both stages. Nothing is built before
// the test calls StartConsole. Header only: tests that include it link CommonSurface, CommonAudio and OruCore.

#include "Common/Audio/Core/AudioCoreDM.h"
#include "Common/Audio/IO/MardoIdentification.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/SurfaceChannels.h"
#include "Oru-Core/UIModel/Metering/MardoMeteringRepeater.h"
#include "kit/BoardSurfaceDiscovery.h"
#include "kit/SurfaceEngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class cSurfaceConsoleFixture : public cSurfaceEngineFixture
{
protected:
    // The engine fixture's set-up only: the console is built by StartConsole.
    void SetUp() override { cEngineRootFixture::SetUp(); }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mRepeater.reset();
        }
        cSurfaceEngineFixture::TearDown();
    }

    // Builds and starts the engine with this mixer configuration, the repeater and the surface; false when a
    // part did not come up.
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
        mSurface = std::make_unique<cOruSurface>(&MakeBoardSurfaceDiscovery);
        if (mSurface->GetStatus() != 0)
        {
            return false;
        }
        mSurface->InitialEnquiryComplete(mixer, sInputConfigurationSettings(), "", mUnit);
        mEngineSide = std::make_unique<cRecordingListener>("Engine Side", 64);
        LinkAll(400);
        Service(3);
        return true;
    }

    // One metering cycle: the engine reads its meters and the repeater passes them on.
    void MeteringCycle()
    {
        mEngine->ServiceUSB();
        Tick();
        Drain();
    }

    cSurfaceChannels* Strips() const { return mSurface->GetBankSwitcherManager()->GetStripFactory(); }

    using cSurfaceEngineFixture::EngineWord;
    UWORD EngineWord(const std::string& object, UWORD parameter) { return EngineWord(object.c_str(), parameter); }
    int EngineByte(const std::string& object, UWORD parameter)
    {
        const std::vector<UBYTE> bytes = EngineValue(object.c_str(), parameter);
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

    std::unique_ptr<cMardoMeteringRepeater> mRepeater;
    // The unit's discovery object the surface is given (its mirror of the patch bay takes the unit's mixer
    // configuration from it); none unless the test sets one before StartConsole.
    const cStageBoxDiscoveryObjectBase* mUnit = nullptr;
};
