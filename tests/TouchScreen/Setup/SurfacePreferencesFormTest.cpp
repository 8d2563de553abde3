// The surface preferences page on the whole console: the custom rotary selectors hold an edit until Apply
// (which reaches the surface's bank switcher manager) or Cancel, with the buttons following the changed and the
// valid flags; the alternative view, the parameter values and the layer links take effect on the surface at once;
// changes made elsewhere show on the page.

#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Surface/BankSwitcherManager.h"
#include "Common/Surface/OruSurface.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionPopup.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Managers/UIBankSwitcherManager.h"
#include "Oru-Core/Managers/UICustomRotaryManager.h"
#include "Oru-Core/TouchScreen/Forms/ChannelSelectForm.h"
#include "Oru-Core/TouchScreen/Setup/Control/CustomRotarySelectWidget.h"
#include "Oru-Core/TouchScreen/Setup/Control/SurfacePreferencesForm.h"
#include "Oru-Core/TouchScreen/Setup/SetupPages.h"
#include "kit/ConsoleScreenFixture.h"
#include "kit/FormBindings.h"
#include "kit/Touches.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>
#include <vector>

namespace
{
// Translates every text of one context by putting it in brackets.
class cContextTranslator : public QTranslator
{
public:
    explicit cContextTranslator(const char* context) : mContext(context) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return mContext == context ? QStringLiteral("[%1]").arg(QLatin1String(source)) : QString();
    }

private:
    std::string mContext;
};

sCustomRotarySetting Setting(eCustomRotaryMode mode, sChannelStripKey channel = {})
{
    sCustomRotarySetting setting;
    setting.mMode = mode;
    setting.mSendChannel = channel;
    return setting;
}

class SurfacePreferencesFormTest : public cConsoleScreenFixture
{
protected:
    void SetUp() override
    {
        cConsoleScreenFixture::SetUp();
        ASSERT_TRUE(StartConsole());
        mSurface = mApplication->GetSurface() ? mApplication->GetSurface()->GetBankSwitcherManager() : nullptr;
        ASSERT_NE(mSurface, nullptr);
        mRotaries = mHolder->GetCustomRotaryManager();
        // Custom 1 is stored as the HPF frequency before the page is made.
        mRotaries->SetCustomRotarySetting(CUSTOM_ROTARY_1, Setting(CUSTOM_ROTARY_HPF_FREQUENCY));
        Settle();
        mForm = dynamic_cast<cSurfacePreferencesForm*>(SetupPages::Row(SETUP_PAGE_SURFACE_PREFS).mMake(Managers()));
        ASSERT_NE(mForm, nullptr);
        ShowForm(mForm);
        Settle();
    }
    // Opens the drop-down with a tap and taps the entry in its list.
    void Choose(cListSelectionWidget* list, int entry)
    {
        EXPECT_TRUE(Touches::Choose(list, entry, [this] { Settle(4); }));
    }
    cListSelectionWidget* Function(eCustomRotaryId id) const { return mForm->GetSelector(id)->GetFunctionList(); }
    bool ApplyEnabled() const { return mForm->GetApplyButton()->isEnabled(); }
    bool CancelEnabled() const { return mForm->GetResetButton()->isEnabled(); }

    cBankSwitcherManager* mSurface = nullptr;
    cUICustomRotaryManager* mRotaries = nullptr;
    cSurfacePreferencesForm* mForm = nullptr;
};
} // namespace

// Custom 1 shows the stored HPF frequency; Direct Out turns both buttons on and HPF again both off. Direct Out
// applied reaches the surface's custom rotary 1 and leaves nothing to apply; chosen again and cancelled, the
// selector goes back to the stored function.
TEST_F(SurfacePreferencesFormTest, ACustomRotaryEditWaitsForApplyOrCancel)
{
    EXPECT_EQ(FormBindings::Problems(), std::vector<std::string>());
    EXPECT_EQ(mForm->GetHelpTag(), "AltViewCustomRotary");
    EXPECT_EQ(Function(CUSTOM_ROTARY_1)->GetSelectedItemText(), "HPF Frequency");
    EXPECT_EQ(Function(CUSTOM_ROTARY_1)->GetItemCount(), 5);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_FALSE(CancelEnabled());
    EXPECT_EQ(mSurface->GetCustomRotaryMode(0), CUSTOM_ROTARY_HPF_FREQUENCY) << "the stored setting is on the surface";

    Choose(Function(CUSTOM_ROTARY_1), CUSTOM_ROTARY_DIRECT_OUT);
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_TRUE(CancelEnabled());
    Choose(Function(CUSTOM_ROTARY_1), CUSTOM_ROTARY_HPF_FREQUENCY);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_FALSE(CancelEnabled());

    Choose(Function(CUSTOM_ROTARY_1), CUSTOM_ROTARY_DIRECT_OUT);
    Touches::Tap(mForm->GetApplyButton());
    Settle();
    EXPECT_EQ(mRotaries->GetCustomRotarySetting(CUSTOM_ROTARY_1).mMode, CUSTOM_ROTARY_DIRECT_OUT);
    EXPECT_EQ(mSurface->GetCustomRotaryMode(0), CUSTOM_ROTARY_DIRECT_OUT);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_FALSE(CancelEnabled());

    Choose(Function(CUSTOM_ROTARY_1), CUSTOM_ROTARY_COMPRESSOR_THRESHOLD);
    Touches::Tap(mForm->GetResetButton());
    Settle(4);
    EXPECT_EQ(Function(CUSTOM_ROTARY_1)->GetSelectedItemText(), "Direct Out");
    EXPECT_FALSE(CancelEnabled());
    EXPECT_EQ(mSurface->GetCustomRotaryMode(0), CUSTOM_ROTARY_DIRECT_OUT);
}

// A send level needs a send that exists: without one only Cancel is on. A send level's channel counts as a change;
// the hidden picker of another function does not.
TEST_F(SurfacePreferencesFormTest, ASendLevelCountsItsChannelAndNeedsAValidOne)
{
    cCustomRotarySelectWidget* custom2 = mForm->GetSelector(CUSTOM_ROTARY_2);
    EXPECT_FALSE(custom2->GetChannelPicker()->isVisible());
    Choose(Function(CUSTOM_ROTARY_2), CUSTOM_ROTARY_SEND_LEVEL);
    EXPECT_TRUE(custom2->GetChannelPicker()->isVisible());
    // The console's mixer configuration decides whether the picked send exists.
    const bool exists = custom2->GetChannelPicker()->IsSelectionValid();
    EXPECT_EQ(mForm->IsValid(), exists);
    EXPECT_EQ(ApplyEnabled(), exists);
    EXPECT_TRUE(CancelEnabled());

    // Stored as a send level on a channel, the selector on another channel differs; back on Direct Out with the
    // picker elsewhere, the hidden channel is not compared.
    const sChannelStripKey shown = custom2->GetChannelPicker()->GetSelectedChannelStripKey();
    sChannelStripKey other = shown;
    other.mNumber = static_cast<UBYTE>(shown.mNumber + 1);
    mRotaries->SetCustomRotarySetting(CUSTOM_ROTARY_2, Setting(CUSTOM_ROTARY_SEND_LEVEL, other));
    Settle(4);
    EXPECT_EQ(custom2->GetChannelPicker()->GetSelectedChannelStripKey(), other) << "the stored setting is loaded";
    EXPECT_FALSE(mForm->IsChanged());
    custom2->GetChannelPicker()->SetSelectedChannelStripKey(shown);
    Settle(2);
    EXPECT_TRUE(mForm->IsChanged());

    mRotaries->SetCustomRotarySetting(CUSTOM_ROTARY_2, Setting(CUSTOM_ROTARY_DIRECT_OUT, other));
    Settle(4);
    custom2->GetChannelPicker()->SetSelectedChannelStripKey(shown);
    Settle(2);
    EXPECT_EQ(Function(CUSTOM_ROTARY_2)->GetSelectedItemText(), "Direct Out");
    EXPECT_FALSE(mForm->IsChanged());
    EXPECT_FALSE(CancelEnabled());
}

// A change made elsewhere replaces an edit that was not applied.
TEST_F(SurfacePreferencesFormTest, ASettingChangedElsewhereReplacesTheEdit)
{
    Choose(Function(CUSTOM_ROTARY_1), CUSTOM_ROTARY_UNUSED);
    ASSERT_TRUE(CancelEnabled());
    mRotaries->SetCustomRotarySetting(CUSTOM_ROTARY_1, Setting(CUSTOM_ROTARY_COMPRESSOR_THRESHOLD));
    Settle(4);
    EXPECT_EQ(Function(CUSTOM_ROTARY_1)->GetSelectedItemText(), "Compressor Threshold");
    EXPECT_FALSE(CancelEnabled());
}

// The alternative view entry, the parameter values switch and a layer link switch reach the surface without
// Apply; a layer link set elsewhere lights its switch.
TEST_F(SurfacePreferencesFormTest, AltViewParameterValuesAndLayerLinksTakeEffectAtOnce)
{
    Choose(mForm->GetAltViewSelect(), 2);
    EXPECT_EQ(mSurface->GetAlternativeViewMode(), 2);
    EXPECT_EQ(mForm->GetAltViewSelect()->GetSelectedItemText(), "Socket ID");

    // The switch shows the surface's setting, and a tap turns it over.
    const bool shown = mSurface->DisplaysParameterValues();
    EXPECT_EQ(mForm->GetParameterOnLCDSwitch()->GetCurrentState(), shown ? 1 : 0);
    Touches::Tap(mForm->GetParameterOnLCDSwitch());
    Settle();
    EXPECT_EQ(mSurface->DisplaysParameterValues(), !shown);
    EXPECT_EQ(mForm->GetParameterOnLCDSwitch()->GetLabelText(), shown ? "OFF" : "ON");
    EXPECT_FALSE(ApplyEnabled()) << "nothing to apply";

    ASSERT_FALSE(mSurface->IsLayerLinked(2));
    Touches::Tap(mForm->GetBankLinkSwitch(2));
    Settle();
    EXPECT_TRUE(mSurface->IsLayerLinked(2));
    EXPECT_TRUE(mHolder->GetBankSwitcherManager()->GetBankLayerLinked(2));
    Touches::Tap(mForm->GetBankLinkSwitch(2));
    Settle();
    EXPECT_FALSE(mSurface->IsLayerLinked(2));

    mHolder->GetBankSwitcherManager()->SetBankLayerLinked(0, true);
    Settle();
    EXPECT_EQ(mForm->GetBankLinkSwitch(0)->GetCurrentState(), 1);
    EXPECT_TRUE(mSurface->IsLayerLinked(0));
}

// The link switches are labelled by console model: the compact console has no middle bank.
TEST_F(SurfacePreferencesFormTest, TheLayerLinkSwitchesFollowTheConsoleModel)
{
    const ULONG model = mApplication->GetSurface()->GetHardwareDiscovery()->GetConsoleID();
    EXPECT_EQ(mForm->GetBankLinkSwitch(0)->GetLabelText(), "Bank 1");
    if (model == cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact)
    {
        EXPECT_FALSE(mForm->GetBankLinkSwitch(1)->isVisible());
        EXPECT_EQ(mForm->GetBankLinkSwitch(2)->GetLabelText(), "Bank 2");
    }
    else
    {
        ASSERT_EQ(model, cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide);
        EXPECT_TRUE(mForm->GetBankLinkSwitch(1)->isVisible());
        EXPECT_EQ(mForm->GetBankLinkSwitch(1)->GetLabelText(), "Bank 2");
        EXPECT_EQ(mForm->GetBankLinkSwitch(2)->GetLabelText(), "Bank 3");
    }
}

// Without "Control Setup" the four panels are covered.
TEST_F(SurfacePreferencesFormTest, AUserWithoutControlSetupFindsThePanelsCovered)
{
    const auto blockers = mForm->findChildren<cPermissionBlockingWidget*>();
    ASSERT_EQ(blockers.size(), 4);
    ASSERT_TRUE(LogInWithout(static_cast<eUserPermissions>(1)));
    for (const cPermissionBlockingWidget* blocker : blockers)
    {
        EXPECT_TRUE(blocker->IsBlockingActive());
    }
}

// The alternative view entries are translated in their own context, "Alt View Modes".
TEST_F(SurfacePreferencesFormTest, TheAltViewEntriesAreTranslatedInTheirOwnContext)
{
    cContextTranslator translator("Alt View Modes");
    QCoreApplication::installTranslator(&translator);
    std::unique_ptr<cSurfacePreferencesForm> form(
        dynamic_cast<cSurfacePreferencesForm*>(SetupPages::Row(SETUP_PAGE_SURFACE_PREFS).mMake(Managers())));
    QCoreApplication::removeTranslator(&translator);
    ASSERT_NE(form, nullptr);
    cListSelectionWidget* list = form->GetAltViewSelect();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 3);
    const char* const entries[] = {"[DSP Channel]", "[dB Value]", "[Socket ID]"};
    for (int entry = 0; entry < 3; ++entry)
    {
        EXPECT_EQ(list->GetList()->GetItemText(entry), entries[entry]);
    }
    EXPECT_EQ(list->parentWidget()->objectName(), "mAltViewPanel");
    EXPECT_EQ(list->geometry().topLeft(), QPoint(40, 50));
}
