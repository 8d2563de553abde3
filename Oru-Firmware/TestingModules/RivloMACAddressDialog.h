#pragma once

#include "Common/Shared/MACAddress.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class cRivloMACAddressDialogNetObject;

// The factory window that programs the MAC addresses of the console's remote-link port (link 1) and expander
// port (link 2) and sets the stage boxes' "Monitors" port mode, through "Rivlo Master Node" only. "Submit"
// sends the typed address; the master node writes it into the link hardware and reports both ports' addresses
// read back, and "Flash Matches Text Field" lights for a link whose read-back equals the text it had. Only an
// address of exactly twelve hexadecimal digits is sent: anything else is refused with the reason shown and
// logged, and nothing is programmed.
class cRivloMACAddressDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char* kRefusal = "Not a MAC address: type exactly 12 hexadecimal digits";

    explicit cRivloMACAddressDialog(QWidget* parent);
    ~cRivloMACAddressDialog() override;

    // The address of twelve hexadecimal digits (either case); false for any other text.
    static bool ParseAddress(const QString& text, sMACAddress* address);
    // Twelve upper-case hexadecimal digits.
    static QString AddressText(const sMACAddress& address);

    QLineEdit* GetAddressEdit(int link) const { return mAddress[link]; }
    QPushButton* GetSubmitButton(int link) const { return mSubmit[link]; }
    QLabel* GetMatchLabel(int link) const { return mMatch[link]; }
    QLabel* GetRefusalLabel() const { return mRefusal; }
    QCheckBox* GetMonitorsPortCheckBox() const { return mMonitorsPort; }

signals:
    void MACAddressReceived(int Link, sMACAddress Address);
    void MonitorsPortModeReceived(bool Mode);

public slots:
    void OnSubmitButtonLink1Pressed();
    void OnSubmitButtonLink2Pressed();
    void OnMonitorsPortCheckBoxToggled(bool checked);
    void SetMACText(int link, sMACAddress address);
    void SetMonitorsPortModeCheckboxState(bool state);

private:
    void Submit(int link);

    std::unique_ptr<cRivloMACAddressDialogNetObject> mNetObject;
    QLineEdit* mAddress[2] = {};
    QPushButton* mSubmit[2] = {};
    QLabel* mMatch[2] = {};
    QLabel* mRefusal = nullptr;
    QCheckBox* mMonitorsPort = nullptr;
};
