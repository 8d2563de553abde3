/*
 * Shows the unit name, the connection count and the IP settings, and lets the user edit them. The
 * labels of the address keys and the state of the DHCP key are themselves the pending edit: they
 * are filled from cNetworkInterface, changed through a keypad, and compared with the stored values
 * to decide whether Apply and Cancel are enabled. Apply asks for confirmation in a popup, and only
 * a positive answer writes the settings and restarts. The unit name takes a separate path: it goes
 * to the unit name manager as soon as its keyboard is confirmed, without Apply.
 */
#include "Oru-Core/TouchScreen/Setup/Config/NetworkForm.h"

#include "Common/Shared/CharSetValidator.h"
#include "Common/Shared/TextStyles.h"
#include "KivNet/QT/NetworkConnection.h"
#include "Oru-Core/Components/Binding/TranslationContexts.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormHolder.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/FormWindow.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Keyboards/IPKeyboardForm.h"
#include "Oru-Core/Components/Keyboards/KeyboardForm.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/Holder/OruUIManagerHolder.h"
#include "Oru-Core/Managers/UIUnitNameManager.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"
#include "Oru-Core/TouchScreen/Forms/PopupRows.h"
#include "Oru-Core/UIModel/Devices/NetworkInterface.h"

#include <QCoreApplication>

namespace
{
using namespace FormRow;

constexpr int kLabelStyle = TEXT_STYLE_SWISS_BLACK_CONDENSED_13_WHITE;
// Shared by the name keyboard and by the check of its result, so that both work to the same limit.
constexpr int kNameLength = 16;

// The names are the keys by which the getters and SetPanelTitles look widgets up, so a rename here
// must be repeated there. Each panel stands before the rows that name it as parent, and those rows
// are placed relative to it: mIPAddressEdit at x 160 with width 200 ends at 360, inside the 385
// wide mNetworkPanel.
const sFormRow kRows[] = {
    Panel("mUnitNamePanel", nullptr, 5, 5, 380, 130, 8),
    Switch("mUnitNameEdit", "mUnitNamePanel", 40, 60, 300, 40, GRADIENT_GREEN_STYLE, nullptr, FORM_ROW_ONE_STATE),
    Panel("mRemoteConnectionPanel", nullptr, 5, 145, 380, 130, 8),
    Text("mConnectionCountLabel", "mRemoteConnectionPanel", 20, 60, 240, 40, kLabelStyle,
         "Number of connections:", FORM_ROW_ALIGN_LEFT),
    Text("mConnectionCountText", "mRemoteConnectionPanel", 260, 60, 90, 40, kLabelStyle, nullptr),
    Panel("mNetworkPanel", nullptr, 395, 5, 385, 450, 8),
    Text("mIPAddressLabel", "mNetworkPanel", 15, 60, 130, 40, kLabelStyle, "IP Address", FORM_ROW_ALIGN_RIGHT),
    Switch("mIPAddressEdit", "mNetworkPanel", 160, 60, 200, 40, GRADIENT_GREEN_STYLE, nullptr, FORM_ROW_ONE_STATE),
    Text("mSubnetMaskLabel", "mNetworkPanel", 15, 115, 130, 40, kLabelStyle, "Subnet Mask", FORM_ROW_ALIGN_RIGHT),
    Switch("mSubnetMaskEdit", "mNetworkPanel", 160, 115, 200, 40, GRADIENT_GREEN_STYLE, nullptr,
           FORM_ROW_ONE_STATE),
    Text("mGatewayLabel", "mNetworkPanel", 15, 170, 130, 40, kLabelStyle, "Gateway", FORM_ROW_ALIGN_RIGHT),
    Switch("mGatewayEdit", "mNetworkPanel", 160, 170, 200, 40, GRADIENT_GREEN_STYLE, nullptr, FORM_ROW_ONE_STATE),
    Text("mDDHCPLabel", "mNetworkPanel", 15, 240, 130, 40, kLabelStyle, "DHCP Enabled:", FORM_ROW_ALIGN_RIGHT),
    Switch("mDHCPButton", "mNetworkPanel", 160, 240, 100, 40, BUTTON_STYLE, nullptr),
    Switch("mApplyButton", "mNetworkPanel", 60, 390, 120, 40, LED_GREEN_STYLE, nullptr),
    Switch("mResetButton", "mNetworkPanel", 205, 390, 120, 40, LED_RED_STYLE, nullptr),
};
const sFormRowTable kTable = Table("Network", "cNetworkForm", kRows);

// Indexed by eAddress in GetAddressButton, so the order must follow that enum. The loops over this
// array also treat these three keys as the ones DHCP locks.
const char* const kAddressButtons[] = {"mIPAddressEdit", "mSubnetMaskEdit", "mGatewayEdit"};

constexpr const char* kCommon = "Common Popup Messages";
// Indexed by the POPUP_ values, so a row may only move together with its enum value.
// ActionPopupResult tells the popups apart by these positions too.
const sPopupRow kPopups[cNetworkForm::NUMBER_OF_POPUPS] = {
    {"cUICommonTr", "Apply Changes?", kCommon, "This will restart the desk.\nContinue?", POPUP_BUTTONS_YES_NO,
     POPUP_ICON_SHUT_DOWN},
    {nullptr, "Enable DHCP?", nullptr,
     "Ensure your DHCP router or access point is connected.\nTimeout will occur after 5 minutes.\nThis will "
     "restart the desk.\nContinue?",
     POPUP_BUTTONS_YES_NO, POPUP_ICON_SHUT_DOWN},
    {nullptr, "Enable DHCP?", nullptr,
     "Plug in your network cable and ensure your DHCP router or access point is connected.\nTimeout will occur "
     "after 5 minutes.\nThis will restart the desk.\nContinue?",
     POPUP_BUTTONS_YES_NO, POPUP_ICON_SHUT_DOWN},
    {nullptr, "Unit Name", nullptr, "Unit Name cannot be blank.", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
    {nullptr, "Unit Name", nullptr, "Invalid Unit Name.", POPUP_BUTTONS_OK, POPUP_ICON_WARNING},
    {nullptr, "Network Config", nullptr, "Failed to read network config. Values reset to defaults",
     POPUP_BUTTONS_OK, POPUP_ICON_ERROR},
};

const sTextStyle* LabelStyle(eSharedTextStyle style)
{
    return SharedTextStyle(style);
}

// Null without a holder, and callers test the result before using it.
cUIUnitNameManager* UnitNames(const cOruUIManagerHolder* holder)
{
    return holder ? holder->GetUnitNameManager() : nullptr;
}

// Gives the key the same text for both of its label slots, so the text doesn't depend on the
// switch state.
void SetButtonText(cSwitchWidget* button, const QString& text)
{
    button->SetLabelText(text, text);
}
} // namespace

cNetworkForm::cNetworkForm(cOruUIManagerHolder* holder, QWidget* parent)
    : cFormBase(parent)
    , mHolder(holder)
{
    setObjectName(QStringLiteral("cNetworkForm"));
    resize(780, 460);
    SetHelpTag(QStringLiteral("Network"));
    mRows = new cFormRows(kTable, this, sFormRowContext());
    SetPanelTitles();

    const sTextStyle* white = LabelStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE);
    const sTextStyle* black = LabelStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_BLACK);
    const sTextStyle* grey = LabelStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_GREY);
    const cUIUnitNameManager* names = UnitNames(mHolder);
    // The name and the addresses sit on light keys: dark text, as on the keyboards.
    GetUnitNameButton()->SetLabel(names ? names->GetUnitName() : QString(), black, black, grey);
    for (const char* name : kAddressButtons)
    {
        // Sets the colours with an empty text. ShowStoredSettings fills in the addresses further
        // down and has to run after this loop, or they would be blanked again.
        mRows->Get<cSwitchWidget>(name)->SetLabel(QString(), black, black, grey);
    }
    GetDHCPButton()->SetLabel(cUICommonTr::tr("OFF", "Button label"), cUICommonTr::tr("ON", "Button label"), white,
                              black, grey);
    GetApplyButton()->SetLabel(cUICommonTr::tr("Apply", "Button label"), white, black, grey);
    GetCancelButton()->SetLabel(cUICommonTr::tr("Cancel", "Button label"), white, black, grey);
    ShowStoredSettings();

    const sPopupButton* applyCancel = PopupButtonSet(POPUP_BUTTONS_APPLY_CANCEL);
    mUnitNameKeyboard = new cKeyboardForm(QString(), applyCancel, CHAR_SET_ALPHANUMERIC_BRACKETS, kNameLength, this);
    mUnitNameKeyboard->SetPromptText(QString());
    mUnitNameKeyboard->hide();
    mAddressKeyboard = new cIPKeyboardForm(applyCancel, this);
    mAddressKeyboard->hide();
    mPopups = PopupRows::Make(this, "cNetworkForm", kPopups);

    cNetworkConnection* connections = cNetworkConnection::ExistingInstance();
    // The signal connected below reports only later changes, so the present count is fetched once
    // here. Without a connection object the page shows 0.
    NumberOfConnectionsChanged(connections ? connections->GetNumberOfConnections() : 0);

    connect(GetUnitNameButton(), &cSwitchWidget::Released, this, &cNetworkForm::UnitNamePressed);
    connect(GetAddressButton(ADDRESS_IP), &cSwitchWidget::Released, this, &cNetworkForm::IPAdressPressed);
    connect(GetAddressButton(ADDRESS_SUBNET_MASK), &cSwitchWidget::Released, this,
            &cNetworkForm::SubnetMaskPressed);
    connect(GetAddressButton(ADDRESS_GATEWAY), &cSwitchWidget::Released, this, &cNetworkForm::GatewayPressed);
    connect(GetDHCPButton(), &cSwitchWidget::StateChangedSignal, this, &cNetworkForm::DHCPStateChanged);
    connect(GetApplyButton(), &cSwitchWidget::Released, this, &cNetworkForm::ApplyPressed);
    connect(GetCancelButton(), &cSwitchWidget::Released, this, &cNetworkForm::ResetPressed);
    connect(mUnitNameKeyboard, &cKeyboardForm::KeyboardResult, this, &cNetworkForm::UnitNameKeyboardResult);
    connect(mAddressKeyboard, &cIPKeyboardForm::KeyboardResult, this, &cNetworkForm::HostAddressKeyboardResult);
    if (cUIUnitNameManager* manager = UnitNames(mHolder))
    {
        connect(manager, &cUIUnitNameManager::UnitNameChanged, this, &cNetworkForm::UnitNameChanged);
    }
    if (cNetworkConnection* table = cNetworkConnection::ExistingInstance())
    {
        connect(table, &cNetworkConnection::NumberOfConnectionsChanged, this,
                &cNetworkForm::NumberOfConnectionsChanged);
    }
    // ShowStoredSettings ran before the signals were connected, so the enabled states are worked
    // out here. With DHCP stored as on, the address keys start disabled; Apply and Cancel start
    // disabled as long as the page matches the stored settings.
    DHCPStateChanged();
}

cNetworkForm::~cNetworkForm()
{
    // The settings object ends with this page. The methods here call Instance() whenever they need
    // it rather than keep a pointer that could outlive it.
    cNetworkInterface::Destroy();
}

void cNetworkForm::SetPanelTitles()
{
    const struct
    {
        const char* mPanel;
        const char* mTitle;
    } kTitles[] = {{"mUnitNamePanel", "Unit Name"}, {"mNetworkPanel", "IP Settings"},
                   {"mRemoteConnectionPanel", "Connections"}};
    for (const auto& title : kTitles)
    {
        mRows->Get<cStyledPanel>(title.mPanel)->SetTitle(tr(title.mTitle), 32, cStyledPanel::TITLE_TOP,
                                                          Qt::AlignHCenter | Qt::AlignVCenter);
    }
}

cSwitchWidget* cNetworkForm::GetUnitNameButton() const
{
    return mRows->Get<cSwitchWidget>("mUnitNameEdit");
}

cSwitchWidget* cNetworkForm::GetAddressButton(eAddress address) const
{
    return mRows->Get<cSwitchWidget>(kAddressButtons[address]);
}

cSwitchWidget* cNetworkForm::GetDHCPButton() const
{
    return mRows->Get<cSwitchWidget>("mDHCPButton");
}

cSwitchWidget* cNetworkForm::GetApplyButton() const
{
    return mRows->Get<cSwitchWidget>("mApplyButton");
}

cSwitchWidget* cNetworkForm::GetCancelButton() const
{
    // The key labelled "Cancel" is the row named mResetButton, and it leads to ResetPressed.
    return mRows->Get<cSwitchWidget>("mResetButton");
}

cTextDisplay* cNetworkForm::GetConnectionCountText() const
{
    return mRows->Get<cTextDisplay>("mConnectionCountText");
}

// Overwrites any pending edit with the stored values. It doesn't refresh the enabled states
// itself, so both callers run DHCPStateChanged afterwards. The addresses are set before the DHCP
// state, so a state change handled at once already compares the new labels.
void cNetworkForm::ShowStoredSettings()
{
    const cNetworkInterface* settings = cNetworkInterface::Instance();
    SetButtonText(GetAddressButton(ADDRESS_IP), settings->GetIPAddress().toString());
    SetButtonText(GetAddressButton(ADDRESS_SUBNET_MASK), settings->GetSubnetMask().toString());
    SetButtonText(GetAddressButton(ADDRESS_GATEWAY), settings->GetGateway().toString());
    GetDHCPButton()->SetState(settings->IsDHCPEnabled() ? 1 : 0);
}

// Parses the key's label, which is the only place a pending address is held. Whatever writes these
// labels must therefore write plain address text; text that doesn't parse gives a null
// QHostAddress.
QHostAddress cNetworkForm::AddressShown(eAddress address) const
{
    return QHostAddress(GetAddressButton(address)->GetLabelText());
}

bool cNetworkForm::IsDHCPShownOn() const
{
    return GetDHCPButton()->GetCurrentState() != 0;
}

// Compares values instead of keeping a dirty flag, so changing an address and then typing the old
// one back counts as no change. The addresses are compared even while DHCP is shown as on: an
// address edited before DHCP was switched on still counts. The unit name takes no part.
bool cNetworkForm::HasChanges() const
{
    const cNetworkInterface* settings = cNetworkInterface::Instance();
    if (AddressShown(ADDRESS_IP) != settings->GetIPAddress() ||
        AddressShown(ADDRESS_SUBNET_MASK) != settings->GetSubnetMask() ||
        AddressShown(ADDRESS_GATEWAY) != settings->GetGateway())
    {
        return true;
    }
    return IsDHCPShownOn() != settings->IsDHCPEnabled();
}

void cNetworkForm::UpdateButtons()
{
    const bool changes = HasChanges();
    GetApplyButton()->setEnabled(changes);
    GetCancelButton()->setEnabled(changes);
}

// With DHCP on, the address keys are locked but keep their texts, so switching it off again brings
// back the same pending addresses.
void cNetworkForm::DHCPStateChanged()
{
    const bool manual = !IsDHCPShownOn();
    for (const char* name : kAddressButtons)
    {
        mRows->Get<cSwitchWidget>(name)->setEnabled(manual);
    }
    UpdateButtons();
}

// Fills the caller's cached rectangle on first use and returns it unchanged afterwards, so each
// keyboard needs its own rect member. The centre is the fixed point 400, 300, not the middle of
// this form: a keyboard of 400 by 240 gets its corner at 200, 180.
QRect cNetworkForm::CentredRect(QWidget* keyboard, QRect& rect)
{
    if (rect.isNull())
    {
        // The keyboards have their sizes from their making (a hidden keypad's layout hints nothing).
        const QSize size = keyboard->size().expandedTo(keyboard->sizeHint()).expandedTo(keyboard->minimumSize());
        rect = QRect(400 - size.width() / 2, 300 - size.height() / 2, size.width(), size.height());
    }
    return rect;
}

void cNetworkForm::UnitNamePressed()
{
    mUnitNameKeyboard->SetText(GetUnitNameButton()->GetLabelText());
    mUnitNameKeyboard->Open(CentredRect(mUnitNameKeyboard, mUnitNameKeyboardRect), this, false);
}

void cNetworkForm::UnitNameKeyboardResult(cKeyboardForm* Source, eMessageResult Result)
{
    // Results of any other keyboard are ignored.
    if (Source != mUnitNameKeyboard)
    {
        return;
    }
    if (Result == MESSAGE_RESULT_NEGATIVE || Result == MESSAGE_RESULT_NO_ACTION)
    {
        mUnitNameKeyboard->Close();
        return;
    }
    if (Result != MESSAGE_RESULT_POSITIVE)
    {
        return;
    }
    const QString name = mUnitNameKeyboard->GetText();
    const cCharSetValidator validator(CHAR_SET_ALPHANUMERIC_BRACKETS, kNameLength);
    // An empty name brings up the blank-name popup, any other refused name the invalid-name popup.
    // Nothing is stored in either case.
    if (!validator.IsAcceptable(name))
    {
        // The keyboard stays open with the text.
        mPopups[name.isEmpty() ? POPUP_BLANK_NAME : POPUP_INVALID_NAME]->Display();
        return;
    }
    if (cUIUnitNameManager* manager = UnitNames(mHolder))
    {
        manager->SetUnitName(name);
    }
    // The key shows the new name at once, without waiting for the manager's UnitNameChanged
    // signal.
    SetButtonText(GetUnitNameButton(), name);
    mUnitNameKeyboard->Close();
}

// Also follows name changes made outside this page. The Apply and Cancel states need no update, as
// HasChanges leaves the name out.
void cNetworkForm::UnitNameChanged(QString UnitName)
{
    SetButtonText(GetUnitNameButton(), UnitName);
}

void cNetworkForm::NumberOfConnectionsChanged(UBYTE NumberOfConnections)
{
    GetConnectionCountText()->SetText(QStringLiteral("%1").arg(NumberOfConnections));
}

void cNetworkForm::IPAdressPressed()
{
    OpenAddressKeyboard(ADDRESS_IP);
}

void cNetworkForm::SubnetMaskPressed()
{
    OpenAddressKeyboard(ADDRESS_SUBNET_MASK);
}

void cNetworkForm::GatewayPressed()
{
    OpenAddressKeyboard(ADDRESS_GATEWAY);
}

void cNetworkForm::OpenAddressKeyboard(eAddress address)
{
    // One keypad serves all three addresses and its result doesn't say which was edited, so the
    // target is remembered here for SetEditedAddress.
    mEditedAddress = address;
    mAddressKeyboard->SetAddress(AddressShown(address));
    AddToLocalLayer(mAddressKeyboard, CentredRect(mAddressKeyboard, mAddressKeyboardRect), eUILayerKeyboard, true);
    mAddressKeyboardWatch.Opened();
    // The focus is set last, once the keypad is on the layer.
    mAddressKeyboard->FocusFirstField();
}

// Counterpart of OpenAddressKeyboard: each opening recorded by the watch is matched by a Closed()
// here, so the keypad should be taken down only through this method.
void cNetworkForm::CloseAddressKeyboard()
{
    mAddressKeyboardWatch.Closed();
    RemoveFromLocalLayer(mAddressKeyboard);
}

void cNetworkForm::HostAddressKeyboardResult(cIPKeyboardForm* Source, eMessageResult Result)
{
    if (Source != mAddressKeyboard)
    {
        return;
    }
    if (Result == MESSAGE_RESULT_POSITIVE)
    {
        // The address is read before the keypad is taken down. Results other than positive,
        // negative and no action leave it open.
        SetEditedAddress(mAddressKeyboard->GetAddress());
        CloseAddressKeyboard();
    }
    else if (Result == MESSAGE_RESULT_NEGATIVE || Result == MESSAGE_RESULT_NO_ACTION)
    {
        CloseAddressKeyboard();
    }
}

// Changes only the label; the stored settings stay as they are until ApplySettings.
void cNetworkForm::SetEditedAddress(const QHostAddress& address)
{
    SetButtonText(GetAddressButton(mEditedAddress), address.toString());
    UpdateButtons();
}

void cNetworkForm::ApplyPressed()
{
    const cNetworkInterface* settings = cNetworkInterface::Instance();
    // The DHCP prompts are only for switching it from off to on. With DHCP stored off, shown on
    // and no Ethernet link, the popup that asks for the cable appears; with DHCP already stored
    // on, or shown off, the general prompt is enough.
    if (!IsDHCPShownOn() || settings->IsDHCPEnabled())
    {
        mPopups[POPUP_APPLY_CHANGES]->Display();
        return;
    }
    mPopups[settings->IsEthernetLinkUp() ? POPUP_ENABLE_DHCP_LINK_UP : POPUP_ENABLE_DHCP_LINK_DOWN]->Display();
}

void cNetworkForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (source == mPopups[POPUP_READ_FAILURE])
    {
        // Done whatever the result was, since this popup only informs. The flag is what FormShown
        // checks before displaying it.
        cNetworkInterface::Instance()->ClearResetToDefaults();
        return;
    }
    const bool confirmation = source == mPopups[POPUP_APPLY_CHANGES] ||
                              source == mPopups[POPUP_ENABLE_DHCP_LINK_UP] ||
                              source == mPopups[POPUP_ENABLE_DHCP_LINK_DOWN];
    // Any other answer leaves the edits on the page, so the user can go on editing or press Apply
    // again. The unit name popups match no case here and need no action.
    if (confirmation && result == MESSAGE_RESULT_POSITIVE)
    {
        ApplySettings();
    }
}

// Copies all four pending values into the settings and then writes the file once. The write must
// come before the restart, which would otherwise happen without the new values on file. If the
// page has no holder or window, the settings are still written but no restart is requested.
void cNetworkForm::ApplySettings()
{
    cNetworkInterface* settings = cNetworkInterface::Instance();
    settings->SetIPAddress(AddressShown(ADDRESS_IP), false);
    settings->SetSubnetMask(AddressShown(ADDRESS_SUBNET_MASK), false);
    settings->SetGateway(AddressShown(ADDRESS_GATEWAY), false);
    settings->SetDHCPEnabled(IsDHCPShownOn(), false);
    settings->WriteFile();
    cFormHolder* holder = GetFormHolder();
    if (cFormWindow* window = holder ? holder->GetWindow() : nullptr)
    {
        window->RestartSBC();
    }
}

void cNetworkForm::ResetPressed()
{
    ShowStoredSettings();
    // Called explicitly because the DHCP state may be the same as before, for instance when only
    // an address was edited, and Apply and Cancel must still be disabled again.
    DHCPStateChanged();
}

void cNetworkForm::FormShown()
{
    cFormBase::FormShown();
    // Checked on every showing, so the notice about defaults can wait until the page is actually
    // visible, and it returns on later showings while the flag stays set.
    if (cNetworkInterface::Instance()->WasResetToDefaults())
    {
        mPopups[POPUP_READ_FAILURE]->Display();
    }
}
