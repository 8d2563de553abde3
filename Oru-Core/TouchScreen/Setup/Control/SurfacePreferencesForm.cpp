/*
 * Builds the page from two tables of widget rows and keeps three kinds of setting in step with the
 * console. The rotary selectors hold a local edit: a change in them re-evaluates mChanged and
 * mValid, which enable Apply and Cancel, and ApplyChanges alone hands the edit to the custom
 * rotary manager. The alternative view list and the LCD switch have no handler here, as their rows
 * name a driver linked both ways. The layer link switches write to the bank switcher manager and
 * follow its LayerLinkChanged signal. CreateUI must run before any getter is used, because the
 * getters look their widgets up in the rows it makes.
 */
#include "Oru-Core/TouchScreen/Setup/Control/SurfacePreferencesForm.h"

#include "Common/AddressBook/SurfaceParameters.h"
#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Shared/TextStyles.h"
#include "Common/Surface/OruSurface.h"
#include "KivNet/Core/LogRoutines.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PermissionBlockingWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIBankSwitcherManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Setup/Control/CustomRotarySelectWidget.h"

namespace
{
using namespace FormRow;

// The permission that the four blocking widgets at the end of CreateUI are made with.
constexpr auto kControlSetup = static_cast<eUserPermissions>(1);
constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
constexpr int kTitleHeight = 32;

// The alternative view modes, item index = the mode; their texts are translated in a context of their own.
const char* const kAltViewModes[] = {QT_TRANSLATE_NOOP("Alt View Modes", "DSP Channel"),
                                     QT_TRANSLATE_NOOP("Alt View Modes", "dB Value"),
                                     QT_TRANSLATE_NOOP("Alt View Modes", "Socket ID"), nullptr};

// The custom rotaries on the left; the alternative view, the parameter values and the layer links on the right.
const sFormRow kRows[] = {
    Panel("mCustomRotaryPanel", nullptr, 5, 5, 500, 450, 8),
    Panel("mCustomRotary1Panel", "mCustomRotaryPanel", 10, 42, 480, 138, 3),
    Made("mCustomRotary1Frame", "mCustomRotary1Panel", 0, 4, 480, 130, &MakePlainWidget),
    Panel("mCustomRotary2Panel", "mCustomRotaryPanel", 10, 188, 480, 138, 3),
    Made("mCustomRotary2Frame", "mCustomRotary2Panel", 0, 4, 480, 130, &MakePlainWidget),
    Panel("mAltViewPanel", nullptr, 515, 5, 260, 110, 3),
    Text("mAltViewLabel", "mAltViewPanel", 10, 8, 240, 26, kLabelStyle, "Alt View"),
    Panel("mSettingsPanel", nullptr, 515, 125, 260, 110, 3),
    Text("mParameterOnLCDLabel", "mSettingsPanel", 12, 8, 236, 44, kLabelStyle, "Display Parameter Values On LCD",
         FORM_ROW_ALIGN_LEFT),
    {"mParameterOnLCDSwitch", FORM_ROW_SWITCH, "mSettingsPanel", 80, 60, 100, 36, BUTTON_STYLE, nullptr, nullptr, 0,
     {FORM_DRIVER_SWITCH, "Surface Prefs Display Parameter On LCD Switch", cSurfacePreferencesForm::kBankSwitcherName,
      sBankSwitcherManagerParameters::kDisplayValues, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0},
     nullptr},
    Panel("mLayerLinkPanel", nullptr, 515, 245, 260, 210, 3),
    Text("mLayerLinkLabel", "mLayerLinkPanel", 10, 8, 240, 26, kLabelStyle, "Layer Link"),
    // Labelled with the common button texts by the form.
    Switch("mApplyButton", "mCustomRotaryPanel", 120, 380, 110, 44, LED_GREEN_STYLE, nullptr),
    Switch("mResetButton", "mCustomRotaryPanel", 270, 380, 110, 44, LED_RED_STYLE, nullptr),
    Switch("mLeftBankLinkSwitch", "mLayerLinkPanel", 80, 46, 100, 36, BUTTON_STYLE, nullptr),
    Switch("mMiddleBankLinkSwitch", "mLayerLinkPanel", 80, 100, 100, 36, BUTTON_STYLE, nullptr),
    Switch("mRightBankLinkSwitch", "mLayerLinkPanel", 80, 154, 100, 36, BUTTON_STYLE, nullptr),
};
// The row names are the keys by which the getters, kBankLinkSwitches and CreateUI find their
// widgets, so a renamed row needs the same change there.
const sFormRowTable kTable = Table("Surface Preferences", "cSurfacePreferencesForm", kRows);

// The alt view list, in the alt view panel: a table of its own for the translation context of its entries.
const sFormRow kAltViewRows[] = {
    {"mAltViewSelect", FORM_ROW_LIST_SELECTION, nullptr, 40, 50, 180, 35, TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE,
     nullptr, kAltViewModes, FORM_ROW_FIXED_SIZE | FORM_ROW_SELECT_FIRST,
     {FORM_DRIVER_LIST, "Surface Prefs Alt View Select Driver", cSurfacePreferencesForm::kBankSwitcherName,
      sBankSwitcherManagerParameters::kAlternativeViewMode, FORM_LINK_BOTH_WAYS, false, {}, 0, 0, 0, 0},
     nullptr},
};
// The one row names no parent: CreateUI makes this table on mAltViewPanel, so its position counts
// from that panel and not from the form.
const sFormRowTable kAltViewTable = Table("Surface Preferences Alt View", "Alt View Modes", kAltViewRows);

// Indexed by bank: 0 left, 1 middle, 2 right. The same index goes to the bank switcher manager, so
// the order must stay.
const char* const kBankLinkSwitches[] = {"mLeftBankLinkSwitch", "mMiddleBankLinkSwitch", "mRightBankLinkSwitch"};
// Must equal the number of names above, since GetBankLinkSwitch checks a bank against it before
// indexing them.
constexpr int kBanks = 3;

// Null without a holder; the callers test the result, so the page also works with no manager
// behind it.
cUICustomRotaryManager* CustomRotaries(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetCustomRotaryManager() : nullptr;
}

cUIBankSwitcherManager* BankSwitcher(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetBankSwitcherManager() : nullptr;
}

// The console model: the surface's hardware discovery when the surface runs here, else the model whose banks the
// bank switcher manager was made with.
ULONG ConsoleId(const cOruUIManagerHolder* holder)
{
    // A missing holder, surface or discovery each falls through to the bank test below.
    if (const cOruSurface* surface = holder ? holder->GetSurface() : nullptr)
    {
        if (const cOruSurfaceHardwareDiscoveryBase* discovery = surface->GetHardwareDiscovery())
        {
            return discovery->GetConsoleID();
        }
    }
    const cUIBankSwitcherManager* banks = BankSwitcher(holder);
    if (!banks)
    {
        // With neither source the model stays unknown, and LabelBankSwitches then logs an error
        // and leaves the link switches without captions.
        return cOruSurfaceHardwareDiscoveryBase::kConsoleIdUnknown;
    }
    // The middle bank tells the two models apart: the wide one has it, the compact one does not.
    return banks->HasBank(BANK_MIDDLE) ? cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide
                                        : cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact;
}

// Whether the selector differs from the stored setting: another mode, or both send levels on other channels.
bool Differs(const sCustomRotarySetting& shown, const sCustomRotarySetting& stored)
{
    // Example: send level on channel 5 against a stored send level on channel 3 differs. Two
    // settings of another, equal mode do not differ, even if their mSendChannel values are 5 and
    // 3, because the channel has a meaning only for send level.
    if (shown.mMode != stored.mMode)
    {
        return true;
    }
    return shown.mMode == CUSTOM_ROTARY_SEND_LEVEL && shown.mSendChannel != stored.mSendChannel;
}
} // namespace

cSurfacePreferencesForm::cSurfacePreferencesForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cSurfacePreferencesForm"));
    resize(780, 460);
    SetHelpTag(QStringLiteral("AltViewCustomRotary"));
    CreateUI();

    // Connected only after CreateUI has loaded the stored settings, so the loading does not run
    // these slots. The two calls at the end of the constructor evaluate the flags once instead.
    for (cCustomRotarySelectWidget* selector : mSelectors)
    {
        connect(selector, &cCustomRotarySelectWidget::SelectionChanged, this, &cSurfacePreferencesForm::SelectionChanged);
        connect(selector, &cCustomRotarySelectWidget::SelectionValidityChanged, this,
                &cSurfacePreferencesForm::SelectionValidityChanged);
    }
    connect(GetApplyButton(), &cSwitchWidget::Released, this, &cSurfacePreferencesForm::ApplyChanges);
    connect(GetResetButton(), &cSwitchWidget::Released, this, &cSurfacePreferencesForm::ResetChanges);
    if (cUICustomRotaryManager* manager = CustomRotaries(mHolder))
    {
        // Queued, so the slot runs later from this form's event loop and not inside the manager's
        // own call. The arguments are copied into the event, which needs their types to be known
        // to Qt's meta-object system.
        connect(manager, &cUICustomRotaryManager::CustomRotarySetingChanged, this,
                &cSurfacePreferencesForm::CustomRotarySettingChanged, Qt::QueuedConnection);
    }
    // The signal carries only the switch's state, so each switch has a slot of its own that adds
    // the bank number.
    connect(GetBankLinkSwitch(0), &cSwitchWidget::StateChangedSignal, this,
            &cSurfacePreferencesForm::LeftBankLinkSwitchStateChanged);
    connect(GetBankLinkSwitch(1), &cSwitchWidget::StateChangedSignal, this,
            &cSurfacePreferencesForm::MiddleBankLinkSwitchStateChanged);
    connect(GetBankLinkSwitch(2), &cSwitchWidget::StateChangedSignal, this,
            &cSurfacePreferencesForm::RightBankLinkSwitchStateChanged);
    if (cUIBankSwitcherManager* banks = BankSwitcher(mHolder))
    {
        connect(banks, &cUIBankSwitcherManager::LayerLinkChanged, this, &cSurfacePreferencesForm::LayerLinkChanged);
        // The signal reports only later changes, so the present state of each bank is fetched once
        // here. The middle bank is asked for on the compact model too, where its switch is merely
        // hidden.
        for (UBYTE bank = 0; bank < kBanks; ++bank)
        {
            LayerLinkChanged(bank, banks->GetBankLayerLinked(bank));
        }
    }
    // Sets the first state of the two buttons: selectors that show the stored settings leave both
    // disabled.
    SelectionValidityChanged();
    SelectionChanged();
}

cSurfacePreferencesForm::~cSurfacePreferencesForm() = default;

void cSurfacePreferencesForm::CreateUI()
{
    sFormRowContext context = FormRow::OnScreen(mHolder);
    mRows = new cFormRows(kTable, this, context);
    // Needs mRows first, because these rows are made on a panel of the first table.
    mAltViewRows = new cFormRows(kAltViewTable, mRows->Widget("mAltViewPanel"), context);
    // Its drop-down opens on this form, which closes it when hidden.
    GetAltViewSelect()->CreatePopup(this);
    mRows->Get<cStyledPanel>("mCustomRotaryPanel")
        ->SetTitle(tr("Custom Rotary Functions"), kTitleHeight, cStyledPanel::TITLE_TOP,
                   Qt::AlignHCenter | Qt::AlignVCenter);

    // One frame for each rotary, in the order of the IDs. A further ID needs a frame row and a
    // name here, as an array entry without an initialiser is null.
    const char* const frames[NUMBER_OF_CUSTOM_ROTARIES] = {"mCustomRotary1Frame", "mCustomRotary2Frame"};
    const cUICustomRotaryManager* manager = CustomRotaries(mHolder);
    for (int id = 0; id < NUMBER_OF_CUSTOM_ROTARIES; ++id)
    {
        QWidget* frame = mRows->Widget(frames[id]);
        mSelectors[id] = new cCustomRotarySelectWidget(mHolder, static_cast<eCustomRotaryId>(id), this, frame);
        // Without a manager the selectors keep the setting they start with.
        if (manager)
        {
            mSelectors[id]->SetCustomRotarySetting(manager->GetCustomRotarySetting(static_cast<eCustomRotaryId>(id)));
        }
    }

    const sTextStyle* white = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    const sTextStyle* black = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK);
    const sTextStyle* grey = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
    GetApplyButton()->SetLabel(cUICommonTr::tr("Apply", "Button label"), white, black, grey);
    // The button reads "Cancel" but does not leave the page: ResetChanges only reloads the stored
    // settings.
    GetResetButton()->SetLabel(cUICommonTr::tr("Cancel", "Button label"), white, black, grey);
    GetParameterOnLCDSwitch()->SetLabel(cUICommonTr::tr("OFF", "Button label"), cUICommonTr::tr("ON", "Button label"),
                                        white, black, grey);
    LabelBankSwitches();

    // The first blocker is given the whole rotary panel, so the selectors, Apply and Cancel come
    // under one permission together; the last does the same for the layer link switches.
    new cPermissionBlockingWidget(mRows->Widget("mCustomRotaryPanel"), this, kControlSetup);
    new cPermissionBlockingWidget(GetAltViewSelect(), this, kControlSetup);
    new cPermissionBlockingWidget(GetParameterOnLCDSwitch(), this, kControlSetup);
    new cPermissionBlockingWidget(mRows->Widget("mLayerLinkPanel"), this, kControlSetup);
}

// The captions count the banks the console has from left to right, which is not the bank index
// plus one on each model: the right switch, index 2, reads "Bank 3" on the wide model and "Bank 2"
// on the compact one.
void cSurfacePreferencesForm::LabelBankSwitches()
{
    const sTextStyle* white = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    const sTextStyle* black = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK);
    const sTextStyle* grey = SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
    auto label = [&](int bank, int number) {
        const QString text = cUICommonTr::tr("Bank %1", "%1:Bank number").arg(number);
        // The same text is given for both states, so the caption keeps the bank's number whether
        // the layers are linked or not.
        GetBankLinkSwitch(bank)->SetLabel(text, text, white, black, grey);
    };
    switch (ConsoleId(mHolder))
    {
    case cOruSurfaceHardwareDiscoveryBase::kConsoleIdCompact:
        label(0, 1);
        // The right switch closes up under the left one.
        GetBankLinkSwitch(1)->hide();
        // Moves it from 80, 154 to 80, 100 in the panel. A hidden widget keeps its position, so it
        // can still be read after hide().
        GetBankLinkSwitch(2)->move(GetBankLinkSwitch(1)->pos());
        // Only the caption says 2: the switch still stands for bank index 2 towards the manager.
        label(2, 2);
        break;
    case cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide:
        label(0, 1);
        label(1, 2);
        label(2, 3);
        break;
    default:
        LOG_ERROR("Unhandled unit type");
        break;
    }
}

// An ID outside the array is logged and gives null, so a caller with an unchecked ID must test the
// result.
cCustomRotarySelectWidget* cSurfacePreferencesForm::GetSelector(eCustomRotaryId id) const
{
    if (id < 0 || id >= NUMBER_OF_CUSTOM_ROTARIES)
    {
        LOG_ERROR("Unknown Custom Rotary ID %d", static_cast<int>(id));
        return nullptr;
    }
    return mSelectors[id];
}

cSwitchWidget* cSurfacePreferencesForm::GetApplyButton() const
{
    return mRows->Get<cSwitchWidget>("mApplyButton");
}

cSwitchWidget* cSurfacePreferencesForm::GetResetButton() const
{
    return mRows->Get<cSwitchWidget>("mResetButton");
}

// Looked up in mAltViewRows: the list belongs to the second table, and mRows does not hold it.
cListSelectionWidget* cSurfacePreferencesForm::GetAltViewSelect() const
{
    return mAltViewRows->Get<cListSelectionWidget>("mAltViewSelect");
}

cSwitchWidget* cSurfacePreferencesForm::GetParameterOnLCDSwitch() const
{
    return mRows->Get<cSwitchWidget>("mParameterOnLCDSwitch");
}

// Null for a bank outside 0 to 2. The calls in this form pass constants or a bank already checked,
// and so use the result without a test.
cSwitchWidget* cSurfacePreferencesForm::GetBankLinkSwitch(int bank) const
{
    if (bank < 0 || bank >= kBanks)
    {
        LOG_ERROR("Unknown bank %d", bank);
        return nullptr;
    }
    return mRows->Get<cSwitchWidget>(kBankLinkSwitches[bank]);
}

void cSurfacePreferencesForm::ApplyChanges()
{
    cUICustomRotaryManager* manager = CustomRotaries(mHolder);
    if (!manager)
    {
        return;
    }
    // Both settings are sent, also one that was not edited. mChanged is not touched here; it is
    // evaluated again when the manager's change signal reaches CustomRotarySettingChanged.
    for (int id = 0; id < NUMBER_OF_CUSTOM_ROTARIES; ++id)
    {
        manager->SetCustomRotarySetting(static_cast<eCustomRotaryId>(id), mSelectors[id]->GetCustomRotarySetting());
    }
}

void cSurfacePreferencesForm::ResetChanges()
{
    const cUICustomRotaryManager* manager = CustomRotaries(mHolder);
    if (!manager)
    {
        return;
    }
    // Overwrites the local edit with the manager's settings and sends nothing to the manager.
    for (int id = 0; id < NUMBER_OF_CUSTOM_ROTARIES; ++id)
    {
        mSelectors[id]->SetCustomRotarySetting(manager->GetCustomRotarySetting(static_cast<eCustomRotaryId>(id)));
    }
}

// Compares both selectors with the stored settings from scratch on each call, so choosing the
// stored function again by hand clears mChanged. Without a manager there is nothing to compare
// with, and the page counts as unchanged.
void cSurfacePreferencesForm::SelectionChanged()
{
    const cUICustomRotaryManager* manager = CustomRotaries(mHolder);
    bool changed = false;
    for (int id = 0; manager && id < NUMBER_OF_CUSTOM_ROTARIES; ++id)
    {
        if (mSelectors[id] && Differs(mSelectors[id]->GetCustomRotarySetting(),
                                      manager->GetCustomRotarySetting(static_cast<eCustomRotaryId>(id))))
        {
            changed = true;
        }
    }
    mChanged = changed;
    UpdateButtons();
}

void cSurfacePreferencesForm::SelectionValidityChanged()
{
    bool valid = true;
    for (const cCustomRotarySelectWidget* selector : mSelectors)
    {
        // One invalid selector makes the whole page invalid, since Apply sends both settings
        // together. A selector that does not exist counts as valid.
        valid = valid && (!selector || selector->IsSelectionValid());
    }
    mValid = valid;
    UpdateButtons();
}

// Cancel does not depend on validity, so that an invalid edit can still be dropped: with mChanged
// true and mValid false, Apply is disabled and Cancel enabled.
void cSurfacePreferencesForm::UpdateButtons()
{
    GetApplyButton()->setEnabled(mChanged && mValid);
    GetResetButton()->setEnabled(mChanged);
}

// The manager's setting wins: an edit of this rotary that was not applied is overwritten, while an
// edit of the other one stays. The ID is checked here because the array is indexed directly and
// not through GetSelector.
void cSurfacePreferencesForm::CustomRotarySettingChanged(eCustomRotaryId CustomID, sCustomRotarySetting Setting)
{
    if (CustomID < 0 || CustomID >= NUMBER_OF_CUSTOM_ROTARIES)
    {
        LOG_ERROR("Unknown Custom Rotary ID %d", static_cast<int>(CustomID));
        return;
    }
    mSelectors[CustomID]->SetCustomRotarySetting(Setting);
    // A reload that keeps the list's entry emits nothing: the flags are evaluated here as well.
    SelectionValidityChanged();
    SelectionChanged();
}

void cSurfacePreferencesForm::LeftBankLinkSwitchStateChanged(UBYTE State)
{
    BankLinkSwitchStateChanged(0, State);
}

void cSurfacePreferencesForm::MiddleBankLinkSwitchStateChanged(UBYTE State)
{
    BankLinkSwitchStateChanged(1, State);
}

void cSurfacePreferencesForm::RightBankLinkSwitchStateChanged(UBYTE State)
{
    BankLinkSwitchStateChanged(2, State);
}

void cSurfacePreferencesForm::BankLinkSwitchStateChanged(UBYTE bank, UBYTE state)
{
    cUIBankSwitcherManager* banks = BankSwitcher(mHolder);
    // Any state other than 0 means linked.
    const bool linked = state != 0;
    // This test ends the loop between switch and manager. When the manager reports bank 2 as
    // linked, LayerLinkChanged sets the switch to 1; if that brings the state change back here,
    // the manager already holds the same value and is not written again.
    if (banks && banks->GetBankLayerLinked(bank) != linked)
    {
        banks->SetBankLayerLinked(bank, linked);
    }
}

void cSurfacePreferencesForm::LayerLinkChanged(UBYTE Bank, bool Linked)
{
    // Bank is unsigned, so the upper bound is the only one to test. Past this check
    // GetBankLinkSwitch cannot return null for a bad index.
    if (Bank >= kBanks)
    {
        LOG_ERROR("Unknown bank %d", Bank);
        return;
    }
    GetBankLinkSwitch(Bank)->SetState(Linked ? 1 : 0);
}
