// The soft-key page's sub-forms and the MIDI string box, on the whole engine with the touch-and-turn control of the
// managers' holder, touched and dragged with mouse events on a shown page.

#include "Oru-Core/Components/Binding/UserControlDriverWrapper.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Controls/ValueWidget.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Keyboards/HexKeyboardForm.h"
#include "Oru-Core/TouchScreen/Forms/CustomMIDIForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeyFunctionForms.h"
#include "Oru-Core/TouchScreen/Setup/Control/SoftkeySetupForm/SoftkeySceneForms.h"
#include "kit/LogCapture.h"
#include "kit/ScreensEngineFixture.h"
#include "kit/Touches.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Runs the sub-forms on a real shown page, so a touch only lands on a form that is visible and
// laid out. Place therefore shows the form and lets events settle before handing it back, and a
// test that places a second form at the same spot hides the first one beforehand.
class SoftkeyFunctionFormsTest : public cScreensEngineFixture
{
protected:
    // A sub-form placed on the shown page.
    template <class tForm>
    tForm* Place(tForm* form, int x = 20, int y = 20)
    {
        form->move(x, y);
        form->show();
        Settle();
        return form;
    }
    // Reads the number held by the control's driver rather than the one the form's getter reports,
    // so a test can check the two against each other. It suits only drivers whose interpreter is a
    // cKivCCValueInterpreterQObject.
    UWORD Value(const cUserControlDriverWrapper* driver) const
    {
        return dynamic_cast<cKivCCValueInterpreterQObject*>(driver->GetDriverQObject())->GetValue();
    }
    // Taps the list selection open and taps its row.
    void Choose(cListSelectionWidget* select, int row)
    {
        Touches::Tap(select);
        cListSelectionPopup* popup = select->GetPopup();
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after a Choose still run. It also keeps the null popup from being used two lines further
        // down.
        ASSERT_TRUE(popup && popup->IsDisplayed());
        Touches::TapRow(popup->GetList(), row);
        Settle();
    }
};
} // namespace

// Wire gains: 0x8000 is 0 dB with 256 steps a dB, so the range -40 dB .. +10 dB is these two words.
TEST_F(SoftkeyFunctionFormsTest, GainsStayInOrderWhenOneIsDraggedPastTheOther)
{
    // 40 * 256 is 10240, so this is 32768 - 10240 = 22528, or 0x5800. In the same way +10 dB comes
    // to 35328, or 0x8A00.
    constexpr UWORD kMinus40 = 0x8000 - 40 * 256;
    constexpr UWORD kPlus10 = 0x8000 + 10 * 256;
    auto* gains = Place(new cMinMaxGainForm(QStringLiteral("SoftkeySetupForm Gain"), mHolder->GetExternalControllerManager(), mForm));
    EXPECT_EQ(cMinMaxGainForm::kBottom, kMinus40);
    EXPECT_EQ(cMinMaxGainForm::kTop, kPlus10);
    // The bottom of the range has two faces: kBottom is 0x5800, but the getter turns that position
    // into 0, the word for off. Code that compares a returned gain with kBottom would miss it.
    EXPECT_EQ(gains->GetMinGain(), 0) << "-40 dB reads back as off";
    EXPECT_EQ(gains->GetMaxGain(), kPlus10);
    gains->SetMinGain(0);
    Settle();
    EXPECT_EQ(Value(gains->GetMinDriver()), 0) << "off sits at the bottom, -40 dB";
    EXPECT_EQ(gains->GetMinGain(), 0);

    // A pair in proper order with room between: 0x7000 is 16 * 256 below 0x8000, so min is -16 dB
    // and max is 0 dB.
    gains->SetMinGain(0x7000);
    gains->SetMaxGain(0x8000);
    Settle();
    QSignalSpy changes(gains, &cMinMaxGainForm::FormControlsChanged);
    // A change that does not come from the user moves nothing.
    gains->GetMaxDriver()->PostContinuousControllerValue(0x6000);
    Settle();
    // The posted max, 0x6000 or -32 dB, lies below this min of -16 dB. Min would have moved if the
    // ordering rule ran for changes made while no edit is attached.
    EXPECT_EQ(gains->GetMinGain(), 0x7000);
    EXPECT_EQ(changes.count(), 0);
    // Max touched (the touch-and-turn control attaches to it) and turned below min: min follows it.
    Touches::Tap(gains->GetMaxEdit());
    Settle();
    // The ordering rule depends on which edit the touch-and-turn control holds, so the turn below
    // would prove nothing without this connection.
    ASSERT_EQ(cFormShell::GetExternalControllerManager()->GetConnectedWidget(), gains->GetMaxEdit());
    gains->GetMaxDriver()->PostContinuousControllerValue(0x6800);
    Settle();
    EXPECT_EQ(gains->GetMaxGain(), 0x6800);
    EXPECT_EQ(gains->GetMinGain(), 0x6800);
    // At least one, because the turn moves two gains and the test leaves open how many reports
    // that makes.
    EXPECT_GE(changes.count(), 1);
    // Min touched and turned above max: max follows it.
    Touches::Tap(gains->GetMinEdit());
    Settle();
    ASSERT_EQ(cFormShell::GetExternalControllerManager()->GetConnectedWidget(), gains->GetMinEdit());
    // Max was left at 0x6800, -24 dB, by the step before, so turning min to the top of the range
    // crosses it and pulls max up to +10 dB.
    gains->GetMinDriver()->PostContinuousControllerValue(kPlus10);
    Settle();
    EXPECT_EQ(gains->GetMinGain(), kPlus10);
    EXPECT_EQ(gains->GetMaxGain(), kPlus10);
    // Detached so that the setters below run with no edit under the user's hand, the condition
    // that separates a turn from a plain change.
    cFormShell::GetExternalControllerManager()->DisconnectCurrentWidget();
    Settle();
    // Setters neither compare nor signal.
    changes.clear();
    // A crossed pair, min at +8 dB and max at -32 dB: the very case in which a turn by the user
    // would move the other gain and report it.
    gains->SetMinGain(0x8800);
    gains->SetMaxGain(0x6000);
    Settle();
    EXPECT_EQ(changes.count(), 0);
    gains->Reset();
    Settle();
    // Reset returns to the widest range, which reads as off at the lower end and 0x8A00 at the
    // upper.
    EXPECT_EQ(gains->GetMinGain(), 0);
    EXPECT_EQ(gains->GetMaxGain(), kPlus10);
}

// Unit and side are set first, then hidden by the global button and shown again by the local one,
// to prove that hiding a control does not clear its value.
TEST_F(SoftkeyFunctionFormsTest, GlobalTapTempoHidesTheUnitAndSideAndKeepsThem)
{
    auto* fx = Place(new cFXUnitSelectForm(mHolder, QStringLiteral("SoftkeySetupForm FX Unit"), mForm));
    EXPECT_FALSE(fx->IsGlobal());
    EXPECT_EQ(fx->GetSelectedFXUnit(), 0);
    EXPECT_TRUE(fx->IsLeftSide());
    fx->SetSelectedFXUnit(5);
    Settle();
    // The form counts units from 0 and the edit shows them from 1, so unit 5 stands as 6 in the
    // driver. The driver is found as a child of the edit.
    EXPECT_EQ(Value(dynamic_cast<cUserControlDriverWrapper*>(fx->GetUnitEdit()->findChild<cUserControlDriverWrapper*>())),
              6) << "units are shown from 1";
    // Tapped before the spy exists, so the single change counted below belongs to the global
    // button alone.
    Touches::Tap(fx->GetButton("mRightButton"));
    QSignalSpy changes(fx, &cFXUnitSelectForm::FormControlsChanged);
    Touches::Tap(fx->GetButton("mGlobalButton"));
    EXPECT_TRUE(fx->IsGlobal());
    EXPECT_FALSE(fx->GetUnitComponent()->isVisible());
    EXPECT_FALSE(fx->GetButton("mLeftButton")->isVisible());
    EXPECT_EQ(changes.count(), 1);
    Touches::Tap(fx->GetButton("mLocalButton"));
    EXPECT_TRUE(fx->GetUnitComponent()->isVisible());
    EXPECT_EQ(fx->GetSelectedFXUnit(), 5);
    EXPECT_FALSE(fx->IsLeftSide());

    cLogCapture log;
    // A refused unit is logged and the earlier choice, 5, stays in place.
    fx->SetSelectedFXUnit(8);
    EXPECT_TRUE(log.Contains("FX Unit 8 out of range"));
    EXPECT_EQ(fx->GetSelectedFXUnit(), 5);
}

TEST_F(SoftkeyFunctionFormsTest, ScenesAreChosenFromTheListsAndOutOfRangeScenesAreRefused)
{
    auto* patch = Place(new cPatchSelectForm(mHolder, QStringLiteral("SoftkeySetupForm"), mForm, mForm));
    EXPECT_EQ(patch->GetSelectedPatch(), 1);
    QSignalSpy patchChanges(patch, &cPatchSelectForm::FormControlsChanged);
    // List rows count from 0 and patches from 1, so row 2 selects patch 3; below, patch 500 lands
    // on row 499.
    Choose(patch->GetPatchSelect(), 2);
    EXPECT_EQ(patch->GetSelectedPatch(), 3);
    EXPECT_GE(patchChanges.count(), 1);
    // The two values just outside the range 1 to 500. Each round has its own log capture, so a
    // message from one round cannot satisfy the other.
    for (UWORD wrong : {0, 501})
    {
        cLogCapture log;
        patch->SetSelectedPatch(wrong);
        EXPECT_TRUE(log.Contains("Patch Number " + std::to_string(wrong) + " not in range 1 to 500"));
        EXPECT_EQ(patch->GetSelectedPatch(), 3);
    }
    patch->SetSelectedPatch(500);
    EXPECT_EQ(patch->GetPatchSelect()->GetCurrentIndex(), 499);
    // The next form is placed at the same position, so this one must be out of the way of its
    // touches.
    patch->hide();

    auto* combo = Place(new cSelMixPAFLComboForm(mHolder, mForm, QStringLiteral("SoftkeySetupForm SelMixPAFL"), mForm));
    EXPECT_EQ(combo->GetScene(), cSelMixPAFLComboForm::kNoScene);
    EXPECT_EQ(combo->GetComboType(), PAFL_COMBO_SEL_MIX_PAFL);
    // QSignalSpy can record an argument only if its type is known to Qt's meta-type system, so the
    // enum is registered before the spy is made.
    qRegisterMetaType<ePAFLComboType>("ePAFLComboType");
    QSignalSpy types(combo, &cSelMixPAFLComboForm::PAFLComboTypeChanged);
    QSignalSpy comboChanges(combo, &cSelMixPAFLComboForm::FormControlsChanged);
    Choose(combo->GetTypeSelect(), 2);
    EXPECT_EQ(combo->GetComboType(), PAFL_COMBO_SEL_PAFL);
    // Asserted because the next line reads the first recorded signal, which must exist.
    ASSERT_EQ(types.count(), 1);
    EXPECT_EQ(types[0][0].value<ePAFLComboType>(), PAFL_COMBO_SEL_PAFL);
    EXPECT_GE(comboChanges.count(), 1);
    combo->SetScene(12);
    EXPECT_EQ(combo->GetScene(), 12);
    // Unlike the patch form, which keeps its old number, this form falls back to no scene when the
    // number is out of range: the 12 set before is gone.
    combo->SetScene(600);
    EXPECT_EQ(combo->GetScene(), cSelMixPAFLComboForm::kNoScene);
    // Gives Reset a scene to clear, since the refused 600 has already left the form without one.
    combo->SetScene(12);
    combo->Reset();
    EXPECT_EQ(combo->GetScene(), cSelMixPAFLComboForm::kNoScene);
    EXPECT_EQ(combo->GetComboType(), PAFL_COMBO_SEL_MIX_PAFL);
}

// The auto-increment switch is shown for go and hidden for next, while its setting outlives the
// hiding. The second half checks that one tap on the LED switch makes one report.
TEST_F(SoftkeyFunctionFormsTest, AutoIncrementBelongsToGoAndTheLEDSwitchReportsItsTaps)
{
    auto* mode = Place(new cSceneNextPreviousGoForm(mHolder, mForm, mForm));
    EXPECT_TRUE(mode->GetAutoIncrementSwitch()->isVisible());
    Touches::Tap(mode->GetAutoIncrementSwitch());
    EXPECT_EQ(mode->GetIncrementMode(), INCREMENT_AUTO);
    // Row 1 of the mode list is next, where the switch has no use and disappears.
    Choose(mode->GetModeSelect(), 1);
    EXPECT_EQ(mode->GetMode(), cSceneNextPreviousGoForm::MODE_NEXT);
    EXPECT_FALSE(mode->GetAutoIncrementSwitch()->isVisible());
    mode->SetMode(cSceneNextPreviousGoForm::MODE_GO);
    EXPECT_TRUE(mode->GetAutoIncrementSwitch()->isVisible());
    {
        cLogCapture log;
        // The value 1 is not an increment mode the form accepts. It is logged and INCREMENT_AUTO
        // stays, which also shows that the setting survived the change to next and back.
        mode->SetIncrementMode(static_cast<eIncrementMode>(1));
        EXPECT_TRUE(log.Contains("Unknown increment mode 1"));
        EXPECT_EQ(mode->GetIncrementMode(), INCREMENT_AUTO);
    }
    mode->Reset();
    EXPECT_EQ(mode->GetIncrementMode(), INCREMENT_NONE);
    mode->hide();

    auto* led = Place(new cInvertLEDForm(mHolder, mForm));
    QSignalSpy changes(led, &cInvertLEDForm::FormControlsChanged);
    Touches::Tap(led->GetSwitch());
    EXPECT_TRUE(led->IsLEDInverted());
    EXPECT_EQ(changes.count(), 1);
    led->Reset();
    EXPECT_FALSE(led->IsLEDInverted());
}

TEST_F(SoftkeyFunctionFormsTest, AMIDIStringIsTypedOnTheKeyboardAndKeptWhenTheEditIsDropped)
{
    auto* midi = Place(new cCustomMIDISoftkeyForm(mHolder, mForm, mForm));
    cCustomMIDIForm* press = midi->GetPressBox();
    QSignalSpy changes(midi, &cCustomMIDISoftkeyForm::FormControlsChanged);
    Touches::Tap(press->GetDisplay());
    ASSERT_TRUE(press->GetKeyboard()->isVisible());
    // Six hex digits make three bytes, which the display separates with commas: 903C7F becomes
    // 90,3C,7F. Nothing is taken over until the positive button is tapped.
    Touches::Type(press->GetKeyboard()->GetKeys(), QStringLiteral("903C7F"));
    Touches::Tap(press->GetKeyboard()->GetPositiveButton());
    EXPECT_FALSE(press->GetKeyboard()->isVisible());
    EXPECT_EQ(press->GetDisplay()->GetLabelText(), "90,3C,7F");
    EXPECT_EQ(changes.count(), 1);
    std::vector<UBYTE> bytes;
    midi->GetPressMIDIString(bytes, 15);
    EXPECT_EQ(bytes, (std::vector<UBYTE>{0x90, 0x3C, 0x7F}));
    // The second argument caps the number of bytes returned. The vector still holds three from the
    // call above and comes back with two, so the getter replaces its contents instead of
    // appending.
    midi->GetPressMIDIString(bytes, 2);
    EXPECT_EQ(bytes, (std::vector<UBYTE>{0x90, 0x3C}));

    // An edit closed by a touch outside the keyboard is dropped.
    Touches::Tap(press->GetDisplay());
    Touches::Type(press->GetKeyboard()->GetKeys(), QStringLiteral("11"));
    // The string must still be the accepted one and the change count still 1: the typed 11 is
    // neither stored nor reported.
    press->ExternalCloseRequest(QPoint(1, 1));
    midi->GetPressMIDIString(bytes, 15);
    EXPECT_EQ(bytes, (std::vector<UBYTE>{0x90, 0x3C, 0x7F}));
    EXPECT_EQ(changes.count(), 1);

    // A string set from another thread shows once the GUI thread runs, at most 15 bytes, without a change report.
    std::vector<UBYTE> twenty(20, 0x42);
    // The lambda borrows locals by reference, which holds because the thread is joined before
    // either can go out of scope.
    std::thread setter([&] { midi->SetReleaseMIDIString(twenty); });
    setter.join();
    // Lets the GUI thread run its events, which the string needs before it can be read back here.
    Settle();
    midi->GetReleaseMIDIString(bytes, 15);
    EXPECT_EQ(bytes, std::vector<UBYTE>(15, 0x42));
    EXPECT_EQ(changes.count(), 1);
    midi->Clear();
    midi->GetReleaseMIDIString(bytes, 15);
    // The vector came in with fifteen bytes, so an empty result also proves that the getter clears
    // it when there is no string.
    EXPECT_TRUE(bytes.empty());

    // A box without an owner ignores touches.
    auto* lonely = Place(new cCustomMIDIForm(mForm), 20, 300);
    // This box stands lower on the page, at 20,300, because the MIDI form is still shown at the
    // usual place and would otherwise share the touch.
    Touches::Tap(lonely->GetDisplay());
    EXPECT_FALSE(lonely->GetKeyboard()->isVisible());
}
