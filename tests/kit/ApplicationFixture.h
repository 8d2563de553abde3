#pragma once

// The program's start up to the application object: the whole engine against the in-process board simulator
// (the engine root's fixture), the event log captured, the registry with the connection table, ports of the
// test's own, and the surface's two boards. The application is destroyed at the end of each test. Header only:
// tests that include it link OruFirmware.

#include "KivNet/Core/ActionTickDriver.h"
#include "KivNet/Core/ConnectionTableInterface.h"
#include "KivNet/QT/KivNetSettings.h"
#include "KivNet/QT/NetworkConnection.h"
#include "Oru-Firmware/OruApplication.h"
#include "kit/EngineRootFixture.h"
#include "kit/EventCapture.h"
#include "kit/LineProcess.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"

#include <memory>

class cApplicationFixture : public cEngineRootFixture
{
protected:
    void SetUp() override
    {
        sKivNetSettings settings;
        settings.mTCPServerPort = 0;
        settings.mDiscoveryPort = FreeUdpPort();
        SetKivNetSettings(settings);
        mEvents = std::make_unique<cEventCapture>();
        cNetworkConnection::InstallAsConnectionTable();
        cEngineRootFixture::SetUp();
        mProcessingBoard = std::make_unique<cSimulatedSurfaceBoard>();
        mMotorBoard = std::make_unique<cSimulatedMotorBoard>();
    }

    void TearDown() override
    {
        SetApplicationRunning(false);
        DestroyApplication();
        cNetworkConnection::Destroy();
        cEngineRootFixture::TearDown();
        SetConnectionTableFactory({});
        mEvents.reset();
        SetKivNetSettings(sKivNetSettings());
    }

    // Takes the application down before the network side goes.
    virtual void DestroyApplication() { cOruApplication::Destroy(true); }

    std::unique_ptr<cEventCapture> mEvents;
    // The surface's two boards, which a test may take away.
    std::unique_ptr<cSimulatedSurfaceBoard> mProcessingBoard;
    std::unique_ptr<cSimulatedMotorBoard> mMotorBoard;
};
