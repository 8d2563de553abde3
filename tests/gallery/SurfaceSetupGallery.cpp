// The surface's setup pages on the whole engine: the brightness page with its two knobs bound to the surface's
// brightness object on a simulated surface processing board (LEDs at 70, touch screen at 35).

#include "Gallery.h"

#include "Common/Audio/BoardLink/USBManager.h"
#include "Common/Shared/BatteryBackedSRAMManager.h"
#include "Common/Surface/LEDBrightnessUSBManager.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/TouchScreen/Setup/Control/BrightnessSetupForm.h"
#include "kit/RecordingListener.h"
#include "kit/ScreensEngineFixture.h"
#include "kit/SimulatedSurfaceBoard.h"

#include <QPalette>
#include <QTemporaryDir>

#include <memory>

namespace
{
class SurfaceSetupGallery : public cScreensEngineFixture
{
protected:
    void TearDown() override
    {
        mPageWindow.reset();
        {
            cRegistryLocker lock;
            mBrightness.reset();
        }
        mProcessingManager.reset();
        mMemory.reset();
        cScreensEngineFixture::TearDown();
    }
    void Show(QWidget* page)
    {
        mPageWindow = std::make_unique<cFormWindow>();
        QWidget* ground = ShownForm::Show(mPageWindow.get(), static_cast<cFormBase*>(page))->parentWidget();
        QPalette palette = ground->palette();
        palette.setColor(QPalette::Window, QColor(34, 36, 40));
        ground->setPalette(palette);
        ground->setAutoFillBackground(true);
        Settle();
    }

    QTemporaryDir mFolder;
    cSimulatedSurfaceBoard mProcessingBoard;
    std::unique_ptr<cUSBManager> mProcessingManager;
    std::unique_ptr<cBatteryBackedSRAMManager> mMemory;
    std::unique_ptr<cLEDBrightnessUSBManager> mBrightness;
    std::unique_ptr<cFormWindow> mPageWindow;
};
} // namespace

TEST_F(SurfaceSetupGallery, Brightness)
{
    mProcessingManager = std::make_unique<cUSBManager>("/dev/kiv_usb_proc");
    mMemory = std::make_unique<cBatteryBackedSRAMManager>(mFolder.filePath(QStringLiteral("surface-sram")), 0x40000,
                                                          false);
    {
        cRegistryLocker lock;
        mBrightness = std::make_unique<cLEDBrightnessUSBManager>(mProcessingManager.get(), mMemory.get());
    }
    cRecordingListener other("Other", 4);
    UWORD handle = 0;
    {
        cRegistryLocker lock;
        handle = GetRegistryRouter()->FindObject(cBrightnessSetupForm::kBrightnessObject)->GetHandle();
    }
    other.Send(handle, 0x1001, {0, 70});
    other.Send(handle, 0x1003, {0, 35});
    Drain();
    Show(new cBrightnessSetupForm);
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("Brightness")).isEmpty());
    cRegistryLocker lock;
    other.Unregister();
}
