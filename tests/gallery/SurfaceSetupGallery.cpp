// The surface's setup pages on the whole engine: the brightness page with its two knobs bound to the surface's
// brightness object on a simulated surface processing board (LEDs at 70, touch screen at 35).

#include "Gallery.h"

#include "Oru-Core/TouchScreen/Setup/Control/BrightnessSetupForm.h"
#include "kit/RecordingListener.h"
#include "kit/ScreensEngineFixture.h"
#include "kit/SurfaceBrightnessRig.h"

#include <memory>

namespace
{
class SurfaceSetupGallery : public cScreensEngineFixture
{
protected:
    void TearDown() override
    {
        mPageWindow.reset();
        cScreensEngineFixture::TearDown();
    }
    void Show(cFormBase* page)
    {
        mPageWindow = std::make_unique<cFormWindow>();
        ShowOnGround(mPageWindow.get(), page);
        Settle();
    }

    std::unique_ptr<cFormWindow> mPageWindow;
};
} // namespace

TEST_F(SurfaceSetupGallery, Brightness)
{
    cSurfaceBrightnessRig brightness;
    cRecordingListener other("Other", 4);
    other.Send(brightness.Handle(), 0x1001, {0, 70});
    other.Send(brightness.Handle(), 0x1003, {0, 35});
    Drain();
    Show(new cBrightnessSetupForm);
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("Brightness")).isEmpty());
    mPageWindow.reset();
    cRegistryLocker lock;
    other.Unregister();
}
