#pragma once

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "kit/FixedSurfaceDiscovery.h"
#include "kit/RouterFixture.h"
#include "kit/SimulatedMotorBoard.h"
#include "kit/SimulatedSurfaceBoard.h"
#include "kit/TempSystemRoot.h"

#include <memory>

// Both surface boards simulated behind their nodes, their USB managers, a temporary system root with the
// surface's battery-backed memory image, and a registry: the ground for the surface's board drivers.
// Service() runs one action tick the way the console does: both boards' driver tables, processing board
// first, then the network objects' tick.
class cSurfaceBoardsFixture : public cRouterFixture
{
protected:
    static constexpr ULONG kSurfaceMemorySize = 0x40000;

    void SetUp() override
    {
        cRouterFixture::SetUp();
        mProcessingManager = std::make_unique<cUSBManager>("/dev/kiv_usb_proc");
        mMotorManager = std::make_unique<cUSBManager>("/dev/kiv_usb_motor");
        ASSERT_FALSE(mProcessingManager->IsFailed());
        ASSERT_FALSE(mMotorManager->IsFailed());
        OpenMemory();
    }

    void TearDown() override
    {
        cRouterFixture::TearDown();
        mMotorManager.reset();
        mProcessingManager.reset();
        mMemory.reset();
    }

    // Maps the memory image afresh, as a restart does.
    void OpenMemory()
    {
        mMemory.reset();
        mMemory = std::make_unique<cBatteryBackedSRAMManager>(mRoot.Path(QStringLiteral("/surface-sram")),
                                                              kSurfaceMemorySize, false);
    }

    void Service(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
        {
            mProcessingManager->ServicePeriodicDrivers();
            mMotorManager->ServicePeriodicDrivers();
            Tick();
        }
    }

    cTempSystemRoot mRoot;
    cSimulatedSurfaceBoard mProcessingBoard;
    cSimulatedMotorBoard mMotorBoard;
    cFixedSurfaceDiscovery mCompact{cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact};
    cFixedSurfaceDiscovery mWide{cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide};
    std::unique_ptr<cUSBManager> mProcessingManager;
    std::unique_ptr<cUSBManager> mMotorManager;
    std::unique_ptr<cBatteryBackedSRAMManager> mMemory;
};
