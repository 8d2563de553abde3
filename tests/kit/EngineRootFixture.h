#pragma once

// Test fixture for the whole engine: a fresh registry, a temporary system root, the simulated DSP board at
// "/dev/kiv_usb_dsp" (which a test may take away), a recording command runner whose "lsusb" lists the USB
// audio codec unless the test says otherwise, the DSP start-up's pauses cut to nothing, and the engine root
// built on demand. The engine root installs its own engine context. Header only: tests that include it link
// CommonAudioCore.

#include "Common/Audio/BoardLink/FPGALoader.h"
#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/MIDI/TCPMidiServer.h"
#include "Platform/CommandRunner.h"
#include "kit/CommandResults.h"
#include "kit/RouterFixture.h"
#include "kit/SimulatedBoard.h"
#include "kit/TempSystemRoot.h"

#include "KivNet/Core/NetObject.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

class cEngineRootFixture : public cRouterFixture
{
protected:
    // What "lsusb" prints on a console whose USB audio codec is present.
    static QByteArray CodecPresent() { return cSandboxCommandRunner::CodecPresentLsusb().mOutput; }

    void SetUp() override
    {
        cRouterFixture::SetUp();
        mPreviousTimings = cMardoDSPs::GetTimings();
        mPreviousInitLimit = cFPGALoader::GetInitWaitLimitMs();
        mPreviousReplyTimeout = cUSBManager::GetReplyTimeoutMs();
        cMardoDSPs::SetTimings(sDSPStartupTimings{0, 0, 0, 0, 0, 0});
        cFPGALoader::SetInitWaitLimitMs(20);
        cUSBManager::SetReplyTimeoutMs(100);
        cCommandRunner::SetInstance(&mRunner);
        // The TCP MIDI server takes an ephemeral port, so that tests may run side by side.
        cTCPMidiServerThread::SetDefaultPort(0);
        SetUSBDevices(CodecPresent());
        mBoard = std::make_unique<cSimulatedBoard>();
    }

    void TearDown() override
    {
        DestroyEngine();
        cRouterFixture::TearDown();
        mBoard.reset();
        cCommandRunner::SetInstance(nullptr);
        cTCPMidiServerThread::SetDefaultPort(cTCPMidiServerThread::kDefaultPort);
        cUSBManager::SetReplyTimeoutMs(mPreviousReplyTimeout);
        cFPGALoader::SetInitWaitLimitMs(mPreviousInitLimit);
        cMardoDSPs::SetTimings(mPreviousTimings);
    }

    // What the scripted "lsusb" prints.
    void SetUSBDevices(const QByteArray& output)
    {
        mRunner.SetScriptedResult(QStringLiteral("lsusb"), FinishedCommand(0, output));
    }

    cMardoBox& BuildEngine(eApplicationMode mode = APPLICATION_MODE_CONSOLE)
    {
        mFirstEngineHandle = static_cast<UWORD>(HighestHandle() + 1);
        mEngine = std::make_unique<cMardoBox>(nullptr, mode);
        return *mEngine;
    }

    // The names of the objects registered since the engine was built, in the order they were created (a
    // fresh registry hands out its handles in order).
    std::vector<std::string> EngineObjectNames() const
    {
        std::vector<std::string> names;
        for (int handle = mFirstEngineHandle; handle <= cRegistryRouter::kNumberOfHandles; ++handle)
        {
            if (const cNetObject* object = Router()->GetObject(static_cast<UWORD>(handle)))
            {
                names.push_back(object->GetName());
            }
        }
        return names;
    }

    // Lets the system builder finish the links the engine asked for, then destroys the engine.
    void DestroyEngine()
    {
        if (mEngine)
        {
            LinkAll(200);
            cRegistryLocker lock;
            mEngine.reset();
        }
        Drain();
    }

    cTempSystemRoot mRoot;
    std::unique_ptr<cSimulatedBoard> mBoard;
    cSandboxCommandRunner mRunner;
    std::unique_ptr<cMardoBox> mEngine;

private:
    int HighestHandle() const
    {
        int highest = 0;
        for (int handle = 1; handle <= cRegistryRouter::kNumberOfHandles; ++handle)
        {
            highest = Router()->GetObject(static_cast<UWORD>(handle)) ? handle : highest;
        }
        return highest;
    }

    UWORD mFirstEngineHandle = 1;
    sDSPStartupTimings mPreviousTimings;
    int mPreviousInitLimit = 0;
    int mPreviousReplyTimeout = 0;
};
