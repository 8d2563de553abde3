#pragma once

// The surface's brightness object "LED Brightness" on a simulated surface processing board: the board behind its
// node, its USB manager, the surface's battery-backed memory in a folder of its own and the brightness manager that
// owns the object. Construct it inside a registry fixture; Send serves the board so that what changed goes out.
// Header only: tests that include it link CommonSurface.

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Surface/LEDBrightnessUSBManager.h"
#include "KivNet/Core/RegistryRouter.h"
#include "kit/SimulatedSurfaceBoard.h"

#include <QTemporaryDir>

#include <memory>

class cSurfaceBrightnessRig
{
public:
    cSurfaceBrightnessRig()
        : mProcessingManager(std::make_unique<cUSBManager>("/dev/kiv_usb_proc"))
        , mMemory(std::make_unique<cBatteryBackedSRAMManager>(mFolder.filePath(QStringLiteral("surface-sram")),
                                                              0x40000, false))
    {
        cRegistryLocker lock;
        mBrightness = std::make_unique<cLEDBrightnessUSBManager>(mProcessingManager.get(), mMemory.get());
    }
    ~cSurfaceBrightnessRig()
    {
        cRegistryLocker lock;
        mBrightness.reset();
    }
    cSurfaceBrightnessRig(const cSurfaceBrightnessRig&) = delete;
    cSurfaceBrightnessRig& operator=(const cSurfaceBrightnessRig&) = delete;

    UWORD Handle() const
    {
        cRegistryLocker lock;
        return GetRegistryRouter()->FindObject("LED Brightness")->GetHandle();
    }
    void Send() { mProcessingManager->USBStart(); }
    const cSimulatedSurfaceBoard& Board() const { return mBoard; }

private:
    QTemporaryDir mFolder;
    cSimulatedSurfaceBoard mBoard;
    std::unique_ptr<cUSBManager> mProcessingManager;
    std::unique_ptr<cBatteryBackedSRAMManager> mMemory;
    std::unique_ptr<cLEDBrightnessUSBManager> mBrightness;
};
