#pragma once

#include "Common/Shared/PopupButtons.h"
#include "KivNet/Core/KivNetTypes.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Oru-Core/Components/Services/RightsWatch.h"

#include <QHostAddress>
#include <QList>
#include <QRect>

class cFormRows;
class cIPKeyboardForm;
class cKeyboardForm;
class cOruUIManagerHolder;
class cPopupMessage;
class cSwitchWidget;
class cTextDisplay;

// The "Network" page of the Setup screen: the unit name other units see (in force as soon as it is typed), the
// console computer's IP settings (address, subnet mask, gateway and DHCP: a working copy on the page, written to
// the network settings object and followed by a restart of the computer once confirmed) and the number of open
// connections to other units. The addresses shown on the three buttons are the working copy. GUI thread.
class cNetworkForm : public cFormBase
{
    Q_OBJECT

public:
    enum eAddress
    {
        ADDRESS_IP = 0,
        ADDRESS_SUBNET_MASK = 1,
        ADDRESS_GATEWAY = 2,
    };
    enum ePopup
    {
        POPUP_APPLY_CHANGES = 0,
        POPUP_ENABLE_DHCP_LINK_UP,
        POPUP_ENABLE_DHCP_LINK_DOWN,
        POPUP_BLANK_NAME,
        POPUP_INVALID_NAME,
        POPUP_READ_FAILURE,
        NUMBER_OF_POPUPS
    };

    explicit cNetworkForm(cOruUIManagerHolder* holder, QWidget* parent = nullptr);
    // Destroys the network settings object too: the next page reads the settings afresh.
    ~cNetworkForm() override;

    void FormShown() override;
    void ActionPopupResult(cPopupMessage* source, eMessageResult result) override;

    // Whether an address label or the DHCP button differs from the network settings.
    bool HasChanges() const;

    cSwitchWidget* GetUnitNameButton() const;
    cSwitchWidget* GetAddressButton(eAddress address) const;
    cSwitchWidget* GetDHCPButton() const;
    cSwitchWidget* GetApplyButton() const;
    cSwitchWidget* GetCancelButton() const;
    cTextDisplay* GetConnectionCountText() const;
    cKeyboardForm* GetUnitNameKeyboard() const { return mUnitNameKeyboard; }
    cIPKeyboardForm* GetAddressKeyboard() const { return mAddressKeyboard; }
    cPopupMessage* GetPopup(ePopup popup) const { return mPopups.value(popup); }

public slots:
    void UnitNameKeyboardResult(cKeyboardForm* Source, eMessageResult Result);
    void HostAddressKeyboardResult(cIPKeyboardForm* Source, eMessageResult Result);
    void UnitNameChanged(QString UnitName);
    void NumberOfConnectionsChanged(UBYTE NumberOfConnections);

private slots:
    void UnitNamePressed();
    void IPAdressPressed();
    void SubnetMaskPressed();
    void GatewayPressed();
    void DHCPStateChanged();
    void ApplyPressed();
    void ResetPressed();

private:
    cOruUIManagerHolder* const mHolder;
    void SetPanelTitles();
    void ShowStoredSettings();
    void UpdateButtons();
    void ApplySettings();
    void OpenAddressKeyboard(eAddress address);
    void CloseAddressKeyboard();
    void SetEditedAddress(const QHostAddress& address);
    QHostAddress AddressShown(eAddress address) const;
    bool IsDHCPShownOn() const;
    // The rectangle of a keyboard centred on the 800 x 600 screen, computed at its first opening.
    static QRect CentredRect(QWidget* keyboard, QRect& rect);

    cFormRows* mRows = nullptr;
    cKeyboardForm* mUnitNameKeyboard = nullptr;
    cIPKeyboardForm* mAddressKeyboard = nullptr;
    // The open address keyboard closes without an address when the user or a right changes.
    cRightsBoundClose mAddressKeyboardWatch{[this] { CloseAddressKeyboard(); }};
    QList<cPopupMessage*> mPopups;
    eAddress mEditedAddress = ADDRESS_IP;
    QRect mUnitNameKeyboardRect;
    QRect mAddressKeyboardRect;
};
