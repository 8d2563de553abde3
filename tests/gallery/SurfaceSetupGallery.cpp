// The surface's setup pages on the whole engine: the brightness page with its two knobs bound to the surface's
// brightness object on a simulated surface processing board (LEDs at 70, touch screen at 35), and the soft-key page
// with a mute, a send level, a tap tempo and a custom MIDI key being set up, and its unsaved-changes question.

#include "Gallery.h"

#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Frames/ChannelSelectForm.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/TouchScreen/Setup/Control/BrightnessSetupForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeyFunctionForms.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeySceneForms.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeySetupForm.h"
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

namespace
{
// The soft-key page with a function chosen on key 1 and not yet applied.
cSoftkeySetupForm* SoftKeysWith(int entry)
{
    auto* page = new cSoftkeySetupForm;
    page->GetFunctionList()->SetCurrentIndex(entry);
    return page;
}
} // namespace

TEST_F(SurfaceSetupGallery, SoftKeysMute)
{
    cSoftkeySetupForm* page = SoftKeysWith(1);
    Show(page);
    page->GetChannelPicker()->GetTypeSelect()->SetCurrentIndex(1);
    page->GetChannelPicker()->GetNumberRepresenter()->SetSelectedData(4);
    page->GetInvertLEDForm()->SetLEDInverted(true);
    Settle();
    page->FormControlsChanged();
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SoftKeys-Mute")).isEmpty());
}

TEST_F(SurfaceSetupGallery, SoftKeysSendLevel)
{
    cSoftkeySetupForm* page = SoftKeysWith(14);
    Show(page);
    page->GetGainForm()->SetMinGain(0x7000);
    page->GetGainForm()->SetMaxGain(0x8600);
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SoftKeys-SendLevelUp")).isEmpty());
}

TEST_F(SurfaceSetupGallery, SoftKeysTapTempoAndMIDI)
{
    cSoftkeySetupForm* page = SoftKeysWith(9);
    Show(page);
    page->GetFXUnitForm()->SetSelectedFXUnit(2);
    page->GetFXUnitForm()->SetLeftSide(false);
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SoftKeys-TapTempo")).isEmpty());
    page->GetFunctionList()->SetCurrentIndex(10);
    page->GetCustomMIDIForm()->SetPressMIDIString({0x90, 0x3C, 0x7F});
    page->GetCustomMIDIForm()->SetReleaseMIDIString({0x80, 0x3C, 0x00});
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SoftKeys-CustomMIDI")).isEmpty());
    page->GetUnsavedChangesPopup()->Display();
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SoftKeys-UnsavedChanges")).isEmpty());
}
