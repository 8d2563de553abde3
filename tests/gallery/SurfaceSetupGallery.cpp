// The surface's setup pages on the whole engine: the brightness page with its two knobs bound to the surface's
// brightness object on a simulated surface processing board (LEDs at 70, touch screen at 35); the MIDI page with
// the MIDI manager on channel 5 and 12 waiting in the field; the surface preferences page with Custom 1 on the
// HPF frequency, Custom 2 on the send level of aux 1 and the left bank's layers linked; the name and colour page
// on input 3, renamed "Kick" and coloured red, and its colour reset question for inputs 1 to 4; and the soft-key
// page with a mute, a send level, a tap tempo and a custom MIDI key being set up, and its unsaved-changes question.

#include "Gallery.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Binding/DataRepresenter.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Managers/UIBankSwitcherManager.h"
#include "Oru-Core/Managers/UICustomRotaryManager.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/TouchScreen/Forms/ChannelSelectForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/BrightnessSetupForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/MIDIForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/NameAndColourForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeyFunctionForms.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeySceneForms.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeySetupForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/SurfacePreferencesForm.h"
#include "kit/InstalledChannelConfiguration.h"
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
    Show(new cBrightnessSetupForm(mHolder));
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("Brightness")).isEmpty());
    mPageWindow.reset();
    cRegistryLocker lock;
    other.Unregister();
}

TEST_F(SurfaceSetupGallery, MIDI)
{
    cRecordingListener other("Other", 4);
    const cNetObject* manager = Router()->FindObject(cMIDIForm::kManagerName);
    ASSERT_NE(manager, nullptr);
    other.Send(manager->GetHandle(), 0x1001, {4});
    Drain();
    auto* page = new cMIDIForm(mHolder);
    Show(page);
    // The field's driver turned to 12, as the touch-and-turn encoder would.
    const cNetObject* field = Router()->FindObject("MIDI Form Channel TextField");
    ASSERT_NE(field, nullptr);
    other.Send(field->GetHandle(), 0x1000, {0, 12});
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("MIDI")).isEmpty());
    mPageWindow.reset();
    cRegistryLocker lock;
    other.Unregister();
}

TEST_F(SurfaceSetupGallery, SurfacePreferences)
{
    sMixerConfigurationSettings mixer;
    mixer.mMonoAuxes = 8;
    mixer.mMainMixMode = MAIN_MIX_LR;
    cInstalledChannelConfiguration configuration(mixer);
    cUICustomRotaryManager* rotaries = mHolder->GetCustomRotaryManager();
    sCustomRotarySetting hpf;
    hpf.mMode = CUSTOM_ROTARY_HPF_FREQUENCY;
    rotaries->SetCustomRotarySetting(CUSTOM_ROTARY_1, hpf);
    sCustomRotarySetting send;
    send.mMode = CUSTOM_ROTARY_SEND_LEVEL;
    send.mSendChannel = sChannelStripKey{STRIP_MONO_AUX, 0};
    rotaries->SetCustomRotarySetting(CUSTOM_ROTARY_2, send);
    mHolder->GetBankSwitcherManager()->SetBankLayerLinked(0, true);
    Show(new cSurfacePreferencesForm(mHolder));
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SurfacePreferences")).isEmpty());
    mPageWindow.reset();
}

TEST_F(SurfaceSetupGallery, NameAndColour)
{
    cUINameColourManager* names = mHolder->GetNameColourManager();
    names->SetNamesAndColours({{sChannelStripKey{STRIP_INPUT, 2}, QStringLiteral("Kick")}});
    names->SetLCDBacklightColours({{sChannelStripKey{STRIP_INPUT, 2}, static_cast<eLCDBacklightColours>(1)}});
    auto* page = new cNameAndColourForm(mHolder);
    Show(page);
    page->GetStartRepresenter()->SetSelectedData(2);
    page->GetEndRepresenter()->SetSelectedData(2);
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("NameAndColour")).isEmpty());
    page->GetStartRepresenter()->SetSelectedData(0);
    page->GetEndRepresenter()->SetSelectedData(3);
    Settle();
    page->ColourResetButtonPressed();
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("NameAndColour-ResetQuestion")).isEmpty());
    mPageWindow.reset();
}

namespace
{
// The soft-key page with a function chosen on key 1 and not yet applied.
cSoftkeySetupForm* SoftKeysWith(cOruUIManagerHolder* holder, int entry)
{
    auto* page = new cSoftkeySetupForm(holder);
    page->GetFunctionList()->SetCurrentIndex(entry);
    return page;
}
} // namespace

TEST_F(SurfaceSetupGallery, SoftKeysMute)
{
    cSoftkeySetupForm* page = SoftKeysWith(mHolder, 1);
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
    cSoftkeySetupForm* page = SoftKeysWith(mHolder, 14);
    Show(page);
    page->GetGainForm()->SetMinGain(0x7000);
    page->GetGainForm()->SetMaxGain(0x8600);
    Settle();
    EXPECT_FALSE(Gallery::Save(*mPageWindow, QStringLiteral("SoftKeys-SendLevelUp")).isEmpty());
}

TEST_F(SurfaceSetupGallery, SoftKeysTapTempoAndMIDI)
{
    cSoftkeySetupForm* page = SoftKeysWith(mHolder, 9);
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
