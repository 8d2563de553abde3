#pragma once

#include "Oru-Core/Components/Frames/FormBase.h"

#include <QByteArray>
#include <QString>

class QLineEdit;
class cFormRows;
class cRivloMACAddressNetObject;
class cSwitchWidget;
class cTextDisplay;

// The factory page of the Setup screen (offered only with the factory marker on the USB stick): the MAC addresses
// of the stage-box link's two ports, typed as 12 hexadecimal digits and programmed through "Rivlo MAC Address"
// into the master node, with the result read back, and the 'Monitors' port's loop-back test mode. Its texts are
// fixed English texts. GUI thread; the address object's reports arrive queued.
class cFactorySetupForm : public cFormBase
{
    Q_OBJECT

public:
    static constexpr int kLinks = 2;
    static constexpr int kMACLength = 6;

    explicit cFactorySetupForm(QWidget* parent = nullptr);
    ~cFactorySetupForm() override;

    // The six address bytes of a typed text in the order they are sent: the last digit pair first. A character
    // that is no hexadecimal digit, and a digit missing from a short text, count as 0.
    static QByteArray AddressFromText(const QString& text);
    // The text of six bytes in text order, upper-case digits.
    static QString TextFromAddress(const QByteArray& address);

    cRivloMACAddressNetObject* GetAddressObject() const { return mAddressObject; }
    QLineEdit* GetEdit(int link) const;
    cSwitchWidget* GetSubmitButton(int link) const;
    cTextDisplay* GetResult(int link) const;
    cSwitchWidget* GetLoopbackSwitch() const;
    bool IsSubmitted(int link) const { return mSubmitted[link]; }

public slots:
    void OnSubmitButtonLink1Pressed();
    void OnSubmitButtonLink2Pressed();
    void OnMonitorsPortPressed();
    void SetMACText(int LinkNumber, const QByteArray& MACAddress);
    void SetMonitorsPortMode(bool State);

private:
    void Submit(int link);

    cFormRows* mRows = nullptr;
    cRivloMACAddressNetObject* mAddressObject = nullptr;
    bool mSubmitted[kLinks] = {false, false};
};
